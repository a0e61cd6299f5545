/*
 * Checks the Target number rules against literal values worked out by hand: delays and points, the
 * grid's geometry, the choice of a target, badges and the history row. The target functions take
 * their randomness as a function, so the tests hand them either a scripted list of places or a
 * seeded generator, and runs repeat exactly. A grid is two parallel lists of 100 entries, values
 * and etats, where index i is the same box in both.
 */
#include "games/target_number/target_number_rules.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <random>

namespace {

// A draw that replays the given places (as fractions of the 100), then repeats the last.
target_number::RandomFn places(QList<int> seq) {
    // The position sits behind a shared pointer so that the lambda can advance it without being
    // mutable, and copies of the draw go on from the same place.
    auto i = std::make_shared<int>(0);
    return [seq, i] {
        // Needs at least one place in seq: the index is held at the last entry once the list has
        // run out.
        const int p = seq[std::min<int>(*i, int(seq.size()) - 1)];
        ++*i;
        // The middle of the hundredth: place 37 gives 0.375, which scaled by 100 and truncated is
        // 37 again, with no risk of rounding down to 36.
        return (p + 0.5) / 100.0;
    };
}

// Copies share one generator, so a test and the function it calls draw from a single sequence
// fixed by the seed.
target_number::RandomFn seeded(unsigned seed) {
    auto gen = std::make_shared<std::mt19937>(seed);
    return [gen] { return std::uniform_real_distribution<double>(0, 1)(*gen); };
}

// Tries free boxes alone, then in pairs when maxBoxes allows. A box never pairs with itself, but
// two boxes of equal value may pair. With no free box the answer is false.
bool madeOfFreeBoxes(int target, const QList<int>& values, const QList<int>& etats, int maxBoxes) {
    for (int a = 0; a < values.size(); ++a) {
        if (etats[a] != target_number::kIdle) continue;
        if (values[a] == target) return true;
        if (maxBoxes < 2) continue;
        for (int b = 0; b < values.size(); ++b)
            if (b != a && etats[b] == target_number::kIdle && values[a] * values[b] == target) return true;
    }
    return false;
}

} // namespace

TEST(TargetNumberRules, DelayBonusAndFloorByPositionAndLevel) {
    struct Case {
        int pos, level, delai, bonus, floor;
    } cases[] = {
        {1, 1, 5, 250, 50},  {2, 1, 6, 200, 50},  {3, 1, 8, 150, 50},  {4, 1, 10, 100, 50},
        {1, 2, 5, 500, 100}, {2, 2, 6, 400, 100}, {3, 2, 8, 300, 100}, {4, 2, 10, 200, 100},
        {0, 2, 6, 400, 100}, // a position out of range falls back to the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.pos << " level " << c.level);
        EXPECT_EQ(target_number::getDelai(c.pos), c.delai);
        EXPECT_EQ(target_number::getBonus(c.pos, c.level), c.bonus);
        EXPECT_EQ(target_number::floorPoints(c.level), c.floor);
    }
}

// After a wait of one second the points drop from the bonus to the floor over the length of the
// delay. At 3.5 s, position 1, level 2: 500 - 400 * 2.5 / 5 = 300.
TEST(TargetNumberRules, PointsFallLinearlyAfterTheWaitThenStayAtTheFloor) {
    struct Case {
        double t;
        int pos, level;
        int shown;
    } cases[] = {
        {0.0, 1, 2, 500}, {0.99, 1, 2, 500}, {3.5, 1, 2, 300},
        {6.0, 1, 2, 100}, {30, 1, 2, 100},   {4.0, 2, 1, 125}, // 200 - 150 * 3 / 6
        {6.0, 4, 1, 75},                                       // 100 - 50 * 5 / 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " position " << c.pos << " level " << c.level);
        EXPECT_EQ(target_number::roundHalfUp(target_number::pointsOnOffer(c.t, c.pos, c.level)), c.shown);
    }
    // An exact half goes up, where rounding to even would give 62.
    EXPECT_EQ(target_number::roundHalfUp(62.5), 63);
    EXPECT_EQ(target_number::roundHalfUp(62.49), 62);
}

TEST(TargetNumberRules, EveryBoxBeyondTheFirstEarnsTheFloor) {
    EXPECT_EQ(target_number::bonusCourant(500, 1, 2), 500);
    EXPECT_EQ(target_number::bonusCourant(500, 3, 2), 700); // 24 made with 2, 3 and 4
    EXPECT_EQ(target_number::bonusCourant(50, 2, 1), 100);
}

// The units digit of the index is the column and the tens digit the row, 61 apart. Box 37 tells
// the two axes apart, which 0 and 99 cannot.
TEST(TargetNumberRules, GridGeometry) {
    EXPECT_DOUBLE_EQ(target_number::boxX(0), -100);
    EXPECT_DOUBLE_EQ(target_number::boxY(0), -274);
    EXPECT_DOUBLE_EQ(target_number::boxX(99), -100 + 61 * 9);
    EXPECT_DOUBLE_EQ(target_number::boxY(99), -274 + 61 * 9);
    EXPECT_DOUBLE_EQ(target_number::boxX(37), -100 + 61 * 7);
    EXPECT_DOUBLE_EQ(target_number::boxY(37), -274 + 61 * 3);
}

TEST(TargetNumberRules, LevelOneFallsBackToTheFirstBoxAloneWhenNoPartnerFits) {
    // Only 9s and one 7 free: no product reaches 50 or less.
    QList<int> values(100, 9), etats(100, target_number::kUsed);
    // 7 * 9 = 63 is over the level's 50, so box 10 finds no partner among the 9s.
    values[10] = 7;
    for (int i : {10, 20, 30, 40})
        etats[i] = target_number::kIdle;
    // First box 10 (a 7), then the three others in turn, then anything.
    EXPECT_EQ(target_number::creatCibleLevel1(values, etats, places({10, 20, 30, 40, 20})), 7);
    // A partner that fits on the second try is taken.
    values[40] = 5;
    // Place 20 is refused (63), then place 40 gives 7 * 5 = 35.
    EXPECT_EQ(target_number::creatCibleLevel1(values, etats, places({10, 20, 40})), 35);
    // Used places and the first box itself are drawn again.
    EXPECT_EQ(target_number::creatCibleLevel2(values, etats, places({0, 10, 10, 5, 40})), 35);
}

// The scripted draw gives only place 0, a used box, so the last free box has to be found without
// relying on luck.
TEST(TargetNumberRules, OneBoxLeftIsTheTargetAtBothLevels) {
    QList<int> values(100, 3), etats(100, target_number::kUsed);
    values[63] = 8;
    etats[63] = target_number::kIdle;
    for (int level : {1, 2})
        EXPECT_EQ(target_number::createCible(level, values, etats, places({0})), 8) << "level " << level;
    // With no box free the result is 0, which no real target can be.
    etats[63] = target_number::kUsed;
    EXPECT_EQ(target_number::createCible(2, values, etats, places({0})), 0);
}

TEST(TargetNumberRules, TargetsAreAlwaysMadeOfFreeBoxesWithinTheirLevel) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        auto random = seeded(seed);
        QList<int> values, etats(100, target_number::kIdle);
        // Values run from 2 to 9, hence the bounds below: 2 for the smallest box alone, 81 for 9 *
        // 9.
        for (int i = 0; i < 100; ++i)
            values << 2 + int(random() * 8);
        // Use up boxes as the game goes, and draw at every stage.
        int maxSeen = 0;
        // Fifteen stages, with at most 7 boxes used up after each: at least two are still free at
        // the last draw, so the 0 of an empty grid never comes up.
        for (int left = 100; left >= 1; left -= 7) {
            for (int level : {1, 2}) {
                const int t = target_number::createCible(level, values, etats, random);
                ASSERT_TRUE(madeOfFreeBoxes(t, values, etats, 2)) << "seed " << seed << " target " << t;
                if (level == 1) {
                    ASSERT_LE(t, 50);
                }
                ASSERT_LE(t, 81);
                ASSERT_GE(t, 2);
                maxSeen = std::max(maxSeen, t);
            }
            // The comma keeps both assignments under the if, so used counts just the boxes taken
            // at this stage.
            for (int k = 0, used = 0; k < 100 && used < 7; ++k)
                if (etats[k] == target_number::kIdle && random() < 0.3)
                    etats[k] = target_number::kUsed, ++used;
        }
    }
    // Two different boxes holding 9 reach the highest target.
    QList<int> nines(100, 9), idle(100, target_number::kIdle);
    EXPECT_EQ(target_number::creatCibleLevel2(nines, idle, places({0, 1})), 81);
}

// Score badges 1 to 4 come together when one score passes several thresholds, leaving out those
// held. Badges 5 to 8 go by the exact number of games: 10, 25, 50 or 75.
TEST(TargetNumberRules, BadgesWonByAGame) {
    auto held = [](std::initializer_list<int> won) {
        // Badge n is at index n, 1 once won; index 0 is no badge.
        QJsonArray b{2, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int i : won)
            b[i] = 1;
        return b;
    };
    struct Case {
        const char* what;
        QJsonArray badges;
        int score, rows;
        QList<int> expected;
    } cases[] = {
        {"4999 points", held({}), 4999, 3, {}},
        {"5000 points", held({}), 5000, 3, {1}},
        {"24000 on a fresh account", held({}), 24000, 1, {1, 2, 3, 4}},
        {"18000 with 1 and 2 held", held({1, 2}), 18500, 4, {3}},
        {"the 10th game with 5000", held({}), 5000, 10, {1, 5}},
        {"the 10th game with 0", held({}), 0, 10, {5}},
        {"the 11th game", held({5}), 0, 11, {}},
        {"the 25th, 50th and 75th", held({}), 0, 25, {6}},
        {"the 50th", held({}), 0, 50, {7}},
        {"the 75th", held({}), 0, 75, {8}},
        {"a guest's empty list", QJsonArray{}, 12000, 1, {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(target_number::nouveauxBadgesNC(c.badges, c.score, c.rows), c.expected) << c.what;
}

TEST(TargetNumberRules, HistoryRow) {
    EXPECT_EQ(target_number::historyRowNC("23/12/2026", 1, target_number::delaiText(8), 4200),
              (QJsonArray{"23/12/2026", 1, "8 s", 4200}));
}
