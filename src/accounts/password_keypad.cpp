/*
 * Takes a pupil's numeric code from an on-screen keypad or a physical keyboard. The digits go into
 * `password` while the field shows one star for each, and the field's text, compared with the
 * placeholder, tells how far the entry has got. Physical keys are turned into presses of the
 * matching clips, so both ways in share the same handlers. startWait lays a cover over the keypad
 * for a time, and the keys work only when the owner allows them and no wait is running.
 * initClavierMDP comes first, since most methods do little without a keypad and a field.
 */
#include "accounts/password_keypad.h"

#include "accounts/login_assets.h"
#include "shell/app.h"
#include "ui/common.h"
#include "ui/keypad_keys.h"
#include "ui/palette.h"

#include <cmath>

using engine::Clip;
using engine::TweenProps;

namespace {

// Colours and timings of the keys' feedback.
struct KeypadLook {
    QColor flash = assets::palette::highlight;
    QColor flashLabel = Qt::white;
    QColor backFlash{0x3B, 0x46, 0x68};
    QColor okReady = assets::keys::validateColour();
    QColor okNotReady = assets::palette::wrong;
    QColor okReadyLabel = assets::palette::night;
    double seconds = 0.3; // the OK key's change of colour
    // A key lights at once, holds, and is back within 150 ms, so that a
    // neighbour cannot read a pupil's code from the glow.
    double litSeconds = 0.04, unlitSeconds = 0.1;
    QColor cover = assets::palette::night;
    double coverAlpha = 0.96;
    double coverCorner = 14;
    double waitTitlePx = 18, waitSecondsPx = 40;
    QColor waitTitle = assets::palette::wrong;
    QColor waitSeconds = assets::palette::primary;
};
const KeypadLook kLook;

// One star stands for one digit, so a field equal to kStar means that exactly one digit has been
// entered.
const QString kStar = QStringLiteral("*");

} // namespace

// The digit a physical key stands for, or -1. The top row of a French
// keyboard gives these characters without Shift.
int PasswordKeypad::digitOfKey(int key, const QString& text) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    // Keys that type nothing, or more than one character, stand for no digit.
    if (text.size() != 1) return -1;
    const QChar c = text.at(0);
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    // The position in the string is the digit: "à" is at 0, "é" at 2 and "ç" at 9. indexOf gives
    // -1 for a character that is not there, which is the answer wanted.
    static const QString azerty = QStringLiteral("à&é\"'(-è_ç");
    const int i = int(azerty.indexOf(c));
    return i;
}

PasswordKeypad::PasswordKeypad(App& app) : app_(app) {}

PasswordKeypad::~PasswordKeypad() {
    // The clock's callbacks hold `this`, so they must be cancelled before the object goes.
    stopWait();
    clearPassword();
}

void PasswordKeypad::initClavierMDP(Clip* clavier, engine::TextField* mdp) {
    if (!clavier || !mdp) return;
    // Also done when the same keypad comes back, otherwise each press would be handled twice. It
    // leaves the keys disabled until the owner calls setKeysEnabled(true).
    if (clavier_) deleteListenersClavierMDP(clavier_);
    clavier_ = clavier;
    mdp_ = mdp;
    clearPassword();
    for (int d = 0; d <= 9; ++d) {
        Clip* key = clavier->child(QStringLiteral("t%1").arg(d));
        if (!key) continue;
        if (auto* val = key->childAs<engine::TextField>(QStringLiteral("val")))
            val->setText(QString::number(d));
        connections_.push_back(connect(key, &Clip::pressed, this,
                                       [this, key](const engine::PointerEvent&) { appuieTouche(key); }));
    }
    if (Clip* back = clavier->child(QStringLiteral("toucheBack")))
        connections_.push_back(
            connect(back, &Clip::pressed, this, [this](const engine::PointerEvent&) { appuieBack(); }));
    connections_.push_back(connect(&app_.stage(), &engine::Stage::keyPressed, this, &PasswordKeypad::onKey));
}

void PasswordKeypad::deleteListenersClavierMDP(Clip* clavier) {
    // A request about a keypad that has since been replaced is ignored, so a late cleanup does not
    // cut off the current one. A null argument releases whichever keypad is in use.
    if (clavier && clavier_ && clavier != clavier_) return;
    for (auto& c : connections_)
        disconnect(c);
    connections_.clear();
    stopWait();
    clearPassword();
    keysEnabled_ = ownerEnabled_ = false;
    clavier_ = nullptr;
    mdp_ = nullptr;
}

void PasswordKeypad::setKeysEnabled(bool on) {
    // The owner's wish is kept apart from the effective state: keys enabled during a wait come to
    // life only when the wait ends.
    ownerEnabled_ = on;
    applyKeysEnabled();
}

void PasswordKeypad::applyKeysEnabled() {
    keysEnabled_ = ownerEnabled_ && !waiting();
    if (!clavier_) return;
    // The cover is itself a child of the keypad and must stay enabled, or it would stop taking the
    // presses.
    for (Clip* key : clavier_->childClips())
        if (key != cover_) key->setMouseEnabled(keysEnabled_);
}

void PasswordKeypad::startWait(double seconds) {
    // Ends any wait already running, so there is one cover at a time and the new length replaces
    // the old. With zero or negative seconds this is all that happens.
    stopWait();
    if (!clavier_ || seconds <= 0) return;
    auto& clock = app_.clock();
    // The clock's now() counts in seconds, whereas after() below takes milliseconds: a wait of 30
    // is passed there as 30000.
    waitUntil_ = clock.now() + seconds;

    // The cover takes the presses meant for the keys under it, and says why.
    const QRectF keys = clavier_->localBounds();
    auto* cover = new Clip(QStringLiteral("attente"));
    QColor fill = kLook.cover;
    fill.setAlphaF(float(kLook.coverAlpha));
    cover->addRoundedRect(keys.adjusted(-4, -4, 4, 4), kLook.coverCorner, fill);
    auto* title = assets::text(QStringLiteral("titre"), QStringLiteral("Trop d'essais : attends"),
                               kLook.waitTitlePx, true, kLook.waitTitle, engine::TextField::Anchor::Center);
    title->setVerticalCenter(true);
    title->setMaxWidth(keys.width() - 16);
    title->setPos(keys.center().x(), keys.center().y() - kLook.waitSecondsPx * 0.75);
    title->setMouseEnabled(false);
    cover->addChild(title);
    auto* left = assets::text(QStringLiteral("secondes"), QString(), kLook.waitSecondsPx, true,
                              kLook.waitSeconds, engine::TextField::Anchor::Center);
    left->setVerticalCenter(true);
    left->setPos(keys.center().x(), keys.center().y() + kLook.waitTitlePx * 0.75);
    left->setMouseEnabled(false);
    cover->addChild(left);
    // Added after the bounds were measured, so the cover's size comes from the keys alone.
    clavier_->addChild(cover);
    cover_ = cover;

    waitEnd_ = clock.after(seconds * 1000, [this] {
        // The timer has just fired, so its id is dropped first and stopWait does not try to cancel
        // it.
        waitEnd_ = 0;
        stopWait();
    });
    waitTick_ = clock.onTick([this] { showSecondsLeft(); });
    showSecondsLeft();
    applyKeysEnabled();
}

// Runs at every tick of the wait. With 2.3 s left the text is "3 s"; taking off 1e-9 keeps a
// rounding error just above 3 from showing 4.
void PasswordKeypad::showSecondsLeft() {
    auto* left = cover_ ? cover_->childAs<engine::TextField>(QStringLiteral("secondes")) : nullptr;
    if (!left) return;
    // Counted up, so "1 s" shows until the very end and never "0 s".
    const int seconds = std::max(1, int(std::ceil(waitUntil_ - app_.clock().now() - 1e-9)));
    left->setText(QStringLiteral("%1 s").arg(seconds));
}

// Can be called with no wait running: an id of 0 means no timer, and the cover is tested before
// use. The keys go back to what the owner last asked for.
void PasswordKeypad::stopWait() {
    auto& clock = app_.clock();
    if (waitEnd_) clock.cancel(waitEnd_);
    if (waitTick_) clock.cancel(waitTick_);
    waitEnd_ = waitTick_ = 0;
    if (cover_) cover_->destroy();
    cover_ = nullptr;
    applyKeysEnabled();
}

QString PasswordKeypad::fieldText() const {
    return mdp_ ? mdp_->text() : QString();
}

// The placeholder is compared by value because its length alone could pass for a valid number of
// stars.
bool PasswordKeypad::readyToConfirm() const {
    const QString f = fieldText();
    return f != assets::kPlaceholderMdp && f.size() >= kMinDigits && f.size() <= kMaxDigits;
}

void PasswordKeypad::clearPassword() {
    // Overwrite before letting go, so the digits do not linger in freed memory.
    password.fill(QLatin1Char('0'));
    password.clear();
}

void PasswordKeypad::appuieTouche(Clip* touche) {
    if (!mdp_ || !touche) return;
    const QString name = touche->name();
    // The digit is read from the clip's name, "t7" giving 7, so any other name is refused before
    // the field or the password changes.
    if (name.size() != 2 || name.at(0) != u't' || !name.at(1).isDigit()) return;
    const QString f = fieldText();
    const bool placeholder = f == assets::kPlaceholderMdp;
    // The limit does not apply to the placeholder, whose characters are not digits entered.
    if (f.size() >= kMaxDigits && !placeholder) return;
    flash(touche, kLook.flash, true);
    if (placeholder) {
        clearPassword();
        mdp_->setText(kStar);
        password = name.mid(1);
    } else {
        mdp_->setText(f + kStar);
        password += name.at(1);
    }
    if (mdp_->text().size() >= kMinDigits) tintOk(true);
}

// Removing the only star brings the placeholder back; with more stars one star and one digit go;
// an empty field just lights the key; on the placeholder nothing happens.
void PasswordKeypad::appuieBack() {
    if (!mdp_ || !clavier_) return;
    Clip* back = clavier_->child(QStringLiteral("toucheBack"));
    const QString f = fieldText();
    if (f == kStar) {
        mdp_->setText(assets::kPlaceholderMdp);
        clearPassword();
        tintOk(false);
        flash(back, kLook.backFlash, false);
    } else if (f != assets::kPlaceholderMdp && !f.isEmpty()) {
        mdp_->setText(f.left(f.size() - 1));
        // resetField can show a text with no digits behind it, so the password may already be
        // empty. The removed digit is overwritten before the string is shortened.
        if (!password.isEmpty()) {
            password[password.size() - 1] = QLatin1Char('0');
            password.chop(1);
        }
        flash(back, kLook.backFlash, false);
        if (mdp_->text().size() < kMinDigits) tintOk(false);
    } else if (f.isEmpty()) {
        flash(back, kLook.backFlash, false);
    }
}

// The whole glow lasts 0.04 + 0.1 = 0.14 s. With `label` false, as for the back key, only the
// background lights.
void PasswordKeypad::flash(Clip* touche, const QColor& fond, bool label) {
    if (!touche) return;
    auto& tw = app_.tweens();
    const double held = kLook.litSeconds, down = kLook.unlitSeconds;
    // Lit at once (a fade still running from the last press is dropped), then fading.
    if (Clip* bg = touche->child(QStringLiteral("fond"))) {
        tw.killTweensOf(bg);
        bg->setTint(fond);
        tw.to(bg, down, TweenProps().removeTint(), {.delay = held});
    }
    if (!label) return;
    if (Clip* val = touche->child(QStringLiteral("val"))) {
        tw.killTweensOf(val);
        val->setTint(kLook.flashLabel);
        tw.to(val, down, TweenProps().removeTint(), {.delay = held});
    }
}

void PasswordKeypad::tintOk(bool ready) {
    if (!clavier_) return;
    auto& tw = app_.tweens();
    if (Clip* bg = clavier_->child(QStringLiteral("toucheOK.fond")))
        tw.to(bg, kLook.seconds, TweenProps().tint(ready ? kLook.okReady : kLook.okNotReady));
    // A light label would not read on the green key.
    if (Clip* label = clavier_->child(QStringLiteral("toucheOK.label"))) {
        if (ready)
            tw.to(label, kLook.seconds, TweenProps().tint(kLook.okReadyLabel));
        else
            tw.to(label, kLook.seconds, TweenProps().removeTint());
    }
}

// Takes both tints off the OK key, back to its drawn colours, unlike tintOk(false), which tints
// the background as not ready.
void PasswordKeypad::resetField(const QString& shown) {
    clearPassword();
    if (mdp_) mdp_->setText(shown);
    if (!clavier_) return;
    auto& tw = app_.tweens();
    for (const char* part : {"toucheOK.fond", "toucheOK.label"})
        if (Clip* c = clavier_->child(QLatin1String(part)))
            tw.to(c, kLook.seconds, TweenProps().removeTint());
}

void PasswordKeypad::onKey(int key, const QString& text) {
    // The key signal comes from the whole stage, so keys typed while the keypad is hidden,
    // disabled or covered by a wait must be dropped here.
    if (!clavier_ || !keysEnabled_ || !clavier_->visibleOnStage()) return;
    Clip* touche = nullptr;
    const int digit = digitOfKey(key, text);
    if (digit >= 0)
        touche = clavier_->child(QStringLiteral("t%1").arg(digit));
    else if (key == Qt::Key_Backspace)
        touche = clavier_->child(QStringLiteral("toucheBack"));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        touche = clavier_->child(QStringLiteral("toucheOK"));
    // A key disabled on its own does not answer to the keyboard either.
    if (!touche || !touche->mouseEnabled()) return;
    // The key is pressed as a finger would press it, so its own handlers run.
    engine::PointerEvent e{touche, touche, touche->stageBounds().center(), -1};
    // A typed 7 thus reaches appuieTouche through the connection made in initClavierMDP, with the
    // same checks and glow as a touch.
    emit touche->pressed(e);
}
