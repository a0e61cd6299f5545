/*
 * Checks the duel's rules as functions of their arguments alone, without a stage or a clock. The
 * tables cover what a question asks, what an answer earns, which options may start a game and how
 * the results are worded and laid out. The tests that play real games rest on the same figures, so
 * a changed rule shows here first, apart from any question of timing.
 */
#include "games/duel/duel_rules.h"

#include <gtest/gtest.h>

using namespace duel;

TEST(DuelRules, PointsFollowTheBarByDelay) {
    struct Case {
        int delai;
        double bar;
        double points;
    } cases[] = {
        {5, 1.0, 950},    {10, 1.0, 650},  {15, 1.0, 475}, {20, 1.0, 350}, // validated at once
        {5, 0.0, 200},    {10, 0.0, 150},  {15, 0.0, 100}, {20, 0.0, 50},  // as the time runs out
        {15, 0.5, 287.5}, {20, 0.25, 125}, // halves kept; 20 s x 0.25 = 50 tenths
        {10, 0.333, 315},                  // 33.3 tenths round to 33
    };
    // Points are the delay's base plus a step for each tenth of a second left, the tenths being
    // rounded first. For 15 s at bar 0.5: 100 + 2.5 x 75 = 287.5. For 10 s at 0.333: 150 + 5 x 33
    // = 315.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(pointsFor(c.delai, c.bar), c.points) << c.delai << " s, bar " << c.bar;
}

TEST(DuelRules, ScoresShowWholeNumbersHalvesUpward) {
    EXPECT_EQ(scoreText(287.5), "SCORE : 288");
    EXPECT_EQ(scoreText(650), "SCORE : 650");
    EXPECT_EQ(bilanScoreText(287.5), "288 \nPOINTS");
    // Zero takes the singular word, with dots after it.
    EXPECT_EQ(bilanScoreText(0), "0 \nPOINT...");
    EXPECT_EQ(kScoreDepart, "SCORE : 00");
}

TEST(DuelRules, QuestionCounterTexts) {
    // The first question alone has "N°" among these; the numbers are padded to two digits.
    EXPECT_EQ(calculText(1), "CALCUL N° 01");
    EXPECT_EQ(calculText(2), "CALCUL 02");
    EXPECT_EQ(calculText(9), "CALCUL 09");
    EXPECT_EQ(calculText(10), "CALCUL 10");
    EXPECT_EQ(calculText(40), "CALCUL 40");
}

TEST(DuelRules, PlayerTwoReadsTheListBackwards) {
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(entryIndex(1, n, 10), n);
        // n and 9 - n are never equal, so with ten entries the players do not get the same
        // calculation at the same question number.
        EXPECT_EQ(entryIndex(2, n, 10), 9 - n);
    }
}

TEST(DuelRules, FormByKindsAndEntryIndex) {
    const Question q{"7", "8", 56};
    const auto P = Piece::Val1, S = Piece::Val2, R = Piece::Rep;
    struct Case {
        int direct, gap, index;
        std::array<Piece, 3> order;
        const char *val1, *val2, *answer;
    } cases[] = {
        {1, 0, 0, {P, S, R}, "7 × ", "8 = ", "56"}, {1, 0, 3, {P, S, R}, "7 × ", "8 = ", "56"},
        {0, 1, 0, {P, R, S}, "7 × ", " = 56", "8"}, {0, 1, 2, {P, R, S}, "7 × ", " = 56", "8"},
        {0, 1, 1, {R, P, S}, " × 8", " = 56", "7"}, {0, 1, 3, {R, P, S}, " × 8", " = 56", "7"},
        {1, 1, 1, {P, S, R}, "7 × ", "8 = ", "56"}, {1, 1, 7, {P, S, R}, "7 × ", "8 = ", "56"},
        {1, 1, 0, {P, R, S}, "7 × ", " = 56", "8"}, {1, 1, 8, {P, R, S}, "7 × ", " = 56", "8"},
        {1, 1, 2, {R, P, S}, " × 8", " = 56", "7"}, {1, 1, 6, {R, P, S}, " × 8", " = 56", "7"},
    };
    // With both kinds on, odd entries ask the product and even ones a factor: the second at 0 and
    // 8, the first at 2 and 6. With the missing factor alone, even entries hide the second and odd
    // ones the first. The order array says where the answer box stands among the pieces.
    for (const Case& c : cases) {
        const Form f = formFor(c.direct, c.gap, c.index, q);
        EXPECT_EQ(f.order, c.order) << c.direct << c.gap << " #" << c.index;
        EXPECT_EQ(f.val1, c.val1) << c.direct << c.gap << " #" << c.index;
        EXPECT_EQ(f.val2, c.val2) << c.direct << c.gap << " #" << c.index;
        EXPECT_EQ(f.answer, c.answer) << c.direct << c.gap << " #" << c.index;
    }
}

TEST(DuelRules, OptionsNeedAKindAndATablePerTenQuestions) {
    struct Case {
        int tables, questions;
        QList<int> kinds;
        bool valid;
    } cases[] = {
        {0, 10, {1, 1}, false},  {1, 10, {1, 1}, true}, {1, 20, {1, 1}, false},
        {3, 40, {1, 1}, false},  {3, 30, {1, 1}, true}, {4, 40, {1, 1}, true},
        {12, 40, {0, 0}, false}, {4, 40, {0, 1}, true}, {4, 40, {1, 0}, true},
    };
    // Twelve tables are more than enough for 40 questions, yet without a kind the options stay
    // invalid.
    for (const Case& c : cases)
        EXPECT_EQ(optionsValides(c.tables, c.questions, c.kinds), c.valid)
            << c.tables << " tables, " << c.questions;
}

TEST(DuelRules, CupsOnTheExactScores) {
    struct Case {
        double s1, s2;
        int f1, f2;
        double alpha;
    } cases[] = {
        {650, 650, 1, 1, 1}, {0, 0, 2, 2, 0.25}, {650, 649.5, 1, 2, 1}, {100, 200, 2, 1, 1}, {0, 50, 2, 1, 1},
    };
    for (const Case& c : cases) {
        // The raw scores decide, not the rounded ones: 650 and 649.5 would both read 650, but only
        // the first wins the cup.
        const Cups cups = cupsFor(c.s1, c.s2);
        EXPECT_EQ(cups.frame1, c.f1) << c.s1 << "/" << c.s2;
        EXPECT_EQ(cups.frame2, c.f2) << c.s1 << "/" << c.s2;
        EXPECT_DOUBLE_EQ(cups.alpha, c.alpha) << c.s1 << "/" << c.s2;
    }
}

TEST(DuelRules, CountsSingularUpToOne) {
    EXPECT_EQ(justesText(0), "0 réponse juste");
    EXPECT_EQ(justesText(1), "1 réponse juste");
    EXPECT_EQ(justesText(2), "2 réponses justes");
    EXPECT_EQ(faussesText(0), "0 réponse fausse");
    EXPECT_EQ(faussesText(1), "1 réponse fausse");
    EXPECT_EQ(faussesText(12), "12 réponses fausses");
}

TEST(DuelRules, GuestPicturesAndReadableNames) {
    EXPECT_EQ(guestPicture(0.0), 1);
    EXPECT_EQ(guestPicture(0.999999), 46);
    // The draw is scaled to 46 pictures counted from 1: 0.5 x 46 = 23, plus 1, is 24.
    EXPECT_EQ(guestPicture(0.5), 24);
    EXPECT_EQ(readableName("Jean_pierre%Marie"), "Jean-pierre Marie");
}

TEST(DuelRules, ZonesSitHalfwayBetweenKeypadAndCentre) {
    const Layout l = layoutFor(1024, 768, 182, 768);
    EXPECT_DOUBLE_EQ(l.zoneScale, 1);
    // The zones mirror each other about the centre at 512: 301.5 and 722.5.
    EXPECT_DOUBLE_EQ(l.zoneX1, (1024 + 182) / 4.0);
    EXPECT_DOUBLE_EQ(l.zoneX2, (3 * 1024 - 182) / 4.0);
    EXPECT_DOUBLE_EQ(l.waitSide, 256);
    EXPECT_DOUBLE_EQ(l.waitX1, 256);
    EXPECT_DOUBLE_EQ(l.waitX2, 768);
}
