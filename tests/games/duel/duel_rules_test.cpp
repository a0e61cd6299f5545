/*
 * Checks the duel's texts, question order, cups and layout by calling the rule functions directly,
 * without a stage or an App.
 */
#include "games/duel/duel_rules.h"

#include <gtest/gtest.h>

using namespace duel;

TEST(DuelRules, ScoresShowWholeNumbersHalvesUpward) {
    EXPECT_EQ(scoreText(287.5), "SCORE : 288");
    EXPECT_EQ(scoreText(650), "SCORE : 650");
    EXPECT_EQ(bilanScoreText(287.5), "288 \nPOINTS");
    EXPECT_EQ(bilanScoreText(0), "0 \nPOINT...");
    EXPECT_EQ(kScoreDepart, "SCORE : 00");
}

TEST(DuelRules, QuestionCounterTexts) {
    // The first question alone carries "N°"; numbers below 10 are padded with a zero.
    EXPECT_EQ(calculText(1), "CALCUL N° 01");
    EXPECT_EQ(calculText(2), "CALCUL 02");
    EXPECT_EQ(calculText(9), "CALCUL 09");
    EXPECT_EQ(calculText(10), "CALCUL 10");
    EXPECT_EQ(calculText(40), "CALCUL 40");
}

TEST(DuelRules, PlayerTwoReadsTheListBackwards) {
    for (int n = 0; n < 10; ++n) {
        // Player 2's index is count - 1 - n, so with 10 entries his first question is entry 9.
        EXPECT_EQ(entryIndex(1, n, 10), n);
        EXPECT_EQ(entryIndex(2, n, 10), 9 - n);
    }
}

TEST(DuelRules, CupsOnTheExactScores) {
    struct Case {
        double s1, s2;
        int f1, f2;
        double alpha;
    } cases[] = {
        {650, 650, 1, 1, 1}, {0, 0, 2, 2, 0.25}, {650, 649.5, 1, 2, 1}, {100, 200, 2, 1, 1}, {0, 50, 2, 1, 1},
    };
    // The raw scores decide, not the rounded ones: 649.5 would be displayed as 650 yet loses to
    // 650. A tie gives both players frame 1, except 0 to 0, which gives both frame 2 and a faint
    // alpha.
    for (const Case& c : cases) {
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

TEST(DuelRules, GuestPictures) {
    EXPECT_EQ(guestPicture(0.0), 1);
    EXPECT_EQ(guestPicture(0.999999), 46);
    // 46 pictures numbered from 1: 0.5 * 46 = 23, plus 1 gives 24.
    EXPECT_EQ(guestPicture(0.5), 24);
}

TEST(DuelRules, ZonesSitHalfwayBetweenKeypadAndCentre) {
    const Layout l = layoutFor(1024, 768, 182, 768);
    EXPECT_DOUBLE_EQ(l.zoneScale, 1);
    // (1024 + 182) / 4 = 301.5, and the second zone at 722.5 is its mirror image about the centre,
    // 512.
    EXPECT_DOUBLE_EQ(l.zoneX1, (1024 + 182) / 4.0);
    EXPECT_DOUBLE_EQ(l.zoneX2, (3 * 1024 - 182) / 4.0);
    EXPECT_DOUBLE_EQ(l.waitSide, 256);
    EXPECT_DOUBLE_EQ(l.waitX1, 256);
    EXPECT_DOUBLE_EQ(l.waitX2, 768);
}
