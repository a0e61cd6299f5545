/*
 * Runs the account creation window from opening to removal, using the clip's current frame as the
 * state. The names go through checkEtape1, the digits through the keypad into valideMDP2, the
 * picture through the grid, and addUser then hands all of it to the account store. Moving on
 * follows one pattern: release the handlers of the step being left, change the frame, then let
 * openStep attach the next ones after a short wait. Handlers sit in one connection list per step,
 * and closeWindow empties all the lists and wipes the digits before the window shrinks. The wizard
 * object outlives its window, so afficheCreateAccount resets what the last run left.
 */
#include "accounts/account_wizard.h"

#include "accounts/account_assets.h"
#include "accounts/login_window.h"
#include "engine/need.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "shell/app.h"
#include "ui/palette.h"

#include <QGraphicsScene>

using engine::Clip;
using engine::EditField;
using engine::PointerEvent;
using engine::TextField;
using engine::TweenProps;

namespace {

// How the window and its pieces move, in seconds and screen fractions.
constexpr double kOpenSeconds = 0.4;
constexpr double kWindowHeight = 0.8;    // of the screen height, once open
constexpr double kWindowMaxWidth = 0.95; // of the screen width, on narrow screens
// Opacity at the end of the closing shrink; the window is destroyed at that point, so it has no
// need to reach 0.
constexpr double kClosedAlpha = 0.2;
constexpr double kKeySeconds = 0.3;
constexpr double kSwitchSeconds = 0.3;
// Distance in clip units that a mark of the step-5 switch travels between its resting place at x =
// 0 and its hidden one.
constexpr double kSwitchSlide = 29;

const QColor kBackLight(0x3B, 0x46, 0x68);

const QString kExisteDeja = QStringLiteral("Ce compte existe déjà !\nUtilisez le bouton ci-dessous pour vous "
                                           "connecter (ou changez les informations du compte) !");

} // namespace

// Has no surrounding brackets, being only the body of a class. The ranges stop at Ö and ö and
// resume at Ø and ø to leave out the signs × and ÷, and the hyphen is escaped so that it stands
// for itself instead of making a range.
const QString AccountWizard::kNameCharacters = QStringLiteral("A-Za-z0-9À-ÖØ-öø-ÿŒœŸ' \\-");

AccountWizard::AccountWizard(App& app) : app_(app), grille_(app) {}

AccountWizard::~AccountWizard() {
    releaseAll();
    forgetSecrets();
    // The opening and closing tweens carry completion callbacks that capture this, so they must
    // not run on once the wizard is gone.
    if (windowAccount) app_.tweens().killTweensOf(windowAccount);
    if (cache_) app_.tweens().killTweensOf(cache_);
}

// Gives null when no window is open as well as when the part is absent, so callers test one result
// for both.
Clip* AccountWizard::part(const QString& path) const {
    return windowAccount ? windowAccount->child(path) : nullptr;
}

Clip* AccountWizard::required(const QString& path) const {
    return windowAccount ? engine::need(windowAccount, path) : nullptr;
}

// A null node is skipped, which lets callers pass the result of required() straight in. A handler
// may release the very list that holds it, as the one in attachEtape3 does: Qt keeps the running
// functor alive until the call returns.
void AccountWizard::attach(std::vector<QMetaObject::Connection>& list, Clip* node,
                           void (Clip::*signal)(const PointerEvent&), std::function<void()> handler) {
    if (!node) return;
    list.push_back(
        connect(node, signal, this, [handler = std::move(handler)](const PointerEvent&) { handler(); }));
}

// Emptying the list matters as much as disconnecting: the same list is filled again when its step
// is next opened. Disconnecting a connection whose clip has already gone does nothing.
void AccountWizard::release(std::vector<QMetaObject::Connection>& list) {
    for (auto& c : list)
        QObject::disconnect(c);
    list.clear();
}

// The pending openStep timer is cancelled along with the handlers; otherwise it could still fire
// after the lists were emptied. An id of 0 means that no step is waiting.
void AccountWizard::releaseAll() {
    app_.clock().cancel(stepOpening_);
    stepOpening_ = 0;
    grille_.detach();
    for (auto* list : {&windowButtons_, &etape1_, &clavierMDP2_, &okMDP2_, &etape3_, &etape4_, &etape5_})
        release(*list);
}

// The digits live in two places in turn: entry_ while they are typed, then accountPassword from OK
// until the account is stored. Both are wiped, so this can be called at any step.
void AccountWizard::forgetSecrets() {
    entry_.wipe();
    account_wizard::wipe(accountPassword);
}

// Only one step can be waiting, so a new call replaces the timer of the one before. The clock
// counts in milliseconds: 0.3 s is passed as 300.
void AccountWizard::openStep(int frame, std::function<void()> attachButtons) {
    app_.clock().cancel(stepOpening_);
    stepOpening_ =
        app_.clock().after(kStepOpenSeconds * 1000, [this, frame, attach = std::move(attachButtons)] {
            stepOpening_ = 0;
            // The window may have closed or changed step during the wait, and handlers attached
            // then would belong to the wrong frame.
            if (windowAccount && !closing_ && windowAccount->currentFrame() == frame) attach();
        });
}

// ------------------------------------------------------------------ opening

void AccountWizard::createAccount() {
    afficheCreateAccount();
}

void AccountWizard::afficheCreateAccount() {
    // One wizard at a time, even on a double press or while the last one shrinks away.
    if (windowAccount) return;
    const double W = app_.largeurScene, H = app_.hauteurScene;

    // Everything from the previous run is reset except keptNames_, which is still needed to fill
    // the fields further down.
    accountNom.clear();
    accountPrenom.clear();
    accountClasse.clear();
    accountImage = 1;
    arrayAccount.clear();
    forgetSecrets();
    defaultOn_ = false;

    cache_ = app_.addCache();
    app_.tweens().to(cache_, kOpenSeconds, TweenProps().setAlpha(1));

    Clip* w = assets::makeAccount();
    w->setName(QStringLiteral("windowAccount"));
    w->gotoFrame(1);
    app_.root()->addChild(w);
    const QRectF b = w->localBounds();
    // The smaller ratio wins, so the window fits both ways. With bounds of 720 x 560 on a 1920 x
    // 1080 stage, height gives 864 / 560 = 1.54 and width 1824 / 720 = 2.53, so 1.54 is used; on a
    // stage 600 wide and 1080 high, width gives 570 / 720 = 0.79 and decides instead.
    const double full = std::min(kWindowHeight * H / b.height(), kWindowMaxWidth * W / b.width());
    w->setScaleXY(full / 2);
    w->setPos(W / 2, H / 2);
    w->setAlpha(0.5);
    windowAccount = w;

    int field = 0;
    for (const char* name : {"account_nom", "account_prenom", "account_classe"}) {
        if (auto* f = qobject_cast<EditField*>(w->child(QLatin1String(name)))) {
            f->setAllowedCharacters(kNameCharacters);
            // value() returns an empty text past the end of the list, so with no kept names the
            // fields start blank.
            f->setText(keptNames_.value(field));
        }
        // Counts on even when a field is not found, to keep the index in line with the order nom,
        // prenom, classe in keptNames_.
        ++field;
    }
    keptNames_.clear();
    if (auto* msg = qobject_cast<TextField*>(w->child(QStringLiteral("errorMsg")))) msg->setText(QString());

    // The buttons and fields are connected only when the opening tween completes, so a press on
    // the still growing window has no effect.
    app_.tweens().to(w, kOpenSeconds, TweenProps().setScale(full).setAlpha(1),
                     {.ease = engine::Ease::BackOut, .onComplete = [this] {
                          if (!windowAccount) return;
                          attach(windowButtons_, required(QStringLiteral("btAnnuler")), &Clip::pressed,
                                 [this] { closeWindowAccount(); });
                          attach(windowButtons_, required(QStringLiteral("btLogin")), &Clip::pressed,
                                 [this] { closeAccountOpenLogin(); });
                          attach(etape1_, required(QStringLiteral("btContinuer")), &Clip::pressed,
                                 [this] { checkEtape1(); });
                          // Enter goes down the form, and from the class on to the check.
                          const QStringList order{QStringLiteral("account_nom"),
                                                  QStringLiteral("account_prenom"),
                                                  QStringLiteral("account_classe")};
                          for (int i = 0; i < order.size(); ++i) {
                              auto* f = qobject_cast<EditField*>(part(order[i]));
                              if (!f) continue;
                              // Stays empty for the last field, which is how the handler below
                              // tells that Enter must run the check instead of moving the focus.
                              const QString next = i + 1 < order.size() ? order[i + 1] : QString();
                              etape1_.push_back(connect(f, &EditField::submitted, this, [this, next] {
                                  if (next.isEmpty())
                                      checkEtape1();
                                  else
                                      focusField(next);
                              }));
                          }
                          focusField(QStringLiteral("account_nom"));
                      }});
}

void AccountWizard::focusField(const QString& name) {
    if (auto* f = qobject_cast<EditField*>(part(name))) f->focus();
}

// ------------------------------------------------------------------ the names

void AccountWizard::checkEtape1() {
    // Reached from the button and from Enter in the class field; a call that arrives on another
    // step is dropped.
    if (!windowAccount || windowAccount->currentFrame() != 1) return;
    auto textOf = [this](const char* name) {
        auto* f = qobject_cast<EditField*>(part(QLatin1String(name)));
        return f ? f->text() : QString();
    };
    const QString nom = textOf("account_nom"), prenom = textOf("account_prenom"),
                  classe = textOf("account_classe");
    auto* errorMsg = qobject_cast<TextField*>(part(QStringLiteral("errorMsg")));

    // This is the static overload, which only builds the message. The result is shown even when
    // empty, which clears the error of an earlier try.
    const QString message = checkEtape1(nom, prenom, classe);
    if (errorMsg) errorMsg->setText(message);
    if (!message.isEmpty()) return;

    // The key forms turn spaces into % and hyphens into _, so that the hyphens KeyForms::key()
    // puts between the three parts cannot be mistaken for part of a name: "Le-Goff" as nom becomes
    // "LE_GOFF".
    const account_wizard::KeyForms k = account_wizard::keyForms(nom, prenom, classe);
    // Here success is the refusal: a user that opens under these names already exists. The window
    // stays on step 1 with its handlers attached, so the names can be changed or btLogin pressed.
    if (app_.sgc().tryOpenUser(k.nom, k.prenom, k.classe)) {
        if (errorMsg) errorMsg->setText(kExisteDeja);
        return;
    }
    accountNom = k.nom;
    accountPrenom = k.prenom;
    accountClasse = k.classe;
    // Keeps the texts as typed, since the key forms above are not fit for display. The summary and
    // any refilling of the fields read them from here, by position.
    arrayAccount = {nom, prenom, classe};

    // Released before the frame changes, so that neither the button nor Enter can run the check a
    // second time.
    release(etape1_);
    windowAccount->gotoFrame(2);
    // The hidden fields give the keyboard back to the keypad.
    if (auto* scene = app_.stage().scene()) scene->setFocusItem(nullptr);
    auto* pass1 = qobject_cast<TextField*>(part(QStringLiteral("pass1")));
    if (pass1) pass1->setText(account_wizard::PasswordEntry::emptyField());
    openStep(2, [this, pass1] {
        initClavierMDP2(required(QStringLiteral("clavier")), pass1);
        // OK has its own list because initClavierMDP2 and deleteListenersClavierMDP2 handle only
        // the keys that edit the entry.
        attach(okMDP2_, required(QStringLiteral("clavier.toucheOK")), &Clip::clicked,
               [this] { valideMDP2(); });
    });
}

// ------------------------------------------------------------------ the password

void AccountWizard::initClavierMDP2(Clip* clavier, TextField* field) {
    if (!clavier || !field) return;
    // Dropping earlier connections first means that a second call does not make one press type two
    // digits.
    release(clavierMDP2_);
    clavier_ = clavier;
    pass1_ = field;
    entry_.wipe();
    for (int d = 0; d <= 9; ++d) {
        if (auto* k = clavier->child(QStringLiteral("t%1").arg(d))) {
            if (auto* val = k->childAs<TextField>(QStringLiteral("val"))) val->setText(QString::number(d));
            // All ten keys share one slot, which finds the digit in the name of the pressed clip;
            // the names t0 to t9 must therefore stay as they are.
            clavierMDP2_.push_back(connect(k, &Clip::pressed, this, &AccountWizard::appuieTouche2));
        }
    }
    if (auto* back = clavier->child(QStringLiteral("toucheBack")))
        clavierMDP2_.push_back(connect(back, &Clip::pressed, this, &AccountWizard::appuieBack2));
    clavierMDP2_.push_back(connect(&app_.stage(), &engine::Stage::keyPressed, this, &AccountWizard::onKey));
}

void AccountWizard::deleteListenersClavierMDP2(Clip* clavier, TextField* field) {
    Q_UNUSED(field);
    // A keypad other than the current one is ignored, so the connections of the one in use cannot
    // be cut by mistake.
    if (clavier && clavier == clavier_) release(clavierMDP2_);
}

void AccountWizard::appuieTouche2(const PointerEvent& e) {
    Clip* key = e.current;
    if (!key) return;
    const QString name = key->name();
    // Accepts exactly "t" and one digit, so "t7" types 7 while "toucheBack" is turned away by its
    // length.
    if (name.size() != 2 || name[0] != QLatin1Char('t') || !name[1].isDigit()) return;
    typeDigit(key, name[1]);
}

void AccountWizard::appuieBack2(const PointerEvent& e) {
    pressBack(e.current);
}

void AccountWizard::typeDigit(Clip* key, QChar digit) {
    // The entry refuses a digit once it is full; returning here leaves the key unlit, which shows
    // that nothing was typed.
    if (!entry_.typeDigit(digit)) return;
    lightKey(key, assets::palette::highlight, true);
    if (pass1_) pass1_->setText(entry_.field());
    // The field holds one star per digit, so its length is the digit count. OK takes this colour
    // as soon as the minimum is reached.
    if (entry_.field().size() >= account_wizard::PasswordEntry::kMinDigits) tintOk(assets::palette::right);
}

// Nothing means there was no digit to remove, so no key lights up. Emptied means the last digit
// went and the field is back to its empty mark. Dropped means digits remain, and OK changes colour
// only if they are now too few: with a minimum of 4, going from 5 to 4 leaves it alone and going
// from 4 to 3 turns it.
void AccountWizard::pressBack(Clip* key) {
    switch (entry_.back()) {
    case account_wizard::PasswordEntry::Back::Nothing:
        return;
    case account_wizard::PasswordEntry::Back::Emptied:
        tintOk(assets::palette::wrong);
        break;
    case account_wizard::PasswordEntry::Back::Dropped:
        if (entry_.field().size() < account_wizard::PasswordEntry::kMinDigits) tintOk(assets::palette::wrong);
        break;
    }
    if (pass1_) pass1_->setText(entry_.field());
    lightKey(key, kBackLight, false);
}

// The physical keyboard types on the keypad while it is attached.
void AccountWizard::onKey(int key, const QString& text) {
    if (!clavier_) return;
    if (key == Qt::Key_Backspace) {
        // The on-screen key is passed along so that it lights as if pressed. Should it be missing,
        // the digit still goes, because lightKey accepts null.
        pressBack(clavier_->child(QStringLiteral("toucheBack")));
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        valideMDP2();
    } else {
        const int digit = PasswordKeypad::digitOfKey(key, text);
        if (digit >= 0) {
            // Turns the number into its character, so 7 gives '7' and the key looked up is "t7". A
            // negative result above means the key is not a digit.
            const QChar d(u'0' + digit);
            typeDigit(clavier_->child(QStringLiteral("t") + d), d);
        }
    }
}

// The second tween on each clip waits for the first to end, so the key takes 0.3 s to colour and
// 0.3 s to return. The label is lit for digit keys only.
void AccountWizard::lightKey(Clip* key, const QColor& colour, bool label) {
    if (!key) return;
    auto& tw = app_.tweens();
    if (auto* fond = key->child(QStringLiteral("fond"))) {
        tw.to(fond, kKeySeconds, TweenProps().tint(colour));
        tw.to(fond, kKeySeconds, TweenProps().removeTint(), {.delay = kKeySeconds});
    }
    if (!label) return;
    if (auto* val = key->child(QStringLiteral("val"))) {
        tw.to(val, kKeySeconds, TweenProps().tint(QColor(0xFF, 0xFF, 0xFF)));
        tw.to(val, kKeySeconds, TweenProps().removeTint(), {.delay = kKeySeconds});
    }
}

// Unlike lightKey, this leaves the tint in place: the colour of OK is a lasting sign of whether
// the entry is long enough.
void AccountWizard::tintOk(const QColor& colour) {
    if (!clavier_) return;
    if (auto* fond = clavier_->child(QStringLiteral("toucheOK.fond")))
        app_.tweens().to(fond, kKeySeconds, TweenProps().tint(colour));
}

void AccountWizard::valideMDP2() {
    // OK and Enter both land here, and an entry that is too short is ignored without a message.
    if (!windowAccount || windowAccount->currentFrame() != 2 || !entry_.complete()) return;
    // The assignment shares its characters with the entry. The wipe that follows sees a shared
    // string and lets go of it instead of filling it with zeros, which is why accountPassword
    // keeps its digits.
    accountPassword = entry_.digits();
    entry_.wipe();
    // Also cuts the physical keyboard, which would otherwise go on typing into the entry during
    // the later steps.
    deleteListenersClavierMDP2(clavier_, pass1_);
    release(okMDP2_);
    if (pass1_) pass1_->setText(account_wizard::PasswordEntry::emptyField());
    windowAccount->gotoFrame(3);
    chooseImageAccount();
}

// ------------------------------------------------------------------ the picture

void AccountWizard::showImage(int n) {
    accountImage = n;
    // Picture n is frame n of the clip, so the number stored with the account is also the frame to
    // show.
    if (auto* img = part(QStringLiteral("imgAvatar"))) img->gotoFrame(n);
}

void AccountWizard::chooseImageAccount() {
    accountImage = 1;
    // The grid is shown at once with the first picture chosen, but takes presses only when
    // attachEtape3 runs after the wait.
    grille_.show(required(QStringLiteral("grilleAvatars")), accountImage);
    openStep(3, [this] { attachEtape3(); });
}

void AccountWizard::attachEtape3() {
    grille_.attach([this](int n) { accountImage = n; });
    attach(etape3_, required(QStringLiteral("btContinuer")), &Clip::pressed, [this] {
        release(etape3_);
        grille_.detach();
        accountImage = grille_.chosen();
        windowAccount->gotoFrame(4);
        confirmeCreation();
    });
}

// ------------------------------------------------------------------ the summary

void AccountWizard::confirmeCreation() {
    // Becomes the fourth entry, after the three names. Coming back through step 1 assigns the list
    // afresh, so pictures do not pile up.
    arrayAccount.append(accountImage);
    showImage(accountImage);
    if (auto* infos = qobject_cast<TextField*>(part(QStringLiteral("infos")))) {
        // Only the length of the password is passed on, and it is shown as that many stars: 6
        // digits give ******.
        infos->setText(
            account_wizard::summary(arrayAccount.value(0).toString(), arrayAccount.value(1).toString(),
                                    arrayAccount.value(2).toString(), int(accountPassword.size())));
    }
    openStep(4, [this] {
        attach(etape4_, required(QStringLiteral("btCreateAccount")), &Clip::pressed, [this] { addUser(); });
    });
}

void AccountWizard::addUser() {
    if (!windowAccount || windowAccount->currentFrame() != 4) return;
    // Released before the store is called, so that one press makes one attempt; the branch for a
    // failed write attaches the button again.
    release(etape4_);
    auto& sgc = app_.sgc();
    const auto result = sgc.addUser(accountNom, accountPrenom, accountClasse, accountImage, accountPassword);
    if (result == SystemGestionCompte::AddResult::AlreadyExists) {
        // Made meanwhile by another copy of the game: back to the names, with the message of
        // an account that exists, so that the pupil logs in or changes them.
        forgetSecrets();
        // The digits were wiped just above, so the password has to be typed again after the names
        // have passed.
        windowAccount->gotoFrame(1);
        int field = 0;
        for (const char* name : {"account_nom", "account_prenom", "account_classe"}) {
            if (auto* f = qobject_cast<EditField*>(part(QLatin1String(name))))
                f->setText(arrayAccount.value(field).toString());
            ++field;
        }
        if (auto* errorMsg = qobject_cast<TextField*>(part(QStringLiteral("errorMsg"))))
            errorMsg->setText(kExisteDeja);
        openStep(1, [this] {
            attach(etape1_, required(QStringLiteral("btContinuer")), &Clip::pressed,
                   [this] { checkEtape1(); });
        });
        return;
    }
    // The password is kept in this branch, so another press sends the same account again. The
    // button comes back at once, without openStep, because the frame has not changed.
    if (result != SystemGestionCompte::AddResult::Created) {
        // The store has said why in an error notification; the pupil may try again.
        attach(etape4_, required(QStringLiteral("btCreateAccount")), &Clip::pressed, [this] { addUser(); });
        return;
    }
    // Stored as a digest: the digits are of no more use here.
    forgetSecrets();
    // Cancelling and going to the login belong to an unfinished account; step 5 brings its own
    // buttons.
    release(windowButtons_);
    windowAccount->gotoFrame(5);
    finishCreateAccount();
}

// ------------------------------------------------------------------ the account created

void AccountWizard::finishCreateAccount() {
    defaultOn_ = false;
    openStep(5, [this] {
        attach(etape5_, required(QStringLiteral("btFermer")), &Clip::pressed,
               [this] { closeWindowAccountEnd(); });
        attach(etape5_, required(QStringLiteral("btUseAccount")), &Clip::pressed,
               [this] { finishAndUseAccount(); });
        attach(etape5_, required(QStringLiteral("btDefaut")), &Clip::pressed, [this] { setAccountDefaut(); });
    });
}

void AccountWizard::setAccountDefaut() {
    Clip* oui = required(QStringLiteral("btDefaut.caseCoche.cocheOui"));
    Clip* non = required(QStringLiteral("btDefaut.caseCoche.cocheNon"));
    Clip* fond = required(QStringLiteral("btDefaut.caseCoche.fond"));
    auto& sgc = app_.sgc();
    auto& tw = app_.tweens();
    // Built from the key forms and not from the typed texts, because it is compared with what the
    // store returns as its default user.
    const QString key = account_wizard::KeyForms{accountNom, accountPrenom, accountClasse}.key();
    if (!defaultOn_) {
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName(accountNom, accountPrenom, accountClasse);
        // A write that failed has its own error notification; the switch stays as the store is.
        if (sgc.getDefaultUser() != key) return;
        defaultOn_ = true;
        // The two marks move as a pair: "oui" comes to x = 0 while "non" fades out at 29.
        // Switching off brings "non" back to 0 and sends "oui" to -29.
        tw.to(oui, kSwitchSeconds, TweenProps().setAlpha(1).setX(0));
        tw.to(non, kSwitchSeconds, TweenProps().setAlpha(0).setX(kSwitchSlide));
        tw.to(fond, kSwitchSeconds, TweenProps().tint(assets::palette::right));
        app_.setNotification(QStringLiteral("Success"),
                             QStringLiteral("Ce compte est le compte par défaut."));
    } else {
        sgc.deleteDefaultUser();
        // A default user that is still there means the removal did not take, so the switch stays
        // on.
        if (sgc.hasDefaultUser()) return;
        defaultOn_ = false;
        tw.to(oui, kSwitchSeconds, TweenProps().setAlpha(0).setX(-kSwitchSlide));
        tw.to(non, kSwitchSeconds, TweenProps().setAlpha(1).setX(0));
        tw.to(fond, kSwitchSeconds, TweenProps().tint(assets::palette::idle));
        app_.setNotification(QStringLiteral("Info"),
                             QStringLiteral("Ce compte n'est plus le compte par défaut."));
    }
}

void AccountWizard::finishAndUseAccount() {
    // The closing_ test keeps a second call from logging in again while the window is shrinking.
    if (!windowAccount || closing_) return;
    const QString key = account_wizard::KeyForms{accountNom, accountPrenom, accountClasse}.key();
    // The login comes before the closing, since the callback below reads the session once the
    // window has gone.
    app_.session().logIn(key, accountImage);

    // As after a login: the guest's buttons go at once, the pupil's area and picture
    // come once the window has gone.
    app_.removeMenuProfile();
    closeWindow([this] {
        // The session may have ended during the shrink, in which case there is no pupil to show.
        if (!app_.session().currentUserExist) return;
        app_.addMenuProfile();
        if (Clip* menu = app_.menuClip())
            if (Clip* avatar = menu->child(QStringLiteral("modeSolo.imgAvatar")))
                avatar->gotoFrame(app_.session().currentUserImage);
    });
}

void AccountWizard::closeWindowAccountEnd() {
    closeWindow();
}

// ------------------------------------------------------------------ leaving

void AccountWizard::closeWindowAccount() {
    closeWindow();
}

void AccountWizard::closeAccountOpenLogin() {
    if (!windowAccount || closing_) return;
    // From step 2 on, the checked texts in arrayAccount are used because the fields are hidden. On
    // step 1 the fields are read instead, even if arrayAccount is filled: after addUser has sent
    // the pupil back, he may have edited them.
    if (windowAccount->currentFrame() >= 2 && arrayAccount.size() >= 3) {
        keptNames_ = {arrayAccount.value(0).toString(), arrayAccount.value(1).toString(),
                      arrayAccount.value(2).toString()};
    } else {
        keptNames_.clear();
        for (const char* name : {"account_nom", "account_prenom", "account_classe"}) {
            auto* f = qobject_cast<EditField*>(part(QLatin1String(name)));
            // A missing field still adds an empty text, so the three positions keep their meaning
            // when the names are put back.
            keptNames_ << (f ? f->text() : QString());
        }
    }
    // The login window opens from the callback, once this window and its shade have been removed.
    closeWindow([this] { app_.loginWindow().afficheLogin(); });
}

void AccountWizard::closeWindow(std::function<void()> then) {
    if (!windowAccount || closing_) return;
    // Set before anything else, so that a second request during the shrink is ignored and a
    // waiting openStep attaches nothing.
    closing_ = true;
    // No handler may act on a window that is leaving, hence the release before the tween starts
    // and not at its end.
    releaseAll();
    forgetSecrets();
    // A field that kept the focus would go on taking keys under the shade.
    if (auto* scene = app_.stage().scene()) scene->setFocusItem(nullptr);

    Clip* w = windowAccount;
    // Half the current scale, which is the size the window opened from: one shown at 1.54 shrinks
    // to 0.77.
    const double half = w->scaleX() / 2;
    if (cache_) app_.tweens().to(cache_, kOpenSeconds, TweenProps().setAlpha(0));
    app_.tweens().to(w, kOpenSeconds, TweenProps().setScale(half).setAlpha(kClosedAlpha),
                     {.ease = engine::Ease::BackIn, .onComplete = [this, then = std::move(then)] {
                          if (windowAccount) windowAccount->destroy();
                          if (cache_) {
                              // The app's pointer is cleared only if it still refers to this
                              // shade, so that one put up by something else is left alone.
                              if (app_.cache == cache_) app_.cache = nullptr;
                              cache_->destroy();
                          }
                          // The state is fully reset before `then` runs, so that whatever it opens
                          // finds the wizard closed; afficheCreateAccount, for one, does nothing
                          // while windowAccount is set.
                          windowAccount = nullptr;
                          cache_ = nullptr;
                          clavier_ = nullptr;
                          pass1_ = nullptr;
                          closing_ = false;
                          if (then) then();
                      }});
}
