/*
 * Drives the quit window in a complete app: it is asked for from the side panel or with Ctrl+Q,
 * then answered through its buttons or with Escape. A scenario makes and starts the app, then
 * swaps the quitte callback for a counter, so a confirmed quit becomes a number and the test runs
 * on. Presses and keys alternate with advance, because the window needs time to grow and to leave.
 * The later scenarios open it over a login window or a running game, and check that keys stop at
 * it and that the shade and keyboard beneath come back after a cancel.
 */
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "shell/side_panel.h"
#include "shell/side_panel_quit.h"

#include <QApplication>
#include <QKeyEvent>

using engine::Clip;

namespace {

class QuitGameTest : public GameTest {
  protected:
    void startGuest(Harness::Config config = {}) {
        make(config);
        h->start();
        recordQuits();
    }
    // The account has to exist and be the default before start, since that is when the app logs it
    // in. The default is named in its stored form, DURAND / Léa / CE2, not as it was typed.
    void startLoggedIn() {
        make();
        auto& sgc = h->app().sgc();
        sgc.addUser("durand", "léa", "ce2", 7, "1234");
        sgc.setDefaultUserByName("DURAND", "Léa", "CE2");
        h->start();
        recordQuits();
    }
    // Replaces the action of a confirmed quit on the current app. Each make needs it again, as the
    // callback belongs to that app's QuitGame.
    void recordQuits() {
        quitGame().quitte = [this] { ++quits; };
    }
    QuitGame& quitGame() { return h->app().sidePanel().quitGame(); }
    // From the side panel, as a pupil does.
    void quitFromPanel() {
        ASSERT_TRUE(h->click("btMenu"));
        h->advance(0.45);
        ASSERT_TRUE(h->click("panneauL.menuLateral1.btQuitter"));
    }
    // A little longer than the window's own animation, so after this wait it has finished growing
    // or leaving.
    static constexpr double kOpen = QuitGame::kSeconds + 0.05;
    // The text is control character 17, which is what a keyboard delivers for Ctrl+Q, Q being the
    // 17th letter.
    void ctrlQ() { sendKey(Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11")); }
    // Press and release go straight to the stage, so the result doesn't depend on which widget has
    // the system's focus.
    void sendKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(&h->stage(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(&h->stage(), &release);
    }
    // A missing field gives a readable marker with its path, so a failed comparison names it and
    // nothing dereferences null.
    QString textOf(const QString& path) const {
        auto* t = dynamic_cast<engine::TextField*>(h->find(path));
        return t ? t->text() : QStringLiteral("(no text at %1)").arg(path);
    }
    QString texte() const { return textOf(QStringLiteral("fenQuitter.texte")); }

    int quits = 0;
};

TEST_F(QuitGameTest, ThePanelsQuitAsksFirstAndQuitsOnceHoweverOftenItIsPressed) {
    startGuest();
    quitFromPanel();
    ASSERT_TRUE(quitGame().isOpen());
    EXPECT_NE(h->find("fenQuitter"), nullptr);
    // Still growing: its buttons take nothing yet.
    h->click("fenQuitter.btQuitter");
    EXPECT_EQ(quits, 0);
    h->advance(0.45);
    // The panel has slid away from under it.
    EXPECT_EQ(h->find("panneauL"), nullptr);
    EXPECT_FALSE(h->app().sidePanel().menuLateralIsOpen);

    h->click("fenQuitter.btQuitter");
    h->click("fenQuitter.btQuitter");
    h->tap("fenQuitter.btQuitter");
    // Half a second more, so that a quit triggered late by the extra presses would be counted too.
    h->advance(0.5);
    EXPECT_EQ(quits, 1);
}

TEST_F(QuitGameTest, CancelPutsTheWindowAwayAndTheMenuWorksAgain) {
    startGuest();
    quitFromPanel();
    h->advance(kOpen);
    // QPointer turns null once its clip is deleted, which is how the test tells a destroyed window
    // from a hidden one.
    QPointer<Clip> win = h->find("fenQuitter");
    QPointer<Clip> shade = h->app().cache;
    ASSERT_NE(shade, nullptr);
    // The shade keeps the menu from taking a press.
    EXPECT_EQ(h->stage().hitTest(h->centreOf(h->find("btMenu"))), shade.data());

    h->click("fenQuitter.btAnnuler");
    h->click("fenQuitter.btQuitter"); // a second finger, too late
    EXPECT_FALSE(quitGame().isOpen());
    h->advance(kOpen);
    EXPECT_TRUE(win.isNull());
    EXPECT_TRUE(shade.isNull());
    EXPECT_EQ(h->app().cache, nullptr);
    EXPECT_EQ(quits, 0);

    // The menu button and the panel's quit work again.
    quitFromPanel();
    h->advance(kOpen);
    h->click("fenQuitter.btQuitter");
    EXPECT_EQ(quits, 1);
}

TEST_F(QuitGameTest, CtrlQAsksTheSameAndEscapeCancels) {
    startGuest();
    ctrlQ();
    ASSERT_TRUE(quitGame().isOpen());
    EXPECT_EQ(texte(), QStringLiteral("À bientôt !"));
    ctrlQ(); // again while open: still one window, nothing quit
    h->advance(kOpen);
    EXPECT_EQ(quits, 0);
    // find gives back a single clip, so a duplicate window shows up only by counting the root's
    // children.
    int windows = 0;
    for (Clip* c : h->app().root()->childClips())
        windows += c->name() == QLatin1String("fenQuitter");
    EXPECT_EQ(windows, 1);

    sendKey(Qt::Key_Escape);
    EXPECT_FALSE(quitGame().isOpen());
    h->advance(kOpen);
    EXPECT_EQ(h->find("fenQuitter"), nullptr);
    EXPECT_EQ(quits, 0);

    // Escape cancels even while the window is still growing.
    ctrlQ();
    h->advance(0.1);
    sendKey(Qt::Key_Escape);
    h->advance(0.5);
    EXPECT_EQ(h->find("fenQuitter"), nullptr);
    EXPECT_EQ(h->app().cache, nullptr);
    ctrlQ();
    h->advance(kOpen);
    h->click("fenQuitter.btQuitter");
    EXPECT_EQ(quits, 1);
}

TEST_F(QuitGameTest, TheWindowSaysWhatStaysAndFitsEveryScreen) {
    startLoggedIn();
    ctrlQ();
    h->advance(kOpen);
    EXPECT_EQ(texte(), QStringLiteral("Tes scores et tes badges sont déjà enregistrés."));

    for (QSize size :
         {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1600), QSize(600, 900)}) {
        startGuest({.size = size});
        ctrlQ();
        h->advance(kOpen);
        const QRectF win = h->find("fenQuitter")->stageBounds();
        EXPECT_GE(win.left(), 0) << size.width();
        EXPECT_LE(win.right(), size.width()) << size.width();
        // Buttons a finger can hit: 56 px at a height of 768, and more on taller screens.
        const QRectF bt = h->find("fenQuitter.btQuitter")->stageBounds();
        // The smaller of the two scales decides. At 600x900, height gives 65.6 and width 32.8, so
        // at least 32.3 is asked; at 2560x1600, height gives 116.7 and width 140, so at least
        // 116.2.
        EXPECT_GE(bt.height(), std::min(56.0 * size.height() / 768, 56.0 * size.width() / 1024) - 0.5)
            << size.width();
    }
}

TEST_F(QuitGameTest, NoKeyReachesTheCodeKeypadUnderTheWindow) {
    make();
    h->app().sgc().addUser("durand", "léa", "ce2", 7, "1234");
    h->start();
    recordQuits();
    ASSERT_TRUE(h->click("profil.bt01"));
    h->advance(0.45);
    ASSERT_TRUE(h->click("windowLogin.cible.compte_0"));
    h->advance(0.35);
    const QString empty = textOf("windowLogin.mdp");

    ctrlQ();
    h->advance(kOpen);
    // These digits are the account's real code: if they got through, Return would log the pupil in
    // and the session check below would fail.
    for (int d : {1, 2, 3, 4})
        sendKey(Qt::Key_0 + d, Qt::NoModifier, QString::number(d));
    sendKey(Qt::Key_Return);
    EXPECT_EQ(textOf("windowLogin.mdp"), empty) << "the code took keys under the window";
    EXPECT_FALSE(h->app().session().currentUserExist);

    sendKey(Qt::Key_Escape);
    h->advance(kOpen);
    // A single star also proves that the four digits typed earlier were dropped, not held back
    // until the window left.
    sendKey(Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    EXPECT_EQ(textOf("windowLogin.mdp"), QStringLiteral("*")) << "the keyboard types again once it has gone";
    EXPECT_EQ(quits, 0);
}

TEST_F(QuitGameTest, AWindowUnderneathStillTakesItsOwnShadeAwayAfterACancel) {
    make();
    h->app().sgc().addUser("durand", "léa", "ce2", 7, "1234");
    h->start();
    recordQuits();
    ASSERT_TRUE(h->click("profil.bt01"));
    h->advance(0.45);
    // app().cache points at one shade at a time. The quit window puts its own there, so it must
    // hand this one back or the login window could no longer remove it.
    QPointer<Clip> loginShade = h->app().cache;
    ASSERT_NE(loginShade, nullptr);

    ctrlQ();
    h->advance(kOpen);
    sendKey(Qt::Key_Escape);
    h->advance(kOpen);
    EXPECT_EQ(h->app().cache, loginShade) << "the login window's shade is the one shown again";

    ASSERT_TRUE(h->click("windowLogin.btAnnuler"));
    h->advance(0.5);
    EXPECT_EQ(h->find("windowLogin"), nullptr);
    EXPECT_TRUE(loginShade.isNull()) << "a shade left behind would take every press";
    EXPECT_EQ(h->app().cache, nullptr);
    // The menu takes presses again.
    ASSERT_TRUE(h->click("btMenu"));
    h->advance(0.45);
    EXPECT_TRUE(h->app().sidePanel().menuLateralIsOpen);
}

TEST_F(QuitGameTest, InAGameItSaysTheGameIsNotCountedAndGivesTheKeyboardBack) {
    make();
    h->openGame(4);
    recordQuits();
    for (const char* table : {"option1.coche7", "option1.coche8"})
        ASSERT_TRUE(h->click(table));
    h->ticks(2);
    ASSERT_TRUE(h->click("option1.btDemarrer"));
    h->advance(1.0);
    // The baseline is read from the field itself, so the test relies on the answer changing or
    // not, whatever it shows at first.
    const QString before = textOf("exoTables.rep");

    ctrlQ();
    h->advance(kOpen);
    EXPECT_EQ(texte(), QStringLiteral("La partie en cours ne sera pas comptée."));
    sendKey(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(textOf("exoTables.rep"), before);

    sendKey(Qt::Key_Escape);
    h->advance(kOpen);
    sendKey(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_NE(textOf("exoTables.rep"), before) << "the keyboard answers again";
    EXPECT_EQ(quits, 0);
}

} // namespace
