/*
 * Compares the texts on the score badges of three games with literal expected strings. The labels
 * made by a game's rules are set against those its options panel and the pupil's page carry, so a
 * threshold changed in one place and not in another fails. The later tests cover the text helpers
 * alone: points to label, label to number and word, mode and badge number to goal. Expected texts
 * go through nb(), since a label's no-break space does not equal a plain one.
 */
#include "accounts/my_pages_assets.h"
#include "games/dominoes/dominoes_info.h"
#include "games/dominoes/dominoes_rules.h"
#include "games/register_games.h"
#include "games/tables_quiz/tables_quiz_badges.h"
#include "games/tables_quiz/tables_quiz_info.h"
#include "games/target_number/target_number_info.h"
#include "games/target_number/target_number_rules.h"
#include "ui/assets.h"
#include "ui/badges.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Written with "_" for the no-break space that spaces the thousands.
QString nb(const char* text) {
    // Decoded as UTF-8 because some texts hold accents. "20_000 points" keeps its plain space
    // before "points" and gets a no-break one inside the number.
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
}
// A braced list picks this overload. The order is kept, so entry b - 1 is the text of badge b in
// the loops below.
QStringList nb(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << nb(t);
    return out;
}
} // namespace

// Each game's score badges wear the thresholds that win them, on its own
// options panel, on the new-badge announcement and on the pupil's page.
TEST(BadgeLabels, EachGameShowsItsOwnThresholds) {
    const struct {
        const char* mode;
        QStringList labels;     // as the game's rules make them
        const char* options;    // the game's options panel
        const char* pagePrefix; // its badges on the pupil's badges page
        QStringList expected;
    } games[] = {
        {"T", tables_quiz::scoreBadgeLabelsT(), "ScoreBadgesT", "badge",
         nb({"19 / 20 justes", "38 / 40 justes", "20_000 points", "30_000 points"})},
        {"NC", target_number::scoreBadgeLabelsNC(), "Option2", "nc",
         nb({"5_000 points", "12_000 points", "18_000 points", "24_000 points"})},
        {"D", dominoes::scoreBadgeLabelsD(), "Options3", "dt",
         nb({"15_000 points", "18_000 points", "14 dominos", "18 dominos"})},
    };
    // Named variables because pageGames below keeps addresses reached through them; temporaries
    // would be gone before the page is built.
    const GameInfo quiz = tablesQuizInfo(), target = targetNumberInfo(), dominos = dominoesInfo();
    for (const auto& g : games) {
        SCOPED_TRACE(g.mode);
        EXPECT_EQ(g.labels, g.expected);
        // The page gets all three games in each round, so a game's badges must be found among
        // those of the others.
        const std::vector<const ScoreGame*> pageGames{&*quiz.scores, &*target.scores, &*dominos.scores};
        std::unique_ptr<engine::Clip> options(assets::make(g.options)),
            page(assets::makeMesBadges(pageGames));
        ASSERT_NE(options, nullptr);
        ASSERT_NE(page, nullptr);
        for (int b = 1; b <= 4; ++b) {
            SCOPED_TRACE(b);
            EXPECT_EQ(assets::scoreBadgeLabel(g.mode, b), g.expected[b - 1]);
            // The same badge in both places: for "NC" and b = 3, "badge3" on the options panel and
            // "nc3" on the page.
            for (engine::Clip* pic : {options->child(QStringLiteral("badge%1").arg(b)),
                                      page->child(QStringLiteral("%1%2").arg(g.pagePrefix).arg(b))}) {
                ASSERT_NE(pic, nullptr);
                // The label is read from a property of the picture, so no drawing has to be
                // examined.
                EXPECT_EQ(pic->property(assets::kBadgeLabelProperty).toString(), g.expected[b - 1]);
            }
        }
    }
}

TEST(BadgeLabels, ThresholdsReadInFullWithSpacedThousands) {
    // 999.6 must be rounded before its thousands are spaced: it becomes 1000 and so gains a space,
    // while 750 has none.
    const struct {
        double points;
        const char* label;
    } cases[] = {{5000, "5_000 points"},   {12000, "12_000 points"}, {750, "750 points"},
                 {12500, "12_500 points"}, {0, "0 points"},          {1000000, "1_000_000 points"},
                 {999.6, "1_000 points"}};
    for (const auto& c : cases)
        EXPECT_EQ(assets::thresholdLabel(c.points), nb(c.label)) << c.points;
}

// The face shows the number, the ribbon the last word; a word inside the
// number (the thousands' space, "sur") stays with the number.
TEST(BadgeLabels, ALabelSplitsIntoItsNumberAndItsWord) {
    // The cut falls at the last plain space: "19 / 20 justes" has three and gives "19 / 20" and
    // "justes". Spaces at either end do not count, and a text of one piece is all number, even
    // when it is a word.
    const struct {
        const char* label;
        const char* number;
        const char* word;
    } cases[] = {
        {"20_000 points", "20_000", "points"},
        {"19 / 20 justes", "19 / 20", "justes"},
        {"14 dominos", "14", "dominos"},
        {"20", "20", ""},
        {"points", "points", ""},
        {"", "", ""},
        {" 5_000 points ", "5_000", "points"},
        {"12 000 points", "12 000", "points"},
    };
    for (const auto& c : cases) {
        const assets::BadgeLabelParts parts = assets::splitBadgeLabel(nb(c.label));
        EXPECT_EQ(parts.number, nb(c.number)) << c.label;
        EXPECT_EQ(parts.word, nb(c.word)) << c.label;
    }
}

// What wins each badge comes from the game's own rules and is said in "tu".
TEST(BadgeLabels, EachGameSaysWhatWinsEachBadge) {
    const struct {
        const char* mode;
        QStringList goals;
        QString note;
    } games[] = {
        {"T",
         nb({"19 justes sur_20", "38 justes sur_40", "Fais 20_000 points", "Fais 30_000 points",
             "Joue 10 parties", "Joue 25 parties", "Joue 50 parties", "Joue 75 parties"}),
         nb("Avec les tables de 2 à 9 ; les points en calculs directs et à trous")},
        {"NC",
         nb({"Fais 5_000 points", "Fais 12_000 points", "Fais 18_000 points", "Fais 24_000 points",
             "Joue 10 parties", "Joue 25 parties", "Joue 50 parties", "Joue 75 parties"}),
         QString()},
        {"D",
         nb({"Fais 15_000 points", "Fais 18_000 points", "14 dominos en 30_s", "18 dominos en 50_s",
             "Joue 10 parties", "Joue 25 parties", "Joue 50 parties", "Joue 75 parties"}),
         nb("Pour les dominos rapides : avec les 12 tables")},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.mode);
        // Badges 1 to 4 are won by results and 5 to 8 by games played, the latter with the same
        // goals in the three modes.
        for (int b = 1; b <= 8; ++b)
            EXPECT_EQ(assets::badgeGoal(g.mode, b), g.goals[b - 1]) << b;
        // One past the last badge gives an empty text, not a failure.
        EXPECT_EQ(assets::badgeGoal(g.mode, 9), QString());
        EXPECT_EQ(assets::badgeGoalsNote(g.mode), g.note);
    }
    EXPECT_EQ(assets::badgeGoal("Duo1", 1), QString()) << "a mode that gives no badge has no goal";
}
