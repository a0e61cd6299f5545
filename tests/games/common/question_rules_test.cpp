/*
 * Tests the rules that turn chosen tables into questions, points and question forms. Calculations
 * travel as two parallel lists, texts and products, where the same index means the same
 * calculation. makeCalculs builds them, drawShuffled moves them out in random order, and
 * makeQuestions splits the texts into factors and may drop the easy ones. Random sources have
 * fixed seeds, so a failure repeats. The last tests cover scoring by delay, the place of the
 * missing number and the check of the options.
 */
#include "games/common/question_rules.h"

#include "engine/random.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <map>
#include <numeric>

using namespace exercise;

namespace {

// Both ends are included, so tablesFrom(2, 13) gives twelve tables; last must not be below first.
QList<int> tablesFrom(int first, int last) {
    QList<int> out(last - first + 1);
    std::iota(out.begin(), out.end(), first);
    return out;
}

// Calculation texts and products as pairs, order ignored.
QList<std::pair<QString, int>> sortedPairs(const Calculs& c) {
    QList<std::pair<QString, int>> out;
    // value(i, -1) yields -1 when the product list is shorter than the texts, so a lost product
    // shows as a differing pair instead of an index out of range.
    for (qsizetype i = 0; i < c.calcul.size(); ++i)
        out.append({c.calcul[i], c.produit.value(i, -1)});
    std::sort(out.begin(), out.end());
    return out;
}

int count(const QList<Question>& qs, const QString& facteur2) {
    return int(
        std::count_if(qs.begin(), qs.end(), [&](const Question& q) { return q.facteur2 == facteur2; }));
}

} // namespace

TEST(QuestionRules, CalculationTextPutsTheTimesSignBetweenSpaces) {
    EXPECT_EQ(calculText(12, 3), QString::fromUtf8("12 \xC3\x97 3"));
    const QString t = calculText(7, 10);
    // Six UTF-16 units: 7, space, sign, space, 1, 0. Counting bytes would give seven, since the
    // sign takes two in UTF-8.
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[2], QChar(0x00D7));
    EXPECT_EQ(t, QString::fromUtf8("7 \xC3\x97 10"));
}

TEST(QuestionRules, ATableGivesItsTenProductsInTableThenMultiplierOrder) {
    const Calculs c = makeCalculs({7, 3});
    ASSERT_EQ(c.calcul.size(), 20);
    ASSERT_EQ(c.produit.size(), 20);
    // The first table fills indexes 0 to 9, hence m - 1, and the second 10 to 19, hence 9 + m.
    // Table 7 stays before table 3: the given order is kept, not sorted.
    for (int m = 1; m <= 10; ++m) {
        EXPECT_EQ(c.calcul[m - 1], calculText(7, m));
        EXPECT_EQ(c.produit[m - 1], 7 * m);
        EXPECT_EQ(c.calcul[9 + m], calculText(3, m));
        EXPECT_EQ(c.produit[9 + m], 3 * m);
    }
    EXPECT_TRUE(makeCalculs({}).calcul.isEmpty());
}

TEST(QuestionRules, TableSevenAloneShufflesToItsTenCalculationsEachOnce) {
    engine::Random random(42);
    Calculs source = makeCalculs({7});
    // Copied before the draw, because drawShuffled empties its source.
    const Calculs before = source;
    const Calculs shuffled = drawShuffled(source, random);
    EXPECT_TRUE(source.calcul.isEmpty());
    EXPECT_TRUE(source.produit.isEmpty());
    EXPECT_EQ(sortedPairs(shuffled), sortedPairs(before));
    EXPECT_EQ(QSet<QString>(shuffled.calcul.begin(), shuffled.calcul.end()).size(), 10);
    EXPECT_NE(shuffled.calcul, before.calcul); // seed 42 does move them
}

TEST(QuestionRules, RepeatedProductsKeepTheirFirstCalculation) {
    struct Case {
        QList<int> tables;
        int size;
    };
    // Tables 2 and 3 share 6, 12 and 18, so 20 calculations leave 17. Tables 2 and 4 share 4, 8,
    // 12, 16 and 20, which leaves 15.
    const Case cases[] = {
        {{7}, 10}, {{2, 3}, 17}, {{2, 4}, 15}, {tablesFrom(2, 9), 40}, {tablesFrom(2, 13), 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.tables.begin(), c.tables.end())));
        const Calculs all = makeCalculs(c.tables);
        const Calculs kept = withoutRepeatedProducts(all);
        ASSERT_EQ(kept.calcul.size(), c.size);
        ASSERT_EQ(kept.produit.size(), c.size);
        EXPECT_EQ(QSet<int>(kept.produit.begin(), kept.produit.end()).size(), c.size);
        // What stays is the first occurrence of each product, in the original order.
        qsizetype from = 0;
        // The search starts just past the previous match, so a kept calculation that changed
        // places is not found and fails the test. The product is then searched from the start of
        // the full list: landing on the same index proves that no earlier calculation had that
        // product.
        for (qsizetype i = 0; i < kept.calcul.size(); ++i) {
            const qsizetype at = all.calcul.indexOf(kept.calcul[i], from);
            ASSERT_GE(at, 0) << kept.calcul[i].toStdString() << " out of order";
            EXPECT_EQ(all.produit.indexOf(kept.produit[i]), at);
            EXPECT_EQ(all.produit[at], kept.produit[i]);
            from = at + 1;
        }
    }
}

TEST(QuestionRules, TablesTwoAndFourLoseFourTimesOneToFive) {
    Calculs expected = makeCalculs({2});
    for (int m = 6; m <= 10; ++m) {
        expected.calcul << calculText(4, m);
        expected.produit << 4 * m;
    }
    EXPECT_EQ(withoutRepeatedProducts(makeCalculs({2, 4})), expected);

    const Calculs all = withoutRepeatedProducts(makeCalculs(tablesFrom(2, 13)));
    // 12 is also 3 × 4, 4 × 3, 6 × 2 and 12 × 1; table 2 comes first, so 2 × 6 stays.
    const qsizetype twelve = all.produit.indexOf(12);
    ASSERT_GE(twelve, 0);
    EXPECT_EQ(all.calcul[twelve], calculText(2, 6));
}

// Every order of four entries, drawn 48,000 times from one seeded source, comes
// up about 2,000 times: a chi-square of 23 degrees of freedom under 49.7 (p = 0.001).
TEST(QuestionRules, ShuffleMakesEveryOrderEquallyLikely) {
    engine::Random random(2026);
    std::map<QString, int> seen;
    const int draws = 48000;
    for (int i = 0; i < draws; ++i) {
        // Built anew for each draw, since drawing empties it.
        Calculs c{{"a", "b", "c", "d"}, {1, 2, 3, 4}};
        const Calculs s = drawShuffled(c, random);
        for (qsizetype j = 0; j < 4; ++j)
            ASSERT_EQ(s.produit[j], s.calcul[j][0].unicode() - 'a' + 1);
        ++seen[s.calcul.join(QString())];
    }
    // An order that never came up would have no entry in the map and would add nothing to the sum
    // below, so the 24 orders (4!) must be present first.
    ASSERT_EQ(seen.size(), 24u);
    const double expected = draws / 24.0;
    double chi2 = 0;
    // With 2,000 expected, an order seen 2,100 times adds 100 × 100 / 2,000 = 5.
    for (const auto& [order, n] : seen)
        chi2 += (n - expected) * (n - expected) / expected;
    EXPECT_LT(chi2, 49.7);
}

TEST(QuestionRules, QuestionsSplitTheCalculationAndKeepTheShuffledOrder) {
    const Calculs shuffled{{calculText(9, 4), calculText(13, 10), calculText(2, 1)}, {36, 130, 2}};
    const QList<Question> expected{{"9", "4", 36}, {"13", "10", 130}, {"2", "1", 2}};
    EXPECT_EQ(makeQuestions(shuffled, 10, 1), expected); // 3 < 11: nothing dropped
}

TEST(QuestionRules, EveryQuestionsProductIsItsFactorsProductWhateverTheShuffle) {
    for (quint64 seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        // Odd seeds: all twelve tables; even seeds: four tables, so the products by 1 and 10 stay.
        const bool all = seed % 2;
        Calculs c = makeCalculs(all ? tablesFrom(2, 13) : QList<int>{13, 2, 11, 7});
        // Odd seeds: 120 calculations with a threshold of 10 + 12 = 22, so both removals happen
        // and 120 - 12 - 12 = 96 remain. Even seeds: 40 is under 40 + 4, so nothing is removed.
        const QList<Question> qs = makeQuestions(drawShuffled(c, random), all ? 10 : 40, all ? 12 : 4);
        ASSERT_EQ(qs.size(), all ? 96 : 40);
        for (const Question& q : qs) {
            // toInt gives 0 on unreadable text, so the flags tell a bad split from a real number.
            bool ok1 = false, ok2 = false;
            const int f1 = q.facteur1.toInt(&ok1), f2 = q.facteur2.toInt(&ok2);
            ASSERT_TRUE(ok1 && ok2) << q.facteur1.toStdString() << "|" << q.facteur2.toStdString();
            ASSERT_EQ(f1 * f2, q.produit) << "seed " << seed;
            ASSERT_TRUE(f1 >= 2 && f1 <= 13 && f2 >= 1 && f2 <= 10);
        }
    }
}

// The list of questions for k tables and N questions: 10k, then 9k without the
// products by 1, then 8k without those by 10, each step taken only while at
// least N + k questions are left. Every N the options allow (10k >= N).
TEST(QuestionRules, QuestionCountForEveryTableCountAndQuestionCount) {
    for (int k = 1; k <= 12; ++k) {
        for (int n : {10, 20, 30, 40}) {
            if (10 * k < n) continue;
            SCOPED_TRACE(testing::Message() << k << " tables, " << n << " questions");
            // For 3 tables and 20 questions the threshold is 23: 30 reaches it, then 27 does too,
            // so 24 remain. For 2 tables and 20 questions, 20 is under 22 and nothing goes. With
            // the values looped over here, a pair ends at 10k or at 8k.
            const int expected = 10 * k < n + k ? 10 * k : 9 * k < n + k ? 9 * k : 8 * k;
            engine::Random random(quint64(k * 100 + n));
            Calculs c = makeCalculs(tablesFrom(2, 1 + k));
            const QList<Question> qs = makeQuestions(drawShuffled(c, random), n, k);
            ASSERT_EQ(qs.size(), expected);
            EXPECT_GE(qs.size(), n);
            // A table holds one product by 1 and one by 10, so k of them are present until their
            // step removes them.
            EXPECT_EQ(count(qs, "1"), expected == 10 * k ? k : 0);
            EXPECT_EQ(count(qs, "10"), expected == 8 * k ? 0 : k);
        }
    }
}

TEST(QuestionRules, QuestionCountExamples) {
    struct Case {
        int tables, questions, size;
    };
    const Case cases[] = {{1, 10, 10}, {2, 10, 16}, {2, 20, 20}, {3, 20, 24}, {5, 40, 40}, {12, 40, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tables << " tables, " << c.questions << " questions");
        engine::Random random(7);
        Calculs calc = makeCalculs(tablesFrom(2, 1 + c.tables));
        EXPECT_EQ(makeQuestions(drawShuffled(calc, random), c.questions, c.tables).size(), c.size);
    }
}

// The points of a right answer, shared by the Tables quiz and the Duels.
TEST(QuestionRules, PointsGrowWithTheTenthsLeftAndStopAtTheBasePoints) {
    // The expected points are a base plus a rate for each tenth of a second left. At 10 s the base
    // is 150 and the rate 5: a full bar is 100 tenths, so 150 + 500 = 650, and 44 tenths give 150
    // + 220 = 370. At 15 s the rate is 2.5, hence the half in 287.5.
    struct Case {
        int delay;
        // Share of the time bar still left, from 1.0 (full) to 0.0 (empty).
        double barScale;
        double points;
    } cases[] = {
        {5, 1.0, 950},    {10, 1.0, 650},  {15, 1.0, 475}, {20, 1.0, 350}, // answered at once
        {5, 0.0, 200},    {10, 0.0, 150},  {15, 0.0, 100}, {20, 0.0, 50},  // as the time runs out
        {10, 0.437, 370},                                                  // 4.37 s left: 44 tenths
        {15, 0.5, 287.5}, {20, 0.25, 125},                                 // halves kept
        {10, 0.333, 315},                                                  // 33.3 tenths round to 33
        {25, 1.0, 20},    {25, 0.0, 20},                                   // no time limit: always 20
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(pointsFor(c.delay, c.barScale), c.points) << c.delay << " s, bar " << c.barScale;
}

TEST(QuestionRules, DelaysOutsideTheTableTakeTheNearestRowAndAboveTwentyHaveNoLimit) {
    for (auto [delay, noLimit] : {std::pair{25, true}, {21, true}, {0, true}, {20, false}, {5, false}})
        EXPECT_EQ(isNoLimit(delay), noLimit) << delay;
    // Rows lie 5 s apart, so a whole number of seconds is never halfway between two: 13 is 2 from
    // 15 and 3 from 10.
    for (auto [delay, row] : {std::pair{11, 10}, {3, 5}, {30, 25}, {13, 15}})
        EXPECT_EQ(pointsRowFor(delay).delay, row) << delay;
    // Even a full bar counts no tenths without a limit, which is why such answers earn the base
    // points alone.
    EXPECT_EQ(tenthsLeft(kNoLimitDelay, 1.0), 0);
}

// The three games with kinds of calculation read a question the same way.
TEST(QuestionRules, FormsOfTheQuestionsByKindsAndIndex) {
    const Question q7x8{QStringLiteral("7"), QStringLiteral("8"), 56};
    const auto P = Piece::Val1, S = Piece::Val2, R = Piece::Rep;
    // With gaps alone, an even entry hides the second factor and an odd one the first. With both
    // kinds on, odd entries ask for the product and even ones alternate: a remainder of 0 modulo 4
    // hides the second factor, 2 the first, so entry 22 hides the first.
    struct Case {
        int direct, gap, i;
        // The pieces from left to right; Rep marks where the answer goes, and in last place it
        // means the product is asked.
        std::array<Piece, 3> order;
        const char *val1, *val2, *answer;
    } cases[] = {
        {1, 0, 0, {P, S, R}, "7 × ", "8 = ", "56"},
        {1, 0, 3, {P, S, R}, "7 × ", "8 = ", "56"},
        {0, 1, 0, {P, R, S}, "7 × ", " = 56", "8"},
        {0, 1, 2, {P, R, S}, "7 × ", " = 56", "8"},
        {0, 1, 1, {R, P, S}, " × 8", " = 56", "7"},
        {0, 1, 5, {R, P, S}, " × 8", " = 56", "7"},
        // Both kinds: a × ? = p, a × b = ?, ? × b = p, a × b = ?, and again.
        {1, 1, 0, {P, R, S}, "7 × ", " = 56", "8"},
        {1, 1, 1, {P, S, R}, "7 × ", "8 = ", "56"},
        {1, 1, 2, {R, P, S}, " × 8", " = 56", "7"},
        {1, 1, 3, {P, S, R}, "7 × ", "8 = ", "56"},
        {1, 1, 4, {P, R, S}, "7 × ", " = 56", "8"},
        {1, 1, 6, {R, P, S}, " × 8", " = 56", "7"},
        {1, 1, 22, {R, P, S}, " × 8", " = 56", "7"},
        // Both off never comes from an options screen: asked directly.
        {0, 0, 0, {P, S, R}, "7 × ", "8 = ", "56"},
    };
    for (const auto& c : cases) {
        const Form f = formFor(c.direct, c.gap, c.i, q7x8);
        SCOPED_TRACE(testing::Message() << "kinds " << c.direct << c.gap << ", entry " << c.i);
        EXPECT_EQ(f.order, c.order);
        EXPECT_EQ(f.val1, QString::fromUtf8(c.val1));
        EXPECT_EQ(f.val2, QString::fromUtf8(c.val2));
        EXPECT_EQ(f.answer, QString::fromUtf8(c.answer));
        EXPECT_EQ(f.productAsked(), c.order[2] == R);
    }
    const Question q12x10{QStringLiteral("12"), QStringLiteral("10"), 120};
    EXPECT_EQ(formFor(0, 1, 0, q12x10).answer, "10");
    EXPECT_EQ(formFor(0, 1, 1, q12x10).answer, "12");
    EXPECT_EQ(formFor(1, 0, 0, q12x10).answer, "120");
}

// One table per ten questions, and a kind of calculation on: the Space race's
// 23 questions need three tables.
TEST(QuestionRules, OptionsNeedAKindAndATablePerTenQuestions) {
    // Ten times the tables must reach the number of questions: 2 tables give 20, short of 23,
    // while 3 give 30. At least one kind must also be on, so an empty list of kinds fails like {0,
    // 0}.
    struct Case {
        int tables, questions;
        QList<int> kinds;
        bool valid;
    } cases[] = {
        {0, 10, {1, 1}, false}, {1, 10, {1, 1}, true},  {1, 20, {1, 1}, false},  {3, 40, {1, 1}, false},
        {3, 30, {1, 1}, true},  {4, 40, {1, 1}, true},  {12, 40, {0, 0}, false}, {4, 40, {0, 1}, true},
        {4, 40, {1, 0}, true},  {2, 23, {1, 1}, false}, {2, 23, {1, 0}, false},  {3, 23, {0, 0}, false},
        {3, 23, {1, 0}, true},  {3, 23, {0, 1}, true},  {12, 23, {1, 1}, true},  {0, 0, {1, 1}, true},
        {12, 23, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(optionsValides(c.tables, c.questions, c.kinds), c.valid)
            << c.tables << " tables, " << c.questions << " questions";
}
