/*
 * Checks account creation at three levels: the text rules alone, the wizard's window driven by
 * clicks and keys on a simulated stage, and a full creation followed by a restart and a login. The
 * window's current frame is the step: 1 names, 2 code, 3 picture, 4 summary, 5 created. The
 * fixture's helpers chain on each other, names() leading to upToSummary() and then to
 * upToCreated(), and each one lets the new step open before the next press, because a step that
 * has just appeared ignores presses. Results are read from the window's texts and from the account
 * store, so a test can tell what the pupil is shown from what was really kept.
 */
#include "accounts/account_assets.h"
#include "accounts/account_wizard.h"
#include "accounts/account_wizard_rules.h"
#include "accounts/avatar_grid_helpers.h"
#include "accounts/store_test_helpers.h"
#include "accounts/system_gestion_compte.h"
#include "engine/key_value_store.h"
#include "games/register_games.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"
#include "support/fixture_gtest.h"

#include "engine/text_field.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using account_wizard::PasswordEntry;
using engine::Clip;
using engine::EditField;
using engine::TextField;

namespace {

// The three messages carry no line break of their own: the breaks come from the way checkEtape1
// joins them, which is why the expected texts add "\n" by hand.
const QString kNomMsg = QStringLiteral("Nom : Il faut 3 caractères minimum");
const QString kPrenomMsg = QStringLiteral("Prénom : Il faut 3 caractères minimum");
const QString kClasseMsg = QStringLiteral("Classe : Il faut 2 caractères minimum");
// Shown in two situations: when step 1 finds the key form already stored, and when the last press
// is refused because the account appeared in the meantime.
const QString kExisteDeja = QStringLiteral("Ce compte existe déjà !\nUtilisez le bouton ci-dessous pour vous "
                                           "connecter (ou changez les informations du compte) !");

// ------------------------------------------------------------------ rules without a stage

TEST(AccountWizardRules, CheckEtape1MessagesAndTheirAssembly) {
    // Spaces do not count towards the minimum, so three spaces fail as a name while "a b c"
    // passes. Too many spaces is a separate complaint: "a     b" has two letters and five spaces
    // and gets both. Line breaks depend on what failed before: a bad class alone gives its bare
    // message, but after a bad name it comes behind two breaks, one of them from the empty first
    // name part.
    struct Case {
        const char* nom;
        const char* prenom;
        const char* classe;
        QString expected;
    } cases[] = {
        {"Martin", "Léa", "CE2", ""},
        // Three letters separated by two spaces are enough.
        {"a b c", "Léa", "CE2", ""},
        {"Du", "Léa", "CE2", kNomMsg + "\n\n"},
        {"   ", "Léa", "CE2", kNomMsg + "\n\n"},
        {"Martin", "jean pierre marie luc paul", "CE2", "Prénom : Il y a trop d'espaces !\n"},
        {"Martin", "Léa", "C", kClasseMsg},
        {"Martin", "Lé", "CE2", kPrenomMsg + "\n"},
        // The first name's empty message still adds its line break.
        {"Du", "Léa", "C", kNomMsg + "\n\n" + kClasseMsg},
        {"", "", "", kNomMsg + "\n" + kPrenomMsg + "\n" + kClasseMsg},
        {"a     b", "Léa", "CE2", kNomMsg + " (et il y a trop d'espaces !).\n\n"},
        {"Martin", "Léa", "C E 2 A B", "Classe : Il y a trop d'espaces !"},
    };
    // The texts hold accents, so they are decoded as UTF-8 before the call; the streamed names
    // tell which row failed, since the loop goes on after a failed EXPECT.
    for (const auto& c : cases)
        EXPECT_EQ(AccountWizard::checkEtape1(QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom),
                                             QString::fromUtf8(c.classe)),
                  c.expected)
            << c.nom << " / " << c.prenom << " / " << c.classe;
}

// The key form trims the ends, then writes a space as '%' and a hyphen as '_'. The name and class
// go to capitals. In the first name a letter after a space is a capital but one after a hyphen is
// not: "marie anne" gives "Marie%Anne" and "jean-pierre" gives "Jean_pierre". The last two rows
// differ only in case and must give one key.
TEST(AccountWizardRules, KeyFormsOfTypedNames) {
    struct Case {
        const char* nom;
        const char* prenom;
        const char* classe;
        const char* key;
    } cases[] = {
        {" le gall ", "jean-pierre", "ce2 b", "LE%GALL-Jean_pierre-CE2%B"},
        {"dupont-martin", " marie anne ", "cm1-cm2", "DUPONT_MARTIN-Marie%Anne-CM1_CM2"},
        {"MÜLLER", "ÉLOÏSE", "ce2", "MÜLLER-Éloïse-CE2"},
        {"Durand", "léa", "CE2", "DURAND-Léa-CE2"},
        {"DURAND", "Léa", "ce2", "DURAND-Léa-CE2"},
    };
    for (const auto& c : cases) {
        // Kept as an object, since both the whole key and its separators are checked below.
        auto k = account_wizard::keyForms(QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom),
                                          QString::fromUtf8(c.classe));
        EXPECT_EQ(k.key(), QString::fromUtf8(c.key)) << c.nom;
        // A key has exactly two hyphens, the ones that separate its three parts. Hyphens inside
        // the parts have become '_', as in "DUPONT_MARTIN-Marie%Anne-CM1_CM2", so the parts stay
        // distinguishable.
        EXPECT_EQ(k.key().count('-'), 2) << c.nom;
    }
}

TEST(AccountWizardRules, SummaryShowsTheNamesAsTypedAndOnlyStars) {
    // The summary works from the typed text and not from the key: the ends are trimmed and the
    // name is in capitals, but the spaces and the hyphen remain and the class keeps its small
    // letters. The code comes in as a length alone, here 6 for six stars.
    EXPECT_EQ(account_wizard::summary(" le gall ", "jean-pierre", " ce2 b ", 6),
              "Nom : LE GALL\nPrénom : Jean-pierre\nClasse : ce2 b\n\nMot de passe : ******");
    // None of the three names holds a digit, so a digit in the result could only come from the
    // password line, for instance the length 4 written as a number.
    EXPECT_FALSE(account_wizard::summary("a", "b", "c", 4).contains(QRegularExpression("[0-9]")));
}

TEST(AccountWizardRules, PasswordEntryKeepsFourToEightDigitsBehindStars) {
    // Follows one entry from empty to full and back. The field shows "?" for no digit and
    // otherwise one star per digit; back() tells apart nothing to remove, a digit dropped with
    // others left, and the last digit gone.
    PasswordEntry e;
    EXPECT_EQ(e.field(), "?");
    EXPECT_EQ(e.back(), PasswordEntry::Back::Nothing);
    EXPECT_FALSE(e.complete());
    for (QChar d : QStringLiteral("123"))
        EXPECT_TRUE(e.typeDigit(d));
    EXPECT_EQ(e.field(), "***");
    EXPECT_FALSE(e.complete());
    EXPECT_TRUE(e.typeDigit('4'));
    EXPECT_TRUE(e.complete());
    for (QChar d : QStringLiteral("5678"))
        EXPECT_TRUE(e.typeDigit(d));
    // The refused digit must leave the entry as it was: the checks that follow still find eight
    // stars and 12345678.
    EXPECT_FALSE(e.typeDigit('9')) << "a ninth digit is ignored";
    EXPECT_EQ(e.field(), "********");
    EXPECT_EQ(e.digits(), "12345678");
    EXPECT_EQ(e.back(), PasswordEntry::Back::Dropped);
    EXPECT_EQ(e.digits(), "1234567");
    // Seven digits are left at this point; six more presses leave one, so that the next back() is
    // the one that empties the entry.
    for (int i = 0; i < 6; ++i)
        e.back();
    EXPECT_EQ(e.field(), "*");
    EXPECT_EQ(e.back(), PasswordEntry::Back::Emptied);
    EXPECT_EQ(e.field(), "?");
    EXPECT_EQ(e.digits(), "");
    // After "?", the digits start afresh.
    e.typeDigit('7');
    // The "?" belongs to the display and not to the code: had it been kept as a character, the
    // digits would read "?7".
    EXPECT_EQ(e.digits(), "7");
}

// ------------------------------------------------------------------ the window on a stage

class AccountWizardTest : public GameTest {
  protected:
    // Builds the game and brings the wizard to step 1, ready for presses. The half second lets the
    // window finish growing, as its buttons do not answer before that. A test that must prepare
    // the store before the start calls make() and h->start() itself.
    void open(const Harness::Config& config = {}) {
        make(config);
        h->start();
        ASSERT_TRUE(h->click("profil.bt02"));
        h->advance(0.5);
        ASSERT_NE(win(), nullptr);
    }
    Clip* win() const { return h->find("windowAccount"); }
    // Gives 0 when the window is gone, which is no step, so a comparison with a step fails plainly
    // instead of reading a null pointer.
    int state() const { return win() ? win()->currentFrame() : 0; }
    AccountWizard& wizard() { return h->app().accountWizard(); }
    // Reads a label or an input field by its path under the window. An unknown path gives
    // "<absent>" rather than an empty text, so a check for an empty message cannot pass on a field
    // that is not there.
    QString text(const QString& path) const {
        if (auto* t = qobject_cast<TextField*>(h->find("windowAccount." + path))) return t->text();
        if (auto* e = qobject_cast<EditField*>(h->find("windowAccount." + path))) return e->text();
        return "<absent>";
    }
    // Types as a keyboard does, one key event per character, accents included.
    void type(const QString& field, const QString& text) {
        // Adds to what the field already holds, without clearing it: typing "r" after "Du" gives
        // "Dur". The events have key code 0 and carry only their text, which is what lets accents
        // through, and they go straight to the line edit.
        auto* f = qobject_cast<EditField*>(h->find("windowAccount." + field));
        ASSERT_NE(f, nullptr) << field.toStdString();
        f->focus();
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(f->lineEdit(), &press);
            QKeyEvent rel(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(f->lineEdit(), &rel);
        }
    }
    // Fills step 1 and presses Continue without checking that the wizard moved on, because some
    // tests expect it to stay there; callers check state() themselves. A failed ASSERT in this
    // helper leaves the helper only, not the test that called it.
    void names(const QString& nom, const QString& prenom, const QString& classe) {
        type("account_nom", nom);
        type("account_prenom", prenom);
        type("account_classe", classe);
        ASSERT_TRUE(h->click("windowAccount.btContinuer"));
        opened();
    }
    // Each step takes presses once it has been on screen for a moment.
    void opened() { h->advance(AccountWizard::kStepOpenSeconds + 0.05); }
    // Presses the on-screen keys t0 to t9. It checks that the key was there to press, not that the
    // digit was accepted: a ninth digit is pressed like the others and ignored by the entry.
    void digits(const QString& code) {
        for (QChar d : code)
            ASSERT_TRUE(h->click(QStringLiteral("windowAccount.clavier.t") + d));
    }
    // Names, password and picture, up to the summary (state 4).
    void upToSummary(const QString& nom, const QString& prenom, const QString& classe, const QString& code,
                     int picture = 1) {
        names(nom, prenom, classe);
        // If the names were refused, the wizard's own message is printed and tells why.
        ASSERT_EQ(state(), 2) << text("errorMsg").toStdString();
        digits(code);
        ASSERT_TRUE(h->click("windowAccount.clavier.toucheOK"));
        ASSERT_EQ(state(), 3);
        opened();
        // Picture 1 is already chosen when the step opens, so the grid is touched only for another
        // one; pickAvatar then has to find the picture in the grid.
        if (picture != 1) {
            ASSERT_TRUE(pickAvatar(*h, "windowAccount.grilleAvatars", picture));
        }
        ASSERT_TRUE(h->click("windowAccount.btContinuer"));
        ASSERT_EQ(state(), 4);
        opened();
    }
    // Goes through the real creation, so on return the account is in the store and the window
    // offers step 5, with no one logged in yet.
    void upToCreated(const QString& nom, const QString& prenom, const QString& classe, const QString& code,
                     int picture = 1) {
        upToSummary(nom, prenom, classe, code, picture);
        ASSERT_TRUE(h->click("windowAccount.btCreateAccount"));
        ASSERT_EQ(state(), 5);
        opened();
    }
    // Texts of the banners on stage of one kind. All banners share the name "Notify" and their
    // kind shows only in their frame, which is therefore compared with the look of the wanted
    // kind.
    QStringList notifications(const QString& kind) const {
        QStringList out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf(kind))
                out << c->childAs<TextField>("texte")->text();
        return out;
    }
    // Each account's record is a store named after its key, so looking for that name tells whether
    // anything was written for it, even without a row in the list.
    bool stored(const QString& key) const { return h->app().store().storeNames().contains(key); }
    // The whole store as one text, to search it for something that must not be there, wherever it
    // might have been written.
    QString dumpText() const { return QString::fromUtf8(QJsonDocument(h->dump()).toJson()); }
};

// Checks both ends of the opening animation and the moment between. The press at 0.2 s must have
// no effect, and the same press at 0.5 s must bring up the three messages, which shows that the
// first was ignored because of its timing.
TEST_F(AccountWizardTest, OpensAtFourTenthsAndGrowsToEightTenthsOfTheHeightBeforeTakingPresses) {
    make();
    h->start();
    h->click("profil.bt02");
    ASSERT_NE(win(), nullptr);
    const double H = h->app().hauteurScene;
    EXPECT_NEAR(win()->height(), 0.4 * H, 2);
    EXPECT_NEAR(win()->alpha(), 0.5, 1e-9);
    // Not yet open: the buttons are not attached.
    h->advance(0.2);
    h->click("windowAccount.btContinuer");
    EXPECT_EQ(text("errorMsg"), "");
    h->advance(0.3);
    EXPECT_NEAR(win()->height(), 0.8 * H, 2);
    EXPECT_NEAR(h->app().cache->alpha(), 1, 1e-9);
    h->click("windowAccount.btContinuer");
    EXPECT_EQ(text("errorMsg"), kNomMsg + "\n" + kPrenomMsg + "\n" + kClasseMsg);
    EXPECT_EQ(state(), 1);
    // A second press on the create button cannot open a second window: the shade is over it,
    // and the wizard refuses to open twice.
    wizard().afficheCreateAccount();
    // Counts the windows by name among the root's children, as a lookup by name would not reveal a
    // second one.
    int windows = 0;
    for (Clip* c : h->app().root()->childClips())
        windows += c->name() == "windowAccount";
    EXPECT_EQ(windows, 1);
}

// Typed characters are judged one by one, so the forbidden ones drop out and the rest stays. Among
// them are '_' and '%', the very characters that the key form writes for a hyphen and a space.
TEST_F(AccountWizardTest, NameFieldsTakeOnlyTheirCharactersTypedOrPasted) {
    open();
    auto* nom = qobject_cast<EditField*>(h->find("windowAccount.account_nom"));
    ASSERT_NE(nom, nullptr);
    type("account_nom", "Lé Gall-ç$;/_%<Ö>9");
    EXPECT_EQ(nom->text(), "Lé Gall-çÖ9");
    nom->lineEdit()->clear();
    // A paste is one insert: refused whole when any character is outside the set.
    nom->lineEdit()->insert("Dupont'; DROP");
    // "Dupont" alone would be accepted, but the quote is followed by a semicolon, and one
    // character outside the set makes the whole insert fail and leaves the field empty.
    EXPECT_EQ(nom->text(), "");
    nom->lineEdit()->insert("Dupont Ê");
    EXPECT_EQ(nom->text(), "Dupont Ê");
    // The lengths are limited by the asset.
    nom->lineEdit()->clear();
    h->type("windowAccount.account_nom", QString(40, 'A'));
    EXPECT_EQ(nom->text().size(), assets::kAccountNomMaxLength);
    h->type("windowAccount.account_classe", QString(40, 'B'));
    EXPECT_EQ(text("account_classe").size(), assets::kAccountClasseMaxLength);
}

TEST_F(AccountWizardTest, FrenchNamesAreTypedWholeAndKeptInTheirKeyForm) {
    struct Case {
        const char* nom;
        const char* prenom;
        const char* key;
    };
    const Case cases[] = {
        {"N'Diaye", "Élodie", "N'DIAYE-Élodie-CM1"},
        {"Lefèvre", "Noël", "LEFÈVRE-Noël-CM1"},
        {"Œuvray", "Ève-Zoé", "ŒUVRAY-Ève_zoé-CM1"},
        {"Haÿ", "Çali Ùna", "HAŸ-Çali%Ùna-CM1"},
    };
    // Each name goes the whole way, through the field, the key form and the stored account, since
    // an accent could be lost at any of these stages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Drops the previous game first, so that each name starts on a game of its own.
        h.reset();
        open();
        names(c.nom, c.prenom, "CM1");
        EXPECT_EQ(text("account_nom"), QString::fromUtf8(c.nom));
        EXPECT_EQ(text("account_prenom"), QString::fromUtf8(c.prenom));
        ASSERT_EQ(state(), 2) << c.nom;
        // The top row of a French keyboard without Shift types its digits.
        for (const char* k : {"&", "é", "\"", "'", "("})
            h->key(0, QString::fromUtf8(k));
        // The five characters stand for 1, 2, 3, 4 and 5. Stars only show that five digits were
        // taken; which ones they were is settled at the end by checking the code 12345.
        EXPECT_EQ(text("pass1"), "*****");
        h->key(Qt::Key_Return);
        ASSERT_EQ(state(), 3);
        opened();
        h->click("windowAccount.btContinuer");
        opened();
        h->click("windowAccount.btCreateAccount");
        ASSERT_EQ(state(), 5) << c.nom;
        // Looks the account up by the expected key, so this one check covers both the key form and
        // the digits: a wrong key would find no account with this code.
        EXPECT_TRUE(h->app().sgc().checkPassword(QString::fromUtf8(c.key), "12345")) << c.key;
    }
}

TEST_F(AccountWizardTest, FailingNamesStayInStepOneWithAllTheirMessagesAndKeepTheirText) {
    open();
    names("Du", "Léa", "C");
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(text("errorMsg"), kNomMsg + "\n\n" + kClasseMsg);
    EXPECT_EQ(text("account_nom"), "Du");
    // Putting them right clears the message and moves on.
    type("account_nom", "r");
    // Typing adds to the kept text: "Du" becomes "Dur" and "C" becomes "CE2", both long enough.
    // This works only because the refused step left the fields as they were.
    type("account_classe", "E2");
    h->click("windowAccount.btContinuer");
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(text("pass1"), "?");
}

TEST_F(AccountWizardTest, ExistingAccountIsFoundOnItsKeyForm) {
    make();
    // The account has to exist before the start, so the steps of open() are written out here with
    // this line between them.
    h->app().sgc().addUser("DURAND", "Léa", "ce2", 3, "1234");
    h->start();
    h->click("profil.bt02");
    h->advance(0.5);
    // Typed with other capitals than the stored account, yet both come to the key DURAND-Léa-CE2.
    names("Durand", "léa", "CE2");
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(text("errorMsg"), kExisteDeja);
    EXPECT_EQ(h->app().sgc().openUserList().size(), 1);
    // Another class is another account.
    type("account_classe", " B");
    // The class field now holds "CE2 B", whose key form CE2%B differs from the stored CE2, so the
    // names are free.
    h->click("windowAccount.btContinuer");
    EXPECT_EQ(state(), 2);
}

TEST_F(AccountWizardTest, KeypadTypesStarsAndNeedsFourToEightDigits) {
    open();
    names("Martin", "Léa", "CE2");
    ASSERT_EQ(state(), 2);
    digits("123");
    EXPECT_EQ(text("pass1"), "***");
    h->click("windowAccount.clavier.toucheOK");
    EXPECT_EQ(state(), 2) << "three digits are not enough";
    // Three digits are in already: 4 to 8 fill the entry to eight and the 9 is left out.
    digits("456789");
    EXPECT_EQ(text("pass1"), "********") << "a ninth digit is ignored";
    // The OK key changes colour gradually, so its colour is read only after a wait. It is green
    // while the code has an accepted length and pink otherwise.
    h->advance(0.4);
    EXPECT_EQ(h->find("windowAccount.clavier.toucheOK.fond")->paintColor(Qt::black),
              QColor(0x9B, 0xDD, 0x40));
    // Back down to three: OK turns pink and does nothing.
    for (int i = 0; i < 5; ++i)
        h->click("windowAccount.clavier.toucheBack");
    EXPECT_EQ(text("pass1"), "***");
    h->advance(0.4);
    EXPECT_EQ(h->find("windowAccount.clavier.toucheOK.fond")->paintColor(Qt::black),
              QColor(0xE5, 0x62, 0xA0));
    h->click("windowAccount.clavier.toucheOK");
    EXPECT_EQ(state(), 2);
    for (int i = 0; i < 3; ++i)
        h->click("windowAccount.clavier.toucheBack");
    EXPECT_EQ(text("pass1"), "?");
    h->click("windowAccount.clavier.toucheBack");
    EXPECT_EQ(text("pass1"), "?");
    // The digits typed before the "?" are gone: 2468 is the whole code.
    digits("2468");
    h->click("windowAccount.clavier.toucheOK");
    EXPECT_EQ(state(), 3);
    opened();
    h->click("windowAccount.btContinuer");
    // The summary's fourth line is empty, which makes the password line number 4 when counting
    // from 0. Four stars show that nothing of the earlier digits was kept.
    EXPECT_EQ(text("infos").section('\n', 4), "Mot de passe : ****");
}

TEST_F(AccountWizardTest, ADoubleTapMovesTheWizardOnOneStepOnly) {
    // Typed by hand rather than with names(), which would press Continue once and wait, and so
    // leave no double tap to try.
    open();
    type("account_nom", "Martin");
    type("account_prenom", "Léa");
    type("account_classe", "CE2");
    // Each button that moves the wizard on, tapped twice 50 ms apart.
    auto doubleTap = [this](const QString& path) {
        ASSERT_TRUE(h->tap(path));
        // The gap must stay shorter than kStepOpenSeconds, otherwise the second tap would be a
        // legitimate press on the new step. That tap's result is not checked, as it may land on
        // nothing.
        h->advance(0.05);
        h->tap(path);
    };
    doubleTap("windowAccount.btContinuer");
    EXPECT_EQ(state(), 2);
    EXPECT_EQ(text("pass1"), "?") << "the second tap types nothing on the keypad";
    // Without this wait the digits below would be ignored too, just like a second tap.
    opened();
    digits("1234");
    doubleTap("windowAccount.clavier.toucheOK");
    EXPECT_EQ(state(), 3);
    opened();
    doubleTap("windowAccount.btContinuer");
    EXPECT_EQ(state(), 4) << "the summary is shown";
    EXPECT_EQ(h->app().sgc().openUserList().size(), 0);
    opened();
    doubleTap("windowAccount.btCreateAccount");
    EXPECT_EQ(state(), 5);
    // One row and not two: the second tap must neither create the account again nor reach a button
    // of step 5, where the default switch is.
    EXPECT_EQ(h->app().sgc().openUserList().size(), 1);
    EXPECT_FALSE(wizard().accountDefaut()) << "the second tap does not set the default switch";
}

TEST_F(AccountWizardTest, DigitKeyLightsUpAndComesBack) {
    open();
    names("Martin", "Léa", "CE2");
    Clip* fond = h->find("windowAccount.clavier.t5.fond");
    // The resting colour is read before the press, with the same argument as in the last reading,
    // so that the two can be compared.
    const QColor idle = fond->paintColor(QColor(0x46, 0x51, 0x74));
    // Press and release are sent apart, to show that the digit is taken on the way down and that
    // the release only brings the colour back.
    h->press("windowAccount.clavier.t5");
    EXPECT_EQ(text("pass1"), "*") << "digits act on the press";
    h->advance(0.3);
    EXPECT_EQ(fond->paintColor(Qt::black), QColor(0x5C, 0xCE, 0xFF));
    h->release("windowAccount.clavier.t5");
    h->advance(0.35);
    EXPECT_EQ(fond->paintColor(QColor(0x46, 0x51, 0x74)), idle);
    EXPECT_EQ(text("pass1"), "*") << "the release types nothing more";
}

TEST_F(AccountWizardTest, PhysicalKeyboardTypesTheNamesThenOnTheKeypad) {
    open();
    // The first field has the focus; Enter goes down the form and, from the class, on.
    auto edit = [this](const char* name) {
        return qobject_cast<EditField*>(h->find(QStringLiteral("windowAccount.") + name))->lineEdit();
    };
    EXPECT_TRUE(edit("account_nom")->hasFocus());
    QTest::keyClicks(edit("account_nom"), "Martin");
    QTest::keyClick(edit("account_nom"), Qt::Key_Return);
    EXPECT_TRUE(edit("account_prenom")->hasFocus());
    type("account_prenom", "Léa");
    QTest::keyClick(edit("account_prenom"), Qt::Key_Return);
    EXPECT_TRUE(edit("account_classe")->hasFocus());
    QTest::keyClicks(edit("account_classe"), "CE2");
    QTest::keyClick(edit("account_classe"), Qt::Key_Return);
    ASSERT_EQ(state(), 2);
    // Step 2 was reached with Enter and not through names(), so the wait for it to open has to be
    // made here.
    opened();
    for (int d : {1, 9, 8, 4, 2})
        h->key(Qt::Key_0 + d, QString::number(d));
    EXPECT_EQ(text("pass1"), "*****");
    // Takes the final 2 off 19842 and leaves 1984, the code checked at the end.
    h->key(Qt::Key_Backspace);
    EXPECT_EQ(text("pass1"), "****");
    h->key(Qt::Key_Return);
    EXPECT_EQ(state(), 3);
    // The keypad has let the keyboard go.
    h->key(Qt::Key_7, "7");
    // The 7 typed just before must go nowhere: a keypad still listening would have made the code
    // 19847 and the last check would fail.
    opened();
    h->click("windowAccount.btContinuer");
    opened();
    h->click("windowAccount.btCreateAccount");
    ASSERT_EQ(state(), 5);
    EXPECT_TRUE(h->app().sgc().checkPassword("MARTIN-Léa-CE2", "1984"));
}

TEST_F(AccountWizardTest, PicturePagesWrapRoundBothWays) {
    open();
    names("Martin", "Léa", "CE2");
    digits("1234");
    h->click("windowAccount.clavier.toucheOK");
    ASSERT_EQ(state(), 3);
    opened();
    Clip* grid = h->find("windowAccount.grilleAvatars");
    ASSERT_TRUE(grid);
    // The grid's frame is its page. Going back from page 1 leads to page 4, where picture 48 is,
    // and going on from there returns to page 1.
    EXPECT_EQ(grid->currentFrame(), 1);
    EXPECT_TRUE(h->find("windowAccount.grilleAvatars.avatar1.coche")->isVisible())
        << "picture 1 to begin with";
    ASSERT_TRUE(h->click("windowAccount.grilleAvatars.btPagePrec"));
    h->advance(0.3);
    EXPECT_EQ(grid->currentFrame(), 4) << "back from the first page is the last";
    ASSERT_TRUE(h->click("windowAccount.grilleAvatars.avatar48"));
    ASSERT_TRUE(h->click("windowAccount.grilleAvatars.btPageSuiv"));
    h->advance(0.3);
    EXPECT_EQ(grid->currentFrame(), 1) << "on from the last page is the first";
    // Picking 48 must take the tick off picture 1, though that picture was on another page at the
    // time.
    EXPECT_FALSE(h->find("windowAccount.grilleAvatars.avatar1.coche")->isVisible());
    h->click("windowAccount.btContinuer");
    EXPECT_EQ(state(), 4);
    // The choice is checked twice, in the picture shown on the summary and in the value that will
    // be stored.
    EXPECT_EQ(h->find("windowAccount.imgAvatar")->currentFrame(), 48);
    EXPECT_EQ(wizard().accountImage, 48);
}

TEST_F(AccountWizardTest, CreatesTheAccountInKeyFormWithTheSummaryAsTyped) {
    open();
    upToSummary(" le gall ", "jean-pierre", "ce2 b", "240613", 48);
    EXPECT_EQ(text("infos"), "Nom : LE GALL\nPrénom : Jean-pierre\nClasse : ce2 b\n\nMot de passe : ******");
    // The summary is the last step that can be left without a trace; the store is written by the
    // press that follows.
    EXPECT_EQ(h->app().sgc().openUserList().size(), 0) << "nothing is stored before the last press";
    h->click("windowAccount.btCreateAccount");
    ASSERT_EQ(state(), 5);
    auto& sgc = h->app().sgc();
    const QJsonArray rows = sgc.openUserList();
    ASSERT_EQ(rows.size(), 1);
    // The list holds the key forms, while the summary just above showed the names as typed.
    EXPECT_EQ(rows[0][0].toString(), "LE%GALL");
    EXPECT_EQ(rows[0][1].toString(), "Jean_pierre");
    EXPECT_EQ(rows[0][2].toString(), "CE2%B");
    EXPECT_EQ(sgc.getNumImage("LE%GALL-Jean_pierre-CE2%B"), 48);
    EXPECT_TRUE(sgc.checkPassword("LE%GALL-Jean_pierre-CE2%B", "240613"));
    EXPECT_FALSE(dumpText().contains("240613")) << "the code is never stored in clear";
    EXPECT_FALSE(wizard().holdsPassword()) << "once stored, the digits are wiped";
    EXPECT_FALSE(h->app().session().currentUserExist);
    // Once the account exists there is nothing left to cancel, so the button is hidden.
    EXPECT_EQ(h->find("windowAccount.btAnnuler")->visibleOnStage(), false);
}

TEST_F(AccountWizardTest, ClassShownAsTypedWhileStoredInCapitals) {
    open();
    upToCreated("Durand", "léa", "ce2", "1111");
    EXPECT_EQ(text("infos").section('\n', 2, 2), "Classe : ce2");
    EXPECT_TRUE(h->app().sgc().tryOpenUser("DURAND", "Léa", "CE2"));
}

TEST_F(AccountWizardTest, CancellingOrGoingToLoginInStatesOneToFourStoresNothing) {
    // Each row leaves from one step by one button. Login rows start at step 2, so in each of them
    // names have been typed that the wizard must keep.
    struct Case {
        int state;
        const char* button;
    } cases[] = {{1, "btAnnuler"}, {2, "btAnnuler"}, {3, "btLogin"},
                 {4, "btAnnuler"}, {4, "btLogin"},   {2, "btLogin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " " << c.button);
        open();
        if (c.state >= 2) names("Martin", "Léa", "CE2");
        if (c.state >= 3) {
            digits("1234");
            h->click("windowAccount.clavier.toucheOK");
            opened();
        }
        if (c.state >= 4) {
            h->click("windowAccount.btContinuer");
            opened();
        }
        ASSERT_EQ(state(), c.state);
        // Leaves a half-typed code behind, so that the later checks for a wiped password and a
        // lone "?" have something to catch.
        if (c.state == 2) digits("56");
        const bool toLogin = QString(c.button) == "btLogin";
        ASSERT_TRUE(h->click(QStringLiteral("windowAccount.") + c.button));
        h->advance(0.5);
        EXPECT_EQ(win(), nullptr);
        // Going to login hands the screen to the login window, shade and all.
        if (!toLogin) {
            EXPECT_EQ(h->find("cache"), nullptr);
        }
        EXPECT_EQ(h->app().sgc().openUserList().size(), 0);
        EXPECT_FALSE(stored("MARTIN-Léa-CE2"));
        EXPECT_FALSE(h->app().session().currentUserExist);
        EXPECT_FALSE(wizard().holdsPassword());
        // The keypad let the keyboard go.
        h->key(Qt::Key_5, "5");
        if (toLogin) {
            // The login window now covers the menu and its create button, so the wizard is called
            // directly.
            wizard().afficheCreateAccount();
        } else {
            ASSERT_TRUE(h->click("profil.bt02"));
        }
        h->advance(0.5);
        ASSERT_NE(win(), nullptr);
        EXPECT_EQ(state(), 1);
        if (toLogin && c.state >= 2) {
            // Going to the login window keeps what was typed for the pupil's return, never the code.
            EXPECT_EQ(text("account_nom"), "Martin");
            EXPECT_EQ(text("account_prenom"), "Léa");
            EXPECT_EQ(text("account_classe"), "CE2");
            // The fields are already filled, so pressing Continue is enough to reach the keypad;
            // typing the names again would add them to the kept text.
            ASSERT_TRUE(h->click("windowAccount.btContinuer"));
            opened();
        } else {
            EXPECT_EQ(text("account_nom"), "") << "a new wizard starts from empty fields";
            // Only the new keypad hears the keyboard: one key, one star.
            names("Martin", "Léa", "CE2");
        }
        ASSERT_EQ(state(), 2);
        EXPECT_EQ(text("pass1"), "?");
        // Two stars here would mean that the keypad of the closed window still hears the keyboard
        // beside the new one.
        h->key(Qt::Key_5, "5");
        EXPECT_EQ(text("pass1"), "*");
    }
}

TEST_F(AccountWizardTest, ClosingAfterCreationKeepsTheAccountAndTheGuest) {
    open();
    upToCreated("Martin", "Léa", "CE2", "1234");
    h->click("windowAccount.btFermer");
    h->advance(0.5);
    EXPECT_EQ(win(), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    EXPECT_TRUE(h->app().sgc().tryOpenUser("MARTIN", "Léa", "CE2"));
    EXPECT_FALSE(h->app().session().currentUserExist);
    EXPECT_NE(h->find("profil.bt01"), nullptr);
    // Frame 1 is the picture shown to a guest: creating an account does not log its pupil in.
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 1);
}

TEST_F(AccountWizardTest, DefaultSwitchYesThenNoLeavesNoDefaultAtAll) {
    make();
    auto& sgc = h->app().sgc();
    sgc.addUser("Bernard", "Paul", "CM1", 5, "9999");
    sgc.deleteDefaultUser();
    // Another account is made the default before the start, to see later whether switching off
    // brings it back.
    sgc.setDefaultUserByName("BERNARD", "Paul", "CM1");
    h->start();
    ASSERT_TRUE(h->app().session().currentUserExist);
    // The wizard is reached by the side panel for a logged-in pupil too.
    wizard().afficheCreateAccount();
    h->advance(0.5);
    upToCreated("Martin", "Léa", "CE2", "1234");

    h->click("windowAccount.btDefaut");
    h->advance(0.35);
    EXPECT_EQ(sgc.getDefaultUser(), "MARTIN-Léa-CE2");
    EXPECT_EQ(notifications("Success"), QStringList{"Ce compte est le compte par défaut."});
    // The switch slides two marks across each other. On yes, the yes mark is opaque and the no
    // mark has gone to x = 29; on no, the no mark is opaque and the yes mark has gone to x = -29.
    EXPECT_NEAR(h->find("windowAccount.btDefaut.caseCoche.cocheOui")->alpha(), 1, 1e-9);
    EXPECT_NEAR(h->find("windowAccount.btDefaut.caseCoche.cocheNon")->x(), 29, 1e-9);
    EXPECT_EQ(h->find("windowAccount.btDefaut.caseCoche.fond")->paintColor(Qt::black),
              QColor(0x9B, 0xDD, 0x40));

    h->click("windowAccount.btDefaut");
    h->advance(0.35);
    // No removes the default altogether. The earlier one was replaced by the yes and is not
    // restored.
    EXPECT_FALSE(sgc.hasDefaultUser()) << "not even the account that was default before";
    EXPECT_EQ(notifications("Info"), QStringList{"Ce compte n'est plus le compte par défaut."});
    EXPECT_NEAR(h->find("windowAccount.btDefaut.caseCoche.cocheOui")->x(), -29, 1e-9);
    EXPECT_NEAR(h->find("windowAccount.btDefaut.caseCoche.cocheNon")->alpha(), 1, 1e-9);

    h->click("windowAccount.btDefaut");
    // Read without advancing the clock: the store must not wait for the slide to end.
    EXPECT_EQ(sgc.getDefaultUser(), "MARTIN-Léa-CE2") << "each press acts on the store at once";
}

TEST_F(AccountWizardTest, UsingTheAccountAtOnceLogsInAndShowsItsPicture) {
    open();
    upToCreated(" le gall ", "jean-pierre", "ce2 b", "1234", 47);
    h->click("windowAccount.btUseAccount");
    auto& app = h->app();
    EXPECT_TRUE(app.session().currentUserExist);
    EXPECT_EQ(app.session().currentUser, "LE%GALL-Jean_pierre-CE2%B");
    EXPECT_EQ(app.sgc().getCurrentUser(), "LE%GALL-Jean_pierre-CE2%B");
    // The session keeps the key forms, and the side panel turns them back for reading: "LE%GALL"
    // is shown as "LE GALL" and "Jean_pierre" as "Jean-pierre".
    EXPECT_EQ(app.session().currentUserNom, "LE%GALL");
    EXPECT_EQ(app.session().currentUserPrenom, "Jean_pierre");
    EXPECT_EQ(app.session().currentUserClasse, "CE2%B");
    EXPECT_EQ(app.session().currentUserImage, 47);
    h->advance(0.5);
    EXPECT_EQ(win(), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    EXPECT_EQ(app.cache, nullptr);
    EXPECT_EQ(h->find("profil.bt02"), nullptr);
    ASSERT_NE(h->find("profil.val1"), nullptr);
    EXPECT_EQ(qobject_cast<TextField*>(h->find("profil.val1"))->text(), "Jean-pierre");
    EXPECT_EQ(qobject_cast<TextField*>(h->find("profil.val2"))->text(), "LE GALL");
    EXPECT_EQ(h->find("profil.avatar")->currentFrame(), 47);
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 47);
    // The menu takes presses again: the game buttons are live.
    Clip* hit = app.stage().hitTest(h->centreOf(h->find("menu.bt01")));
    // The hit may be a clip inside the button, so its parents are climbed until the button is met.
    // Running out of parents gives null, which means that something else lies on top.
    while (hit && hit != h->find("menu.bt01"))
        hit = hit->parentClip();
    EXPECT_NE(hit, nullptr) << "the shade has gone: the game buttons take presses";
}

TEST_F(AccountWizardTest, FailedWritesAreNeverReportedAsSuccess) {
    open();
    upToSummary("Martin", "Léa", "CE2", "1234");
    // Shortens the wait for a locked store, so that a refused write fails quickly instead of
    // holding up the test.
    h->app().store().setBusyTimeout(50);
    const QString db = QDir(h->dataDir()).filePath("kalkora.sqlite");
    {
        // Holds the write lock from outside for the length of this block, as a second copy of the
        // game would while writing. The lock ends with the block, and the same press can then
        // succeed.
        store_test::WriteLock secondCopy(db);
        ASSERT_TRUE(secondCopy.held());
        h->click("windowAccount.btCreateAccount");
        EXPECT_EQ(state(), 4) << "no account, no \"created\" step";
        EXPECT_FALSE(h->app().sgc().tryOpenUser("MARTIN", "Léa", "CE2"));
        EXPECT_FALSE(notifications("Error").isEmpty());
    }
    // The pupil may try again once the store is free.
    h->click("windowAccount.btCreateAccount");
    ASSERT_EQ(state(), 5);
    EXPECT_TRUE(h->app().sgc().checkPassword("MARTIN-Léa-CE2", "1234"));
    {
        store_test::WriteLock secondCopy(db);
        ASSERT_TRUE(secondCopy.held());
        h->click("windowAccount.btDefaut");
        // Waits as long as a real slide takes, so that a switch that had wrongly moved to yes
        // would be seen there.
        h->advance(0.35);
        EXPECT_TRUE(notifications("Success").isEmpty());
        EXPECT_NEAR(h->find("windowAccount.btDefaut.caseCoche.cocheNon")->alpha(), 1, 1e-9)
            << "the switch stays on no";
    }
    EXPECT_FALSE(h->app().sgc().hasDefaultUser());
    // The press acts as a first yes, which also shows that the refused one did not change the
    // wizard's own idea of the switch: otherwise this press would turn the default off.
    h->click("windowAccount.btDefaut");
    EXPECT_EQ(h->app().sgc().getDefaultUser(), "MARTIN-Léa-CE2");
}

// Another copy of the game creates the same account while this one shows the summary: the
// creation is refused with the message of an existing account, and the other copy's account
// and games stay whole.
TEST_F(AccountWizardTest, AccountMadeMeanwhileByAnotherCopyIsNotOverwritten) {
    open();
    // Step 1 has already found the names free, so only the creation itself can discover the other
    // account.
    upToSummary("Martin", "Léa", "CE2", "1234", 5);
    const QString db = QDir(h->dataDir()).filePath("kalkora.sqlite");
    {
        // A second connection to the same file while the game has it open. The lowest hashing cost
        // keeps the password work short.
        engine::KeyValueStore otherKv(db);
        SystemGestionCompte other(otherKv, "userList", crypto_pwhash_OPSLIMIT_MIN,
                                  crypto_pwhash_MEMLIMIT_MIN);
        addGameModes(other);
        // Code, picture and score all differ from what this wizard holds, 9876 against 1234 and 9
        // against 5, so any part overwritten would show below.
        ASSERT_EQ(other.addUser("MARTIN", "Léa", "CE2", 9, "9876"), SystemGestionCompte::AddResult::Created);
        other.setCurrentUser("MARTIN-Léa-CE2");
        ASSERT_TRUE(other.updateScoresAndBadges("T", {"01/01/2026", 10, 25, QJsonArray{2}, 1, "Bien", 420},
                                                QJsonArray{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
    h->click("windowAccount.btCreateAccount");
    // The refusal leads back to the names, still filled in, because they are what must change for
    // another try.
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(text("errorMsg"), kExisteDeja);
    EXPECT_EQ(text("account_nom"), "Martin");
    EXPECT_EQ(text("account_prenom"), "Léa");
    auto& sgc = h->app().sgc();
    EXPECT_TRUE(sgc.checkPassword("MARTIN-Léa-CE2", "9876"));
    EXPECT_FALSE(sgc.checkPassword("MARTIN-Léa-CE2", "1234"));
    EXPECT_EQ(sgc.getNumImage("MARTIN-Léa-CE2"), 9);
    sgc.setCurrentUser("MARTIN-Léa-CE2");
    EXPECT_EQ(sgc.getOnlyScores("T"), QJsonArray{420});
    // The pupil may log in from here, or change the names and go on.
    opened();
    type("account_classe", " B");
    // The class has become "CE2 B", a key that neither copy has used, so the wizard goes on.
    ASSERT_TRUE(h->click("windowAccount.btContinuer"));
    EXPECT_EQ(state(), 2);
}

TEST_F(AccountWizardTest, WindowFitsEveryScreenWithFingerSizedKeys) {
    for (QSize size :
         {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 768), QSize(2560, 1600), QSize(800, 1280)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        open({.size = size});
        const double W = size.width(), H = size.height();
        const QRectF screen(0, 0, W, H);
        QRectF b = win()->stageBounds();
        // The printed rectangle gives the place and size of a window that leaves the screen.
        EXPECT_TRUE(screen.contains(b)) << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
        EXPECT_NEAR(b.center().x(), W / 2, 2);
        EXPECT_NEAR(b.center().y(), H / 2, 2);
        // The window takes eight tenths of the height unless that would make it too wide; then its
        // width stops at 95 % of the screen. On 800 by 1280 that limit is 760 pixels. Either
        // measure may be the one reached.
        EXPECT_TRUE(std::abs(b.height() - 0.8 * H) < 3 || std::abs(b.width() - 0.95 * W) < 3);
        names("Martin", "Léa", "CE2");
        if (W < H) continue; // an upright screen scales by its width
        // The smallest size for a finger, 56 pixels on a screen 768 high, grows with the height:
        // 78.75 at 1080 and about 117 at 1600.
        const double finger = 56.0 / 768 * H;
        for (const char* k : {"t0", "t5", "toucheBack", "toucheOK"}) {
            QRectF kb = h->find(QStringLiteral("windowAccount.clavier.") + k)->stageBounds();
            EXPECT_GE(kb.height(), finger) << k;
            EXPECT_GE(kb.width(), finger) << k;
        }
        EXPECT_GE(h->find("windowAccount.btAnnuler")->stageBounds().height(), finger);
    }
}

// ------------------------------------------------------------------ create, restart, log in

TEST(AccountWizardRestart, CreatedAccountOutlivesARestartAndLogsIn) {
    // The folder is declared outside both games, so it outlives the first one and hands its file
    // to the second.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The block ends the first game before the second starts, so whatever the second one finds
        // has been read back from the folder.
        Harness first({.dataDir = dir.path()});
        first.start();
        ASSERT_TRUE(first.click("profil.bt02"));
        first.advance(0.5);
        first.type("windowAccount.account_nom", "Le Gall");
        first.type("windowAccount.account_prenom", "Jean-Pierre");
        first.type("windowAccount.account_classe", "CE2 B");
        // Outside the fixture there is no opened() to call, so the same wait is worked out here
        // and used after each change of step.
        const double opening = AccountWizard::kStepOpenSeconds + 0.05;
        first.click("windowAccount.btContinuer");
        first.advance(opening);
        for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
            first.click(QStringLiteral("windowAccount.clavier.") + k);
        first.advance(opening);
        first.click("windowAccount.grilleAvatars.avatar2");
        first.click("windowAccount.btContinuer");
        first.advance(opening);
        first.click("windowAccount.btCreateAccount");
        ASSERT_EQ(first.find("windowAccount")->currentFrame(), 5);
        first.advance(opening);
        first.click("windowAccount.btFermer");
        first.advance(0.5);
    }
    Harness second({.dataDir = dir.path()});
    second.start();
    auto& app = second.app();
    EXPECT_FALSE(app.session().currentUserExist) << "not made default: the restart starts as a guest";
    const QJsonArray rows = app.sgc().openUserList();
    ASSERT_EQ(rows.size(), 1);
    // The key is rebuilt from the stored row, as the list keeps the three parts and not the key
    // itself.
    const QString key =
        SystemGestionCompte::accountKey(rows[0][0].toString(), rows[0][1].toString(), rows[0][2].toString());
    EXPECT_EQ(key, "LE%GALL-Jean_pierre-CE2%B");
    EXPECT_EQ(app.sgc().getNumImage(key), 2);
    // Log in through the login window: a wrong code first, then the right one.
    ASSERT_TRUE(second.click("profil.bt01"));
    second.advance(0.5);
    ASSERT_NE(second.find("windowLogin"), nullptr);
    ASSERT_TRUE(second.click("windowLogin.cible.compte_0"));
    second.advance(0.35);
    // The wrong code 2469 differs from 2468 in its last digit alone, so a comparison that stopped
    // early would let it through.
    for (const char* k : {"t2", "t4", "t6", "t9", "toucheOK"})
        second.click(QStringLiteral("windowLogin.clavier.") + k);
    second.advance(0.5);
    EXPECT_FALSE(app.session().currentUserExist);
    // The four presses of back come first so that no digit of the wrong code is left in front of
    // the right one.
    for (const char* k :
         {"toucheBack", "toucheBack", "toucheBack", "toucheBack", "t2", "t4", "t6", "t8", "toucheOK"})
        second.click(QStringLiteral("windowLogin.clavier.") + k);
    second.advance(1.0);
    EXPECT_TRUE(app.session().currentUserExist);
    EXPECT_EQ(app.session().currentUser, key);
    // The picture chosen before the restart comes back with the login, in the session and on the
    // menu.
    EXPECT_EQ(app.session().currentUserImage, 2);
    EXPECT_EQ(second.find("menu.modeSolo.imgAvatar")->currentFrame(), 2);
    EXPECT_EQ(second.find("windowLogin"), nullptr);
}

} // namespace
