// The options panel of the Tables quiz: tables, number of questions, time per
// question, kinds of calculation, and the buttons around them.
#include "games/common/option1.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "games/common/options_header.h"
#include "games/common/table_boxes.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

const QRectF kCard(-500, -376, 1000, 752);
constexpr double kButtonH = 64;

} // namespace

namespace {

// A tick box: frame 1 ticked (green with a dark tick), frame 2 empty.
Clip* makeTickBox(const QString& name) {
    auto* c = new Clip(name);
    c->setTotalFrames(2);
    const QRectF r(-19, -19, 38, 38);
    c->addRoundedRect(r, 11, palette::right, Qt::NoPen, 1);
    c->addShape(tickPath(20), Qt::NoBrush,
                QPen(palette::night, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), 1);
    c->addRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 10, palette::night, QPen(palette::secondary, 3), 2);
    c->setMouseEnabled(false);
    return c;
}

// One kind of calculation: a card with its name and an example; the tick box
// lies on it but lets the presses through to the card.
Clip* makeKindButton(const QString& name, const QString& kind, const QString& example, const QRectF& r) {
    auto* bt = new Clip(name);
    bt->addRoundedRect(r, 20, palette::card, QPen(palette::outline, 2));
    auto* t = text(QStringLiteral("label"), kind, 23, true, palette::primary, engine::TextField::Anchor::Left,
                   TextStyle::Line);
    t->setPos(r.left() + 70, r.center().y());
    bt->addChild(t);
    auto* ex = text(QStringLiteral("exemple"), example, 23, false, palette::secondary,
                    TextField::Anchor::Right, TextStyle::Line);
    ex->setPos(r.right() - 22, r.center().y());
    bt->addChild(ex);
    bt->setMouseChildren(false);
    bt->setButtonMode(true);
    return bt;
}

} // namespace

Clip* makeSelectType(const QRectF& area) {
    auto* st = new Clip(QStringLiteral("selectType"));
    // The ring round the block, white so that its tint is its colour.
    auto* pulse = st->addChild(new Clip(QStringLiteral("pulse")));
    // A dot and a strip by the title: it says valid or not without framing
    // the block as if it were the chosen one.
    pulse->addEllipse(QRectF(30 - 7, 34 - 7, 14, 14), Qt::white);
    pulse->addRoundedRect(QRectF(48, 52, 120, 5), 2.5, Qt::white);
    pulse->setMouseEnabled(false);
    pulse->setTint(palette::right);

    auto* titre = text(QStringLiteral("titre"), QStringLiteral("Type de calculs"), 24, true, palette::primary,
                       engine::TextField::Anchor::Left, TextStyle::Line);
    titre->setPos(48, 34);
    st->addChild(titre);

    // The two kinds one above the other, in the middle of the block.
    const double w = area.width() - 2 * 24, h = 72, gap = 16;
    const double top = 60 + (area.height() - 60 - (2 * h + gap)) / 2;
    const QRectF r1(24, top, w, h), r2(24, top + h + gap, w, h);
    st->addChild(makeKindButton(QStringLiteral("bt01"), QStringLiteral("Calculs directs"),
                                QStringLiteral("7 × 8 = ?"), r1));
    st->addChild(makeKindButton(QStringLiteral("bt02"), QStringLiteral("Calculs à trous"),
                                QStringLiteral("7 × ? = 56"), r2));
    auto* direct = st->addChild(makeTickBox(QStringLiteral("direct")));
    direct->setPos(r1.left() + 38, r1.center().y());
    auto* indirect = st->addChild(makeTickBox(QStringLiteral("indirect")));
    indirect->setPos(r2.left() + 38, r2.center().y());
    st->setPos(area.topLeft());
    return st;
}

QRectF option1Card() {
    return kCard;
}

Clip* makeOption1() {
    return makeOption1For({QStringLiteral("Tables"), 1, true, true});
}

Clip* makeOption1For(const OptionsHeader& header) {
    auto* o = new Clip(QStringLiteral("Option1"));
    // A clear frame fixes the panel's extent; the card lies inside it.
    o->addRect(QRectF(-kOption1Width / 2, -kOption1Height / 2, kOption1Width, kOption1Height),
               Qt::transparent);
    QLinearGradient g(kCard.topLeft(), kCard.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    addCard(o, kCard, 36, g, palette::outline);

    addOptionsHeader(o, header);

    // The tables.
    const QRectF tablesCard(-472, -290, 944, 294);
    auto* cadre = o->addChild(new Clip(QStringLiteral("cadreTables")));
    cadre->addRoundedRect(tablesCard, 26, withAlpha(palette::night, 0.55));
    cadre->setMouseEnabled(false);
    auto* tt = text(QStringLiteral("titreTables"), QStringLiteral("Choisis tes tables"), 24, true,
                    palette::primary, engine::TextField::Anchor::Left, TextStyle::Line);
    tt->setPos(tablesCard.left() + 30, tablesCard.top() + 30);
    o->addChild(tt);
    QStringList hints;
    for (int n = 1; n <= kNbQuestionsPositions; ++n)
        hints << QStringLiteral("Pour %1 questions, choisis au moins %2 %3")
                     .arg(10 * n)
                     .arg(n)
                     .arg(n == 1 ? QStringLiteral("table") : QStringLiteral("tables"));
    auto* alert = framedTexts(QStringLiteral("alertNBTables"), hints, 20, false, palette::highlight,
                              TextField::Anchor::Right, TextStyle::Line);
    alert->setPos(tablesCard.right() - 30, tablesCard.top() + 30);
    alert->setMouseEnabled(false);
    alert->gotoFrame(2);
    o->addChild(alert);
    addTableBoxes(o, QPointF(-kTableBoxesWidth / 2, tablesCard.top() + 56));

    // The two switches on the left, the kinds of calculation on the right.
    const QRectF questionsCard(-472, 16, 464, 128), delaiCard(-472, 154, 464, 128), kinds(4, 16, 468, 266);
    for (const QRectF& r : {questionsCard, delaiCard, kinds})
        cadre->addRoundedRect(r, 26, withAlpha(palette::night, 0.55));
    auto* nbq =
        makeSwitch(QStringLiteral("switchNbQuestions"), QStringLiteral("Nombre de questions"),
                   {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")},
                   {100, 100, 100, 100});
    nbq->setPos(questionsCard.left() + 32, questionsCard.top() + 4);
    nbq->gotoFrame(2);
    o->addChild(nbq);
    auto* delai = makeSwitch(QStringLiteral("switchDelaiT"), QStringLiteral("Temps par question"),
                             {QStringLiteral("5 s"), QStringLiteral("10 s"), QStringLiteral("15 s"),
                              QStringLiteral("20 s"), QStringLiteral("sans limite")},
                             {70, 72, 72, 72, 136});
    delai->setPos(delaiCard.left() + 20, delaiCard.top() + 4);
    delai->gotoFrame(2);
    o->addChild(delai);
    o->addChild(makeSelectType(kinds));

    // Start, with its cover on top.
    o->addChild(startButton(QStringLiteral("btDemarrer"), QStringLiteral("C'est parti !"), true))
        ->setPos(0, 334);
    o->addChild(startButton(QStringLiteral("btDisabled"), QStringLiteral("C'est parti !"), false))
        ->setPos(0, 334);
    return o;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("Option1"), makeOption1},
});
} // namespace

} // namespace assets
