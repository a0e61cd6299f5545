/*
 * Builds keypad keys as clips in two layers, a dark side drawn on the key itself and a lighter
 * face in a child named `fond`, with the text or sign added on top. Digit and erase keys start
 * from the shared blank key, while the validate key repeats that structure with colours worked out
 * from its face. The press feedback finds the face again by the name `fond`, so a key built
 * without that child never lights up.
 */
#include "ui/keypad_keys.h"

#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using engine::Clip;
using engine::TextField;

namespace assets::keys {

namespace {

// Below this height the word under the sign would not read at 18 px.
constexpr double kLabelledHeight = 48;

// Here y is the middle of the text, not its top, because vertical centring is switched on; the
// callers pass fractions of the key's height on that basis.
Clip* centred(Clip* key, TextField* t, double x, double y) {
    t->setVerticalCenter(true);
    t->setPos(x, y);
    t->setMouseEnabled(false);
    key->addChild(t);
    return t;
}

// A tag pointing left with a cross in it, `s` units wide, centred on the origin.
QPainterPath backspacePath(double s) {
    // The points below are laid out for a sign 52 units wide, so s = 26 halves every coordinate
    // and the tag's tip lands at x = -13.
    const double k = s / 52;
    QPainterPath p;
    p.moveTo(-26 * k, 0);
    p.lineTo(-12 * k, -16 * k);
    p.lineTo(24 * k, -16 * k);
    p.lineTo(24 * k, 16 * k);
    p.lineTo(-12 * k, 16 * k);
    p.closeSubpath();
    p.moveTo(-2 * k, -7 * k);
    p.lineTo(12 * k, 7 * k);
    p.moveTo(12 * k, -7 * k);
    p.lineTo(-2 * k, 7 * k);
    return p;
}

} // namespace

// validateKey also compares its face with this colour to choose between its two layouts, so a
// slightly different green would lose the tick.
QColor validateColour() {
    return palette::right;
}

Clip* keycap(const QString& name, double w, double h) {
    auto* key = new Clip(name);
    const double r = h * kRadius;
    // The side has the face's size but sits kDepth lower, so only a strip along the bottom stays
    // visible once the face covers it.
    key->addRoundedRect(QRectF(0, kDepth, w, h), r, QColor(0x14, 0x19, 0x2B));
    auto* fond = key->addChild(new Clip(QStringLiteral("fond")));
    const QRectF face(0, 0, w, h);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, QColor(0x35, 0x3F, 0x63));
    g.setColorAt(1, QColor(0x2A, 0x32, 0x50));
    fond->addRoundedRect(face, r, g, QPen(palette::outline, 2));
    fond->setMouseEnabled(false);
    // The key takes the press over its face and side, never a child alone.
    key->setHitArea(QRectF(0, 0, w, h + kDepth));
    key->setMouseChildren(false);
    key->setButtonMode(true);
    return key;
}

Clip* digitKey(const QString& name, double w, double h, const QString& digit) {
    auto* key = keycap(name, w, h);
    centred(key,
            text(QStringLiteral("val"), digit, std::round(h * 0.5), true, QColor(0xFF, 0xFF, 0xFF),
                 TextField::Anchor::Center),
            w / 2, h / 2);
    return key;
}

Clip* eraseKey(const QString& name, double w, double h) {
    auto* key = keycap(name, w, h);
    const bool labelled = h >= kLabelledHeight;
    // The width limit keeps the sign inside a narrow key. For a key 100 x 60 the sign is min(60,
    // 30) = 30 units wide; at 100 x 40 there is no word, and it is min(60, 24.8) = 24.8.
    const double sign = std::min(w * 0.6, labelled ? h * 0.5 : h * 0.62);
    auto* icon = key->addChild(new Clip(QStringLiteral("icone")));
    icon->addShape(
        backspacePath(sign), Qt::NoBrush,
        QPen(palette::primary, std::max(3.0, sign / 13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Sign and word share the height around the middle: on a key 100 high the sign is centred at
    // 36 and the word at 74.
    icon->setPos(w / 2, labelled ? h / 2 - h * 0.14 : h / 2);
    icon->setMouseEnabled(false);
    if (labelled)
        centred(key,
                text(QStringLiteral("label"), QStringLiteral("Effacer"), h * 0.25, true, palette::secondary,
                     TextField::Anchor::Center),
                w / 2, h / 2 + h * 0.24);
    return key;
}

Clip* validateKey(const QString& name, double w, double h, const QString& label, const QColor& face) {
    auto* key = new Clip(name);
    const double r = h * kRadius;
    // The side is derived from the face, so a key given another colour still gets a matching
    // darker edge.
    key->addRoundedRect(QRectF(0, kDepth, w, h), r, face.darker(165));
    auto* fond = key->addChild(new Clip(QStringLiteral("fond")));
    const QRectF top(0, 0, w, h);
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    g.setColorAt(0, face.lighter(108));
    g.setColorAt(1, face);
    fond->addRoundedRect(top, r, g);
    fond->setMouseEnabled(false);
    // A code keypad's key starts in its "not yet" colour, with a light label
    // that its keypad darkens once it turns green, and no tick until then.
    const bool green = face == validateColour();
    const bool labelled = h >= kLabelledHeight && !label.isEmpty();
    if (green) {
        auto* tick = key->addChild(new Clip(QStringLiteral("icone")));
        const double s = labelled ? h * 0.26 : h * 0.4;
        tick->addShape(
            tickPath(s), Qt::NoBrush,
            QPen(palette::night, std::max(4.0, s / 4.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        tick->setPos(w / 2, labelled ? h / 2 - h * 0.16 : h / 2);
        tick->setMouseEnabled(false);
    }
    // The label's colour follows the lightness of the face: the validate green has about 0.56,
    // above 0.5, so its text is dark. Without a tick the label is larger and takes the middle of
    // the key.
    if (labelled)
        centred(key,
                text(QStringLiteral("label"), label, green ? h * 0.25 : h * 0.36, true,
                     face.lightnessF() > 0.5 ? palette::night : palette::primary, TextField::Anchor::Center),
                w / 2, green ? h / 2 + h * 0.24 : h / 2);
    key->setHitArea(QRectF(0, 0, w, h + kDepth));
    key->setMouseChildren(false);
    key->setButtonMode(true);
    return key;
}

void flash(engine::Tweens& tweens, Clip* key, const QColor& colour) {
    Clip* fond = key ? key->child(QStringLiteral("fond")) : nullptr;
    if (!fond) return;
    // The old fade must go before the new tint is set, or it would keep removing the tint during
    // the hold.
    tweens.killTweensOf(fond);
    fond->setTint(colour);
    engine::TweenOptions o;
    o.delay = kFlashHold;
    tweens.to(fond, kFlashFade, engine::TweenProps().removeTint(), o);
}

} // namespace assets::keys
