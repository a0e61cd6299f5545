/*
 * Plays the login window inside a whole game, from the guest's profile button to the session of
 * the account that logged in. A test builds a game with its accounts, opens the window, chooses an
 * entry, types a code, then reads clips, session and store. Time moves when the test advances it,
 * so a check right after a press sees the state before the animations have run. The last part
 * covers wrong codes: their count is kept in the account's record, makes the keypad wait, and is
 * told to the pupil at the next login.
 */
#include "accounts/store_test_helpers.h"
#include "support/fixture_gtest.h"

#include "accounts/login_assets.h"
#include "accounts/login_window.h"
#include "accounts/session.h"
#include "engine/text_field.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"
#include "ui/palette.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <mutex>

using engine::Clip;

namespace {

// What the field shows once an account is chosen and no digit is typed; before any choice the
// field is empty.
const QString kPlaceholder = QStringLiteral("Saisir le Mot de Passe");
// Stands where the chosen pupil's name will go, so the tests read it to prove that nothing has
// been chosen.
const QString kTitle = QStringLiteral("Choisir le compte à utiliser");

// The arguments of addUser, in its order. The code is in clear, as a pupil would type it.
struct Account {
    QString nom, prenom, classe;
    int image;
    QString code;
};

// Twelve pupils; their family names sort in this order.
const Account kPupils[] = {
    {"ABEL", "Tom", "CP", 2, "1111"},        {"BERNARD", "Hugo", "CE1", 3, "2222"},
    {"CARON", "Jade", "CE2", 4, "3333"},     {"DUPONT", "Jean", "CM2", 5, "4444"},
    {"DURAND", "Lucas", "CM1", 6, "5555"},   {"FAURE", "Emma", "CP", 7, "6666"},
    {"GIRARD", "Louis", "CE1", 8, "7777"},   {"HENRY", "Inès", "CE2", 9, "8888"},
    {"JOLY", "Chloé", "CM1", 10, "99999"},   {"LEROY", "Raphaël", "CM2", 11, "123456"},
    {"MOREAU", "Anna", "CP", 12, "1234567"}, {"PETIT", "Noé", "CE1", 13, "12345678"},
};

class LoginTest : public GameTest {
  protected:
    // Builds a new game and adds the first pupils of the table before it starts. Since the table
    // is in sorted order, entry compte_i of the window is kPupils[i].
    void startWith(int pupils, QSize size = {1366, 768}) {
        make({.size = size});
        for (int i = 0; i < pupils; ++i)
            add(kPupils[i]);
        h->start();
    }
    void add(const Account& a) { h->app().sgc().addUser(a.nom, a.prenom, a.classe, a.image, a.code); }
    LoginWindow& login() { return h->app().loginWindow(); }
    // Needs at least one account, as the button opens the creation wizard otherwise. The 0.45 s
    // let the window finish growing; its buttons do not answer before that.
    void open() {
        ASSERT_TRUE(h->click("profil.bt01"));
        h->advance(0.45);
        ASSERT_NE(h->find("windowLogin"), nullptr);
    }
    // The mouse, not a finger: the offscreen screen drops touches that start beyond 800 x 600.
    void choose(int i) {
        ASSERT_TRUE(h->click(QString("windowLogin.cible.compte_%1").arg(i)));
        h->advance(0.35);
    }
    void typeOnKeys(const QString& keys) {
        for (QChar k : keys) {
            // '<' is the back key, '=' is OK, and a digit such as 5 is the key t5.
            const QString key = k == u'<' ? "toucheBack" : k == u'=' ? "toucheOK" : QString("t") + k;
            ASSERT_TRUE(h->click("windowLogin.clavier." + key));
        }
        // Time passes once, after the last key, so the keys themselves follow one another with
        // none in between.
        h->advance(0.35);
    }
    QString text(const QString& path) {
        auto* t = qobject_cast<engine::TextField*>(h->find(path));
        return t ? t->text() : QStringLiteral("<none>");
    }
    QString field() { return text("windowLogin.mdp"); }
    // Needs the clip to exist, unlike text().
    double alphaOf(const QString& path) { return h->find(path)->alpha(); }
    // The colour the OK key's background shows (its own, or its tint).
    QColor okColour() {
        return h->find("windowLogin.clavier.toucheOK.fond")->paintColor(assets::palette::idle);
    }
    // Types a whole code and presses OK, in no time: the digits of the last try are taken back first.
    void tryCode(const QString& code) {
        // Eight presses empty the field whatever it holds, since a code has at most eight digits.
        // Unlike typeOnKeys, this advances no time, so the caller can measure a wait from the very
        // press on OK.
        for (int i = 0; i < 8; ++i)
            h->click("windowLogin.clavier.toucheBack");
        for (QChar d : code)
            h->click(QString("windowLogin.clavier.t") + d);
        h->click("windowLogin.clavier.toucheOK");
    }
    // False both when the cover does not exist and when it is there but hidden.
    bool keypadCovered() {
        Clip* cover = h->find("windowLogin.clavier.attente");
        return cover && cover->visibleOnStage();
    }
    QString secondsShown() { return text("windowLogin.clavier.attente.secondes"); }
    // Reads the banners now standing under the root, in child order; one that has already left is
    // not listed.
    QStringList notes(const QString& kind) const {
        QStringList out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf(kind))
                out << c->childAs<engine::TextField>("texte")->text();
        return out;
    }
    // Which row of the stored list holds this pupil.
    int rowOf(const QString& nom, const QString& classe) {
        // Compares the stored forms, so a family name with a space is passed as LE%GALL. The first
        // name is not compared, and -1 means that no row matches.
        const QJsonArray rows = h->app().sgc().openUserList();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].toArray().at(0).toString() == nom && rows[i].toArray().at(2).toString() == classe)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(LoginTest, WithNoAccountTheLoginButtonOpensTheCreationWizardInstead) {
    startWith(0);
    ASSERT_TRUE(h->click("profil.bt01"));
    h->advance(0.5);
    EXPECT_EQ(h->find("windowLogin"), nullptr);
    EXPECT_FALSE(login().isOpen());
    // With no entry to choose, the same button must lead to the wizard, and the login window must
    // not stay open beneath it.
    EXPECT_NE(h->find("windowAccount"), nullptr);
}

TEST_F(LoginTest, OpensGrowingOverTheShadeWithTheTitleAnEmptyFieldAndNoKeypad) {
    startWith(3);
    ASSERT_TRUE(h->click("profil.bt01"));
    Clip* w = h->find("windowLogin");
    ASSERT_NE(w, nullptr);
    // Measures the window's own card without its children. It is a lambda because the scale
    // changes as the window grows: 0.4 x 768 is 307.2 pixels at first, 0.8 x 768 is 614.4 at the
    // end.
    auto card = [w] { return w->sceneTransform().mapRect(w->contentRect()); };
    EXPECT_NEAR(card().height(), 0.4 * 768, 1.0) << "half its size at first";
    EXPECT_DOUBLE_EQ(w->alpha(), 0.5);
    h->advance(0.45);
    EXPECT_NEAR(card().height(), 0.8 * 768, 1.0);
    EXPECT_NEAR(card().center().x(), 683, 1.0);
    EXPECT_NEAR(card().center().y(), 384, 1.0);
    EXPECT_DOUBLE_EQ(w->alpha(), 1);
    EXPECT_DOUBLE_EQ(h->find("cache")->alpha(), 1);
    EXPECT_EQ(text("windowLogin.identite"), kTitle);
    EXPECT_EQ(field(), "");
    EXPECT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 0);
    EXPECT_DOUBLE_EQ(alphaOf("windowLogin.clavier"), 0);
    // Before an account is chosen the keypad takes no press, OK included.
    typeOnKeys("1234=");
    // Still empty rather than the placeholder, which comes with the choice of an account.
    EXPECT_EQ(field(), "");
    EXPECT_TRUE(login().isOpen());
    EXPECT_TRUE(login().keypad().typedPassword().isEmpty());
}

TEST_F(LoginTest, TheWindowFitsTheScreenAtEverySize) {
    struct Case {
        QSize size;
        bool fingerSized; // the landscape screens the game is made for
    } cases[] = {{{1366, 768}, true},
                 {{1920, 1080}, true},
                 {{1024, 768}, true},
                 {{2560, 1600}, true},
                 {{768, 1024}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        startWith(12, c.size);
        open();
        // The window's own card: the list inside it reaches further, hidden by its mask.
        Clip* w = h->find("windowLogin");
        const QRectF b = w->sceneTransform().mapRect(w->contentRect());
        EXPECT_LE(b.height(), 0.8 * c.size.height() + 1);
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.size)).contains(b));
        // The portrait screen must hold the window, but its keys may be smaller than a finger.
        if (!c.fingerSized) continue;
        // An entry and a key are at least 56 pixels high at a height of 768.
        const double minimum = 56.0 / 768 * c.size.height();
        // At 1920 x 1080 the least height is 56 / 768 x 1080 = 78.75 pixels.
        EXPECT_GE(h->find("windowLogin.cible.compte_0")->stageBounds().height(), minimum);
        EXPECT_GE(h->find("windowLogin.clavier.t5")->stageBounds().height(), minimum);
        EXPECT_GE(h->find("windowLogin.btAnnuler")->stageBounds().height(), minimum);
    }
}

TEST_F(LoginTest, EntriesAreStackedInListOrderAndTheListScrollsFromNineAccounts) {
    struct Case {
        int accounts;
        bool scrolls;
    } cases[] = {{1, false}, {8, false}, {9, true}, {12, true}};
    // Eight and nine accounts stand on either side of the limit: eight fit the view, the ninth
    // brings the mask, the bar and the sign for more accounts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accounts);
        startWith(c.accounts);
        open();
        Clip* cible = h->find("windowLogin.cible");
        ASSERT_EQ(login().arrayUserClip.size(), c.accounts);
        for (int i = 0; i < c.accounts; ++i) {
            Clip* e = cible->child(QString("compte_%1").arg(i));
            ASSERT_NE(e, nullptr);
            // arrayUserClip must follow the order of the entries, so that an index means the same
            // account in both.
            EXPECT_EQ(login().arrayUserClip[i].data(), e);
            // Two pixels separate the entries: the fourth stands at three times the height plus
            // two.
            EXPECT_DOUBLE_EQ(e->y(), i * (e->height() + 2));
            EXPECT_EQ(text(QString("windowLogin.cible.compte_%1.identite").arg(i)),
                      kPupils[i].nom + " " + kPupils[i].prenom);
        }
        EXPECT_EQ(h->find("windowLogin.moreAccount")->visible(), c.scrolls);
        EXPECT_EQ(cible->hasMask(), c.scrolls);
        EXPECT_EQ(h->find("windowLogin.barrinha") != nullptr, c.scrolls);
        if (c.scrolls) {
            EXPECT_EQ(cible->maskRect(), QRectF(cible->x(), cible->y(), cible->width() + 25, 317));
            // The bar takes the same share of 317 as the view takes of the list: a list 634 high
            // would give a bar of 158.5.
            EXPECT_DOUBLE_EQ(h->find("windowLogin.barrinha")->height(), 317.0 * 317.0 / cible->height());
        }
    }
}

TEST_F(LoginTest, NamesReadWithSpacesAndHyphensWithoutTheClassAndEachEntryLogsIntoItsOwnAccount) {
    make();
    auto& sgc = h->app().sgc();
    // Two pupils alike in all but class, which the entries do not show. Just the place in the list
    // tells them apart, so a mix-up would open the wrong account.
    sgc.addUser("le gall", "jean-pierre", "cm1", 14, "1111");
    sgc.addUser("le gall", "jean-pierre", "cm2", 27, "2222");
    h->start();
    struct Case {
        const char* classe;
        const char* code;
        const char* otherCode;
        int image;
    } cases[] = {{"CM1", "1111", "2222", 14}, {"CM2", "2222", "1111", 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classe);
        if (h->app().session().currentUserExist) {
            // Back to a guest for the next round, as logging out does, once the banner that
            // told of the wrong code has left the profile area.
            h->advance(6);
            h->app().session().currentUserExist = false;
            // The profile area is taken down and built again so that it has the guest's login
            // button, which open() presses.
            h->app().mainMenu().removeProfil();
            h->app().mainMenu().addProfil();
        }
        open();
        EXPECT_EQ(text("windowLogin.cible.compte_0.identite"), "LE GALL Jean-pierre");
        EXPECT_EQ(text("windowLogin.cible.compte_1.identite"), "LE GALL Jean-pierre");
        // Looks the row up in the stored list, which the entries follow, rather than assume how
        // two equal names are sorted.
        const int row = rowOf("LE%GALL", c.classe);
        ASSERT_GE(row, 0);
        choose(row);
        EXPECT_EQ(text("windowLogin.identite"), "LE GALL Jean-pierre");
        // The code is right for the other entry, so refusing it proves that it is checked against
        // the chosen account and not against the name.
        typeOnKeys(QString(c.otherCode) + "=");
        h->advance(0.5);
        EXPECT_TRUE(login().isOpen()) << "the other pupil's code does not open this account";
        EXPECT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 1);
        // Four back presses remove the refused digits, which stay in the field.
        typeOnKeys("<<<<" + QString(c.code) + "=");
        h->advance(0.5);
        EXPECT_FALSE(login().isOpen());
        EXPECT_EQ(h->app().session().currentUser, QString("LE%GALL-Jean_pierre-") + c.classe);
        EXPECT_EQ(h->app().session().currentUserClasse, c.classe);
        EXPECT_EQ(h->app().session().currentUserImage, c.image);
    }
}

TEST_F(LoginTest, KeypadStepByStep) {
    startWith(2);
    open();
    choose(0);
    EXPECT_DOUBLE_EQ(alphaOf("windowLogin.clavier"), 1);
    // Read before any key is pressed, as the colour that the first steps must leave unchanged.
    const QColor idle = okColour();
    const QColor green = assets::palette::right, pink = assets::palette::wrong;
    // The steps follow on from one another: each begins with the digits and the colour the step
    // before it left.
    struct Step {
        const char* keys; // digits, '<' back, '=' OK
        const char* field;
        QColor ok;
        const char* typed;
    } steps[] = {
        {"", "Saisir le Mot de Passe", idle, ""},
        {"<", "Saisir le Mot de Passe", idle, ""}, // back on the placeholder: nothing
        {"=", "Saisir le Mot de Passe", idle, ""}, // OK on the placeholder: nothing
        {"7", "*", idle, "7"},
        {"<", "Saisir le Mot de Passe", pink, ""}, // back on one "*"
        {"123", "***", pink, "123"},
        {"=", "***", pink, "123"}, // three digits do not confirm
        {"4", "****", green, "1234"},
        {"<", "***", pink, "123"},
        {"45678", "********", green, "12345678"},
        {"9", "********", green, "12345678"}, // a ninth digit is ignored
        {"<<", "******", green, "123456"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.keys);
        typeOnKeys(s.keys);
        EXPECT_EQ(field(), s.field);
        // The OK key turns green from four digits on. Below four it is pink only after a digit has
        // been taken back: the first 7 leaves it idle, and 123 typed after a back press leaves it
        // pink.
        EXPECT_EQ(okColour(), s.ok);
        EXPECT_EQ(login().keypad().typedPassword(), s.typed);
        EXPECT_TRUE(login().isOpen());
        EXPECT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 0);
    }
    // Choosing an account again starts the code over.
    choose(1);
    EXPECT_EQ(field(), kPlaceholder);
    EXPECT_TRUE(login().keypad().typedPassword().isEmpty());
    EXPECT_EQ(okColour(), idle);
    // Six digits were typed for the first account; a lone 2 here shows that none of them is left
    // in front of the new code.
    typeOnKeys("2");
    EXPECT_EQ(login().keypad().typedPassword(), "2");
}

// Each entry shows its pupil's picture before the name.
TEST_F(LoginTest, EachEntryShowsItsPupilsPictureBeforeTheName) {
    startWith(3);
    open();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Clip* picture = h->find(QString("windowLogin.cible.compte_%1.imgAvatar").arg(i));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->currentFrame(), kPupils[i].image);
        const QRectF name = h->find(QString("windowLogin.cible.compte_%1.identite").arg(i))->stageBounds();
        // The picture must end before the name starts, with their middles less than two pixels
        // apart in height.
        EXPECT_LE(picture->stageBounds().right(), name.left());
        EXPECT_LT(std::abs(picture->stageBounds().center().y() - name.center().y()), 2);
    }
}

// The chosen entry stays lit through a wrong code, until another is chosen.
TEST_F(LoginTest, TheChosenEntryStaysLitAfterAWrongCodeUntilAnotherIsChosen) {
    startWith(3);
    open();
    // An entry counts as lit when its background has exactly the highlight colour, so a light that
    // is half faded fails.
    const auto lit = [this](int i) {
        return h->find(QString("windowLogin.cible.compte_%1.fond").arg(i))->paintColor(Qt::black) ==
               assets::palette::highlight;
    };
    choose(1);
    typeOnKeys("9999=");
    // Two seconds leave time for a light that fades by itself to go out, which the chosen entry's
    // must not do.
    h->advance(2);
    ASSERT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 1) << "the code was refused";
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(0));
    EXPECT_FALSE(lit(2));
    choose(2);
    h->advance(1);
    EXPECT_FALSE(lit(1));
    EXPECT_TRUE(lit(2));
    // The name has to lose its tint along with the background.
    EXPECT_FALSE(h->find("windowLogin.cible.compte_1.identite")->tinted());
}

// A key lights up at once and is dark again within 150 ms, whatever the tick
// length, so that a neighbour does not read a pupil's code from the glow.
TEST_F(LoginTest, AKeyLightsUpAtOnceAndIsDarkAgainWithin150Ms) {
    struct Case {
        const char* key;
        QColor lit;
        double step;
    } cases[] = {
        {"t5", assets::palette::highlight, 1 / 60.0},
        {"t5", assets::palette::highlight, 1 / 24.0},
        {"toucheBack", QColor(0x3B, 0x46, 0x68), 1 / 60.0},
        {"toucheBack", QColor(0x3B, 0x46, 0x68), 1 / 24.0},
    };
    startWith(1);
    open();
    choose(0);
    // Each key is tried in short ticks and in long ones, because a light that goes out on a tick
    // can overrun its time when ticks are long.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in ticks of " + std::to_string(c.step));
        // The rounds share one code, which never passes five digits: 1515 after the first two,
        // then one digit typed and one taken back. No press is lost to the limit of eight.
        typeOnKeys("1"); // something for the back key to take away
        // Lets the glow of the 1 go first, so that the next press starts from dark keys.
        h->advance(0.5);
        Clip* fond = h->find(QStringLiteral("windowLogin.clavier.%1.fond").arg(c.key));
        ASSERT_FALSE(fond->tinted());
        ASSERT_TRUE(h->click(QStringLiteral("windowLogin.clavier.%1").arg(c.key)));
        Clip* val = h->find(QStringLiteral("windowLogin.clavier.%1.val").arg(c.key));
        // Looks once at the instant of the press and once 35 ms later, so a light that came on
        // late or went out at once would fail.
        for (double held : {0.0, 0.035}) {
            h->advance(held, c.step);
            EXPECT_EQ(fond->paintColor(Qt::black), c.lit) << "after " << held << " s";
            // A key without a val clip is judged by its background alone.
            if (val) {
                EXPECT_EQ(val->paintColor(Qt::black), QColor(Qt::white));
            }
        }
        // 0.035 + 0.115 makes 150 ms since the press. In the long steps a tick lasts about 42 ms,
        // so the light cannot wait for one more tick.
        h->advance(0.115, c.step);
        EXPECT_FALSE(fond->tinted()) << "still lit after 150 ms";
    }
}

TEST_F(LoginTest, AWrongCodeKeepsItsMessageAfterAnotherAccountIsChosenUntilTheRightOneCloses) {
    startWith(3);
    open();
    choose(0);
    typeOnKeys("9999=");
    h->advance(0.4);
    EXPECT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 1);
    EXPECT_EQ(field(), "****") << "the field and the digits stay as typed";
    EXPECT_EQ(login().keypad().typedPassword(), "9999");
    EXPECT_FALSE(h->app().session().currentUserExist);
    choose(2);
    // Choosing another entry changes the name above the field and starts the code over, but the
    // message of the refused code stays.
    EXPECT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 1);
    EXPECT_EQ(text("windowLogin.identite"), "CARON Jade");
    typeOnKeys("3333=");
    // typeOnKeys let 0.35 s pass; the window is still closing then, so the message clip can still
    // be read.
    EXPECT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 0);
    h->advance(0.5);
    EXPECT_FALSE(login().isOpen());
    EXPECT_EQ(h->app().session().currentUser, "CARON-Jade-CE2");
}

TEST_F(LoginTest, ARightCodeLogsInAndChangesTheAvatarAndTheProfileButNotTheMenu) {
    startWith(12);
    Clip* menu = h->find("menu");
    // Noted before the login, to compare the buttons' places afterwards.
    const QPointF bt1 = h->find("menu.bt01")->stageBounds().center();
    const QPointF bt6 = h->find("menu.bt06")->stageBounds().center();
    open();
    choose(3); // DUPONT Jean, picture 5
    typeOnKeys("4444");
    // Pressed directly rather than with '=', because typeOnKeys would let 0.35 s pass and the next
    // two checks are about the instant of the press.
    ASSERT_TRUE(h->click("windowLogin.clavier.toucheOK"));
    EXPECT_EQ(h->find("profil"), nullptr) << "the guest's buttons go at once";
    EXPECT_TRUE(login().arrayUserClip.isEmpty());
    h->advance(0.3);
    EXPECT_TRUE(login().isOpen()) << "still shrinking";
    EXPECT_FALSE(h->app().session().currentUserExist) << "the account changes once the window is gone";
    // Makes 0.45 s since OK: the window is gone, and the account changes then and not before.
    h->advance(0.15);
    auto& app = h->app();
    EXPECT_FALSE(login().isOpen());
    EXPECT_EQ(h->find("windowLogin"), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    EXPECT_TRUE(app.session().currentUserExist);
    EXPECT_EQ(app.session().currentUser, "DUPONT-Jean-CM2");
    EXPECT_EQ(app.sgc().getCurrentUser(), "DUPONT-Jean-CM2");
    EXPECT_EQ(app.session().currentUserNom, "DUPONT");
    EXPECT_EQ(app.session().currentUserPrenom, "Jean");
    EXPECT_EQ(app.session().currentUserClasse, "CM2");
    EXPECT_EQ(app.session().currentUserImage, 5);
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 5);
    EXPECT_EQ(text("profil.val1"), "Jean");
    EXPECT_EQ(text("profil.val2"), "DUPONT");
    EXPECT_EQ(h->find("profil.avatar")->currentFrame(), 5);
    // Compares the pointers, so a menu rebuilt to look the same would fail.
    EXPECT_EQ(h->find("menu"), menu) << "the menu is not rebuilt";
    EXPECT_EQ(h->find("menu.bt01")->stageBounds().center(), bt1);
    EXPECT_EQ(h->find("menu.bt06")->stageBounds().center(), bt6);
    // Nothing of the window keeps running, the scroller included.
    h->advance(1.0);
    // An animation left running would keep the clock at work for a window that no longer exists.
    EXPECT_FALSE(app.clock().hasWork());
}

TEST_F(LoginTest, ACodeStoredInClearByAnOldListStillOpensTheAccountAndIsThenDigested) {
    make();
    auto& kv = h->app().store();
    // Writes the row straight into the store with its code in clear, because addUser would not
    // leave it in that form. The picture goes into the account's own record, below.
    kv.put("userList", "liste", QJsonArray{QJsonArray{"MARTIN", "Léa", "CP", "0042", ""}});
    kv.flush("userList");
    kv.put("MARTIN-Léa-CP", "numImage", 21);
    kv.flush("MARTIN-Léa-CP");
    h->start();
    open();
    choose(0);
    typeOnKeys("0043=");
    h->advance(0.5);
    ASSERT_TRUE(login().isOpen());
    // A wrong code must leave the stored one as it was; it is replaced only when the right one has
    // been typed.
    EXPECT_EQ(kv.get("userList", "liste").toArray().at(0).toArray().at(3).toString(), "0042");
    // Takes the 3 back and types 2, which turns 0043 into 0042.
    typeOnKeys("<2=");
    h->advance(0.5);
    EXPECT_FALSE(login().isOpen());
    EXPECT_EQ(h->app().session().currentUser, "MARTIN-Léa-CP");
    EXPECT_EQ(h->find("menu.modeSolo.imgAvatar")->currentFrame(), 21);
    const QString stored = kv.get("userList", "liste").toArray().at(0).toArray().at(3).toString();
    EXPECT_NE(stored, "0042");
    EXPECT_FALSE(stored.contains("0042")) << "only a digest is kept";
    // The digest that replaced the code must still accept it, or the pupil could log in just this
    // once.
    EXPECT_TRUE(h->app().sgc().checkPassword("MARTIN-Léa-CP", "0042"));
}

namespace {
// Qt may call a message handler from several threads at once, so the list is guarded.
std::mutex gLogMutex;
QStringList gLog;
// A plain function with a global list, because qInstallMessageHandler takes a function pointer,
// which can carry no state of its own.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& msg) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLog << msg;
}
} // namespace

TEST_F(LoginTest, TypedDigitsAreWipedWhenTheWindowClosesAndNeverLogged) {
    struct Case {
        const char* how;
        const char* button;
    } cases[] = {{"cancel", "btAnnuler"}, {"create an account", "btNewAccount"}, {"right code", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        startWith(12);
        // Emptied before the handler goes in, so each round judges its own lines.
        gLog.clear();
        QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        open();
        choose(5); // FAURE Emma, code 6666
        // Not the pupil's code, and long enough to be recognised if it turned up in a log line.
        typeOnKeys("97531");
        EXPECT_EQ(login().keypad().typedPassword(), "97531");
        if (c.button) {
            ASSERT_TRUE(h->click(QString("windowLogin.") + c.button));
        } else {
            // Five back presses for the five digits of 97531, then the right code.
            typeOnKeys("<<<<<6666");
            ASSERT_TRUE(h->click("windowLogin.clavier.toucheOK"));
        }
        // Checked before any time passes: the digits must go at the press, not when the window has
        // finished closing.
        EXPECT_TRUE(login().keypad().typedPassword().isEmpty()) << "wiped as soon as the keypad lets go";
        h->advance(0.5);
        qInstallMessageHandler(previous);
        EXPECT_FALSE(login().isOpen());
        EXPECT_EQ(h->find("windowLogin"), nullptr);
        // Creating an account leads on to the wizard, so the checks that the shade is gone and the
        // clock idle are made for the two other ways out.
        const bool wizard = c.button && QString(c.button) == "btNewAccount";
        EXPECT_EQ(h->find("windowAccount") != nullptr, wizard);
        if (!wizard) {
            EXPECT_EQ(h->find("cache"), nullptr);
        }
        EXPECT_TRUE(login().keypad().typedPassword().isEmpty());
        // Only the right code, the round without a button, may leave a user logged in.
        EXPECT_EQ(h->app().session().currentUserExist, c.button == nullptr);
        for (const QString& line : gLog) {
            EXPECT_FALSE(line.contains("97531")) << line.toStdString();
            EXPECT_FALSE(line.contains("6666")) << line.toStdString();
        }
        // Keys of the closed window do nothing any more.
        h->key(Qt::Key_1, "1");
        EXPECT_TRUE(login().keypad().typedPassword().isEmpty());
        h->advance(1.0);
        if (!wizard) {
            EXPECT_FALSE(h->app().clock().hasWork());
        }
    }
}

TEST_F(LoginTest, TheButtonsComeAliveOnlyOnceTheWindowIsOpen) {
    startWith(2);
    ASSERT_TRUE(h->click("profil.bt01"));
    h->advance(0.2);
    // A true result says that the press was made, not that the button answered: both buttons are
    // pressed at 0.2 s, while the window is still growing.
    ASSERT_TRUE(h->click("windowLogin.btAnnuler"));
    ASSERT_TRUE(h->click("windowLogin.btNewAccount"));
    h->advance(0.5);
    // Had either press been heard, the window would have closed by now.
    ASSERT_TRUE(login().isOpen());
    ASSERT_TRUE(h->click("windowLogin.btAnnuler"));
    h->advance(0.35);
    EXPECT_TRUE(login().isOpen()) << "shrinking";
    EXPECT_LT(h->find("windowLogin")->alpha(), 0.7);
    h->advance(0.1);
    EXPECT_FALSE(login().isOpen());
    EXPECT_FALSE(h->app().session().currentUserExist);
    EXPECT_NE(h->find("profil.bt01"), nullptr) << "the guest's buttons stay";
    // It opens again, afresh.
    open();
    EXPECT_EQ(text("windowLogin.identite"), kTitle);
    // Two and not four: opening again builds the list anew instead of adding to the old one.
    EXPECT_EQ(login().arrayUserClip.size(), 2);
}

TEST_F(LoginTest, DraggingTheLongListChoosesNothingAndATapOnAnEntryStillChoosesIt) {
    startWith(12);
    open();
    Clip* cible = h->find("windowLogin.cible");
    const double top = cible->y();
    const QPointF from = h->centreOf(h->find("windowLogin.cible.compte_6"));
    // The drag begins and ends near the middle of an entry, where a plain press would choose it.
    ASSERT_TRUE(h->drag("windowLogin.cible.compte_6", from + QPointF(0, -12), 4));
    EXPECT_EQ(text("windowLogin.identite"), kTitle) << "a drag of 12 pixels chose nothing";
    // The list moved up with the finger, so the press was taken as a scroll.
    EXPECT_LT(cible->y(), top);
    h->advance(1.5);
    // Push it to the end: the last entry shows and can be chosen.
    ASSERT_TRUE(h->drag("windowLogin.cible.compte_6", {from.x(), from.y() - 400}, 8));
    h->advance(1.5);
    EXPECT_EQ(text("windowLogin.identite"), kTitle);
    // The last of twelve entries can be reached just because the list has been pushed to its end.
    choose(11);
    EXPECT_EQ(text("windowLogin.identite"), "PETIT Noé");
    EXPECT_EQ(login().indexCompte, 11);
    // An entry scrolled out of the view is out of reach.
    ASSERT_TRUE(h->click("windowLogin.cible.compte_0"));
    h->advance(0.4);
    EXPECT_EQ(text("windowLogin.identite"), "PETIT Noé");
}

TEST_F(LoginTest, ThePhysicalKeyboardActsAsTheKeypad) {
    // A French keyboard gives & é " ' ( - è _ ç à on its top row without Shift, and these must
    // count as 1 to 9 and 0. Entries with code 0 can be known by their text alone.
    struct Key {
        int code;
        const char* text;
        const char* digit; // what it types, or "" for none
    } keys[] = {
        {Qt::Key_1, "1", "1"},
        {Qt::Key_0, "0", "0"},
        {Qt::Key_7, "7", "7"}, // top row or keypad
        {Qt::Key_Ampersand, "&", "1"},
        {0, "é", "2"},
        {Qt::Key_QuoteDbl, "\"", "3"},
        {Qt::Key_Apostrophe, "'", "4"},
        {Qt::Key_ParenLeft, "(", "5"},
        {Qt::Key_Minus, "-", "6"},
        {0, "è", "7"},
        {Qt::Key_Underscore, "_", "8"},
        {0, "ç", "9"},
        {0, "à", "0"},
        {Qt::Key_A, "a", ""},
        {Qt::Key_Space, " ", ""},
    };
    startWith(2);
    open();
    h->key(Qt::Key_4, "4");
    EXPECT_EQ(field(), "") << "no account chosen: the keyboard does nothing";
    choose(0);
    for (const auto& k : keys) {
        SCOPED_TRACE(k.text);
        // The first press removes the digit of the round before, if there was one; the other falls
        // on the placeholder and must do nothing.
        h->key(Qt::Key_Backspace);
        h->key(Qt::Key_Backspace);
        ASSERT_EQ(field(), kPlaceholder);
        h->key(k.code, k.text);
        EXPECT_EQ(login().keypad().typedPassword(), k.digit);
        EXPECT_EQ(field(), QString(k.digit).isEmpty() ? kPlaceholder : "*");
    }
    h->key(Qt::Key_Backspace);
    for (int d : {9, 9, 1, 1})
        h->key(Qt::Key_0 + d, QString::number(d));
    EXPECT_EQ(field(), "****");
    // The main Return key confirms here, and the number pad's Enter further down, as Qt gives them
    // different codes.
    h->key(Qt::Key_Return);
    h->advance(0.5);
    EXPECT_TRUE(login().isOpen()) << "9911 is not ABEL Tom's code";
    EXPECT_DOUBLE_EQ(alphaOf("windowLogin.erreur"), 1);
    // Removes the four digits of the refused 9911 before the right code is typed.
    for (int i = 0; i < 4; ++i)
        h->key(Qt::Key_Backspace);
    for (int i = 0; i < 4; ++i)
        h->key(Qt::Key_1, "1");
    h->key(Qt::Key_Enter); // the keypad's Enter
    h->advance(0.5);
    EXPECT_FALSE(login().isOpen());
    EXPECT_EQ(h->app().session().currentUser, "ABEL-Tom-CP");
}

// ------------------------------------------------------------------ wrong codes

TEST(LoginRules, EachTryAfterTheThirdWrongCodeWaitsTwiceAsLongUpToThirtySeconds) {
    // From the third wrong code the wait doubles: 1, 2, 4, 8, 16. The next would be 32 and is held
    // at 30, and 1000 failures show that the doubling does not overflow.
    struct Case {
        int failures;
        double wait;
    } cases[] = {{0, 0}, {1, 0},  {2, 0},  {3, 1},  {4, 2},    {5, 4},
                 {6, 8}, {7, 16}, {8, 30}, {9, 30}, {1000, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(Session::waitAfterFailures(c.failures), c.wait) << c.failures;
}

// A classmate trying every code meets a keypad that goes inert for longer and longer, with
// the seconds shown; nothing he types or presses meanwhile is heard or counted.
TEST_F(LoginTest, AfterThreeWrongCodesTheKeypadWaitsLongerAfterEachTry) {
    startWith(2);
    open();
    choose(0);
    const QString key = "ABEL-Tom-CP";
    const double waits[] = {0, 0, 1, 2, 4, 8, 16, 30, 30}; // after the 1st to the 9th wrong code
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(testing::Message() << "wrong code " << k + 1);
        tryCode("9999");
        // The count goes up at once, before the wait begins, so closing the game cannot undo a
        // try.
        EXPECT_EQ(h->app().sgc().getEssaisRates(key), k + 1) << "kept in the account's record";
        if (waits[k] == 0) {
            EXPECT_FALSE(keypadCovered());
            continue;
        }
        ASSERT_TRUE(keypadCovered());
        EXPECT_EQ(secondsShown(), QStringLiteral("%1 s").arg(waits[k]));
        // Keys, OK and the keyboard are all inert, and a tap on the cover does nothing.
        h->click("windowLogin.clavier.t5");
        h->key(Qt::Key_5, "5");
        h->key(Qt::Key_Return);
        // Four stars mean that neither the 5 on the keypad nor the one on the keyboard was added.
        EXPECT_EQ(field(), "****");
        EXPECT_EQ(login().keypad().typedPassword(), "9999");
        EXPECT_EQ(h->app().sgc().getEssaisRates(key), k + 1) << "no try during the wait";
        if (waits[k] >= 4) {
            // Seconds are shown rounded up: 1.5 s into a wait of 4, the 2.5 s left read as 3 s.
            h->advance(1.5, 0.05);
            EXPECT_EQ(secondsShown(), QStringLiteral("%1 s").arg(waits[k] - 1)) << "counts down";
            // With the 1.5 s above this stops a tenth of a second before the end, as the shorter
            // branch does in one go: 1.5 + 2.4 = 3.9 for a wait of 4.
            h->advance(waits[k] - 1.6, 0.05);
        } else {
            h->advance(waits[k] - 0.1, 0.05);
        }
        EXPECT_TRUE(keypadCovered()) << "still waiting just before the end";
        h->advance(0.2, 0.05);
        EXPECT_FALSE(keypadCovered());
        // Adds a fifth digit to the refused four; the next tryCode takes it back with the rest.
        ASSERT_TRUE(h->click("windowLogin.clavier.t5"));
        EXPECT_EQ(field(), "*****") << "the keys answer again";
    }
    // The right code still opens the account once the wait is over.
    h->advance(30, 0.1);
    tryCode("1111");
    h->advance(0.5);
    EXPECT_EQ(h->app().session().currentUser, key);
}

// The count belongs to the account and to the store: another account is not slowed down, a
// restart gives no fresh tries, and the right code clears it and says how many failed.
TEST_F(LoginTest, TheCountSurvivesARestartAndTheNextLoginSaysHowManyTriesFailed) {
    // One folder shared by three games in a row, which is what makes the later ones restarts.
    QTemporaryDir dir;
    make({.dataDir = dir.path()});
    add(kPupils[0]);
    add(kPupils[1]);
    h->start();
    open();
    choose(0);
    for (int k = 0; k < 4; ++k) {
        tryCode("0000");
        // Three seconds outlast the longest wait met here, 2 s after the fourth wrong code, so
        // every try is heard.
        h->advance(3, 0.05);
    }
    ASSERT_EQ(h->app().sgc().getEssaisRates("ABEL-Tom-CP"), 4);

    // Ends the game before another opens the same folder.
    h.reset();
    make({.dataDir = dir.path()});
    h->start();
    open();
    choose(0);
    ASSERT_TRUE(keypadCovered()) << "the wait of the fourth wrong code comes back after a restart";
    // The wait comes back in full although it had run out before the restart: the record brings
    // back the count, and the wait is worked out from it.
    EXPECT_EQ(secondsShown(), "2 s");
    choose(1);
    EXPECT_FALSE(keypadCovered()) << "another account has its own count";
    // Three choices at 0.35 s each and these 0.8 s make the 1.85 s named below.
    h->advance(0.8, 0.05);
    choose(0); // 1.85 s after the wait began
    ASSERT_TRUE(keypadCovered()) << "choosing the account again does not end its wait";
    // Comes to 2.85 s since the first choice, past the wait of 2 s. Had the second choice started
    // the wait over, the keypad would stay covered until 3.5 s.
    h->advance(1.0, 0.05);
    EXPECT_FALSE(keypadCovered()) << "nor start it over";
    tryCode("1111");
    h->advance(0.5);
    ASSERT_EQ(h->app().session().currentUser, "ABEL-Tom-CP");
    EXPECT_EQ(notes("Info").join("|").toStdString(), "Depuis ta dernière visite : 4 mots de passe faux.")
        << "the whole text fits its banner";
    EXPECT_EQ(h->app().sgc().getEssaisRates("ABEL-Tom-CP"), 0) << "the right code clears the count";

    // The next visit after a right code is told nothing.
    h.reset();
    make({.dataDir = dir.path()});
    h->start();
    open();
    choose(0);
    EXPECT_FALSE(keypadCovered());
    tryCode("1111");
    h->advance(0.5);
    ASSERT_EQ(h->app().session().currentUser, "ABEL-Tom-CP");
    // The login before this one cleared the count, so there is nothing left to tell.
    EXPECT_TRUE(notes("Info").isEmpty());
}

// A store that cannot keep the count (here another copy holds it): the window says the try is
// not kept, and the count held for this run still makes the tries wait as long.
TEST_F(LoginTest, ACountTheStoreCannotKeepIsSaidAndStillSlowsTheTriesDown) {
    startWith(2);
    open();
    choose(0);
    // A short timeout makes each refused write give up soon instead of holding up the test.
    h->app().store().setBusyTimeout(20);
    // Holds the write lock on the store's file, so the game can still read the accounts but cannot
    // write the count.
    store_test::WriteLock otherCopy(QDir(h->dataDir()).filePath("kalkora.sqlite"));
    ASSERT_TRUE(otherCopy.held());
    const double waits[] = {0, 0, 1, 2};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "wrong code " << k + 1);
        tryCode("9999");
        EXPECT_EQ(text("windowLogin.erreur"), "Incorrect – essai non gardé");
        EXPECT_EQ(keypadCovered(), waits[k] > 0);
        if (waits[k] > 0) {
            EXPECT_EQ(secondsShown(), QStringLiteral("%1 s").arg(waits[k]));
        }
        h->advance(waits[k] + 0.2, 0.05);
    }
    // The record still says 0, so the waits seen above came from the count held in memory.
    EXPECT_EQ(h->app().sgc().getEssaisRates("ABEL-Tom-CP"), 0) << "nothing reached the store";
    otherCopy.release();
    tryCode("9999");
    EXPECT_EQ(text("windowLogin.erreur"), "Mot de passe incorrect");
    // Four tries that were not kept and this one: the first write that succeeds stores the whole
    // count, not just the last try.
    EXPECT_EQ(h->app().sgc().getEssaisRates("ABEL-Tom-CP"), 5);
}

// A name far longer than the wizard takes is shown cut to the wizard's lengths, not laid out
// whole.
TEST_F(LoginTest, AnOverlongNameIsShownCut) {
    make();
    add(kPupils[0]);
    QJsonArray rows = h->app().store().get("userList", "liste").toArray();
    QJsonArray row = rows.at(0).toArray();
    // Replaces the first name in the stored row directly, since the length limits of the wizard do
    // not apply to what is already in the store.
    row[1] = QString(100000, QLatin1Char('A'));
    rows[0] = row;
    h->app().store().put("userList", "liste", rows);
    ASSERT_TRUE(h->app().store().flush("userList"));
    h->start();
    open();
    // Twenty letters of the first name are shown out of 100000; the family name, short enough, is
    // whole.
    EXPECT_EQ(text("windowLogin.cible.compte_0.identite"), "ABEL " + QString(20, QLatin1Char('A')));
}
