/*
 * Checks the quiz's calculations by calling them directly with literal inputs and results: the
 * points for the time left, the rounding of the score, the layout of a question, the editing of
 * the answer and the counter texts. No app or screen is started. The tests share two constant
 * questions and no changing state, so they can run in any order. The expected figures are written
 * out instead of being computed from the points table, so a change to a rule shows up here as a
 * failure.
 */
#include "games/tables_quiz/tables_quiz_rules.h"

#include <gtest/gtest.h>

using namespace tables_quiz;

namespace {

// The factors differ from each other and from the product, so an answer of 7, 8 or 56 tells which
// of the three was hidden.
const Question k7x8{QStringLiteral("7"), QStringLiteral("8"), 56};
// Two-digit factors and a three-digit product, for answers and texts that are longer than those of
// 7 × 8.
const Question k12x10{QStringLiteral("12"), QStringLiteral("10"), 120};

} // namespace

TEST(TablesQuizRules, PointsGrowWithTheTenthsLeftAndStopAtTheBasePoints) {
    struct Case {
        int delay;
        // Share of the time bar still left, from 1.0 (full) down to 0.0 (run out). At 15 s, 4.3 /
        // 15 leaves 43 tenths, worth 100 + 43 x 2.5 = 207.5, which is why points are compared as
        // doubles.
        double barScale;
        double points;
    } cases[] = {
        {10, 1.0, 650},   // answered at once: 150 + 5 x 100
        {10, 0.437, 370}, // 4.37 s left: 44 tenths
        {15, 4.3 / 15, 207.5}, {5, 1.0, 950}, {15, 1.0, 475}, {20, 1.0, 350},
        {10, 0.0, 150},                                                      // marked when the countdown ends
        {5, 0.0, 200},         {20, 0.0, 50}, {25, 1.0, 20},  {25, 0.0, 20}, // no time limit: always 20
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(pointsFor(c.delay, c.barScale), c.points) << c.delay << " s, bar " << c.barScale;
}

TEST(TablesQuizRules, TheScoreIsRoundedHalvesUpward) {
    EXPECT_EQ(addPoints(0, 207.5), 208);
    EXPECT_EQ(addPoints(100, 207.4), 307);
    // Rounding happens at each addition: 208 + 207.5 = 415.5 gives 416, while two unrounded
    // answers of 207.5 would add up to 415.
    EXPECT_EQ(addPoints(208, 207.5), 416);
    EXPECT_EQ(addPoints(0, 20), 20);
}

TEST(TablesQuizRules, DelaysOutsideTheTableTakeTheNearestRowAndAboveTwentyHaveNoLimit) {
    EXPECT_TRUE(isNoLimit(25));
    EXPECT_TRUE(isNoLimit(21));
    // Zero counts as no limit too, so a test for delays above twenty is not enough.
    EXPECT_TRUE(isNoLimit(0));
    EXPECT_FALSE(isNoLimit(20));
    EXPECT_FALSE(isNoLimit(5));
    // 11 is one second from the 10 s row and four from the 15 s row.
    EXPECT_EQ(pointsRowFor(11).delay, 10);
    EXPECT_EQ(pointsRowFor(3).delay, 5);
    EXPECT_EQ(pointsRowFor(30).delay, 25);
}

TEST(TablesQuizRules, FormsOfTheQuestionsByKindsAndIndex) {
    using P = Piece;
    struct Case {
        int direct, gap, q;
        // The pieces from left to right, with Rep marking the place of the answer. When the first
        // factor is hidden, val1 starts with " × " because it follows the answer.
        std::array<Piece, 3> order;
        QString val1, val2, answer;
    } cases[] = {
        {1, 0, 0, {P::Val1, P::Val2, P::Rep}, "7 × ", "8 = ", "56"},
        {1, 0, 3, {P::Val1, P::Val2, P::Rep}, "7 × ", "8 = ", "56"},
        {0, 1, 0, {P::Val1, P::Rep, P::Val2}, "7 × ", " = 56", "8"},
        {0, 1, 1, {P::Rep, P::Val1, P::Val2}, " × 8", " = 56", "7"},
        {0, 1, 2, {P::Val1, P::Rep, P::Val2}, "7 × ", " = 56", "8"},
        {0, 1, 5, {P::Rep, P::Val1, P::Val2}, " × 8", " = 56", "7"},
        // Both kinds: a × ? = p, a × b = ?, ? × b = p, a × b = ?, and again.
        {1, 1, 0, {P::Val1, P::Rep, P::Val2}, "7 × ", " = 56", "8"},
        {1, 1, 1, {P::Val1, P::Val2, P::Rep}, "7 × ", "8 = ", "56"},
        {1, 1, 2, {P::Rep, P::Val1, P::Val2}, " × 8", " = 56", "7"},
        {1, 1, 3, {P::Val1, P::Val2, P::Rep}, "7 × ", "8 = ", "56"},
        {1, 1, 4, {P::Val1, P::Rep, P::Val2}, "7 × ", " = 56", "8"},
        {1, 1, 6, {P::Rep, P::Val1, P::Val2}, " × 8", " = 56", "7"},
        // Both off never comes from the options screen: asked directly.
        {0, 0, 0, {P::Val1, P::Val2, P::Rep}, "7 × ", "8 = ", "56"},
    };
    for (const auto& c : cases) {
        // With gaps alone, an even q hides the second factor and an odd q the first. With both
        // kinds the pattern repeats every four questions, so q 4 looks like q 0 and q 6 like q 2.
        QuestionForm f = formFor(c.direct, c.gap, c.q, k7x8);
        SCOPED_TRACE(testing::Message() << "kinds " << c.direct << c.gap << ", q " << c.q);
        EXPECT_EQ(f.order, c.order);
        EXPECT_EQ(f.val1, c.val1);
        EXPECT_EQ(f.val2, c.val2);
        EXPECT_EQ(f.answer, c.answer);
    }
    EXPECT_EQ(formFor(0, 1, 0, k12x10).answer, "10");
    EXPECT_EQ(formFor(0, 1, 1, k12x10).answer, "12");
    EXPECT_EQ(formFor(1, 0, 0, k12x10).answer, "120");
}

TEST(TablesQuizRules, TheAnswerFieldTakesThreeDigitsAndDeletesBackToTheQuestionMark) {
    // The question mark is a placeholder that the first digit replaces. A leading zero is kept, so
    // 0 then 7 reads "07".
    EXPECT_EQ(typeDigit("?", 0), "0");
    EXPECT_EQ(typeDigit("?", 7), "7");
    EXPECT_EQ(typeDigit("0", 7), "07");
    EXPECT_EQ(typeDigit("12", 3), "123");
    // nullopt means that the key changes nothing: here a fourth digit, below a deletion with no
    // digit typed yet.
    EXPECT_EQ(typeDigit("123", 4), std::nullopt);
    EXPECT_EQ(deleteDigit("?"), std::nullopt);
    // Removing the last digit brings the placeholder back and does not leave an empty text.
    EXPECT_EQ(deleteDigit("5"), "?");
    EXPECT_EQ(deleteDigit("56"), "5");
    EXPECT_EQ(deleteDigit("120"), "12");
}

TEST(TablesQuizRules, CounterTextsHaveTwoDigitsBelowTen) {
    EXPECT_EQ(counterText(1, 20), "01 sur 20");
    EXPECT_EQ(counterText(9, 20), "09 sur 20");
    EXPECT_EQ(counterText(10, 20), "10 sur 20");
    EXPECT_EQ(noteText(0, 20), "00 / 20");
    EXPECT_EQ(noteText(7, 20), "07 / 20");
    EXPECT_EQ(noteText(40, 40), "40 / 40");
    EXPECT_EQ(correctionText(k7x8), "7 × 8 = 56");
    EXPECT_EQ(correctionText(k12x10), "12 × 10 = 120");
}
