// The picture grid, drawn like the windows it sits in: night cells with an
// outline, the chosen one ringed and ticked so that it reads without colour.
#include "accounts/avatar_grid_assets.h"

#include "engine/clip.h"
#include "ui/common.h"
#include "ui/page_parts.h"
#include "ui/palette.h"

#include <QPainterPath>

namespace assets {

using engine::Clip;

namespace {

constexpr double kCell = 88, kGap = 14, kRadius = 22, kPicture = 70;
constexpr double kCellsW = kGrilleColumns * kCell + (kGrilleColumns - 1) * kGap;
constexpr double kCellsH = kGrilleRows * kCell + (kGrilleRows - 1) * kGap;
// The cells sit a little above the origin to leave room for the page dots.
constexpr double kCellsTop = -kGrilleH / 2 + 12;
constexpr double kArrow = 80, kArrowHit = 88;
constexpr double kDotsY = kCellsTop + kCellsH + 24;

constexpr int pageTotal() {
    return (kAvatarCount + kGrilleParPage - 1) / kGrilleParPage;
}

QPointF cellCentre(int slot) {
    const int col = slot % kGrilleColumns, row = slot / kGrilleColumns;
    return {-kCellsW / 2 + kCell / 2 + col * (kCell + kGap), kCellsTop + kCell / 2 + row * (kCell + kGap)};
}

// A green disc with a tick, pinned to the chosen cell's corner.
Clip* coche() {
    auto* c = new Clip(QStringLiteral("coche"));
    c->addEllipse(QRectF(-15, -15, 30, 30), palette::right, QPen(palette::night, 3));
    QPainterPath tick;
    tick.moveTo(-7, 1);
    tick.lineTo(-2, 6);
    tick.lineTo(8, -5);
    c->addShape(tick, Qt::NoBrush, QPen(palette::night, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c->setPos(kCell / 2 - 12, -kCell / 2 + 12);
    c->setMouseEnabled(false);
    c->setVisible(false);
    return c;
}

Clip* cell(int picture) {
    auto* b = new Clip(QStringLiteral("avatar%1").arg(picture));
    const QRectF r(-kCell / 2, -kCell / 2, kCell, kCell);
    auto* fond = b->addChild(new Clip(QStringLiteral("fond")));
    fond->addRoundedRect(r, kRadius, palette::night, QPen(palette::outline, 2));
    Clip* img = makeAvatar(kPicture, QStringLiteral("img"));
    img->gotoFrame(picture);
    b->addChild(img);
    auto* anneau = b->addChild(new Clip(QStringLiteral("anneau")));
    anneau->addRoundedRect(r.adjusted(-2, -2, 2, 2), kRadius + 2, Qt::NoBrush, QPen(palette::highlight, 5));
    anneau->setMouseEnabled(false);
    anneau->setVisible(false);
    b->addChild(coche());
    b->setHitArea(r);
    b->setButtonMode(true);
    b->setMouseChildren(false);
    return b;
}

Clip* pageArrow(const QString& name, int dir) {
    auto* b = new Clip(name);
    const double r = kArrow / 2;
    b->addEllipse(QRectF(-r, -r + 5, kArrow, kArrow), QColor(0x0B, 0x0E, 0x18, 115));
    b->addEllipse(QRectF(-r, -r, kArrow, kArrow), palette::card, QPen(palette::outline, 2.5));
    QPainterPath chevron;
    chevron.moveTo(-9 * dir, -18);
    chevron.lineTo(11 * dir, 0);
    chevron.lineTo(-9 * dir, 18);
    b->addShape(chevron, Qt::NoBrush,
                QPen(palette::highlight, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    b->setHitArea(QRectF(-kArrowHit / 2, -kArrowHit / 2, kArrowHit, kArrowHit));
    b->setButtonMode(true);
    b->setMouseChildren(false);
    return b;
}

} // namespace

Clip* makeGrilleAvatars() {
    auto* g = new Clip(QStringLiteral("grilleAvatars"));
    g->setTotalFrames(pageTotal());
    // The tray behind the cells takes the presses that fall between them.
    const QRectF tray(-kCellsW / 2 - 12, kCellsTop - 12, kCellsW + 24, kCellsH + 24);
    g->addRoundedRect(tray, kRadius + 10, withAlpha(palette::night, 0.55));
    // Where the page stands: one dot per page, the current one lit and wider.
    for (int f = 1; f <= pageTotal(); ++f) {
        const double total = 30 + (pageTotal() - 1) * (12 + 10);
        double x = -total / 2;
        for (int i = 1; i <= pageTotal(); ++i) {
            const double w = i == f ? 30 : 12;
            g->addRoundedRect(QRectF(x, kDotsY - 6, w, 12), 6, i == f ? palette::highlight : palette::idle,
                              Qt::NoPen, f);
            x += w + 10;
        }
    }
    for (int n = 1; n <= kAvatarCount; ++n) {
        Clip* c = g->addChild(cell(n));
        c->setPos(cellCentre((n - 1) % kGrilleParPage));
        g->setChildFrames(c, {(n - 1) / kGrilleParPage + 1});
    }
    const double arrowX = kCellsW / 2 + 18 + kArrowHit / 2;
    g->addChild(pageArrow(QStringLiteral("btPagePrec"), -1))->setPos(-arrowX, kCellsTop + kCellsH / 2);
    g->addChild(pageArrow(QStringLiteral("btPageSuiv"), 1))->setPos(arrowX, kCellsTop + kCellsH / 2);
    g->gotoFrame(1);
    return g;
}

} // namespace assets
