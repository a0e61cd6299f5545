#pragma once

// The pieces of the solo results screens: the Tables quiz results panel, its
// scores and badges panel and the results QR clip.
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
// The four states of the results QR code: 1 a pupil's code, 2 the guest's
// request button, 3 the guest's name entry, 4 the guest's code.
engine::Clip* makeClipQrCode();

} // namespace assets
