/*
 * Checks the generator from outside, through the values it hands out: replay from a seed, the
 * range and evenness of `next` and `below`, and the orders that `shuffle` produces. The tests that
 * tally many draws use fixed seeds, so their counts repeat from run to run and a tolerance doesn't
 * fail by chance now and then.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <QMap>

#include <algorithm>

using engine::Random;

TEST(Random, SameSeedGivesSameSequenceAndReseedingRestartsIt) {
    Random a(1234), b(1234), c(99);
    QList<double> first;
    for (int i = 0; i < 50; ++i) {
        const double v = a.next();
        first << v;
        EXPECT_EQ(v, b.next());
    }
    EXPECT_NE(first[0], c.next());

    a.seed(1234);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(first[i], a.next()) << "draw " << i;
}

TEST(Random, UnseededGeneratorsDiffer) {
    Random a, b;
    EXPECT_NE(a.next(), b.next());
}

TEST(Random, NextIsUniformInHalfOpenUnitInterval) {
    Random r(7);
    const int n = 100000;
    double sum = 0, lo = 1, hi = 0;
    int tenths[10] = {};
    for (int i = 0; i < n; ++i) {
        const double v = r.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // A draw of 0.37 lands in slot 3. A draw of 1.0 would index slot 10, past the end, so the
        // assertion on the upper bound has to come first.
        ++tenths[int(v * 10)];
    }
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    for (int t : tenths)
        EXPECT_NEAR(t, n / 10, n / 100);
}

TEST(Random, BelowCoversEveryValueEvenly) {
    for (int n : {2, 3, 7, 13}) {
        Random r(42 + n);
        QList<int> counts(n, 0);
        const int draws = 10000 * n;
        for (int i = 0; i < draws; ++i) {
            const int v = r.below(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++counts[v];
        }
        // Each value is due 10000 times whatever `n` is. For 13 values the standard deviation is
        // about 96, so 600 leaves room for chance but not for a real bias.
        for (int k = 0; k < n; ++k)
            EXPECT_NEAR(counts[k], 10000, 600) << "n=" << n << " value " << k;
    }
}

TEST(Random, BelowOfOneOrLessIsZero) {
    Random r(3);
    for (int n : {1, 0, -5})
        EXPECT_EQ(r.below(n), 0) << n;
}

TEST(Random, ShuffleGivesEveryOrderEqually) {
    // A swap with any index, or Sattolo's variant, skews or misses orders.
    Random r(2024);
    QMap<QList<int>, int> seen;
    const int rounds = 60000;
    for (int i = 0; i < rounds; ++i) {
        QList<int> l{0, 1, 2};
        r.shuffle(l);
        ++seen[l];
    }
    ASSERT_EQ(seen.size(), 6);
    for (auto it = seen.begin(); it != seen.end(); ++it)
        EXPECT_NEAR(it.value(), rounds / 6, 500);
}

TEST(Random, ShuffleKeepsTheElementsAndReplaysWithTheSeed) {
    QList<QString> base;
    for (int i = 2; i <= 13; ++i)
        base << QString::number(i);

    Random a(5), b(5);
    QList<QString> x = base, y = base;
    a.shuffle(x);
    b.shuffle(y);
    EXPECT_EQ(x, y);
    EXPECT_NE(x, base);
    std::sort(x.begin(), x.end());
    QList<QString> sorted = base;
    // Both lists are sorted as text, "10" before "2", so only their contents are compared.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(x, sorted);

    QList<int> empty, one{9};
    a.shuffle(empty);
    a.shuffle(one);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(one, QList<int>{9});
}
