#pragma once

// The picture grid of the account windows: 12 of the 48 account pictures at a
// time, with a big arrow on each side to turn the page.
namespace engine {
class Clip;
}

namespace assets {

// The grid is kGrilleW x kGrilleH units centred on its origin, arrows included.
inline constexpr int kGrilleColumns = 4, kGrilleRows = 3;
inline constexpr int kGrilleParPage = kGrilleColumns * kGrilleRows;
inline constexpr double kGrilleW = 606, kGrilleH = 336;

// grilleAvatars: one frame per page; avatar1 to avatar48 (each on the frame of
// its page, with fond, img, and the choice marks anneau and coche, hidden),
// btPagePrec and btPageSuiv.
engine::Clip* makeGrilleAvatars();

} // namespace assets
