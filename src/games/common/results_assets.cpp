// The pieces the solo results panels share: cards, tiles, labels, buttons
// with their glyphs, and the results QR clip.
#include "games/common/results_assets.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/badges.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <array>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace panel {

// A panel background: a card with a light top, an outline and a soft shadow.
Clip* cardBackground(const QRectF& r, double radius) {
    auto* fond = new Clip(QStringLiteral("fond"));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x2E, 0x37, 0x57));
    g.setColorAt(1, palette::card);
    // The outline lies inside `r`, so the card's extent is exactly `r`.
    fond->addRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, g, QPen(palette::outline, 3));
    fond->setDropShadow(softShadow());
    fond->setMouseEnabled(false);
    return fond;
}

// A tile of a panel: a darker well that groups a label and its value.
void addTile(Clip* c, const QRectF& r, const QColor& accent) {
    c->addRoundedRect(r, 22, withAlpha(palette::night, 0.75));
    // An invalid colour, the argument's default, means no bar. Otherwise the bar starts 18 units
    // in from each side: on a tile 360 wide it is 324 wide.
    if (accent.isValid()) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(r.left() + 18, r.top(), r.width() - 36, 5), 2.5, 2.5);
        c->addShape(bar, accent);
    }
}

// Centred both ways, so the position a caller sets is the middle of the block and not its top: a
// text that wraps onto one more line grows up and down by the same amount.
TextField* centredLines(const QString& name, const QString& value, double px, double width,
                        const QColor& color, bool bold) {
    auto* t = text(name, value, px, bold, color, TextField::Anchor::Center, TextStyle::Caption);
    t->setMultiline(true, width);
    t->setVerticalCenter(true);
    return t;
}

// ------------------------------------------------------------------ icons

// A small QR-like glyph: three finder squares and a few modules.
QPainterPath qrGlyph(const QRectF& r) {
    QPainterPath p;
    // The glyph is laid out on a grid of 7 modules taken from the width alone, so `r` has to be
    // square. At 76 units wide a module is about 10.9 and a finder about 26.
    const double m = r.width() / 7;
    auto finder = [&](double x, double y) {
        QPainterPath f;
        f.addRect(QRectF(x, y, 2.4 * m, 2.4 * m));
        f.addRect(QRectF(x + 0.5 * m, y + 0.5 * m, 1.4 * m, 1.4 * m));
        f.addRect(QRectF(x + 0.85 * m, y + 0.85 * m, 0.7 * m, 0.7 * m));
        return f;
    };
    // Odd-even filling makes a ring, a gap and a centre out of the three nested squares of a
    // finder: the centre lies inside three of them and is filled, the gap lies inside two and
    // stays empty. With a winding fill each finder would be a solid block.
    p.setFillRule(Qt::OddEvenFill);
    p.addPath(finder(r.left(), r.top()));
    p.addPath(finder(r.right() - 2.4 * m, r.top()));
    p.addPath(finder(r.left(), r.bottom() - 2.4 * m));
    const QPointF mods[] = {{3.1, 0.2}, {3.1, 1.3}, {4.2, 3.1}, {3.1, 3.1}, {5.3, 4.2}, {3.1, 5.3},
                            {4.2, 5.3}, {6.0, 6.0}, {0.2, 3.1}, {1.3, 4.2}, {5.3, 3.1}, {6.0, 4.8}};
    for (QPointF d : mods)
        p.addRect(QRectF(r.left() + d.x() * m, r.top() + d.y() * m, 0.9 * m, 0.9 * m));
    return p;
}

// Two open lines to be stroked, the roof and then the walls with the floor. At x = -0.34 s the
// roof passes at about -0.17 s, so the walls, which start at -0.14 s, meet it once the pen has
// some width.
QPainterPath houseGlyph(QPointF c, double s) {
    QPainterPath p;
    p.moveTo(c + QPointF(-0.5 * s, -0.02 * s));
    p.lineTo(c + QPointF(0, -0.48 * s));
    p.lineTo(c + QPointF(0.5 * s, -0.02 * s));
    p.moveTo(c + QPointF(-0.34 * s, -0.14 * s));
    p.lineTo(c + QPointF(-0.34 * s, 0.44 * s));
    p.lineTo(c + QPointF(0.34 * s, 0.44 * s));
    p.lineTo(c + QPointF(0.34 * s, -0.14 * s));
    return p;
}

QPainterPath replayGlyph(QPointF c, double s) {
    QPainterPath p;
    const QRectF r(c.x() - 0.42 * s, c.y() - 0.42 * s, 0.84 * s, 0.84 * s);
    // Moving to the start of the arc first avoids a line drawn to it from the path's origin. The
    // sweep runs counter-clockwise from 60 to 340 degrees, which leaves a gap of 80 degrees on the
    // right.
    p.arcMoveTo(r, 60);
    p.arcTo(r, 60, 280);
    // The arrow head at the start of the arc.
    const QPointF tip = r.center() + QPointF(std::cos(qDegreesToRadians(60.0)) * 0.42 * s,
                                             -std::sin(qDegreesToRadians(60.0)) * 0.42 * s);
    p.moveTo(tip + QPointF(-0.26 * s, -0.08 * s));
    p.lineTo(tip);
    p.lineTo(tip + QPointF(0.02 * s, 0.27 * s));
    return p;
}

QPainterPath pencilGlyph(QPointF c, double s) {
    QPainterPath p;
    QPolygonF body;
    // The first point is repeated at the end because addPolygon() does not close the outline;
    // without it the stroke would lack one side.
    body << QPointF(-0.38, 0.38) << QPointF(-0.3, 0.12) << QPointF(0.2, -0.38) << QPointF(0.38, -0.2)
         << QPointF(-0.12, 0.3) << QPointF(-0.38, 0.38);
    // The points are fractions of `s` around (0, 0) until here. With s = 20 the first one lands
    // 7.6 to the left of `c` and 7.6 below it.
    for (QPointF& q : body)
        q = c + q * s;
    p.addPolygon(body);
    return p;
}

// The icon, the gap and the word are measured as one group and that group is centred, so a button
// without an icon has its word in the middle. The clip's origin stays at the top left, and the
// height sets the corner radius, the icon's size and the pen's width.
Clip* button(const QString& name, const QString& word, double w, double h, const QColor& fill,
             const QColor& ink, Glyph glyph, double px, bool outlined, double padding) {
    auto* b = new Clip(name);
    const QRectF r(0, 0, w, h);
    b->addRoundedRect(r.translated(0, 5), h / 2, withAlpha(QColor(0x0B, 0x0E, 0x18), 0.45));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.lighter(112));
    g.setColorAt(1, fill);
    b->addRoundedRect(r, h / 2, g, outlined ? QPen(palette::outline, 2.5) : QPen(Qt::NoPen));

    auto* t = text(QStringLiteral("label"), word, px, true, ink, TextField::Anchor::Left, TextStyle::Caption);
    t->setVerticalCenter(true);
    const double iconS = glyph == Glyph::None ? 0 : h * 0.4;
    const double gap = glyph == Glyph::None ? 0 : 10;
    // A negative padding asks for the default, which follows the height: 21 on a button 70 high.
    // Narrow buttons pass a smaller one to leave the word more room.
    if (padding < 0) padding = h * 0.3;
    // The word gets what the padding, the icon and the gap leave: on a button of 270 x 70 with an
    // icon, 270 - 42 - 28 - 10 = 190.
    t->setMaxWidth(w - 2 * padding - iconS - gap);
    const double total = iconS + gap + t->textWidth();
    // On that same button a word 80 wide makes a group of 118, so `left` is 76, the icon's centre
    // is at 90 and the word starts at 114.
    const double left = (w - total) / 2;
    t->setPos(left + iconS + gap, h / 2);
    b->addChild(t);
    if (glyph != Glyph::None) {
        const QPointF c(left + iconS / 2, h / 2);
        QPen pen(ink, h * 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        QPainterPath path;
        switch (glyph) {
        case Glyph::House:
            path = houseGlyph(c, iconS);
            break;
        case Glyph::Replay:
            path = replayGlyph(c, iconS);
            break;
        case Glyph::Pencil:
            path = pencilGlyph(c, iconS);
            break;
        case Glyph::Cross:
            path = crossPath(iconS * 0.7, c);
            break;
        case Glyph::Check:
            path = checkPath(c, iconS);
            break;
        case Glyph::None:
            break;
        }
        b->addShape(path, Qt::NoBrush, pen);
    }
    // The area a finger can hit goes 4 units past the left, top and right edges and 8 below, where
    // it also covers the shadow drawn 5 units down.
    b->setHitArea(r.adjusted(-4, -4, 4, 8));
    // Presses go to the button itself and not to its label, so callers connect to one clip only.
    b->setMouseChildren(false);
    b->setButtonMode(true);
    return b;
}

QBrush cardGradient(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    return g;
}

// The glyph is added as it comes, neither moved nor scaled: the caller has to draw it around (0,
// 0) and at a size that suits `d`. Only the shadow is off centre, 4 units down.
Clip* roundButton(const QString& name, const QPainterPath& glyph, const QColor& fill, double d) {
    auto* bt = new Clip(name);
    bt->addEllipse(QRectF(-d / 2, -d / 2 + 4, d, d), withAlpha(palette::night, 0.55));
    bt->addEllipse(QRectF(-d / 2, -d / 2, d, d), fill, QPen(palette::outline, 2));
    bt->addShape(glyph, Qt::NoBrush, QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    bt->setButtonMode(true);
    bt->setMouseChildren(false);
    return bt;
}

void addValueTile(Clip* wells, Clip* texts, const QRectF& r, const QString& titleName, const QString& title,
                  const QString& valueName, const QString& sample, double px, const QColor& accent) {
    wells->addRoundedRect(r, 22, withAlpha(palette::night, 0.6), QPen(withAlpha(accent, 0.7), 2));
    auto* t =
        text(titleName, title, 20, false, palette::secondary, TextField::Anchor::Center, TextStyle::Line);
    t->setMaxWidth(r.width() - 16);
    t->setPos(r.center().x(), r.top() + 26);
    texts->addChild(t);
    auto* v = text(valueName, sample, px, true, accent, TextField::Anchor::Center, TextStyle::Line);
    v->setMaxWidth(r.width() - 20);
    // Half-way down the space left under the caption line, then 4 lower: on a tile 100 high that
    // is 26 + 37 + 4 = 67 below its top.
    v->setPos(r.center().x(), r.top() + 26 + (r.height() - 26) / 2 + 4);
    texts->addChild(v);
}

// A gold ribbon, its origin at its centre, shown when the best score is beaten.
Clip* recordRibbon() {
    auto* ribbon = new Clip(QStringLiteral("highscore"));
    const QRectF r(-62, -18, 124, 36);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kGold.lighter(112));
    g.setColorAt(1, kGold.darker(108));
    ribbon->addRoundedRect(r, 18, g, QPen(QColor(255, 255, 255, 200), 2));
    ribbon->addShape(starPath(QPointF(-40, 0), 11, 4.6), palette::night);
    auto* word = text(QStringLiteral("label"), QStringLiteral("Record !"), 20, true, palette::night,
                      TextField::Anchor::Center, TextStyle::Caption);
    word->setVerticalCenter(true);
    // Right of the centre, because the star fills the ribbon from -51 to -29.
    word->setPos(12, 0);
    ribbon->addChild(word);
    ribbon->setDropShadow(softShadow(3, 8));
    ribbon->setRotationDeg(-8);
    ribbon->setMouseEnabled(false);
    ribbon->setMouseChildren(false);
    return ribbon;
}

// Children are drawn in the order they are added, so the card has to come first and `tuiles`
// before the texts. Positions count from the centre of the square, with `h` = 320 as the distance
// to each edge.
Clip* resultsPanel(const QString& assetName, const QString& title) {
    auto* c = new Clip(assetName);
    const double h = kResultsSide / 2;
    c->addChild(cardBackground(QRectF(-h, -h, kResultsSide, kResultsSide), 40));
    c->addChild(new Clip(QStringLiteral("tuiles")))->setMouseEnabled(false);
    // This concerns the panel's own surface only; its children keep taking the mouse, as the two
    // buttons and the QR clip need.
    c->setMouseEnabled(false);

    // The ribbon follows the title on its line, above the tiles and left of the QR code.
    auto* titre = text(QStringLiteral("titre"), title, 32, true, palette::primary, TextField::Anchor::Left,
                       TextStyle::Caption);
    titre->setVerticalCenter(true);
    titre->setPos(-h + 30, -h + 40);
    c->addChild(titre);
    auto* ribbon = c->addChild(recordRibbon());
    // The ribbon's origin is its centre, hence the 62, half its width, after the gap of 18. A
    // title 200 wide puts it at x = -10, with its left end at -72. A longer title pushes it
    // further right.
    ribbon->setPos(-h + 30 + titre->textWidth() + 18 + 62, -h + 40);

    // Low enough that two banners at the top right of a 4:3 screen leave its caption clear.
    auto* qr = makeClipQrCode();
    // The clip's origin is its top left: it covers x from 74 to 298 and y from -242 to 88, inside
    // the card's 320 and clear of the column that ends at 64.
    qr->setPos(ResultsColumn::left + ResultsColumn::width + 10, -h + 78);
    c->addChild(qr);

    // Beside the QR code, under the tiles: it moves up when badges are won.
    auto* info = centredLines(
        QStringLiteral("infoBadge"),
        QStringLiteral("Connecte-toi à ton compte pour garder tes scores et gagner des badges !"), 23,
        ResultsColumn::width, palette::primary, true);
    info->setPos(ResultsColumn::left + ResultsColumn::width / 2, 100);
    c->addChild(info);

    // The buttons end 30 units above the card's lower edge: btY is 320 - 30 - 70 = 220. They run
    // from -282 to -12 and from 12 to 282, a pair centred on the card.
    const double btW = 270, btH = 70, btY = h - 30 - btH;
    auto* menu = button(QStringLiteral("btGoBackMenu"), QStringLiteral("Menu"), btW, btH, palette::card,
                        palette::primary, Glyph::House, 28, true);
    menu->setPos(-btW - 12, btY);
    c->addChild(menu);
    auto* again = button(QStringLiteral("btPlayAgain"), QStringLiteral("Rejouer"), btW, btH, palette::right,
                         palette::night, Glyph::Replay, 28);
    again->setPos(12, btY);
    c->addChild(again);
    return c;
}

} // namespace panel

using namespace panel;

// ------------------------------------------------------------------ clipQrCode

Clip* makeClipQrCode() {
    // The children of all four states are built here once, and each is tied to the frames it
    // belongs to. Changing state is then a matter of gotoFrame(), with nothing built or destroyed.
    auto* c = new Clip(QStringLiteral("clipQrCode"));
    c->setTotalFrames(4);
    const double W = kQrClipW, side = kQrCibleSide;
    const double cx = W / 2, left = (W - side) / 2;
    // An invisible frame keeps the clip's extent the same in every state.
    c->addRect(QRectF(0, 0, W, kQrClipH), Qt::transparent);

    // Adds a child and limits it to the given frames. What comes back is a plain Clip*, so
    // settings proper to a text or an edit field have to be made before the call; only the
    // position is set after it.
    auto on = [c](Clip* child, std::set<int> frames) {
        c->addChild(child);
        c->setChildFrames(child, std::move(frames));
        return child;
    };

    // States 1 and 4: the code on a white card.
    const double cibleTop = 46;
    auto* titre = on(text(QStringLiteral("titre"), QStringLiteral("Ton QR code"), 24, true, palette::primary,
                          TextField::Anchor::Center, TextStyle::Caption),
                     {1, 4});
    titre->setPos(cx, 0);
    auto* carte = on(new Clip(QStringLiteral("carte")), {1, 4});
    // White goes 8 units past `cible` on each side, which keeps a light margin around a code that
    // fills it. The card is 220 wide, inside the clip's 224.
    carte->addRoundedRect(QRectF(left - 8, cibleTop - 8, side + 16, side + 16), 16, Qt::white);
    carte->setDropShadow(softShadow(5, 12));
    carte->setMouseEnabled(false);
    // Only a white square of the agreed side is drawn here; it holds the place of the code in both
    // states that show one.
    auto* cible = on(new Clip(QStringLiteral("cible")), {1, 4});
    cible->addRect(QRectF(0, 0, side, side), Qt::white);
    cible->setPos(left, cibleTop);
    cible->setMouseEnabled(false);
    auto* scan =
        on(centredLines(QStringLiteral("legende"), QStringLiteral("Scanne-le pour garder ton résultat."), 20,
                        W, palette::secondary),
           {1});
    // In state 4 btEdit takes this place, from y = 266 to 324, which is why the caption belongs to
    // state 1 alone.
    scan->setPos(cx, cibleTop + side + 44);

    // State 2: the guest's request.
    auto* invite = on(centredLines(QStringLiteral("invite"),
                                   QStringLiteral("Écris ton nom pour obtenir le QR code de ta partie."), 20,
                                   W, palette::secondary),
                      {2});
    invite->setPos(cx, 50);
    auto* bt = on(new Clip(QStringLiteral("btQrcode")), {2});
    {
        const QRectF r(0, 0, side, 180);
        bt->addRoundedRect(r.translated(0, 5), 26, withAlpha(QColor(0x0B, 0x0E, 0x18), 0.45));
        bt->addRoundedRect(r, 26, withAlpha(palette::night, 0.9), QPen(palette::highlight, 3));
        auto* glyph = bt->addChild(new Clip(QStringLiteral("icone")));
        glyph->addRoundedRect(QRectF(side / 2 - 50, 18, 100, 100), 14, Qt::white);
        glyph->addShape(qrGlyph(QRectF(side / 2 - 38, 30, 76, 76)), palette::night);
        glyph->setMouseEnabled(false);
        auto* word = text(QStringLiteral("label"), QStringLiteral("Mon QR code"), 26, true,
                          palette::highlight, TextField::Anchor::Center, TextStyle::Caption);
        word->setVerticalCenter(true);
        word->setPos(side / 2, 148);
        bt->addChild(word);
        bt->setMouseChildren(false);
        bt->setButtonMode(true);
        bt->setPos(left, 116);
    }

    // State 3: the two names and the two buttons.
    const double fieldH = 54;
    // Builds one labelled entry: its title at `top`, the box 30 units lower and the edit field
    // inside it. The edit field carries the bare `name`, while the title and the box get it with a
    // prefix, so the three names differ.
    auto field = [&](const QString& name, const QString& title, double top) {
        auto* t = on(text(QStringLiteral("titre") + name, title, 21, true, palette::primary,
                          TextField::Anchor::Left, TextStyle::Caption),
                     {3});
        t->setPos(left, top);
        auto* box = on(new Clip(QStringLiteral("fond") + name), {3});
        box->addRoundedRect(QRectF(left, top + 30, side, fieldH), 16, palette::night,
                            QPen(palette::outline, 2));
        box->setMouseEnabled(false);
        auto* e = new engine::EditField(name, QSizeF(side - 28, 40));
        e->setFont(font(24));
        e->setTextColor(palette::primary);
        // Names only: letters (also accented), spaces, hyphens and apostrophes;
        // a ";" would break the record into more fields.
        e->setAllowedCharacters(QStringLiteral("A-Za-zÀ-ÖØ-öø-ÿŒœ '\\-"));
        e->setMaxLength(24);
        // The field is 40 high in a box of 54, so it sits 7 units below the box's top edge.
        e->setPos(left + 14, top + 30 + (fieldH - 40) / 2);
        on(e, {3});
    };
    field(QStringLiteral("qrNom"), QStringLiteral("Nom"), 0);
    // The first entry ends at 30 + 54 = 84, so this one starts 12 units under it and ends at 180,
    // above the buttons at 196.
    field(QStringLiteral("qrPrenom"), QStringLiteral("Prénom"), 96);
    // Two buttons of 97 with 10 between them fill the 204 units. Their padding of 8 leaves 81 for
    // the word, where the default would leave about 62.
    const double btW = (side - 10) / 2, btY = 196;
    auto* annuler = on(button(QStringLiteral("btAnnuler"), QStringLiteral("Annuler"), btW, 58, palette::card,
                              palette::primary, Glyph::None, 21, true, 8),
                       {3});
    annuler->setPos(left, btY);
    auto* valider = on(button(QStringLiteral("btValider"), QStringLiteral("Valider"), btW, 58, palette::right,
                              palette::night, Glyph::None, 21, false, 8),
                       {3});
    valider->setPos(left + btW + 10, btY);
    auto* aide = on(centredLines(QStringLiteral("aide"), QStringLiteral("Au moins 3 lettres par nom."), 19, W,
                                 palette::secondary),
                    {3});
    aide->setPos(cx, btY + 58 + 30);

    // State 4: a button to make the code out in another name.
    auto* edit = on(button(QStringLiteral("btEdit"), QStringLiteral("Changer de nom"), side, 58,
                           palette::card, palette::primary, Glyph::Pencil, 20, true, 8),
                    {4});
    edit->setPos(left, cibleTop + side + 16);

    c->setMouseEnabled(false);
    // State 1 shows until the clip is sent to another frame.
    c->gotoFrame(1);
    return c;
}

} // namespace assets
