// A frame of the Space race at 1920x1080: both ships jumping and one
// explosion under way, ticked and painted.
#include "harness.h"

#include "engine/particles.h"
#include "engine/tweens.h"
#include "games/space_race/space_race.h"

#include <QImage>

#include <benchmark/benchmark.h>

static void BM_SpaceRaceFrameWithExplosion1920x1080(benchmark::State& state) {
    Harness::Config cfg;
    cfg.size = QSize(1920, 1080);
    Harness h(cfg);
    h.start();
    h.click("menu.bt06");
    for (const char* t : {"optionDuo3.coche3", "optionDuo3.coche4", "optionDuo3.coche5"})
        h.click(t);
    h.ticks(1);
    h.click("optionDuo3.btDemarrer");
    h.advance(5.4);
    auto& race = h.app().gameAs<SpaceRace>(9);
    auto& tweens = h.app().tweens();
    engine::Clip* ships[2] = {race.ship(1), race.ship(2)};
    // Indexed by player, then by leg: entry 0 is p8 and entry 1 is p2 of that player's own track.
    engine::Clip* marks[2][2] = {{race.spaceGame->child("trajet1.p8"), race.spaceGame->child("trajet1.p2")},
                                 {race.spaceGame->child("trajet2.p8"), race.spaceGame->child("trajet2.p2")}};
    int leg = 0;
    auto move = [&] {
        // The first call makes leg 1, so the ships head for p2 at rotation 0; the next sends them
        // back to p8 at rotation 90.
        leg = 1 - leg;
        for (int p = 0; p < 2; ++p) {
            engine::Clip* to = marks[p][leg];
            tweens.to(ships[p], 2.0, engine::TweenProps().setXY(to->x(), to->y()).setRotation(leg ? 0 : 90));
            // Lit again on each move, since the one-second tween below leaves it at 0 halfway
            // through the two-second jump.
            ships[p]->child("reacteur")->setAlpha(1);
            tweens.to(ships[p]->child("reacteur"), 1.0, engine::TweenProps().setAlpha(0));
        }
    };
    // The explosion of the race, started again whenever it has burnt out.
    engine::Particles* burst = nullptr;
    auto explode = [&] {
        // Null on the first call; later the spent burst goes before its pointer is replaced, so
        // none pile up.
        if (burst) burst->destroy();
        burst = new engine::Particles(ships[1], QPointF(0, 0), h.app().random());
    };
    move();
    explode();
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Both ships start together with the same duration, so the first stands for the pair; a
        // jump lasts about 120 frames.
        if (!tweens.hasTweensOf(ships[0])) move();
        if (!burst->running()) explode();
        h.app().clock().advance(1.0 / 60);
        h.stage().paintInto(frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_SpaceRaceFrameWithExplosion1920x1080)->Unit(benchmark::kMillisecond);
