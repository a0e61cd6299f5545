#include "classroom/class_page.h"
#include "classroom/importer.h"
#include "engine/stage.h"
#include "games/register_games.h"
#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/startup.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef KALKORA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#ifndef KALKORA_VERSION
#define KALKORA_VERSION "?"
#endif
#ifndef KALKORA_APP_ID
#define KALKORA_APP_ID "org.kalkora.kalkora2"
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
    "  --importer FICHIER...       ajoute à « Ma classe » les résultats lus dans ces images\n"
    "                              (PNG, JPEG) ou fichiers texte, et dit ce qui est reçu\n"
    "\n"
    "Les options de Qt sont aussi acceptées, entre autres :\n"
    "  -qwindowgeometry LxH        joue dans une fenêtre de cette taille (par exemple 1366x768)\n"
    "  -platform NOM               choisit le système d'affichage (xcb, wayland, offscreen...)\n"
    "  -display ÉCRAN              choisit l'écran X11 (par exemple :0)\n"
    "La liste complète est dans la documentation de QGuiApplication et de QApplication.\n"
    "\n"
    "Pour quitter : « Quitter » dans le menu (le bouton en haut à gauche), ou Ctrl+Q.\n"
    "Les comptes et les scores sont gardés dans ~/.local/share/kalkora/kalkora2/.\n"
    "Sortie : 0 jeu quitté, 1 aucun écran utilisable, 2 option refusée (voir man kalkora).\n";

constexpr const char* kVersion =
    "Kalkora 2, version " KALKORA_VERSION "\n"
    "Licence GPL-3.0 ou ultérieure : <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "Ceci est un logiciel libre : tu peux le modifier et le redistribuer.\n"
    "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";

void sayError(const QString& what) {
    std::fprintf(stderr, "kalkora : %s\n", what.toLocal8Bit().constData());
}

// Qt ends the program with abort() and a page of English when it finds no
// display. While the application is being made, its messages are held back:
// a fatal one becomes one French line and exit status 1, the others are let
// through once the display is there.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;
QByteArray noDisplayLine;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplayLine.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (heldMessages) heldMessages->push_back({type, QByteArray(context.category), text});
}

QByteArray describeNoDisplay(const QStringList& args, const CommandLine& cl) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"), display = qEnvironmentVariable("DISPLAY");
    for (int i : cl.qtArguments) {
        const QString a = args[i];
        if (i + 1 < args.size() && (a == QLatin1String("-platform") || a == QLatin1String("--platform")))
            platform = args[i + 1];
        if (i + 1 < args.size() && (a == QLatin1String("-display") || a == QLatin1String("--display")))
            display = args[i + 1];
    }
    QString detail;
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        detail = QStringLiteral("système d'affichage « %1 »").arg(platform);
    else if (!display.isEmpty())
        detail = QStringLiteral("écran « %1 »").arg(display);
    else
        detail = QStringLiteral("DISPLAY n'est pas défini");
    return QStringLiteral("kalkora : aucun écran utilisable (%1) : le jeu se lance depuis une session "
                          "graphique.\n")
        .arg(detail)
        .toLocal8Bit();
}

// Docks and task switchers find the window's entry by its desktop file name.
// Qt gives it to Wayland; on X11 it sets only WM_CLASS, so the two properties
// that KDE and GNOME read are set here.
void nameDesktopEntry(QWidget& window) {
#ifdef KALKORA_HAVE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    // The three names asked at once: one round trip to the X server, not three.
    const char* const names[] = {"UTF8_STRING", "_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"};
    xcb_intern_atom_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[3];
    for (int i = 0; i < 3; ++i) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
    }
    const QByteArray id = QByteArrayLiteral(KALKORA_APP_ID);
    const auto win = xcb_window_t(window.winId());
    for (int i = 1; i < 3; ++i)
        if (atoms[0] != XCB_ATOM_NONE && atoms[i] != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atoms[i], atoms[0], 8, uint32_t(id.size()),
                                id.constData());
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && !std::strcmp(argv[1], "--importer")) {
        // The importer reads the games' results records without starting the game.
        describeGames();
        return classroom::importerMain(argc, argv);
    }
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = CommandLine::parse(args);
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::fputs(kAide, stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(kVersion, stdout);
        return 0;
    case CommandLine::Action::Refuse:
        sayError(cl.error);
        std::fputs("\n", stderr);
        std::fputs(kAide, stderr);
        return 2;
    case CommandLine::Action::Play:
        break;
    }

    // Qt sees its own options only: the window's size is the game's to apply.
    std::vector<char*> qtArgv{argv[0]};
    for (int i : cl.qtArguments)
        qtArgv.push_back(argv[i]);
    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);

    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    std::vector<HeldMessage> held;
    heldMessages = &held;
    noDisplayLine = describeNoDisplay(args, cl);
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    QApplication app(qtArgc, qtArgv.data());
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& m : held)
        previous(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()), m.text);
    // Whatever Qt did not take as its own is a mistake, not a setting to ignore.
    if (qtArgc > 1) {
        sayError(QStringLiteral("option inconnue « %1 »").arg(QString::fromLocal8Bit(qtArgv[1])));
        std::fputs("\n", stderr);
        std::fputs(kAide, stderr);
        return 2;
    }

    QGuiApplication::setDesktopFileName(QStringLiteral(KALKORA_APP_ID));
    // Smallest first: window managers read the window's icons in that order.
    QIcon builtIn;
    for (int size : {16, 32, 48, 64, 128})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/" KALKORA_APP_ID ".png").arg(size));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(KALKORA_APP_ID), builtIn));

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    StartOptions start;
    // A window size or place on the command line means a window; otherwise the
    // game takes the whole screen.
    const bool windowed = cl.windowSize || cl.windowX;
    if (windowed) {
        QString note;
        start.windowSize = fitWindowToScreen(cl.windowSize.value_or(free.size()), free.size(), &note);
        if (!note.isEmpty()) sayError(note);
        start.windowAt = placeWindow(cl, *start.windowSize, free);
    }
    start.fullScreen = engine::Stage::isWindows() || !windowed;
    start.addGames = registerGames;
    start.beforeStart = [](App& game) { classroom::registerClassroom(game); };
    start.beforeShow = [](QWidget& window) { nameDesktopEntry(window); };
    const std::unique_ptr<App> game = startGame(start);
    return app.exec();
}
