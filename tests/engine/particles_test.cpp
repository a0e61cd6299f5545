/*
 * Checks a Particles burst over its whole life: motion, fading, the finished signal, painting and
 * removal. The effects attach themselves to the running Clock, which the tests advance by hand in
 * fixed steps. Seeded Random objects make each burst repeatable. Several tests use the clock's
 * hasWork() to see whether an effect has let go of it, whether it ended, was deleted or went with
 * its parent.
 */
#include "engine/particles.h"

#include "engine/clock.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>

#include <cmath>

using engine::Particles;

namespace {

double length(const QPointF& p) {
    return std::hypot(p.x(), p.y());
}

// A private clock with nothing else on it, so hasWork() tells whether the
// effect still listens to it.
class ParticlesTest : public ::testing::Test {
  protected:
    // Declared before the ship, so it is destroyed after it and outlives any effect still attached
    // to the ship.
    engine::Clock clock;
    engine::Clip ship{"ship"};

    void run(double seconds, double step) {
        // Adding up steps can stop a hair short of the total; without the 1e-9 that would cause an
        // extra tick. So 0.1 s at 1/60 gives 6 ticks. A time that is not a whole number of steps
        // is rounded up.
        for (double t = 0; t < seconds - 1e-9; t += step)
            clock.advance(step);
    }
};

} // namespace

TEST_F(ParticlesTest, ParticlesFlyOutSlowDownGrowAndFade) {
    engine::Random random(11);
    Particles fx(&ship, QPointF(30, -12), random);
    EXPECT_EQ(fx.pos(), QPointF(30, -12));
    ASSERT_EQ(int(fx.particles().size()), fx.settings().count);
    EXPECT_TRUE(fx.running());
    for (const auto& p : fx.particles())
        EXPECT_EQ(p.pos, QPointF(0, 0));

    // The lambda returns a copy, so a, b and c keep three separate moments while the live
    // particles move on.
    auto snapshot = [&] { return fx.particles(); };
    run(0.1, 1.0 / 60);
    const auto a = snapshot();
    run(0.1, 1.0 / 60);
    const auto b = snapshot();
    run(0.1, 1.0 / 60);
    const auto c = snapshot();
    for (size_t i = 0; i < a.size(); ++i) {
        // A particle that died within the 0.3 s no longer has to move or fade, so it is left out.
        if (!c[i].alive) continue;
        // Both distances cover 0.1 s, so the shorter second one means a lower speed.
        const double d1 = length(b[i].pos - a[i].pos), d2 = length(c[i].pos - b[i].pos);
        EXPECT_GT(length(b[i].pos), length(a[i].pos)) << i;
        EXPECT_LT(d2, d1) << "particle " << i << " does not slow down";
        EXPECT_LT(c[i].alpha, a[i].alpha) << i;
        EXPECT_GT(c[i].diameter, a[i].diameter) << i;
    }
    EXPECT_FALSE(fx.localBounds().isEmpty());
}

TEST_F(ParticlesTest, FinishesOnceAndStopsListeningToTheClock) {
    engine::Random random(3);
    Particles fx(&ship, QPointF(), random);
    QSignalSpy finished(&fx, &Particles::finished);
    // The run lengths below are derived from the duration, so the test stops here if it is out of
    // range.
    ASSERT_GT(fx.duration(), 0.0);
    ASSERT_LE(fx.duration(), fx.settings().lifeMax);
    EXPECT_TRUE(clock.hasWork());

    // Rounding up adds less than one step of 0.02 s, so at least 0.03 s of the effect remains.
    run(fx.duration() - 0.05, 0.02);
    EXPECT_EQ(finished.size(), 0);
    EXPECT_GT(fx.aliveCount(), 0);

    run(0.1, 0.02);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(fx.aliveCount(), 0);
    EXPECT_FALSE(fx.running());
    EXPECT_FALSE(clock.hasWork());

    // A further second shows that the signal is not sent again.
    run(1, 0.02);
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(ParticlesTest, SameSeedGivesTheSameBurst) {
    engine::Random r1(77), r2(77), r3(78);
    Particles one(&ship, QPointF(), r1);
    Particles two(&ship, QPointF(), r2);
    Particles other(&ship, QPointF(), r3);
    ASSERT_EQ(one.particles().size(), two.particles().size());

    for (int k = 0; k < 12; ++k) {
        clock.advance(1.0 / 24);
        for (size_t i = 0; i < one.particles().size(); ++i) {
            const auto& p = one.particles()[i];
            const auto& q = two.particles()[i];
            // Exact equality is intended: the same seed and the same steps must give the same
            // numbers, with no rounding difference.
            ASSERT_EQ(p.pos, q.pos);
            ASSERT_EQ(p.color, q.color);
        }
    }
    // One differing position is enough; the seeds need not separate every particle.
    bool differs = false;
    for (size_t i = 0; i < other.particles().size(); ++i)
        differs |= other.particles()[i].pos != one.particles()[i].pos;
    EXPECT_TRUE(differs);
}

TEST(Particles, StateDependsOnElapsedTimeNotOnTickCount) {
    // Two clocks: one ticks at 60 Hz, the other at 24 Hz, over the same 0.5 s.
    QList<std::vector<Particles::Particle>> results;
    for (double step : {1.0 / 60, 1.0 / 24}) {
        engine::Clock clock;
        engine::Clip ship;
        engine::Random random(5);
        Particles fx(&ship, QPointF(), random);
        // Gives 30 ticks at 60 Hz and 12 at 24 Hz. Rounding rather than truncating keeps a
        // quotient just below a whole number from losing a tick.
        const int ticks = int(std::lround(0.5 / step));
        for (int i = 0; i < ticks; ++i)
            clock.advance(step);
        results << fx.particles();
    }
    ASSERT_EQ(results[0].size(), results[1].size());
    for (size_t i = 0; i < results[0].size(); ++i) {
        // The two clocks add up different steps, so the results may differ by rounding but no
        // more.
        EXPECT_NEAR(results[0][i].pos.x(), results[1][i].pos.x(), 1e-6) << i;
        EXPECT_NEAR(results[0][i].pos.y(), results[1][i].pos.y(), 1e-6) << i;
        EXPECT_NEAR(results[0][i].alpha, results[1][i].alpha, 1e-9) << i;
        EXPECT_EQ(results[0][i].alive, results[1][i].alive) << i;
    }
}

TEST_F(ParticlesTest, DestroyedEarlyLeavesNoTickHandler) {
    {
        engine::Random random(1);
        auto* fx = new Particles(&ship, QPointF(), random);
        run(0.2, 1.0 / 60);
        ASSERT_TRUE(fx->running());
        delete fx;
    }
    EXPECT_FALSE(clock.hasWork());
    run(2, 1.0 / 60); // under ASan: a handler left behind would touch freed memory

    // Removed with its parent (the ship fading out), mid-flight.
    auto* other = new engine::Clip("otherShip");
    engine::Random random(2);
    // The QPointer turns null when the effect is destroyed, which shows that the parent took it
    // along.
    QPointer<Particles> fx = new Particles(other, QPointF(), random);
    run(0.3, 1.0 / 60);
    delete other;
    EXPECT_TRUE(fx.isNull());
    EXPECT_FALSE(clock.hasWork());
    run(2, 1.0 / 60);
}

TEST_F(ParticlesTest, AReceiverMayDeleteTheEffectWhenItFinishes) {
    engine::Random random(9);
    QPointer<Particles> fx = new Particles(&ship, QPointF(), random);
    // The sender is destroyed inside its own signal, so the effect must not touch its members
    // after emitting, nor the clock call it again.
    QObject::connect(fx, &Particles::finished, [&] { delete fx.data(); });
    run(3, 1.0 / 30);
    EXPECT_TRUE(fx.isNull());
    EXPECT_FALSE(clock.hasWork());
}

TEST_F(ParticlesTest, PaintsVisibleParticlesThenNothing) {
    QGraphicsScene scene;
    auto* stage = new engine::Clip("stage");
    scene.addItem(stage);
    engine::Random random(4);
    auto* fx = new Particles(stage, QPointF(100, 100), random);
    auto paintedPixels = [&] {
        QImage img(200, 200, QImage::Format_ARGB32);
        // On a transparent background a pixel with any alpha at all was painted by the effect.
        img.fill(Qt::transparent);
        QPainter p(&img);
        scene.render(&p, QRectF(0, 0, 200, 200), QRectF(0, 0, 200, 200));
        // Painting has to end before the image's pixels are read.
        p.end();
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                n += qAlpha(img.pixel(x, y)) > 0;
        return n;
    };
    run(0.1, 1.0 / 60);
    EXPECT_GT(paintedPixels(), 100);
    // Runs for the full duration again on top of the 0.1 s already passed, so the burst is
    // certainly over.
    run(fx->duration() + 0.1, 1.0 / 60);
    EXPECT_EQ(paintedPixels(), 0);
}

TEST(Particles, WithoutAClockNothingRuns) {
    // Effects find the clock through this global instance, so one left by another test would start
    // the burst and spoil the check.
    if (engine::Clock::instance()) GTEST_SKIP() << "another test left a clock running";
    engine::Clip ship;
    Particles fx(&ship, QPointF(), Particles::Settings());
    EXPECT_FALSE(fx.running());
}
