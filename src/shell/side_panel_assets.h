#pragma once

#include "engine/clip.h"

namespace assets {

// The side panel's menus, drawn 192 units wide and 400 tall: MenuLateral1 for a
// logged-in pupil, MenuLateral2 for a guest.
constexpr double kMenuLateralWidth = 192;
constexpr double kMenuLateralHeight = 400;
engine::Clip* makeMenuLateral1();
engine::Clip* makeMenuLateral2();

// The profile menu, 220 × 316 units, drawn to the left of and below its
// origin so that it hangs from the profile area's right edge.
constexpr double kMenuProfilWidth = 220;
constexpr double kMenuProfilHeight = 316;
// Its narrowest width at a screen height of 768, in pixels: entries of 56 px, labels of 20 px.
constexpr double kMenuProfilMinWidth = 222;
engine::Clip* makeMenuProfil();

// The information pages, all 700 units wide, drawn from their top-left corner.
// OtherApp and About have a second state for the wide layout.
constexpr double kInfoPageWidth = 700;
constexpr int kOtherAppCards = 14;
engine::Clip* makeHelp();
engine::Clip* makeOtherApp();
engine::Clip* makeAbout();

} // namespace assets
