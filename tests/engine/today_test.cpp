/*
 * Checks that the date follows the system until one is fixed, and that it is written out in French
 * unless another locale is given.
 */
#include "engine/today.h"

#include <gtest/gtest.h>

using engine::Today;

TEST(Today, FollowsTheSystemDateUntilFixed) {
    Today t;
    EXPECT_FALSE(t.isFixed());
    // The system date is read on both sides of the call, so the test also passes when midnight
    // falls in between.
    const QDate before = QDate::currentDate();
    const QDate got = t.date();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(got == before || got == after);

    const QDate fixed(2001, 3, 4);
    t.setFixed(fixed);
    EXPECT_TRUE(t.isFixed());
    EXPECT_EQ(t.date(), fixed);

    t.setFixed(QDate()); // an invalid date is no fixed date
    EXPECT_FALSE(t.isFixed());
    t.setFixed(fixed);
    t.clearFixed();
    EXPECT_FALSE(t.isFixed());
    // Not an equality, as the day may have changed since `before` was read.
    EXPECT_GE(t.date(), before);
}

TEST(Today, FormatsWithPatternAndFrenchLocale) {
    struct Case {
        QDate date;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {QDate(2026, 12, 23), "dd/MM/yyyy", "23/12/2026"},
        {QDate(2027, 1, 5), "dd/MM/yyyy", "05/01/2027"}, // two digits for day and month
        {QDate(2027, 2, 1), "d MMMM yyyy", "1 février 2027"},
        {QDate(2026, 12, 23), "dddd d MMMM", "mercredi 23 décembre"},
    };
    Today t;
    for (const Case& c : cases) {
        t.setFixed(c.date);
        EXPECT_EQ(t.format(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
    }
    t.setFixed(QDate(2026, 12, 23));
    // A locale passed in replaces the French one for this call.
    EXPECT_EQ(t.format("dddd", QLocale(QLocale::English, QLocale::UnitedKingdom)), "Wednesday");
}
