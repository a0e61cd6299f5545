/*
 * Checks the side panel, its information pages, the profile menu and the account entries by
 * pressing them in a running app, after two tests on plain pieces: the link addresses and the card
 * names. Fixture helpers start the app as a guest or logged in, and replace the link opener with a
 * recorder, so no browser or mail program starts. Most steps press a clip found by its dotted
 * path, advance the clock past an animation, then look at which clips exist and at the panel's
 * flags. Flags, clips and the shared shade in app().cache must agree once a slide is over, or the
 * main menu stays blocked.
 */
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"
#include "shell/side_panel.h"
#include "shell/side_panel_assets.h"

#include <QUrlQuery>

#include <memory>

using engine::Clip;

namespace {

class SidePanelTest : public GameTest {
  protected:
    // A pupil with a default account, logged in at start-up, and the links recorded instead of opened.
    void startLoggedIn(Harness::Config config = {}) {
        // Order matters here: make builds the app, the account and its default are set on it, and
        // start then logs that account in. The final assertion stops a test that would otherwise
        // run as a guest.
        make(config);
        auto& sgc = h->app().sgc();
        sgc.addUser("durand", "léa", "ce2", 7, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("DURAND", "Léa", "CE2");
        h->start();
        recordLinks();
        ASSERT_TRUE(h->app().session().currentUserExist);
    }
    void startGuest(Harness::Config config = {}) {
        make(config);
        h->start();
        recordLinks();
    }
    // Stands in for the system's opener. It notes the address and answers with linksWork, so a
    // test can play a system that fails to open a link by setting that to false.
    void recordLinks() {
        h->app().sidePanel().ouvreLien = [this](const QUrl& u) {
            opened << u;
            return linksWork;
        };
    }
    // The slide is over after 0.45 s; the entries respond from then on. The assertion catches a
    // press that never reached the button.
    void openPanel() {
        h->click("btMenu");
        h->advance(0.45);
        ASSERT_TRUE(h->app().sidePanel().menuLateralIsOpen);
    }
    // Texts of the banners on display with the given look. A banner's frame is its look, so
    // callers pass Notifications::lookOf of a kind.
    QStringList notes(int frame) const {
        QStringList out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify" && c->currentFrame() == frame)
                out << c->childAs<engine::TextField>("texte")->text();
        return out;
    }

    // Kept by the fixture, not by the app: a test that starts several apps has to clear it between
    // them.
    QList<QUrl> opened;
    bool linksWork = true;
};

TEST(SidePanelLinks, EachCardHasItsOwnArticleAndNothingOutsideTheTable) {
    // The article numbers are all different and none equals its card's number, so a table read one
    // place off, or a card number used as the article, gives a wrong address: card 1 must lead to
    // 5 and card 14 to 2584.
    const LiensSettings s{"ecrire@ecole.example.org",
                          "https://site.example.org/",
                          {5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584}};
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(articleUrl(s, n).toString(),
                  QString("https://site.example.org/spip.php?article%1").arg(s.articles[n - 1]));
    // 0 and 15 lie just outside the 14 cards, where a missing range check would read beyond the
    // array.
    for (int n : {0, -1, 15})
        EXPECT_TRUE(articleUrl(s, n).isEmpty()) << n;
    // Settings left empty lead nowhere, not to a relative address.
    const LiensSettings unset{"", "", {}};
    for (int n : {1, 14})
        EXPECT_TRUE(articleUrl(unset, n).isEmpty()) << n;
    EXPECT_TRUE(mailUrl(unset).isEmpty());
    // With a site but article numbers left at zero, the card counts as not set and must not lead
    // to article 0.
    const LiensSettings noArticles{"", "https://site.example.org/", {}};
    EXPECT_TRUE(articleUrl(noArticles, 3).isEmpty());

    QUrl mail = mailUrl(s);
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "ecrire@ecole.example.org");
    // The decoded value proves the subject, and the encoded form proves that its space travels as
    // %20, not as a plus sign, which mail programs may show literally.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), "Kalkora 2");
    EXPECT_TRUE(mail.toEncoded().contains("subject=Kalkora%202"));
}

// Each card of the other applications names it on one line, as the others do.
TEST(OtherAppCards, EveryNameStandsOnOneLine) {
    const std::unique_ptr<Clip> page(assets::makeOtherApp());
    // Card 2 serves as the measure: a name that wraps would make its field taller than this one.
    const double oneLine = page->child("clipApp.card2.nom")->localBounds().height();
    for (int n = 1; n <= assets::kOtherAppCards; ++n) {
        auto* nom = page->childAs<engine::TextField>(QStringLiteral("clipApp.card%1.nom").arg(n));
        ASSERT_TRUE(nom);
        EXPECT_DOUBLE_EQ(nom->localBounds().height(), oneLine) << nom->text().toStdString();
    }
}

TEST_F(SidePanelTest, PanelAndPageShareTheScreenWidthByLayout) {
    // part is the share of the width given to the panel. It turns on width divided by height, with
    // 1.35 itself on the wide side: 1350x1000 gives 0.25 and 1340x1000 gives 0.33. So 1366x768, at
    // 1.78, has a panel 341.5 wide, and 1024x768, at 1.33, one of 337.92.
    struct Case {
        QSize size;
        double part;
    } cases[] = {{{1366, 768}, 0.25},  {{1024, 768}, 0.33},  {{1350, 1000}, 0.25},
                 {{1340, 1000}, 0.33}, {{2560, 1600}, 0.25}, {{1920, 1080}, 0.25}};
    for (const auto& c : cases) {
        startGuest({.size = c.size});
        const double W = c.size.width(), H = c.size.height();
        openPanel();
        Clip* panel = h->find("panneauL");
        EXPECT_NEAR(panel->x(), 0, 0.01);
        EXPECT_NEAR(h->find("panneauL.fondPanneau")->width(), c.part * W, 0.01) << W << "x" << H;
        EXPECT_NEAR(h->find("panneauL.fondPanneau")->height(), H, 0.01);
        EXPECT_NEAR(h->find("panneauL.menuLateral1")->width(), c.part * W, 0.5);
        // The menu stays on screen.
        EXPECT_LE(h->find("panneauL.menuLateral1")->stageBounds().bottom(), H + 0.5);
        // The pages are opened one after the other without closing, so from the second on this
        // also measures a page that replaced another.
        for (int page = 1; page <= 3; ++page) {
            h->click(QString("panneauL.menuLateral1.btInfos%1").arg(page));
            Clip* info = h->find("info");
            ASSERT_NE(info, nullptr);
            EXPECT_NEAR(info->x(), c.part * W, 0.01);
            EXPECT_NEAR(info->stageBounds().right(), W, 0.5);
            EXPECT_NEAR(h->find("info.window")->width(), (1 - c.part) * W, 0.5);
            EXPECT_LE(h->find("info.window.btClose")->stageBounds().top(), H);
            // Page 1 keeps one look at both layouts; pages 2 and 3 switch to frame 2 on wide
            // screens, at the same 1.35 limit as the panel's share.
            const int expectedFrame = page == 1 ? 1 : (W / H >= 1.35 ? 2 : 1);
            EXPECT_EQ(h->find("info.window")->currentFrame(), expectedFrame) << page;
        }
    }
}

TEST_F(SidePanelTest, MenuButtonIsInertWhileOpenAndTheShadeClosesThePanel) {
    startGuest();
    openPanel();
    QPointer<Clip> panel = h->find("panneauL");
    QPointer<Clip> shade = h->app().cache;
    // Called directly, so the refusal is proved to come from the app itself and not from something
    // covering the button.
    h->app().openPanneauL(); // a second press of the menu button
    h->advance(0.5);
    // Comparing with the saved pointers shows that the same panel and shade are still there, not a
    // new pair put in their place.
    EXPECT_EQ(h->find("panneauL"), panel);
    EXPECT_EQ(h->app().cache, shade);

    h->click("cache");
    h->advance(0.2);
    // The flag has to stay true until the slide ends. Dropping it sooner would let the menu button
    // open a second panel while the first is leaving.
    EXPECT_TRUE(h->app().sidePanel().menuLateralIsOpen) << "still sliding away";
    EXPECT_LT(panel->x(), 0);
    h->advance(0.25);
    EXPECT_FALSE(h->app().sidePanel().menuLateralIsOpen);
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(shade.isNull());
    EXPECT_EQ(h->app().cache, nullptr);

    // The menu button works again.
    openPanel();
    EXPECT_NE(h->find("panneauL"), nullptr);
}

TEST_F(SidePanelTest, EntriesWakeOnlyWhenTheSlideEndsAndSleepWhenItLeaves) {
    startGuest();
    h->click("btMenu");
    h->advance(0.2);
    Clip* aide = h->find("panneauL.menuLateral1.btInfos1");
    // Emitting the signal skips the hit test, so the entry itself has to be deaf here; a press
    // through the stage could fail just because the clip is moving.
    emit aide->clicked({});
    EXPECT_EQ(h->find("info"), nullptr) << "entries are live only once open";
    h->advance(0.25);
    h->click("cache");
    h->advance(0.1);
    // The same direct signal, 0.1 s into the way out: a page opened now would be left without its
    // panel.
    emit h->find("panneauL.menuLateral1.btInfos1")->clicked({});
    EXPECT_EQ(h->find("info"), nullptr) << "a leaving panel opens nothing";
    h->advance(0.5);
    EXPECT_EQ(h->find("panneauL"), nullptr);
}

TEST_F(SidePanelTest, AnotherPageReplacesTheShownOneAndClosingLeavesTheMenu) {
    startGuest();
    openPanel();
    h->click("panneauL.menuLateral1.btInfos1");
    // info is the container and info.window the page in it. A change of page deletes the window
    // and keeps the container, which the two pointers tell apart further down.
    QPointer<Clip> info = h->find("info");
    QPointer<Clip> help = h->find("info.window");
    ASSERT_NE(h->find("info.window.clipHelp"), nullptr);
    EXPECT_TRUE(h->app().sidePanel().infoIsOpen);

    h->click("panneauL.menuLateral1.btInfos3");
    h->advance(0.5);
    EXPECT_EQ(h->find("info"), info) << "same container";
    EXPECT_TRUE(help.isNull());
    EXPECT_NE(h->find("info.window.btMail"), nullptr);
    EXPECT_TRUE(h->app().sidePanel().menuLateralIsOpen);

    // Closing a page also sends the panel away. The page goes at once, while the panel and the
    // shade need the following 0.45 s.
    h->click("info.window.btClose");
    EXPECT_FALSE(h->app().sidePanel().infoIsOpen);
    EXPECT_TRUE(info.isNull());
    h->advance(0.45);
    EXPECT_EQ(h->find("panneauL"), nullptr);
    EXPECT_EQ(h->app().cache, nullptr);
    EXPECT_FALSE(h->app().sidePanel().menuLateralIsOpen);
    // Back on a live main menu.
    openPanel();
}

TEST_F(SidePanelTest, HelpScrollsInsideItsViewAndLetsGoWhenClosed) {
    for (QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        startGuest({.size = size});
        openPanel();
        h->click("panneauL.menuLateral1.btInfos1");
        Clip* clip = h->find("info.window.clipHelp");
        ASSERT_NE(clip, nullptr);
        // The height of the visible part, in the page's own units, differs between the wide and
        // the narrow layout.
        const double viewH = h->app().ecranLarge ? 340 : 640;
        EXPECT_GT(clip->height(), viewH) << "the help is taller than its view";
        const double y0 = clip->y();
        QPointF from = clip->stageBounds().topLeft() + QPointF(100, 150);
        h->touchDown(1, from);
        // The finger goes up 200 pixels in ten moves of 20, with a tick after each so that the
        // scroll follows it as a drag and not as one jump.
        for (int i = 1; i <= 10; ++i) {
            h->touchMove(1, from - QPointF(0, 20 * i));
            h->ticks(1);
        }
        h->touchUp(1, from - QPointF(0, 200));
        // Two seconds let any motion after the release die out before the end position is judged.
        h->advance(2);
        EXPECT_LT(clip->y(), y0) << size.width();
        // At the far end the bottom of the help meets the bottom of the view, which starts at y
        // 100. A help 1000 tall in a view of 340 could thus rise to 100 + 340 - 1000 = -560 and no
        // further; the half unit absorbs rounding.
        EXPECT_GE(clip->y(), 100 + viewH - clip->height() - 0.5) << "never past the end";
        h->click("info.window.btClose");
        h->advance(0.5);
        // A drag on the menu after the page has gone moves nothing and breaks nothing.
        h->touchDown(1, from);
        h->touchUp(1, from - QPointF(0, 100));
        h->advance(0.5);
        EXPECT_NE(h->find("menu"), nullptr);
    }
}

TEST_F(SidePanelTest, CardsAndMailFollowTheLinkSettings) {
    const std::array<int, 14> articles{5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584};
    // cardsOpen depends on the site address alone and mailShown on the mail address alone; the two
    // mixed cases prove that neither setting affects the other.
    struct Case {
        const char* name;
        LiensSettings liens;
        bool cardsOpen, mailShown;
    } cases[] = {
        {"all set", {"ecrire@ecole.example.org", "https://site.example.org/", articles}, true, true},
        {"no site", {"ecrire@ecole.example.org", "", articles}, false, true},
        {"no mail", {"", "https://site.example.org/", articles}, true, false},
        {"nothing set", {"", "", {}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (QSize size : {QSize(1366, 768), QSize(1024, 768)}) { // both looks of the pages
            startGuest({.size = size});
            opened.clear();
            // Set after startGuest, which makes a new app with its own settings, and before the
            // page that depends on them is opened.
            h->app().sidePanel().liens = c.liens;
            openPanel();
            h->click("panneauL.menuLateral1.btInfos2");
            for (int n = 1; n <= 14; ++n)
                ASSERT_TRUE(h->click(QString("info.window.clipApp.card%1").arg(n)));
            // The message about unset links lives in a different field for each look: hint on wide
            // screens, intro on the others.
            auto* pageField = qobject_cast<engine::TextField*>(
                h->find(h->app().ecranLarge ? "info.window.hint" : "info.window.intro"));
            ASSERT_NE(pageField, nullptr);
            const QString pageText = pageField->text();
            if (c.cardsOpen) {
                ASSERT_EQ(opened.size(), 14);
                // The order counts as well: entry n - 1 must be the address of card n, since the
                // cards were pressed from 1 to 14.
                for (int n = 1; n <= 14; ++n)
                    EXPECT_EQ(opened[n - 1].toString(),
                              QString("https://site.example.org/spip.php?article%1").arg(articles[n - 1]));
                EXPECT_TRUE(notes(Notifications::lookOf("Info")).isEmpty());
                EXPECT_FALSE(pageText.contains("pas réglés"));
            } else {
                EXPECT_TRUE(opened.isEmpty()) << "a card without its address opens nothing";
                // Said quietly, once however often the cards are tapped.
                EXPECT_EQ(notes(Notifications::lookOf("Info")),
                          QStringList{"Ce lien n'est pas réglé sur cet ordinateur."});
                EXPECT_TRUE(notes(Notifications::lookOf("Error")).isEmpty());
                EXPECT_EQ(pageText, "Les liens de ces cartes ne sont pas réglés sur cet ordinateur.");
                // Cards without an address stay visible, since they still present the
                // applications.
                for (int n = 1; n <= 14; ++n)
                    EXPECT_TRUE(h->find(QString("info.window.clipApp.card%1").arg(n))->isVisible());
            }

            opened.clear();
            h->click("panneauL.menuLateral1.btInfos3");
            Clip* mail = h->find("info.window.btMail");
            ASSERT_NE(mail, nullptr);
            EXPECT_EQ(mail->isVisible(), c.mailShown);
            auto* aboutText = qobject_cast<engine::TextField*>(h->find("info.window.texte"));
            ASSERT_NE(aboutText, nullptr);
            EXPECT_EQ(aboutText->text().contains("Écris-nous"), c.mailShown)
                << "no invitation to write to nobody";
            EXPECT_TRUE(aboutText->text().startsWith("Les comptes, les scores"));
            if (!c.mailShown) {
                // With the button hidden, a text left in its usual place would leave a gap above
                // it.
                EXPECT_NEAR(aboutText->y(), mail->y(), 0.01) << "the text takes the button's place";
            }
            h->click("info.window.btMail");
            // Together with the click above, this makes two requests: both open the mail address
            // when the button is shown, and neither does when it is hidden.
            emit mail->clicked({}); // not even a press that reaches a hidden button
            if (c.mailShown) {
                ASSERT_EQ(opened.size(), 2);
                EXPECT_EQ(opened[0].toEncoded(), "mailto:ecrire@ecole.example.org?subject=Kalkora%202");
            } else {
                EXPECT_TRUE(opened.isEmpty());
            }
        }
    }
}

TEST_F(SidePanelTest, ALinkTheSystemCannotOpenIsSaid) {
    startGuest();
    // Only the first article is given; the other thirteen are zero, which doesn't matter as this
    // test uses the mail link.
    h->app().sidePanel().liens = {"ecrire@ecole.example.org", "https://site.example.org/", {1}};
    // The recorder still notes the address but reports failure, so one recorded link and an Error
    // banner are both expected.
    linksWork = false;
    openPanel();
    h->click("panneauL.menuLateral1.btInfos3");
    h->click("info.window.btMail");
    h->advance(0.5);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(notes(Notifications::lookOf("Error")).contains("Impossible d'ouvrir le lien"));
}

TEST_F(SidePanelTest, GuestLoginEntryWaitsForThePanelThenPicksLoginOrCreation) {
    // btCompte1 leads to the login window if an account exists and to creation if there is none.
    // btCompte2 leads to creation even with an account present.
    struct Case {
        bool withAccount;
        const char* entry;
        const char* window;
    } cases[] = {{true, "btCompte1", "windowLogin"},
                 {false, "btCompte1", "windowAccount"},
                 {true, "btCompte2", "windowAccount"}};
    for (const auto& c : cases) {
        make();
        if (c.withAccount) {
            h->app().sgc().addUser("martin", "tom", "cm1", 3, "5678");
            // Without a default account the app starts as a guest although an account is stored,
            // which is what the first and third cases need.
            h->app().sgc().deleteDefaultUser();
        }
        h->start();
        ASSERT_FALSE(h->app().session().currentUserExist);
        openPanel();
        h->click("panneauL.menuLateral1.btInfos1");
        h->click(QString("panneauL.menuLateral1.") + c.entry);
        EXPECT_EQ(h->find("info"), nullptr) << "the page goes at once";
        EXPECT_FALSE(h->app().sidePanel().infoIsOpen);
        // The two waits, to 0.4 s and then 0.5 s, bracket the 450 ms delay, so a window that comes
        // too early fails as surely as one that comes too late.
        h->advance(0.4);
        EXPECT_EQ(h->find(c.window), nullptr) << "not before 450 ms";
        h->advance(0.1);
        EXPECT_NE(h->find(c.window), nullptr) << c.entry << " " << c.withAccount;
        EXPECT_EQ(h->find("panneauL"), nullptr);
    }
}

TEST_F(SidePanelTest, LoggingOutFromThePanelShowsTheGuestAndKeepsTheDefaultAccount) {
    // Both apps of this test store their data here. The directory is deleted when dir goes out of
    // scope, so it has to outlive the second one.
    QTemporaryDir dir;
    startLoggedIn({.dataDir = dir.path()});
    openPanel();
    h->click("panneauL.menuLateral1.btInfos2");
    h->click("panneauL.menuLateral1.btCompte4");
    EXPECT_EQ(h->find("info"), nullptr);
    h->advance(0.4);
    EXPECT_TRUE(h->app().session().currentUserExist) << "not before 450 ms";
    h->advance(0.1);
    auto& app = h->app();
    EXPECT_FALSE(app.session().currentUserExist);
    EXPECT_TRUE(app.session().currentUser.isEmpty());
    EXPECT_TRUE(app.session().currentUserNom.isEmpty());
    // Frame 18 is the avatar a guest gets; the pupil's avatar must not stay on the menu after
    // logging out.
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 18);
    EXPECT_NE(h->find("profil.bt01"), nullptr);
    EXPECT_NE(h->find("profil.bt02"), nullptr);
    EXPECT_EQ(h->find("profil.val1"), nullptr);
    EXPECT_EQ(h->find("panneauL"), nullptr);
    // The guest panel now offers log in and creation.
    openPanel();
    EXPECT_EQ(h->find("panneauL.menuLateral1")->objectName(), "menuLateral1");
    // The guest's menu goes by the same name as the pupil's, so its entries tell them apart:
    // btCompte3 is gone and btCompte2 is there.
    EXPECT_EQ(h->find("panneauL.menuLateral1.btCompte3"), nullptr);
    EXPECT_NE(h->find("panneauL.menuLateral1.btCompte2"), nullptr);

    // A second app on the same data shows what was saved: logging out ended the session but left
    // the default account in place.
    make({.dataDir = dir.path()});
    h->start();
    EXPECT_TRUE(h->app().session().currentUserExist) << "the default account logs in again";
    EXPECT_EQ(h->app().session().currentUserNom, "DURAND");
}

TEST_F(SidePanelTest, ProfileMenuHangsUnderTheProfileAndTogglesOnItsPresses) {
    for (QSize size : {QSize(1366, 768), QSize(2560, 1600), QSize(1024, 768)}) {
        startLoggedIn({.size = size});
        Clip* profil = h->find("profil");
        h->click("profil");
        Clip* m = h->find("menuProfil");
        ASSERT_NE(m, nullptr);
        // The menu exists from the press on and fades in, so it is nearly transparent now and
        // opaque 0.16 s later.
        EXPECT_NEAR(m->alpha(), 0, 0.05);
        h->advance(0.16);
        EXPECT_NEAR(m->alpha(), 1, 1e-6);
        // Half the height is added because the profile's y is its middle, which puts the menu at
        // its lower edge.
        EXPECT_NEAR(m->y(), profil->y() + profil->height() / 2, 0.01);
        EXPECT_NEAR(m->x(), profil->x(), 0.01);
        const double H = size.height();
        // As narrow as the profile allows, but never below a finger's size.
        EXPECT_NEAR(m->width(), std::max(profil->width() / 1.4, assets::kMenuProfilMinWidth * H / 768), 0.5);
        EXPECT_GE(h->find("menuProfil.bt04")->stageBounds().height(), 56.0 / 768 * H - 0.5);
        EXPECT_LE(m->stageBounds().right(), size.width());

        QPointer<Clip> first = m;
        // The first press starts the closing and the second falls within it. If the second
        // counted, the menu would still be there after 0.21 s.
        h->click("profil");
        h->click("profil"); // while it closes: ignored
        h->advance(0.21);
        // Deleted, hidden or taken out of the scene all count as gone, so the check doesn't depend
        // on when the deletion happens.
        EXPECT_TRUE(first.isNull() || !first->isVisible() || first->parentItem() == nullptr);
        EXPECT_EQ(h->app().sidePanel().menuProfil, nullptr);
        h->click("profil");
        h->advance(0.16);
        ASSERT_NE(h->app().sidePanel().menuProfil, nullptr) << "opens again";
    }
}

TEST_F(SidePanelTest, ProfileMenuWidthFollowsALongName) {
    make();
    auto& sgc = h->app().sgc();
    sgc.addUser("de la fontaine martinez dupont", "marie-christine", "cm2", 7, "1234");
    sgc.deleteDefaultUser();
    // The stored form differs from what was typed: spaces become % and the hyphen becomes _, with
    // the case changed as well. The lookup needs that form, or no default is set and the assertion
    // after start fails.
    sgc.setDefaultUserByName("DE%LA%FONTAINE%MARTINEZ%DUPONT", "Marie_christine", "CM2");
    h->start();
    ASSERT_TRUE(h->app().session().currentUserExist);
    Clip* profil = h->find("profil");
    h->click("profil");
    h->advance(0.2);
    // Makes sure the case is worth testing: with a shorter name the minimum width would win and
    // the next check would be about something else.
    ASSERT_GT(profil->width() / 1.4, assets::kMenuProfilMinWidth) << "a name long enough for the plain rule";
    EXPECT_NEAR(h->find("menuProfil")->width(), profil->width() / 1.4, 0.5);
}

TEST_F(SidePanelTest, LoggingOutFromTheProfileMenuIsImmediate) {
    startLoggedIn();
    h->click("profil");
    h->advance(0.2);
    h->click("menuProfil.bt04");
    // Checked without advancing the clock: unlike the side panel's entry, which waits 450 ms for
    // its slide, this one acts within the press.
    EXPECT_FALSE(h->app().session().currentUserExist);
    EXPECT_EQ(h->app().sidePanel().menuProfil, nullptr);
    EXPECT_NE(h->find("profil.bt01"), nullptr);
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 18);
    h->advance(1);
    // A guest's profile area opens no profile menu.
    h->app().openMenuProfil();
    h->advance(0.2);
    EXPECT_EQ(h->app().sidePanel().menuProfil, nullptr);
}

// Each entry of the profile menu opens its page in place of the main menu,
// "Mes progrès" among them, and the page's close brings the menu back.
TEST_F(SidePanelTest, ProfileMenuEntriesOpenTheirPages) {
    const std::pair<const char*, const char*> entries[] = {
        {"bt01", "MesScores"}, {"bt02", "MesBadges"}, {"bt05", "MesProgres"}};
    for (const auto& [entry, page] : entries) {
        SCOPED_TRACE(page);
        // A fresh app for each entry, so a page that failed to close can't spoil the next one.
        startLoggedIn();
        h->click("profil");
        h->advance(0.2);
        Clip* bt = h->find(QStringLiteral("menuProfil.%1").arg(entry));
        ASSERT_NE(bt, nullptr);
        // An entry partly outside the menu's bounds would mean that the menu wasn't made tall
        // enough for it.
        EXPECT_TRUE(h->find("menuProfil")->stageBounds().contains(bt->stageBounds()));
        ASSERT_TRUE(h->tap(QStringLiteral("menuProfil.%1").arg(entry)));
        h->advance(0.5);
        EXPECT_EQ(h->app().sidePanel().menuProfil, nullptr);
        ASSERT_NE(h->find(page), nullptr);
        EXPECT_EQ(h->find("menu"), nullptr);
        ASSERT_TRUE(h->click(QStringLiteral("%1.btQuitter").arg(page)));
        h->advance(0.5);
        EXPECT_NE(h->find("menu"), nullptr);
    }
}

TEST_F(SidePanelTest, MyAccountEntriesOpenTheAccountPage) {
    startLoggedIn();
    // The account page has two ways in, and both are tried in one session: first the side panel,
    // then, once the page is closed, the profile menu.
    openPanel();
    h->click("panneauL.menuLateral1.btCompte3");
    h->advance(1);
    EXPECT_NE(h->find("MonCompte"), nullptr);
    EXPECT_EQ(h->find("menu"), nullptr) << "the page replaces the main menu";
    EXPECT_EQ(h->find("panneauL"), nullptr);
    EXPECT_FALSE(h->app().sidePanel().menuLateralIsOpen);
    // A shade left over from the panel would cover the account page and take its presses.
    EXPECT_EQ(h->app().cache, nullptr);
    ASSERT_TRUE(h->click("MonCompte.btQuitter"));
    h->advance(0.3);
    ASSERT_NE(h->find("menu"), nullptr);
    h->click("profil");
    h->advance(0.2);
    ASSERT_NE(h->app().sidePanel().menuProfil, nullptr);
    h->click("menuProfil.bt03");
    h->advance(0.5);
    EXPECT_EQ(h->app().sidePanel().menuProfil, nullptr);
    EXPECT_NE(h->find("MonCompte"), nullptr);
    EXPECT_EQ(h->find("menu"), nullptr);
    EXPECT_EQ(h->app().cache, nullptr);
}

TEST_F(SidePanelTest, AccountPagesTearTheMenuDownWithThePanelAndPage) {
    struct Case {
        const char* path;
        bool viaProfil;
    } cases[] = {{"panneauL.menuLateral1.btCompte1", false},
                 {"panneauL.menuLateral1.btCompte2", false},
                 {"menuProfil.bt01", true},
                 {"menuProfil.bt02", true}};
    for (const auto& c : cases) {
        startLoggedIn();
        if (c.viaProfil) {
            h->click("profil");
            h->advance(0.2);
        } else {
            openPanel();
            // An information page is opened first, so that leaving the menu has to remove the
            // page, the panel and the shade together.
            h->click("panneauL.menuLateral1.btInfos1");
        }
        h->click(c.path);
        h->advance(1);
        EXPECT_EQ(h->find("menu"), nullptr) << c.path;
        EXPECT_EQ(h->find("panneauL"), nullptr);
        EXPECT_EQ(h->find("info"), nullptr);
        EXPECT_EQ(h->app().sidePanel().menuProfil, nullptr);
        // The flags matter as much as the clips: one left true would make the panel look open when
        // the main menu is built again.
        EXPECT_FALSE(h->app().sidePanel().menuLateralIsOpen);
        EXPECT_FALSE(h->app().sidePanel().infoIsOpen);
        EXPECT_EQ(h->app().cache, nullptr);
    }
}

} // namespace
