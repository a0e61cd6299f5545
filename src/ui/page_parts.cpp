/*
 * Assembles the parts the pupil's pages share: a gradient card, a close button, tabs and a
 * two-choice question window. The tabs take their size from the same constants as the function
 * that places them, so a heading and the buttons beside it line up. The question window is built
 * on the same card as the pages, and its pills carry the names given by the caller.
 */
#include "ui/page_parts.h"

#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace assets::pages {

using engine::Clip;
using engine::TextField;

void addPageCard(Clip* c, double w, double h, double radius) {
    auto* fond = c->addChild(new Clip(QStringLiteral("fond")));
    const QRectF r(-w / 2, -h / 2, w, h);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x2E, 0x37, 0x57));
    g.setColorAt(1, palette::night);
    // The outline is 3 units wide and centred on its path, so pulling the rectangle in by 1.5
    // makes its outer edge fall exactly on w x h.
    fond->addRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, g, QPen(palette::outline, 3));
    fond->setDropShadow(softShadow());
    fond->setMouseEnabled(false);
}

Clip* pageCloseButton(const QString& name) {
    auto* b = closeButton(name);
    b->setProperty(kKeepClearOfBanners, true);
    return b;
}

// Tabs start 40 units in from the page's left edge and step by 210 + 16 = 226: on a page 1000
// wide, tab 0 is at -460 and tab 1 at -234.
double tabX(int i, double pageWidth) {
    return -pageWidth / 2 + 40 + i * (kTabW + kTabGap);
}

Clip* headingTab(const QString& name, const QString& title) {
    auto* c = new Clip(name);
    c->setTotalFrames(2);
    const QRectF r(0, 0, kTabW, kTabH);
    c->addRoundedRect(r, kTabH / 2, palette::card, QPen(palette::outline, 2), 1);
    c->addRoundedRect(r, kTabH / 2, palette::highlight, Qt::NoPen, 2);
    // The title exists twice, each copy tied to one frame, so that changing frame swaps the text
    // colour along with the background.
    auto* idle = text(QStringLiteral("titre"), title, 22, true, palette::primary, TextField::Anchor::Center,
                      TextStyle::Caption);
    idle->setVerticalCenter(true);
    idle->setPos(kTabW / 2, kTabH / 2);
    c->addChild(idle);
    c->setChildFrames(idle, {1});
    auto* on = text(QStringLiteral("titreActif"), title, 22, true, palette::night, TextField::Anchor::Center,
                    TextStyle::Caption);
    on->setVerticalCenter(true);
    on->setPos(kTabW / 2, kTabH / 2);
    c->addChild(on);
    c->setChildFrames(on, {2});
    c->setMouseEnabled(false);
    return c;
}

Clip* tabButton(const QString& name, const QString& title) {
    auto* b = pillButton(name, title, kTabW, kTabH, palette::card, palette::primary, 22);
    // The pill's own shapes are dropped for an outlined one that matches the idle heading; its
    // label is a child and stays.
    b->clearShapes();
    b->addRoundedRect(QRectF(0, 0, kTabW, kTabH), kTabH / 2, palette::card, QPen(palette::outline, 2));
    // The press area reaches 4 units past each side, which leaves 8 of the 16-unit gap between
    // neighbouring tabs free.
    b->setHitArea(QRectF(-4, -6, kTabW + 8, kTabH + 12));
    b->setMouseChildren(false);
    b->setButtonMode(true);
    return b;
}

Clip* questionWindow(const QString& name, double w, double h, const QString& title, const QString& line,
                     const Choice& left, const Choice& right) {
    auto* win = new Clip(name);
    addPageCard(win, w, h, 32);
    const auto centred = [](const QString& childName, const QString& value, double px, bool bold,
                            const QColor& colour, double y) {
        auto* t = text(childName, value, px, bold, colour, TextField::Anchor::Center);
        t->setVerticalCenter(true);
        t->setPos(0, y);
        t->setMouseEnabled(false);
        return t;
    };
    win->addChild(centred(QStringLiteral("titre"), title, 30, true, palette::primary, -62));
    win->addChild(centred(QStringLiteral("texte"), line, 19, false, palette::secondary, -24));
    // Sizes and offsets are fixed whatever w and h are: the pills span -210 to 210 across, 20
    // apart, and end at y = 76, so the card must be larger than that.
    const double bw = 200, bh = 64, by = 12;
    auto* stay = pillButton(left.name, left.label, bw, bh, palette::right, palette::night, 24);
    stay->setPos(-bw - 10, by);
    auto* go = pillButton(right.name, right.label, bw, bh, palette::wrong, palette::night, 24);
    go->setPos(10, by);
    win->addChild(stay);
    win->addChild(go);
    return win;
}

} // namespace assets::pages
