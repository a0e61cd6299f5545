// The games' pictures, drawn once here for the menu cards, the options
// headers and the rules pages: a pupil who cannot read yet finds the same
// picture wherever his game is.
#include "ui/game_pictures.h"

#include "engine/clip.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace assets {

using engine::Clip;

namespace {

const QColor kGold{0xFF, 0xD4, 0x5C};
const QColor kAmber{0xF5, 0xA6, 0x23};
const QColor kIvory{0xF2, 0xF4, 0xFA};
const QColor kFlame{0xFF, 0x9A, 0x3C};

// The gradient runs between the top and bottom of `r`, in the picture's own units, so `r` should
// span the shape being filled; beyond it the end colours simply continue.
QBrush vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// The bright centre sits up and to the left of `c`, which makes a flat disc look like a ball lit
// from that side.
QBrush lit(const QPointF& c, double r, const QColor& colour) {
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.4);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(115));
    return g;
}

QPainterPath disc(QPointF c, double r) {
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// Alternates outer and inner corners, starting with an outer one straight up: five points give ten
// corners 36 degrees apart. The first corner is not repeated at the end, so a caller that strokes
// the star must close it. Note the order of the radii, inner before outer.
QPolygonF starPolygon(double inner, double outer, QPointF c, int points = 5) {
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = qDegreesToRadians(-90.0 + i * 180.0 / points);
        const double r = i % 2 ? inner : outer;
        star << QPointF(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
    }
    return star;
}

// Shared by the outline and the fill, so the stroke follows the edge of the coloured body exactly.
QPainterPath rocketBody() {
    QPainterPath p;
    p.moveTo(0, -40);
    p.cubicTo(18, -26, 18, 4, 12, 20);
    p.lineTo(-12, 20);
    p.cubicTo(-18, 4, -18, -26, 0, -40);
    p.closeSubpath();
    return p;
}

// QTransform applies the last call first: the tile turns 18 degrees about its own centre, then
// moves to (18, -6). leaning() and the domino case of gameOutline repeat these numbers, and the
// three must change together or pips and outline slide off the tile.
QPainterPath leaningTile(double w, double h) {
    QPainterPath tile;
    tile.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), 8, 8);
    QTransform t;
    t.translate(18, -6);
    t.rotate(18);
    return t.map(tile);
}

// Takes a point measured from the centre of the upright tile to its place in the picture: (0, 0)
// lands on (18, -6), and (0, -16) on about (22.9, -21.2).
QPointF leaning(QPointF p) {
    QTransform t;
    t.translate(18, -6);
    t.rotate(18);
    return t.map(p);
}

void pips(Clip* c, const QList<QPointF>& at, const QColor& colour, int frame, double r = 4.2) {
    for (const QPointF& p : at)
        c->addShape(disc(p, r), colour, Qt::NoPen, frame);
}

} // namespace

// Gives lines meant to be stroked, not filled: many parts are open segments. The coordinates match
// those of addGameFills, so a shape moved in one must move in the other. Any number other than 1
// to 5 gives the rocket, in both.
QPainterPath gameOutline(int n) {
    QPainterPath p;
    switch (n) {
    case 1: { // quiz: a stopwatch holding a ×
        p.addEllipse(QPointF(0, 4), 32, 32);
        p.addRoundedRect(QRectF(-8, -40, 16, 8), 3, 3);
        // Joins the button, which ends at -32, to the top of the dial at 4 - 32 = -28.
        p.moveTo(0, -32);
        p.lineTo(0, -28);
        p.moveTo(-11, -7);
        p.lineTo(11, 15);
        p.moveTo(11, -7);
        p.lineTo(-11, 15);
        p.moveTo(24, -22);
        p.lineTo(29, -27);
        break;
    }
    case 2: { // target number: rings and a centre
        p.addEllipse(QPointF(0, 0), 36, 36);
        p.addEllipse(QPointF(0, 0), 23, 23);
        p.addEllipse(QPointF(0, 0), 9, 9);
        // Each of the four ticks runs from 30 to 42 units out, so it crosses the outer ring at 36.
        p.moveTo(0, -42);
        p.lineTo(0, -30);
        p.moveTo(0, 30);
        p.lineTo(0, 42);
        p.moveTo(-42, 0);
        p.lineTo(-30, 0);
        p.moveTo(30, 0);
        p.lineTo(42, 0);
        break;
    }
    case 3: { // dominoes: two tiles, one leaning
        p.addRoundedRect(QRectF(-34, -26, 40, 64), 8, 8);
        p.moveTo(-34, 6);
        p.lineTo(6, 6);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(-20, -32, 40, 64), 8, 8);
        // The middle line joins the tile before the transform, so it leans along with it.
        tile.moveTo(-20, 0);
        tile.lineTo(20, 0);
        QTransform t;
        t.translate(18, -6);
        t.rotate(18);
        p.addPath(t.map(tile));
        break;
    }
    case 4: { // duel: two faces looking at each other
        p.addEllipse(QPointF(-20, -12), 13, 13);
        p.addEllipse(QPointF(20, -12), 13, 13);
        p.moveTo(-40, 34);
        // The control points pull the shoulders up without being reached: the curve peaks at y =
        // 16, not 10, clear of the head, which ends at 1.
        p.cubicTo(-40, 10, -2, 10, -2, 34);
        p.moveTo(2, 34);
        p.cubicTo(2, 10, 40, 10, 40, 34);
        break;
    }
    case 5: { // duel with bonuses: a star with sparks
        QPolygonF star = starPolygon(15, 34, QPointF(0, 4));
        // addPolygon does not close the path, so without this repeated corner the stroke would
        // lack the star's last edge.
        star << star.first();
        p.addPolygon(star);
        p.moveTo(30, -32);
        p.lineTo(38, -40);
        p.moveTo(-30, -32);
        p.lineTo(-38, -40);
        break;
    }
    default: { // space race: a rocket
        p.addPath(rocketBody());
        p.addEllipse(QPointF(0, -12), 7, 7);
        p.moveTo(-12, 6);
        p.lineTo(-24, 22);
        p.lineTo(-11, 20);
        p.moveTo(12, 6);
        p.lineTo(24, 22);
        p.lineTo(11, 20);
        p.moveTo(-6, 26);
        p.lineTo(-6, 36);
        p.moveTo(6, 26);
        p.lineTo(6, 36);
        break;
    }
    }
    return p;
}

// Adds the coloured shapes of picture `n` to frame `f`, back to front: a later shape covers an
// earlier one, so the order of the calls is part of the drawing.
void addGameFills(Clip* c, int n, int f) {
    switch (n) {
    case 1: {
        c->addShape(disc(QPointF(0, 4), 32), lit(QPointF(0, 4), 32, palette::teal), Qt::NoPen, f);
        c->addShape(disc(QPointF(0, 4), 24), palette::night, Qt::NoPen, f);
        // A quarter of the face lit: the time already gone.
        QPainterPath gone;
        gone.moveTo(0, 4);
        // Qt counts angles counterclockwise from 3 o'clock, so this starts at the top and sweeps
        // 100 degrees clockwise, ending just past 3 o'clock. The rectangle is the box of the dark
        // face, centred on (0, 4) with radius 24.
        gone.arcTo(QRectF(-24, -20, 48, 48), 90, -100);
        gone.closeSubpath();
        QColor g = palette::teal;
        g.setAlphaF(0.35f);
        c->addShape(gone, g, Qt::NoPen, f);
        c->addRoundedRect(QRectF(-8, -40, 16, 8), 3, palette::rose, Qt::NoPen, f);
        c->addRoundedRect(QRectF(-3, -33, 6, 6), 2, palette::rose, Qt::NoPen, f);
        QPainterPath cross;
        cross.moveTo(-11, -7);
        cross.lineTo(11, 15);
        cross.moveTo(11, -7);
        cross.lineTo(-11, 15);
        // makeGamePicture strokes the same cross 4 wide on top, which leaves a gold edge of 1.5 on
        // either side.
        c->addShape(cross, Qt::NoBrush, QPen(kGold, 7, Qt::SolidLine, Qt::RoundCap), f);
        break;
    }
    case 2: {
        const QList<std::pair<double, QColor>> rings{
            {36, palette::wrong}, {29, kIvory}, {23, palette::wrong}, {16, kIvory}, {9, palette::highlight}};
        // The largest disc must come first: each smaller one covers the middle of the last and
        // leaves a band, the first from 29 to 36.
        for (const auto& [r, colour] : rings)
            c->addShape(disc(QPointF(0, 0), r), colour, Qt::NoPen, f);
        QColor shine = Qt::white;
        shine.setAlphaF(0.25f);
        QPainterPath arc;
        // Without this move, arcTo would draw a line from the origin to the start of the arc. At
        // radius 31 the 4-wide stroke covers 29 to 33, inside the outermost band.
        arc.arcMoveTo(QRectF(-31, -31, 62, 62), 110);
        arc.arcTo(QRectF(-31, -31, 62, 62), 110, 50);
        c->addShape(arc, Qt::NoBrush, QPen(shine, 4, Qt::SolidLine, Qt::RoundCap), f);
        break;
    }
    case 3: {
        const QRectF flat(-34, -26, 40, 64);
        c->addRoundedRect(flat, 8, vertical(flat, palette::answer.lighter(115), palette::answer), Qt::NoPen,
                          f);
        pips(c, {QPointF(-21, -16), QPointF(-7, -4), QPointF(-14, -10)}, kIvory, f);
        pips(c, {QPointF(-22, 16), QPointF(-6, 16), QPointF(-22, 28), QPointF(-6, 28)}, kIvory, f);
        // Drawn after the flat tile and its pips, so that it lies over them where the two tiles
        // overlap.
        c->addShape(leaningTile(40, 64), palette::magenta, Qt::NoPen, f);
        pips(c, {leaning(QPointF(0, -16))}, kIvory, f);
        pips(c, {leaning(QPointF(-8, 10)), leaning(QPointF(8, 22)), leaning(QPointF(0, 16))}, kIvory, f);
        break;
    }
    case 4: {
        QPainterPath left, right;
        left.moveTo(-40, 34);
        left.cubicTo(-40, 10, -2, 10, -2, 34);
        left.closeSubpath();
        right.moveTo(2, 34);
        right.cubicTo(2, 10, 40, 10, 40, 34);
        right.closeSubpath();
        c->addShape(left, palette::highlight.darker(110), Qt::NoPen, f);
        c->addShape(right, palette::rose.darker(110), Qt::NoPen, f);
        c->addShape(disc(QPointF(-20, -12), 13), lit(QPointF(-20, -12), 13, palette::highlight), Qt::NoPen,
                    f);
        c->addShape(disc(QPointF(20, -12), 13), lit(QPointF(20, -12), 13, palette::rose), Qt::NoPen, f);
        // Eyes turned to each other.
        c->addShape(disc(QPointF(-14, -13), 2.6), palette::night, Qt::NoPen, f);
        c->addShape(disc(QPointF(14, -13), 2.6), palette::night, Qt::NoPen, f);
        // A spark between them.
        QPainterPath spark;
        // Four points here, so eight corners 45 degrees apart. gameOutline has no counterpart, so
        // the spark stays without a contour.
        spark.addPolygon(starPolygon(2.5, 7, QPointF(0, -30), 4));
        c->addShape(spark, kGold, Qt::NoPen, f);
        break;
    }
    case 5: {
        QPainterPath star;
        star.addPolygon(starPolygon(15, 34, QPointF(0, 4)));
        star.closeSubpath();
        // The box spans the star's height: its top corner is at 4 - 34 = -30 and its lowest ones
        // are near 31.5.
        c->addShape(star, vertical(QRectF(-34, -30, 68, 62), kGold, kAmber), Qt::NoPen, f);
        QPainterPath inner;
        inner.addPolygon(starPolygon(8, 17, QPointF(-2, 2)));
        inner.closeSubpath();
        QColor shine = Qt::white;
        shine.setAlphaF(0.35f);
        c->addShape(inner, shine, Qt::NoPen, f);
        // Centred on the middle of the outline's spark line, which runs from (30, -32) to (38,
        // -40); the next disc mirrors it.
        c->addShape(disc(QPointF(34, -36), 4), palette::highlight, Qt::NoPen, f);
        c->addShape(disc(QPointF(-34, -36), 4), palette::magenta, Qt::NoPen, f);
        break;
    }
    default: {
        QPainterPath flame;
        flame.moveTo(-9, 20);
        flame.cubicTo(-10, 32, -3, 38, 0, 46);
        flame.cubicTo(3, 38, 10, 32, 9, 20);
        flame.closeSubpath();
        c->addShape(flame, vertical(QRectF(-9, 20, 18, 26), kGold, kFlame), Qt::NoPen, f);
        QPainterPath finL, finR;
        finL.moveTo(-12, 6);
        finL.lineTo(-24, 22);
        finL.lineTo(-11, 20);
        finL.closeSubpath();
        finR.moveTo(12, 6);
        finR.lineTo(24, 22);
        finR.lineTo(11, 20);
        finR.closeSubpath();
        c->addShape(finL, palette::wrong, Qt::NoPen, f);
        c->addShape(finR, palette::wrong, Qt::NoPen, f);
        // Comes after the fins because their inner corners at x = 12 and -12 lie within the hull,
        // which hides them.
        c->addShape(rocketBody(), vertical(QRectF(-16, -40, 32, 60), kIvory, palette::secondary), Qt::NoPen,
                    f);
        c->addShape(disc(QPointF(0, -12), 7), lit(QPointF(0, -12), 7, palette::highlight), Qt::NoPen, f);
        break;
    }
    }
}

Clip* makeGamePicture(int n, double size, const QString& name) {
    auto* c = new Clip(name);
    addGameFills(c, n);
    // Added after the fills so that the contour stays on top of them.
    c->addShape(gameOutline(n), Qt::NoBrush,
                QPen(palette::primary, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Scales the whole picture, stroke included, so the contour thins with it in small sizes.
    c->setScaleXY(size / kGamePictureSize);
    c->setMouseEnabled(false);
    return c;
}

} // namespace assets
