// The Dominoes game's pieces: the options card, the board's header, the three
// tracks, the domino, the error window and the results panel.
#include "games/dominoes/dominoes_assets.h"
#include "ui/badges.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "games/common/options_header.h"
#include "games/common/results_assets.h"
#include "games/common/table_boxes.h"
#include "games/dominoes/dominoes_rules.h"
#include "ui/assets.h"
#include "ui/builders.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace dominoes::art {

using engine::Clip;
using engine::TextField;
namespace palette = assets::palette;
using namespace assets::panel;
using assets::addCard;
using assets::withAlpha;

namespace {

// The height given to the quit, gather-back and verify buttons; in a header strip of 80 it leaves
// 8 units above and below.
constexpr double kButtonH = 64;
// The domino's face runs from kIvory at the top to kIvoryShade at the bottom, and kInk is the dark
// colour of the result written on it.
const QColor kIvory(0xF4, 0xF1, 0xE8);
const QColor kIvoryShade(0xE2, 0xDC, 0xCB);
const QColor kInk(0x1D, 0x23, 0x37);

// The number-of-dominoes switch: a wheel, a title and three segments.
Clip* makeSwitch() {
    // The labels come from kNbDominos, the list that addOption3 uses to count the positions and
    // that the registration below uses for the tracks. A size added there reaches all three, but
    // the hint texts in makeOptions3 are written by hand.
    QStringList words;
    for (int n : kNbDominos)
        words << QString::number(n);
    return assets::makeSwitch(QStringLiteral("switchNbDominos"), QStringLiteral("Nombre de dominos"), words,
                              QList<double>(words.size(), 130),
                              {.labelPx = 28, .trackHeight = 64, .twoDigitButtons = false});
}

// A small domino picture for the game's title.
void addDominoIcon(Clip* c, const QPointF& at) {
    // The picture is centred on `at`: 26 units to either side, 14 above and below. The pips are
    // given by their centres, hence the 3.5 taken off to reach the corner of a 7 unit circle.
    const QRectF r(at.x() - 26, at.y() - 14, 52, 28);
    c->addRoundedRect(r, 7, kIvory, QPen(palette::outline, 2));
    c->addRect(QRectF(at.x() - 1, r.top() + 4, 2, r.height() - 8), palette::outline);
    for (const QPointF& d : {QPointF(-16, -6), QPointF(-8, 6), QPointF(10, 0)})
        c->addEllipse(QRectF(at.x() + d.x() - 3.5, at.y() + d.y() - 3.5, 7, 7), kInk);
}

} // namespace

// ------------------------------------------------------------------ Options3

Clip* makeOptions3() {
    auto* o = new Clip(QStringLiteral("Options3"));
    // Invisible, but it gives the card its full extent around the origin, whatever is drawn
    // inside.
    o->addRect(QRectF(-kOptions3Width / 2, -kOptions3Height / 2, kOptions3Width, kOptions3Height),
               Qt::transparent);
    // Centred on the origin, so the card spans -500 to 500 across and -376 to 376 down; the
    // positions below are counted in these units.
    const QRectF card(-500, -376, 1000, 752);
    addCard(o, card, 36, cardGradient(card), palette::outline);

    assets::addOptionsHeader(o, {QStringLiteral("Dominos"), 3, true, true});

    // Holds the dark backgrounds and takes no pointer input. It is added before the texts, boxes
    // and buttons so that it lies under them. Those go straight into the card instead, because
    // TablePanel looks for the boxes among the panel's direct children and gestionBadgesScoresD
    // does the same for the badges.
    auto* cadre = o->addChild(new Clip(QStringLiteral("cadre")));
    cadre->setMouseEnabled(false);

    // The tables, with the hint of the switch's position.
    const QRectF tablesCard(-472, -290, 944, 294);
    cadre->addRoundedRect(tablesCard, 26, withAlpha(palette::night, 0.55));
    auto* tt = assets::text(QStringLiteral("titreTables"), QStringLiteral("Choisis tes tables"), 24, true,
                            palette::primary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    tt->setPos(tablesCard.left() + 30, tablesCard.top() + 30);
    o->addChild(tt);
    // The three texts follow the order of the switch, 10, 14 then 18 dominoes; changing one order
    // without the other would show the wrong hint.
    auto* alert =
        assets::framedTexts(QStringLiteral("alertNBTables"),
                            {QStringLiteral("Pour 10 dominos, choisis au moins 1 table"),
                             QStringLiteral("Pour 14 dominos, choisis au moins 2 tables"),
                             QStringLiteral("Pour 18 dominos, choisis au moins 3 tables")},
                            20, false, palette::highlight, TextField::Anchor::Right, assets::TextStyle::Line);
    alert->setPos(tablesCard.right() - 30, tablesCard.top() + 30);
    alert->setMouseEnabled(false);
    o->addChild(alert);
    // Half the block's width to the left centres it: 610 wide, it starts at -305. Its top is at
    // -290 + 56 = -234 and its height 224, so it ends at -10, 14 units above the bottom of the
    // tables card at 4.
    assets::addTableBoxes(o, QPointF(-assets::kTableBoxesWidth / 2, tablesCard.top() + 56));

    // The switch on the left, the summary of past games on the right.
    const QRectF switchCard(-472, 16, 464, 140), summary = assets::kSummaryArea;
    cadre->addRoundedRect(switchCard, 26, withAlpha(palette::night, 0.55));
    auto* sw = makeSwitch();
    // Three segments of 130 make 390, and the card is 464 wide: the 74 left over give 37 on either
    // side.
    sw->setPos(switchCard.left() + 37, switchCard.top() + 8);
    o->addChild(sw);
    assets::addSummaryTiles(o, summary);

    // The badge row.
    const QRectF badgesCard(-472, 168, 944, 122);
    cadre->addRoundedRect(badgesCard, 26, withAlpha(palette::night, 0.55));
    auto* tb = assets::text(QStringLiteral("titreBadges"), QStringLiteral("Mes badges"), 24, true,
                            palette::primary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    tb->setPos(badgesCard.left() + 30, badgesCard.center().y());
    o->addChild(tb);
    // The first badge stands at -472 + 220 = -252 and the eighth at -252 + 7 × 96 = 420, which
    // leaves 52 units between its centre and the card's right edge. The 220 leaves room for the
    // title.
    const double spacing = 96, x0 = badgesCard.left() + 220;
    for (int i = 1; i <= 8; ++i) {
        // Badges 1 to 4 carry a score label, read at index i - 1; value() gives an empty label
        // rather than failing if the list is shorter. Badges 5 to 8 are of the other kind and stay
        // on frame 1.
        Clip* b = i <= 4 ? assets::makeBadgeS(scoreBadgeLabelsD().value(i - 1)) : assets::makeBadgeP();
        // gestionBadgesScoresD finds the badges by this name and skips a missing one without a
        // word.
        b->setName(QStringLiteral("badge%1").arg(i));
        b->gotoFrame(i <= 4 ? i : 1);
        // As large as the row allows: the face texts keep 18 px at 1024 x 768.
        b->setScaleXY(0.96);
        b->setPos(x0 + (i - 1) * spacing, badgesCard.center().y() - 4);
        b->setMouseEnabled(false);
        o->addChild(b);
    }

    // Both start buttons, the active and the disabled one, stand at the same place, so that
    // swapping them moves nothing on the card.
    o->addChild(
         assets::startButton(QStringLiteral("btDemarrer"), QStringLiteral("C'est parti !"), true, false))
        ->setPos(0, 334);
    o->addChild(
         assets::startButton(QStringLiteral("btDisabled"), QStringLiteral("C'est parti !"), false, false))
        ->setPos(0, 334);
    return o;
}

// ------------------------------------------------------------------ DominoTables

Clip* makeDominoTables() {
    auto* b = new Clip(QStringLiteral("DominoTables"));
    // Invisible, it fixes the board's extent to kBoardWidth by kBoardHeight around the origin.
    b->addRect(QRectF(-kBoardWidth / 2, -kBoardHeight / 2, kBoardWidth, kBoardHeight), Qt::transparent);
    // The header strip: quit, title, try and time, gather-back and verify.
    const QRectF head(-500, -378, 1000, 80);
    addCard(b, head, 30, cardGradient(head), palette::outline);
    // The strip runs from -378 to -298, so y is -338; the buttons, the title and both capsules are
    // lined up on it.
    const double y = head.center().y();
    b->addChild(roundButton(QStringLiteral("btQuitter"), assets::crossPath(22), palette::card, kButtonH))
        ->setPos(head.left() + 44, y);
    addDominoIcon(b, QPointF(head.left() + 118, y));
    auto* titre = assets::text(QStringLiteral("titre"), QStringLiteral("Dominos"), 30, true, palette::primary,
                               engine::TextField::Anchor::Left, assets::TextStyle::Line);
    titre->setPos(head.left() + 154, y);
    b->addChild(titre);

    // Try and time, each in a small dark capsule.
    auto capsule = [&](double x, double w, const QString& titleName, const QString& title,
                       const QString& field, const QString& sample, const QColor& accent) {
        // A height of 52 with a radius of 26 makes fully round ends. The title hangs from the left
        // edge and the value from the right one, 18 units in, so a longer value grows towards the
        // title and not out of the capsule.
        const QRectF r(x, y - 26, w, 52);
        b->addRoundedRect(r, 26, withAlpha(palette::night, 0.7), QPen(withAlpha(accent, 0.7), 2));
        auto* t = assets::text(titleName, title, 20, false, palette::secondary,
                               engine::TextField::Anchor::Left, assets::TextStyle::Line);
        t->setPos(r.left() + 18, y);
        b->addChild(t);
        auto* v =
            assets::text(field, sample, 28, true, accent, TextField::Anchor::Right, assets::TextStyle::Line);
        v->setPos(r.right() - 18, y);
        b->addChild(v);
    };
    // The capsules are placed by their left edge: this one covers -186 to -36 and the next starts
    // at -26, 10 units further on.
    capsule(-186, 150, QStringLiteral("titreEssais"), QStringLiteral("Essai"), QStringLiteral("nbEssais"),
            QStringLiteral("1"), palette::answer);
    // afficheBilanD copies the text of "duree" into the results window, so this name has to stay
    // the same on both sides.
    capsule(-26, 194, QStringLiteral("titreDuree"), QStringLiteral("Temps"), QStringLiteral("duree"),
            QStringLiteral("00:00"), palette::highlight);

    b->addChild(assets::pillButton(QStringLiteral("btReplace"), QStringLiteral("Ranger"), 146, kButtonH,
                                   palette::card, palette::primary, 23, assets::PillStyle::Lifted))
        ->setPos(254, y);
    b->addChild(assets::pillButton(QStringLiteral("btVerifier"), QStringLiteral("Vérifier"), 164, kButtonH,
                                   palette::right, palette::night, 25, assets::PillStyle::Lifted))
        ->setPos(412, y);
    return b;
}

// ------------------------------------------------------------------ tracks

Clip* makePiste(int n) {
    // The name carries the number of dominoes and matches the one under which the track is
    // registered below.
    auto* p = new Clip(QStringLiteral("piste_%1").arg(n));
    const QList<Slot> places = trackSlots(n);
    const double L = kDominoLength, T = kDominoThickness;
    // The road under the slots: one rounded band per slot, slightly inside it,
    // so the track's extent is exactly its slots'.
    for (const Slot& s : places) {
        // The band is drawn in the track's own axes without being turned, so a slot standing at 90
        // or 270 degrees has to swap length and thickness here. Any other turn is drawn lying.
        const bool vertical = s.tourne == 90 || s.tourne == 270;
        const QRectF r =
            vertical ? QRectF(s.x - T / 2, s.y - L / 2, T, L) : QRectF(s.x - L / 2, s.y - T / 2, L, T);
        p->addRoundedRect(r.adjusted(2, 2, -2, -2), 20, withAlpha(palette::night, 0.75));
    }
    // Slots are numbered from 1 in the order of trackSlots: index 0 becomes "domino1", and the
    // last is "domino" followed by the size of the list.
    for (int i = 0; i < int(places.size()); ++i) {
        const Slot& s = places[i];
        auto* slot = new Clip(QStringLiteral("domino%1").arg(i + 1));
        // Drawn lying left to right; the slot's own turn points it along the chain.
        const QRectF r(-L / 2 + 6, -T / 2 + 6, L - 12, T - 12);
        slot->addRoundedRect(r, 18, withAlpha(palette::idle, 0.45),
                             QPen(withAlpha(palette::secondary, 0.55), 3, Qt::DashLine, Qt::RoundCap));
        slot->addRect(QRectF(-1.5, r.top() + 14, 3, r.height() - 28), withAlpha(palette::secondary, 0.35));
        // A chevron on the calc half: the way the chain runs.
        QPainterPath chevron;
        // Centred close to L / 4, the middle of the right half, where makeDomino writes the
        // calculation. The tip lies 8 units beyond that point and the tails 10 before it.
        chevron.moveTo(L / 4 - 10, -16);
        chevron.lineTo(L / 4 + 8, 0);
        chevron.lineTo(L / 4 - 10, 16);
        slot->addShape(
            chevron, Qt::NoBrush,
            QPen(withAlpha(palette::highlight, 0.6), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        slot->setPos(s.x, s.y);
        slot->setRotationDeg(s.tourne);
        // The turn is also kept as a plain value on the slot, beside the rotation that draws it.
        slot->setProperty("tourne", s.tourne);
        slot->setMouseEnabled(false);
        p->addChild(slot);
    }
    // The track and its slots are places to lay dominoes on, not things to press, so they take no
    // pointer input.
    p->setMouseEnabled(false);
    p->setMouseChildren(false);
    return p;
}

// ------------------------------------------------------------------ Domino

Clip* makeDomino() {
    // Drawn lying around its centre, so that turning the clip spins it in place: the result is on
    // the left half, the calculation on the right. The children's names are what other code finds
    // them by, such as uprightTexts with "res" and "calc".
    auto* d = new Clip(QStringLiteral("Domino"));
    const double L = kDominoLength, T = kDominoThickness;
    const QRectF r(-L / 2, -T / 2, L, T);
    // From the top left to the bottom left corner, so the colour changes downwards only.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kIvory);
    g.setColorAt(1, kIvoryShade);
    // The shadow is the same shape 6 units lower, drawn first so that the face covers all but its
    // lower edge.
    d->addRoundedRect(r.translated(0, 6), 20, withAlpha(palette::night, 0.6));
    d->addRoundedRect(r.adjusted(1, 1, -1, -1), 20, g, QPen(palette::outline, 2));
    // The res half carries a soft cyan wash, the calc half a violet one: the
    // two colours meet where a calculation touches its result.
    d->addRoundedRect(QRectF(-L / 2 + 8, -T / 2 + 8, L / 2 - 14, T - 16), 14,
                      withAlpha(palette::highlight, 0.22));
    // Mirrors the wash on the left: that one runs from -L / 2 + 8 to -6, this one from 6 to L / 2
    // - 8, leaving 12 units in the middle for the dividing bar.
    d->addRoundedRect(QRectF(6, -T / 2 + 8, L / 2 - 14, T - 16), 14, withAlpha(palette::answer, 0.2));
    d->addRect(QRectF(-2, -T / 2 + 12, 4, T - 24), palette::outline);
    d->addEllipse(QRectF(-7, -7, 14, 14), palette::outline);

    // Each text keeps well clear of the centre dot, three-digit products too.
    auto* res = assets::text(QStringLiteral("res"), QStringLiteral("0"), 54, true, kInk,
                             TextField::Anchor::Center, assets::TextStyle::Line);
    res->setMaxWidth(kHalfText);
    res->setPos(-L / 4, 0);
    d->addChild(res);
    auto* calc = assets::text(QStringLiteral("calc"), QStringLiteral("0 × 0"), 40, true,
                              QColor(0x3A, 0x2F, 0x7A), TextField::Anchor::Center, assets::TextStyle::Line);
    // Tight spaces around the sign keep "12 × 13" large in half a domino.
    QFont tight = calc->font();
    // The 40 repeats the size given to the text above and must change with it. Each space loses
    // 0.14 × 40 = 5.6 units, so the two in "12 × 13" save 11.2; the letters then close up to 96
    // percent of their normal spacing.
    tight.setWordSpacing(-0.14 * 40);
    tight.setLetterSpacing(QFont::PercentageSpacing, 96);
    calc->setFont(tight);
    calc->setMaxWidth(kHalfText);
    calc->setPos(L / 4, 0);
    d->addChild(calc);

    // An invisible square on the domino's centre. Being square, it covers the same ground after
    // any quarter turn, whereas the domino's outline swaps its length and thickness.
    auto* cible = new Clip(QStringLiteral("cible"));
    cible->addRect(QRectF(-kCibleSide / 2, -kCibleSide / 2, kCibleSide, kCibleSide), Qt::transparent);
    cible->setMouseEnabled(false);
    d->addChild(cible);
    auto* id = assets::text(QStringLiteral("id"), QString(), 18, false, kInk, TextField::Anchor::Center,
                            assets::TextStyle::Line);
    // Holds text for the code rather than for the pupil, so it stays hidden.
    id->setVisible(false);
    d->addChild(id);

    // A press on a text or on the bar counts for the domino as a whole, which is what gets
    // dragged.
    d->setMouseChildren(false);
    d->setButtonMode(true);
    return d;
}

// Reads the rotation as it stands at the call, so it has to be called again after the domino
// turns. The texts are set to 0 or 180 outright, not turned further, so repeating the call changes
// nothing.
void uprightTexts(Clip* domino) {
    if (!domino) return;
    // fmod keeps the sign of its argument, hence the added turn: -90 becomes 270 and -450 becomes
    // -90, then 270 as well.
    const double a = std::fmod(std::fmod(domino->rotationDeg(), 360.0) + 360.0, 360.0);
    // Past a quarter turn either way the texts would read upside down.
    const double flip = a > 90.5 && a < 269.5 ? 180 : 0;
    // Both texts turn about their own position, so they stay in their half of the domino.
    for (const char* name : {"res", "calc"})
        if (Clip* t = domino->child(QString::fromLatin1(name))) t->setRotationDeg(flip);
}

// ------------------------------------------------------------------ ErreurD

Clip* makeErreurD() {
    auto* c = new Clip(QStringLiteral("ErreurD"));
    // Centred on the origin; the mark and the texts are measured from the top edge and the button
    // from the bottom one, so a new kErreurHeight changes the space between them.
    const QRectF r(-kErreurWidth / 2, -kErreurHeight / 2, kErreurWidth, kErreurHeight);
    addCard(c, r, 36, cardGradient(r), palette::wrong);
    // A pink disc with a tilted domino: something is out of place.
    c->addEllipse(QRectF(-52, r.top() + 26, 104, 104), withAlpha(palette::wrong, 0.25),
                  QPen(palette::wrong, 4));
    // Two separate strokes, the second moveTo lifting the pen. They cross at r.top() + 78, the
    // centre of the disc, which starts at 26 and is 104 high.
    QPainterPath mark;
    mark.moveTo(-18, r.top() + 60);
    mark.lineTo(18, r.top() + 96);
    mark.moveTo(18, r.top() + 60);
    mark.lineTo(-18, r.top() + 96);
    c->addShape(mark, Qt::NoBrush, QPen(palette::wrong, 9, Qt::SolidLine, Qt::RoundCap));
    auto* titre = assets::text(QStringLiteral("titre"), QStringLiteral("Pas encore !"), 34, true,
                               palette::primary, TextField::Anchor::Center, assets::TextStyle::Line);
    titre->setPos(0, r.top() + 164);
    c->addChild(titre);
    auto* msg = assets::text(QStringLiteral("message"),
                             QStringLiteral("Des calculs ne touchent pas leur résultat. Essaie encore !"), 22,
                             false, palette::secondary, TextField::Anchor::Center);
    // Wraps the message with 35 units to spare on either side of the window.
    msg->setMultiline(true, kErreurWidth - 70);
    msg->setPos(0, r.top() + 194);
    msg->setMouseEnabled(false);
    c->addChild(msg);
    c->addChild(assets::pillButton(QStringLiteral("btContinuer"), QStringLiteral("Je réessaie"), 260, 68,
                                   palette::wrong, palette::night, 26, assets::PillStyle::Lifted))
        ->setPos(0, r.bottom() - 56);
    return c;
}

// ------------------------------------------------------------------ BilanD

Clip* makeBilanD() {
    // The common results panel brings the title and a child named "tuiles", on which the tiles are
    // drawn. The field names "duree", "nbEssai", "score" and "tablesUtil" are those afficheBilanD
    // writes to; since setText passes over an unknown name, a renamed field would keep its sample
    // text on display.
    auto* c = resultsPanel(QStringLiteral("BilanD"), QStringLiteral("Bravo !"));
    Clip* tiles = c->child(QStringLiteral("tuiles"));
    // The time and the tries side by side, the score under them, then the tables.
    const double colLeft = ResultsColumn::left, gap = 12, tileW = (ResultsColumn::width - gap) / 2,
                 tileH = 92, top = ResultsColumn::top;
    addValueTile(tiles, c, QRectF(colLeft, top, tileW, tileH), QStringLiteral("titreDuree"),
                 QStringLiteral("Temps"), QStringLiteral("duree"), QStringLiteral("00:00"), 32,
                 palette::highlight);
    addValueTile(tiles, c, QRectF(colLeft + tileW + gap, top, tileW, tileH), QStringLiteral("titreEssai"),
                 QStringLiteral("Essais"), QStringLiteral("nbEssai"), QStringLiteral("1"), 36,
                 palette::answer);
    addValueTile(tiles, c, QRectF(colLeft, top + tileH + gap, ResultsColumn::width, tileH),
                 QStringLiteral("titreScore"), QStringLiteral("Score"), QStringLiteral("score"),
                 QStringLiteral("0"), 40, palette::right);
    // Takes the height that remains under two rows of tiles and their gaps, 2 × (92 + 12) = 208
    // units below the top. Taller tiles would make this row thinner.
    const QRectF tablesRow(colLeft, top + 2 * (tileH + gap), ResultsColumn::width,
                           ResultsColumn::bottom - top - 2 * (tileH + gap));
    tiles->addRoundedRect(tablesRow, 22, withAlpha(palette::night, 0.6),
                          QPen(withAlpha(palette::outline, 0.9), 2));
    auto* tt = assets::text(QStringLiteral("titreTables"), QStringLiteral("Tables"), 20, false,
                            palette::secondary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    tt->setPos(tablesRow.left() + 16, tablesRow.center().y());
    c->addChild(tt);
    auto* tables = assets::text(QStringLiteral("tablesUtil"), QStringLiteral("2,3"), 22, true,
                                palette::primary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    // The list starts 88 units into the row, so a limit of the width less 100 leaves 12 units free
    // on the right.
    tables->setMaxWidth(tablesRow.width() - 100);
    tables->setPos(tablesRow.left() + 88, tablesRow.center().y());
    c->addChild(tables);
    return c;
}

namespace {
// Found by name like every other piece.
const bool registered = [] {
    // Runs while the program's static objects are set up; the bool exists so that this happens.
    // The makers are handed over here, not called, so no piece is built yet.
    assets::registerAsset(QStringLiteral("Options3"), makeOptions3);
    assets::registerAsset(QStringLiteral("DominoTables"), makeDominoTables);
    // n is captured by value, so every track's maker keeps its own number of dominoes after the
    // loop has ended.
    for (int n : kNbDominos)
        assets::registerAsset(QStringLiteral("piste_%1").arg(n), [n] { return makePiste(n); });
    assets::registerAsset(QStringLiteral("Domino"), makeDomino);
    assets::registerAsset(QStringLiteral("ErreurD"), makeErreurD);
    assets::registerAsset(QStringLiteral("BilanD"), makeBilanD);
    return true;
}();
} // namespace

} // namespace dominoes::art
