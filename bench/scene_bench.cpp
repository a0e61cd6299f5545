// One tick plus one paint of a busy scene: 200 tinted, tweening nodes at 1920x1080.
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "harness.h"

#include "engine/text_field.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "shell/main_menu.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

static void BM_TickAndPaint200TintedTweeningNodes(benchmark::State& state) {
    Harness::Config cfg;
    cfg.size = QSize(1920, 1080);
    Harness h(cfg);
    h.start();
    auto& app = h.app();
    app.mainMenu().nettoyageMain(); // the background and the 200 nodes only
    std::vector<engine::Clip*> nodes;
    for (int i = 0; i < 200; ++i) {
        auto* c = app.root()->addChild(new engine::Clip(QStringLiteral("n%1").arg(i)));
        c->addRoundedRect(QRectF(0, 0, 90, 60), 14, QColor(0x26, 0x2E, 0x48),
                          QPen(QColor(0x61, 0x6C, 0x8E), 3));
        auto* t = new engine::TextField(QStringLiteral("val"), c);
        t->setPixelSize(28);
        t->setText(QString::number(i % 13 * 7));
        t->setPos(12, 10);
        c->setPos((i % 20) * 95, (i / 20) * 105);
        nodes.push_back(c);
    }
    bool flip = false;
    auto restart = [&] {
        flip = !flip;
        for (auto* c : nodes) {
            app.tweens().to(c, 0.4,
                            engine::TweenProps()
                                .setX(c->x() + (flip ? 3 : -3))
                                .setAlpha(flip ? 0.6 : 1.0)
                                .tint(flip ? QColor(0x5C, 0xCE, 0xFF) : QColor(0xE5, 0x62, 0xA0)),
                            {.ease = engine::Ease::BackOut});
        }
    };
    restart();
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!app.tweens().active()) restart();
        app.clock().advance(1.0 / 60);
        h.stage().paintInto(frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_TickAndPaint200TintedTweeningNodes)->Unit(benchmark::kMillisecond);

// The main menu while a game card changes look (the pointer goes from card to card).
static void BM_MainMenuHighlightTickAndPaint(benchmark::State& state) {
    Harness::Config cfg;
    cfg.size = QSize(1920, 1080);
    Harness h(cfg);
    h.start();
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int card = 0;
    for (auto _ : state) {
        if (!h.app().tweens().active()) {
            state.PauseTiming();
            card = card % 6 + 1;
            h.moveTo(QStringLiteral("menu.bt%1").arg(card, 2, 10, QLatin1Char('0')));
            state.ResumeTiming();
        }
        h.app().clock().advance(1.0 / 60);
        // The view repaints only what changed, as in the running game.
        QCoreApplication::processEvents(); // the scene posts its dirty regions
        QCoreApplication::processEvents(); // the view paints them
    }
    (void)frame;
}
BENCHMARK(BM_MainMenuHighlightTickAndPaint)->Unit(benchmark::kMillisecond);

// A Tables quiz question at 1280x800: the time bar shrinks on every frame.
// One iteration is one display frame (tick + paint through the view), so the
// share of one core used at 60 frames a second is time per frame x 60.
static void BM_TablesQuizFrame1280x800(benchmark::State& state) {
    Harness::Config cfg;
    cfg.size = QSize(1280, 800);
    Harness h(cfg);
    h.start();
    auto& app = h.app();
    auto newQuiz = [&] {
        app.mainMenu().nettoyageMain();
        TablePanel::of(app).arrayTablesSelection = {2, 3, 4, 5, 6, 7, 8, 9};
        app.gameAs<TablesQuiz>(4).nbQuestionsT = 40;
        app.gameAs<TablesQuiz>(4).delaiT = 20;
        app.gameAs<TablesQuiz>(4).arrayTypeT = {1, 1};
        app.gameAs<TablesQuiz>(4).play().addjeu1();
        h.advance(1.0); // the quiz's opening
    };
    newQuiz();
    double gameTime = 0;
    for (auto _ : state) {
        app.clock().advance(1.0 / 60);
        gameTime += 1.0 / 60;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (gameTime > 15) { // stay inside one question's countdown
            state.PauseTiming();
            h.key(Qt::Key_Return);
            h.advance(0.5);
            h.clickAt({640, 400});
            h.advance(1.0);
            gameTime = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TablesQuizFrame1280x800)->Unit(benchmark::kMillisecond);
