#include "accounts/login_window.h"

#include "accounts/account_assets.h"
#include "accounts/account_wizard.h"
#include "accounts/login_assets.h"
#include "accounts/session.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/air_scroll.h"
#include "shell/app.h"
#include "ui/palette.h"

#include <QJsonArray>

using engine::Clip;
using engine::TextField;
using engine::TweenProps;

namespace {

// Sizes, timings and colours of the window.
struct LoginLook {
    double heightShare = 0.8; // of the screen height, when fully open
    double widthShare = 0.96; // never wider than this share of the screen
    double openSeconds = 0.4;
    // Opacity at the end of the closing animation; the opening one starts from 0.5 instead.
    double closedAlpha = 0.2;
    double entryGap = 2;
    int listed = 8;             // entries shown without scrolling
    double viewExtraWidth = 25; // room for the scroll bar
    double viewHeight = 317;
    double lightSeconds = 0.4, unlightSeconds = 0.3;
    QColor lightFond = assets::palette::highlight;
    QColor lightName{0x26, 0x2F, 0x49};
    double keypadSeconds = 0.3;
    double errorSeconds = 0.4;
};
const LoginLook kLook;
// The window's own words for a wrong code, and those for a count the store cannot keep.
const QString kWrongCode = QStringLiteral("Mot de passe incorrect");
const QString kWrongCodeNotKept = QStringLiteral("Incorrect – essai non gardé");

TextField* textOf(Clip* parent, const char* name) {
    return engine::need<TextField>(parent, QLatin1String(name));
}

} // namespace

LoginWindow::LoginWindow(App& app) : app_(app), keypad_(app), scrollList(std::make_unique<AIRScroll>(app)) {}

LoginWindow::~LoginWindow() = default;

// With no account to list, this goes straight to the creation wizard and the login window is not
// built.
void LoginWindow::connectUser() {
    if (windowLogin) return;
    if (!app_.sgc().openUserList().isEmpty())
        afficheLogin();
    else
        app_.accountWizard().afficheCreateAccount();
}

// The smaller ratio wins, so the window respects both shares. For bounds of 640 x 414, a 1024 x
// 768 screen gives 614.4 / 414 = 1.48 by height against 1.54 by width, so height decides; a 768 x
// 1024 screen gives 1.98 against 1.15, so width does. Empty bounds give 1, which avoids a division
// by zero.
double LoginWindow::finalScale() const {
    const QRectF b = windowLogin->localBounds();
    if (b.height() <= 0 || b.width() <= 0) return 1;
    return std::min(kLook.heightShare * app_.hauteurScene / b.height(),
                    kLook.widthShare * app_.largeurScene / b.width());
}

void LoginWindow::afficheLogin() {
    if (windowLogin) return;
    closing_ = false;
    auto& tw = app_.tweens();

    Clip* shade = app_.addCache();
    tw.to(shade, kLook.openSeconds, TweenProps().setAlpha(1));

    Clip* w = assets::makeLogin();
    w->setName(QStringLiteral("windowLogin"));
    app_.root()->addChild(w);
    // Set before finalScale(), which measures the window through this member.
    windowLogin = w;
    const double scale = finalScale();
    w->setScaleXY(scale / 2);
    w->setPos(app_.largeurScene / 2, app_.hauteurScene / 2);
    w->setAlpha(0.5);

    textOf(w, "identite")->setText(assets::kTitreLogin);
    textOf(w, "mdp")->setText(QString());
    engine::need(w, QStringLiteral("erreur"))->setAlpha(0);
    indexCompte = 0;

    Clip* clavier = engine::need(w, QStringLiteral("clavier"));
    // The keypad is transparent and its keys are off until selectUserFromList brings it up, so no
    // code can be typed before an account is picked.
    clavier->setAlpha(0);
    keypad_.initClavierMDP(clavier, textOf(w, "mdp"));
    keypad_.setKeysEnabled(false);
    okConnection_ = connect(engine::need(clavier, QStringLiteral("toucheOK")), &Clip::pressed, this,
                            [this](const engine::PointerEvent&) { validation(); });

    // The entries take presses from here on, while the window is still opening; the two buttons
    // wait for the end of the tween below.
    recupInfoLogin();

    // The buttons come alive only once the window is fully open.
    tw.to(w, kLook.openSeconds, TweenProps().setAlpha(1).setScale(scale),
          {.ease = engine::Ease::BackOut, .onComplete = [this] {
               // A code accepted during the opening may already have started the closing.
               // Connecting the buttons then would undo part of what releaseHandlers has just
               // done.
               if (!windowLogin || closing_) return;
               buttonConnections_.push_back(
                   connect(engine::need(windowLogin, QStringLiteral("btAnnuler")), &Clip::pressed, this,
                           [this](const engine::PointerEvent&) { closeWindowLogin(); }));
               buttonConnections_.push_back(
                   connect(engine::need(windowLogin, QStringLiteral("btNewAccount")), &Clip::pressed, this,
                           [this](const engine::PointerEvent&) { closeLoginOpenCreate(); }));
           }});
}

void LoginWindow::recupInfoLogin() {
    if (!windowLogin) return;
    Clip* cible = engine::need(windowLogin, QStringLiteral("cible"));
    const QJsonArray rows = app_.sgc().openUserList();
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonArray row = rows.at(i).toArray();
        Clip* entry = assets::makeInfoUser();
        entry->setName(QStringLiteral("compte_%1").arg(i));
        cible->addChild(entry);
        entry->setY(i * (entry->height() + kLook.entryGap));
        // The class is left out: two pupils of one name in two classes read alike.
        // Names are cut to the wizard's lengths: one the game never made, however long, is
        // not laid out whole.
        textOf(entry, "identite")
            ->setText(
                SystemGestionCompte::displayName(row.at(0).toString().left(assets::kAccountNomMaxLength)) +
                QLatin1Char(' ') +
                SystemGestionCompte::displayName(row.at(1).toString().left(assets::kAccountPrenomMaxLength)));
        if (Clip* avatar = entry->child(QStringLiteral("imgAvatar")))
            avatar->gotoFrame(app_.sgc().getNumImage(keyAt(rows, i)));
        entryConnections_.push_back(
            connect(entry, &Clip::released, this,
                    [this, entry](const engine::PointerEvent&) { selectUserFromList(entry); }));
        arrayUserClip.append(entry);
    }
    Clip* more = engine::need(windowLogin, QStringLiteral("moreAccount"));
    if (rows.size() > kLook.listed) {
        const QRectF view(cible->x(), cible->y(), cible->width() + kLook.viewExtraWidth, kLook.viewHeight);
        scrollList->addAIRScroll(cible, view, QStringLiteral("VERTICAL"), true);
        more->setVisible(true);
    } else {
        more->setVisible(false);
    }
}

void LoginWindow::selectUserFromList(Clip* entry) {
    if (!windowLogin || closing_ || !entry) return;
    auto& tw = app_.tweens();
    Clip* fond = engine::need(entry, QStringLiteral("fond"));
    Clip* name = engine::need(entry, QStringLiteral("identite"));
    // The chosen entry stays lit while its code is typed, and after a wrong
    // one, so that the pupil still sees whose code is asked; the last one goes back.
    for (Clip* other : arrayUserClip) {
        if (other == entry || !other) continue;
        for (const char* part : {"fond", "identite"})
            if (Clip* c = other->child(QLatin1String(part))) {
                // An entry left soon after it was chosen may still be lighting up; that tween is
                // stopped so that it does not work against the removal of the tint.
                tw.killTweensOf(c);
                tw.to(c, kLook.unlightSeconds, TweenProps().removeTint());
            }
    }
    tw.to(fond, kLook.lightSeconds, TweenProps().tint(kLook.lightFond));
    tw.to(name, kLook.lightSeconds, TweenProps().tint(kLook.lightName));

    // The window's title becomes the name of the chosen pupil.
    if (auto* t = qobject_cast<TextField*>(name)) textOf(windowLogin, "identite")->setText(t->text());

    Clip* clavier = engine::need(windowLogin, QStringLiteral("clavier"));
    tw.to(clavier, kLook.keypadSeconds, TweenProps().setAlpha(1));
    keypad_.setKeysEnabled(true);
    // Another account starts over: no digit of the last one is kept, and OK
    // is not left green over an empty code.
    keypad_.resetField(assets::kPlaceholderMdp);

    // Kept for validation(), which looks the row up again when OK is pressed.
    indexCompte = entry->name().section(QLatin1Char('_'), 1).toInt();
    // An account that is waiting after wrong codes keeps waiting, whichever entry was chosen
    // in between; another account has its own count.
    const QString key = keyAt(app_.sgc().openUserList(), indexCompte);
    const double wait = key.isEmpty() ? 0 : app_.session().codeWait(key, app_.clock().now());
    if (wait > 0)
        keypad_.startWait(wait);
    else
        keypad_.stopWait();
}

// Joins the first three columns of a row with dashes, so a row of A, B, C gives "A-B-C". The
// picture, the waiting time, the code check and the login all use this one form, so a change here
// has to match what the session and the account store expect. An index outside the list gives an
// empty key, which callers treat as no account.
QString LoginWindow::keyAt(const QJsonArray& rows, int index) const {
    if (index < 0 || index >= rows.size()) return {};
    const QJsonArray row = rows.at(index).toArray();
    return row.at(0).toString() + QLatin1Char('-') + row.at(1).toString() + QLatin1Char('-') +
           row.at(2).toString();
}

void LoginWindow::validation() {
    if (!windowLogin || closing_ || keypad_.waiting() || !keypad_.readyToConfirm()) return;
    const QString key = keyAt(app_.sgc().openUserList(), indexCompte);
    if (key.isEmpty()) return;
    Clip* erreur = engine::need(windowLogin, QStringLiteral("erreur"));
    const Session::CodeCheck check =
        app_.session().checkCode(key, keypad_.typedPassword(), app_.clock().now());
    if (!check.right) {
        // A store that cannot keep the count would give three free tries at every start.
        if (auto* text = qobject_cast<TextField*>(erreur)) {
            text->setText(check.countKept ? kWrongCode : kWrongCodeNotKept);
        }
        app_.tweens().to(erreur, kLook.errorSeconds, TweenProps().setAlpha(1));
        keypad_.startWait(check.wait);
        return;
    }
    app_.tweens().killTweensOf(erreur);
    erreur->setAlpha(0);
    releaseHandlers();
    app_.removeMenuProfile();
    closeWindow([this, key, failed = check.failedBefore] { finishLogin(key, failed); });
}

void LoginWindow::closeWindowLogin() {
    if (!windowLogin || closing_) return;
    releaseHandlers();
    closeWindow({});
}

void LoginWindow::closeLoginOpenCreate() {
    if (!windowLogin || closing_) return;
    releaseHandlers();
    closeWindow([this] { app_.accountWizard().afficheCreateAccount(); });
}

// Called before closeWindow, while the clips still exist: the keypad needs its clip to drop its
// listeners, and the list of entries is emptied so that it holds no pointer to a clip about to be
// destroyed.
void LoginWindow::releaseHandlers() {
    for (auto& c : entryConnections_)
        disconnect(c);
    entryConnections_.clear();
    arrayUserClip.clear();
    for (auto& c : buttonConnections_)
        disconnect(c);
    buttonConnections_.clear();
    disconnect(okConnection_);
    keypad_.setKeysEnabled(false);
    keypad_.deleteListenersClavierMDP(windowLogin ? windowLogin->child(QStringLiteral("clavier")) : nullptr);
}

// Callers check that a window is open and not already closing. `after` may be empty, as when the
// pupil cancels.
void LoginWindow::closeWindow(std::function<void()> after) {
    closing_ = true;
    auto& tw = app_.tweens();
    QPointer<Clip> shade = app_.cache;
    if (shade) tw.to(shade, kLook.openSeconds, TweenProps().setAlpha(0));
    // Halves the scale the window has now, which may be short of the full one if the opening was
    // still running.
    const double scale = windowLogin->scaleX();
    tw.to(windowLogin, kLook.openSeconds, TweenProps().setScale(scale / 2).setAlpha(kLook.closedAlpha),
          {.ease = engine::Ease::BackIn, .onComplete = [this, shade, after] {
               // The scroll works on a clip inside the window, so it is removed before the window
               // is destroyed.
               scrollList->removeAIRScroll();
               if (shade) shade->destroy();
               if (app_.cache == shade) app_.cache = nullptr;
               if (windowLogin) windowLogin->destroy();
               windowLogin = nullptr;
               keypad_.clearPassword();
               closing_ = false;
               // Runs last, with the window gone and the closing flag down, so that it can open
               // another window or even this one again.
               if (after) after();
           }});
}

void LoginWindow::finishLogin(const QString& key, int failedBefore) {
    app_.session().logIn(key);
    app_.removeMenuProfile();
    app_.addMenuProfile();
    // The pupil learns that someone tried his account while he was away.
    if (failedBefore > 0)
        app_.setNotification(QStringLiteral("Info"), Session::failedTriesText(failedBefore));
}
