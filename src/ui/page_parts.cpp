#include "ui/page_parts.h"

#include "ui/common.h"
#include "ui/palette.h"

#include <QPainterPath>

namespace assets::pages {

using engine::Clip;
using engine::TextField;

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}

engine::DropShadow softShadow(double distance, double blur) {
    return engine::DropShadow{QColor(0x0B, 0x0E, 0x18), 0.55, blur, blur, distance, 90};
}

TextField* label(const QString& name, const QString& value, double px, const QColor& color,
                 TextField::Anchor anchor, bool bold) {
    auto* t = text(name, value, px, bold, color, anchor);
    t->setMouseEnabled(false);
    return t;
}

Clip* closeButton(const QString& name) {
    auto* b = new Clip(name);
    b->addEllipse(QRectF(-32, -27, 64, 64), withAlpha(QColor(0x0B, 0x0E, 0x18), 0.45));
    b->addEllipse(QRectF(-32, -32, 64, 64), palette::card, QPen(palette::outline, 2.5));
    QPainterPath cross;
    cross.moveTo(-11, -11);
    cross.lineTo(11, 11);
    cross.moveTo(11, -11);
    cross.lineTo(-11, 11);
    b->addShape(cross, Qt::NoBrush, QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap));
    b->setHitArea(QRectF(-40, -40, 80, 80));
    b->setButtonMode(true);
    b->setProperty(kKeepClearOfBanners, true);
    b->setMouseChildren(false);
    return b;
}

double tabX(int i, double pageWidth) {
    return -pageWidth / 2 + 40 + i * (kTabW + kTabGap);
}

Clip* headingTab(const QString& name, const QString& title) {
    auto* c = new Clip(name);
    c->setTotalFrames(2);
    const QRectF r(0, 0, kTabW, kTabH);
    c->addRoundedRect(r, kTabH / 2, palette::card, QPen(palette::outline, 2), 1);
    c->addRoundedRect(r, kTabH / 2, palette::highlight, Qt::NoPen, 2);
    auto* idle = label(QStringLiteral("titre"), title, 22, palette::primary, TextField::Anchor::Center, true);
    idle->setVerticalCenter(true);
    idle->setPos(kTabW / 2, kTabH / 2);
    c->addChild(idle);
    c->setChildFrames(idle, {1});
    auto* on =
        label(QStringLiteral("titreActif"), title, 22, palette::night, TextField::Anchor::Center, true);
    on->setVerticalCenter(true);
    on->setPos(kTabW / 2, kTabH / 2);
    c->addChild(on);
    c->setChildFrames(on, {2});
    c->setMouseEnabled(false);
    return c;
}

Clip* tabButton(const QString& name, const QString& title) {
    auto* b = pillButton(name, title, kTabW, kTabH, palette::card, palette::primary, 22);
    b->clearShapes();
    b->addRoundedRect(QRectF(0, 0, kTabW, kTabH), kTabH / 2, palette::card, QPen(palette::outline, 2));
    b->setHitArea(QRectF(-4, -6, kTabW + 8, kTabH + 12));
    b->setMouseChildren(false);
    b->setButtonMode(true);
    return b;
}

} // namespace assets::pages
