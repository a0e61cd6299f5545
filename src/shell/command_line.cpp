/*
 * Turns the program's arguments into a CommandLine and works out from it the window's size and
 * place. parse() sorts the arguments into three kinds: those that end the parse at once (help,
 * version, a refusal), those left to Qt, noted by index, and the geometry, which readGeometry()
 * stores in the result. fitWindowToScreen() and placeWindow() then bring a size and the offsets
 * within a given screen, so the parser accepts numbers of any length. placeWindow() takes the
 * window's size as an input, so the size has to be settled first.
 */
#include "shell/command_line.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace {

// Qt's own options (QGuiApplication, QApplication and the X11 platform), which
// Qt takes out of the command line itself. Each is also written with "--".
const QStringList kQtWithValue = {
    QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),       QStringLiteral("display"),
    QStringLiteral("name"),          QStringLiteral("visual"),
    QStringLiteral("title"),         QStringLiteral("icon"),
    QStringLiteral("style"),         QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),
};
// Those that Qt also reads as "-name=value".
const QStringList kQtWithEquals = {QStringLiteral("style"), QStringLiteral("stylesheet"),
                                   QStringLiteral("qmljsdebugger")};
const QStringList kQtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                              QStringLiteral("nograb"), QStringLiteral("dograb"),
                              QStringLiteral("testability")};
// The window's size and place: read here, never handed to Qt.
const QStringList kGeometry = {QStringLiteral("qwindowgeometry"), QStringLiteral("geometry")};

// The callers pass only what \d+ captured, so a failed conversion can only mean overflow:
// "99999999999" becomes INT_MAX, which the screen limits cut down later.
int toIntOrMax(const QString& digits) {
    bool ok = false;
    const int v = digits.toInt(&ok);
    return ok ? v : INT_MAX; // more digits than an int holds: as large as can be
}

// Starts from a fresh CommandLine, so a refusal carries nothing gathered from earlier arguments.
CommandLine refuse(const QString& why) {
    CommandLine cl;
    cl.action = CommandLine::Action::Refuse;
    cl.error = why;
    return cl;
}

QString quoted(const QString& s) {
    return QStringLiteral("« %1 »").arg(s);
}

// X11's geometry, as Qt reads it: WIDTHxHEIGHT, +X+Y, or both.
bool readGeometry(const QString& value, CommandLine& cl, QString* why) {
    // Both halves are optional, so the pattern also matches an empty string; the isEmpty() test
    // below is what refuses it. "800x600-0+20" fills all six captures, "+5+5" only the last four.
    static const QRegularExpression re(
        QStringLiteral("^(?:(\\d+)[xX](\\d+))?(?:([+-])(\\d+)([+-])(\\d+))?$"));
    const auto m = re.match(value);
    if (value.isEmpty() || !m.hasMatch()) {
        *why = QStringLiteral("%1 n'est pas une taille de fenêtre (par exemple 1366x768)").arg(quoted(value));
        return false;
    }
    if (m.hasCaptured(1)) {
        const QSize size(toIntOrMax(m.captured(1)), toIntOrMax(m.captured(2)));
        if (size.width() == 0 || size.height() == 0) {
            *why = QStringLiteral("la taille de fenêtre %1 est refusée : il faut une largeur et une hauteur "
                                  "non nulles (par exemple 1366x768)")
                       .arg(quoted(value));
            return false;
        }
        cl.windowSize = size;
    }
    if (m.hasCaptured(3)) {
        // The sign is kept apart from the number because "-0" and "+0" differ: the first means
        // flush with the far edge, the second with the near one.
        cl.windowX = CommandLine::Offset{toIntOrMax(m.captured(4)), m.captured(3) == QLatin1String("-")};
        cl.windowY = CommandLine::Offset{toIntOrMax(m.captured(6)), m.captured(5) == QLatin1String("-")};
    }
    return true;
}

} // namespace

// The first pass looks at every argument, even one that stands as another option's value: "-title
// -h" gives the help.
CommandLine CommandLine::parse(const QStringList& args) {
    // The help and the version win over everything else on the line.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            CommandLine cl;
            cl.action = Action::Help;
            return cl;
        }
        if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            CommandLine cl;
            cl.action = Action::Version;
            return cl;
        }
    }

    CommandLine cl;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-") || a == QLatin1String("--"))
            return refuse(
                QStringLiteral("argument inattendu %1 : le jeu n'ouvre aucun fichier").arg(quoted(a)));
        const QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        // Only the names in kQtWithEquals may carry their value this way; "-platform=x" or
        // "-geometry=800x600" ends as an unknown option.
        if (eq > 0 && kQtWithEquals.contains(name.left(eq))) {
            cl.qtArguments.push_back(i);
            continue;
        }
        if (kQtFlags.contains(name)) {
            cl.qtArguments.push_back(i);
            continue;
        }
        const bool geometry = kGeometry.contains(name);
        if (geometry || kQtWithValue.contains(name)) {
            // The next argument is taken as the value whatever it looks like, even with a leading
            // dash.
            if (i + 1 >= args.size())
                return refuse(QStringLiteral("l'option %1 attend une valeur").arg(quoted(a)));
            if (geometry) {
                QString why;
                // A repeated geometry overwrites only the halves it names: "800x600" followed by
                // "+10+20" keeps both the size and the place.
                if (!readGeometry(args[i + 1], cl, &why)) return refuse(why);
            } else {
                cl.qtArguments.push_back(i);
                cl.qtArguments.push_back(i + 1);
            }
            ++i;
            continue;
        }
        return refuse(QStringLiteral("option inconnue %1").arg(quoted(a)));
    }
    return cl;
}

QSize fitWindowToScreen(const QSize& asked, const QSize& screen, QString* note) {
    // The minimum is itself cut to the screen, otherwise expandedTo() could push the window past a
    // screen smaller than kSmallestWindow.
    const QSize smallest = kSmallestWindow.boundedTo(screen);
    const QSize fitted = asked.boundedTo(screen).expandedTo(smallest);
    if (note) {
        // An empty note tells the caller that the size was kept as asked.
        note->clear();
        const QString was = QStringLiteral("%1x%2").arg(asked.width()).arg(asked.height());
        const QString now = QStringLiteral("%1x%2").arg(fitted.width()).arg(fitted.height());
        // Tested first, so a window too wide but also too low gets this message; the final size it
        // gives covers both changes.
        if (asked.width() > screen.width() || asked.height() > screen.height())
            *note = QStringLiteral("la fenêtre %1 ne tient pas sur l'écran (%2x%3) : elle est ramenée à %4")
                        .arg(was)
                        .arg(screen.width())
                        .arg(screen.height())
                        .arg(now);
        else if (fitted != asked)
            *note = QStringLiteral("la fenêtre %1 est trop petite pour le jeu : elle est portée à %2")
                        .arg(was, now);
    }
    return fitted;
}

std::optional<QPoint> placeWindow(const CommandLine& cl, const QSize& window, const QRect& screen) {
    if (!cl.windowX || !cl.windowY) return std::nullopt;
    // Kept whole on the screen, whatever the offsets.
    auto place = [](const CommandLine::Offset& o, int start, int length, int size) {
        // A window longer than the screen leaves no room and sits at its start. With 1920 across
        // and a window of 1366 the room is 554: "+100" gives 100, "-100" gives 454, "+9999" gives
        // 554. Capping the offset before subtracting keeps even INT_MAX from going below zero.
        const int room = std::max(0, length - size);
        const int along = o.fromFarEdge ? room - std::min(o.value, room) : std::min(o.value, room);
        return start + along;
    };
    return QPoint(place(*cl.windowX, screen.x(), screen.width(), window.width()),
                  place(*cl.windowY, screen.y(), screen.height(), window.height()));
}
