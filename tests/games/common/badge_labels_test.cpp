#include "games/dominoes/dominoes_rules.h"
#include "games/tables_quiz/tables_quiz_badges.h"
#include "games/target_number/target_number_rules.h"
#include "ui/assets.h"
#include "ui/badges.h"

#include <gtest/gtest.h>

#include <memory>

// Each game's score badges wear the thresholds that win them, on its own
// options panel, on the new-badge announcement and on the pupil's page.
TEST(BadgeLabels, EachGameShowsItsOwnThresholds) {
    const struct {
        const char* mode;
        QStringList labels;     // as the game's rules make them
        const char* options;    // the game's options panel
        const char* pagePrefix; // its badges on the pupil's badges page
        QStringList expected;
    } games[] = {
        {"T", results::scoreBadgeLabelsT(), "ScoreBadgesT", "badge", {"20", "40", "20k", "30k"}},
        {"NC", target_number::scoreBadgeLabelsNC(), "Option2", "nc", {"5k", "12k", "18k", "24k"}},
        {"D", dominoes::scoreBadgeLabelsD(), "Options3", "dt", {"15k", "18k", "14", "18"}},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.mode);
        EXPECT_EQ(g.labels, g.expected);
        std::unique_ptr<engine::Clip> options(assets::make(g.options)), page(assets::make("MesBadges"));
        ASSERT_NE(options, nullptr);
        ASSERT_NE(page, nullptr);
        for (int b = 1; b <= 4; ++b) {
            SCOPED_TRACE(b);
            EXPECT_EQ(assets::scoreBadgeLabel(g.mode, b), g.expected[b - 1]);
            for (engine::Clip* pic : {options->child(QStringLiteral("badge%1").arg(b)),
                                      page->child(QStringLiteral("%1%2").arg(g.pagePrefix).arg(b))}) {
                ASSERT_NE(pic, nullptr);
                EXPECT_EQ(pic->property(assets::kBadgeLabelProperty).toString(), g.expected[b - 1]);
            }
        }
    }
}

TEST(BadgeLabels, ThresholdsReadAsThousands) {
    const struct {
        double points;
        const char* label;
    } cases[] = {{5000, "5k"}, {12000, "12k"}, {30000, "30k"}, {750, "750"}, {12500, "12500"}};
    for (const auto& c : cases)
        EXPECT_EQ(assets::thresholdLabel(c.points), c.label) << c.points;
}
