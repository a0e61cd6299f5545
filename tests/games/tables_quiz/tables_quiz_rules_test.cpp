/*
 * Checks the quiz's plain rules by value: adding points to the score, editing the answer field,
 * and writing the counter, grade and correction texts.
 */
#include "games/tables_quiz/tables_quiz_rules.h"

#include <gtest/gtest.h>

using namespace tables_quiz;

namespace {

const Question k7x8{QStringLiteral("7"), QStringLiteral("8"), 56};
const Question k12x10{QStringLiteral("12"), QStringLiteral("10"), 120};

} // namespace

TEST(TablesQuizRules, TheScoreIsRoundedHalvesUpward) {
    EXPECT_EQ(addPoints(0, 207.5), 208);
    EXPECT_EQ(addPoints(100, 207.4), 307);
    // A half goes up: 208 + 207.5 is 415.5 and gives 416.
    EXPECT_EQ(addPoints(208, 207.5), 416);
    EXPECT_EQ(addPoints(0, 20), 20);
}

// An empty result means the key changes nothing, as with a fourth digit. A leading zero is kept,
// so 0 then 7 reads "07".
TEST(TablesQuizRules, TheAnswerFieldTakesThreeDigitsAndDeletesBackToTheQuestionMark) {
    EXPECT_EQ(typeDigit("?", 0), "0");
    EXPECT_EQ(typeDigit("?", 7), "7");
    EXPECT_EQ(typeDigit("0", 7), "07");
    EXPECT_EQ(typeDigit("12", 3), "123");
    EXPECT_EQ(typeDigit("123", 4), std::nullopt);
    EXPECT_EQ(deleteDigit("?"), std::nullopt);
    EXPECT_EQ(deleteDigit("5"), "?");
    EXPECT_EQ(deleteDigit("56"), "5");
    EXPECT_EQ(deleteDigit("120"), "12");
}

// Only the first number is padded.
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
