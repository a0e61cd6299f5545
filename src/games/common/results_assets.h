#pragma once

// The pieces of the solo results screens: the Tables quiz results panel, its
// scores and badges panel, the badge pictures and the results QR clip.
namespace engine {
class Clip;
}

namespace assets {

// BilanT: a square of kBilanSide units centred on its origin.
inline constexpr double kBilanSide = 640;
// ScoreBadgesT: kScoreBadgesW x kScoreBadgesH units centred on its origin.
inline constexpr double kScoreBadgesW = 960, kScoreBadgesH = 640;
// The QR clip's extent from its top-left origin, and the side of its `cible`.
inline constexpr double kQrClipW = 224, kQrClipH = 330, kQrCibleSide = 204;

engine::Clip* makeBilanT();
engine::Clip* makeScoreBadgesT();
// Score badges: frames 1 to 4 badges 1 to 4 not won, 5 to 8 won.
engine::Clip* makeBadgeS();
// Games-played badges: frame 1 not won, frames 2 to 5 badges 5 to 8 won.
engine::Clip* makeBadgeP();
// The four states of the results QR code: 1 a pupil's code, 2 the guest's
// request button, 3 the guest's name entry, 4 the guest's code.
engine::Clip* makeClipQrCode();

} // namespace assets
