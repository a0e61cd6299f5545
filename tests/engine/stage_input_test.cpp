#include "support/fixture_gtest.h"

#include "engine/text_field.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <map>

using namespace engine;

namespace {

// A square button of `side` pixels at (x, y) on the stage, with an icon child.
Clip* addButton(Clip* parent, const QString& name, double x, double y, double side = 100) {
    auto* b = parent->addChild(new Clip(name));
    b->addRect(QRectF(0, 0, side, side), QColor(0x46, 0x51, 0x74));
    b->setPos(x, y);
    auto* icon = b->addChild(new Clip("icone"));
    // The icon fills the middle half of the button. On a button of 100 at (100, 100) it spans 125
    // to 175, so a pointer at (150, 150) meets the icon and one at (120, 120) the bare button.
    icon->addEllipse(QRectF(side * 0.25, side * 0.25, side * 0.5, side * 0.5), Qt::white);
    return b;
}

// The handlers capture `this` and are connected without a context object, so Qt doesn't drop them
// when the counter goes. A counter must therefore stay where it is for as long as its clip can
// emit.
struct Counter {
    int pressed = 0, released = 0, clicked = 0, tapped = 0, over = 0, out = 0;
    Clip* lastTarget = nullptr;
    Clip* lastCurrent = nullptr;
    void attach(Clip* c) {
        QObject::connect(c, &Clip::pressed, [this](const PointerEvent& e) {
            ++pressed;
            // Only a press records its target and current node, so after a whole click both still
            // describe the press that began it.
            lastTarget = e.target;
            lastCurrent = e.current;
        });
        QObject::connect(c, &Clip::released, [this](const PointerEvent&) { ++released; });
        QObject::connect(c, &Clip::clicked, [this](const PointerEvent&) { ++clicked; });
        QObject::connect(c, &Clip::tapped, [this](const PointerEvent&) { ++tapped; });
        QObject::connect(c, &Clip::rollOver, [this](const PointerEvent&) { ++over; });
        QObject::connect(c, &Clip::rollOut, [this](const PointerEvent&) { ++out; });
    }
};

class StageInput : public GameTest {
  protected:
    void SetUp() override { make(); }
    // Asked of the harness at each call and not kept, because a test may call `make` again.
    Clip* root() { return h->app().root(); }
};

} // namespace

TEST_F(StageInput, PressAndReleaseOnOneNodeIsAClickOnTwoNodesItIsNot) {
    auto* a = addButton(root(), "a", 100, 100);
    auto* b = addButton(root(), "b", 300, 100);
    Counter ca, cb;
    ca.attach(a);
    cb.attach(b);
    h->click("a");
    EXPECT_EQ(ca.pressed, 1);
    EXPECT_EQ(ca.clicked, 1);
    // The pointer goes down on `a` and up on `b`: `a` counts a second press but no click, and `b`
    // hears a release without a click.
    h->pressAt({150, 150});
    h->releaseAt({350, 150});
    EXPECT_EQ(ca.pressed, 2);
    EXPECT_EQ(ca.clicked, 1);
    EXPECT_EQ(cb.released, 1);
    EXPECT_EQ(cb.clicked, 0);
}

TEST_F(StageInput, AParentHearsItsChildrensPressesAndCanKeepThemAsItsOwn) {
    auto* b = addButton(root(), "b", 100, 100);
    Counter c;
    c.attach(b);
    h->click("b.icone");
    EXPECT_EQ(c.clicked, 1);
    EXPECT_EQ(c.lastTarget, b->child("icone")); // bubbled from the icon
    EXPECT_EQ(c.lastCurrent, b);

    // The same point is pressed as before, but the button now stands in for its children, so the
    // target is no longer the icon.
    b->setMouseChildren(false);
    h->click("b.icone");
    EXPECT_EQ(c.clicked, 2);
    EXPECT_EQ(c.lastTarget, b);

    // Children that ignore the pointer let the press fall on the button itself.
    b->setMouseChildren(true);
    b->child("icone")->setMouseEnabled(false);
    h->click("b.icone");
    EXPECT_EQ(c.lastTarget, b);
}

TEST_F(StageInput, AShadeOnTopStopsPressesFromReachingWhatLiesUnder) {
    auto* b = addButton(root(), "b", 100, 100);
    Counter c;
    c.attach(b);
    auto* shade = root()->addChild(new Clip("cache"));
    shade->addRect(QRectF(0, 0, 1366, 768), QColor(0x1D, 0x23, 0x37, 166));
    shade->setAlpha(0); // even fully transparent it takes the press
    // The press is aimed at the button but meets the shade, which was added later and so lies on
    // top.
    h->click("b");
    EXPECT_EQ(c.pressed, 0);
    shade->destroy();
    h->click("b");
    EXPECT_EQ(c.pressed, 1);
}

TEST_F(StageInput, InvisibleNodesAndNodesOffTheirFrameTakeNoPress) {
    auto* b = addButton(root(), "b", 100, 100);
    // Same place and size as `b` but added later, so it takes the press whenever it can, and a
    // press that reaches `b` shows that `over` was passed by.
    auto* over = addButton(root(), "over", 100, 100);
    Counter cb, co;
    cb.attach(b);
    co.attach(over);
    over->setVisible(false);
    h->clickAt({150, 150});
    EXPECT_EQ(co.pressed, 0);
    EXPECT_EQ(cb.pressed, 1);

    over->setVisible(true);
    root()->setTotalFrames(2);
    // `over` now belongs to frame 2 alone while the root still stands on another frame, so the
    // next press goes through to `b` although `over` is set visible.
    root()->setChildFrames(over, {2});
    h->clickAt({150, 150});
    EXPECT_EQ(co.pressed, 0);
    EXPECT_EQ(cb.pressed, 2);
    root()->gotoFrame(2);
    h->clickAt({150, 150});
    EXPECT_EQ(co.pressed, 1);
}

TEST_F(StageInput, TwoFingersOnTwoNodesGiveTwoTaps) {
    auto* a = addButton(root(), "a", 100, 100);
    auto* b = addButton(root(), "b", 1200, 600); // beyond 800 x 800: the whole stage takes touches
    Counter ca, cb;
    ca.attach(a);
    cb.attach(b);
    h->touchDown(1, {150, 150});
    h->touchDown(2, {1250, 650}); // second finger while the first is still down
    h->touchUp(1, {150, 150});
    h->touchUp(2, {1250, 650});
    EXPECT_EQ(ca.tapped, 1);
    EXPECT_EQ(cb.tapped, 1);
    // One press for each finger: a second press made out of the same touch would bring the count
    // to 2.
    EXPECT_EQ(ca.pressed, 1);
    EXPECT_EQ(cb.pressed, 1);
}

// In real time, moves wait for their frame: the fingers that one touch event
// moves still go out together, none a frame after the other.
TEST_F(StageInput, FingersMovedByOneTouchEventGoOutInTheSameFrame) {
    h->app().clock().setRealTime(true);
    auto* piece = addButton(root(), "piece", 100, 100);
    h->touchDown(1, {150, 150});
    h->touchDown(2, {900, 500});
    h->app().drag().start(piece, QRectF(0, 0, 1366, 768), {150, 150}, 2); // the first finger carries it
    std::map<int, QPointF> moved; // by the stage's pointer id: a finger's id + 1
    QObject::connect(&h->stage(), &Stage::pointerMoved, [&](QPointF p, int id) { moved[id] = p; });
    QTest::qWait(3 * Clock::kFrameMs); // the last repaint a while ago: the next move shows at once
    h->touchMoves({{1, {170, 160}}, {2, {880, 510}}});
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[3], QPointF(880, 510));
    EXPECT_EQ(piece->pos(), QPointF(120, 110));
    h->touchUp(1, {170, 160});
    h->touchUp(2, {880, 510});
}

TEST_F(StageInput, TouchesReachTheFarCornerOfALargeStage) {
    // This takes the place of the stage made by `SetUp`, so the button has to be added afterwards.
    // It spans 2400 to 2500 by 1450 to 1550, and the tap falls on its centre.
    make({.size = QSize(2560, 1600)});
    auto* far = addButton(root(), "far", 2400, 1450);
    Counter c;
    c.attach(far);
    h->tapAt({2450, 1500}, 3);
    EXPECT_EQ(c.tapped, 1);
}

TEST_F(StageInput, HoverEntersAndLeavesOnce) {
    auto* a = addButton(root(), "a", 100, 100);
    Counter c;
    c.attach(a);
    h->moveAt({120, 120});
    h->moveAt({150, 150}); // the icon: still inside the button
    h->moveAt({500, 500});
    EXPECT_EQ(c.over, 1);
    EXPECT_EQ(c.out, 1);
}

// A move is delivered straight to the view, as a synthesised or replayed one
// is, with the cursor left elsewhere: hover must read the event, not the cursor.
TEST_F(StageInput, HoverEventsCarryThePointOfTheMoveThatCausedThem) {
    auto* a = addButton(root(), "a", 100, 100);
    QPointF over, out;
    QObject::connect(a, &Clip::rollOver, [&](const PointerEvent& e) { over = e.stagePos; });
    QObject::connect(a, &Clip::rollOut, [&](const PointerEvent& e) { out = e.stagePos; });
    auto move = [this](QPointF p) {
        QWidget* view = h->stage().viewport();
        QMouseEvent e(QEvent::MouseMove, p, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    };
    move({120, 130});
    move({510, 520});
    EXPECT_EQ(over, QPointF(120, 130));
    EXPECT_EQ(out, QPointF(510, 520));
}

TEST_F(StageInput, ReleaseAnywhereIsHeardByTheStage) {
    int releases = 0;
    QPointF where;
    QObject::connect(&h->stage(), &Stage::pointerReleased, [&](QPointF p, int) {
        ++releases;
        where = p;
    });
    // Neither point lies on a node, so the stage has to report the release by itself, with the
    // point of the release and not that of the press.
    h->pressAt({10, 10});
    h->releaseAt({700, 400});
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(where.toPoint(), QPoint(700, 400));
}

// A cancelled touch lets every finger go where it last was, for the stage's
// listeners (drops, scrolls, holds), and chooses nothing: no node hears a
// release or a click, the mouse's press is not touched, and the next finger
// on the same node is a tap like any other.
TEST_F(StageInput, ACancelledTouchLetsEveryFingerGoAndChoosesNothing) {
    auto* a = addButton(root(), "a", 100, 100);
    auto* b = addButton(root(), "b", 300, 100);
    Counter ca, cb;
    ca.attach(a);
    cb.attach(b);
    std::map<int, QPointF> letGo;
    QObject::connect(&h->stage(), &Stage::pointerReleased, [&](QPointF p, int id) { letGo[id] = p; });
    h->moveAt({650, 650});
    h->pressAt({650, 650}); // the mouse, held on the bare stage
    h->touchDown(1, {150, 150});
    h->touchDown(2, {350, 150});
    h->touchMove(2, {360, 170});
    h->touchCancel();
    ASSERT_EQ(letGo.size(), 2u);
    EXPECT_EQ(letGo.at(2).toPoint(), QPoint(150, 150));
    EXPECT_EQ(letGo.at(3).toPoint(), QPoint(360, 170));
    EXPECT_EQ(ca.released + cb.released + ca.clicked + cb.clicked + ca.tapped + cb.tapped, 0);
    h->releaseAt({650, 650});
    EXPECT_EQ(letGo.count(0), 1u);
    h->tapAt({150, 150}, 4);
    EXPECT_EQ(ca.pressed, 2);
    EXPECT_EQ(ca.tapped, 1);
}

// A click that puts a new button where the pointer is: presses that follow
// within the hold reach nothing (their release neither), stage-wide listeners
// included; a finger still down keeps the hold until it is lifted; the first
// press after both is heard as any other.
TEST_F(StageInput, PressesHeldAfterAChangeReachNothingUntilTheHoldEnds) {
    auto* a = addButton(root(), "a", 100, 100);
    Clip* b = nullptr;
    Counter cb;
    QObject::connect(a, &Clip::clicked, [&](const PointerEvent&) {
        h->stage().holdPresses();
        b = addButton(root(), "b", 100, 100);
        cb.attach(b);
    });
    int stageWide = 0;
    QObject::connect(&h->stage(), &Stage::pointerPressed, [&](QPointF, int) { ++stageWide; });
    QObject::connect(&h->stage(), &Stage::pointerReleased, [&](QPointF, int) { ++stageWide; });
    const QPointF at(150, 150);
    h->clickAt(at);
    ASSERT_NE(b, nullptr);
    const int afterFirst = stageWide;
    for (double gap : {0.1, 0.2}) {
        h->advance(gap);
        h->tapAt(at);
        h->clickAt(at);
    }
    EXPECT_EQ(cb.pressed + cb.released + cb.clicked + cb.tapped, 0);
    EXPECT_EQ(stageWide, afterFirst);
    EXPECT_TRUE(h->stage().pressesHeld());

    // A finger down when the hold is asked for holds it past its time.
    h->advance(Stage::kHoldSeconds);
    ASSERT_FALSE(h->stage().pressesHeld());
    h->touchDown(4, {400, 400});
    QObject::connect(b, &Clip::clicked, [&](const PointerEvent&) { h->stage().holdPresses(); });
    h->clickAt(at);
    EXPECT_EQ(cb.clicked, 1);
    h->advance(1);
    EXPECT_TRUE(h->stage().pressesHeld());
    h->clickAt(at);
    EXPECT_EQ(cb.clicked, 1);
    h->touchUp(4, {400, 400});
    EXPECT_FALSE(h->stage().pressesHeld());
    h->clickAt(at);
    EXPECT_EQ(cb.clicked, 2);
}

// Asked for with no press being handled, a hold only prolongs one running:
// a screen shown at the end of a closing animation, not a screen a timer opens.
TEST_F(StageInput, AHoldAskedOutsideAPressOnlyProlongsOneRunning) {
    Stage& stage = h->stage();
    stage.holdPresses();
    EXPECT_FALSE(stage.pressesHeld());
    auto* a = addButton(root(), "a", 100, 100);
    QObject::connect(a, &Clip::clicked, [&](const PointerEvent&) { stage.holdPresses(); });
    ASSERT_FALSE(h->app().clock().hasWork());
    h->clickAt({150, 150});
    // The running game's clock stops when nothing is due: the hold is due.
    EXPECT_TRUE(h->app().clock().hasWork());
    h->advance(Stage::kHoldSeconds - 0.05);
    ASSERT_TRUE(stage.pressesHeld());
    stage.holdPresses();
    h->advance(Stage::kHoldSeconds - 0.05);
    EXPECT_TRUE(stage.pressesHeld());
    h->advance(0.1);
    EXPECT_FALSE(stage.pressesHeld());
    EXPECT_FALSE(h->app().clock().hasWork());
}

TEST_F(StageInput, AClickHandlerMayRemoveItsOwnButton) {
    auto* a = addButton(root(), "a", 100, 100);
    int clicks = 0;
    QObject::connect(a, &Clip::pressed, [&](const PointerEvent& e) { e.current->destroy(); });
    QObject::connect(a, &Clip::clicked, [&](const PointerEvent&) { ++clicks; });
    // The press handler destroys the button before the release comes, so the second half of the
    // click finds no button to complete it.
    h->click("a");
    EXPECT_EQ(h->find("a"), nullptr);
    EXPECT_EQ(clicks, 0);
    // Lets time pass after the removal, so that anything still due for the destroyed node would
    // run within this test.
    h->advance(0.1);
}

TEST_F(StageInput, EntryFieldRefusesCharactersOutsideItsFilter) {
    auto* f = new EditField("nom", QSizeF(300, 40));
    root()->addChild(f);
    f->setPos(100, 100);
    f->setAllowedCharacters("A-Za-z -");
    f->setMaxLength(6);
    ASSERT_TRUE(h->type("nom", "Jo3e-Anne"));
    // The 3 is refused and takes up no room: "Joe-Anne" is left, and its first six characters fit.
    EXPECT_EQ(f->text(), "Joe-An");
    f->setText("");
    f->setAllowedCharacters("A-Za-zÀ-ÿ -");
    ASSERT_TRUE(h->type("nom", "Léa Ève"));
    // The limit counts characters and not UTF-8 bytes: the accented letters take two bytes each,
    // yet six characters are kept.
    EXPECT_EQ(f->text(), "Léa Èv");
}

TEST(Tint, PaintsAShapeAndItsChildrenInTheTintAndARemovedTintRestoresThem) {
    Clip parent;
    auto* body = parent.addChild(new Clip("body"));
    body->addRect(QRectF(0, 0, 10, 10), QColor(200, 10, 10));
    auto* kid = body->addChild(new Clip("kid"));
    kid->addRect(QRectF(2, 2, 4, 4), QColor(10, 200, 10));

    const QColor tint(0x5C, 0xCE, 0xFF);
    body->setTint(tint);
    EXPECT_EQ(body->paintColor(QColor(200, 10, 10)), tint);
    EXPECT_EQ(kid->paintColor(QColor(10, 200, 10)), tint);

    // Render and read the pixels: both shapes come out in the tint colour.
    QGraphicsScene scene;
    scene.addItem(&parent);
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        scene.render(&p, QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10));
    }
    // The point (1, 1) lies on the body alone, while (4, 4) lies on the child, which covers 2 to
    // 6.
    EXPECT_EQ(QColor(img.pixel(1, 1)), tint);
    EXPECT_EQ(QColor(img.pixel(4, 4)), tint);

    body->clearTint();
    // Painted over so that the tinted pixels of the first rendering can't be taken for those of
    // the second.
    img.fill(Qt::black);
    {
        QPainter p(&img);
        scene.render(&p, QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10));
    }
    EXPECT_EQ(QColor(img.pixel(1, 1)), QColor(200, 10, 10));
    EXPECT_EQ(QColor(img.pixel(4, 4)), QColor(10, 200, 10));
    // A scene deletes the items it still holds, and `parent` lives on the stack, so it has to be
    // taken out before the scene is destroyed.
    scene.removeItem(&parent);
}

TEST(ClipTree, DottedPathsFramesAndSizes) {
    Clip root("root");
    auto* menu = root.addChild(new Clip("menu"));
    auto* solo = menu->addChild(new Clip("modeSolo"));
    auto* avatar = solo->addChild(new Clip("imgAvatar"));
    avatar->setTotalFrames(48);
    avatar->addRect(QRectF(0, 0, 100, 50), Qt::white);
    EXPECT_EQ(root.child("menu.modeSolo.imgAvatar"), avatar);
    EXPECT_EQ(root.child("menu.nothing"), nullptr);

    avatar->gotoFrame(12);
    EXPECT_EQ(avatar->currentFrame(), 12);
    avatar->gotoFrame(99);
    // A frame past the end stops at the last one.
    EXPECT_EQ(avatar->currentFrame(), 48);

    avatar->setHeight(25);
    // Half of the drawn height of 50. The width keeps its own scale until it is set in turn, to
    // 300 / 100 = 3.
    EXPECT_DOUBLE_EQ(avatar->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(avatar->width(), 100);
    avatar->setWidth(300);
    EXPECT_DOUBLE_EQ(avatar->scaleX(), 3);
}

TEST(ClipTree, OverlapsComparesStageBounds) {
    QGraphicsScene scene;
    Clip root;
    scene.addItem(&root);
    auto* a = root.addChild(new Clip("a"));
    a->addRect(QRectF(0, 0, 10, 10), Qt::white);
    auto* b = root.addChild(new Clip("b"));
    b->addRect(QRectF(0, 0, 10, 10), Qt::white);
    // The squares now share one unit in each direction. At (11, 0) they are level, but a gap of
    // one unit across is enough to part them.
    b->setPos(9, 9);
    EXPECT_TRUE(overlaps(a, b));
    b->setPos(11, 0);
    EXPECT_FALSE(overlaps(a, b));
    scene.removeItem(&root);
}
