/*
 * Puts a number pad on each side of the stage for two players and turns key clicks into edits of
 * their answers. The duo functions hold the rules for the answer text and the layout,
 * makeClavier() draws a pad, and DuoKeypads keeps each player's clip, connections, enabled flag
 * and digit order. A click connected by bindKeys() reaches appuieToucheDuo() or appuieBackDuo(),
 * which get the field from a hook, apply the text rule, flash the key and ask for a relayout.
 * Redrawing a pad drops its connections, so its keys must be bound again afterwards.
 */
#include "games/common/duo_keypad.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "shell/app.h"
#include "shell/helpers.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/keypad_keys.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>

using engine::Clip;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

namespace duo {

// No value means the key is refused and the answer stays as it is. The first digit replaces
// kEmptyAnswer instead of following it, and this is tested before the length so that the
// placeholder does not count as digits.
std::optional<QString> typeDigit(const QString& rep, int digit) {
    if (digit < 0 || digit > 9) return std::nullopt;
    const QString d = QString::number(digit);
    if (rep == kEmptyAnswer || rep.isEmpty()) return d;
    if (rep.size() >= kMaxAnswerDigits) return std::nullopt;
    return rep + d;
}

// "47" becomes "4", then kEmptyAnswer, and after that the key is refused. The placeholder comes
// back with the last digit's removal, so the answer is not left blank.
std::optional<QString> deleteDigit(const QString& rep) {
    if (rep == kEmptyAnswer || rep.isEmpty()) return std::nullopt;
    if (rep.size() == 1) return kEmptyAnswer;
    return rep.left(rep.size() - 1);
}

// The pads are turned a quarter, so their width runs along the stage's height and sets the scale,
// while their scaled height, k, is the room they take across the stage. The x values are for the
// pad's centre, hence the halves of k: hidden pads lie kHiddenGap beyond the edge, shown ones a
// share of W inside it.
KeypadPlaces keypadPlaces(double W, double H) {
    KeypadPlaces k;
    k.scale = kWidthOfH * H / kClavierWidth;
    k.k = kClavierHeight * k.scale;
    k.hiddenX1 = -k.k / 2 - kHiddenGap;
    k.hiddenX2 = W + k.k / 2 + kHiddenGap;
    k.shownX1 = k.k / 2 + kShownMargin * W;
    k.shownX2 = (1 - kShownMargin) * W - k.k / 2;
    return k;
}

// Opposite quarter turns, so each pad is read from its own side of the stage.
double rotationFor(int player) {
    return player == 1 ? 90 : -90;
}

} // namespace duo

// ------------------------------------------------------------------ art

namespace assets {

namespace {

// Keys at least 74 px across on a 1024x768 screen, where the keypad is drawn at scale 1.
constexpr double kKeyW = 96, kKeyH = 75, kGapX = 10, kGapY = 6;
// The pad is drawn around its own origin, so the first cell starts from minus half its size.
constexpr double kLeft = -duo::kClavierWidth / 2 + 13.5, kTop = -duo::kClavierHeight / 2 + 10;

// Columns are 106 apart (96 + 10); rows are 81 apart plus keys::kDepth.
QPointF cell(int column, int row) {
    return {kLeft + column * (kKeyW + kGapX), kTop + row * (kKeyH + keys::kDepth + kGapY)};
}

} // namespace

Clip* makeClavier() {
    auto* k = new Clip(QStringLiteral("Clavier"));
    const QRectF plate(-duo::kClavierWidth / 2, -duo::kClavierHeight / 2, duo::kClavierWidth,
                       duo::kClavierHeight);
    // The outline stays inside the keypad's size.
    k->addRoundedRect(plate.adjusted(1, 1, -1, -1), 28, QColor(0x14, 0x19, 0x2B, 235),
                      QPen(palette::outline, 2));
    for (int d = 0; d <= 9; ++d) {
        // 1 to 5 on the far row, 6 to 9 then 0 on the near row, as on a keyboard.
        const int index = d == 0 ? 9 : d - 1;
        // bindKeys() finds keys by these names. After a shuffle the number in the name is the
        // key's place, not the digit it types.
        auto* key = keys::digitKey(QStringLiteral("t%1").arg(d), kKeyW, kKeyH, QString::number(d));
        key->setPos(cell(index % 5, index / 5));
        k->addChild(key);
    }
    auto* del = keys::eraseKey(QStringLiteral("tDelete"), kKeyW, kKeyH);
    del->setPos(cell(5, 0));
    k->addChild(del);
    auto* ok = keys::validateKey(QStringLiteral("btValider"), kKeyW, kKeyH, QStringLiteral("Valider"));
    ok->setPos(cell(5, 1));
    k->addChild(ok);
    return k;
}

namespace {
// The constant exists for its initialiser, which registers the pad under its name during static
// initialisation.
const bool kRegistered = registerAsset(QStringLiteral("Clavier"), makeClavier);
}

} // namespace assets

// ------------------------------------------------------------------ keypads

DuoKeypads::DuoKeypads(App& app, Hooks hooks) : app_(app), hooks_(std::move(hooks)) {
    reset();
}

// The clips were added to the root and are not destroyed here; only the connections and the tweens
// under way are ended.
DuoKeypads::~DuoKeypads() {
    for (int p : {1, 2}) {
        releaseKeys(p);
        releaseValider(p);
        if (pad(p).clip) app_.tweens().killTweensOfTree(pad(p).clip);
    }
}

void DuoKeypads::reset() {
    arrayTouche1.clear();
    for (int d = 0; d <= 9; ++d)
        arrayTouche1 << d;
    arrayTouche2 = arrayTouche1;
    clavier1IsShuffle = clavier2IsShuffle = false;
}

void DuoKeypads::place() {
    // Worked out again before each use, so a pad follows the present size of the stage.
    places_ = duo::keypadPlaces(app_.largeurScene, app_.hauteurScene);
}

// Replaces the stored clip without removing an earlier one, so callers call removeClavier() first.
// The keys of the new pad are not connected yet.
Clip* DuoKeypads::create(int p, double x, double alpha) {
    place();
    Clip* c = assets::makeClavier();
    c->setName(p == 1 ? QStringLiteral("clavier1") : QStringLiteral("clavier2"));
    app_.root()->addChild(c);
    c->setScaleXY(places_.scale);
    c->setRotationDeg(duo::rotationFor(p));
    c->setPos(x, app_.hauteurScene / 2);
    c->setAlpha(alpha);
    pad(p).clip = c;
    return c;
}

// Both pads start off stage, opaque and with their keys bound; activeClavierDuo() slides them in.
void DuoKeypads::setClaviers() {
    removeAll();
    place();
    create(1, places_.hiddenX1, 1);
    create(2, places_.hiddenX2, 1);
    initClavierDuo();
}

void DuoKeypads::initClavierDuo() {
    for (int p : {1, 2}) {
        QList<int>& keys = arrayTouche(p);
        keys.clear();
        for (int d = 0; d <= 9; ++d)
            keys << d;
        bindKeys(p);
    }
}

// Entry i of the list is the digit that key "t" + i shows and types: a list starting 7, 2 makes t0
// type 7 and t1 type 2. The digit is captured by value, so a changed list takes effect only when
// the keys are bound again.
void DuoKeypads::bindKeys(int p) {
    // Without this, binding twice would type each digit twice per click.
    releaseKeys(p);
    Clip* c = pad(p).clip;
    if (!c) return;
    const QList<int>& keys = arrayTouche(p);
    for (int i = 0; i <= 9; ++i) {
        Clip* key = c->child(QStringLiteral("t%1").arg(i));
        if (!key) continue;
        const int digit = keys.value(i, i);
        if (auto* val = key->childAs<TextField>(QStringLiteral("val"))) val->setText(QString::number(digit));
        pad(p).keyLinks << connect(key, &Clip::clicked, this,
                                   [this, p, digit] { appuieToucheDuo(p, digit); });
    }
    if (Clip* del = c->child(QStringLiteral("tDelete")))
        pad(p).keyLinks << connect(del, &Clip::clicked, this, [this, p] { appuieBackDuo(p); });
}

void DuoKeypads::releaseKeys(int p) {
    for (const auto& link : pad(p).keyLinks)
        disconnect(link);
    pad(p).keyLinks.clear();
}

// If the pad is still sliding out, the new tween takes over x and alpha and turns it back from
// where it is. The enabled flag is not touched.
void DuoKeypads::activeClavierDuo(int p) {
    Clip* c = pad(p).clip;
    if (!c) return;
    place();
    app_.tweens().to(c, kSlideSeconds,
                     TweenProps().setX(p == 1 ? places_.shownX1 : places_.shownX2).setAlpha(1));
}

// Only moves and fades the pad: its keys stay connected and its enabled flag stays as it was.
void DuoKeypads::desactiveClavierDuo(int p) {
    Clip* c = pad(p).clip;
    if (!c) return;
    place();
    app_.tweens().to(c, kSlideSeconds,
                     TweenProps().setX(p == 1 ? places_.hiddenX1 : places_.hiddenX2).setAlpha(0));
}

void DuoKeypads::appuieToucheDuo(int p, int digit) {
    if (!enabled(p) || !pad(p).clip) return;
    TextField* rep = hooks_.answerField ? hooks_.answerField(p) : nullptr;
    if (!rep) return;
    // Finds the key that carries the digit: if 7 is first in the list, t0 flashes.
    const int index = arrayTouche(p).indexOf(digit);
    Clip* key = pad(p).clip->child(QStringLiteral("t%1").arg(index < 0 ? digit : index));
    const auto typed = duo::typeDigit(rep->text(), digit);
    // A refused digit only flashes the key; the field keeps its text and no relayout is asked for.
    if (!typed) {
        assets::keys::flash(app_.tweens(), key, assets::palette::wrong);
        return;
    }
    assets::keys::flash(app_.tweens(), key, assets::palette::answer);
    rep->setText(*typed);
    if (hooks_.relayout) hooks_.relayout(p);
}

void DuoKeypads::appuieBackDuo(int p) {
    if (!enabled(p) || !pad(p).clip) return;
    TextField* rep = hooks_.answerField ? hooks_.answerField(p) : nullptr;
    if (!rep) return;
    Clip* key = pad(p).clip->child(QStringLiteral("tDelete"));
    const auto left = duo::deleteDigit(rep->text());
    if (!left) {
        assets::keys::flash(app_.tweens(), key, assets::palette::wrong);
        return;
    }
    assets::keys::flash(app_.tweens(), key, assets::palette::right);
    rep->setText(*left);
    if (hooks_.relayout) hooks_.relayout(p);
}

// The validate button keeps its handler. For typing to work again, the keys must be bound and the
// player enabled.
void DuoKeypads::supprimeListenerClavierDuo() {
    for (int p : {1, 2}) {
        releaseKeys(p);
        pad(p).enabled = false;
    }
}

// The new pad appears at its shown place without a slide. Its keys and validate button have no
// handlers until the caller binds them.
void DuoKeypads::redrawClaviers(int p) {
    removeClavier(p);
    place();
    create(p, p == 1 ? places_.shownX1 : places_.shownX2, 1);
}

void DuoKeypads::shuffleClavier(int p, const std::function<void()>& valider) {
    const bool on = enabled(p);
    redrawClaviers(p);
    QList<int>& keys = arrayTouche(p);
    // Refilled in order before shuffling, so the list holds each digit exactly once.
    keys.clear();
    for (int d = 0; d <= 9; ++d)
        keys << d;
    app_.helpers().shuffle(keys);
    bindKeys(p);
    // The redraw dropped the old handler; without a new one the validate button does nothing.
    if (valider) bindValider(p, valider);
    pad(p).enabled = on;
    isShuffle(p) = true;
}

// Puts the digits back in order on a fresh pad. No validate handler is bound here, so the caller
// must call bindValider() again.
void DuoKeypads::restoreClavier(int p) {
    const bool on = enabled(p);
    redrawClaviers(p);
    QList<int>& keys = arrayTouche(p);
    keys.clear();
    for (int d = 0; d <= 9; ++d)
        keys << d;
    bindKeys(p);
    pad(p).enabled = on;
}

void DuoKeypads::setEnabled(int p, bool on) {
    pad(p).enabled = on;
}

bool DuoKeypads::enabled(int p) const {
    return pad(p).enabled;
}

// Replaces any earlier handler, and an empty one just unbinds. The enabled flag is not consulted
// when the button is clicked.
void DuoKeypads::bindValider(int p, const std::function<void()>& handler) {
    releaseValider(p);
    Clip* c = pad(p).clip;
    Clip* ok = c ? c->child(QStringLiteral("btValider")) : nullptr;
    if (!ok || !handler) return;
    pad(p).validerLink = connect(ok, &Clip::clicked, this, [handler] { handler(); });
}

void DuoKeypads::releaseValider(int p) {
    disconnect(pad(p).validerLink);
    pad(p).validerLink = {};
}

bool DuoKeypads::validerBound(int p) const {
    return bool(pad(p).validerLink);
}

Clip* DuoKeypads::clavier(int p) const {
    return pad(p).clip;
}

// Also works when there is no pad. Tweens on the pad and its keys are killed before the clip is
// destroyed, and the pointer is cleared so that later calls see no pad.
void DuoKeypads::removeClavier(int p) {
    releaseKeys(p);
    releaseValider(p);
    if (Clip* c = pad(p).clip) {
        app_.tweens().killTweensOfTree(c);
        c->destroy();
    }
    pad(p).clip = nullptr;
}

void DuoKeypads::removeAll() {
    removeClavier(1);
    removeClavier(2);
}
