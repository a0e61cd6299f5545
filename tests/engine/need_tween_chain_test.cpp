#include "engine/clock.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "engine/tween_chain.h"
#include "engine/tweens.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Clip;

TEST(Need, FindsTypedChildrenAndDiesOnAMissingPath) {
    Clip root("root");
    auto* panel = root.addChild(new Clip("panel"));
    auto* label = panel->addChild(new engine::TextField("label"));
    EXPECT_EQ(engine::need(&root, "panel"), panel);
    EXPECT_EQ(engine::need<engine::TextField>(&root, "panel.label"), label);
    // A wrong path or a child of another type stops the program, in every
    // build, with the path and the parent it was looked for under.
    EXPECT_DEATH(engine::need(&root, "panel.missing"), "\"panel.missing\" under \"root\"");
    EXPECT_DEATH(engine::need<engine::TextField>(&root, "panel"), "TextField \"panel\"");
    EXPECT_DEATH(engine::need(nullptr, "panel"), "under \"<no parent>\"");
}

// The steps run in order, each tween once, whatever the tick length.
TEST(TweenChain, StepsRunInOrderOnceWhateverTheTick) {
    for (double step : {1.0 / 60, 1.0 / 24}) {
        engine::Clock clock;
        engine::Tweens tweens;
        clock.setTweens(&tweens);
        Clip node("n");
        std::vector<QString> log;
        // The chain object is a temporary; its steps go on running from tweens after this
        // statement has ended.
        engine::TweenChain(tweens)
            .to(&node, 0.4, engine::TweenProps().setX(100), {.onComplete = [&] { log.push_back("a"); }})
            .then([&] { log.push_back(QStringLiteral("then x=%1").arg(node.x())); })
            .to(&node, 0.2, engine::TweenProps().setAlpha(0), {.onComplete = [&] { log.push_back("b"); }})
            .start();
        // About two seconds of ticks, well past the 0.4 + 0.2 s of the chain, so a step that
        // repeated would show in the log.
        for (int i = 0; i < int(2.0 / step); ++i)
            clock.advance(step);
        EXPECT_EQ(log, (std::vector<QString>{"a", "then x=100", "b"})) << step;
        EXPECT_DOUBLE_EQ(node.alpha(), 0);
    }
}

// A node that goes mid-chain stops the chain: nothing later runs.
TEST(TweenChain, ANodeDestroyedMidwayStopsTheChain) {
    engine::Clock clock;
    engine::Tweens tweens;
    clock.setTweens(&tweens);
    auto first = std::make_unique<Clip>("first");
    Clip second("second");
    bool laterRan = false;
    engine::TweenChain(tweens)
        .to(first.get(), 0.3, engine::TweenProps().setX(10))
        .then([&] { laterRan = true; })
        .to(&second, 0.3, engine::TweenProps().setX(10))
        .start();
    // Leaves the first tween a third of the way through its 0.3 s when its node is destroyed.
    clock.advance(0.1);
    first.reset();
    // One more second would be enough for the rest of the chain, 0.2 + 0.3 s, if it still ran.
    for (int i = 0; i < 60; ++i)
        clock.advance(1.0 / 60);
    EXPECT_FALSE(laterRan);
    EXPECT_DOUBLE_EQ(second.x(), 0);
}
