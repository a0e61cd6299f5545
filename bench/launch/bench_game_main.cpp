// The game as the installed program starts it, with what the real-process
// benchmarks need and the installed program must not have:
//   kalkora-bench-game [Qt options] --first-frame-exit
//       leaves once the first frame has been painted;
//   kalkora-bench-game [Qt options] --play GAME [--longest-event]
//       plays its way into GAME (quiz, target, dominoes, duel, duel-bonus,
//       space) through the menu's and the options' own buttons, pressed
//       with the mouse as a pupil presses them, then prints "ready";
//   kalkora-bench-game [Qt options] --answer-times
//       answers ten quiz questions and prints when the frames after each
//       press were painted.
// For the Dominoes it also prints "drag X Y" (the screen point of a domino)
// for the benchmark to hold and move the real pointer; in the Space race it
// answers right for both players every 1.2 s so that the ships jump. With
// --longest-event it answers "report" on its standard input with the longest
// time the GUI thread spent on one event since "start". --shot FILE saves a
// picture of the stage 2 s after "ready", to see that the game got there.
#include "accounts/system_gestion_compte.h"
#include "games/register_games.h"
#include "games/space_race/space_race.h"
#include "shell/app.h"
#include "shell/startup.h"

#include "engine/stage.h"
#include "engine/text_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Times every event the GUI thread handles from the event loop (not the ones
// sent from inside another): a frame's tick and paint arrive as one.
class TimingApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool timing = false;
    qint64 longestNs = 0;
    QString longestWhat; // the event's type and its receiver's class
    // Paints of this widget end at these times (clock's nanoseconds).
    QObject* paintsOf = nullptr;
    std::vector<qint64> paintEnds;
    QElapsedTimer clock;

    bool notify(QObject* receiver, QEvent* event) override {
        if (paintsOf && receiver == paintsOf && event->type() == QEvent::Paint) {
            const bool r = QApplication::notify(receiver, event);
            paintEnds.push_back(clock.nsecsElapsed());
            return r;
        }
        if (!timing || depth_ > 0) return QApplication::notify(receiver, event);
        ++depth_;
        QElapsedTimer t;
        t.start();
        const QEvent::Type type = event->type();
        const char* what = receiver->metaObject()->className();
        const bool r = QApplication::notify(receiver, event);
        if (t.nsecsElapsed() > longestNs) {
            longestNs = t.nsecsElapsed();
            longestWhat = QStringLiteral("%1 to a %2").arg(int(type)).arg(QLatin1String(what));
        }
        --depth_;
        return r;
    }

  private:
    int depth_ = 0;
};

class FirstFrameWatcher : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(o, e);
    }

  private:
    bool done_ = false;
};

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A press and release of the left button at the centre of a node, delivered
// to the window as the window system delivers a mouse's.
void clickAt(App& game, const QPointF& stagePoint) {
    QWidget* view = game.stage().viewport();
    const QPointF at = game.stage().mapFromScene(stagePoint);
    const QPointF global = view->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, at, at, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
}

bool click(App& game, const QString& path) {
    engine::Clip* node = game.root()->child(path);
    if (!node) {
        std::fprintf(stderr, "no node %s\n", qPrintable(path));
        return false;
    }
    clickAt(game, node->stageBounds().center());
    return true;
}

// One step of the way into a game: a click on a node, or a wait.
struct Step {
    QString path; // empty: only the wait
    double waitAfter = 0.1;
};

std::vector<Step> stepsFor(const QString& name) {
    if (name == QLatin1String("quiz"))
        return {{"menu.bt01", 0.6},
                {"option1.coche7"},
                {"option1.switchNbQuestions.bt01"}, // 10 questions: one table is enough
                {"option1.switchDelaiT.bt04"},      // 20 s a question
                {"option1.btDemarrer", 1.0}};
    if (name == QLatin1String("target"))
        return {{"menu.bt02", 0.6}, {"option2.switchDelai.bt04"}, {"option2.btDemarrer", 1.0}};
    if (name == QLatin1String("dominoes"))
        return {{"menu.bt03", 0.6}, {"option3.coche3"}, {"option3.coche7"}, {"option3.btDemarrer", 1.5}};
    if (name == QLatin1String("duel") || name == QLatin1String("duel-bonus"))
        return {{name == QLatin1String("duel") ? "menu.bt04" : "menu.bt05", 0.6},
                {"option1.coche6"},
                {"option1.switchNbQuestions.bt01"},
                {"option1.switchDelaiT.bt04"}, // 20 s a question
                {"option1.btDemarrer", 0.3},
                {"players.btGo", 5.5}}; // the count before the first question
    if (name == QLatin1String("space"))
        return {{"menu.bt06", 0.6},
                {"optionDuo3.coche3"},
                {"optionDuo3.coche4"},
                {"optionDuo3.coche5"},
                {"optionDuo3.btDemarrer", 5.5}};
    return {};
}

SpaceRace* spaceRace(App& game) {
    for (int screen = 0; screen < 64; ++screen)
        if (auto* s = dynamic_cast<SpaceRace*>(game.game(screen))) return s;
    return nullptr;
}

// Both players tap the right one of their four answers.
void answerSpaceRace(App& game) {
    SpaceRace* race = spaceRace(game);
    if (!race) return;
    for (int p = 1; p <= 2; ++p) {
        const QString& right = p == 1 ? race->reponsePlayer1 : race->reponsePlayer2;
        for (int i = 1; i <= 4; ++i) {
            const QString bt = QStringLiteral("clavier%1.bt%2").arg(p).arg(i, 2, 10, QLatin1Char('0'));
            auto* val = qobject_cast<engine::TextField*>(game.root()->child(bt + QStringLiteral(".val")));
            if (val && val->text() == right) {
                click(game, bt);
                break;
            }
        }
    }
}

QString g_shot;
bool g_answerTimes = false;
class TimingApplication;
void timeAnswers(App& game, TimingApplication& app, int n = 1);

void whenReady(App& game, const QString& name) {
    if (!g_shot.isEmpty()) QTimer::singleShot(2000, &game, [&game] { game.stage().grab().save(g_shot); });
    if (name == QLatin1String("dominoes")) {
        engine::Clip* piece = game.root()->child(QStringLiteral("piece0"));
        if (!piece) {
            std::fprintf(stderr, "no domino to drag\n");
            QCoreApplication::exit(1);
            return;
        }
        const QPoint at =
            game.stage().viewport()->mapToGlobal(game.stage().mapFromScene(piece->stageBounds().center()));
        std::printf("drag %d %d\n", at.x(), at.y());
    }
    if (name == QLatin1String("space")) {
        auto* answers = new QTimer(&game);
        QObject::connect(answers, &QTimer::timeout, &game, [&game] { answerSpaceRace(game); });
        answers->start(1200);
    }
    say("ready");
    if (g_answerTimes) timeAnswers(game, *static_cast<TimingApplication*>(qApp));
}

void play(App& game, const QString& name, std::vector<Step> steps, size_t i = 0) {
    if (i == steps.size()) {
        whenReady(game, name);
        return;
    }
    if (!steps[i].path.isEmpty() && !click(game, steps[i].path)) {
        QCoreApplication::exit(1);
        return;
    }
    QTimer::singleShot(int(steps[i].waitAfter * 1000), &game,
                       [&game, name, steps, i] { play(game, name, steps, i + 1); });
}

// The quiz answered ten times: the ends of the first four paints after each
// press of "Valider" (the press's own look, then the correction sliding in)
// are printed, then the correction is closed and the next question comes.
std::vector<double> g_firstFrames, g_longestGaps;

void timeAnswers(App& game, TimingApplication& app, int n) {
    if (n > 10) {
        std::sort(g_firstFrames.begin(), g_firstFrames.end());
        const double median = g_firstFrames.empty() ? -1 : g_firstFrames[g_firstFrames.size() / 2];
        std::sort(g_longestGaps.begin(), g_longestGaps.end());
        const double gap = g_longestGaps.empty() ? -1 : g_longestGaps[g_longestGaps.size() / 2];
        const bool holds = median >= 0 && median <= 20;
        std::printf("first frame after a press of Valider: median %.1f ms (budget: the next frame, "
                    "<= 20 ms, whatever the disk: %s); longest wait between two of the first four "
                    "frames: median %.1f ms\n",
                    median, holds ? "holds" : "DOES NOT HOLD", gap);
        QCoreApplication::exit(holds ? 0 : 3);
        return;
    }
    app.paintsOf = game.stage().viewport();
    app.paintEnds.clear();
    const qint64 pressed = app.clock.nsecsElapsed();
    click(game, QStringLiteral("exoTables.clavier.btValider"));
    QTimer::singleShot(700, &game, [&game, &app, n, pressed] {
        const auto& ends = app.paintEnds;
        std::printf("answer %d: frames painted", n);
        for (size_t i = 0; i < std::min<size_t>(ends.size(), 4); ++i)
            std::printf(" %.1f", (ends[i] - pressed) / 1e6);
        std::printf(" ms after the press\n");
        if (!ends.empty()) g_firstFrames.push_back((ends[0] - pressed) / 1e6);
        double gap = 0;
        for (size_t i = 1; i < std::min<size_t>(ends.size(), 4); ++i)
            gap = std::max(gap, (ends[i] - ends[i - 1]) / 1e6);
        g_longestGaps.push_back(gap);
        std::fflush(stdout);
        clickAt(game, QPointF(3, 3)); // a press anywhere closes the correction
        QTimer::singleShot(1300, &game, [&game, &app, n] { timeAnswers(game, app, n + 1); });
    });
}

} // namespace

int main(int argc, char** argv) {
    bool firstFrameExit = false, longestEvent = false, answerTimes = false;
    QString gameName;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--first-frame-exit")) firstFrameExit = true;
        if (!std::strcmp(argv[i], "--longest-event")) longestEvent = true;
        if (!std::strcmp(argv[i], "--answer-times")) answerTimes = g_answerTimes = true;
        if (!std::strcmp(argv[i], "--play") && i + 1 < argc) gameName = QString::fromLatin1(argv[i + 1]);
        if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) g_shot = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (!gameName.isEmpty() && stepsFor(gameName).empty()) {
        std::fprintf(stderr, "unknown game %s (quiz, target, dominoes, duel, duel-bonus, space)\n",
                     qPrintable(gameName));
        return 2;
    }

    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    TimingApplication app(argc, argv);
    // The answers' record is kept for a pupil, not a guest: the timed answers are a pupil's.
    StartOptions start;
    start.fullScreen = false;
    start.addGames = registerGames;
    start.beforeStart = [answerTimes](App& a) {
        if (!answerTimes || a.sgc().tryOpenUser("DURAND", "Léa", "CM1")) return;
        a.sgc().addUser("durand", "léa", "cm1", 5, "1234");
        a.sgc().setDefaultUserByName("DURAND", "Léa", "CM1");
    };
    const std::unique_ptr<App> game = startGame(start);
    if (firstFrameExit) game->stage().viewport()->installEventFilter(new FirstFrameWatcher());
    app.clock.start();
    if (answerTimes) gameName = QStringLiteral("quiz");
    if (!gameName.isEmpty()) play(*game, gameName, stepsFor(gameName));
    if (longestEvent) {
        auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(input, &QSocketNotifier::activated, &app, [&app, input] {
            // Both commands may come in one read.
            char buffer[256] = {};
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
            if (n <= 0) {
                input->setEnabled(false); // the end of the input: nothing more will come
                return;
            }
            for (const QByteArray& line : QByteArray(buffer, int(n)).split('\n')) {
                if (line == "start") {
                    app.longestNs = 0;
                    app.timing = true;
                } else if (line == "report") {
                    std::printf("longest %.3f (event %s)\n", app.longestNs / 1e6,
                                qPrintable(app.longestWhat));
                    std::fflush(stdout);
                }
            }
        });
    }
    return app.exec();
}
