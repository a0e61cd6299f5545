/*
 * Drives the main menu through simulated mouse and touch input and checks its layout, its profile
 * corner, the look of its cards and the screens they lead to. A test builds the app with make(),
 * sets up an account if it needs one, and only then calls start(), which puts the menu on the
 * stage. Pieces are found by their dotted path, and screen changes are followed through the app's
 * screenEntered signal. Time passes only when a test advances it, so animations are given their
 * time before their end values are read.
 */
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "shell/main_menu.h"

#include <QSignalSpy>

using engine::Clip;

namespace {

class MainMenuTest : public GameTest {
  protected:
    // Asks the clip what black is painted as, which shows its tint. The path must exist, as the
    // result of find is used unchecked.
    QColor tintOf(const QString& path) { return h->find(path)->paintColor(Qt::black); }
};

const QColor kCyan(0x5C, 0xCE, 0xFF);

} // namespace

// The limit is width divided by height and belongs to the wide side: 1350 / 1000 = 1.35 is wide,
// 1340 / 1000 = 1.34 is not. 1024 x 768 gives 1.33 and 1366 x 768 about 1.78.
TEST_F(MainMenuTest, WideLayoutFromExactlyOnePointThreeFive) {
    struct Case {
        QSize size;
        bool wide;
    } cases[] = {{{1350, 1000}, true},
                 {{1340, 1000}, false},
                 {{1366, 768}, true},
                 {{1024, 768}, false},
                 {{2560, 1600}, true}};
    for (const auto& c : cases) {
        make({.size = c.size});
        h->start();
        EXPECT_EQ(h->app().ecranLarge, c.wide) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(h->app().largeurScene, c.size.width());
        EXPECT_EQ(h->app().hauteurScene, c.size.height());
    }
}

// A card for each of the six games, each with the parts the menu animates,
// one frame a game, showing its own.
TEST_F(MainMenuTest, EachGameHasItsCardWithItsParts) {
    make();
    h->start();
    for (int n = 1; n <= 6; ++n) {
        // The number is padded to two digits: 1 gives "menu.bt01".
        const QString b = QStringLiteral("menu.bt%1").arg(n, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(qPrintable(b));
        for (const char* part : {"fond", "fond.deco", "fond.contour", "arrow"})
            EXPECT_TRUE(h->find(b + "." + part)) << part;
        for (const char* part : {"titreBouton", "sousTitre", "icone", "image", "dot"}) {
            Clip* c = h->find(b + "." + part);
            // Ends the test here if a part is missing, since the next lines use the pointer.
            ASSERT_TRUE(c) << part;
            EXPECT_EQ(c->totalFrames(), 6) << part;
            EXPECT_EQ(c->currentFrame(), n) << part;
        }
    }
    EXPECT_FALSE(h->find("menu.bt07"));
}

// The profile corner has two forms: a guest gets the two buttons and no name fields, a pupil who
// is logged in gets the names.
TEST_F(MainMenuTest, GuestSeesTheTwoButtonsAndPictureOne) {
    make();
    h->start();
    EXPECT_EQ(h->app().currentScreen(), 2);
    EXPECT_FALSE(h->app().session().currentUserExist);
    ASSERT_NE(h->find("profil.bt01"), nullptr);
    ASSERT_NE(h->find("profil.bt02"), nullptr);
    EXPECT_EQ(h->find("profil.val1"), nullptr);
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 1);
}

TEST_F(MainMenuTest, DefaultAccountIsLoggedInWithItsNamesShownAndItsPicture) {
    make();
    auto& sgc = h->app().sgc();
    // The account must be there before start(), which logs the default user in. Names are given
    // here as typed, but looked up below in their stored form, with % for a space and _ for a
    // hyphen.
    sgc.addUser("dupont martin", "jean-pierre", "cm2", 17, "1234");
    sgc.deleteDefaultUser();
    sgc.setDefaultUserByName("DUPONT%MARTIN", "Jean_pierre", "CM2");
    h->start();
    auto& app = h->app();
    EXPECT_TRUE(app.session().currentUserExist);
    // The three parts are joined by hyphens. With the first name's own hyphen stored as _, those
    // in the whole name only separate its parts.
    EXPECT_EQ(app.session().currentUser, "DUPONT%MARTIN-Jean_pierre-CM2");
    EXPECT_EQ(app.session().currentUserNom, "DUPONT%MARTIN");
    EXPECT_EQ(app.session().currentUserPrenom, "Jean_pierre");
    EXPECT_EQ(app.session().currentUserClasse, "CM2");
    EXPECT_EQ(app.session().currentUserImage, 17);
    // The fields show the names with their space and hyphen put back, not the stored form.
    EXPECT_EQ(qobject_cast<engine::TextField*>(h->find("profil.val1"))->text(), "Jean-pierre");
    EXPECT_EQ(qobject_cast<engine::TextField*>(h->find("profil.val2"))->text(), "DUPONT MARTIN");
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 17);
}

TEST_F(MainMenuTest, PiecesFollowTheScreenHeight) {
    for (QSize size : {QSize(1366, 768), QSize(1024, 768), QSize(2560, 1600)}) {
        make({.size = size});
        h->start();
        // Sizes follow the height alone, from figures for a height of 768: the menu is 525 high
        // there and 525 / 768 * 1600 = 1093.75 at 2560 x 1600. The width only serves to centre
        // pieces or to count from the right edge.
        const double H = size.height(), W = size.width();
        EXPECT_NEAR(h->find("menu")->height(), 525 / 768.0 * H, 0.5);
        EXPECT_NEAR(h->find("menu")->boundsInParent().center().x(), W / 2, 0.5);
        EXPECT_NEAR(h->find("menu")->boundsInParent().center().y(), 0.55 * H, 0.5);
        EXPECT_NEAR(h->find("titre")->height(), 35.5 / 768 * H, 0.5);
        EXPECT_NEAR(h->find("titre")->boundsInParent().center().x(), W / 2, 0.5);
        EXPECT_NEAR(h->find("btMenu")->height(), 55 / 768.0 * H, 0.5);
        // The profile's right edge sits at W - 0.065 H.
        EXPECT_NEAR(h->find("profil")->boundsInParent().right(), W - 0.065 * H, 1.0);
        // Nothing of the menu leaves the screen.
        QRectF all = h->find("menu")->stageBounds();
        EXPECT_GE(all.left(), 0);
        EXPECT_LE(all.right(), W);
    }
}

TEST_F(MainMenuTest, HoverHighlightsAndLeavingRestoresTheNormalLook) {
    make();
    h->start();
    // Only the pointer moves, without a press. The 0.4 s after it let the highlight reach its end,
    // as the values below are compared exactly.
    h->moveTo("menu.bt03");
    h->advance(0.4);
    EXPECT_EQ(tintOf("menu.bt03.fond.contour"), kCyan);
    EXPECT_EQ(tintOf("menu.bt03.icone"), kCyan);
    EXPECT_EQ(tintOf("menu.bt03.titreBouton"), QColor(0xF3, 0x6E, 0x96));
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.fond.deco")->alpha(), 1);
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.arrow")->alpha(), 1);
    // The arrow and the subtitle both slide by 20: from -101 to -81 and from -91 to -71.
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.arrow")->x(), -81);
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.sousTitre")->x(), -71);
    EXPECT_EQ(h->find("menu.bt03.fond")->dropShadow().color, QColor(Qt::white));

    // A point away from the cards, so that the highlight is undone and not passed on to another
    // card.
    h->moveAt({5, 700});
    h->advance(0.4);
    EXPECT_EQ(tintOf("menu.bt03.fond.contour"), QColor(0x61, 0x6C, 0x8E));
    EXPECT_EQ(tintOf("menu.bt03.icone"), QColor(0xA0, 0xAC, 0xCE));
    EXPECT_EQ(tintOf("menu.bt03.titreBouton"), QColor(0xCF, 0xD2, 0xDC));
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.arrow")->alpha(), 0);
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.arrow")->x(), -101);
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.sousTitre")->x(), -91);
    EXPECT_DOUBLE_EQ(h->find("menu.bt03.fond")->dropShadow().blurX, 15);
    // The other buttons never moved.
    EXPECT_DOUBLE_EQ(h->find("menu.bt01.arrow")->alpha(), 0);
}

// A finger has no hover before it presses, so the press itself must bring the highlight. The
// screen changes only when the finger is lifted.
TEST_F(MainMenuTest, ATouchPressHighlightsBeforeTheClickEntersTheGame) {
    make();
    h->start();
    QSignalSpy entered(&h->app(), &App::screenEntered);
    QPointF p = h->centreOf(h->find("menu.bt01"));
    h->touchDown(1, p);
    h->advance(0.4);
    EXPECT_EQ(tintOf("menu.bt01.fond.contour"), kCyan);
    EXPECT_EQ(entered.count(), 0);
    h->touchUp(1, p);
    // Must hold before first() is called, which is not allowed on an empty list.
    ASSERT_GE(entered.count(), 1);
    EXPECT_EQ(entered.first().first().toInt(), 4);
}

// Card n leads to screen n + 3, so the first gives 4 and the sixth 9. Each visit ends with the
// back button, because the next click needs the menu on the stage again.
TEST_F(MainMenuTest, EachButtonEntersItsOwnScreen) {
    make();
    h->start();
    {
        QSignalSpy entered(&h->app(), &App::screenEntered);
        ASSERT_TRUE(h->click("menu.bt01"));
        ASSERT_EQ(entered.count(), 1);
        EXPECT_EQ(entered.first().first().toInt(), 4);
        EXPECT_NE(h->find("option1"), nullptr); // the quiz's options
        EXPECT_EQ(h->find("menu"), nullptr);
        ASSERT_TRUE(h->click("option1.btBack"));
        // Gives the change of screen time to finish before the menu is looked for.
        h->advance(1.0);
        ASSERT_NE(h->find("menu"), nullptr);
    }
    for (int n = 2; n <= 6; ++n) {
        // A new spy for each card, so that first() is the screen this click entered and not one
        // from an earlier round.
        QSignalSpy entered(&h->app(), &App::screenEntered);
        ASSERT_TRUE(h->click(QStringLiteral("menu.bt%1").arg(n, 2, 10, QLatin1Char('0'))));
        ASSERT_GE(entered.count(), 1) << n;
        EXPECT_EQ(entered.first().first().toInt(), n + 3);
        if (n == 2) {
            // The Target number game's options, and back.
            EXPECT_NE(h->find("option2"), nullptr);
            ASSERT_TRUE(h->click("option2.btBack"));
            h->advance(1.0);
        }
        if (n == 3) {
            // The Dominoes' options, and back.
            EXPECT_NE(h->find("option3"), nullptr);
            ASSERT_TRUE(h->click("option3.btBack"));
            h->advance(1.0);
        }
        if (n == 4) {
            // The Duel's options, and back.
            EXPECT_NE(h->find("option1.switchDelaiT"), nullptr);
            ASSERT_TRUE(h->click("option1.btBack"));
            h->advance(1.0);
        }
        if (n == 5) {
            // The Duel with bonuses' options, and back.
            auto* titre = qobject_cast<engine::TextField*>(h->find("option1.titre"));
            ASSERT_NE(titre, nullptr);
            // Other games' options are also named option1, so the title is what tells this screen
            // apart.
            EXPECT_EQ(titre->text(), "Duel bonus");
            ASSERT_TRUE(h->click("option1.btBack"));
            h->advance(1.0);
        }
        if (n == 6) {
            // The Space race's options, and back.
            EXPECT_NE(h->find("optionDuo3"), nullptr);
            ASSERT_TRUE(h->click("optionDuo3.btBack"));
            h->advance(1.0);
        }
        // Each game leads back to a menu built afresh.
        EXPECT_EQ(h->app().currentScreen(), 2);
        EXPECT_NE(h->find("menu"), nullptr);
    }
}

TEST_F(MainMenuTest, LeavingTheMenuReleasesAllSixButtons) {
    make();
    h->start();
    // QPointer turns null when its clip is deleted, so the loop below can tell a living button
    // from a dead one.
    QList<QPointer<Clip>> buttons;
    for (int n = 1; n <= 6; ++n)
        buttons << h->find(QStringLiteral("menu.bt%1").arg(n, 2, 10, QLatin1Char('0')));
    // Called directly, so that the buttons are released while no game screen takes the menu's
    // place.
    h->app().mainMenu().nettoyageMain();
    QSignalSpy entered(&h->app(), &App::screenEntered);
    for (auto& b : buttons) {
        ASSERT_TRUE(b); // still alive until the event is over
        // The signals are sent by hand, as a simulated click might not reach a card that is being
        // removed. Any handler still connected would enter a screen or start a tween, and the two
        // checks after the loop would notice.
        engine::PointerEvent e{b, b, {}, 0};
        emit b->clicked(e);
        emit b->rollOver(e);
    }
    EXPECT_EQ(entered.count(), 0);
    EXPECT_FALSE(h->app().tweens().active());
    // The pieces go only once time has passed. The background, fondScene, is not part of the menu
    // and must stay.
    h->advance(0.5);
    EXPECT_EQ(h->find("menu"), nullptr);
    EXPECT_EQ(h->find("titre"), nullptr);
    EXPECT_EQ(h->find("profil"), nullptr);
    EXPECT_EQ(h->find("btMenu"), nullptr);
    EXPECT_NE(h->find("fondScene"), nullptr);
}

TEST_F(MainMenuTest, LeavingWhileAButtonAnimatesTouchesNoDeletedNode) {
    make();
    h->start();
    h->moveTo("menu.bt02");
    // Shorter than the 0.4 s given to the highlight elsewhere, so the click comes while the card
    // is still moving.
    h->advance(0.1);
    h->click("menu.bt02");
    h->advance(1.0); // ASan reports any touch of the old menu
    ASSERT_TRUE(h->click("option2.btBack"));
    h->advance(1.0);
    EXPECT_NE(h->find("menu"), nullptr);
}

// The shade starts fully transparent, yet it already takes the presses: blocking depends on its
// place over the menu and not on being seen.
TEST_F(MainMenuTest, TheShadeStopsPressesOnTheMenu) {
    make();
    h->start();
    auto* shade = h->app().addCache();
    EXPECT_DOUBLE_EQ(shade->alpha(), 0);
    EXPECT_EQ(h->app().cache, shade);
    QSignalSpy entered(&h->app(), &App::screenEntered);
    h->click("menu.bt01");
    EXPECT_EQ(entered.count(), 0);
    // It covers the whole stage, 1366 x 768 here, so no card is left uncovered at an edge.
    EXPECT_EQ(shade->stageBounds(), QRectF(0, 0, 1366, 768));
}

TEST_F(MainMenuTest, MenuHandlersAreCalledByName) {
    make();
    h->start();
    int panel = 0, login = 0, create = 0;
    // Replacing the three handlers keeps the real panels from opening, so the later clicks still
    // find the menu uncovered. Starting as a guest is needed too, as the two profile buttons exist
    // only then.
    h->app().onOpenPanneauL = [&] { ++panel; };
    h->app().onConnectUser = [&] { ++login; };
    h->app().onCreateAccount = [&] { ++create; };
    h->click("btMenu");
    h->click("profil.bt01");
    h->click("profil.bt02");
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(login, 1);
    EXPECT_EQ(create, 1);
}
