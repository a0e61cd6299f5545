#include "engine/stage.h"
#include "games/register_games.h"
#include "games/solo/tables_quiz_options.h"
#include "shell/app.h"

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <QScreen>

#include <cstring>

namespace {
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
} // namespace

int main(int argc, char** argv) {
    // A window size asked for on the command line (Qt's own -qwindowgeometry)
    // means a window; otherwise the game takes the whole screen.
    bool geometryGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-qwindowgeometry") || !std::strcmp(argv[i], "--qwindowgeometry") ||
            !std::strcmp(argv[i], "-geometry"))
            geometryGiven = true;
    }

    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalkora2"));
    QApplication::setOrganizationName(QStringLiteral("kalkora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kalkora 2"));
    QApplication::setFont(QFont(QStringLiteral("Andika")));

    AppOptions options;
    options.size = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1366, 768);
    options.fullScreen = engine::Stage::isWindows() || !geometryGiven;
    App game(options);
    registerGames(game);
    game.stage().setWindowTitle(QStringLiteral("Kalkora 2"));
    // Shown before start-up so that the game lays itself out from the real window size.
    if (options.fullScreen)
        game.stage().showFullScreen();
    else
        game.stage().show();
    QCoreApplication::processEvents();
    game.start();
    if (qEnvironmentVariableIsSet("KALKORA_START_QUIZ")) {
        // For the quiz CPU benchmark: all tables, 20 s a question, as a pupil would start it.
        game.gotoScreen(4);
        game.tablesQuizOptions().selectAllT();
        game.tablesQuizOptions().setDelaiT(4);
        game.tablesQuizOptions().demarreJeu1();
    }
    if (qEnvironmentVariableIsSet("KALKORA_FIRST_FRAME_EXIT")) {
        // For the launch benchmark: leave once the first frame has been painted.
        auto* watcher = new FirstFrameWatcher();
        game.stage().viewport()->installEventFilter(watcher);
    }
    return app.exec();
}
