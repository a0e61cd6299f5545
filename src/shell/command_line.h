#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the game's command line asks for. It is read before Qt starts, so that
// the help, the version and a mistake are answered without a display.
struct CommandLine {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    QString error; // Refuse: what is wrong, in French, without the program's name

    // A window of this size (Qt's -qwindowgeometry, or -geometry) instead of the
    // whole screen, and where to put it. The game applies it itself, so that it
    // can keep it on the screen.
    std::optional<QSize> windowSize;
    struct Offset {
        int value = 0;
        bool fromFarEdge = false; // "-N": from the right or bottom edge, as X11 writes it
    };
    std::optional<Offset> windowX, windowY;

    // The arguments to hand to Qt (its own options with their values), by their
    // place in the command line; the window's size and place are not among them.
    std::vector<int> qtArguments;

    // `args` as given, the program's name first.
    static CommandLine parse(const QStringList& args);
};

// The window for a request on a screen whose free area is `screen`: no larger
// than it, no smaller than the smallest size the game is laid out for. `note`
// receives what was changed, in French, or stays empty.
QSize fitWindowToScreen(const QSize& asked, const QSize& screen, QString* note);
inline constexpr QSize kSmallestWindow{320, 240};

// The window's top-left corner for the asked offsets on a screen whose free area
// is `screen`; empty when no offset was asked (the window system places it).
std::optional<QPoint> placeWindow(const CommandLine& cl, const QSize& window, const QRect& screen);
