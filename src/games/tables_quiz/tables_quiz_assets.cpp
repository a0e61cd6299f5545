// The Tables quiz's results panel and its scores and badges panel.
#include "games/tables_quiz/tables_quiz_assets.h"

#include "games/common/results_assets.h"
#include "ui/assets.h"
#include "ui/badges.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QPainterPath>

namespace assets {

using engine::Clip;
using engine::TextField;
using namespace panel;

// ------------------------------------------------------------------ BilanT

Clip* makeBilanT() {
    auto* c = resultsPanel(QStringLiteral("BilanT"), QStringLiteral("Bilan de la partie"));

    // The grade and the score, each in its tile, then the settings.
    const double colLeft = ResultsColumn::left, colW = ResultsColumn::width;
    // Two tiles share the column's width with 16 units between them, hence the 16 taken off before
    // halving.
    const double tileTop = ResultsColumn::top, tileH = 112, tileW = (colW - 16) / 2;
    const QRectF noteTile(colLeft, tileTop, tileW, tileH),
        scoreTile(colLeft + tileW + 16, tileTop, tileW, tileH);
    // The common results panel brings its own child named tuiles. The tiles are drawn into that
    // clip while their texts go on the panel itself, where they can be found by name.
    Clip* tiles = c->child(QStringLiteral("tuiles"));
    addTile(tiles, noteTile, palette::right);
    addTile(tiles, scoreTile, palette::highlight);
    // Writes one centred line on a tile, with `y` counted from the tile's top. The width limit
    // keeps 10 units free on each side when a long value replaces the sample.
    auto tileText = [&](const QString& name, const QString& value, const QRectF& tile, double px,
                        const QColor& colour, double y, bool bold) {
        auto* t = text(name, value, px, bold, colour, TextField::Anchor::Center, TextStyle::Line);
        t->setMaxWidth(tile.width() - 20);
        t->setPos(tile.center().x(), tile.top() + y);
        c->addChild(t);
    };
    tileText(QStringLiteral("titreNote"), QStringLiteral("Note"), noteTile, 20, palette::secondary, 28,
             false);
    tileText(QStringLiteral("note"), QStringLiteral("00 / 20"), noteTile, 40, palette::right, 72, true);
    tileText(QStringLiteral("titreScore"), QStringLiteral("Score"), scoreTile, 20, palette::secondary, 28,
             false);
    tileText(QStringLiteral("score"), QStringLiteral("0"), scoreTile, 40, palette::highlight, 72, true);

    // The settings: questions and time on one line, then the tables and the
    // kinds of calculation, which may be long.
    const QRectF settings(colLeft, tileTop + tileH + 12, colW, ResultsColumn::bottom - tileTop - tileH - 12);
    addTile(tiles, settings);
    // The three rows lie 26, 64 and 102 units below the top of the tile.
    const double rowH = 38, rowTop = settings.top() + 26, pad = 18;
    // Writes a caption and its value on line `i`. The caption is made first because the value
    // starts 12 units after its measured width; `right` is the x that the value must not pass, not
    // a width.
    auto row = [&](int i, const QString& nameTitle, const QString& title, double x, const QString& name,
                   const QString& sample, double right) {
        auto* t = text(nameTitle, title, 20, false, palette::secondary, engine::TextField::Anchor::Left,
                       TextStyle::Line);
        t->setPos(x, rowTop + i * rowH);
        c->addChild(t);
        auto* v =
            text(name, sample, 20, true, palette::primary, engine::TextField::Anchor::Left, TextStyle::Line);
        const double vx = x + t->textWidth() + 12;
        v->setMaxWidth(right - vx);
        v->setPos(vx, rowTop + i * rowH);
        c->addChild(v);
    };
    // The first line holds two settings. The second starts at `mid`, and the first has to end 8
    // units before it so that they do not touch.
    const double mid = settings.left() + 190;
    row(0, QStringLiteral("titreNbQ"), QStringLiteral("Questions"), settings.left() + pad,
        QStringLiteral("nbQ"), QStringLiteral("20"), mid - 8);
    row(0, QStringLiteral("titreDelai"), QStringLiteral("Temps"), mid, QStringLiteral("delai"),
        QStringLiteral("10 s"), settings.right() - pad);
    // The list of tables may run to 10 units from the tile's edge, where the other lines stop at
    // 18, because it can grow long.
    row(1, QStringLiteral("titreTables"), QStringLiteral("Tables"), settings.left() + pad,
        QStringLiteral("tablesUtil"), QStringLiteral("2,3,4"), settings.right() - 10);
    // The value already says "calculs": the caption names the kind only.
    row(2, QStringLiteral("titreTypeC"), QStringLiteral("Type"), settings.left() + pad,
        QStringLiteral("typeC"), QStringLiteral("calculs directs / à trous"), settings.right() - pad);
    return c;
}

// ------------------------------------------------------------------ ScoreBadgesT

Clip* makeScoreBadgesT() {
    auto* c = new Clip(QStringLiteral("ScoreBadgesT"));
    // The panel is drawn around its centre, so -hw and -hh are its left and top edges; the
    // positions below are offsets from them.
    const double hw = kScoreBadgesW / 2, hh = kScoreBadgesH / 2;
    c->addChild(cardBackground(QRectF(-hw, -hh, kScoreBadgesW, kScoreBadgesH), 40));
    c->setMouseEnabled(false);

    auto* titre = text(QStringLiteral("titre"), QStringLiteral("Mes scores et mes badges"), 34, true,
                       palette::primary, TextField::Anchor::Left, TextStyle::Caption);
    titre->setPos(-hw + 40, -hh + 24);
    c->addChild(titre);
    auto* sous = text(QStringLiteral("sousTitre"), QStringLiteral("Tables de multiplication"), 21, false,
                      palette::secondary, engine::TextField::Anchor::Left, TextStyle::Caption);
    sous->setPos(-hw + 40, -hh + 70);
    c->addChild(sous);

    auto* fermer = c->addChild(new Clip(QStringLiteral("btFermer")));
    // The same circle 5 units lower and half transparent, drawn first, makes the button's shadow.
    // The hit area further down is 80 units wide against 64 drawn, to make the button easier to
    // touch.
    fermer->addEllipse(QRectF(-32, -27, 64, 64), withAlpha(QColor(0x0B, 0x0E, 0x18), 0.45));
    fermer->addEllipse(QRectF(-32, -32, 64, 64), palette::card, QPen(palette::outline, 2.5));
    fermer->addShape(crossPath(22), Qt::NoBrush, QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap));
    fermer->setHitArea(QRectF(-40, -40, 80, 80));
    fermer->setButtonMode(true);
    fermer->setPos(hw - 58, -hh + 56);

    // Three tiles: the last game, the best score, the games played.
    auto* tiles = c->addChild(new Clip(QStringLiteral("tuiles")));
    tiles->setMouseEnabled(false);
    // The tiles start 40, 340 and 640 units from the left edge, and the last one ends at 920. A
    // fourth tile or a wider one must be checked against kScoreBadgesW.
    const double tileTop = -hh + 112, tileH = 130, tileW = 280, gap = 20;
    const char* const titles[] = {"Dernière partie", "Meilleur score", "Parties jouées"};
    const QColor accents[] = {palette::answer, palette::highlight, palette::right};
    for (int i = 0; i < 3; ++i) {
        const QRectF r(-hw + 40 + i * (tileW + gap), tileTop, tileW, tileH);
        addTile(tiles, r, accents[i]);
        // The titles hold accented letters in UTF-8, which fromLatin1 would garble; the plain
        // names passed to `value` below have none.
        auto* t = text(QStringLiteral("titreTuile%1").arg(i + 1), QString::fromUtf8(titles[i]), 20, false,
                       palette::secondary, TextField::Anchor::Center, TextStyle::Caption);
        t->setVerticalCenter(true);
        t->setPos(r.center().x(), tileTop + 28);
        c->addChild(t);
    }
    // The middle of tile `i`, by the same sum as in the loop above plus half a tile. The two must
    // change together or the values leave their tiles.
    auto tileX = [&](int i) { return -hw + 40 + i * (tileW + gap) + tileW / 2; };
    // Puts a value on tile number `tile`, counted from 0. A dash stands there until the text is
    // replaced, so a pupil without any result does not see an empty tile.
    auto value = [&](const char* name, int tile, double px, const QColor& colour, double y, bool bold) {
        auto* v = text(QString::fromLatin1(name), QStringLiteral("-"), px, bold, colour,
                       TextField::Anchor::Center, TextStyle::Caption);
        v->setVerticalCenter(true);
        v->setMaxWidth(tileW - 24);
        v->setPos(tileX(tile), tileTop + y);
        c->addChild(v);
    };
    value("lastScore", 0, 26, palette::primary, 68, true);
    value("dateLastScore", 0, 20, palette::secondary, 104, false);
    value("bestScore", 1, 38, palette::highlight, 66, true);
    value("dateBestScore", 1, 20, palette::secondary, 104, false);
    value("nbParties", 2, 46, palette::right, 78, true);

    const double headY = tileTop + tileH + 22;
    auto* badges = text(QStringLiteral("titreBadges"), QStringLiteral("Mes badges"), 26, true,
                        palette::primary, TextField::Anchor::Left, TextStyle::Caption);
    badges->setPos(-hw + 40, headY);
    c->addChild(badges);
    auto* note = text(QStringLiteral("noteBadges"), badgeGoalsNote(QStringLiteral("T")), 20, false,
                      palette::secondary, engine::TextField::Anchor::Left, TextStyle::Caption);
    // The note follows the heading on the same line, 20 units after its measured end, so a longer
    // heading pushes it to the right.
    note->setPos(-hw + 40 + badges->textWidth() + 20, headY + 5);
    c->addChild(note);

    // Score badges on the first row, games-played badges on the second, each
    // with what wins it underneath, as the quiz registered it for My badges.
    const double colW = (kScoreBadgesW - 80) / 4;
    const double row1 = headY + 86, row2 = row1 + 186;
    for (int b = 1; b <= 8; ++b) {
        // Badge 6 gives column 1 and stands at the middle of the second quarter, 1.5 x colW from
        // the left margin; b > 4 puts it on the second row.
        const int col = (b - 1) % 4;
        const double x = -hw + 40 + colW * (col + 0.5);
        const double y = b <= 4 ? row1 : row2;
        Clip* pic = b <= 4 ? makeBadgeS(scoreBadgeLabel(QStringLiteral("T"), b)) : makeBadgeP();
        pic->setName(QStringLiteral("badge%1").arg(b));
        // Badges 1 to 4 each show their own frame of the score picture. Badges 5 to 8 use another
        // picture, all on frame 1, so at this point only their captions tell them apart.
        pic->gotoFrame(b <= 4 ? b : 1);
        pic->setPos(x, y);
        c->addChild(pic);
        auto* legende = centredLines(QStringLiteral("legende%1").arg(b), badgeGoal(QStringLiteral("T"), b),
                                     19, colW - 16, palette::secondary);
        // The caption hangs lower under a score badge, 92 units against 74, so each kind of
        // picture keeps its own distance. Both offsets stay well within the 186 units between the
        // rows.
        legende->setPos(x, y + (b <= 4 ? 92 : 74));
        c->addChild(legende);
    }
    return c;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("BilanT"), makeBilanT},
    {QStringLiteral("ScoreBadgesT"), makeScoreBadgesT},
});
} // namespace

} // namespace assets
