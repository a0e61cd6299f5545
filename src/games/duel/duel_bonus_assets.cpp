// The bonus zones and their four icons, in the flat style of the Duel's board:
// a dark tile while the bonus waits to be earned, a gold one when it can be fired.
#include "games/duel/duel_bonus_assets.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "games/common/options_header.h"
#include "games/duel/duel_assets.h"
#include "games/duel/duel_bonus_rules.h"
#include "games/duel/duel_rules_pages.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

const QColor kGold(0xF6, 0xC3, 0x3B);
constexpr double kIconSide = 58;
// The board's strips are shortened to leave the zones their room.
constexpr SuiviDuoLayout kLayout{.panelLength = 400, .panelY = -94, .nameWidth = 136, .quitY = -336};
// The board is 768 tall, from -384 to 384. The strips, 400 long and centred at -94, end at 106, so
// a zone centred at 243 has 137 units above its centre and 141 below: one longer than 274 would
// run over the strips.
constexpr double kZoneBonusY = 243;

QPen ink(const QColor& c, double w) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A stopwatch with speed lines: the time runs faster.
void drawTempsRapide(Clip* c, const QColor& col, int frame) {
    QPainterPath face;
    face.addEllipse(QPointF(6, 3), 16, 16);
    c->addShape(face, Qt::NoBrush, ink(col, 4), frame);
    QPainterPath hands;
    hands.moveTo(6, 3);
    hands.lineTo(6, -7);
    hands.moveTo(6, 3);
    hands.lineTo(13, 8);
    hands.moveTo(2, -17);
    hands.lineTo(10, -17);
    c->addShape(hands, Qt::NoBrush, ink(col, 3.5), frame);
    QPainterPath lines;
    for (auto [y, from] : {std::pair{-6.0, -22.0}, {3.0, -25.0}, {12.0, -22.0}}) {
        lines.moveTo(from, y);
        lines.lineTo(-14, y);
    }
    c->addShape(lines, Qt::NoBrush, ink(col, 3.5), frame);
}

QPainterPath arrowHead(QPointF tip, double angleDeg, double size) {
    // Angles follow the screen, where y grows downwards, so 90 points down. The two barbs lie 0.5
    // radian either side of the axis: a tip at (14, 1) with angle 90 and size 8 puts them near
    // (10.2, -6) and (17.8, -6).
    const double a = qDegreesToRadians(angleDeg);
    QPainterPath p;
    p.moveTo(tip);
    p.lineTo(tip - QPointF(std::cos(a - 0.5) * size, std::sin(a - 0.5) * size));
    p.lineTo(tip - QPointF(std::cos(a + 0.5) * size, std::sin(a + 0.5) * size));
    p.closeSubpath();
    return p;
}

// Two keys trading places.
void drawClavierMelange(Clip* c, const QColor& col, int frame) {
    c->addRoundedRect(QRectF(-22, -22, 17, 17), 4, col, Qt::NoPen, frame);
    c->addRoundedRect(QRectF(5, 5, 17, 17), 4, col, Qt::NoPen, frame);
    QPainterPath arcs;
    arcs.moveTo(-1, -14);
    arcs.quadTo(14, -14, 14, -4);
    arcs.moveTo(1, 14);
    arcs.quadTo(-14, 14, -14, 4);
    c->addShape(arcs, Qt::NoBrush, ink(col, 3.5), frame);
    // Each head reaches 5 units past its arc's end and covers it: the right arc stops at y = -4,
    // inside the head that runs from about -6 to 1.
    QPainterPath heads = arrowHead(QPointF(14, 1), 90, 8);
    heads.addPath(arrowHead(QPointF(-14, -1), -90, 8));
    c->addShape(heads, col, Qt::NoPen, frame);
}

// A crossed-out eye: the calculation cannot be seen.
void drawCalculCache(Clip* c, const QColor& col, int frame) {
    QPainterPath eye;
    eye.moveTo(-23, 0);
    // The curve goes only halfway to its control point: the lids peak 11 units from the axis, not
    // 22, which leaves 4 units above and below the pupil of radius 7.
    eye.quadTo(0, -22, 23, 0);
    eye.quadTo(0, 22, -23, 0);
    eye.closeSubpath();
    c->addShape(eye, Qt::NoBrush, ink(col, 3.5), frame);
    c->addEllipse(QRectF(-7, -7, 14, 14), col, Qt::NoPen, frame);
    QPainterPath slash;
    slash.moveTo(-19, 19);
    slash.lineTo(19, -19);
    c->addShape(slash, Qt::NoBrush, ink(col, 4.5), frame);
}

// The validate key, struck out.
void drawSansValider(Clip* c, const QColor& col, const QColor& strike, int frame) {
    c->addRoundedRect(QRectF(-17, -13, 34, 26), 7, Qt::NoBrush, ink(col, 3.5), frame);
    QPainterPath tick;
    tick.moveTo(-8, 0);
    tick.lineTo(-2, 6);
    tick.lineTo(9, -6);
    c->addShape(tick, Qt::NoBrush, ink(col, 3.5), frame);
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 24, 24);
    // The bar's ends lie on the ring: 17 across and 17 down is about 24.04 from the centre, for a
    // radius of 24.
    ring.moveTo(-17, -17);
    ring.lineTo(17, 17);
    c->addShape(ring, Qt::NoBrush, ink(strike, 4.5), frame);
}

void drawIcon(Clip* c, int b, const QColor& col, const QColor& strike, int frame) {
    // The default takes 4 and any other number, as annonceFor does, so that picture and name
    // agree.
    switch (b) {
    case 1:
        drawTempsRapide(c, col, frame);
        break;
    case 2:
        drawClavierMelange(c, col, frame);
        break;
    case 3:
        drawCalculCache(c, col, frame);
        break;
    default:
        drawSansValider(c, col, strike, frame);
        break;
    }
}

void addGoldTile(Clip* c, double side, int frame) {
    const QRectF r(-side / 2, -side / 2, side, side);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kGold.lighter(112));
    g.setColorAt(1, kGold.darker(108));
    c->addRoundedRect(r.adjusted(-3, -3, 3, 3), side * 0.3, withAlpha(kGold, 0.35), Qt::NoPen, frame);
    c->addRoundedRect(r, side * 0.26, g, QPen(kGold.darker(125), 2), frame);
}

// Icon b of a zone: frame 1 dark (not held), frame 2 lit (ready to fire).
Clip* icone(int b) {
    // DuelBonus looks the icons up by this name, ico01 to ico04, to change their frame, so the two
    // must stay in step.
    auto* c = new Clip(QStringLiteral("ico0%1").arg(b));
    c->setTotalFrames(2);
    const QRectF r(-kIconSide / 2, -kIconSide / 2, kIconSide, kIconSide);
    c->addRoundedRect(r, kIconSide * 0.26, palette::card, QPen(palette::idle, 2), 1);
    drawIcon(c, b, palette::outline, palette::outline, 1);
    addGoldTile(c, kIconSide, 2);
    drawIcon(c, b, palette::night, palette::wrong, 2);
    c->setMouseEnabled(false);
    return c;
}

// The bonus's name, as the rules pages give it; the "!" never goes to a line of its own.
QString annonceFor(int b) {
    switch (b) {
    case 1:
        return QStringLiteral("Temps rapide\u00a0!");
    case 2:
        return QStringLiteral("Clavier mélangé\u00a0!");
    case 3:
        return QStringLiteral("Calcul caché\u00a0!");
    default:
        return QStringLiteral("Sans validation\u00a0!");
    }
}

} // namespace

Clip* makeOptionDuo2() {
    // The Duel's own panel under another header, so a change in makeOptionDuo shows here too.
    Clip* o = makeOptionDuo({QStringLiteral("Duel bonus"), 5, true, false});
    o->setName(QStringLiteral("OptionDuo2"));
    return o;
}

Clip* makeZoneBonus(const char* name) {
    // Drawn lying down, with its length along x; makeSuiviDuo2 turns it upright. DuelBonus finds
    // it by its name, zoneBonusP1 or zoneBonusP2.
    auto* z = new Clip(QString::fromLatin1(name));
    const QRectF r(-kZoneBonusL / 2, -kZoneBonusW / 2, kZoneBonusL, kZoneBonusW);
    z->addRoundedRect(r, 24, withAlpha(palette::night, 0.7), QPen(palette::outline, 2));
    // Lit while a bonus is held, so that the whole zone says "tap me".
    auto* halo = z->addChild(new Clip(QStringLiteral("halo")));
    halo->addRoundedRect(r.adjusted(1, 1, -1, -1), 23, Qt::NoBrush, QPen(kGold, 4));
    halo->setAlpha(0);
    halo->setMouseEnabled(false);
    // Four icons have three steps between them, with 8 units left free at each end. In a zone 260
    // long the step would be (260 - 16 - 58) / 3 = 62, and the icons would sit at -93, -31, 31 and
    // 93.
    const double pitch = (kZoneBonusL - 16 - kIconSide) / 3;
    for (int b = 1; b <= 4; ++b)
        z->addChild(icone(b))->setPos(-kZoneBonusL / 2 + 8 + kIconSide / 2 + (b - 1) * pitch, 0);
    // The icons let the tap through to the zone as a whole, which stays closed until setBonusDuo2
    // opens it.
    z->setMouseChildren(false);
    z->setMouseEnabled(false);
    return z;
}

Clip* makeSuiviDuo2() {
    Clip* b = makeSuiviDuoBoard(kLayout);
    b->setName(QStringLiteral("SuiviDuo2"));
    auto* z1 = b->addChild(makeZoneBonus("zoneBonusP1"));
    z1->setPos(-48, kZoneBonusY);
    z1->setRotationDeg(90);
    auto* z2 = b->addChild(makeZoneBonus("zoneBonusP2"));
    z2->setPos(48, kZoneBonusY);
    z2->setRotationDeg(-90);
    return b;
}

Clip* makeIconeBonus(int b, double side) {
    auto* c = new Clip(QStringLiteral("icone"));
    addGoldTile(c, kIconSide, 0);
    drawIcon(c, b, palette::night, palette::wrong, 0);
    // Everything is drawn at 58 and scaled as a whole, line widths included: a side of 56 gives 56
    // / 58, about 0.97.
    c->setScaleXY(side / kIconSide);
    c->setMouseEnabled(false);
    return c;
}

Clip* makeAnnonceBonus(int b) {
    auto* a = new Clip(QStringLiteral("AnnonceBonus"));
    const QRectF r(-kAnnonceW / 2, -kAnnonceH / 2, kAnnonceW, kAnnonceH);
    a->addRoundedRect(r.translated(0, 4), 24, withAlpha(palette::night, 0.6));
    a->addRoundedRect(r, 24, palette::night, QPen(kGold, 3));
    // The icon, 56 high and centred 38 below the top edge, keeps a margin of 10 there.
    a->addChild(makeIconeBonus(b, 56))->setPos(0, -kAnnonceH / 2 + 38);
    auto* titre = text(QStringLiteral("titre"), annonceFor(b), 18, true, kGold, TextField::Anchor::Center);
    titre->setMultiline(true, kAnnonceW - 8);
    titre->setVerticalCenter(true);
    a->addChild(titre)->setPos(0, 36);
    a->setMouseChildren(false);
    a->setMouseEnabled(false);
    return a;
}

namespace {
// Runs while the program's globals are set up; the constant is there only for this effect. The
// builders are handed over and not called, so no clip is made this early.
const bool kRegistered = [] {
    registerAsset(QStringLiteral("OptionDuo2"), makeOptionDuo2);
    registerAsset(QStringLiteral("SuiviDuo2"), makeSuiviDuo2);
    return true;
}();
} // namespace

} // namespace assets
