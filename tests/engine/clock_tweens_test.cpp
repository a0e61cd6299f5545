#include "engine/clock.h"
#include "engine/tweens.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>

using namespace engine;

namespace {

struct Engine {
    Clock clock;
    Tweens tweens;
    Engine() { clock.setTweens(&tweens); }
    void run(double seconds, double step) {
        int n = int(std::ceil(seconds / step - 1e-9));
        for (int i = 0; i < n; ++i)
            clock.advance(step);
    }
};

} // namespace

TEST(Clock, RepeatingTimerCountsEverySecondWhateverTheTickLength) {
    for (double step : {1.0 / 60, 1.0 / 24, 0.25}) {
        Engine e;
        int last = 0;
        auto id = e.clock.every(1000, [&](int count) { last = count; });
        e.run(42, step);
        EXPECT_EQ(last, 42) << "step " << step;
        EXPECT_EQ(e.clock.repeatCount(id), 42);
    }
}

TEST(Clock, OneShotFiresOnceAndHandlersMayRemoveThemselvesOrOthers) {
    Engine e;
    int shots = 0, a = 0, b = 0;
    e.clock.after(450, [&] { ++shots; });
    Clock::Id idB = 0;
    Clock::Id idA = e.clock.onTick([&] {
        ++a;
        e.clock.cancel(idA); // itself
        e.clock.cancel(idB); // and one that comes later in the same tick
    });
    idB = e.clock.onTick([&] { ++b; });
    e.run(1.0, 1.0 / 60);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(e.clock.hasWork());
}

TEST(Clock, TimersRunBeforeTweensAndTweensBeforeTickHandlers) {
    Engine e;
    QString order;
    e.clock.after(10, [&] { order += 'T'; });
    e.tweens.number(0, 1, 1.0, [&](double) {
        if (!order.contains('W')) order += 'W';
    });
    e.clock.onTick([&] {
        if (!order.contains('H')) order += 'H';
    });
    e.clock.advance(0.02);
    EXPECT_EQ(order, "TWH");
}

TEST(Clock, TickerGoesQuietWhenIdleAndWakesForATween) {
    Engine e;
    e.clock.setRealTime(true);
    EXPECT_FALSE(e.clock.tickerRunning());
    Clip c;
    e.tweens.to(&c, 0.1, TweenProps().setX(10));
    EXPECT_TRUE(e.clock.tickerRunning());
    e.run(0.2, 1.0 / 60);
    EXPECT_FALSE(e.tweens.active());
    EXPECT_FALSE(e.clock.hasWork());
}

TEST(Tweens, BackOutOvershootsAndLandsExactlyWithOneCompletion) {
    for (double step : {1.0 / 60, 1.0 / 24}) {
        Engine e;
        Clip c;
        c.setX(0);
        int completions = 0;
        double peak = 0;
        e.tweens.to(&c, 0.4, TweenProps().setX(100),
                    {0, Ease::BackOut, [&] { ++completions; }, [&] { peak = std::max(peak, c.x()); }});
        e.run(1.0, step);
        EXPECT_GT(peak, 100.0) << "step " << step;
        EXPECT_DOUBLE_EQ(c.x(), 100.0);
        EXPECT_EQ(completions, 1);
    }
}

TEST(Tweens, DelayedTweenStartsFromTheValueAtItsStart) {
    Engine e;
    Clip c;
    c.setAlpha(0.5);
    e.tweens.to(&c, 0.3, TweenProps().setAlpha(1), {.delay = 0.2});
    e.run(0.1, 0.05);
    c.setAlpha(0.0); // changed before the delay is over
    e.run(0.1 + 0.15, 0.05);
    EXPECT_NEAR(c.alpha(), 0.5, 1e-6);
    e.run(0.2, 0.05);
    EXPECT_DOUBLE_EQ(c.alpha(), 1.0);
}

TEST(Tweens, CompletionMayDestroyItsNodeAndStartAnotherTween) {
    Engine e;
    auto* a = new Clip("a");
    Clip b("b");
    bool second = false;
    e.tweens.to(a, 0.1, TweenProps().setX(5), {.onComplete = [&] {
                    delete a;
                    e.tweens.to(&b, 0.1, TweenProps().setY(7), {.onComplete = [&] { second = true; }});
                }});
    e.run(0.5, 1.0 / 60);
    EXPECT_TRUE(second);
    EXPECT_DOUBLE_EQ(b.y(), 7.0);
}

TEST(Tweens, TweensOfADestroyedNodeAreDropped) {
    Engine e;
    auto* c = new Clip("gone");
    int completions = 0;
    e.tweens.to(c, 0.5, TweenProps().setX(10).setAlpha(0), {.onComplete = [&] { ++completions; }});
    e.run(0.1, 1.0 / 60);
    delete c;
    e.run(1.0, 1.0 / 60); // ASan would catch a touch of the deleted node
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(e.tweens.active());
}

TEST(Tweens, KillOneNodeOrAll) {
    Engine e;
    Clip a, b;
    e.tweens.to(&a, 1, TweenProps().setX(10));
    e.tweens.to(&b, 1, TweenProps().setX(10));
    e.tweens.killTweensOf(&a);
    e.run(1.1, 0.1);
    EXPECT_DOUBLE_EQ(a.x(), 0.0);
    EXPECT_DOUBLE_EQ(b.x(), 10.0);
    e.tweens.to(&a, 1, TweenProps().setX(10));
    e.tweens.number(0, 1, 1, [](double) {});
    e.tweens.killAll();
    EXPECT_FALSE(e.tweens.active());
}

TEST(Tweens, ANewTweenTakesOverTheSharedPropertiesOfAnOlderOne) {
    Engine e;
    Clip c;
    int firstDone = 0;
    e.tweens.to(&c, 0.4, TweenProps().setX(100).setAlpha(0), {.onComplete = [&] { ++firstDone; }});
    e.run(0.2, 0.05);
    e.tweens.to(&c, 0.4, TweenProps().setX(-50));
    e.run(0.6, 0.05);
    EXPECT_DOUBLE_EQ(c.x(), -50.0);   // the old tween no longer pushes x
    EXPECT_DOUBLE_EQ(c.alpha(), 0.0); // but it finished its alpha
    EXPECT_EQ(firstDone, 1);
}

TEST(Tweens, EveryPropertyReachesItsTarget) {
    Engine e;
    Clip parent;
    auto* c = new Clip("c", &parent);
    c->addRect(QRectF(0, 0, 50, 20), Qt::red);
    DropShadow s;
    s.color = Qt::white;
    s.alpha = 0.8;
    s.blurX = s.blurY = 10;
    s.distance = 0;
    e.tweens.to(c, 0.3,
                TweenProps()
                    .setXY(3, 4)
                    .setScaleY(2)
                    .setRotation(90)
                    .setAlpha(0.25)
                    .tint(QColor(0x5C, 0xCE, 0xFF))
                    .dropShadow(s));
    e.tweens.to(&parent, 0.3, TweenProps().setWidth(25));
    std::vector<double> values;
    e.tweens.number(10, 0, 0.3, [&](double v) { values.push_back(v); });
    e.run(0.5, 1.0 / 30);
    EXPECT_DOUBLE_EQ(c->x(), 3);
    EXPECT_DOUBLE_EQ(c->y(), 4);
    EXPECT_DOUBLE_EQ(c->scaleY(), 2);
    EXPECT_DOUBLE_EQ(c->rotationDeg(), 90);
    EXPECT_DOUBLE_EQ(c->alpha(), 0.25);
    EXPECT_EQ(c->paintColor(Qt::black), QColor(0x5C, 0xCE, 0xFF));
    EXPECT_TRUE(c->hasDropShadow());
    EXPECT_DOUBLE_EQ(c->dropShadow().alpha, 0.8);
    EXPECT_NEAR(parent.width(), 25, 1e-6);
    ASSERT_FALSE(values.empty());
    EXPECT_DOUBLE_EQ(values.back(), 0.0);
    EXPECT_GT(values.front(), 0.0);

    e.tweens.to(c, 0.2, TweenProps().removeTint());
    e.run(0.3, 1.0 / 30);
    EXPECT_FALSE(c->tinted());
    EXPECT_EQ(c->paintColor(Qt::red), QColor(Qt::red));
}

TEST(Tweens, ElasticAndBackInEaseEndOnTheirTargets) {
    for (Ease ease : {Ease::ElasticOut, Ease::BackIn, Ease::Linear}) {
        EXPECT_DOUBLE_EQ(Tweens::ease(ease, 0.0), 0.0);
        EXPECT_DOUBLE_EQ(Tweens::ease(ease, 1.0), 1.0);
    }
    EXPECT_LT(Tweens::ease(Ease::BackIn, 0.2), 0.0);     // pulls back first
    EXPECT_GT(Tweens::ease(Ease::ElasticOut, 0.2), 1.0); // springs past
}
