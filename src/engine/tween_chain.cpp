/*
 * Runs tweens and plain calls in list order, with each tween's completion resuming the list at the
 * next index.
 */
#include "engine/tween_chain.h"

#include <utility>

namespace engine {

TweenChain& TweenChain::to(Clip* target, double seconds, const TweenProps& props,
                           const TweenOptions& options) {
    steps_.push_back(Step{true, target, seconds, props, options, {}});
    return *this;
}

TweenChain& TweenChain::then(std::function<void()> step) {
    steps_.push_back(Step{false, nullptr, 0, {}, {}, std::move(step)});
    return *this;
}

void TweenChain::start() {
    // The steps move into a shared list held by the pending completion, so the chain object may go
    // once started.
    run(tweens_, std::make_shared<std::vector<Step>>(std::move(steps_)), 0);
    steps_.clear();
}

void TweenChain::run(Tweens& tweens, std::shared_ptr<std::vector<Step>> steps, size_t index) {
    for (; index < steps->size(); ++index) {
        Step& s = (*steps)[index];
        if (!s.tween) {
            if (s.call) s.call();
            continue;
        }
        if (!s.target) return; // its node has gone: the rest would act on a screen that left
        TweenOptions o = s.options;
        // Kept apart so that the step's own completion runs before the next step begins.
        std::function<void()> own = std::move(o.onComplete);
        o.onComplete = [&tweens, steps, index, own] {
            if (own) own();
            run(tweens, steps, index + 1);
        };
        tweens.to(s.target, s.seconds, s.props, o);
        return;
    }
}

} // namespace engine
