// The figures of regleD against the Dominoes' own rules.
#include "games/common/rules_page_reader.h"
#include "games/dominoes/dominoes_rules.h"

#include <gtest/gtest.h>

using rules_reader::number;
using rules_reader::numbers;
using rules_reader::Page;

namespace {
const QString kAsset = QStringLiteral("regleD");
} // namespace

// One sub-page per track: the points of each try, the time bonus at the times
// shown, the second it runs out, and the worked example, as scoreD counts them.
TEST(DominoesRulesPages, EachTracksTablesAreTheScoreTheGameGives) {
    const auto& tracks = dominoes::kNbDominos;
    // The tab count is asserted first because the loop below takes one tab per track by index; k
    // counts from 1 for the sub-page and is lowered by one for the lists.
    ASSERT_EQ(Page(kAsset, 2).tabs().size(), int(tracks.size()));
    for (int k = 1; k <= int(tracks.size()); ++k) {
        const int n = tracks[k - 1];
        SCOPED_TRACE(testing::Message() << n << " dominoes");
        const Page page(kAsset, 2, k);
        EXPECT_EQ(page.tabs()[k - 1], QStringLiteral("%1 dominos").arg(n));
        int rowsOfTries = 0;
        for (const QString& t : page.texts()) {
            // Rows are found by how they end, so the worked example, which has "essai" in
            // mid-sentence, is not taken for a row of the table.
            if (!t.endsWith(QStringLiteral(" essai")) && !t.endsWith(QStringLiteral(" essai et plus")))
                continue;
            const int essai = int(number(t));
            EXPECT_EQ(number(page.cellAfter(t)), dominoes::tryPoints(n, essai)) << t.toStdString();
            if (t.endsWith(QStringLiteral("et plus"))) {
                EXPECT_EQ(dominoes::tryPoints(n, essai), 0);
            }
            ++rowsOfTries;
        }
        // A reworded page would match no row and check nothing; the minimum counts here and after
        // the time rows make that a failure.
        EXPECT_GE(rowsOfTries, 5);
        int timeRows = 0;
        for (const QString& t : page.texts()) {
            if (!t.startsWith(QStringLiteral("en ")) || !t.contains(QStringLiteral(" s"))) continue;
            const int seconds = int(number(t));
            EXPECT_EQ(number(page.cellAfter(t)), dominoes::timeBonus(n, seconds)) << t.toStdString();
            // The second quoted must be the exact one where the bonus runs out: nothing left at
            // that second, something still left one second earlier.
            if (t.endsWith(QStringLiteral("ou plus"))) {
                EXPECT_EQ(dominoes::timeBonus(n, seconds), 0);
                EXPECT_GT(dominoes::timeBonus(n, seconds - 1), 0) << "the first second without a bonus";
            }
            ++timeRows;
        }
        EXPECT_GE(timeRows, 2);
        // The loss per second is measured between 0 and 1 s. With 10 dominoes the line must read
        // 4500, 50 and 0.
        EXPECT_EQ(numbers(page.line(QStringLiteral("Bonus de temps"))),
                  (QList<double>{double(dominoes::timeBonus(n, 0)),
                                 double(dominoes::timeBonus(n, 0) - dominoes::timeBonus(n, 1)), 0}));
        // "Exemple : juste au 2e essai en 60 s, a + b = c points."
        const QList<double> ex = numbers(page.line(QStringLiteral("Exemple")));
        // The 2 of "2e" counts as a number too, hence five: try, seconds, try points, time bonus
        // and total.
        ASSERT_EQ(ex.size(), 5);
        const int essai = int(ex[0]), seconds = int(ex[1]);
        EXPECT_EQ(ex[2], dominoes::tryPoints(n, essai));
        EXPECT_EQ(ex[3], dominoes::timeBonus(n, seconds));
        EXPECT_EQ(ex[4], dominoes::scoreD(n, essai, seconds));
    }
}

TEST(DominoesRulesPages, RulesPageGivesTheTablesEachTrackNeeds) {
    // The line reads as pairs, dominoes then tables, in track order: 10 and 1, 14 and 2, 18 and 3.
    // One table fewer must be refused, so each figure is the minimum and not merely enough.
    const QList<double> n = numbers(Page(kAsset, 1).line(QStringLiteral("Choisis les tables")));
    ASSERT_EQ(n.size(), 2 * int(dominoes::kNbDominos.size()));
    for (int i = 0; i < n.size(); i += 2) {
        const int dominos = int(n[i]), tables = int(n[i + 1]);
        SCOPED_TRACE(dominos);
        EXPECT_EQ(dominos, dominoes::kNbDominos[i / 2]);
        EXPECT_TRUE(dominoes::startAvailable(tables, dominos));
        EXPECT_FALSE(dominoes::startAvailable(tables - 1, dominos));
    }
}

// Played at a line's figures a game wins that badge; a point short, or a
// second too slow, it does not.
TEST(DominoesRulesPages, BadgesPageQuotesTheThresholdsTheGameAwards) {
    const Page page(kAsset, 3);
    const QJsonArray none{3, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int b = 1; b <= 4; ++b) {
        const QString line = page.cellAfter(QString::number(b));
        SCOPED_TRACE(line.toStdString());
        const QList<double> n = numbers(line);
        dominoes::Game at, worse;
        if (line.contains(QStringLiteral("secondes"))) {
            // Only the dominoes and the seconds are in digits. The number of tables is spelled
            // out, so it is matched as a word and tied to kAllTables separately.
            ASSERT_EQ(n.size(), 2);
            at = {0, int(n[0]), int(n[1]), dominoes::kAllTables};
            worse = {0, int(n[0]), int(n[1]) + 1, dominoes::kAllTables};
            EXPECT_TRUE(line.contains(QStringLiteral("douze tables")));
            EXPECT_EQ(dominoes::kAllTables, 12);
        } else {
            ASSERT_EQ(n.size(), 1);
            // A slow game on one table leaves the score alone to decide the badge.
            at = {int(n[0]), 10, 500, 1};
            worse = {int(n[0]) - 1, 10, 500, 1};
        }
        EXPECT_TRUE(dominoes::nouveauxBadgesD(none, at, 2).contains(b));
        EXPECT_FALSE(dominoes::nouveauxBadgesD(none, worse, 2).contains(b));
    }
    // These badges go to the game of that exact rank, so the game after it must not win them; the
    // game's own figures play no part, hence the empty one.
    for (int b = 5; b <= 8; ++b) {
        const int rank = int(number(page.cellAfter(QString::number(b))));
        EXPECT_TRUE(dominoes::nouveauxBadgesD(none, {}, rank).contains(b)) << b;
        EXPECT_FALSE(dominoes::nouveauxBadgesD(none, {}, rank + 1).contains(b)) << b;
    }
}
