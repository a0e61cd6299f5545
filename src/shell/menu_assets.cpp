// The pieces of the main menu screen: title, menu button, profile areas and
// the game cards.
#include "ui/builders.h"
#include "ui/common.h"
#include "ui/game_info.h"
#include "ui/game_pictures.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace assets {

using engine::Clip;
using engine::TextField;

// ------------------------------------------------------------------ Titre

Clip* makeTitre() {
    // The origin is the top centre of a 420 by 71 box, so the title can be placed and scaled about
    // its middle.
    auto* c = new Clip(QStringLiteral("Titre"));
    // Drawn at 71 units high; the menu scales it to its height on screen.
    const QRectF box(-210, 0, 420, 71);
    c->setPainter(
        [box](QPainter& p, const Clip& self) {
            QFont f = font(60, true);
            QPainterPath path;
            const QString word = QStringLiteral("Kalkora");
            QFontMetricsF fm(f);
            const double wordW = fm.horizontalAdvance(word);
            const double badge = 62;
            // Word, gap of 14 and badge of 62 count as one row centred on x = 0. With a word 300
            // units wide the row is 376, so the word starts at -188 and the badge at 126.
            const double total = wordW + 14 + badge;
            const double x0 = -total / 2;
            // The word is added as an outline so that a single gradient fills it from white down
            // to the primary colour.
            path.addText(QPointF(x0, 56), f, word);
            QLinearGradient g(0, 8, 0, 64);
            g.setColorAt(0, self.paintColor(QColor(0xFF, 0xFF, 0xFF)));
            g.setColorAt(1, self.paintColor(palette::primary));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(path);
            // The "2" sits in a round badge, like a game piece.
            QRectF disc(x0 + wordW + 14, 6, badge, badge);
            QLinearGradient dg(disc.topLeft(), disc.bottomRight());
            dg.setColorAt(0, self.paintColor(palette::highlight));
            dg.setColorAt(1, self.paintColor(palette::answer));
            p.setBrush(dg);
            p.drawEllipse(disc);
            QFont f2 = font(46, true);
            p.setFont(f2);
            // The pen was switched off for the filled shapes above; without a new one the digit
            // would not be painted.
            p.setPen(self.paintColor(palette::night));
            // Raising only the top edge by 2 moves the centre of the box, and the digit with it,
            // up by 1.
            p.drawText(disc.adjusted(0, -2, 0, 0), Qt::AlignCenter, QStringLiteral("2"));
        },
        box);
    c->setMouseEnabled(false);
    return c;
}

// ------------------------------------------------------------------ BtMenu

Clip* makeBtMenu() {
    auto* c = new Clip(QStringLiteral("BtMenu"));
    const double s = 53; // 55 with the outline
    // The pen straddles the edge, so its 2 units add 1 on each side of the 53.
    c->addRoundedRect(QRectF(-s / 2, -s / 2, s, s), 16, palette::card, QPen(palette::outline, 2));
    QPainterPath bars;
    for (int i = -1; i <= 1; ++i) {
        // For i = -1, 0 and 1 the bars begin at y = -11, -2 and 7 and are 4 high, so the group
        // spans -11 to 11 around the origin.
        QRectF r(-13, i * 9 - 2, 26, 4);
        bars.addRoundedRect(r, 2, 2);
    }
    c->addShape(bars, palette::primary);
    // A finger-sized target around the drawing.
    c->setHitArea(QRectF(-34, -34, 68, 68));
    c->setButtonMode(true);
    c->setMouseChildren(false);
    return c;
}

// ------------------------------------------------------------------ Profil / Profil2

// A logged-in pupil: avatar at the right edge (the origin), names to its left.
Clip* makeProfil() {
    auto* c = new Clip(QStringLiteral("Profil"));
    const double h = 45;
    c->addRoundedRect(QRectF(-h, -h / 2, h, h), h / 2, Qt::transparent);
    auto* avatar = makeAvatar(h, QStringLiteral("avatar"));
    avatar->setPos(-h / 2, 0);
    c->addChild(avatar);
    // Both fields start empty, and their names are the handles for filling them. Anchored right at
    // -55, they grow leftwards, 10 units clear of the avatar.
    auto* v1 = text(QStringLiteral("val1"), QString(), 20, true, palette::primary, TextField::Anchor::Right);
    v1->setPos(-h - 10, -h / 2 - 4);
    c->addChild(v1);
    auto* v2 =
        text(QStringLiteral("val2"), QString(), 18, false, palette::secondary, TextField::Anchor::Right);
    v2->setPos(-h - 10, -1);
    c->addChild(v2);
    for (auto* k : c->childClips())
        k->setMouseEnabled(false);
    // The area reaches 260 units left of the origin, so a press on the names counts as well as one
    // on the avatar. Text longer than about 205 units would run past it.
    c->setHitArea(QRectF(-260, -30, 260, 60));
    c->setMouseChildren(false);
    c->setButtonMode(true);
    return c;
}

// A guest: two buttons, right-aligned on the origin.
Clip* makeProfil2() {
    auto* c = new Clip(QStringLiteral("Profil2"));
    const double h = 54; // a child's finger: at least 56 px with the outline
    auto* b2 = pillButton(QStringLiteral("bt02"), QStringLiteral("Créer un compte"), 190, h,
                          palette::highlight, palette::night, 19);
    // This button covers x from -190 to 0; the other one covers -362 to -202, which leaves a gap
    // of 12.
    b2->setPos(-190, -h / 2);
    b2->setHitArea(QRectF(-4, -4, 198, h + 8));
    auto* b1 = pillButton(QStringLiteral("bt01"), QStringLiteral("Se connecter"), 160, h, palette::card,
                          palette::primary, 19);
    b1->child(QStringLiteral("label"))->setMouseEnabled(false);
    // The shape made by pillButton gives way to one of the same size with an outline, which marks
    // this as the quieter of the two buttons.
    b1->clearShapes();
    b1->addRoundedRect(QRectF(0, 0, 160, h), h / 2, palette::card, QPen(palette::outline, 2));
    b1->setPos(-190 - 12 - 160, -h / 2);
    // With 4 extra units on each side, this target ends at -198 and the neighbour's starts at
    // -194. Widening either by more than 4 would make them overlap and leave a press between them
    // ambiguous.
    b1->setHitArea(QRectF(-4, -4, 168, h + 8));
    c->addChild(b1);
    c->addChild(b2);
    return c;
}

// ------------------------------------------------------------------ MenuP

namespace {

// Two columns of 480 with a gap of 40 fill the menu's 1000 units: -500 to -20 and 20 to 500.
constexpr double kCardW = 480, kCardH = 140;

// Card n (from 1) of the menu. Each card holds every game's picture, title,
// subtitle and dot, one game a frame, and shows its own.
Clip* makeGameButton(int n, const std::vector<const GameInfo*>& games) {
    const int frames = int(games.size());
    // The number is padded to two digits: bt01, bt09, bt10. In this function n goes into the name
    // only; no frame is chosen here.
    auto* b = new Clip(QStringLiteral("bt%1").arg(n, 2, 10, QLatin1Char('0')));
    const QRectF card(-kCardW / 2, -kCardH / 2, kCardW, kCardH);

    // Gathers what lies behind the icon and the texts, and is added first so that they are drawn
    // over it.
    auto* fond = b->addChild(new Clip(QStringLiteral("fond")));
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    fond->addRoundedRect(card, 26, g);
    // The icon's well.
    fond->addEllipse(QRectF(-170 - 52, -52, 104, 104), QColor(0x1D, 0x23, 0x37, 200));

    auto* deco = fond->addChild(new Clip(QStringLiteral("deco")));
    deco->setPainter(
        [card](QPainter& p, const Clip& self) {
            // The glow is centred at (180, -50), near the top right corner, and fades out over 260
            // units.
            QRadialGradient glow(QPointF(card.right() - 60, card.top() + 20), 260);
            QColor c = self.paintColor(palette::highlight);
            c.setAlphaF(0.22f);
            glow.setColorAt(0, c);
            // The outer stop is the same colour at zero alpha, so the glow fades without shifting
            // towards another hue.
            c.setAlphaF(0);
            glow.setColorAt(1, c);
            // Filling the card's own rounded outline keeps the glow from spilling past the
            // corners.
            QPainterPath shape;
            shape.addRoundedRect(card, 26, 26);
            p.fillPath(shape, glow);
            QFont f = font(54, true);
            p.setFont(f);
            QColor sign = self.paintColor(palette::highlight);
            sign.setAlphaF(0.16f);
            p.setPen(sign);
            p.drawText(QPointF(card.right() - 78, card.top() + 60), QStringLiteral("×"));
            p.drawText(QPointF(card.right() - 132, card.bottom() - 8), QStringLiteral("×"));
        },
        card);
    auto* contour = fond->addChild(new Clip(QStringLiteral("contour")));
    // Half of the 3-unit pen falls outside its path, so an inset of 1.5 puts the outer edge of the
    // line exactly on the card's edge.
    contour->addRoundedRect(card.adjusted(1.5, 1.5, -1.5, -1.5), 25, Qt::NoBrush, QPen(palette::outline, 3));

    // The game's picture in colour, under the line drawing that the menu tints.
    auto* image = b->addChild(new Clip(QStringLiteral("image")));
    // Frames count from 1 and the list from 0: game f - 1 goes on frame f. The picture, line
    // drawing, texts and dot share this numbering and must stay in step, or a card would mix two
    // games.
    image->setTotalFrames(frames);
    for (int f = 1; f <= frames; ++f)
        games[f - 1]->fills(image, f);
    image->setPos(-170, 0);
    auto* icone = b->addChild(new Clip(QStringLiteral("icone")));
    icone->setTotalFrames(frames);
    QPen stroke(palette::secondary, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int f = 1; f <= frames; ++f)
        icone->addShape(games[f - 1]->outline(), Qt::NoBrush, stroke, f);
    icone->setPos(-170, 0);

    // Collected in the order of the games, so that entry 0 belongs to frame 1.
    QStringList titles, subtitles;
    for (const GameInfo* g : games) {
        titles << g->title;
        subtitles << g->subtitle;
    }
    auto* titre = framedTexts(QStringLiteral("titreBouton"), titles, 30, true, palette::primary);
    // The well ends at x = -118; the texts start at -91, which leaves room for the small arrow
    // beside the subtitle.
    titre->setPos(-91, -44);
    b->addChild(titre);

    auto* sous = framedTexts(QStringLiteral("sousTitre"), subtitles, 19, false, palette::secondary);
    sous->setPos(-91, 4);
    b->addChild(sous);

    auto* arrow = b->addChild(new Clip(QStringLiteral("arrow")));
    QPainterPath chevron;
    chevron.moveTo(0, 0);
    chevron.lineTo(6, 7);
    chevron.lineTo(0, 14);
    arrow->addShape(chevron, Qt::NoBrush,
                    QPen(palette::highlight, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The chevron is 6 wide, so it ends at -95, just before the subtitle at -91.
    arrow->setPos(-101, 10);

    auto* dot = b->addChild(new Clip(QStringLiteral("dot")));
    dot->setTotalFrames(frames);
    for (int f = 1; f <= frames; ++f)
        dot->addEllipse(QRectF(-7, -7, 14, 14), games[f - 1]->colour, Qt::NoPen, f);
    dot->setPos(card.right() - 30, card.top() + 28);

    return b;
}

// The heading's origin is left for an icon: one of 56 units reaches x = 28, and the title starts
// at 40.
Clip* heading(const QString& name, const QString& label) {
    auto* h = new Clip(name);
    auto* t = text(QStringLiteral("titre"), label, 24, true, palette::primary);
    t->setPos(40, -18);
    h->addChild(t);
    return h;
}

} // namespace

Clip* makeMenuP() {
    auto* m = new Clip(QStringLiteral("MenuP"));
    // An invisible frame fixes the menu's extent: 1000 x 525 units, centred.
    m->addRect(QRectF(-500, -262.5, 1000, 525), Qt::transparent);
    // The invisible frame covers the whole menu and must not take presses itself.
    m->setMouseEnabled(false);

    auto* solo = heading(QStringLiteral("modeSolo"), QStringLiteral("Jouer seul"));
    // SidePanel::finishLogout finds this avatar by the path modeSolo.imgAvatar, so the heading's
    // name and the nesting matter outside this function.
    auto* avatar = makeAvatar(56);
    solo->addChild(avatar);
    solo->child(QStringLiteral("titre"))->setX(40);
    // Half the icon's 56 units is added to the column's left edge, so the icon lines up with the
    // cards below it.
    solo->setPos(-500 + 28, -228);
    m->addChild(solo);

    auto* duo = heading(QStringLiteral("modeDuo"), QStringLiteral("Jouer à deux"));
    auto* pair = duo->addChild(new Clip(QStringLiteral("icone")));
    QPainterPath two;
    two.addEllipse(QPointF(-9, -6), 7, 7);
    two.addEllipse(QPointF(9, -6), 7, 7);
    // The shoulders run from -20 to 2 and from -2 to 20, overlapping by 4 so that the two figures
    // read as a pair.
    two.moveTo(-20, 16);
    two.cubicTo(-20, 2, 2, 2, 2, 16);
    two.moveTo(-2, 16);
    two.cubicTo(-2, 2, 20, 2, 20, 16);
    pair->addEllipse(QRectF(-28, -28, 56, 56), palette::card, QPen(palette::outline, 2));
    pair->addShape(two, Qt::NoBrush, QPen(palette::secondary, 3.5, Qt::SolidLine, Qt::RoundCap));
    duo->child(QStringLiteral("titre"))->setX(40);
    duo->setPos(20 + 28, -228);
    m->addChild(duo);

    for (auto* c : {solo, duo}) {
        c->setMouseEnabled(false);
        for (auto* k : c->childClips())
            k->setMouseEnabled(false);
    }
    return m;
}

void addGameCards(Clip* menu, const std::vector<const GameInfo*>& games) {
    // Three cards a column at full size, 154 units apart; a longer column is
    // scaled to fill the same height, its cards' left edges under the heading.
    constexpr double kTop = -186, kColumnH = 448, kPitch = 154;
    // Index 0 is the solo column and 1 the duo column. The cards are counted before any is placed
    // because the scale depends on the column's full length.
    int counts[2] = {0, 0};
    for (const GameInfo* g : games)
        ++counts[g->duo ? 1 : 0];
    int rows[2] = {0, 0};
    for (size_t i = 0; i < games.size(); ++i) {
        const int col = games[i]->duo ? 1 : 0;
        // A column of n cards is n * 154 - 14 units high, the last one needing no gap. Three give
        // 448 and a scale of 1; four give 602 and about 0.74. The count is at least 1 here, since
        // this game was counted.
        const double scale = std::min(1.0, kColumnH / (counts[col] * kPitch - (kPitch - kCardH)));
        // Cards are numbered by place in the whole list, not in their column: for solo, duo, solo
        // the left column holds bt01 and bt03.
        auto* b = makeGameButton(int(i) + 1, games);
        if (scale < 1) b->setScaleXY(scale);
        // Cards are placed by their centre, hence the scaled half sizes. The row counter moves on
        // after use, so a column's first card has its top at -186. With four cards the last one
        // ends at 262, as a full-size third would.
        b->setPos((col == 0 ? -500 : 20) + kCardW / 2 * scale,
                  kTop + kCardH / 2 * scale + rows[col]++ * kPitch * scale);
        menu->addChild(b);
    }
}

} // namespace assets
