/*
 * Builds the small parts that screens share: texts, bars, buttons, cards, marks and account
 * pictures. The functions that return a node allocate it with new and give it no parent, so the
 * caller must attach it or destroy it. Words go through text(), and the buttons combine it with
 * addCard() and the path helpers. Most parts add fixed shapes once, while the bar and the avatar
 * use a painter that reads the clip's scale or frame each time it runs.
 */
#include "ui/common.h"

#include "ui/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace assets {

engine::TextField* text(const QString& name, const QString& value, double px, bool bold, const QColor& color,
                        engine::TextField::Anchor anchor, TextStyle style) {
    auto* t = new engine::TextField(name);
    t->setFont(font(px, bold));
    t->setColor(color);
    t->setAnchor(anchor);
    t->setText(value);
    if (style == TextStyle::Line) t->setVerticalCenter(true);
    if (style != TextStyle::Block) t->setMouseEnabled(false);
    return t;
}

engine::Clip* lengthBar(const QString& name, const QRectF& full,
                        std::function<QBrush(const engine::Clip&)> brush, int onlyFrame) {
    auto* bar = new engine::Clip(name);
    bar->setPainter(
        [full, brush = std::move(brush), onlyFrame](QPainter& p, const engine::Clip& c) {
            if (onlyFrame && c.currentFrame() != onlyFrame) return;
            // The painter applies the scale itself, which goes with setScaleXIsLength(true) below.
            // Clamping keeps a scale above 1 inside the bounds given to setPainter, and a negative
            // one draws nothing.
            const double length = full.width() * std::clamp(c.scaleX(), 0.0, 1.0);
            if (length <= 0) return;
            // Half the shorter side: a bar 200 x 20 at scale 0.25 is 50 long with radius 10, and
            // at 0.05 it is 10 long with radius 5.
            const double r = std::min(full.height(), length) / 2;
            p.setPen(Qt::NoPen);
            p.setBrush(brush(c));
            p.drawRoundedRect(QRectF(full.left(), full.top(), length, full.height()), r, r);
        },
        full);
    bar->setScaleXIsLength(true);
    // Its colour creeps along with its length, some two hundred levels over a
    // countdown: shown every four levels (under 2 %) it looks the same and
    // repaints the bar a quarter as often.
    bar->setTintStep(4);
    bar->setMouseEnabled(false);
    return bar;
}

engine::DropShadow softShadow(double distance, double blur) {
    return engine::DropShadow{QColor(0x0B, 0x0E, 0x18), 0.55, blur, blur, distance, 90};
}

engine::Clip* framedTexts(const QString& name, const QStringList& texts, double px, bool bold,
                          const QColor& color, engine::TextField::Anchor anchor, TextStyle style) {
    auto* c = new engine::Clip(name);
    c->setTotalFrames(int(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        auto* t = text(QStringLiteral("texte%1").arg(i + 1), texts[i], px, bold, color, anchor, style);
        c->addChild(t);
        // Frames count from 1 and the list from 0, so texts[0] is the child texte1, shown on frame
        // 1.
        c->setChildFrames(t, {i + 1});
    }
    return c;
}

engine::Clip* pillButton(const QString& name, const QString& label, double width, double height,
                         const QColor& fill, const QColor& textColor, double px, PillStyle style) {
    auto* b = new engine::Clip(name);
    const QRectF r = style == PillStyle::Flat ? QRectF(0, 0, width, height)
                                              : QRectF(-width / 2, -height / 2, width, height);
    if (style == PillStyle::Flat) {
        b->addRoundedRect(r, height / 2, fill);
    } else {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(110));
        g.setColorAt(1, fill);
        addCard(b, r, height / 2, g, fill.darker(115));
    }
    auto* t = text(QStringLiteral("label"), label, px, true, textColor, engine::TextField::Anchor::Center,
                   TextStyle::Line);
    t->setPos(r.center());
    // Leaves 0.3 of the height free at each end: a pill of 200 x 50 gives its label at most 170
    // units.
    t->setMaxWidth(width - height * 0.6);
    b->addChild(t);
    b->setMouseChildren(false);
    b->setButtonMode(true);
    return b;
}

// The shadow is added first so that the card covers all of it but the lower edge.
void addCard(engine::Clip* c, const QRectF& r, double radius, const QBrush& fill, const QColor& outline) {
    c->addRoundedRect(r.translated(0, 5), radius, withAlpha(palette::night, 0.55));
    c->addRoundedRect(r, radius, fill, QPen(outline, 2));
}

// An open path, meant to be stroked. With s = 20 around the origin it runs from (-10, 0.4) down to
// (-2.8, 7.6) and up to (10, -6.4), so it is 0.7 as high as it is wide.
QPainterPath tickPath(double s, QPointF c) {
    QPainterPath p;
    p.moveTo(c + QPointF(-0.5 * s, 0.02 * s));
    p.lineTo(c + QPointF(-0.14 * s, 0.38 * s));
    p.lineTo(c + QPointF(0.5 * s, -0.32 * s));
    return p;
}

QPainterPath crossPath(double s, QPointF c) {
    QPainterPath p;
    p.moveTo(c + QPointF(-s / 2, -s / 2));
    p.lineTo(c + QPointF(s / 2, s / 2));
    p.moveTo(c + QPointF(s / 2, -s / 2));
    p.lineTo(c + QPointF(-s / 2, s / 2));
    return p;
}

engine::Clip* closeButton(const QString& name, const QColor& ring, double ringWidth) {
    auto* b = new engine::Clip(name);
    const double d = 64;
    b->addEllipse(QRectF(-d / 2, -d / 2 + 4, d, d), withAlpha(palette::night, 0.55));
    // An invalid colour, the default argument, stands for the palette's outline.
    b->addEllipse(QRectF(-d / 2, -d / 2, d, d), palette::card,
                  QPen(ring.isValid() ? ring : palette::outline, ringWidth));
    b->addShape(crossPath(22), Qt::NoBrush, QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap));
    // Reaches 8 units beyond the disc on every side.
    b->setHitArea(QRectF(-40, -40, 80, 80));
    b->setButtonMode(true);
    b->setMouseChildren(false);
    return b;
}

engine::Clip* startButton(const QString& name, const QString& word, bool enabled, bool withIcon) {
    auto* bt = new engine::Clip(name);
    const double w = 340, h = 72;
    const QRectF r(-w / 2, -h / 2, w, h);
    if (enabled) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, palette::right.lighter(112));
        g.setColorAt(1, palette::right);
        addCard(bt, r, h / 2, g, palette::right.darker(115));
    } else {
        bt->addRoundedRect(r.translated(0, 5), h / 2, withAlpha(palette::night, 0.55));
        bt->addRoundedRect(r, h / 2, palette::idle, QPen(palette::outline, 2));
    }
    const QColor ink = enabled ? palette::night : QColor(0x7D, 0x87, 0xA6);
    if (withIcon) {
        auto* t = text(QStringLiteral("label"), word, 28, true, ink, engine::TextField::Anchor::Left,
                       TextStyle::Line);
        const double iconW = 22, gap = 14;
        // Centres icon, gap and word as one group, so the text must already have its font and
        // value when it is measured. A word 100 units wide gives left = -(22 + 14 + 100) / 2 =
        // -68; the word then starts at -32 and ends at 68.
        const double left = -(iconW + gap + t->textWidth()) / 2;
        QPainterPath tri;
        tri.moveTo(-6, -10);
        tri.lineTo(10, 0);
        tri.lineTo(-6, 10);
        tri.closeSubpath();
        auto* ic = bt->addChild(new engine::Clip(QStringLiteral("icone")));
        ic->addShape(tri, ink);
        // The triangle's own x runs from -6 to 10, so an offset of 8 puts it 2 units inside the
        // group's left edge.
        ic->setPos(left + 8, 0);
        ic->setMouseEnabled(false);
        t->setPos(left + iconW + gap, 0);
        bt->addChild(t);
    } else {
        bt->addChild(text(QStringLiteral("label"), word, 28, true, ink, engine::TextField::Anchor::Center,
                          TextStyle::Line));
    }
    bt->setMouseChildren(false);
    bt->setButtonMode(enabled);
    bt->setEnabled(enabled);
    return bt;
}

engine::Clip* makeRoue(double radius, int frames) {
    auto* roue = new engine::Clip(QStringLiteral("roue"));
    roue->setTotalFrames(frames);
    // A dot that sends out a ring when the choice changes, and rests plain.
    for (int f = 1; f <= frames; ++f) {
        // Runs from 0 on the first frame to 1 on the last. A single frame takes 1 directly, which
        // avoids dividing by zero and shows the plain dot.
        const double t = frames > 1 ? double(f - 1) / (frames - 1) : 1.0;
        roue->addEllipse(QRectF(-radius * 0.5, -radius * 0.5, radius, radius), palette::highlight, Qt::NoPen,
                         f);
        if (t >= 1) continue;
        // The ring spreads fast and then slows while its opacity falls by the same measure. On
        // frame 2 of 3, t is 0.5 and eased 0.75, so the radius is 0.8875 of the full one and the
        // opacity 0.25.
        const double eased = 1 - (1 - t) * (1 - t);
        const double r = radius * (0.55 + 0.45 * eased);
        QColor ring = palette::highlight;
        ring.setAlphaF(float(1 - eased));
        roue->addEllipse(QRectF(-r, -r, 2 * r, 2 * r), Qt::NoBrush, QPen(ring, 3), f);
    }
    roue->setMouseEnabled(false);
    return roue;
}

namespace {
// Cut once, on first use, into one string per code point. An emoji joined from several code points
// would be split into separate pictures, and adding or moving one changes which animal a picture
// number shows.
const QStringList& emojis() {
    static const QStringList list = [] {
        // clang-format does not settle on a line of wide characters.
        // clang-format off
        const QString all = QStringLiteral(
            "🐶🐱🐭🐹🐰🦊🐻🐼🐨🐯🦁🐮🐷🐸🐵🐔🐧🐦🐤🦆🦉🦇🐺🐗🐴🦄🐝🐛🦋🐌🐞🐢🐍🦎🐙🦑🦀🐠🐟🐬🐳🦈🐊🦓🦒🐘🦔🦝");
        // clang-format on
        QStringList out;
        for (int i = 0; i < all.size();) {
            // QString holds UTF-16, where a character beyond the first 65,536 takes two units;
            // cutting between them would leave two broken halves.
            int len = all[i].isHighSurrogate() ? 2 : 1;
            out << all.mid(i, len);
            i += len;
        }
        return out;
    }();
    return list;
}
} // namespace

QString avatarEmoji(int n) {
    const auto& e = emojis();
    // Numbers start at 1; anything lower gives the first animal and anything past the end the
    // last.
    n = std::clamp(n, 1, int(e.size()));
    return e[n - 1];
}

QColor avatarColor(int n) {
    static const QColor discs[] = {palette::highlight, palette::answer, palette::teal,
                                   palette::magenta,   palette::right,  palette::rose};
    // The six colours repeat: picture 7 gives (7 - 1) % 6 = 0, the first colour again. Zero and
    // negative numbers count as 1, which keeps the index from going negative.
    return discs[(std::max(n, 1) - 1) % 6];
}

// One painter serves every frame: it takes the picture number from the current frame, so choosing
// a picture means moving the clip to that frame.
engine::Clip* makeAvatar(double diameter, const QString& name) {
    auto* c = new engine::Clip(name);
    c->setTotalFrames(kAvatarCount);
    const double r = diameter / 2;
    c->setPainter(
        [r](QPainter& p, const engine::Clip& self) {
            const int n = self.currentFrame();
            QColor disc = avatarColor(n);
            QRadialGradient g(QPointF(-r * 0.3, -r * 0.35), r * 1.4);
            g.setColorAt(0, self.paintColor(disc.lighter(125)));
            g.setColorAt(1, self.paintColor(disc.darker(115)));
            // For a diameter of 100, r is 50, the pen 3 and the ellipse's radius 48.5, so the
            // rim's outer edge falls at 50, just on the bounds below.
            p.setPen(QPen(self.paintColor(QColor(255, 255, 255, 200)), std::max(1.0, r * 0.06)));
            p.setBrush(g);
            p.drawEllipse(QPointF(0, 0), r * 0.97, r * 0.97);
            QFont f(QStringLiteral("Noto Color Emoji"));
            // The floor of 4 keeps the pixel size above zero for tiny avatars, as QFont requires.
            f.setPixelSize(std::max(4, int(r * 1.15)));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRectF(-r, -r * 1.02, 2 * r, 2 * r), Qt::AlignCenter, avatarEmoji(n));
        },
        QRectF(-r, -r, 2 * r, 2 * r));
    return c;
}

} // namespace assets
