#include "support/fixture_gtest.h"

#include "engine/text_field.h"

#include <QRegularExpression>

// Whoever reports a problem can say which game it is.
TEST(AboutPage, ShowsTheVersionOfTheBuild) {
    Harness h;
    h.start();
    ASSERT_TRUE(h.click("btMenu"));
    h.advance(0.45);
    ASSERT_TRUE(h.click("panneauL.menuLateral1.btInfos3"));
    auto* version = dynamic_cast<engine::TextField*>(h.find("info.window.version"));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(QRegularExpression("^Version \\d+\\.\\d+").match(version->text()).hasMatch())
        << version->text().toStdString();
    // Beside the title, clear of the close button, on the screen.
    const QRectF v = version->stageBounds(), close = h.find("info.window.btClose")->stageBounds();
    EXPECT_LT(v.right(), close.left());
    EXPECT_GT(v.left(), h.find("info.window.titre")->stageBounds().right());
}
