// The switches of the options panels.
#include "ui/common.h"
#include "ui/palette.h"

#include <QLinearGradient>

#include <set>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {} // namespace

// A switch: a title with its wheel, and a track of segments of which frame n
// highlights the n-th. Each segment is a button bt0n on top.
Clip* makeSwitch(const QString& name, const QString& title, const QStringList& labels,
                 const QList<double>& widths, const SwitchStyle& style) {
    auto* sw = new Clip(name);
    const int n = int(labels.size());
    sw->setTotalFrames(n);
    const double trackY = 54, trackH = style.trackHeight, pad = 5;
    double total = 0;
    for (double w : widths)
        total += w;

    sw->addChild(makeRoue(15, kRoueFrames))->setPos(16, 22);
    auto* titre = text(QStringLiteral("titre"), title, 24, true, palette::primary,
                       engine::TextField::Anchor::Left, TextStyle::Line);
    titre->setPos(42, 22);
    sw->addChild(titre);

    sw->addRoundedRect(QRectF(0, trackY, total, trackH), trackH / 2, palette::night,
                       QPen(palette::outline, 2));
    double x = 0;
    QList<QRectF> segments;
    for (int i = 0; i < n; ++i) {
        const QRectF seg(x, trackY, widths[i], trackH);
        segments << seg;
        QLinearGradient g(seg.topLeft(), seg.bottomLeft());
        g.setColorAt(0, palette::highlight.lighter(112));
        g.setColorAt(1, palette::highlight);
        sw->addRoundedRect(seg.adjusted(pad, pad, -pad, -pad), (trackH - 2 * pad) / 2, g, Qt::NoPen, i + 1);
        x += widths[i];
    }
    for (int i = 0; i < n; ++i) {
        const QPointF c = segments[i].center();
        // The chosen segment's number reads dark on the highlight, the others light.
        auto* on = text(QStringLiteral("choix%1").arg(i + 1), labels[i], style.labelPx, true, palette::night,
                        TextField::Anchor::Center, TextStyle::Line);
        auto* off = text(QStringLiteral("val%1").arg(i + 1), labels[i], style.labelPx, true, palette::primary,
                         TextField::Anchor::Center, TextStyle::Line);
        for (auto* t : {on, off}) {
            t->setMaxWidth(widths[i] - 14);
            t->setPos(c);
            sw->addChild(t);
        }
        std::set<int> others;
        for (int f = 1; f <= n; ++f)
            if (f != i + 1) others.insert(f);
        sw->setChildFrames(on, {i + 1});
        sw->setChildFrames(off, others);
    }
    for (int i = 0; i < n; ++i) {
        auto* bt = new Clip(style.twoDigitButtons ? QStringLiteral("bt%1").arg(i + 1, 2, 10, QLatin1Char('0'))
                                                  : QStringLiteral("bt%1").arg(i + 1));
        // A clear shape rather than a bare hit area, so that the button has bounds.
        bt->addRoundedRect(segments[i], trackH / 2, Qt::transparent);
        bt->setButtonMode(true);
        sw->addChild(bt);
    }
    sw->gotoFrame(1);
    return sw;
}

} // namespace assets
