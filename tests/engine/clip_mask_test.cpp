#include "support/fixture_gtest.h"

#include <QImage>

using namespace engine;

namespace {

const QColor kOwn(0, 200, 0);
const QColor kItem(220, 0, 0);
const QColor kUnder(0, 0, 220);

// A window at (100, 100), scaled by `scale`, holding a tall list: its own green
// band on top (0-50) and a red item below it (50-400), over a blue sibling.
class ClipMask : public GameTest {
  protected:
    void build(double scale) {
        make();
        window = h->app().root()->addChild(new Clip("fenetre"));
        window->setPos(100, 100);
        window->setScaleXY(scale);
        auto* under = window->addChild(new Clip("dessous"));
        under->addRect(QRectF(0, -100, 200, 600), kUnder);
        list = window->addChild(new Clip("liste"));
        list->addRect(QRectF(0, 0, 200, 50), kOwn);
        item = list->addChild(new Clip("item"));
        item->addRect(QRectF(0, 50, 200, 350), kItem);
        list->setMaskRect(QRectF(0, 0, 200, 100));
    }
    QColor at(double x, double y) {
        QImage img = h->stage().grab();
        return img.pixelColor(int(x), int(y));
    }
    Clip* window = nullptr;
    Clip* list = nullptr;
    Clip* item = nullptr;
};

} // namespace

TEST_F(ClipMask, OnlyThePartInsideTheMaskIsDrawnAndTheMaskStaysPutWhileTheNodeMoves) {
    build(1.0);
    EXPECT_EQ(at(150, 120), kOwn);
    EXPECT_EQ(at(150, 180), kItem);
    EXPECT_EQ(at(150, 260), kUnder) << "the item below the mask is hidden";

    list->setY(-150); // scrolled: the item now spans parent y -100 to 250
    EXPECT_EQ(at(150, 150), kItem);
    EXPECT_EQ(at(150, 80), kUnder) << "above the mask the item is hidden";
    EXPECT_EQ(at(150, 230), kUnder);
    // The node's own size ignores the mask: scrolling needs the whole height.
    EXPECT_DOUBLE_EQ(list->height(), 400);

    list->clearMask();
    EXPECT_FALSE(list->hasMask());
    EXPECT_EQ(at(150, 230), kItem);
    EXPECT_EQ(at(150, 80), kItem);
}

TEST_F(ClipMask, PressesOutsideTheMaskFallThroughToWhatLiesUnder) {
    build(1.5); // the mask is in the window's units: 300 x 150 pixels on the stage
    int onItem = 0, onUnder = 0;
    QObject::connect(item, &Clip::pressed, [&](const PointerEvent&) { ++onItem; });
    QObject::connect(window->child("dessous"), &Clip::pressed, [&](const PointerEvent&) { ++onUnder; });
    struct Case {
        QPointF stage;
        bool item;
    } cases[] = {
        {{250, 220}, true},  // window y 80: inside the mask, on the item
        {{250, 245}, true},  // window y 96.7, near the mask's edge
        {{250, 265}, false}, // window y 110: below the mask, where the item still lies
        {{250, 600}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1,%2").arg(c.stage.x()).arg(c.stage.y()).toStdString());
        const int item0 = onItem, under0 = onUnder;
        h->clickAt(c.stage);
        EXPECT_EQ(onItem - item0, c.item ? 1 : 0);
        EXPECT_EQ(onUnder - under0, c.item ? 0 : 1);
    }
    list->clearMask();
    h->clickAt({250, 265});
    EXPECT_EQ(onItem, 3) << "without the mask the item takes the press again";
}
