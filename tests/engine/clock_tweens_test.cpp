/*
 * Checks the engine's time keeping: timers, tick handlers and tweens, and how long the real-time
 * clock may sleep between ticks. An Engine joins one Clock to one Tweens, and advancing the clock
 * carries both forward, so most tests step time by hand and give the same result at any machine
 * speed. The later tests put a node on a scene, since the wait depends on what is visible, and ask
 * the clock for its next wait. The last one lets the real ticker run in an event loop.
 */
#include "engine/clock.h"
#include "engine/tweens.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QLineF>
#include <QThread>

#include <functional>

using namespace engine;

namespace {

// The clock has to be given the tweens before the first advance, or stepping it would leave them
// where they are. Tests therefore go through this pair and never tick the tweens themselves.
struct Engine {
    Clock clock;
    Tweens tweens;
    Engine() { clock.setTweens(&tweens); }
    void run(double seconds, double step) {
        // Rounds up, so a length that is no multiple of the step runs slightly over: 0.5 s in
        // steps of 0.2 makes 3 ticks, 0.6 s. The tiny subtraction keeps a quotient that rounding
        // left just above a whole number from adding a tick.
        int n = int(std::ceil(seconds / step - 1e-9));
        for (int i = 0; i < n; ++i)
            clock.advance(step);
    }
};

} // namespace

// The 42nd firing falls due on the very last tick (2520, 1008 or 168 of them), so rounding errors
// adding up in the sum of the steps must not push it past the end.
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
    // Declared ahead of the first handler, which captures it by reference and must see the id
    // assigned further down. Both ids are read only when a tick runs, after the two registrations
    // have returned.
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
    // Zero, not one: a cancel made during a tick already holds for handlers whose turn has not
    // come in that tick.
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
    // One tick of 20 ms is past the 10 ms timer and inside the tween, so all three kinds run in
    // the same advance and the string records their order.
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
    // No event loop runs here, so the end is read from the remaining work; the last test sees the
    // ticker itself stop.
    EXPECT_FALSE(e.tweens.active());
    EXPECT_FALSE(e.clock.hasWork());
}

TEST(Tweens, BackOutOvershootsAndLandsExactlyWithOneCompletion) {
    // At 1/60 the 0.4 s end falls on tick 24, at 1/24 it falls between ticks 9 and 10. The landing
    // must be exact in both cases, and the run goes on well past it to expose a second completion.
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
    // Time is now 0.35 s, which is 0.15 s into a 0.3 s tween. Halfway from 0 to 1 gives 0.5; a
    // start value taken at creation, 0.5, would give 0.75.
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
    // The callback deletes the node its own tween drives and adds a tween while the clock is still
    // inside a tick, so the engine may not rely on that node or on an unchanged set of tweens
    // after calling it.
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
    // Killing leaves the value where it is, here the untouched 0, and does not jump to the target.
    EXPECT_DOUBLE_EQ(a.x(), 0.0);
    EXPECT_DOUBLE_EQ(b.x(), 10.0);
    e.tweens.to(&a, 1, TweenProps().setX(10));
    // A number tween has no node, so only killing all can reach it here.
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
    // Losing one property to a newer tween does not cancel the older one: it still ends at its own
    // 0.4 s and reports completion.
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
    // The child turns and stretches during the same 0.3 s: its 50 x 20 box ends up 20 x 2 = 40
    // wide. The parent's width must come out at 25 for that final shape, not for the one it
    // started from.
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

// A node whose colour shows only every few levels still ends a colour
// animation on its exact colour, however small the last step.
TEST(Tweens, AColourShownEveryFewLevelsEndsOnItsExactColour) {
    Engine e;
    Clip c;
    c.addRect(QRectF(0, 0, 50, 20), Qt::red);
    c.setTintStep(4);
    const QColor pink(0xE5, 0x62, 0xA0);
    // From grey 0x20 the red reaches 32 + 0.99 x 197, about 227, against 229 in the pink.
    c.setTint(pink, 0.99);
    const QColor nearly = c.paintColor(QColor(0x20, 0x20, 0x20));
    ASSERT_NE(nearly, pink);
    e.tweens.to(&c, 0.3, TweenProps().tint(pink)); // two levels in all: under the step
    e.run(0.5, 1.0 / 60);
    EXPECT_EQ(c.paintColor(QColor(0x20, 0x20, 0x20)), pink);
}

TEST(Tweens, ElasticAndBackInEaseEndOnTheirTargets) {
    for (Ease ease : {Ease::ElasticOut, Ease::BackIn, Ease::Linear}) {
        EXPECT_DOUBLE_EQ(Tweens::ease(ease, 0.0), 0.0);
        EXPECT_DOUBLE_EQ(Tweens::ease(ease, 1.0), 1.0);
    }
    // Eased values may leave the range 0 to 1, so clamping them would flatten these two curves.
    EXPECT_LT(Tweens::ease(Ease::BackIn, 0.2), 0.0);     // pulls back first
    EXPECT_GT(Tweens::ease(Ease::ElasticOut, 0.2), 1.0); // springs past
}

namespace {

// A node on a scene, as the planned wait only counts what can be seen.
struct OnStage {
    QGraphicsScene scene;
    Clip* node = new Clip(QStringLiteral("bar"));
    explicit OnStage(double width) {
        scene.addItem(node);
        node->addRect(QRectF(0, 0, width, 30), QColor(0x22, 0xD8, 0xBA));
    }
};

// The largest distance, in pixels, that a corner of the node's drawing moved.
double cornerShift(const QTransform& a, const QTransform& b, const QRectF& r) {
    double d = 0;
    for (const QPointF& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        d = std::max(d, QLineF(a.map(p), b.map(p)).length());
    return d;
}

} // namespace

// Between two real-time ticks the clock waits one frame, or longer while
// nothing would show a visible step; never past a timer, a tween's start or its end.
TEST(Clock, WaitsLongerBetweenTicksOnlyWhileNothingMovesByAVisiblePixel) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Clip*)> setUp;
        int minMs, maxMs;
    };
    const Case cases[] = {
        {"a slow bar shrinking 800 px over 20 s",
         [](Engine& e, Clip* c) {
             // 800 px in 20 s is 40 px a second, a pixel every 25 ms, hence the upper bound. The
             // colour is slower, at about 195 levels of red in 20 s.
             e.tweens.to(c, 20, TweenProps().setScaleX(0).tint(QColor(0xE5, 0x62, 0xA0)));
         },
         17, 25},
        {"a fast slide", [](Engine& e, Clip* c) { e.tweens.to(c, 0.4, TweenProps().setX(500)); },
         Clock::kFrameMs, Clock::kFrameMs},
        {"a per-tick handler", [](Engine& e, Clip*) { e.clock.onTick([] {}); }, Clock::kFrameMs,
         Clock::kFrameMs},
        {"a tween with its own step code",
         [](Engine& e, Clip* c) { e.tweens.to(c, 20, TweenProps().setScaleX(0.99), {.onUpdate = [] {}}); },
         Clock::kFrameMs, Clock::kFrameMs},
        {"a timer due in 30 ms", [](Engine& e, Clip*) { e.clock.after(30, [] {}); }, 30, 30},
        {"a timer due in 1 s", [](Engine& e, Clip*) { e.clock.after(1000, [] {}); }, Clock::kMaxQuietMs,
         Clock::kMaxQuietMs},
        {"a hidden node sliding fast, ending in 40 ms",
         [](Engine& e, Clip* c) {
             // Hidden, its 500 px slide shows nothing, so only the tween's end limits the wait.
             c->setVisible(false);
             e.tweens.to(c, 0.04, TweenProps().setX(500));
         },
         40, 40},
        {"a fade that starts in 25 ms",
         [](Engine& e, Clip* c) { e.tweens.to(c, 0.3, TweenProps().setAlpha(0), {.delay = 0.025}); }, 25, 25},
        {"a 20 s countdown number", [](Engine& e, Clip*) { e.tweens.number(20, 0, 20, [](double) {}); },
         Clock::kMaxQuietMs, Clock::kMaxQuietMs},
        {"a 0.4 s progress number", [](Engine& e, Clip*) { e.tweens.number(0, 1, 0.4, [](double) {}); },
         Clock::kFrameMs, Clock::kFrameMs},
    };
    for (const Case& c : cases) {
        Engine e;
        OnStage stage(800);
        e.clock.advance(0.5 / 60); // a clock that has been running
        c.setUp(e, stage.node);
        // Asked before any further tick, so the 25, 30 and 40 ms cases are counted from the
        // clock's present time, not from zero.
        const int ms = e.clock.nextFrameMs();
        EXPECT_GE(ms, c.minMs) << c.what;
        EXPECT_LE(ms, c.maxMs) << c.what;
    }
}

TEST(Clock, ALongWaitShowsLessThanOnePixelOfTheBarAndItsColourStaysWithinALevel) {
    Engine e;
    OnStage stage(800);
    Clip* bar = stage.node;
    e.tweens.to(bar, 20, TweenProps().setScaleX(0).tint(QColor(0xE5, 0x62, 0xA0)));
    const QRectF r = bar->contentRect();
    for (int i = 0; i < 400; ++i) { // every wait along the 20 s
        const int ms = e.clock.nextFrameMs();
        ASSERT_GT(ms, Clock::kFrameMs) << "at " << e.clock.now();
        const QTransform before = bar->sceneTransform();
        const QColor colour = bar->paintColor(QColor(0x20, 0x20, 0x20));
        e.clock.advance(ms / 1000.0);
        EXPECT_LT(cornerShift(before, bar->sceneTransform(), r), 1.0) << "at " << e.clock.now();
        const QColor now = bar->paintColor(QColor(0x20, 0x20, 0x20));
        // Red has the farthest to go, 197 levels against 66 for green and 128 for blue, so it
        // would be the first to jump.
        EXPECT_LE(std::abs(now.red() - colour.red()), 1) << "at " << e.clock.now();
    }
}

// A press in the middle of a long wait sees the values of its own moment:
// the clock catches up before the press is handled, and the tween still
// ends once, on its target.
TEST(Clock, InputDuringALongWaitCatchesUpAndTheTweenLandsOnce) {
    Engine e;
    OnStage stage(800);
    e.clock.setRealTime(true);
    int completions = 0;
    e.tweens.to(stage.node, 0.3, TweenProps().setScaleX(0.99), {.onComplete = [&] { ++completions; }});
    QElapsedTimer real;
    real.start();
    QEventLoop loop;
    while (e.clock.tickCount() < 2)
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_GT(e.clock.nextFrameMs(), Clock::kFrameMs); // a 1 % shrink shows nothing for a while
    const double before = e.clock.now();
    // The sleep keeps the event loop from ticking, so only the catch-up can move the clock. It
    // asks for 5 ms and the check for just over 4, leaving a margin.
    QThread::msleep(5);
    e.clock.catchUp();
    EXPECT_GT(e.clock.now(), before + 0.004) << "the time of the press, not of the last tick";
    // The 5 s limit turns a tween that never ends into a failed check instead of a hang.
    while (e.tweens.active() && real.elapsed() < 5000)
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(stage.node->scaleX(), 0.99);
    EXPECT_FALSE(e.clock.tickerRunning());
}
