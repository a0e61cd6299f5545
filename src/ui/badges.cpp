// The badge pictures every solo game, its results and the pupil's badges page
// show: score badges (a rosette with the game's own label) and games-played
// badges (a shield with stars).
#include "ui/badges.h"

#include "ui/common.h"
#include "ui/palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QtMath>

#include <array>
#include <cmath>
#include <map>

namespace assets {

using engine::Clip;

QPainterPath starPath(QPointF c, double outer, double inner, int points) {
    QPolygonF poly;
    // The 2 × points corners alternate between the outer and inner radius, 180 / points degrees
    // apart, starting at -90 so that a tip points up. With 5 points: a tip at -90, a notch at -54,
    // a tip at -18, and so on.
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
    // The hoop climbs the left leg, sweeps clockwise over the top (a negative sweep in Qt) and
    // comes down on the right. Its legs end at -0.05 s, just inside the body whose top is at -0.08
    // s, so no gap shows.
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

// Indexed from 1, so entry 0 is only a filler. Score badges take 1 to 4 and games-played badges 5
// to 8; the last of each four is gold.
const std::array<QColor, 9>& badgeColours() {
    static const std::array<QColor, 9> c = {QColor(), palette::highlight, palette::answer, palette::rose,
                                            kGold,    palette::right,     palette::teal,   palette::magenta,
                                            kGold};
    return c;
}

// A rosette: a circle with soft scallops.
QPainterPath rosettePath(double radius, double bump, int scallops) {
    // Twelve points per scallop make the straight pieces look curved. With (46, 2, 16) there are
    // 192 steps and the radius swings between 44 and 48; the loop runs to i == steps to come back
    // to the first point.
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

// The ribbon across the rosette's foot that carries the label's word.
QPainterPath ribbonPath() {
    QPainterPath p;
    p.moveTo(-45, 27);
    p.lineTo(45, 27);
    p.lineTo(40, 39);
    p.lineTo(45, 51);
    p.lineTo(-45, 51);
    p.lineTo(-40, 39);
    p.closeSubpath();
    return p;
}

// The largest bold font from `px` down to `minPx` in which `text` fits `width`.
QFont fittingFont(const QString& text, double px, double minPx, double width) {
    // Steps down one pixel at a time and stops at minPx even if the text is still too wide. From
    // 26 to 21, the sizes measured are 26 to 22, and 21 is taken unmeasured.
    QFont f = font(px, true);
    while (px > minPx && QFontMetricsF(f).horizontalAdvance(text) > width) {
        px -= 1;
        f = font(px, true);
    }
    return f;
}

// The face's two texts: the largest size that fits, down to a floor.
struct FaceFont {
    double px, minPx, width;
};
// Used by both paintBadgeS and badgeFaceTextPx, so the size reported is the size painted; change
// the numbers here, not at either call.
constexpr FaceFont kNumberFont{26, 21, 72}, kWordFont{21, 18, 78};

// A padlock on a small night disc, the mark every locked badge wears.
void lockMark(QPainter& p, const Clip& self, QPointF c) {
    p.setPen(QPen(self.paintColor(locked::rim), 2));
    p.setBrush(self.paintColor(palette::night));
    p.drawEllipse(c, 14, 14);
    drawPadlock(p, self, c, 17, locked::ink);
}

void paintBadgeS(QPainter& p, const Clip& self, const QString& label) {
    // Frames 1 to 4 are badges 1 to 4 locked, frames 5 to 8 the same badges won: frame 7 is badge
    // 3 won, in rose. The clamp keeps the colour index between 1 and 4.
    const int frame = std::clamp(self.currentFrame(), 1, 8);
    const bool won = frame > 4;
    const int badge = won ? frame - 4 : frame;
    const QColor base = won ? badgeColours()[badge] : locked::body;
    const BadgeLabelParts parts = splitBadgeLabel(label);
    p.setRenderHint(QPainter::Antialiasing, true);

    QRadialGradient g(QPointF(-14, -18), 62);
    g.setColorAt(0, self.paintColor(won ? base.lighter(135) : base.lighter(112)));
    g.setColorAt(1, self.paintColor(won ? base.darker(118) : base));
    p.setBrush(g);
    p.setPen(QPen(self.paintColor(won ? base.darker(150) : locked::rim), 2.5));
    p.drawPath(rosettePath(46, 2, 16));

    p.setPen(QPen(self.paintColor(won ? QColor(255, 255, 255, 235) : locked::rim), 2.5));
    QLinearGradient inner(QPointF(0, -39), QPointF(0, 39));
    inner.setColorAt(0, self.paintColor(won ? QColor(0x2B, 0x34, 0x56) : palette::card));
    inner.setColorAt(1, self.paintColor(palette::night));
    p.setBrush(inner);
    p.drawEllipse(QPointF(0, 0), 39, 39);

    const QColor ink = won ? base.lighter(115) : locked::ink;
    if (parts.word == QLatin1String(kPointsWord)) {
        p.setPen(Qt::NoPen);
        p.setBrush(self.paintColor(won ? kGold : locked::ink));
        p.drawPath(starPath(QPointF(0, -23), 8, 3.5));
    } else {
        p.setPen(QPen(self.paintColor(won ? palette::right : locked::ink), 4, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(checkPath(QPointF(0, -23), 12));
    }
    // The number keeps 21 units at least: over 18 px wherever a badge shows at 1024 x 768.
    p.setFont(fittingFont(parts.number, kNumberFont.px, kNumberFont.minPx, kNumberFont.width));
    p.setPen(self.paintColor(ink));
    p.drawText(QRectF(-38, -12, 76, 26), Qt::AlignCenter, parts.number);

    // A label that doesn't end in a separate word of letters gets no ribbon; its whole text is
    // then in the number's place.
    if (!parts.word.isEmpty()) {
        p.setPen(QPen(self.paintColor(won ? base.darker(150) : locked::rim), 2));
        p.setBrush(self.paintColor(won ? base.darker(125) : locked::body));
        p.drawPath(ribbonPath());
        p.setFont(fittingFont(parts.word, kWordFont.px, kWordFont.minPx, kWordFont.width));
        p.setPen(self.paintColor(won ? QColor(Qt::white) : locked::ink));
        p.drawText(QRectF(-40, 27, 80, 24), Qt::AlignCenter, parts.word);
    }

    // Drawn last, over the face: a won badge gets a pale shine, a locked one the padlock at its
    // upper right.
    if (won) {
        p.setPen(Qt::NoPen);
        p.setBrush(self.paintColor(QColor(255, 255, 255, 60)));
        p.drawEllipse(QRectF(-34, -40, 34, 18));
    } else {
        lockMark(p, self, QPointF(34, -32));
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
    // Maps the won frames 2 to 5 to colours 5 to 8. Frame 1 gives 4, a score badge's colour, but
    // `won` keeps it from being used.
    const int badge = frame + 3;
    const QColor base = won ? badgeColours()[badge] : locked::body;
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient g(QPointF(0, -46), QPointF(0, 52));
    g.setColorAt(0, self.paintColor(won ? base.lighter(130) : base.lighter(112)));
    g.setColorAt(1, self.paintColor(won ? base.darker(125) : base));
    p.setBrush(g);
    p.setPen(QPen(self.paintColor(won ? base.darker(155) : locked::rim), 2.5));
    p.drawPath(shieldPath());

    // Scaled about the origin first, then lifted by 1 unscaled unit: the top goes from -46 to
    // -36.88 and the tip from 52 to 39.56, which the gradient below follows with -36 to 40.
    QPainterPath inner = QTransform::fromScale(0.78, 0.78).map(shieldPath()).translated(0, -1);
    p.setPen(QPen(self.paintColor(won ? QColor(255, 255, 255, 230) : locked::rim), 2.5));
    QLinearGradient ig(QPointF(0, -36), QPointF(0, 40));
    ig.setColorAt(0, self.paintColor(won ? QColor(0x2B, 0x34, 0x56) : palette::card));
    ig.setColorAt(1, self.paintColor(palette::night));
    p.setBrush(ig);
    p.drawPath(inner);

    if (!won) {
        drawPadlock(p, self, QPointF(0, 2), 34, locked::ink);
        return;
    }
    // One star more for each step: 10, 25, 50, 75 games.
    const int stars = frame - 1;
    p.setPen(Qt::NoPen);
    p.setBrush(self.paintColor(kGold));
    for (int i = 0; i < stars; ++i) {
        // Centres the row on x = 0 with 13 units between stars: one star is at 0, four are at
        // -19.5, -6.5, 6.5 and 19.5.
        const double x = (i - (stars - 1) / 2.0) * 13;
        p.drawPath(starPath(QPointF(x, -22), 6.5, 2.8));
    }
    // Indexed by the number of stars: frame 3 has two stars and shows 25. Entry 0 belongs to the
    // locked frame, which returned above.
    static const char* const numbers[] = {"", "10", "25", "50", "75"};
    p.setFont(font(30, true));
    p.setPen(self.paintColor(base.lighter(118)));
    p.drawText(QRectF(-30, -12, 60, 40), Qt::AlignCenter, QString::fromLatin1(numbers[frame - 1]));
    p.setPen(Qt::NoPen);
    p.setBrush(self.paintColor(QColor(255, 255, 255, 55)));
    p.drawEllipse(QRectF(-34, -42, 30, 16));
}

} // namespace

namespace {

Clip* badgePicture(const QString& name, int frames) {
    auto* c = new Clip(name);
    c->setTotalFrames(frames);
    c->setMouseEnabled(false);
    return c;
}

} // namespace

Clip* makeBadgeS(const QString& label) {
    Clip* c = badgePicture(QStringLiteral("BadgeS"), 8);
    setBadgeLabel(c, label);
    return c;
}

void setBadgeLabel(Clip* badgeS, const QString& label) {
    if (!badgeS) return;
    // The painter keeps its own copy of the label, so a new text needs another call to this
    // function; writing the property alone wouldn't change the picture.
    badgeS->setPainter([label](QPainter& p, const Clip& self) { paintBadgeS(p, self, label); },
                       QRectF(-48, -48, 96, 100));
    badgeS->setProperty(kBadgeLabelProperty, label);
}

void showBadge(Clip* pic, int position, bool won) {
    if (!pic) return;
    // Positions 1 to 4 expect a BadgeS, 5 to 8 a BadgeP; the clip's kind isn't checked here.
    // Position 3 won gives frame 7, position 6 won gives frame 3, and position 6 not won gives
    // frame 1, the one locked shield.
    if (position <= 4)
        pic->gotoFrame(won ? position + 4 : position);
    else
        pic->gotoFrame(won ? position - 3 : 1);
    pic->setAlpha(1);
}

double badgeFaceTextPx(const QString& label) {
    const BadgeLabelParts parts = splitBadgeLabel(label);
    double px = fittingFont(parts.number, kNumberFont.px, kNumberFont.minPx, kNumberFont.width).pixelSize();
    if (!parts.word.isEmpty())
        px = std::min<double>(
            px, fittingFont(parts.word, kWordFont.px, kWordFont.minPx, kWordFont.width).pixelSize());
    return px;
}

BadgeLabelParts splitBadgeLabel(const QString& label) {
    static const QRegularExpression lastWord(QStringLiteral("^(.*\\S)\\s+(\\p{L}+)$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    // The last word counts only if it is all letters and follows other text: "80 %" stays whole as
    // the number, and so does a single word. The first group is greedy, so "12 500 points" splits
    // into "12 500" and "points".
    const QRegularExpressionMatch m = lastWord.match(label.trimmed());
    if (!m.hasMatch()) return {label.trimmed(), {}};
    return {m.captured(1), m.captured(2)};
}

namespace {
std::map<QString, QStringList>& labelsByMode() {
    static std::map<QString, QStringList> m;
    return m;
}
struct Goals {
    QStringList goals;
    QString note;
};
std::map<QString, Goals>& goalsByMode() {
    static std::map<QString, Goals> m;
    return m;
}
} // namespace

bool setScoreBadgeLabels(const QString& mode, const QStringList& labels) {
    labelsByMode()[mode] = labels;
    return true;
}

QString scoreBadgeLabel(const QString& mode, int badge) {
    auto it = labelsByMode().find(mode);
    // Badges count from 1, the list from 0. QStringList::value gives an empty text for an index
    // out of range, so badge 0 or one past the end yields the same as an unknown mode.
    return it == labelsByMode().end() ? QString() : it->second.value(badge - 1);
}

QString groupedNumber(qint64 n) {
    const QString digits = QString::number(n < 0 ? -n : n);
    QString out = n < 0 ? QStringLiteral("-") : QString();
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 12345 gets one at i =
        // 2. The test i > 0 keeps 123456 from starting with one, and the no-break space holds the
        // number on one line.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QChar(0x00A0);
        out += digits[i];
    }
    return out;
}

QString thresholdLabel(double points) {
    // Ends in kPointsWord, the word paintBadgeS looks for when it chooses the star over the check
    // mark.
    return groupedNumber(std::llround(points)) + QLatin1Char(' ') + QLatin1String(kPointsWord);
}

bool setBadgeGoals(const QString& mode, const QStringList& goals, const QString& note) {
    goalsByMode()[mode] = {goals, note};
    return true;
}

QString badgeGoal(const QString& mode, int badge) {
    auto it = goalsByMode().find(mode);
    return it == goalsByMode().end() ? QString() : it->second.goals.value(badge - 1);
}

QString badgeGoalsNote(const QString& mode) {
    auto it = goalsByMode().find(mode);
    return it == goalsByMode().end() ? QString() : it->second.note;
}

QString gamesPlayedGoal(int games) {
    return QStringLiteral("Joue %1 parties").arg(games);
}

Clip* makeBadgeP() {
    Clip* c = badgePicture(QStringLiteral("BadgeP"), 5);
    // No label is captured: the frame alone decides the picture, so showBadge only has to change
    // the frame.
    c->setPainter(paintBadgeP, QRectF(-44, -50, 88, 104));
    return c;
}

} // namespace assets
