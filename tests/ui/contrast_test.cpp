// The colour pairs our texts are drawn in, each against the background it
// lies on: small text needs 4.5:1 to be read at a glance by a young pupil.
#include "ui/keypad_keys.h"
#include "ui/palette.h"

#include <gtest/gtest.h>

namespace {

using namespace assets;

// Checks the measure itself before it judges the palette. Black on white gives (1 + 0.05) / (0 +
// 0.05) = 21, the highest ratio possible, and a colour on itself gives 1. The grey lies just above
// the 4.5 limit, where a small error in the formula would change the verdict.
TEST(Contrast, TheRatioFollowsTheGuidelines) {
    EXPECT_NEAR(palette::contrastRatio(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(palette::contrastRatio(palette::card, palette::card), 1, 1e-9);
    EXPECT_NEAR(palette::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

TEST(Contrast, EveryTextColourReadsOnItsBackground) {
    // These colours are literals, not palette entries, so they do not follow a change made
    // elsewhere and must be updated by hand.
    const QColor keyTop(0x35, 0x3F, 0x63), keyBottom(0x2A, 0x32, 0x50), window(0x2B, 0x34, 0x52);
    const QColor selectedName(0x26, 0x2F, 0x49);
    struct Pair {
        const char* where;
        QColor text, background;
    } pairs[] = {
        {"titles on panels", palette::primary, palette::night},
        {"values on cards", palette::primary, palette::card},
        {"captions on cards", palette::secondary, palette::card},
        {"captions on panels", palette::secondary, palette::night},
        {"names and buttons on idle boxes", palette::primary, palette::idle},
        {"the chosen login entry", selectedName, palette::highlight},
        {"a validate key's word", palette::night, keys::validateColour()},
        {"a code keypad's OK not yet ready", palette::night, palette::wrong},
        {"highlighted buttons", palette::night, palette::highlight},
        {"digits on keys", Qt::white, keyBottom},
        {"the erase key's word", palette::secondary, keyTop},
        {"right answers counted", palette::right, palette::card},
        {"points", palette::highlight, palette::card},
        {"a wrong code's message on the login window", palette::wrongText, window},
        {"a wrong code's message on cards", palette::wrongText, palette::card},
    };
    // Failures do not stop the loop, so one run lists each pair that is too faint, named by its
    // place.
    for (const Pair& p : pairs)
        EXPECT_GE(palette::contrastRatio(p.text, p.background), 4.5) << p.where;
}

} // namespace
