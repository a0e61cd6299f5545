#include "engine/text_field.h"
#include "fixture_gtest.h"
#include "shell/notifications.h"
#include "ui/assets.h"

#include <QFontMetricsF>

#include <array>
#include <cmath>
#include <memory>

using engine::Clip;
using engine::TextField;

namespace {

class NotificationsTest : public GameTest {
  protected:
    // Calling this again replaces the harness, so a test that does so resets notes first;
    // otherwise the service would outlive the app it was built on.
    void open(const Harness::Config& config = {}) {
        make(config);
        h->start();
        notes = std::make_unique<Notifications>(h->app());
    }
    void TearDown() override { notes.reset(); }

    // The banners on display, oldest first.
    QList<Clip*> banners() const {
        QList<Clip*> out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify") out << c;
        std::sort(out.begin(), out.end(), [](Clip* a, Clip* b) { return a->zValue() < b->zValue(); });
        return out;
    }
    Clip* only() {
        auto all = banners();
        return all.size() == 1 ? all.first() : nullptr;
    }
    static double barWidth(Clip* banner) { return banner->child("progressBar")->width(); }
    static QString texte(Clip* banner) { return banner->childAs<TextField>("texte")->text(); }
    // Ticks one at a time until the bar of `banner` starts to fill; false if it never does.
    bool untilFilling(Clip* banner, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            h->ticks(1);
            if (barWidth(banner) > 0) return true;
        }
        return false;
    }
    void pressOn(Clip* banner) { h->clickAt(banner->stageBounds().center()); }
    // The top of slot 1 on the main menu: 10 pixels below the guest's login
    // buttons at the top right, which no banner may cover.
    double firstTop() const { return h->find("profil")->stageBounds().bottom() + 10; }
    void expectClearOfTheLoginButtons(Clip* banner) const {
        for (const char* bt : {"profil.bt01", "profil.bt02"})
            EXPECT_FALSE(banner->stageBounds().intersects(h->find(bt)->stageBounds())) << bt;
    }

    std::unique_ptr<Notifications> notes;
};

} // namespace

TEST(NotifyAsset, BannerOfFourLooksWithItsTextAndBar) {
    std::unique_ptr<Clip> c(assets::make("Notify"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalFrames(), 4);
    // The text and the bar must exist on all four looks, since the service fills them whichever
    // frame it picks.
    for (int f = 1; f <= 4; ++f) {
        c->gotoFrame(f);
        EXPECT_DOUBLE_EQ(c->width(), 448) << f;
        EXPECT_DOUBLE_EQ(c->height(), 77) << f;
        ASSERT_TRUE(c->childAs<TextField>("texte")) << f;
        ASSERT_TRUE(c->child("progressBar")) << f;
        EXPECT_TRUE(c->child("texte")->presentOnFrame());
        EXPECT_TRUE(c->child("progressBar")->presentOnFrame());
    }
    // The full length of the bar, which decides how long a banner stays.
    EXPECT_DOUBLE_EQ(c->child("progressBar")->width(), 418);
    // Its origin is its centre: the game places banners by their middle.
    EXPECT_EQ(c->localBounds().center(), QPointF(0, 0));
}

TEST_F(NotificationsTest, BannerHangsAtTheTopRightTenPixelsBelowItsControlsAtEverySize) {
    for (QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 768), QSize(2560, 1600)}) {
        notes.reset();
        open({.size = size});
        notes->setNotification("Info", "Bonjour");
        Clip* b = only();
        ASSERT_TRUE(b);
        const double H = size.height(), W = size.width();
        QRectF r = b->stageBounds();
        EXPECT_NEAR(r.height(), H / 12, 1e-6);
        EXPECT_NEAR(r.width(), H / 12 * 448 / 77, 1e-6);
        EXPECT_NEAR(r.right(), W - 10, 1e-6);
        EXPECT_NEAR(r.bottom(), 0, 1e-6); // just above the top edge
        EXPECT_DOUBLE_EQ(barWidth(b), 0);
        h->advance(0.5);
        r = b->stageBounds();
        EXPECT_NEAR(r.top(), firstTop(), 1e-6) << size.width() << "x" << size.height();
        EXPECT_NEAR(r.right(), W - 10, 1e-6);
        expectClearOfTheLoginButtons(b);
    }
}

// Told before the menu is built (a damaged store), the banner moves below the
// login buttons that come up under it, and they take their taps.
TEST_F(NotificationsTest, OneSentBeforeStartUpHangsAtTheTopRightClearOfTheMenusButtons) {
    make({.size = QSize(1024, 768)});
    notes = std::make_unique<Notifications>(h->app());
    notes->setNotification("Error", "Fichier des comptes abîmé");
    h->start();
    h->advance(0.7);
    Clip* b = only();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->stageBounds().right(), 1024 - 10, 1e-6);
    EXPECT_NEAR(b->stageBounds().top(), firstTop(), 1e-6);
    expectClearOfTheLoginButtons(b);
    EXPECT_EQ(h->stage().hitTest(h->centreOf(h->find("profil.bt01"))), h->find("profil.bt01"));
    EXPECT_NEAR(b->stageBounds().height(), 64, 1e-6);
}

TEST_F(NotificationsTest, ThreeAtOnceComeInFourTenthsApartInSlotsOneTwoThree) {
    open();
    for (const char* m : {"un", "deux", "trois"})
        notes->setNotification("Success", m);
    EXPECT_EQ(notes->shown(), 3);
    auto all = banners();
    ASSERT_EQ(all.size(), 3);
    const double height = 768.0 / 12;
    auto top = [](Clip* b) { return b->stageBounds().top(); };

    // Each waits 0.4 s more than the one before it, then slides for 0.3 s.
    struct Step {
        double at; // seconds since the three were made
        std::array<double, 3> tops;
    };
    const double y1 = firstTop();
    const Step steps[] = {
        {0.35, {y1, -height, -height}},
        {0.75, {y1, y1 + (height + 10), -height}},
        {1.15, {y1, y1 + (height + 10), y1 + 2 * (height + 10)}},
    };
    double t = 0;
    for (const auto& s : steps) {
        h->advance(s.at - t);
        t = s.at;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(top(all[i]), s.tops[i], 1e-6) << "slot " << i + 1 << " at " << t;
    }
    EXPECT_EQ(texte(all[0]), "un");
    EXPECT_EQ(texte(all[2]), "trois");
    // The second starts moving only after its 0.4 s wait.
    notes.reset();
    open();
    notes->setNotification("Info", "a");
    notes->setNotification("Info", "b");
    Clip* second = banners()[1];
    h->advance(0.38);
    EXPECT_NEAR(top(second), -height, 1e-6);
    h->advance(0.1);
    EXPECT_GT(top(second), -height);
}

TEST_F(NotificationsTest, LeftAloneItLeavesAfterOneHundredFortyTicksWhateverTheirLength) {
    for (double step : {1.0 / 60, 1.0 / 24}) {
        notes.reset();
        open();
        notes->setNotification("Info", "Ce compte n'est plus le compte par défaut.");
        Clip* b = only();
        ASSERT_TRUE(b);
        ASSERT_TRUE(untilFilling(b));
        int ticks = 1;
        EXPECT_DOUBLE_EQ(barWidth(b), 3);
        while (notes->shown() == 1 && ticks < 1000) {
            h->ticks(1, step);
            ++ticks;
            if (ticks == 100) {
                EXPECT_NEAR(barWidth(b), 300, 1e-9);
            }
        }
        EXPECT_EQ(ticks, 140) << "step " << step;
        EXPECT_EQ(notes->shown(), 0);
        EXPECT_LE(barWidth(b), 418 + 1e-9);
        // It slides up out of sight, then is removed.
        h->advance(0.29);
        EXPECT_EQ(banners().size(), 1);
        h->advance(0.05);
        EXPECT_TRUE(banners().isEmpty());
    }
}

TEST_F(NotificationsTest, PressedWhileItsBarFillsItLeavesAtOnceAndOnce) {
    open();
    notes->setNotification("Success", "Nouveau Highscore !");
    Clip* b = only();
    ASSERT_TRUE(untilFilling(b));
    h->ticks(30);
    const double filled = barWidth(b);
    pressOn(b);
    EXPECT_EQ(notes->shown(), 0);
    pressOn(b); // a second press while it leaves counts for nothing
    EXPECT_EQ(notes->shown(), 0);
    h->ticks(5);
    EXPECT_DOUBLE_EQ(barWidth(b), filled); // the bar stopped
    EXPECT_LT(b->stageBounds().top(), firstTop());
    h->advance(0.35);
    EXPECT_TRUE(banners().isEmpty());
    EXPECT_EQ(notes->shown(), 0);
}

TEST_F(NotificationsTest, PressWhileSlidingInDoesNothing) {
    open();
    notes->setNotification("Error", "Mot de passe non modifié");
    Clip* b = only();
    h->advance(0.15);
    pressOn(b);
    ASSERT_EQ(notes->shown(), 1);
    ASSERT_TRUE(untilFilling(b));
    h->ticks(100); // still there well into its bar
    EXPECT_EQ(notes->shown(), 1);
    EXPECT_EQ(banners().size(), 1);
}

TEST_F(NotificationsTest, KindsPickTheirLook) {
    open();
    struct Case {
        const char* kind;
        int frame;
    };
    const Case cases[] = {{"Success", 2}, {"Error", 3}, {"Info", 4}, {"Autre", 1}, {"", 1}, {"success", 1}};
    for (const auto& c : cases) {
        notes->setNotification(c.kind, QString("message ") + c.kind);
        Clip* b = banners().last();
        EXPECT_EQ(b->currentFrame(), c.frame) << c.kind;
        EXPECT_EQ(texte(b), QString("message ") + c.kind);
    }
    EXPECT_EQ(notes->shown(), int(std::size(cases)));
}

TEST_F(NotificationsTest, StaysAboveWhatScreensAddWhileItIsShown) {
    open();
    notes->setNotification("Info", "Bonjour");
    Clip* b = only();
    ASSERT_TRUE(untilFilling(b));
    // A window opened over everything, the way a screen adds its pieces:
    // inserting renumbers the root's children and puts the cover last.
    auto* cover = new Clip("fenetre");
    cover->addRect(QRectF(0, 0, 1366, 768), QColor(0, 0, 0));
    h->app().root()->addChildAt(cover, h->app().root()->numChildren());
    h->ticks(1);
    Clip* hit = h->stage().hitTest(b->stageBounds().center());
    ASSERT_TRUE(hit);
    while (hit && hit != b)
        hit = hit->parentClip();
    EXPECT_EQ(hit, b);
    // And it still hears its press through the stage.
    pressOn(b);
    EXPECT_EQ(notes->shown(), 0);
}

TEST_F(NotificationsTest, OneMadeWhileAnotherLeavesTakesTheFreedSlot) {
    open();
    notes->setNotification("Info", "premier");
    notes->setNotification("Info", "second");
    auto first = banners();
    ASSERT_TRUE(untilFilling(first[1]));
    pressOn(first[0]); // slot 1 leaves
    EXPECT_EQ(notes->shown(), 1);
    notes->setNotification("Info", "troisième");
    EXPECT_EQ(notes->shown(), 2);
    Clip* third = banners().last();
    EXPECT_EQ(texte(third), "troisième");
    h->advance(0.8); // slot 2: 0.4 s wait and 0.3 s slide
    EXPECT_NEAR(third->stageBounds().top(), first[1]->stageBounds().top(), 1e-6);
}

TEST_F(NotificationsTest, LongMessagesWrapOnTwoLinesAndTheBannerKeepsItsSize) {
    open();
    const QString shortText = "Nouveau badge débloqué !";
    const QString twoLines = "Ce compte n'est plus le compte par défaut.";
    const QString tooLong = QString("Le fichier des comptes était abîmé : il a été mis de côté et la partie "
                                    "commence en invité, sans rien perdre de ce qui était enregistré.");
    for (const QString& m : {shortText, twoLines, tooLong}) {
        notes->setNotification("Error", m);
        Clip* b = banners().last();
        auto* t = b->childAs<TextField>("texte");
        QRectF inBanner = t->boundsInParent();
        // The banner's own area, centred on its origin: half of 448 is 224 and half of 77 is 38.5.
        EXPECT_TRUE(QRectF(-224, -38.5, 448, 77).contains(inBanner)) << m.toStdString();
        // Never under 18 px on a 768-pixel screen.
        EXPECT_GE(t->font().pixelSize() * b->scaleY(), 18.0) << m.toStdString();
        // Height divided by line spacing gives the number of lines; the extra 0.1 only absorbs
        // rounding.
        const double lines = inBanner.height() / QFontMetricsF(t->font()).lineSpacing();
        EXPECT_LE(lines, 2.1) << m.toStdString();
    }
    auto all = banners();
    EXPECT_EQ(texte(all[0]).toStdString(), shortText.toStdString());
    EXPECT_EQ(texte(all[1]).toStdString(), twoLines.toStdString());
    EXPECT_TRUE(texte(all[2]).endsWith(QChar(u'…')));
    // Without its final ellipsis the shown text must be an unchanged beginning of the message.
    EXPECT_TRUE(tooLong.startsWith(texte(all[2]).chopped(1)));
}

TEST_F(NotificationsTest, BannersAndNotificationsMayGoAwayWhilePending) {
    open();
    notes->setNotification("Info", "a");
    notes->setNotification("Info", "b");
    h->advance(0.5);
    // A screen that clears the root takes a banner with it.
    banners().first()->destroy();
    h->ticks(1);
    EXPECT_EQ(notes->shown(), 1); // its slot is free again
    h->advance(3);
    notes.reset(); // the service itself goes while one is still shown
    h->advance(1);
    EXPECT_TRUE(banners().isEmpty());
}

TEST_F(NotificationsTest, PlaySoundPassesOnlyTheGamesKeys) {
    open();
    notes->playSound("juste"); // no player yet: nothing happens, nothing breaks
    QStringList played;
    notes->setSoundPlayer([&](const QString& key) { played << key; });
    // The accepted keys, in the order in which the player must receive them.
    const QStringList keys = {"juste", "faux",  "bonus1", "bonus2", "bonus3", "bonus4",  "end",
                              "error", "alert", "jump",   "turn",   "boum",   "goSpace", "endSpace"};
    for (const QString& k : keys)
        notes->playSound(k);
    EXPECT_EQ(played, keys);
    EXPECT_EQ(notes->channel, "endSpace");
    // Refused keys, among them one that differs only by its capital, must neither reach the player
    // nor change channel, which keeps the last key played.
    for (const char* k : {"", "Juste", "soundCorrect", "bonus5"})
        notes->playSound(k);
    EXPECT_EQ(played.size(), keys.size());
    EXPECT_EQ(notes->channel, "endSpace");
    // Two right answers in quick succession: two plays, the second over the first.
    notes->playSound("juste");
    notes->playSound("juste");
    // Once from the list and twice here. The call made before a player was set was not kept for
    // later.
    EXPECT_EQ(played.count("juste"), 3);
}

// The information page's close button stands at the top right: the banner
// telling that a card's link is not set hangs below it, and it still closes.
TEST_F(NotificationsTest, TheLinkBannerLeavesTheInformationPagesCloseButtonFree) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        notes.reset();
        open({.size = size});
        ASSERT_TRUE(h->click("btMenu"));
        h->advance(0.6);
        ASSERT_TRUE(h->click("panneauL.menuLateral1.btInfos2"));
        h->advance(0.8);
        ASSERT_TRUE(h->tap("info.window.clipApp.card1"));
        h->advance(0.6);
        Clip* b = only();
        ASSERT_TRUE(b);
        Clip* close = h->find("info.window.btClose");
        EXPECT_FALSE(b->stageBounds().intersects(close->stageBounds()));
        // Nor any card it could be tapped for.
        for (int n = 1; n <= 14; ++n)
            EXPECT_FALSE(b->stageBounds().intersects(
                h->find(QStringLiteral("info.window.clipApp.card%1").arg(n))->stageBounds()))
                << n;
        ASSERT_TRUE(h->tap("info.window.btClose"));
        h->advance(0.6);
        EXPECT_EQ(h->find("info.window"), nullptr);
    }
}
