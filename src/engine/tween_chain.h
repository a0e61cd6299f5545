#pragma once

#include "engine/tweens.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Steps run one after another: each tween starts when the one before it has
// completed, and a plain step runs in between. Written as a list instead of
// completions nested inside completions. A step whose node has gone stops the
// chain there (its tween is dropped, so it never completes).
class TweenChain {
  public:
    explicit TweenChain(Tweens& tweens) : tweens_(tweens) {}

    TweenChain& to(Clip* target, double seconds, const TweenProps& props, const TweenOptions& options = {});
    TweenChain& then(std::function<void()> step);
    // Starts the first step; the chain keeps itself alive until its last step.
    void start();

  private:
    struct Step {
        bool tween = false;
        QPointer<Clip> target;
        double seconds = 0;
        TweenProps props;
        TweenOptions options;
        std::function<void()> call;
    };
    static void run(Tweens& tweens, std::shared_ptr<std::vector<Step>> steps, size_t index);

    Tweens& tweens_;
    std::vector<Step> steps_;
};

} // namespace engine
