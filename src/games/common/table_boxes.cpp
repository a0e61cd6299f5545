/*
 * Draws the table picker: twelve number keys, 2 to 13, in two rows of six, above a row of three
 * buttons. Everything is added straight to the panel given, and a standalone piece wraps the same
 * layout in its own clip. No click is connected here: keys and buttons are reached by their names,
 * coche2 to coche13, btAll, btNo and btAlea. Keys start in the unselected look, whose offsets and
 * tints come from shared constants.
 */
#include "games/common/table_boxes.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/assets.h"
#include "ui/builders.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QPainterPath>

namespace assets {

namespace {

// Box geometry, in the box's own units. The box's origin sits right of the
// centre of its background so that the look offsets of the number (−21.7
// unselected, −8 chosen) centre it alone, or beside the check mark.
constexpr double kBoxW = 90, kBoxH = 64, kBoxRadius = 18;
// The background runs from -66.7 to 23.3, so its centre is -66.7 + 45 = -21.7.
constexpr double kFondLeft = -66.7;
constexpr double kGapX = 14, kGapY = 14;
constexpr int kColumns = 6;
// Measured from the top of the grid: two rows of 64 and the 14 between them make 142, then 22 of
// space, so the buttons start at 164.
constexpr double kButtonsTop = 2 * kBoxH + kGapY + 22;
constexpr double kButtonH = 60, kButtonGap = 16;

// Builds one key in its unselected state. The shadow is drawn on the key itself, so it stays
// beneath the background, number and check mark, which are children added in that order.
engine::Clip* makeBox(int table) {
    auto* box = new engine::Clip(QStringLiteral("coche%1").arg(table));
    const QRectF r(kFondLeft, -kBoxH / 2, kBoxW, kBoxH);
    // A soft shadow under the background, so the box reads as a key to press.
    QColor shadow = palette::night;
    shadow.setAlphaF(0.6f);
    box->addRoundedRect(r.translated(0, 4), kBoxRadius, shadow);
    // The press area is the background alone; the strip of shadow showing below it is left out.
    box->setHitArea(r);
    box->setMouseChildren(false);
    box->setButtonMode(true);

    auto* fond = box->addChild(new engine::Clip(QStringLiteral("fond")));
    fond->addRoundedRect(r, kBoxRadius, Qt::white);
    // The shape is white and takes its colour from the tint, as the number does, so a change of
    // state needs no redrawing.
    fond->setTint(palette::idle);

    auto* val = new engine::TextField(QStringLiteral("val"));
    box->addChild(val);
    val->setFont(font(32, true));
    val->setAnchor(engine::TextField::Anchor::Center);
    val->setVerticalCenter(true);
    val->setColor(Qt::white);
    val->setText(QString::number(table));
    val->setX(kTableBoxUnselected.valX);
    val->setTint(kTableBoxUnselected.valTint);

    // The check mark: a light disc with a dark tick, left of the number. It
    // slides in from the left as it fades in.
    auto* coche = box->addChild(new engine::Clip(QStringLiteral("coche")));
    // The disc's place is part of the drawing, centred at -27 inside its clip. The clip's own x is
    // therefore free to hold just the slide offset, and its alpha the fade.
    const double cx = -27, rad = 10.5;
    coche->addEllipse(QRectF(cx - rad, -rad, 2 * rad, 2 * rad), Qt::white);
    QPen tickPen(palette::night, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    coche->addShape(tickPath(11, {cx, 0}), Qt::NoBrush, tickPen);
    coche->setX(kTableBoxUnselected.cocheX);
    coche->setAlpha(kTableBoxUnselected.cocheAlpha);

    // The cast gives the list a single element type, which the loop needs to deduce it. With these
    // parts deaf to the mouse, a press belongs to the whole key.
    for (auto* c : {fond, static_cast<engine::Clip*>(val), coche})
        c->setMouseEnabled(false);
    return box;
}

enum class Icon { All, None, Random };

// Each icon is drawn around its own origin within a radius of 14, so a button can place any of
// them by its centre.
engine::Clip* makeIcon(Icon kind) {
    auto* icon = new engine::Clip(QStringLiteral("icone"));
    const double rad = 14;
    switch (kind) {
    case Icon::All: {
        icon->addEllipse(QRectF(-rad, -rad, 2 * rad, 2 * rad), palette::right);
        QPen pen(palette::night, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        icon->addShape(tickPath(14), Qt::NoBrush, pen);
        break;
    }
    case Icon::None: {
        QPen ring(palette::secondary, 3);
        // The ring is inset by 1.5, half its pen width, so that its outer edge reaches 14 like the
        // other icons.
        icon->addEllipse(QRectF(-rad + 1.5, -rad + 1.5, 2 * rad - 3, 2 * rad - 3), Qt::NoBrush, ring);
        break;
    }
    case Icon::Random: {
        const QRectF die(-rad, -rad, 2 * rad, 2 * rad);
        icon->addRoundedRect(die, 7, palette::highlight);
        for (QPointF d : {QPointF(-6.5, -6.5), QPointF(0, 0), QPointF(6.5, 6.5)})
            icon->addEllipse(QRectF(d.x() - 3, d.y() - 3, 6, 6), palette::night);
        break;
    }
    }
    return icon;
}

// A pill button with an icon and a word, its origin at its centre.
engine::Clip* makeButton(const QString& name, const QString& label, Icon icon, double width) {
    auto* bt = new engine::Clip(name);
    const QRectF r(-width / 2, -kButtonH / 2, width, kButtonH);
    QColor shadow = palette::night;
    shadow.setAlphaF(0.6f);
    bt->addRoundedRect(r.translated(0, 4), kButtonH / 2, shadow);
    bt->addRoundedRect(r, kButtonH / 2, palette::card, QPen(palette::outline, 2));
    bt->setMouseChildren(false);
    bt->setButtonMode(true);

    auto* text = new engine::TextField(QStringLiteral("label"));
    text->setFont(font(24, true));
    text->setColor(palette::primary);
    text->setVerticalCenter(true);
    // Font and text must be set before the width is measured below, or the icon and word would be
    // off centre.
    text->setText(label);
    const double iconW = 28, gap = 12;
    // Icon, gap and word are centred as one group. For a word 80 wide the group is 120: left is
    // -60, the icon's centre -46 and the word starts at -20.
    const double left = -(iconW + gap + text->textWidth()) / 2;
    auto* ic = bt->addChild(makeIcon(icon));
    ic->setX(left + iconW / 2);
    bt->addChild(text);
    text->setX(left + iconW + gap);
    return bt;
}

} // namespace

// topLeft is the visible top left corner of the first key's background, not the origin of a clip.
void addTableBoxes(engine::Clip* panel, const QPointF& topLeft) {
    for (int t = 2; t <= 13; ++t) {
        const int i = t - 2;
        auto* box = panel->addChild(makeBox(t));
        // Subtracting kFondLeft makes up for the key's off-centre origin. Table 9 has i = 7, so
        // column 1 and row 1: its background starts 104 right of topLeft and 78 below it.
        box->setPos(topLeft.x() + (i % kColumns) * (kBoxW + kGapX) - kFondLeft,
                    topLeft.y() + (i / kColumns) * (kBoxH + kGapY) + kBoxH / 2);
    }
    // Three buttons and the two gaps of 16 between them fill kTableBoxesWidth exactly.
    const double w = (kTableBoxesWidth - 2 * kButtonGap) / 3;
    struct ButtonDef {
        const char* name;
        const char* label;
        Icon icon;
    };
    const ButtonDef buttons[] = {{"btAll", "Toutes", Icon::All},
                                 {"btNo", "Aucune", Icon::None},
                                 {"btAlea", "Au hasard", Icon::Random}};
    for (int i = 0; i < 3; ++i) {
        auto* bt = panel->addChild(makeButton(QString::fromLatin1(buttons[i].name),
                                              QString::fromUtf8(buttons[i].label), buttons[i].icon, w));
        // A button's origin is its centre, hence the added half width and half height.
        bt->setPos(topLeft.x() + i * (w + kButtonGap) + w / 2, topLeft.y() + kButtonsTop + kButtonH / 2);
    }
}

engine::Clip* makeTableBoxes() {
    auto* piece = new engine::Clip(QStringLiteral("TableBoxes"));
    addTableBoxes(piece);
    return piece;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("TableBoxes"), makeTableBoxes},
});
} // namespace

} // namespace assets
