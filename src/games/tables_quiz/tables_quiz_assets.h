#pragma once

namespace engine {
class Clip;
}

namespace assets {

// BilanT: a square of kBilanSide units centred on its origin.
inline constexpr double kBilanSide = 640;
// ScoreBadgesT: kScoreBadgesW x kScoreBadgesH units centred on its origin.
inline constexpr double kScoreBadgesW = 960, kScoreBadgesH = 640;

engine::Clip* makeBilanT();
engine::Clip* makeScoreBadgesT();

} // namespace assets
