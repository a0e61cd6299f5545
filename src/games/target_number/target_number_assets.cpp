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

namespace {

constexpr double kButtonH = 64;

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}

// A card with a darker copy under it: the soft shadow of the menu cards.
void addCard(Clip* c, const QRectF& r, double radius, const QBrush& fill, const QColor& outline) {
    c->addRoundedRect(r.translated(0, 5), radius, withAlpha(palette::night, 0.55));
    c->addRoundedRect(r, radius, fill, QPen(outline, 2));
}

QBrush cardGradient(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    return g;
}

TextField* label(const QString& name, const QString& value, double px, bool bold, const QColor& color,
                 TextField::Anchor anchor = TextField::Anchor::Left) {
    auto* t = text(name, value, px, bold, color, anchor);
    t->setVerticalCenter(true);
    t->setMouseEnabled(false);
    return t;
}

// The switches of the card: segments of one width, their words at 24.
Clip* makeSwitch(const QString& name, const QString& title, const QStringList& labels, double segW) {
    return assets::makeSwitch(name, title, labels, QList<double>(labels.size(), segW),
                              {.labelPx = 24, .trackHeight = 64});
}

Clip* makeRoundButton(const QString& name, const QPainterPath& glyph, const QColor& fill) {
    auto* bt = new Clip(name);
    const double d = kButtonH;
    bt->addEllipse(QRectF(-d / 2, -d / 2 + 4, d, d), withAlpha(palette::night, 0.55));
    bt->addEllipse(QRectF(-d / 2, -d / 2, d, d), fill, QPen(palette::outline, 2));
    bt->addShape(glyph, Qt::NoBrush, QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    bt->setButtonMode(true);
    bt->setMouseChildren(false);
    return bt;
}

QPainterPath crossPath() {
    QPainterPath p;
    p.moveTo(-11, -11);
    p.lineTo(11, 11);
    p.moveTo(11, -11);
    p.lineTo(-11, 11);
    return p;
}

// A centred pill button, its origin at its centre.
Clip* button(const QString& name, const QString& word, double w, double h, const QColor& fill,
             const QColor& ink, double px) {
    auto* bt = new Clip(name);
    const QRectF r(-w / 2, -h / 2, w, h);
    addCard(bt, r, h / 2, fill, fill.darker(115));
    auto* t = label(QStringLiteral("label"), word, px, true, ink, TextField::Anchor::Center);
    t->setMaxWidth(w - h * 0.6);
    bt->addChild(t);
    bt->setButtonMode(true);
    bt->setMouseChildren(false);
    return bt;
}

// A dark tile with a small title and a value under it.
void addTile(Clip* c, const QRectF& r, const QString& titleName, const QString& title,
             const QString& valueName, const QString& sample, double px, const QColor& accent) {
    c->addRoundedRect(r, 22, withAlpha(palette::night, 0.6), QPen(withAlpha(accent, 0.7), 2));
    auto* t = label(titleName, title, 20, false, palette::secondary, TextField::Anchor::Center);
    t->setMaxWidth(r.width() - 16);
    t->setPos(r.center().x(), r.top() + 26);
    c->addChild(t);
    auto* v = label(valueName, sample, px, true, accent, TextField::Anchor::Center);
    v->setMaxWidth(r.width() - 20);
    v->setPos(r.center().x(), r.top() + 26 + (r.height() - 26) / 2 + 4);
    c->addChild(v);
}

} // namespace

// ------------------------------------------------------------------ Option2

Clip* makeOption2() {
    auto* o = new Clip(QStringLiteral("Option2"));
    o->addRect(QRectF(-kOption2Width / 2, -kOption2Height / 2, kOption2Width, kOption2Height),
               Qt::transparent);
    const QRectF card(-500, -376, 1000, 752);
    addCard(o, card, 36, cardGradient(card), palette::outline);

    addOptionsHeader(o, {QStringLiteral("Nombre cible"), 2, true, true});

    auto* cadre = o->addChild(new Clip(QStringLiteral("cadre")));
    cadre->setMouseEnabled(false);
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
    auto* ta = label(QStringLiteral("titreAide"), QStringLiteral("Les niveaux"), 24, true, palette::primary);
    ta->setPos(aideCard.left() + 30, aideCard.top() + 30);
    o->addChild(ta);
    auto* aide = text(QStringLiteral("aideNiveau"), QString(), 20, false, palette::secondary);
    aide->setMultiline(true, aideCard.width() - 60);
    aide->setText(QStringLiteral("Niveau 1 : des cibles jusqu'à 50.\nNiveau 2 : des cibles jusqu'à 81."));
    aide->setPos(aideCard.left() + 30, aideCard.top() + 56);
    aide->setMouseEnabled(false);
    o->addChild(aide);
    addSummaryTiles(o, summary);

    // The badge row.
    const QRectF badgesCard(-472, 22, 944, 264);
    cadre->addRoundedRect(badgesCard, 26, withAlpha(palette::night, 0.55));
    auto* tb = label(QStringLiteral("titreBadges"), QStringLiteral("Mes badges"), 24, true, palette::primary);
    tb->setPos(badgesCard.left() + 30, badgesCard.top() + 32);
    o->addChild(tb);
    const double spacing = 112, y0 = badgesCard.top() + 150;
    for (int i = 1; i <= 8; ++i) {
        Clip* b = i <= 4 ? makeBadgeS(target_number::scoreBadgeLabelsNC().value(i - 1)) : makeBadgeP();
        b->setName(QStringLiteral("badge%1").arg(i));
        b->gotoFrame(i <= 4 ? i : 1);
        b->setScaleXY(0.9);
        b->setPos(-spacing * 3.5 + (i - 1) * spacing, y0);
        b->setMouseEnabled(false);
        o->addChild(b);
    }

    o->addChild(button(QStringLiteral("btDemarrer"), QStringLiteral("C'est parti !"), 340, 72, palette::right,
                       palette::night, 28))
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
    addCard(b, col, 32, cardGradient(col), palette::outline);
    // The grid's tray under the boxes.
    b->addRoundedRect(QRectF(-140, -314, 629, 629), 18, withAlpha(palette::night, 0.6));
    const double cx = col.center().x();

    auto* quit = b->addChild(makeRoundButton(QStringLiteral("btQuitter"), crossPath(), palette::card));
    quit->setPos(col.left() + 50, col.top() + 50);
    auto* duree = label(QStringLiteral("duree"), QStringLiteral("00:00"), 28, true, palette::primary,
                        TextField::Anchor::Right);
    duree->setPos(col.right() - 30, col.top() + 50);
    b->addChild(duree);

    auto* tc = label(QStringLiteral("titreCible"), QStringLiteral("Nombre cible"), 26, true,
                     palette::secondary, TextField::Anchor::Center);
    tc->setPos(cx, col.top() + 122);
    b->addChild(tc);
    b->addEllipse(QRectF(cx - 92, col.top() + 146, 184, 184), palette::night, QPen(palette::highlight, 4));
    auto* cible = label(QStringLiteral("cible"), QStringLiteral("0"), 96, true, palette::primary,
                        TextField::Anchor::Center);
    cible->setMaxWidth(160);
    cible->setPos(cx, col.top() + 238);
    b->addChild(cible);

    auto* tp = label(QStringLiteral("titrePoints"), QStringLiteral("Points à gagner"), 22, false,
                     palette::secondary, TextField::Anchor::Center);
    tp->setPos(cx, col.top() + 366);
    b->addChild(tp);
    auto* pts = label(QStringLiteral("NBpoints"), QStringLiteral("0"), 40, true, palette::highlight,
                      TextField::Anchor::Center);
    pts->setPos(cx, col.top() + 410);
    b->addChild(pts);
    // The countdown bar grows from its left end.
    const double barW = 340, barH = 22, barX = cx - barW / 2, barY = col.top() + 446;
    b->addRoundedRect(QRectF(barX, barY, barW, barH), barH / 2, palette::night, QPen(palette::outline, 2));
    auto* bar = b->addChild(new Clip(QStringLiteral("clipBonus")));
    bar->addRoundedRect(QRectF(0, 0, barW, barH), barH / 2, palette::right);
    bar->setPos(barX, barY);
    bar->setMouseEnabled(false);

    const QRectF scoreTile(cx - 150, col.top() + 494, 300, 96);
    b->addRoundedRect(scoreTile, 22, withAlpha(palette::night, 0.6),
                      QPen(withAlpha(palette::answer, 0.7), 2));
    auto* ts = label(QStringLiteral("titreScore"), QStringLiteral("Score"), 20, false, palette::secondary,
                     TextField::Anchor::Center);
    ts->setPos(cx, scoreTile.top() + 22);
    b->addChild(ts);
    auto* score = label(QStringLiteral("score"), QStringLiteral("0"), 38, true, palette::primary,
                        TextField::Anchor::Center);
    score->setMaxWidth(scoreTile.width() - 20);
    score->setPos(cx, scoreTile.top() + 60);
    b->addChild(score);
    return b;
}

Clip* makeBoiteNombreCible() {
    auto* box = new Clip(QStringLiteral("boiteNombreCible"));
    const double s = kBoxSide;
    auto* fond = box->addChild(new Clip(QStringLiteral("fond")));
    // Drawn white so that its tint gives exactly the box's colour.
    fond->addRoundedRect(QRectF(-s / 2, -s / 2, s, s), 12, Qt::white);
    fond->setMouseEnabled(false);
    auto* val =
        label(QStringLiteral("val"), QStringLiteral("2"), 34, true, Qt::white, TextField::Anchor::Center);
    box->addChild(val);
    box->setHitArea(QRectF(-s / 2, -s / 2, s, s));
    box->setMouseChildren(false);
    box->setButtonMode(true);
    return box;
}

// ------------------------------------------------------------------ BilanNC

Clip* makeBilanNC() {
    auto* c = new Clip(QStringLiteral("BilanNC"));
    const double h = kBilanNCSide / 2;
    const QRectF r(-h, -h, kBilanNCSide, kBilanNCSide);
    addCard(c, r, 40, cardGradient(r), palette::outline);
    auto* titre =
        label(QStringLiteral("titre"), QStringLiteral("Bilan de la partie"), 34, true, palette::primary);
    titre->setPos(-h + 30, -h + 40);
    c->addChild(titre);

    const double colLeft = -h + 24, tileW = 172, tileH = 100, gap = 16;
    addTile(c, QRectF(colLeft, -236, tileW, tileH), QStringLiteral("titreNiv"), QStringLiteral("Niveau"),
            QStringLiteral("niv"), QStringLiteral("2"), 36, palette::highlight);
    addTile(c, QRectF(colLeft + tileW + gap, -236, tileW, tileH), QStringLiteral("titreDelai"),
            QStringLiteral("Temps"), QStringLiteral("delai"), QStringLiteral("6 s"), 36, palette::highlight);
    addTile(c, QRectF(colLeft, -236 + tileH + gap, tileW, tileH), QStringLiteral("titreDuree"),
            QStringLiteral("Durée"), QStringLiteral("duree"), QStringLiteral("00:00"), 32, palette::answer);
    addTile(c, QRectF(colLeft + tileW + gap, -236 + tileH + gap, tileW, tileH), QStringLiteral("titreScore"),
            QStringLiteral("Score"), QStringLiteral("score"), QStringLiteral("0"), 34, palette::right);

    auto* highscore = c->addChild(new Clip(QStringLiteral("highscore")));
    highscore->addRoundedRect(QRectF(-62, -18, 124, 36), 18, QColor(0xFF, 0xC8, 0x3D),
                              QPen(QColor(255, 255, 255, 200), 2));
    auto* word = label(QStringLiteral("label"), QStringLiteral("Record !"), 20, true, palette::night,
                       TextField::Anchor::Center);
    highscore->addChild(word);
    highscore->setRotationDeg(-8);
    highscore->setPos(colLeft + 2 * tileW + gap - 50, -236 + 2 * tileH + gap + 4);
    highscore->setMouseEnabled(false);
    highscore->setMouseChildren(false);

    auto* qr = makeClipQrCode();
    qr->setPos(colLeft + 2 * tileW + gap + 26, -h + 18);
    c->addChild(qr);

    auto* info =
        label(QStringLiteral("infoBadge"),
              QStringLiteral("Connecte-toi à ton compte pour garder tes scores et gagner des badges !"), 23,
              true, palette::primary, TextField::Anchor::Center);
    info->setMultiline(true, kBilanNCSide - 90);
    info->setPos(0, 96);
    c->addChild(info);

    const double btW = 270, btH = 70, btY = h - 30 - btH / 2;
    c->addChild(button(QStringLiteral("btGoBackMenu"), QStringLiteral("Menu"), btW, btH, palette::card,
                       palette::primary, 28))
        ->setPos(-btW / 2 - 12, btY);
    c->addChild(button(QStringLiteral("btPlayAgain"), QStringLiteral("Rejouer"), btW, btH, palette::right,
                       palette::night, 28))
        ->setPos(btW / 2 + 12, btY);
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
