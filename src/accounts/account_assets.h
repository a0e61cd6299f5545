#pragma once

namespace engine {
class Clip;
}

namespace assets {

// The account creation window, 720 x 560 units centred on its origin, one frame
// per step: 1 names, 2 password, 3 picture, 4 summary, 5 created.
engine::Clip* makeAccount();
// A password keypad: t0 to t9, toucheBack and toucheOK, each with its `fond`,
// the digit keys with their `val`; its origin is its top-left corner.
engine::Clip* makeAccountClavier();

// The longest names the window's entry fields take, and what they show in full.
inline constexpr int kAccountNomMaxLength = 20;
inline constexpr int kAccountPrenomMaxLength = 20;
inline constexpr int kAccountClasseMaxLength = 10;

} // namespace assets
