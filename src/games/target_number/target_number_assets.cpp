// The Target number game's pieces: the options card with its two switches,
// the summary of past games and the badge row; the board with the target's
// column and the grid's boxes; the results panel.
#include "games/target_number/target_number_assets.h"
#include "ui/badges.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "games/common/options_header.h"
#include "games/common/results_assets.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include "games/target_number/target_number_rules.h"
#include "ui/assets.h"

namespace assets {

using engine::Clip;
using engine::TextField;
using namespace panel;

namespace {

constexpr double kButtonH = 64;

// The switches of the card: segments of one width, their words at 24.
Clip* makeSwitch(const QString& name, const QString& title, const QStringList& labels, double segW) {
    // Repeats segW once per label, so all segments are equal. Two labels at 200 and four at 100
    // both add up to 400, which leaves 32 units on each side of a 464 wide card.
    return assets::makeSwitch(name, title, labels, QList<double>(labels.size(), segW),
                              {.labelPx = 24, .trackHeight = 64});
}

} // namespace

// ------------------------------------------------------------------ Option2

Clip* makeOption2() {
    auto* o = new Clip(QStringLiteral("Option2"));
    // The transparent rectangle covers the declared frame, which is larger than the visible card
    // by 10 units at the left and right and by 8 at the top and bottom.
    o->addRect(QRectF(-kOption2Width / 2, -kOption2Height / 2, kOption2Width, kOption2Height),
               Qt::transparent);
    const QRectF card(-500, -376, 1000, 752);
    addCard(o, card, 36, cardGradient(card), palette::outline);

    addOptionsHeader(o, {QStringLiteral("Nombre cible"), 2, true, true});

    // The dark backgrounds are all drawn into this one clip. It is added before the switches,
    // texts and badges, so even a background drawn later in the function lies beneath them. It
    // takes no mouse events of its own.
    auto* cadre = o->addChild(new Clip(QStringLiteral("cadre")));
    cadre->setMouseEnabled(false);
    // The cards form a grid with gaps of 16 units: the left one ends at -472 + 464 = -8 and the
    // right one starts at 8. The rows keep the same gap, -290 + 140 = -150 and then -134, so
    // moving one card means moving its neighbours.
    const QRectF levelCard(-472, -290, 464, 140), delaiCard(8, -290, 464, 140);
    for (const QRectF& r : {levelCard, delaiCard})
        cadre->addRoundedRect(r, 26, withAlpha(palette::night, 0.55));
    auto* niveau = makeSwitch(QStringLiteral("switchNiveau"), QStringLiteral("Niveau"),
                              {QStringLiteral("Niveau 1"), QStringLiteral("Niveau 2")}, 200);
    niveau->setPos(levelCard.left() + 32, levelCard.top() + 8);
    o->addChild(niveau);
    auto* delai = makeSwitch(
        QStringLiteral("switchDelai"), QStringLiteral("Temps par cible"),
        {QStringLiteral("5 s"), QStringLiteral("6 s"), QStringLiteral("8 s"), QStringLiteral("10 s")}, 100);
    delai->setPos(delaiCard.left() + 32, delaiCard.top() + 8);
    o->addChild(delai);

    // What the levels mean, on a card of its own beside the past games.
    const QRectF aideCard(-472, -134, 464, 140), summary(8, -134, 464, 140);
    cadre->addRoundedRect(aideCard, 26, withAlpha(palette::night, 0.55));
    auto* ta = text(QStringLiteral("titreAide"), QStringLiteral("Les niveaux"), 24, true, palette::primary,
                    engine::TextField::Anchor::Left, TextStyle::Line);
    ta->setPos(aideCard.left() + 30, aideCard.top() + 30);
    o->addChild(ta);
    auto* aide = text(QStringLiteral("aideNiveau"), QString(), 20, false, palette::secondary);
    // The wrapping width is set before the text goes in: 464 - 60 = 404 units, a margin of 30 on
    // each side.
    aide->setMultiline(true, aideCard.width() - 60);
    aide->setText(QStringLiteral("Niveau 1 : des cibles jusqu'à 50.\nNiveau 2 : des cibles jusqu'à 81."));
    aide->setPos(aideCard.left() + 30, aideCard.top() + 56);
    aide->setMouseEnabled(false);
    o->addChild(aide);
    addSummaryTiles(o, summary);

    // The badge row.
    const QRectF badgesCard(-472, 22, 944, 264);
    cadre->addRoundedRect(badgesCard, 26, withAlpha(palette::night, 0.55));
    auto* tb = text(QStringLiteral("titreBadges"), QStringLiteral("Mes badges"), 24, true, palette::primary,
                    engine::TextField::Anchor::Left, TextStyle::Line);
    tb->setPos(badgesCard.left() + 30, badgesCard.top() + 32);
    o->addChild(tb);
    // Eight badges at a step of 112 run from -112 * 3.5 = -392 to 392, so the row is centred on
    // the card. A different count needs another factor than 3.5.
    const double spacing = 112, y0 = badgesCard.top() + 150;
    for (int i = 1; i <= 8; ++i) {
        // The first four are score badges, each with its own label and the frame of its number;
        // the last four stay on frame 1. The loop counts from 1 and the labels from 0, hence i -
        // 1, and value() gives an empty label if the list is shorter.
        Clip* b = i <= 4 ? makeBadgeS(target_number::scoreBadgeLabelsNC().value(i - 1)) : makeBadgeP();
        b->setName(QStringLiteral("badge%1").arg(i));
        b->gotoFrame(i <= 4 ? i : 1);
        b->setScaleXY(1); // full size: the face texts keep 18 px at 1024 x 768
        b->setPos(-spacing * 3.5 + (i - 1) * spacing, y0);
        b->setMouseEnabled(false);
        o->addChild(b);
    }

    o->addChild(startButton(QStringLiteral("btDemarrer"), QStringLiteral("C'est parti !"), true, false))
        ->setPos(0, 334);
    return o;
}

// ------------------------------------------------------------------ NombreCible

Clip* makeNombreCible() {
    auto* b = new Clip(QStringLiteral("NombreCible"));
    const QRectF f = kNombreCibleFrame;
    b->addRect(f, Qt::transparent);
    // The column of the target, left of the grid.
    const QRectF col(f.left() + 10, -304, 410, 609);
    // The column runs from -565 to -155, which leaves 15 units before the tray that starts at
    // -140.
    addCard(b, col, 32, cardGradient(col), palette::outline);
    // The grid's tray under the boxes.
    b->addRoundedRect(QRectF(-140, -314, 629, 629), 18, withAlpha(palette::night, 0.6));
    // The centre line of the column, -565 + 205 = -360. The circle, the bar, the score tile and
    // the centred texts are all placed from it.
    const double cx = col.center().x();

    auto* quit =
        b->addChild(roundButton(QStringLiteral("btQuitter"), crossPath(22), palette::card, kButtonH));
    quit->setPos(col.left() + 50, col.top() + 50);
    // Anchored on the right, so the text stays 30 units from the column's edge whatever its width.
    auto* duree = text(QStringLiteral("duree"), QStringLiteral("00:00"), 28, true, palette::primary,
                       TextField::Anchor::Right, TextStyle::Line);
    duree->setPos(col.right() - 30, col.top() + 50);
    b->addChild(duree);

    auto* tc = text(QStringLiteral("titreCible"), QStringLiteral("Nombre cible"), 26, true,
                    palette::secondary, TextField::Anchor::Center, TextStyle::Line);
    tc->setPos(cx, col.top() + 122);
    b->addChild(tc);
    b->addEllipse(QRectF(cx - 92, col.top() + 146, 184, 184), palette::night, QPen(palette::highlight, 4));
    // Centred in the circle, whose middle is at 146 + 184 / 2 = 238. The maximum width of 160
    // keeps a wide number inside the diameter of 184.
    auto* cible = text(QStringLiteral("cible"), QStringLiteral("0"), 96, true, palette::primary,
                       TextField::Anchor::Center, TextStyle::Line);
    cible->setMaxWidth(160);
    cible->setPos(cx, col.top() + 238);
    b->addChild(cible);

    auto* tp = text(QStringLiteral("titrePoints"), QStringLiteral("Points à gagner"), 22, false,
                    palette::secondary, TextField::Anchor::Center, TextStyle::Line);
    tp->setPos(cx, col.top() + 366);
    b->addChild(tp);
    // This text is more than a display: checkProduitCourant reads it back as an integer to work
    // out the points won. It must therefore hold a bare number, with no unit or separator.
    auto* pts = text(QStringLiteral("NBpoints"), QStringLiteral("0"), 40, true, palette::highlight,
                     TextField::Anchor::Center, TextStyle::Line);
    pts->setPos(cx, col.top() + 410);
    b->addChild(pts);
    // The countdown bar grows from its left end.
    const double barW = 340, barH = 22, barX = cx - barW / 2, barY = col.top() + 446;
    b->addRoundedRect(QRectF(barX, barY, barW, barH), barH / 2, palette::night, QPen(palette::outline, 2));
    // The fill is a clip of its own above the fixed track. Its shape starts at x = 0, so scaling
    // it horizontally moves only the right end; setBonus relies on this to empty the bar towards
    // the left.
    auto* bar = b->addChild(new Clip(QStringLiteral("clipBonus")));
    bar->addRoundedRect(QRectF(0, 0, barW, barH), barH / 2, palette::right);
    bar->setPos(barX, barY);
    bar->setMouseEnabled(false);

    const QRectF scoreTile(cx - 150, col.top() + 494, 300, 96);
    b->addRoundedRect(scoreTile, 22, withAlpha(palette::night, 0.6),
                      QPen(withAlpha(palette::answer, 0.7), 2));
    auto* ts = text(QStringLiteral("titreScore"), QStringLiteral("Score"), 20, false, palette::secondary,
                    TextField::Anchor::Center, TextStyle::Line);
    ts->setPos(cx, scoreTile.top() + 22);
    b->addChild(ts);
    auto* score = text(QStringLiteral("score"), QStringLiteral("0"), 38, true, palette::primary,
                       TextField::Anchor::Center, TextStyle::Line);
    // Long scores are held to 280 units, 10 less than the tile on each side.
    score->setMaxWidth(scoreTile.width() - 20);
    score->setPos(cx, scoreTile.top() + 60);
    b->addChild(score);
    return b;
}

Clip* makeBoiteNombreCible() {
    auto* box = new Clip(QStringLiteral("boiteNombreCible"));
    const double s = kBoxSide;
    // The background and the number are separate named clips because the game tints and fades each
    // of them by its name.
    auto* fond = box->addChild(new Clip(QStringLiteral("fond")));
    // Drawn white so that its tint gives exactly the box's colour.
    fond->addRoundedRect(QRectF(-s / 2, -s / 2, s, s), 12, Qt::white);
    fond->setMouseEnabled(false);
    auto* val = text(QStringLiteral("val"), QStringLiteral("2"), 34, true, Qt::white,
                     TextField::Anchor::Center, TextStyle::Line);
    box->addChild(val);
    // The hit area is the full square, so the corners cut by the rounding respond too.
    box->setHitArea(QRectF(-s / 2, -s / 2, s, s));
    // The game connects its handlers to the box, not to its parts, so the children must not take
    // the pointer events themselves.
    box->setMouseChildren(false);
    box->setButtonMode(true);
    return box;
}

// ------------------------------------------------------------------ BilanNC

Clip* makeBilanNC() {
    auto* c = resultsPanel(QStringLiteral("BilanNC"), QStringLiteral("Bilan de la partie"));
    // The shared panel already contains this clip; only the four value tiles are particular to
    // this game.
    Clip* tiles = c->child(QStringLiteral("tuiles"));
    // Two tiles and one gap fill the column exactly: tileW is half of what remains once the gap of
    // 16 is taken off. The second row starts 100 + 16 = 116 units below the first.
    const double colLeft = ResultsColumn::left, gap = 16, tileW = (ResultsColumn::width - gap) / 2,
                 tileH = 100, top = ResultsColumn::top;
    addValueTile(tiles, c, QRectF(colLeft, top, tileW, tileH), QStringLiteral("titreNiv"),
                 QStringLiteral("Niveau"), QStringLiteral("niv"), QStringLiteral("2"), 36,
                 palette::highlight);
    addValueTile(tiles, c, QRectF(colLeft + tileW + gap, top, tileW, tileH), QStringLiteral("titreDelai"),
                 QStringLiteral("Temps"), QStringLiteral("delai"), QStringLiteral("6 s"), 36,
                 palette::highlight);
    addValueTile(tiles, c, QRectF(colLeft, top + tileH + gap, tileW, tileH), QStringLiteral("titreDuree"),
                 QStringLiteral("Durée"), QStringLiteral("duree"), QStringLiteral("00:00"), 32,
                 palette::answer);
    addValueTile(tiles, c, QRectF(colLeft + tileW + gap, top + tileH + gap, tileW, tileH),
                 QStringLiteral("titreScore"), QStringLiteral("Score"), QStringLiteral("score"),
                 QStringLiteral("0"), 34, palette::right);
    return c;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("Option2"), makeOption2},
    {QStringLiteral("NombreCible"), makeNombreCible},
    {QStringLiteral("boiteNombreCible"), makeBoiteNombreCible},
    {QStringLiteral("BilanNC"), makeBilanNC},
});
} // namespace

} // namespace assets
