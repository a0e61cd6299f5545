/*
 * Plays the pupil's account page inside a running game, pressing buttons by their dotted clip path
 * and moving time on by hand, then compares what the screen shows with what the store and the
 * session hold. The usual path is startPupil, openPage, openWindow, then a button of the window
 * that opened. The store sits in a temporary folder that outlasts one game, so a restarted game
 * can show what was really written. Where a test loops, it drops the game before the next pass
 * builds another. Steps on screen take time, so a check made right after a click tests what
 * happens at once, and one made after an advance tests the settled state.
 */
#include "support/fixture_gtest.h"

#include "avatar_grid_helpers.h"
#include "store_test_helpers.h"

#include "accounts/my_account.h"
#include "accounts/my_account_assets.h"
#include "accounts/my_pages.h"
#include "engine/text_field.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

using engine::Clip;
using engine::TextField;

namespace {

class MyAccountTest : public GameTest {
  protected:
    // Léa LE GALL, CM1-B, picture 12, password 1234; the default account
    // unless `isDefault` is false (then another pupil is the default).
    void startPupil(bool isDefault = true, QSize size = {1366, 768}) {
        make({.size = size, .dataDir = dir.path()});
        auto& sgc = h->app().sgc();
        // The names are typed in lower case here, but the store is asked for them below as
        // "LE%GALL", "Anne_marie" and "CM1_B": a space becomes % and a hyphen becomes _. Some
        // tests call startPupil again on the same folder, so these accounts may already exist at
        // this point.
        sgc.addUser("le gall", "anne-marie", "cm1-b", 12, "1234");
        sgc.addUser("martin", "paul", "ce2", 3, "5678");
        // Clearing the mark before setting it makes the outcome independent of any default that
        // was there before.
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("LE%GALL", "Anne_marie", "CM1_B");
        // Start-up logs in the default account, so the mark must be set before this call.
        h->start();
        // A failing ASSERT leaves only this helper, not the test that called it; the test then
        // runs on with the failure recorded.
        ASSERT_TRUE(h->app().session().currentUserExist);
        // Start-up opens Léa as the default; then Paul takes the mark if asked.
        if (!isDefault) {
            // The mark moves after start-up, so the session stays with kLea while the store names
            // kPaul as the default.
            sgc.deleteDefaultUser();
            sgc.setDefaultUser(kPaul);
        }
    }
    // Opens the page by a direct call rather than through the menu. It needs a logged-in pupil,
    // because a guest gets no page and the assertion would fail.
    void openPage() {
        account().afficheMonCompte();
        h->advance(0.1);
        ASSERT_TRUE(account().monCompte);
    }
    // Opens a window from its page button and waits until it is fully open.
    void openWindow(const char* button) {
        // `button` is the name inside the page, without the "MonCompte." prefix. The wait matters
        // because a window ignores presses on its buttons while it is still opening.
        ASSERT_TRUE(h->click(QStringLiteral("MonCompte.") + button));
        h->advance(0.5);
    }
    // Restarts the game on the same store, as the next start-up would.
    void restart() {
        // The old game must be gone before the new one opens the same folder. Whatever lived only
        // in memory is lost here, so checks made afterwards prove what the store kept.
        h.reset();
        make({.size = {1366, 768}, .dataDir = dir.path()});
        h->start();
    }
    MyAccount& account() { return h->app().myAccount(); }
    // A missing clip or one of another class gives the placeholder text, so a comparison fails
    // with a readable message instead of a null pointer being followed. A test that expects an
    // empty string therefore also proves that the field exists.
    QString text(const QString& path) const {
        auto* t = qobject_cast<TextField*>(h->find(path));
        return t ? t->text() : QStringLiteral("<no text field>");
    }
    // Collects the texts of the banners of one kind, told apart by their frame, from the root's
    // direct children. It sees only banners still on screen, so it must be called before they
    // leave; a long advance before the call would make the list empty.
    QStringList notes(const QString& kind) const {
        QStringList out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf(kind))
                out << c->childAs<TextField>("texte")->text();
        return out;
    }
    // Confirms the deletion window that is open, then gives the account's code, up to the
    // account's removal.
    void confirmDeletion(const QString& code = "1234") {
        // The confirmation window must already be fully open, as openWindow("btSuppression")
        // leaves it.
        ASSERT_TRUE(h->click("fenConfirm.btContinuer"));
        // One window gives way to another here, hence a longer wait than openWindow's.
        h->advance(0.7);
        ASSERT_TRUE(h->find("fenPassword")) << "the code is asked for";
        typeDigits(code);
        ASSERT_TRUE(h->click("fenPassword.btContinuer"));
        h->advance(0.5);
    }
    // In the open password window, gives the current code so that the new one can be typed.
    void giveCurrentCode() {
        // Works only while the account's code is still 1234 and no wait is running. The same
        // window stays open and moves on to its second step, which the changed title proves.
        typeDigits("1234");
        ASSERT_TRUE(h->click("fenPassword.btContinuer"));
        h->advance(0.1);
        ASSERT_EQ(text("fenPassword.titre"), "Nouveau mot de passe");
    }
    // Presses one key per character: "40960" clicks t4, t0, t9, t6 and t0. An empty string presses
    // nothing.
    void typeDigits(const QString& digits) {
        for (QChar d : digits)
            ASSERT_TRUE(h->click(QStringLiteral("fenPassword.clavier.t") + d));
    }

    // An account's key is its stored name, first name and class joined by hyphens. Hyphens inside
    // a part are written as _, so the two left in this key are the separators.
    const QString kLea = QStringLiteral("LE%GALL-Anne_marie-CM1_B");
    const QString kPaul = QStringLiteral("MARTIN-Paul-CE2");
    QTemporaryDir dir;
};

TEST_F(MyAccountTest, PageReplacesTheMenuAndShowsTheAccountInWords) {
    // One wide and one 4:3 screen, as the edge that limits the card's size can change with the
    // screen's shape.
    for (QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        startPupil(true, size);
        ASSERT_TRUE(h->app().mainMenu().menu);
        openPage();
        EXPECT_FALSE(h->app().mainMenu().menu) << "the page replaces the main menu";
        Clip* page = h->find("MonCompte");
        ASSERT_EQ(page, account().monCompte);
        const double W = size.width(), H = size.height();
        // The card fills the screen but keeps 24 px or more from its edges.
        const QRectF card = page->mapRectToScene(QRectF(-assets::kMonCompteW / 2, -assets::kMonCompteH / 2,
                                                        assets::kMonCompteW, assets::kMonCompteH));
        // The smallest of the four margins must be at least 24, and the smaller of left and top at
        // most 40. Margins of 200 at the sides and 30 above and below would pass: the card may be
        // loose one way but must nearly fill the other.
        EXPECT_GE(std::min({card.left(), card.top(), W - card.right(), H - card.bottom()}), 24) << W;
        EXPECT_LE(std::min(card.left(), card.top()), 40) << W;
        EXPECT_DOUBLE_EQ(page->x(), W / 2);
        EXPECT_DOUBLE_EQ(page->y(), H / 2);
        // The page turns the stored form back into words: LE%GALL is shown as LE GALL, and CM1_B
        // as CM1-B.
        EXPECT_EQ(text("MonCompte.nom"), "LE GALL");
        EXPECT_EQ(text("MonCompte.prenom"), "Anne-marie");
        EXPECT_EQ(text("MonCompte.classe"), "CM1-B");
        // A picture's number is also the frame its clip stands on.
        EXPECT_EQ(h->find("MonCompte.imgAvatar")->currentFrame(), 12);
        EXPECT_EQ(h->find("MonCompte.clipCompte")->currentFrame(), 2);
        h.reset();
    }
}

TEST_F(MyAccountTest, PictureIsReadFromTheStore) {
    startPupil();
    h->app().sgc().updateNumImage(31);
    h->app().session().currentUserImage = 2; // stale: the page trusts the store
    openPage();
    EXPECT_EQ(h->find("MonCompte.imgAvatar")->currentFrame(), 31);
    // Opening the page also corrects the session's copy, here from 2 to 31.
    EXPECT_EQ(h->app().session().currentUserImage, 31);
}

TEST_F(MyAccountTest, DefaultSwitchGoesBothWaysAndTheNextStartUpFollows) {
    startPupil(true);
    openPage();
    // The button on show is the one that would change the state, so an account that is the default
    // offers btNoDefaut. Exactly one of the two is visible at a time.
    EXPECT_TRUE(h->find("MonCompte.btNoDefaut")->isVisible());
    EXPECT_FALSE(h->find("MonCompte.btDefaut")->isVisible());

    ASSERT_TRUE(h->click("MonCompte.btNoDefaut"));
    h->advance(0.2);
    EXPECT_TRUE(h->find("MonCompte.btDefaut")->isVisible());
    EXPECT_FALSE(h->find("MonCompte.btNoDefaut")->isVisible());
    EXPECT_TRUE(notes("Info").contains("Ce compte n'est plus le compte par défaut."));
    EXPECT_FALSE(h->app().sgc().hasDefaultUser());
    // The hidden button no longer answers: a second press of the same place
    // lands on btDefaut, which switches back.
    ASSERT_TRUE(h->click("MonCompte.btDefaut"));
    h->advance(0.2);
    EXPECT_TRUE(h->find("MonCompte.btNoDefaut")->isVisible());
    EXPECT_TRUE(notes("Success").contains("Ce compte est le compte par défaut."));
    EXPECT_EQ(h->app().sgc().getDefaultUser(), kLea);

    ASSERT_TRUE(h->click("MonCompte.btNoDefaut"));
    h->advance(0.2);
    // The mark was removed again just above, so the new game finds no default account to open.
    restart();
    EXPECT_FALSE(h->app().session().currentUserExist) << "no default account: the game starts as a guest";
}

TEST_F(MyAccountTest, MakingThisAccountTheDefaultTakesTheMarkFromAnother) {
    startPupil(false);
    ASSERT_EQ(h->app().sgc().getDefaultUser(), kPaul);
    openPage();
    EXPECT_TRUE(h->find("MonCompte.btDefaut")->isVisible());
    EXPECT_FALSE(h->find("MonCompte.btNoDefaut")->isVisible());
    ASSERT_TRUE(h->click("MonCompte.btDefaut"));
    h->advance(0.2);
    EXPECT_EQ(h->app().sgc().getDefaultUser(), kLea);
    restart();
    ASSERT_TRUE(h->app().session().currentUserExist);
    // Start-up can open one account only, so the restart shows whose mark counts, beyond what the
    // running store answers.
    EXPECT_EQ(h->app().session().currentUser, kLea) << "only one account carries the default mark";
}

TEST_F(MyAccountTest, QuittingRebuildsTheMenuAndTheTabsLeadToTheOtherPages) {
    struct Case {
        const char* button;
        const char* after;
    } cases[] = {{"btQuitter", "menu"}, {"bt01", "MesScores"}, {"bt02", "MesBadges"}};
    // Each way out needs a page of its own, so every case builds a new game.
    for (const auto& c : cases) {
        startPupil();
        openPage();
        ASSERT_TRUE(h->click(QStringLiteral("MonCompte.") + c.button)) << c.button;
        h->advance(0.2);
        EXPECT_FALSE(h->find("MonCompte")) << c.button;
        // The member must be cleared together with the clip, or later code would take the page for
        // still open.
        EXPECT_FALSE(account().monCompte) << c.button;
        EXPECT_TRUE(h->find(c.after)) << c.button;
        // Compares two truth values: the main menu exists after btQuitter and must be absent on
        // the two tab pages.
        EXPECT_EQ(h->app().mainMenu().menu != nullptr, QString(c.after) == "menu") << c.button;
        h.reset();
    }
}

TEST_F(MyAccountTest, PasswordWithTooFewDigitsIsRefusedAndTheOldOneKept) {
    struct Case {
        const char* what;
        QString digits;
        // When true, the digit typed is removed again with the keypad's back key, so the window
        // receives an empty entry by another route than typing nothing.
        bool takeOneBack;
    } cases[] = {{"nothing typed", "", false},
                 {"one digit typed and taken back", "7", true},
                 {"three digits", "987", false}};
    for (const auto& c : cases) {
        startPupil();
        openPage();
        openWindow("btPassword");
        // The length rule concerns the new code, so the window must first be taken past the step
        // that asks for the current one.
        giveCurrentCode();
        Clip* w = h->find("fenPassword");
        ASSERT_EQ(w, account().fenPassword) << c.what;
        // The keypad's own OK key is hidden here; the window's btContinuer hands over the digits.
        EXPECT_FALSE(h->find("fenPassword.clavier.toucheOK")->isVisible());
        EXPECT_DOUBLE_EQ(h->find("fenPassword.erreur")->alpha(), 0);
        typeDigits(c.digits);
        if (c.takeOneBack) {
            ASSERT_TRUE(h->click("fenPassword.clavier.toucheBack"));
            // With its last digit taken back, the field returns to its prompt rather than staying
            // blank.
            EXPECT_EQ(text("fenPassword.mdp"), "Saisir le Mot de Passe") << c.what;
        }
        ASSERT_TRUE(h->click("fenPassword.btContinuer"));
        h->advance(0.5);
        EXPECT_DOUBLE_EQ(h->find("fenPassword.erreur")->alpha(), 1) << c.what;
        EXPECT_TRUE(h->find("fenPassword")) << c.what << ": the window stays open";
        // The store is asked directly, so the check does not rest on what the window shows.
        EXPECT_TRUE(h->app().sgc().checkPassword(kLea, "1234")) << c.what;
        h.reset();
    }
}

TEST_F(MyAccountTest, NewPasswordShowsStarsAndOnlyTheNewDigitsLogIn) {
    startPupil();
    openPage();
    openWindow("btPassword");
    giveCurrentCode();
    typeDigits("40960");
    EXPECT_EQ(text("fenPassword.mdp"), "*****") << "the digits are never shown";
    // The keypad holds the real digits while the field shows one star for each, five for "40960".
    EXPECT_EQ(account().keypad().typedPassword(), "40960");
    ASSERT_TRUE(h->click("fenPassword.btContinuer"));
    // Checked before time moves on: the wipe belongs to the click itself, not to the closing of
    // the window.
    EXPECT_TRUE(account().keypad().typedPassword().isEmpty()) << "the digits are wiped once handed over";
    h->advance(0.5);
    EXPECT_FALSE(h->find("fenPassword"));
    EXPECT_FALSE(h->app().cache);
    EXPECT_TRUE(notes("Success").contains("Mot de passe modifié avec succès"));
    EXPECT_TRUE(h->app().sgc().checkPassword(kLea, "40960"));
    EXPECT_FALSE(h->app().sgc().checkPassword(kLea, "1234"));
    EXPECT_TRUE(h->find("MonCompte")) << "the page stays";
}

TEST_F(MyAccountTest, PasswordThatCannotBeWrittenIsReportedAsAFailure) {
    startPupil();
    openPage();
    openWindow("btPassword");
    giveCurrentCode();
    typeDigits("5555");
    // The account's row disappears from the list behind the page's back.
    h->app().sgc().setCurrentUser(QStringLiteral("NOBODY-Here-CP"));
    ASSERT_TRUE(h->click("fenPassword.btContinuer"));
    h->advance(0.5);
    EXPECT_TRUE(notes("Error").contains("Mot de passe non modifié"));
    EXPECT_FALSE(notes("Success").contains("Mot de passe modifié avec succès"));
    EXPECT_FALSE(h->find("fenPassword")) << "the window closes";
    EXPECT_TRUE(h->app().sgc().checkPassword(kLea, "1234"));
}

TEST_F(MyAccountTest, CancelledPasswordWindowChangesNothingAndLetsThePageWorkAgain) {
    startPupil();
    openPage();
    openWindow("btPassword");
    typeDigits("8888");
    ASSERT_TRUE(h->click("fenPassword.btQuitter"));
    // Cancelling wipes the typed digits at once, before the window has finished closing.
    EXPECT_TRUE(account().keypad().typedPassword().isEmpty());
    h->advance(0.5);
    EXPECT_FALSE(h->find("fenPassword"));
    EXPECT_FALSE(h->app().cache);
    EXPECT_TRUE(h->app().sgc().checkPassword(kLea, "1234"));
    EXPECT_FALSE(h->app().sgc().checkPassword(kLea, "8888"));
    // The page's buttons answer again once the shade has gone.
    openWindow("btImage");
    EXPECT_TRUE(h->find("fenImage"));
}

TEST_F(MyAccountTest, WindowButtonsWaitUntilTheWindowIsOpen) {
    startPupil();
    openPage();
    ASSERT_TRUE(h->click("MonCompte.btSuppression"));
    // Short enough to land in the middle of the opening, which the alpha below 1 confirms; a
    // longer wait would make the early press an ordinary one.
    h->advance(0.1);
    Clip* w = h->find("fenConfirm");
    ASSERT_TRUE(w);
    EXPECT_LT(w->alpha(), 1);
    // The result is left unchecked on purpose: what counts is that the press has no effect, seen
    // below once the opening has had time to finish.
    h->click("fenConfirm.btContinuer");
    h->advance(0.6);
    EXPECT_TRUE(h->app().session().currentUserExist) << "a press during the opening does nothing";
    EXPECT_TRUE(h->find("fenConfirm"));
    EXPECT_DOUBLE_EQ(w->alpha(), 1);
    EXPECT_NEAR(w->height(), 768 / 4.0, 0.5) << "a quarter of the screen height";
}

TEST_F(MyAccountTest, PictureWindowWrapsRoundAndConfirmingChangesPageStoreAndMenu) {
    startPupil();
    // Picture 48 lies on the grid's last page, so one step forward must wrap from 4 to 1 and one
    // step back from 1 to 4.
    h->app().sgc().updateNumImage(48);
    openPage();
    openWindow("btImage");
    Clip* grid = h->find("fenImage.grilleAvatars");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->currentFrame(), 4) << "the grid opens on the page of the pupil's picture";
    EXPECT_TRUE(h->find("fenImage.grilleAvatars.avatar48.coche")->isVisible());
    ASSERT_TRUE(h->click("fenImage.grilleAvatars.btPageSuiv"));
    h->advance(0.3);
    EXPECT_EQ(grid->currentFrame(), 1);
    ASSERT_TRUE(h->click("fenImage.grilleAvatars.btPagePrec"));
    h->advance(0.3);
    EXPECT_EQ(grid->currentFrame(), 4);
    ASSERT_TRUE(pickAvatar(*h, "fenImage.grilleAvatars", 2));
    EXPECT_EQ(account().imageShown(), 2);
    ASSERT_TRUE(h->click("fenImage.btContinuer"));
    // No time passes between the click and these checks: the page and the store change on the
    // press, while the banner waits until the window has closed.
    EXPECT_EQ(h->find("MonCompte.imgAvatar")->currentFrame(), 2) << "the page changes at once";
    EXPECT_EQ(h->app().sgc().getNumImage(kLea), 2);
    EXPECT_FALSE(notes("Success").contains("Image du compte modifiée avec succès")) << "only once closed";
    h->advance(0.5);
    EXPECT_FALSE(h->find("fenImage"));
    EXPECT_TRUE(notes("Success").contains("Image du compte modifiée avec succès"));
    h->advance(6); // the banner lies over the quit button until it has gone
    ASSERT_TRUE(h->click("MonCompte.btQuitter"));
    h->advance(0.2);
    ASSERT_TRUE(h->find("menu.modeSolo.imgAvatar"));
    // Quitting builds the menu anew, and both places that show the pupil's picture must have the
    // new one.
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 2);
    ASSERT_TRUE(h->find("profil.avatar"));
    EXPECT_EQ(h->find("profil.avatar")->currentFrame(), 2);
}

TEST_F(MyAccountTest, CancelledPictureWindowKeepsThePicture) {
    startPupil();
    openPage();
    ASSERT_TRUE(h->tap("MonCompte.btImage")); // fingers work as well as the mouse
    h->advance(0.5);
    ASSERT_TRUE(pickAvatar(*h, "fenImage.grilleAvatars", 13, true));
    // This is the choice held by the window; cancelling must drop it without touching the page,
    // the store or the session.
    EXPECT_EQ(account().imageShown(), 13);
    ASSERT_TRUE(h->tap("fenImage.btQuitter"));
    h->advance(0.5);
    EXPECT_FALSE(h->find("fenImage"));
    EXPECT_EQ(h->find("MonCompte.imgAvatar")->currentFrame(), 12);
    EXPECT_EQ(h->app().sgc().getNumImage(kLea), 12);
    EXPECT_EQ(h->app().session().currentUserImage, 12);
}

TEST_F(MyAccountTest, CancelledDeletionKeepsTheAccount) {
    startPupil();
    // Two rows, one of zeros and one game played. Finding two rows again after the cancelled
    // deletion shows that nothing was erased.
    h->app().sgc().updateScores(
        "T", QJsonArray{QJsonArray{0, 0, 0, 0, 0, 0, 0}, QJsonArray{"01/12/2026", 10, 6, "2-3", 1, 8, 900}});
    openPage();
    openWindow("btSuppression");
    ASSERT_TRUE(h->click("fenConfirm.btQuitter"));
    h->advance(0.5);
    EXPECT_FALSE(h->find("fenConfirm"));
    EXPECT_TRUE(h->find("MonCompte"));
    EXPECT_TRUE(h->app().session().currentUserExist);
    EXPECT_EQ(h->app().sgc().getScores("T").size(), 2);
    EXPECT_TRUE(h->app().sgc().checkPassword(kLea, "1234"));
}

TEST_F(MyAccountTest, DeletionErasesEverythingAndLeadsToTheGuestMenu) {
    startPupil();
    // This reference belongs to the running game and stays usable across the deletion, but not
    // past restart(), which destroys that game.
    auto& sgc = h->app().sgc();
    sgc.updateScores(
        "T", QJsonArray{QJsonArray{0, 0, 0, 0, 0, 0, 0}, QJsonArray{"01/12/2026", 10, 6, "2-3", 1, 8, 900}});
    // The second badge is the telling one: a fresh account has only the first, so a leftover would
    // show up further down.
    sgc.updateBadges("T", QJsonArray{1, 1, 0, 0, 0, 0, 0, 0, 0});
    openPage();
    openWindow("btSuppression");
    confirmDeletion();
    EXPECT_FALSE(h->app().session().currentUserExist);
    EXPECT_TRUE(h->app().session().currentUser.isEmpty());
    EXPECT_FALSE(h->find("MonCompte"));
    EXPECT_FALSE(h->find("fenConfirm"));
    EXPECT_FALSE(h->app().cache);
    EXPECT_TRUE(h->app().mainMenu().menu);
    EXPECT_TRUE(h->find("profil.bt01")) << "the guest's profile area";
    EXPECT_FALSE(sgc.hasDefaultUser()) << "the default mark went with the account";
    // Checks that the account itself is gone, not merely logged out.
    EXPECT_FALSE(sgc.tryOpenUser("LE%GALL", "Anne_marie", "CM1_B"));
    EXPECT_TRUE(sgc.tryOpenUser("MARTIN", "Paul", "CE2")) << "the other pupil stays";

    // The side panel offers login and creation again.
    ASSERT_TRUE(h->click("btMenu"));
    h->advance(0.45);
    EXPECT_FALSE(h->find("panneauL.menuLateral1.btCompte3")) << "no account entry for a guest";
    ASSERT_TRUE(h->click("panneauL.menuLateral1.btCompte1"));
    h->advance(1);
    EXPECT_TRUE(h->find("windowLogin")) << "the guest's login entry";

    // An account of the same names starts afresh.
    sgc.addUser("le gall", "anne-marie", "cm1-b", 4, "2468");
    // getScores and getBadges take no account and read the current one, so it must be chosen
    // first.
    sgc.setCurrentUser(kLea);
    // A fresh account has one row of scores, against the two stored before the deletion.
    EXPECT_EQ(sgc.getScores("T").size(), 1);
    EXPECT_EQ(sgc.getBadges("T"), (QJsonArray{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    restart();
    // Creating the account again did not bring the default mark back.
    EXPECT_FALSE(h->app().session().currentUserExist);
}

// Being logged in is not enough to change the code or delete the account: the default account
// opens without a code, so both ask for the account's code first, checked as a login is.
TEST_F(MyAccountTest, ChangingTheCodeAsksForTheCurrentOneFirst) {
    startPupil();
    openPage();
    openWindow("btPassword");
    EXPECT_EQ(text("fenPassword.titre"), "Mot de passe actuel");
    typeDigits("5678"); // Paul's code, not Léa's
    ASSERT_TRUE(h->click("fenPassword.btContinuer"));
    // The window stays on its first step after a wrong code, so the same window can be used for
    // the next try.
    h->advance(0.5);
    EXPECT_EQ(text("fenPassword.titre"), "Mot de passe actuel") << "no step further";
    EXPECT_EQ(text("fenPassword.erreur"), "Mot de passe incorrect");
    EXPECT_DOUBLE_EQ(h->find("fenPassword.erreur")->alpha(), 1);
    EXPECT_EQ(text("fenPassword.mdp"), "") << "the wrong digits are gone";
    EXPECT_TRUE(account().keypad().typedPassword().isEmpty());
    EXPECT_EQ(h->app().sgc().getEssaisRates(kLea), 1) << "counted as a login's wrong code is";

    giveCurrentCode();
    EXPECT_DOUBLE_EQ(h->find("fenPassword.erreur")->alpha(), 0);
    EXPECT_EQ(text("fenPassword.mdp"), "");
    // The right code sets the count back from 1 to 0, and the pupil is told about the one wrong
    // try.
    EXPECT_EQ(h->app().sgc().getEssaisRates(kLea), 0);
    EXPECT_TRUE(notes("Info").contains("Depuis ta dernière visite : 1 mot de passe faux."));
    typeDigits("2580");
    ASSERT_TRUE(h->click("fenPassword.btContinuer"));
    h->advance(0.5);
    EXPECT_TRUE(notes("Success").contains("Mot de passe modifié avec succès"));
    EXPECT_TRUE(h->app().sgc().checkPassword(kLea, "2580"));
}

TEST_F(MyAccountTest, DeletingTheAccountAsksForItsCode) {
    struct Case {
        const char* what;
        QString code;
        bool deleted;
    } cases[] = {{"a wrong code keeps the account", "5678", false},
                 {"the right code deletes it", "1234", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startPupil();
        openPage();
        openWindow("btSuppression");
        ASSERT_TRUE(h->click("fenConfirm.btContinuer"));
        // Leaves time for the confirmation to close and the code window to open; until a code is
        // accepted the account must be untouched.
        h->advance(0.7);
        EXPECT_TRUE(h->app().session().currentUserExist) << "nothing goes before the code";
        ASSERT_TRUE(h->find("fenPassword"));
        EXPECT_EQ(text("fenPassword.titre"), "Mot de passe du compte à supprimer");
        EXPECT_EQ(text("fenPassword.btContinuer.label"), "Supprimer");
        typeDigits(c.code);
        ASSERT_TRUE(h->click("fenPassword.btContinuer"));
        h->advance(0.5);
        // tryOpenUser succeeds only while the account exists, so its answer is the opposite of
        // `deleted`. The two lines below follow the same pattern for the session and the window.
        EXPECT_EQ(h->app().sgc().tryOpenUser("LE%GALL", "Anne_marie", "CM1_B"), !c.deleted);
        EXPECT_EQ(h->app().session().currentUserExist, !c.deleted);
        EXPECT_EQ(h->find("fenPassword") != nullptr, !c.deleted) << "a wrong code keeps the window";
        if (!c.deleted) {
            EXPECT_DOUBLE_EQ(h->find("fenPassword.erreur")->alpha(), 1);
            ASSERT_TRUE(h->click("fenPassword.btQuitter"));
            h->advance(0.5);
            EXPECT_TRUE(h->find("MonCompte")) << "cancelled: the page stays";
        } else {
            EXPECT_TRUE(h->app().mainMenu().menu);
        }
        h.reset();
        // One case leaves a counted wrong code and the other a deleted account, so the next pass
        // must start from an empty folder. The game is dropped first so that it no longer uses the
        // files.
        QDir(dir.path()).removeRecursively();
    }
}

// The code windows of the page share the login's count: a classmate cannot try codes here
// faster than at the login window, and the wait is there when the window opens again.
TEST_F(MyAccountTest, WrongCodesHereWaitAsAtTheLogin) {
    startPupil();
    openPage();
    openWindow("btPassword");
    // The first two wrong codes bring no wait, or the third would not be heard; the third starts
    // one of 1 s.
    for (int k = 0; k < 3; ++k) {
        typeDigits("0000");
        ASSERT_TRUE(h->click("fenPassword.btContinuer"));
    }
    Clip* cover = h->find("fenPassword.clavier.attente");
    ASSERT_TRUE(cover && cover->visibleOnStage());
    EXPECT_EQ(text("fenPassword.clavier.attente.secondes"), "1 s");
    // The right code is typed during the wait on purpose: it must neither open the next step nor
    // clear the count, which stays at 3.
    typeDigits("1234");
    ASSERT_TRUE(h->click("fenPassword.btContinuer"));
    EXPECT_EQ(text("fenPassword.titre"), "Mot de passe actuel") << "nothing is heard during the wait";
    EXPECT_EQ(h->app().sgc().getEssaisRates(kLea), 3);
    ASSERT_TRUE(h->click("fenPassword.btQuitter"));
    h->advance(0.5);
    // The fourth wrong code, in the deletion window, waits twice as long.
    h->advance(1);
    openWindow("btSuppression");
    ASSERT_TRUE(h->click("fenConfirm.btContinuer"));
    h->advance(0.7);
    typeDigits("0000");
    ASSERT_TRUE(h->click("fenPassword.btContinuer"));
    EXPECT_EQ(text("fenPassword.clavier.attente.secondes"), "2 s");
    ASSERT_TRUE(h->click("fenPassword.btQuitter"));
    h->advance(0.5);
    openWindow("btPassword");
    cover = h->find("fenPassword.clavier.attente");
    // Only about 1 s of the 2 s wait has gone by: 0.5 s after closing the window and 0.5 s while
    // this one opened.
    EXPECT_TRUE(cover && cover->visibleOnStage()) << "a new window does not end the wait";
    // That makes about 3 s in all, past the 2 s wait. The cover is then removed, not just hidden,
    // and the keypad answers again.
    h->advance(2);
    EXPECT_FALSE(h->find("fenPassword.clavier.attente"));
    giveCurrentCode();
    EXPECT_EQ(h->app().sgc().getEssaisRates(kLea), 0);
}

// A change the store could not write is never announced as done, and the page keeps showing
// what the store holds; once the store is free the same button works.
TEST_F(MyAccountTest, AChangeTheStoreRefusesIsNeverReportedAsDone) {
    struct Case {
        const char* what;
        bool isDefault;
        // A failing ASSERT inside a lambda ends that lambda only, so the loop still goes on to the
        // checks that follow.
        std::function<void()> act;
        const char* doneNote; // the kind and text that would say it was done
        const char* doneKind;
        // Runs while the other connection still holds its lock, so it also shows that the store
        // can be read when it cannot be written.
        std::function<void()> unchanged;
    } cases[] = {
        {"make this account the default", false, [this] { ASSERT_TRUE(h->click("MonCompte.btDefaut")); },
         "Ce compte est le compte par défaut.", "Success",
         [this] {
             EXPECT_EQ(h->app().sgc().getDefaultUser(), kPaul);
             EXPECT_TRUE(h->find("MonCompte.btDefaut")->isVisible());
             EXPECT_FALSE(h->find("MonCompte.btNoDefaut")->isVisible());
         }},
        {"stop being the default", true, [this] { ASSERT_TRUE(h->click("MonCompte.btNoDefaut")); },
         "Ce compte n'est plus le compte par défaut.", "Info",
         [this] {
             EXPECT_EQ(h->app().sgc().getDefaultUser(), kLea);
             EXPECT_TRUE(h->find("MonCompte.btNoDefaut")->isVisible());
         }},
        {"change the picture", true,
         [this] {
             openWindow("btImage");
             ASSERT_TRUE(pickAvatar(*h, "fenImage.grilleAvatars", 13));
             ASSERT_TRUE(h->click("fenImage.btContinuer"));
         },
         "Image du compte modifiée avec succès", "Success",
         [this] {
             EXPECT_EQ(h->app().sgc().getNumImage(kLea), 12);
             EXPECT_EQ(h->find("MonCompte.imgAvatar")->currentFrame(), 12);
             EXPECT_EQ(h->app().session().currentUserImage, 12);
         }},
        {"delete the account", true,
         [this] {
             openWindow("btSuppression");
             confirmDeletion();
         },
         nullptr, nullptr,
         [this] {
             EXPECT_TRUE(h->app().session().currentUserExist) << "still logged in";
             EXPECT_EQ(h->app().session().currentUser, kLea);
             EXPECT_TRUE(h->find("MonCompte")) << "the page stays";
             // The page has replaced the menu, so a menu here would mean that the page was left
             // although the account remains.
             EXPECT_FALSE(h->app().mainMenu().menu);
             EXPECT_TRUE(h->app().sgc().tryOpenUser("LE%GALL", "Anne_marie", "CM1_B"));
             EXPECT_EQ(h->app().sgc().getCurrentUser(), kLea) << "the store keeps its current account";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startPupil(c.isDefault);
        openPage();
        // A short timeout makes a blocked write give up quickly instead of waiting for the lock.
        // Each pass builds a new game, so it must be set again every time.
        h->app().store().setBusyTimeout(50);
        {
            // Taken only after the accounts are created and the page is open, as those steps need
            // to write. The inner block releases it before the game and the folder are removed.
            store_test::WriteLock secondCopy(QDir(h->dataDir()).filePath("kalkora.sqlite"));
            ASSERT_TRUE(secondCopy.held());
            c.act();
            // Covers both the short timeout and the closing of a window, while the error banner is
            // still on screen to be read.
            h->advance(0.6);
            if (c.doneNote) {
                EXPECT_FALSE(notes(c.doneKind).contains(QString::fromUtf8(c.doneNote)));
            }
            EXPECT_FALSE(notes("Error").isEmpty()) << "the failure is said";
            c.unchanged();
        }
        h->advance(6); // the banners leave
        h.reset();
        QDir(dir.path()).removeRecursively();
    }
}

TEST_F(MyAccountTest, GuestGetsNoPageAndKeepsAMenu) {
    // No account is created, so the game starts as a guest; startPupil would insist on a logged-in
    // pupil.
    make({.size = {1366, 768}, .dataDir = dir.path()});
    h->start();
    ASSERT_FALSE(h->app().session().currentUserExist);
    account().afficheMonCompte();
    h->advance(0.1);
    EXPECT_FALSE(h->find("MonCompte"));
    EXPECT_TRUE(h->app().mainMenu().menu) << "the menu is not torn down for nothing";
    // Reached from a page that has already removed itself: the menu comes back.
    h->app().mainMenu().nettoyageMain();
    ASSERT_FALSE(h->app().mainMenu().menu);
    // The second way in, this time with no menu left: if it merely returned, the guest would be
    // left without page or menu.
    account().chargeMonCompte();
    h->advance(0.1);
    EXPECT_FALSE(h->find("MonCompte"));
    EXPECT_TRUE(h->app().mainMenu().menu);
}

} // namespace
