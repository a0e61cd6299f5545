#include "classroom/class_page.h"
#include "classroom/importer.h"
#include "engine/stage.h"
#include "games/register_games.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "shell/app.h"
#include "shell/main_menu.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>

#ifndef KALKORA_VERSION
#define KALKORA_VERSION "?"
#endif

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

// Answered before Qt starts, so that they work without a display.
constexpr const char* kAide =
    "Utilisation : kalkora [OPTION]...\n"
    "Kalkora 2, le jeu des tables de multiplication de 2 à 13, seul ou à deux.\n"
    "Sans option, le jeu prend tout l'écran.\n"
    "\n"
    "  -h, --help                  affiche cette aide et quitte\n"
    "  -v, --version               affiche la version et quitte\n"
    "  --importer FICHIER...       ajoute à « Ma classe » les résultats lus dans ces images\n"
    "                              (PNG, JPEG) ou fichiers texte, et dit ce qui est reçu\n"
    "\n"
    "Les options de Qt sont aussi acceptées, entre autres :\n"
    "  -qwindowgeometry LxH        joue dans une fenêtre de cette taille (par exemple 1366x768)\n"
    "  -platform NOM               choisit le système d'affichage (xcb, wayland, offscreen...)\n"
    "  -display ÉCRAN              choisit l'écran X11 (par exemple :0)\n"
    "La liste complète est dans la documentation de QGuiApplication et de QApplication.\n"
    "\n"
    "Les comptes et les scores sont gardés dans ~/.local/share/kalkora/kalkora2/.\n";

constexpr const char* kVersion =
    "Kalkora 2, version " KALKORA_VERSION "\n"
    "Licence GPL-3.0 ou ultérieure : <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "Ceci est un logiciel libre : tu peux le modifier et le redistribuer.\n"
    "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";

// The text to print for --help or --version, or nullptr to start the game.
const char* answerBeforeStart(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-h") || !std::strcmp(argv[i], "--help")) return kAide;
        if (!std::strcmp(argv[i], "-v") || !std::strcmp(argv[i], "--version")) return kVersion;
    }
    return nullptr;
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && !std::strcmp(argv[1], "--importer")) return classroom::importerMain(argc, argv);
    if (const char* text = answerBeforeStart(argc, argv)) {
        std::fputs(text, stdout);
        return 0;
    }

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
    options.size =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1366, 768);
    options.fullScreen = engine::Stage::isWindows() || !geometryGiven;
    App game(options);
    registerGames(game);
    classroom::registerClassroom(game);
    game.stage().setWindowTitle(QStringLiteral("Kalkora 2"));
    // Shown before start-up so that the game lays itself out from the real window size.
    if (options.fullScreen)
        game.stage().showFullScreen();
    else
        game.stage().show();
    QCoreApplication::processEvents();
    game.start();
    if (qEnvironmentVariableIsSet("KALKORA_START_QUIZ")) {
        // For the quiz CPU benchmark: all tables, 20 s a question, as a pupil would start it
        // (through the menu's own button, so that the menu is gone as it is in play).
        game.mainMenu().onClic(1)(engine::PointerEvent{});
        TablesQuizOptions& options = game.gameAs<TablesQuiz>(4).options();
        options.selectAllT();
        options.setDelaiT(4);
        options.demarreJeu1();
    }
    if (qEnvironmentVariableIsSet("KALKORA_FIRST_FRAME_EXIT")) {
        // For the launch benchmark: leave once the first frame has been painted.
        auto* watcher = new FirstFrameWatcher();
        game.stage().viewport()->installEventFilter(watcher);
    }
    return app.exec();
}
