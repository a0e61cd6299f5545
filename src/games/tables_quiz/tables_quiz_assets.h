#pragma once

#include "games/common/results_assets.h"

namespace engine {
class Clip;
}

namespace assets {

// BilanT: a square of kBilanSide units centred on its origin.
inline constexpr double kBilanSide = assets::panel::kResultsSide;
// ScoreBadgesT: kScoreBadgesW x kScoreBadgesH units centred on its origin.
inline constexpr double kScoreBadgesW = 960, kScoreBadgesH = 640;

engine::Clip* makeBilanT();
engine::Clip* makeScoreBadgesT();

} // namespace assets
