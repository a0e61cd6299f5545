#include "engine/stage.h"
#include "shell/startup.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

#ifndef KALKORA_VERSION
#define KALKORA_VERSION "?"
#endif

namespace {
// Answered before Qt starts, so that they work without a display.
constexpr const char* kAide =
    "Utilisation : kalkora [OPTION]...\n"
    "Kalkora 2, le jeu des tables de multiplication de 2 à 13, seul ou à deux.\n"
    "Sans option, le jeu prend tout l'écran.\n"
    "\n"
    "  -h, --help                  affiche cette aide et quitte\n"
    "  -v, --version               affiche la version et quitte\n"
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
    const std::unique_ptr<App> game = startGame(engine::Stage::isWindows() || !geometryGiven);
    return app.exec();
}
