/*
 * Checks the question rules as plain functions, with no App: tables become calculations with their
 * products, repeated products may be dropped, the rest is drawn in random order and then split
 * into questions. Calculs holds two parallel lists, so entry i of the texts must stay with entry i
 * of the products through each step. drawShuffled() empties the Calculs it is given, which is why
 * tests copy or rebuild the source when they need it again. The random sources have fixed seeds,
 * so a failure can be repeated.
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

// Both ends are included: tablesFrom(2, 13) gives twelve tables, and tablesFrom(2, 2) gives one.
QList<int> tablesFrom(int first, int last) {
    QList<int> out(last - first + 1);
    std::iota(out.begin(), out.end(), first);
    return out;
}

// Calculation texts and products as pairs, order ignored.
QList<std::pair<QString, int>> sortedPairs(const Calculs& c) {
    // Sorting pairs instead of the two lists apart keeps each text tied to its product, so a
    // shuffle that mixed them up would show. A missing product reads as -1, which no real
    // calculation gives.
    QList<std::pair<QString, int>> out;
    for (qsizetype i = 0; i < c.calcul.size(); ++i)
        out.append({c.calcul[i], c.produit.value(i, -1)});
    std::sort(out.begin(), out.end());
    return out;
}

// The factor is compared as whole text, so counting "1" does not take in the questions by "10".
int count(const QList<Question>& qs, const QString& facteur2) {
    return int(
        std::count_if(qs.begin(), qs.end(), [&](const Question& q) { return q.facteur2 == facteur2; }));
}

} // namespace

TEST(QuestionRules, CalculationTextPutsTheTimesSignBetweenSpaces) {
    EXPECT_EQ(calculText(12, 3), QString::fromUtf8("12 \xC3\x97 3"));
    const QString t = calculText(7, 10);
    // The length counts QChar units: the times sign is one of them although it takes two bytes in
    // UTF-8, so the sign sits at index 2 between two spaces.
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[2], QChar(0x00D7));
    EXPECT_EQ(t, QString::fromUtf8("7 \xC3\x97 10"));
}

TEST(QuestionRules, ATableGivesItsTenProductsInTableThenMultiplierOrder) {
    // 7 comes before 3 on purpose: the tables must keep the order they are given in, not be
    // sorted.
    const Calculs c = makeCalculs({7, 3});
    ASSERT_EQ(c.calcul.size(), 20);
    ASSERT_EQ(c.produit.size(), 20);
    for (int m = 1; m <= 10; ++m) {
        EXPECT_EQ(c.calcul[m - 1], calculText(7, m));
        EXPECT_EQ(c.produit[m - 1], 7 * m);
        // The second table starts at index 10, so its multiplier m is at 9 + m: 3 × 1 at 10, 3 ×
        // 10 at 19.
        EXPECT_EQ(c.calcul[9 + m], calculText(3, m));
        EXPECT_EQ(c.produit[9 + m], 3 * m);
    }
    EXPECT_TRUE(makeCalculs({}).calcul.isEmpty());
}

TEST(QuestionRules, TableSevenAloneShufflesToItsTenCalculationsEachOnce) {
    engine::Random random(42);
    Calculs source = makeCalculs({7});
    // The copy has to be taken before the draw, which leaves source empty.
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
    // For tables 2 and 3, the products 6, 12 and 18 occur in both, so 20 calculations become 17.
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
        for (qsizetype i = 0; i < kept.calcul.size(); ++i) {
            // The search starts just after the previous match, so a calculation kept out of its
            // original order is not found and gives -1.
            const qsizetype at = all.calcul.indexOf(kept.calcul[i], from);
            ASSERT_GE(at, 0) << kept.calcul[i].toStdString() << " out of order";
            // This search starts from the beginning, unlike the one above: it finds the earliest
            // calculation with that product, which must be the one that was kept.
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
    // 12 is also 3 × 4, 4 × 3, 6 × 2 and 12 × 1; table 2 comes first, so 2 × 6 is the one that
    // stays.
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
        // Built anew for each draw, because the draw empties it.
        Calculs c{{"a", "b", "c", "d"}, {1, 2, 3, 4}};
        const Calculs s = drawShuffled(c, random);
        // Each letter carries its own rank, 'a' with 1 up to 'd' with 4, so this catches a product
        // that did not move with its text.
        for (qsizetype j = 0; j < 4; ++j)
            ASSERT_EQ(s.produit[j], s.calcul[j][0].unicode() - 'a' + 1);
        ++seen[s.calcul.join(QString())];
    }
    // Needed before the sum below: an order that never came up has no entry in the map, so its
    // shortfall of 2,000 would not be counted.
    ASSERT_EQ(seen.size(), 24u);
    const double expected = draws / 24.0;
    // Each order adds its squared gap over the expected count: one seen 2,100 times adds 100 × 100
    // / 2,000 = 5.
    double chi2 = 0;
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
        // With twelve tables and 10 questions the list shrinks from 120 to 96, as 22 is the limit;
        // with four tables and 40 questions it stays at 40, below the limit of 44.
        const QList<Question> qs = makeQuestions(drawShuffled(c, random), all ? 10 : 40, all ? 12 : 4);
        ASSERT_EQ(qs.size(), all ? 96 : 40);
        for (const Question& q : qs) {
            // toInt() returns 0 for text that is not a number, so the flags tell a badly split
            // calculation from a wrong product.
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
            // Too few tables for this number of questions: one table has 10 calculations and
            // cannot serve 20.
            if (10 * k < n) continue;
            SCOPED_TRACE(testing::Message() << k << " tables, " << n << " questions");
            // The comparison is strict, so exactly N + k questions still allow a step. With 5
            // tables and 40 questions, 50 drops to 45, and 45 is not below 45, so it drops again
            // to 40.
            const int expected = 10 * k < n + k ? 10 * k : 9 * k < n + k ? 9 * k : 8 * k;
            engine::Random random(quint64(k * 100 + n));
            Calculs c = makeCalculs(tablesFrom(2, 1 + k));
            const QList<Question> qs = makeQuestions(drawShuffled(c, random), n, k);
            ASSERT_EQ(qs.size(), expected);
            // A step removes k questions and is taken only with N + k or more left, so the list
            // cannot fall below N.
            EXPECT_GE(qs.size(), n);
            // Each table has one product by 1 and one by 10. Those by 1 go first, so they survive
            // only in a full list, while those by 10 are lost only at 8k.
            EXPECT_EQ(count(qs, "1"), expected == 10 * k ? k : 0);
            EXPECT_EQ(count(qs, "10"), expected == 8 * k ? 0 : k);
        }
    }
}

TEST(QuestionRules, QuestionCountExamples) {
    struct Case {
        int tables, questions, size;
    };
    // Two tables show both outcomes: for 10 questions the limit is 12, so 20 becomes 18 and then
    // 16; for 20 questions it is 22, so all 20 stay.
    const Case cases[] = {{1, 10, 10}, {2, 10, 16}, {2, 20, 20}, {3, 20, 24}, {5, 40, 40}, {12, 40, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tables << " tables, " << c.questions << " questions");
        engine::Random random(7);
        Calculs calc = makeCalculs(tablesFrom(2, 1 + c.tables));
        EXPECT_EQ(makeQuestions(drawShuffled(calc, random), c.questions, c.tables).size(), c.size);
    }
}
