/*
 * Both movements hand the caller's callback to the tween, which runs it on completion; opening
 * first resets the window's position, scale and opacity.
 */
#include "ui/pop_window.h"

#include <utility>

namespace assets::pop {

using engine::TweenOptions;
using engine::TweenProps;

void open(engine::Tweens& tweens, engine::Clip* window, QPointF centre, double scale,
          std::function<void()> opened) {
    window->setPos(centre.x(), centre.y());
    window->setScaleXY(scale / 2);
    window->setAlpha(kFadedAlpha);
    TweenOptions o;
    o.ease = engine::Ease::BackOut;
    o.onComplete = std::move(opened);
    tweens.to(window, kSeconds, TweenProps().setScale(scale).setAlpha(1), o);
}

// Nothing is reset here: the tween starts from the window's present state, and `scale` only sets
// the final size.
void close(engine::Tweens& tweens, engine::Clip* window, double scale, std::function<void()> closed) {
    TweenOptions o;
    o.ease = engine::Ease::BackIn;
    o.onComplete = std::move(closed);
    tweens.to(window, kSeconds, TweenProps().setScale(scale / 4).setAlpha(kFadedAlpha), o);
}

} // namespace assets::pop
