// The badge pictures every solo game, its results and the pupil's badges page
// show: score badges (a rosette with the game's own label) and games-played
// badges (a shield with stars).
#include "ui/badges.h"

#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <cmath>
#include <map>

namespace assets {

using engine::Clip;

QPainterPath starPath(QPointF c, double outer, double inner, int points) {
    QPolygonF poly;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = qDegreesToRadians(-90.0 + i * 180.0 / points);
        const double r = i % 2 ? inner : outer;
        poly << c + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    poly << poly.first();
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

QPainterPath checkPath(QPointF c, double s) {
    QPainterPath p;
    p.moveTo(c + QPointF(-0.5 * s, 0));
    p.lineTo(c + QPointF(-0.15 * s, 0.35 * s));
    p.lineTo(c + QPointF(0.5 * s, -0.35 * s));
    return p;
}

// A closed padlock, `s` units high, centred on `c`.
void drawPadlock(QPainter& p, const Clip& self, QPointF c, double s, const QColor& color) {
    const QColor ink = self.paintColor(color);
    QPen shackle(ink, s * 0.13, Qt::SolidLine, Qt::RoundCap);
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    const QRectF arc(c.x() - s * 0.27, c.y() - s * 0.5, s * 0.54, s * 0.6);
    QPainterPath hoop;
    hoop.moveTo(arc.left(), c.y() - s * 0.05);
    hoop.lineTo(arc.left(), arc.center().y());
    hoop.arcTo(arc, 180, -180);
    hoop.lineTo(arc.right(), c.y() - s * 0.05);
    p.drawPath(hoop);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(c.x() - s * 0.4, c.y() - s * 0.08, s * 0.8, s * 0.58), s * 0.12, s * 0.12);
    p.setBrush(self.paintColor(palette::night));
    p.drawEllipse(QPointF(c.x(), c.y() + s * 0.18), s * 0.08, s * 0.08);
}

namespace {

// Medals are gold: the one colour outside the palette, kept for the best badges.
const QColor kGold(0xFF, 0xC2, 0x4B);
const QColor kLockedFill(0x46, 0x51, 0x74);
const QColor kLockedRim(0x61, 0x6C, 0x8E);
const QColor kLockedInk(0x7F, 0x89, 0xAB);

const std::array<QColor, 9>& badgeColours() {
    static const std::array<QColor, 9> c = {QColor(), palette::highlight, palette::answer, palette::rose,
                                            kGold,    palette::right,     palette::teal,   palette::magenta,
                                            kGold};
    return c;
}

// A rosette: a circle with soft scallops.
QPainterPath rosettePath(double radius, double bump, int scallops) {
    QPainterPath p;
    const int steps = scallops * 12;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        const double r = radius + bump * std::cos(scallops * a);
        const QPointF q(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QPainterPath ribbonTail(double side) {
    QPainterPath p;
    p.moveTo(side * 8, 18);
    p.lineTo(side * 30, 56);
    p.lineTo(side * 20, 51);
    p.lineTo(side * 14, 62);
    p.lineTo(side * -6, 26);
    p.closeSubpath();
    return p;
}

void paintBadgeS(QPainter& p, const Clip& self, const QString& label) {
    const int frame = std::clamp(self.currentFrame(), 1, 8);
    const bool won = frame > 4;
    const int badge = won ? frame - 4 : frame;
    const QColor base = won ? badgeColours()[badge] : kLockedFill;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);

    p.setBrush(self.paintColor(won ? base.darker(135) : kLockedRim.darker(130)));
    p.drawPath(ribbonTail(-1));
    p.drawPath(ribbonTail(1));

    QRadialGradient g(QPointF(-14, -18), 62);
    g.setColorAt(0, self.paintColor(won ? base.lighter(135) : kLockedFill.lighter(115)));
    g.setColorAt(1, self.paintColor(won ? base.darker(118) : kLockedFill.darker(110)));
    p.setBrush(g);
    p.setPen(QPen(self.paintColor(won ? base.darker(150) : kLockedRim), 2));
    p.drawPath(rosettePath(43, 3, 16));

    p.setPen(QPen(self.paintColor(won ? QColor(255, 255, 255, 235) : kLockedRim), 3));
    QLinearGradient inner(QPointF(0, -33), QPointF(0, 33));
    inner.setColorAt(0, self.paintColor(won ? QColor(0x2B, 0x34, 0x56) : palette::card));
    inner.setColorAt(1, self.paintColor(palette::night));
    p.setBrush(inner);
    p.drawEllipse(QPointF(0, 0), 32, 32);

    const QColor ink = won ? base.lighter(115) : kLockedInk;
    // A badge won by points ("20k") wears a star, one won by a feat a tick.
    if (!label.endsWith(QLatin1Char('k'))) {
        p.setPen(QPen(self.paintColor(won ? palette::right : kLockedInk), 4, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(checkPath(QPointF(0, -16), 13));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(self.paintColor(won ? kGold : kLockedInk));
        p.drawPath(starPath(QPointF(0, -16), 9, 4));
    }
    QFont f = font(label.size() <= 2 ? 28 : 24, true);
    p.setFont(f);
    p.setPen(self.paintColor(ink));
    p.drawText(QRectF(-32, -8, 64, 34), Qt::AlignCenter, label);

    if (won) {
        p.setPen(Qt::NoPen);
        p.setBrush(self.paintColor(QColor(255, 255, 255, 60)));
        p.drawEllipse(QRectF(-34, -40, 34, 18));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(self.paintColor(palette::night));
        p.drawEllipse(QPointF(29, 27), 15, 15);
        drawPadlock(p, self, QPointF(29, 27), 19, palette::secondary);
    }
}

QPainterPath shieldPath() {
    QPainterPath p;
    p.moveTo(-40, -38);
    p.quadTo(-40, -46, -32, -46);
    p.lineTo(32, -46);
    p.quadTo(40, -46, 40, -38);
    p.lineTo(40, 2);
    p.cubicTo(40, 26, 20, 42, 0, 52);
    p.cubicTo(-20, 42, -40, 26, -40, 2);
    p.closeSubpath();
    return p;
}

void paintBadgeP(QPainter& p, const Clip& self) {
    const int frame = std::clamp(self.currentFrame(), 1, 5);
    const bool won = frame > 1;
    const int badge = frame + 3;
    const QColor base = won ? badgeColours()[badge] : kLockedFill;
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient g(QPointF(0, -46), QPointF(0, 52));
    g.setColorAt(0, self.paintColor(won ? base.lighter(130) : kLockedFill.lighter(112)));
    g.setColorAt(1, self.paintColor(won ? base.darker(125) : kLockedFill.darker(115)));
    p.setBrush(g);
    p.setPen(QPen(self.paintColor(won ? base.darker(155) : kLockedRim), 2.5));
    p.drawPath(shieldPath());

    QPainterPath inner = QTransform::fromScale(0.78, 0.78).map(shieldPath()).translated(0, -1);
    p.setPen(QPen(self.paintColor(won ? QColor(255, 255, 255, 230) : kLockedRim), 2.5));
    QLinearGradient ig(QPointF(0, -36), QPointF(0, 40));
    ig.setColorAt(0, self.paintColor(won ? QColor(0x2B, 0x34, 0x56) : palette::card));
    ig.setColorAt(1, self.paintColor(palette::night));
    p.setBrush(ig);
    p.drawPath(inner);

    if (!won) {
        drawPadlock(p, self, QPointF(0, 2), 34, kLockedInk);
        return;
    }
    // One star more for each step: 10, 25, 50, 75 games.
    const int stars = frame - 1;
    p.setPen(Qt::NoPen);
    p.setBrush(self.paintColor(kGold));
    for (int i = 0; i < stars; ++i) {
        const double x = (i - (stars - 1) / 2.0) * 13;
        p.drawPath(starPath(QPointF(x, -22), 6.5, 2.8));
    }
    static const char* const numbers[] = {"", "10", "25", "50", "75"};
    p.setFont(font(30, true));
    p.setPen(self.paintColor(base.lighter(118)));
    p.drawText(QRectF(-30, -12, 60, 40), Qt::AlignCenter, QString::fromLatin1(numbers[frame - 1]));
    p.setPen(Qt::NoPen);
    p.setBrush(self.paintColor(QColor(255, 255, 255, 55)));
    p.drawEllipse(QRectF(-34, -42, 30, 16));
}

} // namespace

Clip* makeBadgeS(const QString& label) {
    auto* c = new Clip(QStringLiteral("BadgeS"));
    c->setTotalFrames(8);
    setBadgeLabel(c, label);
    c->setMouseEnabled(false);
    return c;
}

void setBadgeLabel(Clip* badgeS, const QString& label) {
    if (!badgeS) return;
    badgeS->setPainter([label](QPainter& p, const Clip& self) { paintBadgeS(p, self, label); },
                       QRectF(-48, -48, 96, 112));
    badgeS->setProperty(kBadgeLabelProperty, label);
}

namespace {
std::map<QString, QStringList>& labelsByMode() {
    static std::map<QString, QStringList> m;
    return m;
}
} // namespace

bool setScoreBadgeLabels(const QString& mode, const QStringList& labels) {
    labelsByMode()[mode] = labels;
    return true;
}

QString scoreBadgeLabel(const QString& mode, int badge) {
    auto it = labelsByMode().find(mode);
    return it == labelsByMode().end() ? QString() : it->second.value(badge - 1);
}

QString thresholdLabel(double points) {
    if (points >= 1000 && std::fmod(points, 1000) == 0) return QString::number(qint64(points / 1000)) + 'k';
    return QString::number(qint64(points));
}

Clip* makeBadgeP() {
    auto* c = new Clip(QStringLiteral("BadgeP"));
    c->setTotalFrames(5);
    c->setPainter(paintBadgeP, QRectF(-44, -50, 88, 104));
    c->setMouseEnabled(false);
    return c;
}

} // namespace assets
