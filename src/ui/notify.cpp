#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/builders.h"
#include "ui/palette.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace assets {

namespace {
// The banner is drawn 448 x 77 around its centre, so that it is placed by
// its middle; `texte` and `progressBar` are laid out in those units.
constexpr double kW = 448, kH = 77;
constexpr double kLeft = -kW / 2, kTop = -kH / 2;
constexpr double kRadius = 16;
constexpr double kBarX = -209, kBarY = 32, kBarW = 418, kBarH = 4;
constexpr double kIconX = kLeft + 44, kIconY = -2.5, kIconR = 21;
constexpr double kTextX = kLeft + 78, kTextY = -2.5, kTextW = 350;

// Frames 1 to 4: neutral, success, error, info.
const std::array<QColor, 4>& accents() {
    static const std::array<QColor, 4> a = {palette::secondary, palette::right, palette::wrong,
                                            palette::highlight};
    return a;
}

QPainterPath roundedCard() {
    QPainterPath p;
    p.addRoundedRect(QRectF(kLeft, kTop, kW, kH), kRadius, kRadius);
    return p;
}

// The glyph of a look, drawn as strokes on the accent disc.
QPainterPath glyph(int frame) {
    QPainterPath p;
    const double cx = kIconX, cy = kIconY;
    switch (frame) {
    case 2: // a tick
        p.moveTo(cx - 9, cy + 1);
        p.lineTo(cx - 3, cy + 7);
        p.lineTo(cx + 9, cy - 6);
        break;
    case 3: // an exclamation mark
        p.moveTo(cx, cy - 10);
        p.lineTo(cx, cy + 3);
        p.moveTo(cx, cy + 10);
        p.lineTo(cx, cy + 10.1);
        break;
    case 4: // an "i"
        p.moveTo(cx, cy - 10);
        p.lineTo(cx, cy - 9.9);
        p.moveTo(cx, cy - 3);
        p.lineTo(cx, cy + 10);
        break;
    default: // three dots: a plain message
        for (int i = -1; i <= 1; ++i) {
            p.moveTo(cx + i * 8, cy);
            p.lineTo(cx + i * 8 + 0.1, cy);
        }
        break;
    }
    return p;
}

void paintBar(QPainter& painter, const engine::Clip& bar) {
    const engine::Clip* banner = bar.parentClip();
    const int frame = banner ? std::clamp(banner->currentFrame(), 1, 4) : 1;
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar.paintColor(accents()[frame - 1]));
    painter.drawRect(QRectF(0, 0, kBarW, kBarH));
}
} // namespace

engine::Clip* makeNotify() {
    auto* c = new engine::Clip(QStringLiteral("Notify"));
    c->setTotalFrames(4);

    const QPainterPath card = roundedCard();
    c->addShape(card, palette::card);
    // A thin inner outline keeps the card apart from a dark screen behind it.
    QPainterPath rim;
    rim.addRoundedRect(QRectF(kLeft + 1, kTop + 1, kW - 2, kH - 2), kRadius - 1, kRadius - 1);
    c->addShape(rim, Qt::NoBrush, QPen(palette::idle, 2));

    QPainterPath stripeBox;
    stripeBox.addRect(QRectF(kLeft, kTop, 9, kH));
    const QPainterPath stripe = card.intersected(stripeBox);
    QPainterPath disc;
    disc.addEllipse(QPointF(kIconX, kIconY), kIconR, kIconR);
    QPen glyphPen(palette::night, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int f = 1; f <= 4; ++f) {
        const QColor& accent = accents()[f - 1];
        c->addShape(stripe, accent, Qt::NoPen, f);
        c->addShape(disc, accent, Qt::NoPen, f);
        c->addShape(glyph(f), Qt::NoBrush, glyphPen, f);
    }

    // The track of the bar, in the shade's navy.
    QPainterPath track;
    track.addRect(QRectF(kBarX, kBarY, kBarW, kBarH));
    c->addShape(track, palette::night);

    auto* texte = new engine::TextField(QStringLiteral("texte"));
    texte->setFont(font(24));
    texte->setColor(palette::primary);
    texte->setMultiline(true, kTextW);
    texte->setVerticalCenter(true);
    texte->setMouseEnabled(false);
    c->addChild(texte);
    texte->setPos(kTextX, kTextY);

    // Drawn full length; its width (scale) shows the time gone by.
    auto* bar = new engine::Clip(QStringLiteral("progressBar"));
    bar->setPainter(paintBar, QRectF(0, 0, kBarW, kBarH));
    bar->setMouseEnabled(false);
    c->addChild(bar);
    bar->setPos(kBarX, kBarY);
    return c;
}

} // namespace assets
