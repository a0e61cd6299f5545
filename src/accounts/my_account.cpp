/*
 * Runs the pupil's account page and the three windows opened from it: deletion question, code
 * entry and picture choice. chargeMonCompte builds the page from the session's current user and
 * wires its buttons. Each window then goes through openWindow, which wires its buttons once it is
 * fully open, and closeWindow, which hands control on only after the window is gone. window_ and
 * closing_ are shared by all three, so one window at a time is open and a closing one ignores
 * further requests. Changes go to the account store first; the page and session follow only if the
 * store accepts them.
 */
#include "accounts/my_account.h"

#include "accounts/login_assets.h"
#include "accounts/my_account_assets.h"
#include "accounts/my_pages.h"
#include "accounts/my_pages_assets.h"
#include "accounts/my_progress.h"
#include "accounts/session.h"
#include "accounts/system_gestion_compte.h"
#include "engine/clip.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "shell/app.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <algorithm>

using engine::Clip;
using engine::TextField;
using engine::TweenProps;

namespace {

// How the windows come and go.
struct Look {
    // Shared by the shade, the opening and closing of a window, and the fade-in of the password
    // error.
    double seconds = 0.3;
    // Opening starts from this opacity and closing ends at it; the window is then destroyed, so it
    // never has to reach 0.
    double closedAlpha = 0.1;
    // Share of the screen height of each window. The password and picture
    // windows are taller than the question so that keys and pictures stay finger-sized.
    double confirmShare = 1 / 4.0, passwordShare = 0.6, imageShare = 0.7;
    // A window never takes more than this share of the screen width.
    double maxWidthShare = 0.94;
};
const Look kLook;

// A null parent gives null, so callers can pass a pointer that may already be cleared, such as
// fenPassword, and test only the result.
TextField* textOf(Clip* c, const char* path) {
    return c ? c->childAs<TextField>(QLatin1String(path)) : nullptr;
}

// Texts of the password window, by what it asks for.
const QString kTitreActuel = QStringLiteral("Mot de passe actuel");
const QString kTitreNouveau = QStringLiteral("Nouveau mot de passe");
const QString kTitreSuppression = QStringLiteral("Mot de passe du compte à supprimer");
const QString kErreurLongueur = QStringLiteral("Le mot de passe doit avoir de 4 à 8 chiffres.");
const QString kErreurCode = QStringLiteral("Mot de passe incorrect");

} // namespace

MyAccount::MyAccount(App& app) : app_(app), keypad_(app), grille_(app) {}

// The keypad is released first, while its clip can still be looked up in fenPassword. With no
// password window open it is given null instead.
MyAccount::~MyAccount() {
    keypad_.deleteListenersClavierMDP(fenPassword ? fenPassword->child(QStringLiteral("clavier")) : nullptr);
    releaseWindow();
    releasePage();
}

// ------------------------------------------------------------------ the page

void MyAccount::afficheMonCompte() {
    if (!app_.session().currentUserExist) return; // a guest has no account page: keep the menu
    app_.leaveMenu();
    chargeMonCompte();
}

void MyAccount::chargeMonCompte() {
    if (!app_.session().currentUserExist) {
        // A guest has no account page; never leave him on an empty screen.
        if (!app_.menuClip()) exitMonCompte();
        return;
    }
    // fermeCompte also drops the old page's connections, so pageConnections_ holds only those of
    // the page built below.
    if (monCompte) fermeCompte(); // never two pages at once
    Clip* page = assets::makeMonCompte();
    monCompte = page;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The card keeps the pupil's pages' margin from the screen's edges.
    page->setScaleXY(std::min(H / (assets::kMonCompteH + 2 * assets::kMyPageMargin),
                              W / (assets::kMonCompteW + 2 * assets::kMyPageMargin)));
    page->setPos(W / 2, H / 2);
    app_.root()->addChild(page);

    // Wires a button of this page and keeps the connection in pageConnections_, which lets
    // releasePage cut them all together. A button that is not found is skipped.
    auto on = [&](const char* name, auto fn) {
        if (Clip* bt = engine::need(page, QLatin1String(name)))
            pageConnections_.push_back(connect(bt, &Clip::clicked, this, fn));
    };
    // The account page goes before the next one is loaded. This differs from btQuitter, which goes
    // through exitMonCompte and brings the menu back.
    on("bt01", [this] {
        fermeCompte();
        app_.myPages().chargeMesScores();
    });
    on("bt02", [this] {
        fermeCompte();
        app_.myPages().chargeMesBadges();
    });
    on("bt04", [this] {
        fermeCompte();
        app_.myProgress().chargeMesProgres();
    });
    on("btQuitter", [this] { exitMonCompte(); });
    if (Clip* h = page->child(QStringLiteral("clipCompte"))) h->gotoFrame(2);

    const QString key = app_.session().currentUser;
    if (auto* t = textOf(page, "nom"))
        t->setText(SystemGestionCompte::displayName(SystemGestionCompte::getNom(key)));
    if (auto* t = textOf(page, "prenom"))
        t->setText(SystemGestionCompte::displayName(SystemGestionCompte::getPrenom(key)));
    if (auto* t = textOf(page, "classe"))
        t->setText(SystemGestionCompte::displayName(SystemGestionCompte::getClasse(key)));

    // A stored number outside 1 to kAvatarCount falls back to picture 1: both 0 and kAvatarCount +
    // 1 give 1. The corrected number goes into the session, where modificationImage later reads
    // it, but it is not written back to the store here.
    const int image = app_.sgc().getNumImage(key);
    app_.session().currentUserImage = image >= 1 && image <= assets::kAvatarCount ? image : 1;
    if (Clip* a = page->child(QStringLiteral("imgAvatar"))) a->gotoFrame(app_.session().currentUserImage);

    on("btSuppression", [this] { suppresionCompte(); });
    on("btPassword", [this] { modificationPassword(); });
    on("btImage", [this] { modificationImage(); });

    SystemGestionCompte& sgc = app_.sgc();
    const QString current = sgc.getCurrentUser();
    // The emptiness test means that an absent current user is never taken for the default one.
    showDefaultButton(!current.isEmpty() && sgc.getDefaultUser() == current);
}

// Shows one of the two switch buttons and wires only that one. The previous connection is cut
// first because this runs again after each successful change; otherwise old handlers would pile up
// on the buttons. When the account is the default, btNoDefaut shows and its click removes the
// mark; otherwise btDefaut shows and its click sets it.
void MyAccount::showDefaultButton(bool isDefault) {
    disconnect(defaultConnection_);
    if (!monCompte) return;
    Clip* oui = monCompte->child(QStringLiteral("btDefaut"));
    Clip* non = monCompte->child(QStringLiteral("btNoDefaut"));
    if (oui) oui->setVisible(!isDefault);
    if (non) non->setVisible(isDefault);
    if (Clip* shown = isDefault ? non : oui)
        defaultConnection_ = connect(shown, &Clip::clicked, this, [this, isDefault] {
            if (isDefault)
                supprimeDefaut();
            else
                appliqueDefaut();
        });
}

// The switch moves, and says so, only once the store holds the change.
void MyAccount::appliqueDefaut() {
    // The old mark goes in the same write: a refused write leaves it where it was.
    if (!app_.sgc().makeDefaultUser(app_.session().currentUser)) {
        app_.setNotification(QStringLiteral("Error"),
                             QStringLiteral("Ce compte n'est pas devenu le compte par défaut."));
        return;
    }
    app_.setNotification(QStringLiteral("Success"), QStringLiteral("Ce compte est le compte par défaut."));
    showDefaultButton(true);
}

void MyAccount::supprimeDefaut() {
    if (!app_.sgc().deleteDefaultUser()) {
        app_.setNotification(QStringLiteral("Error"),
                             QStringLiteral("Ce compte est resté le compte par défaut."));
        return;
    }
    app_.setNotification(QStringLiteral("Info"),
                         QStringLiteral("Ce compte n'est plus le compte par défaut."));
    showDefaultButton(false);
}

// defaultConnection_ is held apart from the list because showDefaultButton replaces it while the
// page lives; the others last as long as the page.
void MyAccount::releasePage() {
    for (auto& c : pageConnections_)
        disconnect(c);
    pageConnections_.clear();
    disconnect(defaultConnection_);
}

// Does no harm when no page is shown. Handlers are cut before the clip is destroyed, and monCompte
// is cleared at once so that the checks on it elsewhere see the page as gone.
void MyAccount::fermeCompte() {
    releasePage();
    if (monCompte) monCompte->destroy();
    monCompte = nullptr;
}

void MyAccount::exitMonCompte() {
    fermeCompte();
    app_.rebuildMenu();
}

// ------------------------------------------------------------------ windows

bool MyAccount::windowOpen() const {
    return !window_.isNull();
}

void MyAccount::openWindow(Clip* w, double heightShare, std::function<void()> ready) {
    closing_ = false;
    auto& tw = app_.tweens();
    // The shade is added before the window, so the window is drawn above it.
    Clip* shade = app_.addCache();
    tw.to(shade, kLook.seconds, TweenProps().setAlpha(1));

    window_ = w;
    app_.root()->addChild(w);
    const QRectF b = w->localBounds();
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The height share sets the scale and the width limit may lower it. With a 1000 by 1000 scene
    // and bounds 800 wide and 400 tall, a share of 0.6 gives 600 / 400 = 1.5, but the width allows
    // only 940 / 800 = 1.175, so 1.175 is used. Empty bounds skip the divisions.
    double scale = b.height() > 0 ? heightShare * H / b.height() : 1;
    if (b.width() > 0) scale = std::min(scale, kLook.maxWidthShare * W / b.width());
    w->setScaleXY(scale / 2);
    w->setPos(W / 2, H / 2);
    w->setAlpha(kLook.closedAlpha);
    // The buttons come alive only once the window is fully open.
    tw.to(w, kLook.seconds, TweenProps().setScale(scale).setAlpha(1),
          {.ease = engine::Ease::BackOut, .onComplete = [this, ready = std::move(ready)] {
               // The window may have gone or begun to close during the animation; its buttons must
               // not be wired then.
               if (!window_ || closing_) return;
               ready();
           }});
}

// Cuts the window's input only: the clip stays on screen and the keypad keeps its own listeners,
// which the password paths release separately. Calling it twice is harmless, and the validation
// paths do so because closeWindow calls it again.
void MyAccount::releaseWindow() {
    grille_.detach();
    for (auto& c : windowConnections_)
        disconnect(c);
    windowConnections_.clear();
}

// When no window is open, or one is already closing, the call returns and `after` is dropped, not
// queued. Otherwise input is cut at once and `after` waits for the end of the animation.
void MyAccount::closeWindow(std::function<void()> after) {
    if (!window_ || closing_) return;
    closing_ = true;
    releaseWindow();
    auto& tw = app_.tweens();
    QPointer<Clip> shade = app_.cache;
    if (shade) tw.to(shade, kLook.seconds, TweenProps().setAlpha(0));
    const double scale = window_->scaleX();
    tw.to(window_, kLook.seconds, TweenProps().setScale(scale / 4).setAlpha(kLook.closedAlpha),
          {.ease = engine::Ease::BackIn, .onComplete = [this, shade, after = std::move(after)] {
               if (shade) shade->destroy();
               // The application's pointer is cleared only if it still refers to this window's
               // shade, so a newer shade would be left alone.
               if (app_.cache == shade) app_.cache = nullptr;
               if (window_) window_->destroy();
               window_ = nullptr;
               fenConfirm = fenPassword = fenImage = nullptr;
               // The pointers and the flag are reset before `after` runs because `after` may open
               // another window. The deletion path does: openCodeWindow would return at once if
               // windowOpen() were still true.
               closing_ = false;
               if (after) after();
           }});
}

// ------------------------------------------------------------------ deletion

void MyAccount::suppresionCompte() {
    if (windowOpen() || !monCompte) return;
    Clip* w = assets::makeFenConfirm();
    w->setName(QStringLiteral("fenConfirm"));
    fenConfirm = w;
    openWindow(w, kLook.confirmShare, [this] {
        auto on = [&](const char* name, auto fn) {
            if (Clip* bt = fenConfirm ? engine::need(fenConfirm, QLatin1String(name)) : nullptr)
                windowConnections_.push_back(connect(bt, &Clip::clicked, this, fn));
        };
        on("btQuitter", [this] { closeWindow(); });
        // The account goes only once its code has been given.
        on("btContinuer", [this] { closeWindow([this] { openCodeWindow(CodeStep::Delete); }); });
    });
}

// Runs as the last step of the deletion, once the right code has been given and the password
// window has closed.
void MyAccount::supprimeCompte() {
    // The record goes with its scores and badges, and the row with its default mark. An
    // account the store could not erase stays, and so does its pupil.
    if (!app_.sgc().deleteCurrentUser()) {
        app_.setNotification(QStringLiteral("Error"), QStringLiteral("Le compte n'a pas été supprimé."));
        return;
    }
    // The session is logged out before the menu is rebuilt, so the menu is built with no pupil
    // logged in.
    app_.session().logOut();
    exitMonCompte();
}

// ------------------------------------------------------------------ password

void MyAccount::modificationPassword() {
    if (windowOpen() || !monCompte) return;
    openCodeWindow(CodeStep::Current);
}

// Builds the password window for one step and prepares it before it is shown: field emptied, error
// hidden, title set and any running wait resumed. Keys stay disabled during the opening animation
// and come alive in the callback, together with the buttons.
void MyAccount::openCodeWindow(CodeStep step) {
    if (windowOpen() || !monCompte) return;
    Clip* w = assets::makeFenPassword();
    w->setName(QStringLiteral("fenPassword"));
    fenPassword = w;
    if (auto* mdp = textOf(w, "mdp")) mdp->setText(QString());
    Clip* clavier = engine::need(w, QStringLiteral("clavier"));
    keypad_.initClavierMDP(clavier, textOf(w, "mdp"));
    keypad_.setKeysEnabled(false);
    // Confirmation is the window's own button; the keypad's OK key is not used here.
    if (Clip* ok = clavier ? clavier->child(QStringLiteral("toucheOK")) : nullptr) ok->setVisible(false);
    if (Clip* e = w->child(QStringLiteral("erreur"))) e->setAlpha(0);
    keypad_.clearPassword();
    showCodeStep(step);
    if (step == CodeStep::Delete) markAsErasure(engine::need(w, QStringLiteral("btContinuer")));
    // A wait begun after wrong codes, here or at the login, goes on in a new window.
    keypad_.startWait(app_.session().codeWait(app_.session().currentUser, app_.clock().now()));
    openWindow(w, kLook.passwordShare, [this] {
        keypad_.setKeysEnabled(true);
        auto on = [&](const char* name, auto fn) {
            if (Clip* bt = fenPassword ? engine::need(fenPassword, QLatin1String(name)) : nullptr)
                windowConnections_.push_back(connect(bt, &Clip::clicked, this, fn));
        };
        // Cancelling has to release the keypad here, since closeWindow knows nothing of it.
        on("btQuitter", [this] {
            keypad_.setKeysEnabled(false);
            keypad_.deleteListenersClavierMDP(fenPassword ? fenPassword->child(QStringLiteral("clavier"))
                                                          : nullptr);
            closeWindow();
        });
        on("btContinuer", [this] { validationPassword(); });
    });
}

// The button that erases the account reads and looks like the deletion window's own.
void MyAccount::markAsErasure(Clip* bt) {
    auto* label = bt ? bt->childAs<TextField>(QStringLiteral("label")) : nullptr;
    if (!label) return;
    label->setText(QStringLiteral("Supprimer"));
    // The label sits at the pill's centre.
    const double w = 2 * label->x(), h = 2 * label->y();
    bt->clearShapes();
    bt->addRoundedRect(QRectF(0, 0, w, h), h / 2, assets::palette::wrong);
}

// Also switches what btContinuer does, since validationPassword chooses its path from codeStep_.
void MyAccount::showCodeStep(CodeStep step) {
    codeStep_ = step;
    if (auto* titre = textOf(fenPassword, "titre"))
        titre->setText(step == CodeStep::Current ? kTitreActuel
                       : step == CodeStep::New   ? kTitreNouveau
                                                 : kTitreSuppression);
}

void MyAccount::showCodeError(const QString& message) {
    auto* erreur = textOf(fenPassword, "erreur");
    if (!erreur) return;
    erreur->setText(message);
    app_.tweens().to(erreur, kLook.seconds, TweenProps().setAlpha(1));
}

void MyAccount::validationPassword() {
    if (!fenPassword || closing_ || keypad_.waiting()) return;
    // The length is tested before anything else, so an entry that is too short shows a message
    // without reaching checkCode and is not counted as a wrong code.
    if (!keypad_.readyToConfirm()) {
        showCodeError(kErreurLongueur);
        return;
    }
    if (codeStep_ != CodeStep::New) {
        validationCode();
        return;
    }
    Clip* erreur = fenPassword->child(QStringLiteral("erreur"));
    if (erreur) {
        // The error may still be fading in. Without stopping that tween, it would raise the
        // opacity again after it is set to 0.
        app_.tweens().killTweensOf(erreur);
        erreur->setAlpha(0);
    }
    // Releasing the keypad wipes its digits, so they are handed over from a copy
    // that is itself wiped straight after.
    QString digits = keypad_.typedPassword();
    // Buttons and keys are cut before the store is written, so a second press cannot submit again.
    // The window closes whatever the result; only the notification differs.
    releaseWindow();
    keypad_.setKeysEnabled(false);
    keypad_.deleteListenersClavierMDP(engine::need(fenPassword, QStringLiteral("clavier")));
    const bool changed = app_.sgc().updatePassword(digits);
    digits.fill(QLatin1Char('0'));
    digits.clear();
    if (changed)
        app_.setNotification(QStringLiteral("Success"), QStringLiteral("Mot de passe modifié avec succès"));
    else
        app_.setNotification(QStringLiteral("Error"), QStringLiteral("Mot de passe non modifié"));
    closeWindow();
}

// The account's code, checked as the login checks it: a wrong one is counted for the account
// and may make the keypad wait; the right one leads to the new code or to the erasure.
void MyAccount::validationCode() {
    Session& session = app_.session();
    const Session::CodeCheck check =
        session.checkCode(session.currentUser, keypad_.typedPassword(), app_.clock().now());
    // The field is emptied after either result: a wrong code has to be typed again, and after a
    // right one the same keypad takes the new code.
    keypad_.resetField(QString());
    if (!check.right) {
        showCodeError(kErreurCode);
        keypad_.startWait(check.wait);
        return;
    }
    if (check.failedBefore > 0)
        app_.setNotification(QStringLiteral("Info"), Session::failedTriesText(check.failedBefore));
    if (Clip* erreur = fenPassword->child(QStringLiteral("erreur"))) {
        app_.tweens().killTweensOf(erreur);
        erreur->setAlpha(0);
    }
    if (codeStep_ == CodeStep::Current) {
        // The window stays open with its buttons wired; the next press of btContinuer goes through
        // validationPassword to the update.
        showCodeStep(CodeStep::New);
        return;
    }
    releaseWindow();
    keypad_.setKeysEnabled(false);
    keypad_.deleteListenersClavierMDP(engine::need(fenPassword, QStringLiteral("clavier")));
    // The erasure waits for the window to close, because on success it removes the whole page.
    closeWindow([this] { supprimeCompte(); });
}

// ------------------------------------------------------------------ picture

void MyAccount::modificationImage() {
    if (windowOpen() || !monCompte) return;
    Clip* w = assets::makeFenModifImage();
    w->setName(QStringLiteral("fenImage"));
    fenImage = w;
    const int current = app_.session().currentUserImage;
    // The choice starts from the current picture, so validating without touching the grid saves
    // the same number again.
    imageShown_ = current >= 1 && current <= assets::kAvatarCount ? current : 1;
    grille_.show(engine::need(w, QStringLiteral("grilleAvatars")), imageShown_);
    openWindow(w, kLook.imageShare, [this] {
        grille_.attach([this](int n) { imageShown_ = n; });
        auto on = [&](const char* name, auto fn) {
            if (Clip* bt = fenImage ? engine::need(fenImage, QLatin1String(name)) : nullptr)
                windowConnections_.push_back(connect(bt, &Clip::clicked, this, fn));
        };
        on("btQuitter", [this] { closeWindow(); });
        on("btContinuer", [this] { validationImage(); });
    });
}

// Input is cut first so that imageShown_ cannot change while the window closes. If the store
// refuses, the session and the page keep the old picture. Either message waits until the window
// has gone.
void MyAccount::validationImage() {
    if (!fenImage || closing_) return;
    releaseWindow();
    if (!app_.sgc().updateNumImage(imageShown_)) {
        closeWindow([this] {
            app_.setNotification(QStringLiteral("Error"), QStringLiteral("Image du compte non modifiée"));
        });
        return;
    }
    app_.session().setImage(imageShown_);
    if (Clip* a = monCompte ? monCompte->child(QStringLiteral("imgAvatar")) : nullptr)
        a->gotoFrame(imageShown_);
    closeWindow([this] {
        app_.setNotification(QStringLiteral("Success"),
                             QStringLiteral("Image du compte modifiée avec succès"));
    });
}
