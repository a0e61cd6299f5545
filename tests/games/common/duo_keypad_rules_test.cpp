/*
 * Checks the rules behind the two-player keypad as plain function calls, with no game running: how
 * a digit joins or leaves the answer text, and where the two keypads stand and hide for a given
 * screen size.
 */
#include "games/common/duo_keypad.h"

#include <gtest/gtest.h>

TEST(DuoKeypadRules, TypingKeepsAtMostThreeDigitsLeadingZerosIncluded) {
    struct Case {
        const char* rep;
        int digit;
        const char* after; // nullptr: refused
    } cases[] = {{"?", 0, "0"}, {"?", 7, "7"}, {"0", 5, "05"}, {"12", 3, "123"}, {"123", 4, nullptr}};
    for (const Case& c : cases) {
        const auto r = duo::typeDigit(c.rep, c.digit);
        if (c.after)
            EXPECT_EQ(r, std::optional<QString>(c.after)) << c.rep << "+" << c.digit;
        else
            EXPECT_FALSE(r) << c.rep << "+" << c.digit;
    }
}

TEST(DuoKeypadRules, DeletingDownToTheQuestionMark) {
    // No value means there was nothing to delete: "?" stands for no answer yet, and it comes back
    // when the last digit goes.
    EXPECT_FALSE(duo::deleteDigit("?"));
    EXPECT_EQ(duo::deleteDigit("7"), std::optional<QString>("?"));
    EXPECT_EQ(duo::deleteDigit("123"), std::optional<QString>("12"));
}

TEST(DuoKeypadRules, PlacesAlongEachEdge) {
    for (auto [W, H] : {std::pair{1366.0, 768.0}, {1024.0, 768.0}, {2560.0, 1600.0}}) {
        const duo::KeypadPlaces k = duo::keypadPlaces(W, H);
        // The screen's height alone sets the scale: at 1366 x 768 the keypad's width becomes 0.85
        // * 768 = 652.8.
        EXPECT_DOUBLE_EQ(duo::kClavierWidth * k.scale, 0.85 * H);
        EXPECT_DOUBLE_EQ(k.k, duo::kClavierHeight * k.scale);
        EXPECT_DOUBLE_EQ(k.hiddenX1 + k.k / 2, -25);    // right edge 25 px left of the screen
        EXPECT_DOUBLE_EQ(k.hiddenX2 - k.k / 2, W + 25); // left edge 25 px beyond its right
        EXPECT_NEAR(k.shownX1 - k.k / 2, 0.012 * W, 1e-9);
        EXPECT_NEAR(W - (k.shownX2 + k.k / 2), 0.012 * W, 1e-9);
    }
}
