/*
 * Checks the run of right answers and the faster clock as plain functions, with no stage. The
 * first table passes each returned run length into the next call and adds up the bonuses; the
 * second compares the time left with the moment the bar empties.
 */
#include "games/duel/duel_bonus_rules.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DuelBonusRules, ThreeRightAnswersInARowEarnABonus) {
    struct Case {
        std::vector<int> answers; // 1 right, 0 wrong
        int bonuses, suite;
    } cases[] = {
        {{1, 1}, 0, 2},
        {{1, 1, 1}, 1, 0},
        {{1, 1, 0}, 0, 0},
        {{1, 1, 0, 1, 1}, 0, 2},
        {{1, 1, 0, 1, 1, 1}, 1, 0},
        {{1, 1, 1, 1, 1, 1}, 2, 0},
        {{1, 1, 1, 0, 1, 1, 1, 1}, 2, 1},
        {{0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        int suite = 0, bonuses = 0;
        // A wrong answer and an earned bonus both put the run back to 0: {1, 1, 1, 0, 1, 1, 1, 1}
        // pays twice and ends with a run of 1.
        for (int a : c.answers) {
            const duel_bonus::Suite s = duel_bonus::suiteApres(suite, a == 1);
            suite = s.suite;
            bonuses += s.bonus;
            EXPECT_GE(suite, 0);
            EXPECT_LT(suite, duel_bonus::kSuitePourBonus);
        }
        EXPECT_EQ(bonuses, c.bonuses) << ::testing::PrintToString(c.answers);
        EXPECT_EQ(suite, c.suite) << ::testing::PrintToString(c.answers);
    }
}

TEST(DuelBonusRules, TheFasterClockRunsHalfWhatTheBarShowsAfterAPause) {
    struct Case {
        int delai;
        double bar, restant, jusquAuVide; // seconds, from the moment it lands
    } cases[] = {
        {10, 0.6, 6, 3.5},  // 0.5 s of pause, then 3 s
        {10, 1.0, 10, 5.5}, // landed during the first pause
        {5, 0.5, 2.5, 1.75}, {20, 0.25, 5, 3.0}, {15, 0.0, 0, 0.5},
    };
    for (const Case& c : cases) {
        const duel_bonus::TempsRapide t = duel_bonus::tempsRapide(c.delai, c.bar);
        EXPECT_DOUBLE_EQ(t.restant, c.restant) << c.delai << " " << c.bar;
        // 20 s at bar 0.25 leaves 5 s, which run out in 2.5 s after 0.5 s of pause: 3.0 in all.
        EXPECT_DOUBLE_EQ(t.pause + t.duree, c.jusquAuVide) << c.delai << " " << c.bar;
    }
}
