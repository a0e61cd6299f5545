#pragma once

#include "engine/clip.h"
#include "engine/tweens.h"

#include <QPointF>

#include <functional>

// How a question window comes and goes over its shade: it grows from half its
// size, faded, to its full size with a bounce, and shrinks to a quarter as it
// fades away. Both quit windows move so.
namespace assets::pop {

inline constexpr double kSeconds = 0.3;
inline constexpr double kFadedAlpha = 0.1;

// Places `window` at `centre` at half of `scale` and grows it to `scale`;
// `opened` runs once it is fully open (its buttons belong there, so that a
// press during the growth reaches nothing).
void open(engine::Tweens& tweens, engine::Clip* window, QPointF centre, double scale,
          std::function<void()> opened);
// Shrinks `window` from `scale` to a quarter of it; `closed` runs at the end
// (the caller destroys the window there).
void close(engine::Tweens& tweens, engine::Clip* window, double scale, std::function<void()> closed);

} // namespace assets::pop
