// Badges not won look the same everywhere: the kit's locked colours, at full
// opacity, read at 3:1 or more against every panel they lie on (their label
// and padlock, small text and signs, at 4.5:1).
#include "support/fixture_gtest.h"

#include "accounts/my_pages.h"
#include "ui/badges.h"
#include "ui/palette.h"

#include <QJsonArray>

#include <functional>
#include <memory>

using engine::Clip;
using namespace assets;

namespace {

// `top` seen through at `alpha` over `under`, as the panels are painted.
QColor over(const QColor& top, double alpha, const QColor& under) {
    const auto mix = [&](double a, double b) { return alpha * a + (1 - alpha) * b; };
    return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                            mix(top.blueF(), under.blueF()));
}

} // namespace

TEST(LockedBadges, TheirOutlineReadsAtThreeToOneAndTheirLabelAtFourAndAHalf) {
    const QColor pageTop(0x2E, 0x37, 0x57); // the pupil's pages fade from this to night
    struct Pair {
        const char* where;
        QColor sign, background;
        double least;
    } pairs[] = {
        {"rim on a badges page section, top", locked::rim, over(palette::card, 0.9, pageTop), 3},
        {"rim on a badges page section, bottom", locked::rim, over(palette::card, 0.9, palette::night), 3},
        {"rim on an options badge card", locked::rim, over(palette::night, 0.55, palette::card), 3},
        {"rim on a scores panel", locked::rim, palette::card, 3},
        {"rim on a night panel", locked::rim, palette::night, 3},
        {"rim against the badge's own body", locked::rim, locked::body, 3},
        {"label on the face, top", locked::ink, palette::card, 4.5},
        {"label on the face, bottom", locked::ink, palette::night, 4.5},
        {"word on the ribbon", locked::ink, locked::body, 4.5},
    };
    for (const Pair& p : pairs)
        EXPECT_GE(palette::contrastRatio(p.sign, p.background), p.least) << p.where;
}

namespace {

// A pupil who won badges 1 and 5 of every game, on a screen of 1024 x 768.
std::unique_ptr<Harness> pupilWithTwoBadges() {
    auto h = std::make_unique<Harness>(Harness::Config{.size = {1024, 768}});
    auto& sgc = h->app().sgc();
    sgc.addUser("durand", "léa", "cm1", 5, "1234");
    sgc.deleteDefaultUser();
    sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
    h->start();
    for (int game = 1; game <= 3; ++game)
        sgc.updateBadges(QStringList{"T", "NC", "D"}[game - 1], QJsonArray{game, 1, 0, 0, 0, 1, 0, 0, 0});
    h->advance(0.5);
    return h;
}

} // namespace

TEST(LockedBadgesInPlace, EveryPlaceShowsLockedBadgesUnfadedBesideTheWonOnes) {
    const struct {
        const char* where;
        std::function<void(Harness&)> open;
        QStringList prefixes; // the badge pictures, followed by 1 to 8
    } places[] = {
        {"My badges",
         [](Harness& h) { h.app().myPages().afficheMesBadges(); },
         {"MesBadges.badge", "MesBadges.nc", "MesBadges.dt"}},
        {"the quiz's scores panel",
         [](Harness& h) {
             h.click("menu.bt01"), h.advance(1);
             h.click("option1.btBadges");
         },
         {"clipScoreT.badge"}},
        {"the target number's options", [](Harness& h) { h.click("menu.bt02"); }, {"option2.badge"}},
        {"the dominoes' options", [](Harness& h) { h.click("menu.bt03"); }, {"option3.badge"}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        auto h = pupilWithTwoBadges();
        place.open(*h);
        h->advance(1);
        for (const QString& prefix : place.prefixes)
            for (int b = 1; b <= 8; ++b) {
                const QString name = prefix + QString::number(b);
                Clip* pic = h->find(name);
                ASSERT_NE(pic, nullptr) << name.toStdString();
                const bool won = b == 1 || b == 5;
                const int frame = b <= 4 ? (won ? b + 4 : b) : (won ? b - 3 : 1);
                EXPECT_EQ(pic->currentFrame(), frame) << name.toStdString();
                EXPECT_DOUBLE_EQ(pic->alpha(), 1) << name.toStdString() << " is faded";
            }
    }
}
