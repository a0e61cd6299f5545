/*
 * Checks how the command line is split between Qt and the game, and how the window size and place
 * it asks for are fitted to a screen. Table rows go through parse, which puts a program name in
 * front; the tests then look at the action, the error text, the window size or the indexes left
 * for Qt. fitWindowToScreen and placeWindow are given the screen as an argument, so the expected
 * numbers do not depend on the real display.
 */
#include "shell/command_line.h"
#include "support/qt_printers_gtest.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The program name takes index 0, as in argv, so the first element of rest has index 1 in the
// parsed result.
CommandLine parse(const QStringList& rest) {
    return CommandLine::parse(QStringList{QStringLiteral("kalkora")} + rest);
}

// Must build the same list as parse, since qtArguments holds indexes and not strings. With
// "--qwindowgeometry 1024X768 -reverse", index 3 is the one that gives "-reverse"; another prefix
// would shift every lookup.
QStringList qtPart(const QStringList& rest, const CommandLine& cl) {
    const QStringList all = QStringList{QStringLiteral("kalkora")} + rest;
    QStringList out;
    for (int i : cl.qtArguments)
        out << all[i];
    return out;
}

} // namespace

TEST(CommandLine, QtsOwnOptionsGoToQtAndTheWindowSizeStaysWithTheGame) {
    // toQt lists the expected strings in order, without the size option and its value. An empty
    // size means that none was asked for. The rows also cover one or two dashes and an upper-case
    // X between the numbers.
    struct Case {
        QStringList args;
        QStringList toQt;
        std::optional<QSize> size;
    } cases[] = {
        {{}, {}, std::nullopt},
        {{"-platform", "offscreen"}, {"-platform", "offscreen"}, std::nullopt},
        {{"--platform", "xcb", "-display", ":1"}, {"--platform", "xcb", "-display", ":1"}, std::nullopt},
        {{"-qwindowgeometry", "1366x768"}, {}, QSize(1366, 768)},
        {{"--qwindowgeometry", "1024X768", "-reverse"}, {"-reverse"}, QSize(1024, 768)},
        {{"-geometry", "800x600", "-name", "salle2"}, {"-name", "salle2"}, QSize(800, 600)},
        {{"-style=fusion", "-stylesheet", "a.qss", "-widgetcount"},
         {"-style=fusion", "-stylesheet", "a.qss", "-widgetcount"},
         std::nullopt},
        // A value that looks like an option is still the value of the one before.
        {{"-qwindowtitle", "-v2-"}, {"-qwindowtitle", "-v2-"}, std::nullopt},
        // The last size given wins, as with Qt.
        {{"-qwindowgeometry", "800x600", "-qwindowgeometry", "1366x768"}, {}, QSize(1366, 768)},
    };
    for (const auto& c : cases) {
        const CommandLine cl = parse(c.args);
        // Stops the whole test at the first refused row and prints the parser's own error, since
        // the size and the Qt part mean little after a refusal.
        ASSERT_EQ(cl.action, CommandLine::Action::Play)
            << c.args.join(' ').toStdString() << ": " << cl.error.toStdString();
        EXPECT_EQ(qtPart(c.args, cl), c.toQt) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.windowSize, c.size) << c.args.join(' ').toStdString();
    }
}

// Two kinds of bad size get different messages: "0x0" and "1366x0" read as sizes but are refused,
// while "grand", "-1366x768" and an empty value are not sizes at all.
TEST(CommandLine, MistakesAreRefusedWithWhatIsWrong) {
    struct Case {
        QStringList args;
        const char* said;
    } cases[] = {
        {{"--fullscreen"}, "option inconnue « --fullscreen »"},
        {{"-platform", "xcb", "-x"}, "option inconnue « -x »"},
        {{"-platform=xcb"}, "option inconnue « -platform=xcb »"}, // Qt itself would not read it
        {{"-sync"}, "option inconnue « -sync »"},
        {{"partie.txt"}, "argument inattendu « partie.txt »"},
        {{"-"}, "argument inattendu « - »"},
        {{"-platform"}, "l'option « -platform » attend une valeur"},
        {{"-qwindowgeometry"}, "l'option « -qwindowgeometry » attend une valeur"},
        {{"-qwindowgeometry", "0x0"}, "la taille de fenêtre « 0x0 » est refusée"},
        {{"-qwindowgeometry", "1366x0"}, "la taille de fenêtre « 1366x0 » est refusée"},
        {{"-qwindowgeometry", "grand"}, "« grand » n'est pas une taille de fenêtre"},
        {{"-qwindowgeometry", "-1366x768"}, "« -1366x768 » n'est pas une taille de fenêtre"},
        {{"-qwindowgeometry", ""}, "«  » n'est pas une taille de fenêtre"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = parse(c.args);
        EXPECT_EQ(cl.action, CommandLine::Action::Refuse) << c.args.join(' ').toStdString();
        // Only a part of the message is compared, so the text around it may change freely. The
        // expected words hold accents and guillemets, hence the reading as UTF-8.
        EXPECT_TRUE(cl.error.contains(QString::fromUtf8(c.said)))
            << c.args.join(' ').toStdString() << ": " << cl.error.toStdString();
    }
}

// Help and version win over mistakes on either side of them: "--bogus --help" gives Help although
// "--bogus" alone would be refused, and the stray "extra" after "--version" is ignored.
TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsOnTheLine) {
    EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"-qwindowgeometry", "1366x768", "-h"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--bogus", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"-v"}).action, CommandLine::Action::Version);
    EXPECT_EQ(parse({"--version", "extra"}).action, CommandLine::Action::Version);
}

// Width and height are limited separately. For 2000x100 on a 1366x768 screen, the width is cut to
// 1366 and the height raised to 240, and the note then speaks of the screen.
TEST(CommandLine, TheWindowIsKeptOnTheScreenAndSaysSo) {
    const QSize screen(1366, 768);
    struct Case {
        QSize asked, expected;
        const char* note; // empty: nothing said
    } cases[] = {
        {{1024, 768}, {1024, 768}, ""},
        {{1366, 768}, {1366, 768}, ""},
        {{4000, 3000},
         {1366, 768},
         "la fenêtre 4000x3000 ne tient pas sur l'écran (1366x768) : elle est ramenée "
         "à 1366x768"},
        {{1920, 600}, {1366, 600}, "ramenée à 1366x600"},
        {{INT_MAX, INT_MAX}, {1366, 768}, "ne tient pas sur l'écran"},
        {{10, 10}, {320, 240}, "la fenêtre 10x10 est trop petite pour le jeu : elle est portée à 320x240"},
        {{2000, 100}, {1366, 240}, "ne tient pas sur l'écran"},
    };
    for (const auto& c : cases) {
        // Starts with some text, so that the rows expecting silence prove the note is emptied and
        // not merely left alone.
        QString note = QStringLiteral("left over");
        EXPECT_EQ(fitWindowToScreen(c.asked, screen, &note), c.expected)
            << c.asked.width() << "x" << c.asked.height();
        if (*c.note)
            EXPECT_TRUE(note.contains(QString::fromUtf8(c.note))) << note.toStdString();
        else
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
    }
    // A screen smaller than the smallest window: the screen is the limit.
    EXPECT_EQ(fitWindowToScreen({100, 100}, {300, 200}, nullptr), QSize(300, 200));
}

// A plus counts from the left or top edge, a minus from the right or bottom one. With an 800x600
// window, "-0-0" gives 1366 - 800 = 566 and 768 - 600 = 168, and "-16" gives 550. A place too far
// out, such as +5000, is brought back to 566, 168. "+0+0" shows that a place can come without a
// size.
TEST(CommandLine, AWindowPlaceIsReadFromEitherEdgeAndKeptOnTheScreen) {
    const QRect screen(0, 0, 1366, 768);
    const QSize window(800, 600);
    struct Case {
        const char* geometry;
        QPoint at;
    } cases[] = {
        {"800x600+10+20", {10, 20}}, {"800x600-0-0", {566, 168}}, // against the right and bottom edges
        {"800x600-16+0", {550, 0}},  {"800x600+5000+5000", {566, 168}}, {"+0+0", {0, 0}},
    };
    for (const auto& c : cases) {
        const CommandLine cl = parse({"-qwindowgeometry", c.geometry});
        ASSERT_EQ(cl.action, CommandLine::Action::Play) << c.geometry;
        EXPECT_EQ(placeWindow(cl, window, screen), c.at) << c.geometry;
    }
    // On a second screen, the place is counted from that screen.
    EXPECT_EQ(placeWindow(parse({"-qwindowgeometry", "800x600+10+10"}), window, QRect(1366, 0, 1920, 1080)),
              QPoint(1376, 10));
    // A size without a place gives an empty optional and not (0, 0), so a caller can tell "nowhere
    // asked" from "top left corner".
    EXPECT_FALSE(placeWindow(parse({"-qwindowgeometry", "800x600"}), window, screen).has_value());
}
