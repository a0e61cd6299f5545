/*
 * Checks the pupil's score pages in two ways: plain tests give stored history rows straight to the
 * rules that turn them into table cells and an info line, and fixture tests drive the real page
 * through a simulated application. A page test starts the application with a pupil, stores
 * histories, opens the page and then clicks by clip path and reads back what the clips show. That
 * order counts: the histories have to be stored before the page opens, and a detail is entered
 * from the page's first frame. Games go by number in the page and by mode text in the store: 1 is
 * "T", 2 is "NC", 3 is "D".
 */
#include "support/fixture_gtest.h"

#include "accounts/my_pages.h"
#include "accounts/my_pages_assets.h"
#include "engine/line_chart.h"
#include "engine/text_field.h"
#include "games/dominoes/dominoes_info.h"
#include "games/tables_quiz/tables_quiz_info.h"
#include "games/target_number/target_number_info.h"
#include "shell/air_scroll.h"
#include "shell/main_menu.h"
#include "ui/palette.h"

#include <QJsonArray>

using engine::Clip;
using engine::LineChart;
using engine::TextField;

namespace {

// The description a game of the pupil's pages comes with, by its number.
const ScoreGame& scoreGame(int number) {
    // The descriptions are copied into a static array on the first call, so the reference handed
    // out stays valid for the rest of the run.
    static const ScoreGame games[] = {*tablesQuizInfo().scores, *targetNumberInfo().scores,
                                      *dominoesInfo().scores};
    // Numbers start at 1, so 1 reads slot 0; callers keep to 1, 2 and 3, as nothing checks the
    // range here.
    return games[number - 1];
}

// A quiz row has seven columns with the score last, at index 6. The delay is a number of seconds,
// unlike the one in rowNC().
QJsonArray rowT(const QString& date, int n, int delai, const QString& tables, int kind, const QString& note,
                int score) {
    return QJsonArray{date, n, delai, tables, kind, note, score};
}
// A row of four columns, the score at index 3; here the delay is stored as the text to show, such
// as "8 s".
QJsonArray rowNC(const QString& date, int level, const QString& delai, int score) {
    return QJsonArray{date, level, delai, score};
}
// A row of five columns, the score at index 4. The tables sit at index 1, against index 3 in a
// quiz row.
QJsonArray rowD(const QString& date, const QString& tables, int dominos, int tries, int score) {
    return QJsonArray{date, tables, dominos, tries, score};
}
// A history: the zero row, then the game rows, oldest first.
QJsonArray history(int width, std::initializer_list<QJsonArray> rows) {
    // The zero row is as wide as the game's rows: 7 for "T", 4 for "NC", 5 for "D".
    QJsonArray zero;
    for (int i = 0; i < width; ++i)
        zero.append(0);
    // The zero row has to be nested as the first element: for a width of 4 the history begins as
    // [[0,0,0,0]], not as four loose zeros.
    QJsonArray h{zero};
    for (const auto& r : rows)
        h.append(r);
    return h;
}

// Drives the page by clip path. startPupil() comes first in a test, because make() builds the
// application that the other helpers reach through h.
class MyScoresTest : public GameTest {
  protected:
    // The account is made and marked as default before start(), so that the application comes up
    // with this pupil already chosen. A second call in the same test builds a new application.
    void startPupil(QSize size = {1366, 768}) {
        make({.size = size});
        auto& sgc = h->app().sgc();
        sgc.addUser("durand", "léa", "cm1", 5, "1234");
        // Any earlier mark goes first, so that a single row ends up as the default.
        sgc.deleteDefaultUser();
        // The names are given in their key form, since the lookup is exact: "durand" as typed
        // above would match no row.
        sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        h->start();
    }
    // Opens the page by its own entry point instead of a menu click, then lets a tenth of a second
    // pass so that the clips are in place before a test reads them.
    void open() {
        pages().afficheMesScores();
        h->advance(0.1);
    }
    // Enters the detail of game g from the first frame. A failed assertion leaves this helper but
    // not the test that called it, so the checks that follow still run.
    void detail(int g) {
        ASSERT_TRUE(h->click(QStringLiteral("MesScores.btE%1").arg(g)));
        h->advance(0.1);
    }
    MyPages& pages() { return h->app().myPages(); }
    // Null when the clip is missing as well as when it is not a text field. Tests that read the
    // colour through it directly therefore rely on the field being there.
    TextField* tf(const QString& path) { return qobject_cast<TextField*>(h->find("MesScores." + path)); }
    // A missing field reads as "<absent>", so that a comparison fails with a readable message
    // instead of following a null pointer.
    QString text(const QString& path) {
        auto* t = tf(path);
        return t ? t->text() : QStringLiteral("<absent>");
    }
    // The rows are the children of the table's target clip; without that clip the list is empty.
    QList<Clip*> rows() {
        Clip* cible = h->find("MesScores.cibleTab");
        return cible ? cible->childClips() : QList<Clip*>{};
    }
    // Finds a row by its height in the table, since the order of the child clips says nothing sure
    // about the order on screen. The small tolerance absorbs rounding in multiples of the row
    // height.
    Clip* rowAt(double y) {
        for (Clip* r : rows())
            if (qAbs(r->y() - y) < 0.01) return r;
        return nullptr;
    }
    // Column 0 holds the game's number, so stored column i is shown in field i + 1: a quiz score,
    // stored at index 6, is read with cell(row, 7).
    QString cell(Clip* row, int i) {
        auto* t = row ? row->childAs<TextField>(QStringLiteral("tf%1").arg(i)) : nullptr;
        return t ? t->text() : QStringLiteral("<absent>");
    }
};

} // namespace

// ------------------------------------------------------------------ what the rows show

TEST(MyScoresRules, TableCellsOfEachGame) {
    // A delay of 25 stands for no limit, which is why 24 is tried beside it. Kind codes 1, 2 and 3
    // read as "Directs", "À trous" and both. In the last case the list "4", [], 5.0, true gives
    // "4,5": a text of digits and a whole number count, a nested list and a boolean are dropped.
    struct Case {
        const char* what;
        int game;
        QJsonArray row;
        // The number of cells depends on the game and not on the row: 7, 4 or 5, with empty texts
        // for what the row lacks.
        QStringList cells;
    } cases[] = {
        {"quiz with a delay",
         1,
         rowT("05/12/2026", 20, 10, "2,3,4", 1, "18 / 20", 9500),
         {"05/12/2026", "20", "10 s", "2 à 4", "Directs", "18 / 20", "9500"}},
        {"quiz at 24 s still has its delay",
         1,
         rowT("05/12/2026", 10, 24, "7", 2, "07 / 10", 830),
         {"05/12/2026", "10", "24 s", "7", "À trous", "07 / 10", "830"}},
        {"quiz without time limit",
         1,
         rowT("06/12/2026", 10, 25, "2,5", 3, "10 / 10", 6500),
         {"06/12/2026", "10", "Illimité", "2,5", "Directs / À trous", "10 / 10", "6500"}},
        {"Target number", 2, rowNC("07/12/2026", 3, "8 s", 12500), {"07/12/2026", "3", "8 s", "12500"}},
        {"Dominoes",
         3,
         rowD("08/12/2026", "2,3,4,5,6,7,8,9,10,11,12,13", 18, 2, 15400),
         {"08/12/2026", "2 à 13", "18", "2", "15400"}},
        {"a short row leaves its missing columns empty",
         3,
         QJsonArray{"08/12/2026", "2,3"},
         {"08/12/2026", "2,3", "", "", ""}},
        {"a row that is not a list shows nothing", 2, QJsonArray{}, {"", "", "", ""}},
        // The games store the tables as a list of numbers.
        {"quiz tables stored as a list",
         1,
         QJsonArray{"05/12/2026", 20, 10, QJsonArray{2, 3, 7}, 1, "18 / 20", 9500},
         {"05/12/2026", "20", "10 s", "2,3,7", "Directs", "18 / 20", "9500"}},
        {"Dominoes tables stored as a list, in their stored order",
         3,
         QJsonArray{"08/12/2026", QJsonArray{12, 13, 2}, 18, 2, 15400},
         {"08/12/2026", "12,13,2", "18", "2", "15400"}},
        {"a list holding one table",
         3,
         QJsonArray{"08/12/2026", QJsonArray{9}, 6, 1, 400},
         {"08/12/2026", "9", "6", "1", "400"}},
        {"an empty list and a list of odd values show what reads as tables",
         1,
         QJsonArray{"05/12/2026", 20, 10, QJsonArray{"4", QJsonArray{}, 5.0, true}, 1, "x", 1},
         {"05/12/2026", "20", "10 s", "4,5", "Directs", "x", "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scoreGame(c.game).cells(c.row), c.cells) << c.what;
    // A stored non-list row reads as an empty row, not as a crash.
    EXPECT_EQ(scoreGame(2).cells(QJsonValue(QStringLiteral("x"))), (QStringList{"", "", "", ""}));
}

// Three or more tables that each go up by one are joined. In 2,3,4,5,7,9,10,11 the run 2 to 5
// becomes "2 à 5", 7 stands alone and 9 to 11 becomes "9 à 11". The stored order is kept, so a
// descending list or a repeated table forms no run.
TEST(MyScoresRules, RunsOfTablesReadFromFirstToLast) {
    const struct {
        QJsonValue stored;
        const char* shown;
    } cases[] = {
        {QStringLiteral("2,3,4,5,6,7,8,9,10,11,12,13"), "2 à 13"},
        {QJsonArray{2, 3, 4, 5, 7, 9, 10, 11}, "2 à 5,7,9 à 11"},
        {QStringLiteral("2,3,5,6"), "2,3,5,6"}, // two in a row are as short written out
        {QStringLiteral("12,13,2,3,4"), "12,13,2 à 4"},
        {QStringLiteral("4,3,2"), "4,3,2"},
        {QStringLiteral("7,7,8"), "7,7,8"},
        {QStringLiteral("2,x,3,4"), "2,x,3,4"}, // not a list of tables: as stored
        {QStringLiteral(""), ""},
    };
    // Compared as standard strings, so that a failure prints the accented text in a readable form.
    for (const auto& c : cases)
        EXPECT_EQ(mypages::tablesShort(c.stored).toStdString(), c.shown)
            << mypages::tablesText(c.stored).toStdString();
}

// The info line gives the stored values as they are: the same quiz row that shows "Illimité" and
// "Directs / À trous" in the table shows 25 and 3 here.
TEST(MyScoresRules, InfoLineOfEachGame) {
    struct Case {
        const char* what;
        int game;
        QJsonArray row;
        // Spacing is part of the expected text, including the double space before some values and
        // the line break that only the quiz has. Dominoes also switches between "essai" and
        // "essais" with the number of tries.
        const char* line;
    } cases[] = {
        {"quiz without limit shows the stored 25 and the kind code", 1,
         rowT("06/12/2026", 10, 25, "2,5", 3, "10 / 10", 6500),
         "Date : 06/12/2026  -  Nb Questions : 10  -  Délai Réponse : 25  -  Tables Utilisées :  2,5\n"
         "Type(s) Calculs : 3  -  Note : 10 / 10  -  Score : 6500 points."},
        {"Target number", 2, rowNC("07/12/2026", 3, "8 s", 12500),
         "Date : 07/12/2026  -  Niveau : 3  -  Délai Bonus : 8 s  -  Score :  12500 points."},
        {"Dominoes in one try", 3, rowD("08/12/2026", "2,3", 10, 1, 7000),
         "Date : 08/12/2026  -  Tables utilisées : 2,3  -  Nb Dominos : 10  -  Score :  7000 points (1 "
         "essai)."},
        {"Dominoes in two tries", 3, rowD("08/12/2026", "2,3", 10, 2, 5000),
         "Date : 08/12/2026  -  Tables utilisées : 2,3  -  Nb Dominos : 10  -  Score :  5000 points (2 "
         "essais)."},
        {"quiz tables stored as a list", 1,
         QJsonArray{"06/12/2026", 10, 8, QJsonArray{2, 3, 7}, 1, "10 / 10", 6500},
         "Date : 06/12/2026  -  Nb Questions : 10  -  Délai Réponse : 8  -  Tables Utilisées :  2,3,7\n"
         "Type(s) Calculs : 1  -  Note : 10 / 10  -  Score : 6500 points."},
        {"Dominoes tables stored as a list", 3, QJsonArray{"08/12/2026", QJsonArray{4, 5}, 10, 1, 7000},
         "Date : 08/12/2026  -  Tables utilisées : 4,5  -  Nb Dominos : 10  -  Score :  7000 points (1 "
         "essai)."},
    };
    // The expected lines are UTF-8 literals and have to be decoded before they are compared with a
    // QString.
    for (const auto& c : cases)
        EXPECT_EQ(scoreGame(c.game).infoLine(c.row), QString::fromUtf8(c.line)) << c.what;
}

// cellText() drops the decimals of a whole number but keeps a real fraction, and gives an empty
// text for null and for lists. cellNumber() also reads digits held in a text; what does not parse,
// and a boolean, counts as 0 and not as 1.
TEST(MyScoresRules, StoredCellsAsShown) {
    EXPECT_EQ(mypages::cellText(QJsonValue(830.0)), "830");
    EXPECT_EQ(mypages::cellText(QJsonValue(207.5)), "207.5");
    EXPECT_EQ(mypages::cellText(QJsonValue(0)), "0");
    EXPECT_EQ(mypages::cellText(QJsonValue("8 s")), "8 s");
    EXPECT_EQ(mypages::cellText(QJsonValue()), "");
    EXPECT_EQ(mypages::cellText(QJsonValue(QJsonArray{1})), "");
    EXPECT_EQ(mypages::cellNumber(QJsonValue("12")), 12);
    EXPECT_EQ(mypages::cellNumber(QJsonValue("abc")), 0);
    EXPECT_EQ(mypages::cellNumber(QJsonValue(true)), 0);
}

// ------------------------------------------------------------------ overview

TEST_F(MyScoresTest, OverviewWithoutGamesKeepsThePagesTexts) {
    startPupil();
    open();
    EXPECT_FALSE(h->app().mainMenu().menu) << "the page replaces the main menu";
    Clip* page = pages().mesScores;
    ASSERT_TRUE(page);
    // Frame 1 is the overview of the three games; their details are frames 2, 4 and 5.
    EXPECT_EQ(page->currentFrame(), 1);
    EXPECT_EQ(h->find("MesScores.clipScores")->currentFrame(), 2);
    // The page keeps its proportions: the smaller of the height and width ratios is used, so that
    // it fits the window both ways. Its origin is then at the centre, 683 by 384 for a window of
    // 1366 by 768.
    EXPECT_DOUBLE_EQ(page->scaleX(), std::min(768 / assets::kMyPageH, 1366 / assets::kMyPageW));
    EXPECT_DOUBLE_EQ(page->x(), 683);
    EXPECT_DOUBLE_EQ(page->y(), 384);
    // Without a game the count field reads 0 and the four others keep the "-" drawn on the page.
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(text(QStringLiteral("ex%1.tf1").arg(g)), "0");
        for (int i = 2; i <= 5; ++i)
            EXPECT_EQ(text(QStringLiteral("ex%1.tf%2").arg(g).arg(i)), "-") << g << i;
    }
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(tf(QStringLiteral("ex2.tf%1").arg(i))->color(), assets::palette::wrongText);
        EXPECT_EQ(tf(QStringLiteral("ex3.tf%1").arg(i))->color(), QColor(0x5C, 0xCE, 0xFF));
    }
}

TEST_F(MyScoresTest, OverviewFiguresOfEachGame) {
    startPupil();
    auto& sgc = h->app().sgc();
    // Stored before open(), so that the page has the histories to read when it is built.
    sgc.updateScores("T", history(7, {rowT("01/12/2026", 10, 10, "2,3", 1, "07 / 10", 830)}));
    sgc.updateScores("NC", history(4, {rowNC("02/12/2026", 1, "8 s", 500), rowNC("03/12/2026", 2, "8 s", 300),
                                       rowNC("04/12/2026", 2, "6 s", 300)}));
    open();
    // One game: best, worst and average are its score.
    const QStringList t{"1", "01/12/2026", "830", "830", "830"};
    // 500 + 300 + 300 makes 1100, and a third of that, 366.67, rounds to 367. The date shown is
    // that of the 500 game.
    const QStringList nc{"3", "02/12/2026", "500", "300", "367"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(text(QStringLiteral("ex1.tf%1").arg(i)), t[i - 1]) << i;
        EXPECT_EQ(text(QStringLiteral("ex2.tf%1").arg(i)), nc[i - 1]) << i;
        EXPECT_EQ(tf(QStringLiteral("ex2.tf%1").arg(i))->color(), assets::palette::wrongText);
    }
    EXPECT_EQ(text("ex3.tf1"), "0") << "no Dominoes game";
    // The games of 03/12 and 04/12 both scored 300, and the first of them is kept.
    EXPECT_EQ(pages().record("NC").worst.date.toString(), "03/12/2026") << "ties keep the earliest game";
    EXPECT_EQ(pages().record("NC").best.score.toDouble(), 500);
}

// ------------------------------------------------------------------ details

TEST_F(MyScoresTest, DetailWithFewerThanTwoGamesHasNoChart) {
    startPupil();
    h->app().sgc().updateScores("D", history(5, {rowD("08/12/2026", "2,3", 10, 1, 7000)}));
    open();
    // Covers both counts under two: the quiz has no game at all and Dominoes has one.
    for (int g : {1, 3}) {
        detail(g);
        EXPECT_EQ(pages().mesScores->currentFrame(), g == 1 ? 2 : 5);
        EXPECT_TRUE(h->find("MesScores.alerte")->visible());
        EXPECT_FALSE(h->find("MesScores.chart"));
        EXPECT_FALSE(pages().chart);
        // 0 means that no game's chart is on show; otherwise it holds the game's number.
        EXPECT_EQ(h->app().myPages().chartEncours, 0);
        EXPECT_FALSE(pages().infoRunning());
        EXPECT_EQ(text("maxLabel"), "");
        EXPECT_EQ(text("minLabel"), "");
        EXPECT_FALSE(h->app().scroller().installed());
        // The zero row of a history is never listed: no game gives no row, one game gives a single
        // row numbered 1.
        if (g == 1) {
            EXPECT_TRUE(rows().isEmpty());
        } else {
            ASSERT_EQ(rows().size(), 1);
            EXPECT_EQ(cell(rows()[0], 0), "1");
            EXPECT_EQ(cell(rows()[0], 5), "7000");
        }
        // Back to the first frame, where the next pass of the loop finds its detail button.
        ASSERT_TRUE(h->click("MesScores.btRetour"));
        h->advance(0.1);
        EXPECT_EQ(pages().mesScores->currentFrame(), 1);
    }
}

TEST_F(MyScoresTest, TwoGamesDrawTheChartFromZeroToTheBestWithTheAverageLine) {
    startPupil();
    h->app().sgc().updateScores(
        "NC", history(4, {rowNC("02/12/2026", 1, "8 s", 500), rowNC("03/12/2026", 2, "8 s", 301)}));
    open();
    detail(2);
    EXPECT_EQ(pages().mesScores->currentFrame(), 4);
    EXPECT_FALSE(h->find("MesScores.alerte")->visible());
    LineChart* c = pages().chart;
    ASSERT_TRUE(c);
    // The chart is a child of the page, placed in the page's own coordinates, whose origin is the
    // centre.
    EXPECT_EQ(c->parentClip(), pages().mesScores.data());
    // Values run from the oldest game to the newest, without the zero row, while the table lists
    // the newest first.
    EXPECT_EQ(c->values(), (QList<double>{500, 301}));
    EXPECT_EQ(c->pos(), QPointF(-430, -200));
    EXPECT_EQ(c->size(), QSizeF(860, 150));
    EXPECT_FALSE(c->gridVisible());
    // With automatic scaling off the axis stays at 0 to the best score; the lowest value, 301,
    // does not become its bottom.
    EXPECT_FALSE(c->autoScale());
    EXPECT_EQ(c->minimum(), 0);
    EXPECT_EQ(c->maximum(), 500);
    ASSERT_TRUE(c->hasExtraLine());
    // The average of 500 and 301 is 400.5, drawn as the rounded 401.
    EXPECT_EQ(c->extraLineValue(), 401);
    EXPECT_EQ(c->colorLow(), QColor(0x5D, 0x58, 0x6E));
    EXPECT_EQ(c->colorHigh(), QColor(0xCA, 0x70, 0xC6));
    EXPECT_EQ(text("maxLabel"), "500");
    EXPECT_EQ(text("minLabel"), "0");
    EXPECT_EQ(h->app().myPages().chartEncours, 2);
    EXPECT_TRUE(pages().infoRunning());
    // Two rows fit: nothing to scroll.
    EXPECT_FALSE(h->app().scroller().installed());
    // Until a point is touched the line holds an invitation in its own neutral colour.
    EXPECT_EQ(text("infos"), mypages::kInfoInvite);
    EXPECT_EQ(tf("infos")->color(), QColor(0xA0, 0xAC, 0xCE));
}

TEST_F(MyScoresTest, ThirtyGamesListNewestFirstTintEvenRowsAndScroll) {
    startPupil();
    QJsonArray h30 = history(7, {});
    // Game i is dated the i-th of the month and scores 100 times i, so each row can be told apart.
    // Only the third has no time limit, and its kind code is 3 % 3 + 1, that is 1.
    for (int i = 1; i <= 30; ++i)
        h30.append(rowT(QStringLiteral("%1/11/2026").arg(i, 2, 10, QChar('0')), 10, i == 3 ? 25 : 10, "2,5",
                        i % 3 + 1, "07 / 10", 100 * i));
    h->app().sgc().updateScores("T", h30);
    open();
    detail(1);
    ASSERT_EQ(rows().size(), 30);
    const double rowH = assets::kTabRowH;
    Clip* top = rowAt(0);
    // Thirty rows take heights 0 to 29 times the row height, with game 1 at the bottom.
    Clip* bottom = rowAt(29 * rowH);
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(cell(top, 0), "30");
    EXPECT_EQ(cell(top, 1), "30/11/2026");
    EXPECT_EQ(cell(top, 7), "3000");
    EXPECT_EQ(cell(bottom, 0), "1");
    EXPECT_EQ(cell(bottom, 1), "01/11/2026");
    // Game 3 lies 30 - 3 = 27 rows below the top.
    EXPECT_EQ(cell(rowAt(27 * rowH), 3), "Illimité");
    for (Clip* r : rows()) {
        // The tint goes by the game's number, read from column 0, and not by the place of the row
        // on screen.
        const int i = cell(r, 0).toInt();
        Clip* fond = r->child("fond");
        EXPECT_EQ(fond->tinted(), i % 2 == 0) << "row " << i;
        if (i % 2 == 0) {
            EXPECT_EQ(fond->paintColor(Qt::white), QColor(0x46, 0x51, 0x74)) << "row " << i;
        }
    }
    EXPECT_TRUE(h->app().scroller().installed());
    EXPECT_EQ(pages().chart->maximum(), 3000);
    EXPECT_EQ(pages().chart->colorHigh(), QColor(0x9B, 0xDD, 0x40));
    EXPECT_EQ(pages().chart->lineColor(), QColor(0x9B, 0xDD, 0x40));

    // Touching the third point describes the third game, in the quiz's colour.
    LineChart* c = pages().chart;
    // Point 2 counts from 0 and from the oldest game, so it is the third game. Its place is turned
    // into scene coordinates, the ones a tap is given in.
    h->tapAt(c->mapToScene(c->pointPosition(2)));
    h->advance(0.1);
    // Stops the test here when the tap missed, since the text below would then say nothing about
    // the description.
    ASSERT_EQ(c->touchedPoint(), 2);
    EXPECT_EQ(text("infos"),
              QString::fromUtf8(
                  "Date : 03/11/2026  -  Nb Questions : 10  -  Délai Réponse : 25  -  Tables Utilisées :  "
                  "2,5\nType(s) Calculs : 1  -  Note : 07 / 10  -  Score : 300 points."));
    EXPECT_EQ(tf("infos")->color(), QColor(0x9B, 0xDD, 0x40));
}

// A finger on any row drags the table: every game of a long history can be brought into view,
// the oldest at the bottom as much as the newest at the top.
TEST_F(MyScoresTest, DraggingTheRowsBringsEveryGameIntoView) {
    startPupil();
    QJsonArray h30 = history(7, {});
    for (int i = 1; i <= 30; ++i)
        h30.append(QJsonArray{QStringLiteral("%1/11/2026").arg(i, 2, 10, QChar('0')), 10, 10,
                              QJsonArray{2, 3, 7}, 1, "07 / 10", 100 * i});
    h->app().sgc().updateScores("T", h30);
    open();
    detail(1);
    ASSERT_EQ(rows().size(), 30);
    Clip* page = pages().mesScores;
    // The visible window of the table in page coordinates, brought to the scene so that it can be
    // compared with the rows' stage bounds.
    const QRectF view = page->mapRectToScene(QRectF(-430, 58.5, 860, 300));
    // A row counts as in view only when it is wholly inside from top to bottom, give or take half
    // a pixel.
    auto inView = [&](Clip* row) {
        const QRectF b = row->stageBounds();
        return b.top() >= view.top() - 0.5 && b.bottom() <= view.bottom() + 0.5;
    };
    Clip* newest = rowAt(0);
    Clip* oldest = rowAt(29 * assets::kTabRowH);
    ASSERT_TRUE(newest && oldest);
    EXPECT_EQ(cell(oldest, 4), "2,3,7") << "the tables the game stored as a list";
    ASSERT_TRUE(inView(newest));
    ASSERT_FALSE(inView(oldest));

    // Each stroke starts on whichever row lies under the finger near the bottom of the view.
    const QPointF from(view.center().x(), view.bottom() - 20), to(view.center().x(), view.top() + 20);
    // One drag in eight equal moves with a tick after each, so that the scroller sees a moving
    // finger and not a jump. The wait after the release lets the table come to rest before its
    // rows are measured.
    auto stroke = [&](QPointF a, QPointF b) {
        h->touchDown(1, a);
        for (int k = 1; k <= 8; ++k) {
            h->touchMove(1, a + (b - a) * k / 8.0);
            h->ticks(1);
        }
        h->touchUp(1, b);
        h->advance(1.5);
    };
    // Twelve strokes at most: a table that does not move ends the loop and fails the check below
    // instead of hanging.
    for (int k = 0; k < 12 && !inView(oldest); ++k)
        stroke(from, to);
    EXPECT_TRUE(inView(oldest)) << "the oldest game is reachable";
    EXPECT_FALSE(inView(newest));
    for (int k = 0; k < 12 && !inView(newest); ++k)
        stroke(to, from);
    EXPECT_TRUE(inView(newest)) << "and the newest again";
}

// ------------------------------------------------------------------ leaving

TEST_F(MyScoresTest, DetailToBadgesAndBackLeavesNothingRunning) {
    startPupil();
    // Ten rows: more than the table's height, so the scroller is installed.
    QJsonArray d = history(5, {});
    for (int i = 1; i <= 10; ++i)
        d.append(rowD("08/12/2026", "2,3", 10, 1 + i % 2, 1000 * i));
    h->app().sgc().updateScores("D", d);
    open();
    detail(3);
    ASSERT_TRUE(pages().infoRunning());
    ASSERT_TRUE(h->app().scroller().installed());
    ASSERT_TRUE(h->click("MesScores.bt02"));
    h->advance(0.1);
    // Changing page removes the old one and must stop what belonged to it: the info routine, the
    // scroller and the current chart number.
    EXPECT_FALSE(h->find("MesScores"));
    EXPECT_TRUE(h->find("MesBadges"));
    EXPECT_FALSE(pages().infoRunning());
    EXPECT_FALSE(h->app().scroller().installed());
    EXPECT_EQ(h->app().myPages().chartEncours, 0);

    ASSERT_TRUE(h->click("MesBadges.bt01"));
    h->advance(0.2);
    // This is a newly built page, so it opens on the overview again and not on the detail that was
    // left.
    ASSERT_TRUE(pages().mesScores);
    EXPECT_EQ(pages().mesScores->currentFrame(), 1);
    // A stray info routine would write into the new page's info line.
    EXPECT_EQ(text("infos"), "");
    EXPECT_EQ(text("ex3.tf1"), "10");
    // The detail buttons work again on the new page.
    detail(3);
    EXPECT_EQ(pages().mesScores->currentFrame(), 5);
    EXPECT_EQ(rows().size(), 10);
}

TEST_F(MyScoresTest, BackAndQuit) {
    startPupil();
    h->app().sgc().updateScores("T", history(7, {rowT("01/12/2026", 10, 10, "2", 1, "07 / 10", 830),
                                                 rowT("02/12/2026", 10, 10, "2", 1, "08 / 10", 930),
                                                 rowT("03/12/2026", 10, 10, "2", 1, "09 / 10", 990)}));
    open();
    detail(1);
    // Going back keeps the page and returns to its overview, but takes the chart, the info routine
    // and the scroller away.
    ASSERT_TRUE(h->click("MesScores.btRetour"));
    h->advance(0.1);
    EXPECT_EQ(pages().mesScores->currentFrame(), 1);
    EXPECT_FALSE(pages().chart);
    EXPECT_FALSE(pages().infoRunning());
    EXPECT_FALSE(h->app().scroller().installed());
    EXPECT_EQ(text("ex1.tf1"), "3");

    detail(1);
    ASSERT_TRUE(h->click("MesScores.btQuitter"));
    h->advance(0.1);
    // Quitting removes the page itself, both from the scene and from the pointer kept in pages(),
    // and the menu parts come back.
    EXPECT_FALSE(h->find("MesScores"));
    EXPECT_FALSE(pages().mesScores);
    EXPECT_FALSE(pages().infoRunning());
    EXPECT_FALSE(h->app().scroller().installed());
    EXPECT_TRUE(h->app().mainMenu().menu);
    EXPECT_TRUE(h->app().mainMenu().titre);
    EXPECT_TRUE(h->app().mainMenu().profil);
    EXPECT_TRUE(h->app().mainMenu().btMenu);
}

// A row's table list is never shrunk under 18 px at a screen height of 768, and
// stays clear of the cells beside it, whatever tables the pupil chose.
TEST_F(MyScoresTest, TableListsStayReadableBesideTheirNeighboursAt1024x768) {
    // All twelve, and the longest lists once runs are written "a à b".
    const QStringList lists{"2,3,4,5,6,7,8,9,10,11,12,13", "2,4,6,8,10,12",        "2,3,5,6,8,9,11,12",
                            "3,4,6,7,9,10,12,13",          "2,3,4,6,7,9,10,12,13", "2,3,4,6,7,8,10,11,12"};
    for (int game : {1, 3}) {
        SCOPED_TRACE(game == 1 ? "Tables quiz" : "Dominoes");
        // Called again for the second game, which gives it a new application and an empty account.
        startPupil({1024, 768});
        QJsonArray rowsStored = history(game == 1 ? 7 : 5, {});
        // A delay of 25 and kind 3 put "Illimité" and "Directs / À trous" in the quiz cells around
        // the list, the widest texts those cells show in these tests.
        for (const QString& l : lists)
            rowsStored.append(game == 1 ? rowT("05/12/2026", 20, 25, l, 3, "18 / 20", 9500)
                                        : rowD("08/12/2026", l, 18, 2, 15400));
        h->app().sgc().updateScores(game == 1 ? "T" : "D", rowsStored);
        open();
        detail(game);
        ASSERT_EQ(rows().size(), lists.size());
        // Column 0 being the game's number, the tables are in field 4 for the quiz and field 2 for
        // Dominoes.
        const int col = game == 1 ? 4 : 2;
        for (Clip* r : rows()) {
            auto* t = r->childAs<TextField>(QStringLiteral("tf%1").arg(col));
            ASSERT_NE(t, nullptr);
            const QRectF own = t->stageBounds();
            for (Clip* cellClip : r->childClips()) {
                if (auto* any = qobject_cast<TextField*>(cellClip)) {
                    // The size after any shrinking, times the vertical scale of the scene, gives
                    // the height in real pixels on the screen.
                    EXPECT_GE(any->shownPixelSize() * any->sceneTransform().m22(), 18.0)
                        << any->text().toStdString();
                }
            }
            for (int side : {col - 1, col + 1}) {
                auto* n = r->childAs<TextField>(QStringLiteral("tf%1").arg(side));
                ASSERT_NE(n, nullptr);
                // An empty field has no text that could touch the list.
                if (n->text().isEmpty()) continue;
                EXPECT_FALSE(own.intersects(n->stageBounds()))
                    << t->text().toStdString() << " / " << n->text().toStdString();
            }
        }
    }
}
