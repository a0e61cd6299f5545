// The Space race's pieces: options, the board with its starfield, its two
// tracks to the Earth and the ships, the answer pads, the calculation zones,
// the start countdown and the two result panels.
#include "games/space_race/space_race_assets.h"

#include "games/common/results_assets.h"

#include "engine/clip.h"
#include "engine/random.h"
#include "engine/text_field.h"
#include "games/common/option1.h"
#include "games/common/options_header.h"
#include "games/common/table_boxes.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <memory>

namespace space_race::art {

using engine::Clip;
using engine::TextField;
namespace palette = assets::palette;
using namespace assets::panel;
using assets::addCard;
using assets::withAlpha;

namespace {

const QColor kGold(0xFF, 0xDA, 0x44);
const QColor kFlame(0xFF, 0x8A, 0x3D);
// Each player's colour: the pads, the track and its marks.
QColor playerColour(int player) {
    // Only the value 2 selects magenta; any other number gets player 1's colour, so a wrong index
    // shows up as a wrong colour and not as a failure.
    return player == 2 ? palette::magenta : palette::highlight;
}

// A clear rectangle that fixes a piece's extent.
void addFrame(Clip* c, double w, double h) {
    c->addRect(QRectF(-w / 2, -h / 2, w, h), Qt::transparent);
}

// --- the rocket, in several looks -------------------------------------------

// The hull of a rocket pointing up (towards -y), `len` long, centred on the origin.
QPainterPath rocketHull(double len, double width) {
    // The hull runs from -0.55 to +0.42 of `len`, so the origin lies a little below its middle.
    // With the ship's length of 58 the tip is at y = -31.9 and the tail at y = 24.36, and
    // makeShip() hangs the flame just under that tail. Change these factors together with those in
    // rocketFins(), the nose cone and the flame's position.
    const double top = -len * 0.55, bottom = len * 0.42, hw = width / 2;
    QPainterPath p;
    p.moveTo(0, top);
    // The right side bulges to about half the width and narrows to 0.72 of it at the tail; the
    // second curve below mirrors it in reverse order, which brings the outline back to the tip.
    p.cubicTo(hw * 1.1, top + len * 0.22, hw, bottom - len * 0.25, hw * 0.72, bottom);
    p.lineTo(-hw * 0.72, bottom);
    p.cubicTo(-hw, bottom - len * 0.25, -hw * 1.1, top + len * 0.22, 0, top);
    p.closeSubpath();
    return p;
}

// Builds both fins as one path by mirroring a single set of points through `side`. `base` repeats
// the hull's tail height, so the fins stay attached at any length. The swept fin is a triangle
// whose tip reaches 1.55 half widths; the plain one has four corners and reaches 1.3, which on the
// two widths in use (24 and 28) gives nearly the same span, 18.6 and 18.2.
QPainterPath rocketFins(double len, double width, bool swept) {
    const double hw = width / 2, base = len * 0.42;
    QPainterPath p;
    for (int side : {-1, 1}) {
        QPolygonF fin;
        if (swept) {
            fin << QPointF(side * hw * 0.6, base - len * 0.42) << QPointF(side * hw * 1.55, base + len * 0.06)
                << QPointF(side * hw * 0.7, base);
        } else {
            fin << QPointF(side * hw * 0.8, base - len * 0.28) << QPointF(side * hw * 1.3, base - len * 0.02)
                << QPointF(side * hw * 1.3, base + len * 0.1) << QPointF(side * hw * 0.7, base);
        }
        p.addPolygon(fin);
        // addPolygon() leaves its outline open, so each fin is closed before the next begins;
        // otherwise the pen would leave one edge undrawn.
        p.closeSubpath();
    }
    return p;
}

// Paints one look onto one frame of the ship. The order of the calls is the stacking order: glow,
// fins, hull over the roots of the fins, then nose, window and trim on top. Style 1 means a
// slimmer hull, swept fins and a stripe; any other value gives the plain rocket.
void addRocketLook(Clip* ship, int frame, const QColor& body, const QColor& trim, int style) {
    const double len = 58, width = style == 1 ? 24 : 28;
    // A soft glow so the ship stands out on the dark sky.
    QRadialGradient glow(QPointF(0, 0), len * 0.7);
    glow.setColorAt(0, withAlpha(body, 0.35));
    glow.setColorAt(1, withAlpha(body, 0));
    ship->addEllipse(QRectF(-len * 0.7, -len * 0.7, len * 1.4, len * 1.4), glow, Qt::NoPen, frame);
    ship->addShape(rocketFins(len, width, style == 1), trim, QPen(trim.darker(150), 1.5), frame);
    QLinearGradient g(QPointF(-width / 2, 0), QPointF(width / 2, 0));
    g.setColorAt(0, body.lighter(135));
    g.setColorAt(0.55, body);
    g.setColorAt(1, body.darker(150));
    ship->addShape(rocketHull(len, width), g, QPen(body.darker(170), 1.5), frame);
    // Nose cone in the trim colour.
    QPainterPath nose;
    // The cone starts at the same tip as the hull, -0.55 of the length, and ends in a flat edge at
    // -0.3, so for a length of 58 it covers y from -31.9 to -17.4.
    nose.moveTo(0, -len * 0.55);
    nose.cubicTo(width * 0.42, -len * 0.44, width * 0.5, -len * 0.36, width * 0.5, -len * 0.3);
    nose.lineTo(-width * 0.5, -len * 0.3);
    nose.cubicTo(-width * 0.5, -len * 0.36, -width * 0.42, -len * 0.44, 0, -len * 0.55);
    ship->addShape(nose, trim, Qt::NoPen, frame);
    // The window, and a stripe that tells the looks apart.
    ship->addEllipse(QRectF(-7, -len * 0.18, 14, 14), QColor(0xBF, 0xEE, 0xFF), QPen(trim, 3), frame);
    if (style == 1) ship->addRect(QRectF(-width * 0.45, len * 0.14, width * 0.9, 5), trim, Qt::NoPen, frame);
    // The grey nozzle covers the hull's lower edge: it spans y from about 22 to 28, across the
    // tail at 24.36.
    ship->addRect(QRectF(-width * 0.36, len * 0.38, width * 0.72, 6), QColor(0x61, 0x6C, 0x8E), Qt::NoPen,
                  frame);
}

// The flame's root is at its own origin and it burns towards +y, down to 40, so its position is
// simply the point where it leaves the hull. Its last gradient stop is fully transparent, which
// lets the tip fade into the sky. The summary card, the countdown and the losing panel look it up
// in the ship by this clip name and use the result at once, so the name must stay the same in all
// of them.
Clip* makeFlame() {
    auto* f = new Clip(QStringLiteral("reacteur"));
    QPainterPath outer;
    outer.moveTo(-10, 0);
    outer.cubicTo(-11, 14, -4, 26, 0, 40);
    outer.cubicTo(4, 26, 11, 14, 10, 0);
    outer.closeSubpath();
    QLinearGradient g(QPointF(0, 0), QPointF(0, 40));
    g.setColorAt(0, QColor(0xFF, 0xF4, 0xB0));
    g.setColorAt(0.35, kGold);
    g.setColorAt(0.75, kFlame);
    g.setColorAt(1, withAlpha(palette::wrong, 0));
    f->addShape(outer, g);
    QPainterPath inner;
    inner.moveTo(-4, 0);
    inner.cubicTo(-4, 8, -1, 14, 0, 20);
    inner.cubicTo(1, 14, 4, 8, 4, 0);
    inner.closeSubpath();
    f->addShape(inner, QColor(0xFF, 0xFF, 0xFF, 220));
    f->setMouseEnabled(false);
    return f;
}

// --- the board ---------------------------------------------------------------

constexpr double kTurnRadius = 80, kStraight = 52;
// The route's last step lies 95 from the board's centre, so a ship that arrives stands 25 outside
// the globe's edge. A larger radius, or a longer last row, would put the final mark on the planet.
constexpr double kEarthRadius = 70;

// Player 1's route on the board: three rows, away from him, back, and away
// again to the Earth at the centre, joined by two half turns.
std::array<QPointF, 21> boardRoute() {
    // Returns the centre of each step, index 0 being the start and 20 the arrival. The rows lie at
    // y = -320, -160 and 0, one turn diameter apart. Step 0 is at (-303, -320) and step 20 at
    // (-95, 0). routePath() relies on steps 6, 14 and 20 being the ends of the straight parts, so
    // the index ranges below can't be moved without changing it too.
    std::array<QPointF, 21> b;
    const double xR = 9, yA = -4 * kTurnRadius;
    for (int i = 0; i <= 6; ++i)
        b[i] = QPointF(xR - (6 - i) * kStraight, yA);
    // Four steps of 45 degrees go round the right-hand turn. Step 7 is at 45 degrees, and step 10
    // at 180 degrees lands on (9, -160), the beginning of the second row.
    for (int i = 7; i <= 10; ++i) {
        const double th = qDegreesToRadians(45.0 * (i - 6));
        b[i] = QPointF(xR + kTurnRadius * std::sin(th), yA + kTurnRadius - kTurnRadius * std::cos(th));
    }
    // The x of step 14, where the second row ends: 9 - 4 * 52 = -199. The left-hand turn and the
    // last row both start from it.
    const double xL = xR - 4 * kStraight;
    for (int i = 11; i <= 14; ++i)
        b[i] = QPointF(xR - (i - 10) * kStraight, yA + 2 * kTurnRadius);
    // The same quarter-by-half pacing on the other side, with the sine subtracted so that the turn
    // bulges to the left. Step 18 ends at (-199, 0), level with the Earth's centre.
    for (int i = 15; i <= 18; ++i) {
        const double th = qDegreesToRadians(45.0 * (i - 14));
        b[i] = QPointF(xL - kTurnRadius * std::sin(th), yA + 3 * kTurnRadius - kTurnRadius * std::cos(th));
    }
    for (int i = 19; i <= 20; ++i)
        b[i] = QPointF(xL + (i - 18) * kStraight, 0);
    return b;
}

// The route as drawn: straight rows and true half circles.
QPainterPath routePath(const std::array<QPointF, 21>& p) {
    // Only the points 0, 6, 14 and 20 are read; the curves come from the circles themselves. Qt
    // counts arc angles anticlockwise from three o'clock, so both arcs start at 90, the top of
    // their circle, which is the point the line has just reached. The sweep of -180 goes round by
    // the right and +180 by the left, ending at steps 10 and 18.
    QPainterPath path(p[0]);
    path.lineTo(p[6]);
    path.arcTo(QRectF(p[6].x() - kTurnRadius, p[6].y(), 2 * kTurnRadius, 2 * kTurnRadius), 90, -180);
    path.lineTo(p[14]);
    path.arcTo(QRectF(p[14].x() - kTurnRadius, p[14].y(), 2 * kTurnRadius, 2 * kTurnRadius), 90, 180);
    path.lineTo(p[20]);
    return path;
}

// The starfield: deep sky, two soft nebulae and a few hundred stars, painted
// once into a picture and blitted afterwards.
Clip* makeSky() {
    // The painter works in the clip's own units over an area much larger than the board, so that
    // the sky still fills the window around it. The drawing code is kept in a lambda that takes
    // its painter as an argument, because it paints into an image and not straight onto the
    // screen; it copies `area` since it outlives this function.
    auto* sky = new Clip(QStringLiteral("ciel"));
    const QRectF area(-1000, -640, 2000, 1280);
    auto paintSky = [area](QPainter& p) {
        QLinearGradient g(area.topLeft(), area.bottomLeft());
        g.setColorAt(0, QColor(0x0B, 0x0F, 0x22));
        g.setColorAt(0.5, QColor(0x16, 0x1B, 0x36));
        g.setColorAt(1, QColor(0x0B, 0x0F, 0x22));
        p.fillRect(area, g);
        for (auto [c, at, r] : {std::tuple{palette::magenta, QPointF(-330, 250), 380.0},
                                std::tuple{palette::teal, QPointF(340, -260), 360.0},
                                std::tuple{palette::answer, QPointF(0, 0), 300.0}}) {
            QRadialGradient n(at, r);
            n.setColorAt(0, withAlpha(c, 0.16));
            n.setColorAt(1, withAlpha(c, 0));
            p.fillRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), n);
        }
        // The generator is created afresh inside the lambda with a constant argument, so that a
        // repaint after a zoom or a resize gives the same stars and not a new sky.
        engine::Random random(20260);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 420; ++i) {
            const QPointF at(area.left() + random.next() * area.width(),
                             area.top() + random.next() * area.height());
            // Multiplying two draws favours small values: with draws between 0 and 1 the radius
            // lies between 0.6 and 3, and most stars stay near the lower end. Only a product above
            // about 0.71 passes the 2.3 needed for a twinkle.
            const double r = 0.6 + random.next() * random.next() * 2.4;
            // The test for nine comes first, so a star divisible by both numbers, such as number
            // 63, is gold.
            p.setBrush(withAlpha(i % 9 == 0 ? kGold : (i % 7 == 0 ? palette::highlight : Qt::white),
                                 0.35 + 0.6 * random.next()));
            p.drawEllipse(at, r, r);
            if (r > 2.3) { // a few twinkles
                p.setBrush(withAlpha(Qt::white, 0.25));
                p.drawRect(QRectF(at.x() - 3 * r, at.y() - 0.3, 6 * r, 0.6));
                p.drawRect(QRectF(at.x() - 0.3, at.y() - 3 * r, 0.6, 6 * r));
            }
        }
    };
    // Rendered at the screen's own resolution, for the part on screen only:
    // a full-screen picture is too big for Qt's item cache on large screens.
    struct Picture {
        // The visible part of the sky, in device pixels; null until the first paint.
        QImage image;
        // The transform the image was rendered under. A different one at paint time makes the
        // image out of date.
        QTransform key;
        // Where the image belongs, in the clip's own units.
        QRectF local;
    };
    // Shared ownership keeps the picture alive as long as the painter function, and lets that
    // function, whose captures are constant, still replace the contents.
    auto picture = std::make_shared<Picture>();
    sky->setPainter(
        [paintSky, picture, area](QPainter& p, const Clip&) {
            const QTransform t = p.worldTransform();
            if (picture->image.isNull() || t != picture->key) {
                const QRectF device(QPointF(0, 0), QSizeF(p.device()->width(), p.device()->height()));
                // Maps the whole device back into the clip's units and keeps what overlaps the
                // sky, so nothing off screen is rendered. The rectangle is then rounded outwards
                // to whole pixels, which avoids a missing line at the borders.
                const QRectF local = t.inverted().mapRect(device).intersected(area);
                const QRect pixels = t.mapRect(local).toAlignedRect();
                // With no sky on the device there is nothing to draw, and an image of no size
                // could not be painted on. Leaving here also keeps the previous picture and its
                // key untouched.
                if (pixels.isEmpty()) return;
                QImage img(pixels.size(), QImage::Format_ARGB32_Premultiplied);
                // A new QImage holds undefined pixels, and the outward rounding can include some
                // that the sky doesn't fully cover, so the image starts opaque black.
                img.fill(Qt::black);
                QPainter ip(&img);
                ip.setRenderHint(QPainter::Antialiasing, true);
                // The transform is combined with this shift, not set in its place: a point goes
                // through `t` first and is then moved so that the top left pixel of the visible
                // part falls on (0, 0) of the image.
                ip.translate(-pixels.topLeft());
                ip.setTransform(t, true);
                paintSky(ip);
                // Painting has to be finished before the image is shared with the cache.
                ip.end();
                picture->image = img;
                picture->key = t;
                // Computed from the rounded pixels and not from the earlier `local`, so that,
                // without rotation, drawing it under the same transform puts each image pixel on
                // one device pixel and the stars stay sharp.
                picture->local = t.inverted().mapRect(QRectF(pixels));
            }
            p.drawImage(picture->local, picture->image);
        },
        area);
    sky->setMouseEnabled(false);
    return sky;
}

// Stacks the planet from back to front: halo, sea, land, clouds, shadow. The shadow must come last
// so that it darkens the land and clouds as well as the water.
Clip* makeEarth() {
    auto* earth = new Clip(QStringLiteral("terre"));
    const double r = kEarthRadius;
    QRadialGradient halo(QPointF(0, 0), r * 1.5);
    // The halo's radius is 1.5 times the globe's, so the stop at 0.6 falls at 63, just inside the
    // edge at 70. The glow is therefore strongest at the rim and fades out at 105; the even part
    // inside is hidden by the sea.
    halo.setColorAt(0.6, withAlpha(palette::highlight, 0.45));
    halo.setColorAt(1, withAlpha(palette::highlight, 0));
    earth->addEllipse(QRectF(-1.5 * r, -1.5 * r, 3 * r, 3 * r), halo);
    QRadialGradient sea(QPointF(-r * 0.35, -r * 0.35), r * 1.4);
    sea.setColorAt(0, QColor(0x6F, 0xC8, 0xFF));
    sea.setColorAt(0.6, QColor(0x1E, 0x74, 0xD0));
    sea.setColorAt(1, QColor(0x0E, 0x2F, 0x7A));
    earth->addEllipse(QRectF(-r, -r, 2 * r, 2 * r), sea);
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), r, r);
    // Draws a coast from points given in units of the globe's radius. The inner points only pull
    // the curve, which passes through the midpoints between neighbours and so comes out rounded.
    // The first continent starts at (-49, -35) and goes to the midpoint (-31.5, -43.75). The last
    // point just sets the final midpoint, from which a straight line closes the shape. At least
    // one point is needed, and anything beyond the globe is cut off at its edge.
    auto land = [&](std::initializer_list<QPointF> pts) {
        QPainterPath p;
        auto it = pts.begin();
        p.moveTo(*it * r);
        QPointF prev = *it;
        for (++it; it != pts.end(); ++it) {
            const QPointF mid = (prev + *it) / 2;
            p.quadTo(prev * r, mid * r);
            prev = *it;
        }
        p.closeSubpath();
        earth->addShape(p.intersected(disc), QColor(0x5F, 0xC1, 0x5A));
    };
    land({{-0.7, -0.5}, {-0.2, -0.75}, {0.1, -0.45}, {-0.1, -0.1}, {-0.45, 0.1}, {-0.8, -0.1}});
    land({{0.25, -0.1}, {0.7, -0.35}, {0.95, 0.1}, {0.6, 0.55}, {0.3, 0.4}});
    land({{-0.55, 0.45}, {-0.15, 0.35}, {0.05, 0.75}, {-0.35, 0.9}});
    // Clouds and the night side.
    for (const QRectF& c :
         {QRectF(-0.6, -0.25, 0.7, 0.12), QRectF(0.05, 0.2, 0.65, 0.1), QRectF(-0.3, 0.62, 0.5, 0.1)})
        earth->addRoundedRect(QRectF(c.x() * r, c.y() * r, c.width() * r, c.height() * r), 4,
                              QColor(255, 255, 255, 150));
    // The shadow is centred low on the right at (42, 42) and is gone 73.5 away from there,
    // opposite the bright spot of the sea at the upper left.
    QRadialGradient night(QPointF(r * 0.6, r * 0.6), r * 1.5);
    night.setColorAt(0, withAlpha(palette::night, 0.6));
    night.setColorAt(0.7, withAlpha(palette::night, 0));
    earth->addEllipse(QRectF(-r, -r, 2 * r, 2 * r), night);
    // The layers change only with the view, so Qt keeps them as one rendered picture and doesn't
    // paint the gradients and clipped paths again for each move of a ship above them.
    earth->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    earth->setMouseEnabled(false);
    return earth;
}

Clip* makeMoon(double r) {
    auto* moon = new Clip(QStringLiteral("lune"));
    QRadialGradient g(QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(0xE8, 0xE6, 0xF0));
    g.setColorAt(1, QColor(0x8C, 0x8F, 0xA8));
    moon->addEllipse(QRectF(-r, -r, 2 * r, 2 * r), g);
    // Each entry is a crater's centre and radius as fractions of the moon's radius; for a moon of
    // 46 the first is about 10 wide from centre to edge, at (-13.8, -9.2). Naming the type in the
    // first entry is enough for the compiler to deduce it for the list.
    for (auto [x, y, s] :
         {std::tuple{-0.3, -0.2, 0.22}, {0.35, 0.1, 0.16}, {-0.05, 0.45, 0.13}, {0.3, -0.45, 0.1}})
        moon->addEllipse(QRectF((x - s) * r, (y - s) * r, 2 * s * r, 2 * s * r), QColor(0x9C, 0x9E, 0xB6),
                         QPen(QColor(0x7E, 0x81, 0x9C), 1.5));
    moon->setMouseEnabled(false);
    return moon;
}

// The ring is cut along y = 0 and drawn in two goes with the globe in between, so that its upper
// half passes behind the planet and its lower half in front. For a radius of 30 the ring reaches
// 60 sideways and its hole 49.5, which leaves a gap beside the globe.
Clip* makeRingedPlanet(double r) {
    auto* planet = new Clip(QStringLiteral("planete"));
    QRectF ring(-2 * r, -0.5 * r, 4 * r, r);
    QPainterPath back;
    back.addEllipse(ring);
    QPainterPath hole;
    hole.addEllipse(ring.adjusted(r * 0.35, r * 0.12, -r * 0.35, -r * 0.12));
    QPainterPath band = back.subtracted(hole);
    QPainterPath upper;
    upper.addRect(QRectF(-2 * r, -r, 4 * r, r));
    planet->addShape(band.intersected(upper), withAlpha(kGold, 0.55));
    QRadialGradient g(QPointF(-r * 0.3, -r * 0.35), r * 1.4);
    g.setColorAt(0, QColor(0xF3, 0xA8, 0xD8));
    g.setColorAt(1, QColor(0x7A, 0x3D, 0x9E));
    planet->addEllipse(QRectF(-r, -r, 2 * r, 2 * r), g);
    QPainterPath lower;
    lower.addRect(QRectF(-2 * r, 0, 4 * r, r));
    planet->addShape(band.intersected(lower), withAlpha(kGold, 0.8));
    planet->setRotation(-18);
    planet->setMouseEnabled(false);
    return planet;
}

// Builds a track in its own units, the same for both players but for the colour and name;
// makeCourse() turns it into place. Children are added from the bottom up: route, start pad,
// marks, and the ship last so that it passes over them.
Clip* makeTrack(int player) {
    auto* track = new Clip(QStringLiteral("trajet%1").arg(player));
    const auto pos = stepPositions();
    const QColor colour = playerColour(player);
    // The route: a wide soft glow under a dotted line, drawn once.
    auto* chemin = track->addChild(new Clip(QStringLiteral("chemin")));
    QPainterPath route;
    {
        std::array<QPointF, 21> b = boardRoute();
        QPainterPath onBoard = routePath(b);
        // From the board into the track's own units (the inverse of +90 degrees).
        QTransform toTrack;
        // This sends (x, y) to (y, -x), the same mapping as in stepPositions(). If one changes
        // without the other, the marks no longer lie on the drawn line.
        toTrack.rotate(-90);
        route = toTrack.map(onBoard);
    }
    chemin->addShape(route, Qt::NoBrush, QPen(withAlpha(colour, 0.18), 26, Qt::SolidLine, Qt::RoundCap));
    QPen dots(withAlpha(colour, 0.85), 4, Qt::DotLine, Qt::RoundCap);
    // Dash lengths are counted in pen widths, so at width 4 this is a dash of 0.4 and a gap of
    // 12.8. The round caps add 2 at each end and turn the tiny dash into a dot.
    dots.setDashPattern({0.1, 3.2});
    chemin->addShape(route, Qt::NoBrush, dots);
    chemin->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    chemin->setMouseEnabled(false);
    // The start pad.
    auto* depart = track->addChild(new Clip(QStringLiteral("depart")));
    depart->addEllipse(QRectF(-30, -30, 60, 60), withAlpha(colour, 0.15), QPen(withAlpha(colour, 0.7), 3));
    depart->setPos(pos[0]);
    depart->setMouseEnabled(false);
    // Step 0 is the start pad above, so the marks begin at 1. Every fifth one is larger.
    for (int i = 1; i <= 20; ++i) {
        auto* mark = track->addChild(new Clip(QStringLiteral("p%1").arg(i)));
        const bool milestone = i % 5 == 0;
        const double r = milestone ? 10 : 6.5;
        mark->addEllipse(QRectF(-r, -r, 2 * r, 2 * r), palette::night, QPen(colour, milestone ? 3.5 : 2.5));
        // Step 20 carries no number, and leaving it out here also keeps pos[i + 1] below within
        // the array.
        if (milestone && i < 20) {
            // A lighter ink than the dots, so that the number reads on the sky and the glow.
            const QColor ink = QColor::fromRgbF(colour.redF() + 0.35f * (1 - colour.redF()),
                                                colour.greenF() + 0.35f * (1 - colour.greenF()),
                                                colour.blueF() + 0.35f * (1 - colour.blueF()));
            // The ink is the player's colour moved 35 percent of the way to white in each channel.
            auto* n = assets::text(QStringLiteral("num"), QString::number(i), 18, true, ink,
                                   TextField::Anchor::Center, assets::TextStyle::Line);
            // Beside the route, square to it, on the side where the rest of the route is farther.
            const QPointF along = pos[i + 1] - pos[i - 1];
            // The direction of the route at a mark is taken from its two neighbours, then turned
            // by a quarter and scaled to length 1. At step 5 the neighbours are (-320, 95) and
            // (-320, -9), so `along` is (0, -104) and the normal is (1, 0).
            const QPointF normal = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
            // Gives the distance from a point to the nearest of 101 samples spread along the
            // route. The route is about 1127 long, so the samples are some 11 apart and the result
            // is approximate, which is enough to compare two sides.
            const auto clearance = [&](const QPointF& p) {
                double d = 1e9;
                for (int k = 0; k <= 100; ++k)
                    d = std::min(d, QLineF(p, route.pointAtPercent(k / 100.0)).length());
                return d;
            };
            const double gap = 26;
            // The number is a child of the mark, so only the offset is set here, while the
            // comparison needs full track positions. If both sides are equally clear, the positive
            // one is taken.
            n->setPos(clearance(pos[i] + gap * normal) >= clearance(pos[i] - gap * normal) ? gap * normal
                                                                                           : -gap * normal);
            mark->addChild(n);
        }
        mark->setPos(pos[i]);
        mark->setMouseEnabled(false);
    }
    // The ship needs no rotation at the start: its nose points to -y, which the quarter turn of
    // the track makes the direction of the first row.
    auto* ship = track->addChild(makeShip());
    ship->setPos(pos[0]);
    track->setMouseEnabled(false);
    track->setMouseChildren(false);
    return track;
}

// --- options -----------------------------------------------------------------

// The card that tells how the race goes, with a small rocket flying to the Earth.
void addRaceSummary(Clip* o, const QRectF& r) {
    // Everything is placed from the edges of `r`, so the card can move without changes here. The
    // three rules sit 44 apart, each centred on its dot.
    auto* titre = assets::text(QStringLiteral("titreCourse"), QStringLiteral("La course"), 24, true,
                               palette::primary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    titre->setPos(r.left() + 30, r.top() + 34);
    o->addChild(titre);
    const QStringList lines{QStringLiteral("Bonne réponse : ta fusée avance."),
                            QStringLiteral("20 pas pour atteindre la Terre."),
                            QStringLiteral("3 erreurs : boum !")};
    const QList<QColor> dots{palette::right, palette::highlight, palette::wrong};
    for (int i = 0; i < 3; ++i) {
        const double y = r.top() + 84 + i * 44;
        auto* dot = o->addChild(new Clip(QStringLiteral("puce%1").arg(i + 1)));
        dot->addEllipse(QRectF(-7, -7, 14, 14), dots[i]);
        dot->setPos(r.left() + 38, y);
        dot->setMouseEnabled(false);
        auto* t = assets::text(QStringLiteral("regle%1").arg(i + 1), lines[i], 21, false, palette::primary,
                               engine::TextField::Anchor::Left, assets::TextStyle::Line);
        t->setMaxWidth(r.width() - 150);
        t->setPos(r.left() + 56, y);
        o->addChild(t);
    }
    auto* ship = o->addChild(makeShip());
    ship->setName(QStringLiteral("illustration"));
    ship->gotoFrame(3);
    ship->setRotationDeg(45);
    ship->setPos(r.right() - 120, r.bottom() - 60);
    // The flame is made fully visible because the rocket is shown in flight; its nose, turned by
    // 45 degrees, points up and right towards the small Earth.
    ship->child(QStringLiteral("reacteur"))->setAlpha(1);
    auto* earth = o->addChild(makeEarth());
    earth->setScaleXY(0.5);
    earth->setPos(r.right() - 56, r.top() + 60);
}

// --- the result panels -----------------------------------------------------

Clip* makePanelCard(const QString& name, const QColor& accent) {
    // Common base of both result panels. The frame takes the full panel size and the visible card
    // is 8 smaller on each side, so the extent doesn't depend on the card's drawing.
    auto* c = new Clip(name);
    addFrame(c, kPanelWidth, kPanelHeight);
    const QRectF card(-kPanelWidth / 2 + 8, -kPanelHeight / 2 + 8, kPanelWidth - 16, kPanelHeight - 16);
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::night);
    addCard(c, card, 36, g, accent);
    return c;
}

// The ten corners are 36 degrees apart, starting straight up, and alternate between the full
// radius and 0.45 of it. For a radius of 62 the points reach 62 and the notches lie at 27.9.
Clip* makeStarBadge(const QColor& colour, double r) {
    auto* s = new Clip(QStringLiteral("etoile"));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        const double rr = i % 2 ? r * 0.45 : r;
        star << QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    QPainterPath p;
    p.addPolygon(star);
    p.closeSubpath();
    QRadialGradient glow(QPointF(0, 0), r * 1.6);
    glow.setColorAt(0, withAlpha(colour, 0.5));
    glow.setColorAt(1, withAlpha(colour, 0));
    s->addEllipse(QRectF(-1.6 * r, -1.6 * r, 3.2 * r, 3.2 * r), glow);
    s->addShape(p, colour, QPen(colour.darker(130), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    s->setMouseEnabled(false);
    return s;
}

} // namespace

// Gives the steps in the track's units, for placing a ship inside a track. Step 0 goes from (-303,
// -320) on the board to (-320, 303) here, and the turn of +90 degrees brings it back. Player 2's
// track is turned the other way, which shows the same step at (303, 320), the opposite point
// through the centre.
std::array<QPointF, 21> stepPositions() {
    std::array<QPointF, 21> b = boardRoute(), out;
    // A track turned by +90 degrees shows its point (x, y) at (-y, x) on the board.
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = QPointF(b[i].y(), -b[i].x());
    return out;
}

// One frame for each look, numbered from 1. The seven colour pairs are used first with the plain
// style and then again with style 1: frame 8 has the colours of frame 1 on the slimmer rocket.
// From frame 15 on the style would be 2, which is drawn like the plain one, so more than 14 looks
// would repeat.
Clip* makeShip() {
    auto* ship = new Clip(QStringLiteral("ship"));
    ship->setTotalFrames(kLooksCount);
    static const QList<std::pair<QColor, QColor>> colours = {
        {QColor(0xF2, 0xF4, 0xFA), palette::wrong},
        {palette::highlight, kGold},
        {palette::right, palette::answer},
        {kGold, palette::wrong},
        {palette::magenta, palette::highlight},
        {palette::teal, kFlame},
        {QColor(0xFF, 0x7A, 0x59), QColor(0xF2, 0xF4, 0xFA)},
    };
    for (int f = 1; f <= kLooksCount; ++f) {
        const auto& [body, trim] = colours[(f - 1) % colours.size()];
        addRocketLook(ship, f, body, trim, (f - 1) / int(colours.size()));
    }
    auto* flame = makeFlame();
    // Just below the hull's tail at 24.36. The flame is one child shared by all the frames, so
    // changing the look doesn't affect whether it is lit.
    flame->setPos(0, 25);
    ship->addChildAt(flame, 0);
    ship->setMouseEnabled(false);
    return ship;
}

// Puts the board together from back to front, with the origin at the Earth's centre. The sky has
// to be first because it is opaque, and the quit button comes last so that no track covers it.
Clip* makeCourse() {
    auto* c = new Clip(QStringLiteral("Course"));
    c->addChild(makeSky());
    auto* moon = c->addChild(makeMoon(46));
    moon->setPos(-250, 235);
    auto* planet = c->addChild(makeRingedPlanet(30));
    planet->setPos(140, -250);
    auto* earth = c->addChild(makeEarth());
    earth->setPos(0, 0);
    auto* t1 = c->addChild(makeTrack(1));
    t1->setRotationDeg(90);
    auto* t2 = c->addChild(makeTrack(2));
    // The two turns differ by 180 degrees, so the second route is the first one seen from the
    // opposite side of the table, and both end beside the Earth without sharing a step.
    t2->setRotationDeg(-90);
    c->addChild(assets::closeButton(QStringLiteral("btQuitter"), palette::wrong, 3))->setPos(250, -315);
    return c;
}

// Lays out the pad from its left edge: lives centred at 44, 94 and 144, then the answers from 188
// on. The last life ends at 165, which leaves 23 before the first button. Four buttons of 128 with
// gaps of 16 take up 560, so the pad must be wider than 748.
Clip* makeSpaceRep(int player) {
    auto* pad = new Clip(QStringLiteral("SpaceRep"));
    const double w = kSpaceRepWidth, h = kSpaceRepHeight;
    const QColor colour = playerColour(player);
    const QRectF card(-w / 2 + 6, -h / 2 + 6, w - 12, h - 12);
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::night);
    pad->addRoundedRect(card, 30, g, QPen(withAlpha(colour, 0.8), 3));
    addFrame(pad, w, h);
    // Three lives on the left: a small rocket each, greyed and crossed once lost.
    for (int k = 1; k <= 3; ++k) {
        auto* vie = pad->addChild(new Clip(QStringLiteral("vie%1").arg(k)));
        // Frame 1 is the life still held and frame 2 the lost one; the shapes below are assigned
        // to one or the other by their last argument.
        vie->setTotalFrames(2);
        QRadialGradient disc(QPointF(0, 0), 22);
        disc.setColorAt(0, withAlpha(colour, 0.45));
        disc.setColorAt(1, withAlpha(colour, 0.1));
        vie->addEllipse(QRectF(-21, -21, 42, 42), disc, QPen(colour, 2), 1);
        vie->addShape(rocketHull(30, 14), QColor(0xF2, 0xF4, 0xFA), Qt::NoPen, 1);
        vie->addEllipse(QRectF(-21, -21, 42, 42), palette::night, QPen(palette::outline, 2), 2);
        vie->addShape(rocketHull(30, 14), palette::idle, Qt::NoPen, 2);
        QPainterPath cross;
        cross.moveTo(-11, -11);
        cross.lineTo(11, 11);
        cross.moveTo(11, -11);
        cross.lineTo(-11, 11);
        vie->addShape(cross, Qt::NoBrush, QPen(palette::wrong, 4, Qt::SolidLine, Qt::RoundCap), 2);
        vie->setPos(-w / 2 + 44 + (k - 1) * 50, 0);
        vie->setMouseEnabled(false);
    }
    const double bw = 128, bh = 100, gap = 16, left = -w / 2 + 188;
    for (int i = 0; i < 4; ++i) {
        // The number is padded to two digits, so the buttons are called bt01 to bt04.
        auto* bt = pad->addChild(new Clip(QStringLiteral("bt%1").arg(i + 1, 2, 10, QLatin1Char('0'))));
        const QRectF r(-bw / 2, -bh / 2, bw, bh);
        QLinearGradient bg(r.topLeft(), r.bottomLeft());
        bg.setColorAt(0, QColor(0x56, 0x63, 0x8C));
        bg.setColorAt(1, palette::idle);
        bt->addRoundedRect(r.translated(0, 5), 24, withAlpha(QColor(0, 0, 0), 0.35));
        bt->addRoundedRect(r, 24, bg, QPen(withAlpha(colour, 0.9), 2.5));
        auto* val = assets::text(QStringLiteral("val"), QStringLiteral("0"), 50, true, Qt::white,
                                 TextField::Anchor::Center, assets::TextStyle::Line);
        val->setMaxWidth(bw - 16);
        bt->addChild(val);
        bt->setPos(left + bw / 2 + i * (bw + gap), 0);
        bt->setButtonMode(true);
        // The number inside doesn't take the mouse for itself, so a press on it counts as a press
        // on the button.
        bt->setMouseChildren(false);
    }
    return pad;
}

void sizeZoneBackdrop(Clip* zone, double textWidth) {
    // A null zone, or one without this child, is accepted and left unchanged.
    Clip* fond = zone ? zone->child(QStringLiteral("fond")) : nullptr;
    if (!fond) return;
    // A pill round the calculation only, so the track beside it stays in view.
    const double w = std::clamp(textWidth + 84, 220.0, kZoneSpaceWidth - 40);
    // The old pill is removed first, since shapes add up and a shorter calculation would otherwise
    // still show the longer background. The width adds 42 on each side, the radius of the rounded
    // ends: a text of 100 would give 184 and is raised to 220. The upper limit must not fall below
    // 220, which std::clamp requires.
    fond->clearShapes();
    fond->addRoundedRect(QRectF(-w / 2, -42, w, 84), 42, withAlpha(palette::night, 0.72),
                         QPen(withAlpha(palette::outline, 0.8), 2));
}

Clip* makeZoneSpace() {
    auto* z = new Clip(QStringLiteral("ZoneSpace"));
    addFrame(z, kZoneSpaceWidth, kZoneSpaceHeight);
    auto* fond = z->addChild(new Clip(QStringLiteral("fond")));
    fond->setMouseEnabled(false);
    // The backdrop must already be a child at this point, as it is found by name. It was added
    // before the texts so that it lies beneath them; 520 is only a first width, to be replaced
    // once the real text is measured.
    sizeZoneBackdrop(z, 520);
    // The three fields start empty and without a position of their own. They are anchored on the
    // left, so a calculation can be laid out by setting one after the other.
    for (const char* name : {"val1", "val2", "rep"}) {
        auto* t = assets::text(QString::fromLatin1(name), QString(), 60, true, Qt::white,
                               engine::TextField::Anchor::Left, assets::TextStyle::Line);
        z->addChild(t);
    }
    z->setMouseEnabled(false);
    z->setMouseChildren(false);
    return z;
}

// A ring of separate segments around a dark disc with a rocket in it. Each segment is a clip of
// its own, named c1 onwards, so that it can be recoloured without touching the others.
Clip* makeSpaceWait() {
    auto* w = new Clip(QStringLiteral("Wait"));
    addFrame(w, kWaitSize, kWaitSize);
    const double outer = kWaitSize / 2 - 6, inner = outer - 34;
    w->addEllipse(QRectF(-inner + 6, -inner + 6, 2 * inner - 12, 2 * inner - 12),
                  withAlpha(palette::night, 0.8), QPen(palette::outline, 2));
    for (int i = 1; i <= kWaitSegments; ++i) {
        auto* seg = w->addChild(new Clip(QStringLiteral("c%1").arg(i)));
        // Segments follow each other clockwise from twelve o'clock, with 2 degrees left free at
        // each end. With 12 segments, for example, each has a span of 30, and the first runs from
        // 88 down to 62 degrees.
        const double span = 360.0 / kWaitSegments, startDeg = 90 - (i - 1) * span - 2;
        QPainterPath p;
        p.arcMoveTo(QRectF(-outer, -outer, 2 * outer, 2 * outer), startDeg);
        p.arcTo(QRectF(-outer, -outer, 2 * outer, 2 * outer), startDeg, -(span - 4));
        // The inner arc is drawn backwards, from where the outer one stopped. arcTo() adds the
        // line between them by itself, and closing the path adds the other side.
        p.arcTo(QRectF(-inner, -inner, 2 * inner, 2 * inner), startDeg - (span - 4), span - 4);
        p.closeSubpath();
        seg->addShape(p, palette::idle);
        seg->setMouseEnabled(false);
    }
    auto* ship = w->addChild(makeShip());
    ship->setName(QStringLiteral("fusee"));
    ship->setScaleXY(1.5);
    ship->gotoFrame(2);
    ship->child(QStringLiteral("reacteur"))->setAlpha(1);
    w->setMouseEnabled(false);
    w->setMouseChildren(false);
    return w;
}

// The star's glow has a radius of 99.2 around x = -250, so it ends just before the texts, which
// start at -150. The two buttons are 260 wide with centres 300 apart, which leaves 40 between
// them.
Clip* makeSpaceWin() {
    auto* c = makePanelCard(QStringLiteral("SpaceWin"), palette::right);
    c->addChild(makeStarBadge(kGold, 62))->setPos(-250, -70);
    auto* titre = assets::text(QStringLiteral("titre"), QStringLiteral("Victoire !"), 60, true, kGold,
                               engine::TextField::Anchor::Left, assets::TextStyle::Line);
    titre->setPos(-150, -120);
    c->addChild(titre);
    auto* sous =
        assets::text(QStringLiteral("sousTitre"), QStringLiteral("Ta fusée a gagné la course !"), 30, false,
                     palette::primary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    sous->setMultiline(true, 470);
    sous->setPos(-150, -40);
    c->addChild(sous);
    c->addChild(assets::pillButton(QStringLiteral("btPlayAgain"), QStringLiteral("Rejouer"), 260, 76,
                                   palette::right, palette::night, 28, assets::PillStyle::Lifted))
        ->setPos(-150, 120);
    c->addChild(assets::pillButton(QStringLiteral("btGoBackMenu"), QStringLiteral("Menu"), 260, 76,
                                   palette::idle, palette::primary, 28, assets::PillStyle::Lifted))
        ->setPos(150, 120);
    return c;
}

// The wreck is an ordinary ship with its flame hidden, tipped over until the nose points down and
// to the left. The message field starts empty and is 640 wide from x = -320, so it is centred on
// the panel.
Clip* makeSpaceLoose() {
    auto* c = makePanelCard(QStringLiteral("SpaceLoose"), palette::wrong);
    auto* titre = assets::text(QStringLiteral("titre"), QStringLiteral("Perdu !"), 60, true, palette::wrong,
                               engine::TextField::Anchor::Left, assets::TextStyle::Line);
    titre->setPos(-150, -120);
    c->addChild(titre);
    auto* ship = c->addChild(makeShip());
    ship->setName(QStringLiteral("epave"));
    ship->gotoFrame(1);
    ship->child(QStringLiteral("reacteur"))->setAlpha(0);
    ship->setScaleXY(1.8);
    ship->setRotationDeg(-140);
    ship->setPos(-250, -80);
    auto* val = assets::text(QStringLiteral("val"), QString(), 28, false, palette::primary);
    val->setMultiline(true, 640);
    val->setMouseEnabled(false);
    val->setPos(-320, 10);
    c->addChild(val);
    return c;
}

// Lays out the two-player settings in bands: header, tables, then the race summary beside the
// choice of type, and the start button. The inner cards are kept 12 apart both ways: the tables
// end at y = 4 and the lower cards begin at 16, and those two are separated by x = -8 to 4.
Clip* makeOptionDuo3() {
    auto* o = new Clip(QStringLiteral("OptionDuo3"));
    addFrame(o, kOptionDuo3Width, kOptionDuo3Height);
    const QRectF kCard(-500, -376, 1000, 752);
    QLinearGradient g(kCard.topLeft(), kCard.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    addCard(o, kCard, 36, g, palette::outline);

    // No rules pages and no badges: the header keeps its back button and title.
    assets::addOptionsHeader(o, {QStringLiteral("Course spatiale"), 6, false, false});

    const QRectF tablesCard(-472, -290, 944, 294);
    auto* cadre = o->addChild(new Clip(QStringLiteral("cadreTables")));
    cadre->addRoundedRect(tablesCard, 26, withAlpha(palette::night, 0.55));
    cadre->setMouseEnabled(false);
    auto* tt = assets::text(QStringLiteral("titreTables"), QStringLiteral("Choisis tes tables"), 24, true,
                            palette::primary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    tt->setPos(tablesCard.left() + 30, tablesCard.top() + 30);
    o->addChild(tt);
    QStringList hints;
    // One hint for each minimum from 1 to 4; only the first is in the singular.
    for (int n = 1; n <= 4; ++n)
        hints << QStringLiteral("Choisis au moins %1 %2")
                     .arg(n)
                     .arg(n == 1 ? QStringLiteral("table") : QStringLiteral("tables"));
    auto* alert = assets::framedTexts(QStringLiteral("alertNBTables"), hints, 20, false, palette::highlight,
                                      TextField::Anchor::Right, assets::TextStyle::Line);
    alert->setPos(tablesCard.right() - 30, tablesCard.top() + 30);
    alert->setMouseEnabled(false);
    alert->gotoFrame(3);
    o->addChild(alert);
    assets::addTableBoxes(o, QPointF(-assets::kTableBoxesWidth / 2, tablesCard.top() + 56));

    const QRectF summary(-472, 16, 464, 266), kinds(4, 16, 468, 266);
    // These backgrounds go into the clip made earlier for the tables, so they lie beneath all that
    // was added since, and beneath the contents that follow.
    for (const QRectF& r : {summary, kinds})
        cadre->addRoundedRect(r, 26, withAlpha(palette::night, 0.55));
    addRaceSummary(o, summary);
    o->addChild(assets::makeSelectType(kinds));

    // The active and the disabled button have the same label and the same place, so showing one
    // instead of the other moves nothing on the panel.
    o->addChild(assets::startButton(QStringLiteral("btDemarrer"), QStringLiteral("Décollage !"), true))
        ->setPos(0, 334);
    o->addChild(assets::startButton(QStringLiteral("btDisabled"), QStringLiteral("Décollage !"), false))
        ->setPos(0, 334);
    return o;
}

namespace {
// The lambda runs once, when this constant is initialised at program start, and its result serves
// only to make that happen. The names given here match those of the clips the functions build.
[[maybe_unused]] const bool registered = [] {
    assets::registerAsset(QStringLiteral("OptionDuo3"), makeOptionDuo3);
    assets::registerAsset(QStringLiteral("Course"), makeCourse);
    // makeSpaceRep() needs a player, so it is wrapped to fit the registry's functions without
    // arguments; the registered pad has player 1's colour.
    assets::registerAsset(QStringLiteral("SpaceRep"), [] { return makeSpaceRep(1); });
    assets::registerAsset(QStringLiteral("ZoneSpace"), makeZoneSpace);
    assets::registerAsset(QStringLiteral("SpaceWin"), makeSpaceWin);
    assets::registerAsset(QStringLiteral("SpaceLoose"), makeSpaceLoose);
    return true;
}();
} // namespace

} // namespace space_race::art
