#include "engine/clip.h"
#include "ui/builders.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <random>

namespace assets {

namespace {
constexpr double kW = 1366, kH = 768;

// Faint digits, × signs and stars scattered over a night sky. The scatter is
// fixed (seeded), so the sky is the same on every run and every screen.
void paintSky(QPainter& p, const engine::Clip& clip) {
    const QRectF r(0, 0, kW, kH);
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, clip.paintColor(palette::skyTop));
    g.setColorAt(0.6, clip.paintColor(palette::night));
    g.setColorAt(1, clip.paintColor(palette::skyBottom));
    p.fillRect(r, g);

    QRadialGradient glow(kW * 0.5, kH * 1.1, kH * 0.9);
    QColor c = clip.paintColor(QColor(0x5C, 0x4E, 0xA8));
    c.setAlphaF(0.35f);
    glow.setColorAt(0, c);
    c.setAlphaF(0);
    glow.setColorAt(1, c);
    p.fillRect(r, glow);

    // Undo the node's stretch so that glyphs and stars keep their shape.
    const double sx = clip.scaleX() == 0 ? 1 : clip.scaleX();
    const double sy = clip.scaleY() == 0 ? 1 : clip.scaleY();
    p.save();
    p.scale(1 / sx, 1 / sy);
    const double W = kW * sx, H = kH * sy;
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<double> u(0, 1);
    const double unit = H / 768.0;

    static const QString glyphs[] = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                     QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("×"),
                                     QStringLiteral("×"), QStringLiteral("="), QStringLiteral("12")};
    QFont f(QStringLiteral("Andika"));
    f.setBold(true);
    const int count = int(70 * W / H / (1366.0 / 768.0));
    for (int i = 0; i < count; ++i) {
        double x = u(rng) * W, y = u(rng) * H;
        double size = (18 + u(rng) * 46) * unit;
        double rot = (u(rng) - 0.5) * 50;
        QColor gc = clip.paintColor(u(rng) < 0.5 ? palette::secondary : palette::highlight);
        gc.setAlphaF(float(0.035 + u(rng) * 0.05));
        f.setPixelSize(std::max(1, int(size)));
        p.save();
        p.translate(x, y);
        p.rotate(rot);
        p.setFont(f);
        p.setPen(gc);
        p.drawText(QPointF(0, 0), glyphs[int(u(rng) * 12) % 12]);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        double x = u(rng) * W, y = u(rng) * H * 0.8;
        double rad = (0.6 + u(rng) * 1.6) * unit;
        QColor sc = clip.paintColor(QColor(255, 255, 255));
        sc.setAlphaF(float(0.25 + u(rng) * 0.5));
        p.setBrush(sc);
        p.drawEllipse(QPointF(x, y), rad, rad);
    }
    p.restore();
}
} // namespace

engine::Clip* makeFond() {
    auto* c = new engine::Clip(QStringLiteral("Fond"));
    c->setPainter(paintSky, QRectF(0, 0, kW, kH));
    c->setMouseEnabled(false);
    // The sky is drawn once and then blitted: it never changes during a run.
    c->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    return c;
}

} // namespace assets
