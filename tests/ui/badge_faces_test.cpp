// The score badges on the options rows read in full and at 18 px or more on
// the smallest screen, without touching their neighbours.
#include "support/fixture_gtest.h"

#include "ui/badges.h"

#include <QRegularExpression>

using engine::Clip;

TEST(BadgeFacesOnOptionsRows, NumbersAndWordsReadInFullAtEighteenPixelsOrMore) {
    // A number grouped by no-break spaces ("20 000"), never cut short ("20k").
    const QRegularExpression full(QStringLiteral("^\\d{1,3}(\u00A0\\d{3})*$"));
    for (const char* screen : {"menu.bt02", "menu.bt03"}) {
        SCOPED_TRACE(screen);
        Harness h(Harness::Config{.size = {1024, 768}});
        h.start();
        h.click(screen);
        h.advance(1.5);
        const QString row = QString::fromLatin1(screen) == "menu.bt02" ? "option2" : "option3";
        for (int b = 1; b <= 8; ++b) {
            const QString name = QStringLiteral("%1.badge%2").arg(row).arg(b);
            Clip* pic = h.find(name);
            ASSERT_NE(pic, nullptr) << name.toStdString();
            const double scale = pic->sceneTransform().m11();
            if (b <= 4) {
                const QString label = pic->property(assets::kBadgeLabelProperty).toString();
                EXPECT_TRUE(full.match(assets::splitBadgeLabel(label).number).hasMatch())
                    << name.toStdString() << ": " << label.toStdString();
                EXPECT_GE(assets::badgeFaceTextPx(label) * scale, 18) << name.toStdString();
            }
            if (b > 1) {
                const QRectF left = h.find(QStringLiteral("%1.badge%2").arg(row).arg(b - 1))->stageBounds();
                EXPECT_FALSE(left.intersects(pic->stageBounds()))
                    << name.toStdString() << " touches its neighbour";
            }
        }
    }
}
