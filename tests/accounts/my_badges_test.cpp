/*
 * Checks the badges page at two levels: the rule that turns a stored list and a position into a
 * picture frame, then the page inside a running game. A page test selects a pupil, starts the
 * game, opens the page and advances time before it looks clips up by name. Badge lists are read
 * when the page is built, so a change in the store has to come before that to be seen. The
 * remaining tests follow the ways out, through the tabs and the close button, and check that one
 * page is gone before another stands in its place.
 */
#include "support/fixture_gtest.h"

#include "accounts/my_pages.h"
#include "accounts/my_pages_assets.h"
#include "shell/air_scroll.h"
#include "shell/main_menu.h"
#include "ui/badges.h"

#include <QJsonArray>

#include <memory>

using engine::Clip;

namespace {

// Because this is a call, its parentheses keep the commas of a list inside one argument of
// EXPECT_EQ; a bare braced QJsonArray would be split by the macro.
QJsonArray list(std::initializer_list<QJsonValue> v) {
    return QJsonArray(v);
}

class MyBadgesTest : public GameTest {
  protected:
    // Builds a new game in h, so it has to run before anything that uses h. The pupil is added in
    // lower case but selected as DURAND, Léa, CM1, and is the current user before the game starts.
    void startPupil(QSize size = {1366, 768}) {
        make({.size = size});
        auto& sgc = h->app().sgc();
        sgc.addUser("durand", "léa", "cm1", 5, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        h->start();
    }
    MyPages& pages() { return h->app().myPages(); }
    // The path starts at the page, so this finds a badge only while the badges page is open.
    Clip* pic(const QString& name) { return h->find("MesBadges." + name); }
};

} // namespace

TEST(MyBadgesRules, FrameOfEachPositionAndLockedBadgesAtFullOpacity) {
    // Element 0 is not a badge: position p is read at index p, which is why a list for 8 badges
    // has 9 elements.
    const QJsonArray fresh = list({2, 0, 0, 0, 0, 0, 0, 0, 0});
    const QJsonArray all = list({2, 1, 1, 1, 1, 1, 1, 1, 1});
    struct Case {
        const char* what;
        QJsonArray badges;
        int p, frame;
    } cases[] = {
        {"score badge not won", fresh, 1, 1},
        {"score badge 4 not won", fresh, 4, 4},
        {"games badge not won: the empty place", fresh, 5, 1},
        {"games badge 8 not won", fresh, 8, 1},
        {"score badge 1 won", all, 1, 5},
        {"score badge 4 won", all, 4, 8},
        {"games badge 5 won", all, 5, 2},
        {"games badge 8 won", all, 8, 5},
        {"badge 2 won alone", list({2, 0, 1, 0, 0, 0, 0, 0, 0}), 2, 6},
        {"badge 7 won alone", list({3, 0, 0, 0, 0, 0, 0, 1, 0}), 7, 4},
        {"any number but 0 is won", list({1, 0, 0, 0, 0, 0, 2, 0, 0}), 6, 3},
        {"missing element of a short list", list({1, 1, 1}), 3, 3},
        {"missing games badge of a short list", list({1, 1, 1}), 8, 1},
        {"an empty list", QJsonArray(), 1, 1},
        {"a text is not a win", list({1, "1", 0, 0, 0, 0, 0, 0, 0}), 1, 1},
        {"true is not a number", list({1, true, 0, 0, 0, 0, 0, 0, 0}), 1, 1},
        {"null is not a win", list({1, 0, 0, 0, 0, QJsonValue(), 0, 0, 0}), 5, 1},
    };
    // Positions 1 to 4 have a picture of their own in both states: frame p, or p + 4 once won, so
    // badge 2 goes from 2 to 6. Positions 5 to 8 share frame 1 until won and then take p - 3, so
    // badge 7 gives 4.
    for (const auto& c : cases) {
        // A picture left faded by an earlier state must not keep that fade.
        std::unique_ptr<Clip> pic(c.p <= 4 ? assets::makeBadgeS() : assets::makeBadgeP());
        pic->setAlpha(0.25);
        assets::showBadge(pic.get(), c.p, mypages::badgeWon(c.badges, c.p));
        EXPECT_EQ(pic->currentFrame(), c.frame) << c.what;
        EXPECT_DOUBLE_EQ(pic->alpha(), 1.0) << c.what;
    }
}

TEST_F(MyBadgesTest, NewAccountShowsEveryBadgeNotWonAndReplacesTheMenu) {
    startPupil();
    ASSERT_TRUE(h->app().mainMenu().menu);
    pages().afficheMesBadges();
    h->advance(0.1);
    EXPECT_FALSE(h->app().mainMenu().menu) << "the page replaces the main menu";
    EXPECT_FALSE(h->find("Titre"));
    Clip* page = pages().mesBadges;
    ASSERT_TRUE(page);
    EXPECT_EQ(h->find("MesBadges"), page);
    // The smaller of the two ratios lets the whole page fit in both directions, and its origin
    // sits at the middle of the screen: 1366 / 2 = 683 and 768 / 2 = 384.
    EXPECT_DOUBLE_EQ(page->scaleX(), std::min(768 / assets::kMyPageH, 1366 / assets::kMyPageW));
    EXPECT_DOUBLE_EQ(page->x(), 683);
    EXPECT_DOUBLE_EQ(page->y(), 384);
    EXPECT_EQ(h->find("MesBadges.clipBadges")->currentFrame(), 2);
    // One row of pictures for each game: "badge" shows the list stored under "T", "nc" the one
    // under "NC" and "dt" the one under "D".
    for (const QString& prefix : {QStringLiteral("badge"), QStringLiteral("nc"), QStringLiteral("dt")}) {
        for (int p = 1; p <= 8; ++p) {
            Clip* b = pic(prefix + QString::number(p));
            ASSERT_TRUE(b) << prefix.toStdString() << p;
            EXPECT_EQ(b->currentFrame(), p <= 4 ? p : 1) << prefix.toStdString() << p;
            EXPECT_DOUBLE_EQ(b->alpha(), 1.0) << prefix.toStdString() << p;
        }
    }
    EXPECT_EQ(pages().record("T").badges, list({1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MyBadgesTest, WonBadgesOfEachGameShowTheirPictures) {
    startPupil();
    auto& sgc = h->app().sgc();
    // Each list wins different positions, so a row that read another game's list would show wrong
    // frames. Here badge 2 is won, hence nc2 at 2 + 4 = 6, while dt7 below is at 7 - 3 = 4.
    sgc.updateBadges("NC", list({2, 0, 1, 0, 0, 0, 0, 0, 0}));
    sgc.updateBadges("D", list({3, 0, 0, 0, 0, 0, 0, 1, 0}));
    sgc.updateBadges("T", list({1, 1, 0, 0, 0, 1, 0, 0, 0}));
    pages().afficheMesBadges();
    h->advance(0.1);
    EXPECT_EQ(pic("nc2")->currentFrame(), 6);
    EXPECT_DOUBLE_EQ(pic("nc2")->alpha(), 1.0);
    EXPECT_EQ(pic("nc1")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(pic("nc1")->alpha(), 1.0);
    EXPECT_EQ(pic("nc6")->currentFrame(), 1);
    EXPECT_EQ(pic("dt7")->currentFrame(), 4);
    EXPECT_EQ(pic("dt8")->currentFrame(), 1);
    EXPECT_EQ(pic("dt3")->currentFrame(), 3);
    EXPECT_EQ(pic("badge1")->currentFrame(), 5);
    EXPECT_DOUBLE_EQ(pic("badge1")->alpha(), 1.0);
    EXPECT_EQ(pic("badge5")->currentFrame(), 2);
    for (int p : {6, 7, 8})
        EXPECT_EQ(pic("badge" + QString::number(p))->currentFrame(), 1) << p;
}

TEST_F(MyBadgesTest, TabsLeadToMyScoresAndBackWithTheStoresCurrentLists) {
    startPupil();
    pages().afficheMesBadges();
    h->advance(0.1);
    ASSERT_TRUE(h->click("MesBadges.bt01"));
    h->advance(0.1);
    // Both the page's pointer and the named clip have to go: a pointer left set would make the
    // page look open to code that tests it.
    EXPECT_FALSE(pages().mesBadges);
    EXPECT_FALSE(h->find("MesBadges"));
    ASSERT_TRUE(pages().mesScores);
    EXPECT_EQ(pages().mesScores->currentFrame(), 1);

    // A badge won meanwhile shows once the page is built again.
    h->app().sgc().updateBadges("T", list({1, 0, 0, 1, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(h->click("MesScores.bt02"));
    h->advance(0.1);
    EXPECT_FALSE(h->find("MesScores"));
    // Badge 3 is now won, so its frame is 3 + 4 = 7.
    EXPECT_EQ(pic("badge3")->currentFrame(), 7);
    EXPECT_DOUBLE_EQ(pic("badge3")->alpha(), 1.0);
    EXPECT_FALSE(h->app().mainMenu().menu);
}

TEST_F(MyBadgesTest, QuitRebuildsTheMainMenu) {
    startPupil();
    pages().afficheMesBadges();
    h->advance(0.1);
    ASSERT_TRUE(h->click("MesBadges.btQuitter"));
    h->advance(0.1);
    EXPECT_FALSE(pages().mesBadges);
    EXPECT_FALSE(h->find("MesBadges"));
    EXPECT_TRUE(h->app().mainMenu().menu);
    EXPECT_TRUE(h->app().mainMenu().titre);
    EXPECT_TRUE(h->app().mainMenu().profil);
    EXPECT_TRUE(h->app().mainMenu().btMenu);
}

TEST_F(MyBadgesTest, BannersStayClearOfThePagesCloseButton) {
    for (QSize size : {QSize(1366, 768), QSize(1024, 768), QSize(2560, 1600)}) {
        for (const char* page : {"MesBadges", "MesScores"}) {
            SCOPED_TRACE(
                QStringLiteral("%1 at %2x%3").arg(page).arg(size.width()).arg(size.height()).toStdString());
            // Drops the game of the previous pass, with its page and banners, before startPupil
            // builds one at the next size.
            h.reset();
            startPupil(size);
            if (QLatin1String(page) == QLatin1String("MesBadges"))
                pages().afficheMesBadges();
            else
                pages().afficheMesScores();
            h->advance(0.5);
            for (int i = 0; i < 3; ++i)
                h->app().setNotification("Info", "Un message pour la classe");
            h->advance(1.5);
            Clip* quit = h->find(QStringLiteral("%1.btQuitter").arg(page));
            ASSERT_NE(quit, nullptr);
            int banners = 0;
            for (Clip* c : h->app().root()->childClips()) {
                if (c->name() != "Notify") continue;
                // Counted because the overlap check alone would also pass if no banner were on
                // screen.
                ++banners;
                EXPECT_FALSE(c->stageBounds().intersects(quit->stageBounds()));
            }
            EXPECT_EQ(banners, 3);
            // The first tap on the cross closes the page.
            ASSERT_TRUE(h->click(QStringLiteral("%1.btQuitter").arg(page)));
            h->advance(0.5);
            EXPECT_FALSE(h->find(page));
            EXPECT_TRUE(h->app().mainMenu().menu);
        }
    }
}

TEST_F(MyBadgesTest, AccountTabLeavesOnlyWhenMyAccountIsThere) {
    startPupil();
    pages().afficheMesBadges();
    h->advance(0.1);
    ASSERT_TRUE(h->click("MesBadges.bt03"));
    h->advance(0.1);
    EXPECT_FALSE(h->find("MesBadges")) << "the account tab leads to the account page";
    EXPECT_TRUE(h->find("MonCompte"));
    EXPECT_FALSE(h->app().mainMenu().menu);
    ASSERT_TRUE(h->click("MonCompte.bt02"));
    h->advance(0.1);
    ASSERT_TRUE(h->find("MesBadges"));
    EXPECT_FALSE(h->find("MonCompte"));

    bool badgesGoneFirst = false;
    int calls = 0;
    // The lambda writes to locals by reference, so it is replaced further down before they go out
    // of scope.
    pages().setChargeMonCompte([&] {
        ++calls;
        // Read during the call itself: it tells whether the badges page was already gone when the
        // account page was asked for, which a check after the click could not.
        badgesGoneFirst = !pages().mesBadges;
    });
    ASSERT_TRUE(h->click("MesBadges.bt03"));
    h->advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(badgesGoneFirst);
    EXPECT_FALSE(h->find("MesBadges"));

    pages().setChargeMonCompte({});
    // The counting callback opened nothing, so no page is left and the badges page has to be
    // loaded again before its tab can be pressed.
    pages().chargeMesBadges();
    h->advance(0.1);
    ASSERT_TRUE(h->click("MesBadges.bt03"));
    h->advance(0.1);
    EXPECT_TRUE(h->find("MesBadges")) << "no account page to go to: the page stays";
}
