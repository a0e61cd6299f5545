/*
 * Drives the list scroller through the real stage with simulated touches, mouse moves and clock
 * ticks, then reads back positions, alpha, masks and counters. A test normally calls build() for a
 * fresh window and list, install() to attach the scroller, and fingerDrag() followed by lift() for
 * a gesture. The glide and the fade run on clock ticks, so what a test sees depends on how many
 * ticks it lets pass between gesture and check. The remembered finger position ties the helpers
 * together: lift() releases wherever the last drag, or the test itself, left it.
 */
#include "support/fixture_gtest.h"

#include "shell/air_scroll.h"

#include <vector>

using engine::Clip;

namespace {

// Entries repeat every 42 pixels, so n of them are 42n - 2 high. Against the view's 317, 7 entries
// (292) fit and 9 (376) do not; the item counts in the tests are chosen from this.
constexpr double kItemW = 300, kItemH = 40, kGap = 2;
const QRectF kView(20, 30, kItemW + 25, 317);

// A window on a bare stage holding a list of `count` items stacked like the
// login window's entries, its origin at the view's top left. Each item counts
// the releases it hears, which is how an entry is chosen.
class ScrollTest : public GameTest {
  protected:
    // Calls make() first, so a test can build again in a loop: window and list then point at the
    // new clips and the release counts restart at zero. The scroller is not attached here, which
    // leaves each test free to choose the view and orientation.
    void build(int count, double scale = 1.0) {
        make();
        window = h->app().root()->addChild(new Clip("fenetre"));
        window->addRoundedRect(QRectF(0, 0, 400, 380), 20, QColor(0x26, 0x2E, 0x48));
        window->setPos(200, 60);
        window->setScaleXY(scale);
        list = window->addChild(new Clip("liste"));
        list->setPos(kView.topLeft());
        // Sized before the items exist, because each handler below indexes this vector with its
        // own i.
        releases.assign(count, 0);
        for (int i = 0; i < count; ++i) {
            auto* item = list->addChild(new Clip(QString("item_%1").arg(i)));
            item->addRoundedRect(QRectF(0, 0, kItemW, kItemH), 10, QColor(0x46, 0x51, 0x74));
            item->setY(i * (kItemH + kGap));
            QObject::connect(item, &Clip::released,
                             [this, i](const engine::PointerEvent&) { ++releases[i]; });
        }
    }
    // The view is given in the coordinates of the list's parent, the window, not of the stage;
    // that is why its top left is also the list's resting position.
    void install(const QRectF& view = kView, const QString& orientation = "VERTICAL", bool bar = true) {
        scroll().addAIRScroll(list, view, orientation, bar);
    }
    AIRScroll& scroll() { return h->app().scroller(); }
    // Looked up by name on every call, so it yields null before an install and after a removal
    // instead of a stale pointer.
    Clip* bar() { return window->child("barrinha"); }
    // The stage position at the moment of the call. It moves with the list, so a test needing the
    // same point for press and release has to keep the value.
    QPointF itemCentre(int i) { return h->centreOf(list->child(QString("item_%1").arg(i))); }
    // The last item has no gap after it: 9 items give 9 * 42 - 2 = 376.
    double contentHeight(int count) const { return count * (kItemH + kGap) - kGap; }

    // A finger put down at `from` and moved by `by` in `steps` moves, one tick after each; still down.
    void fingerDrag(const QPointF& from, const QPointF& by, int steps) {
        h->touchDown(1, from);
        // Move i goes to from + by * i / steps, so the movement per tick is by / steps. That last
        // tick's movement sets the speed of the glide after release: 50 pixels in 5 steps leaves
        // 10 a tick.
        for (int i = 1; i <= steps; ++i) {
            h->touchMove(1, from + by * (double(i) / steps));
            h->ticks(1);
        }
        // Kept for lift(). A test that calls touchDown or touchMove directly has to set it too, or
        // the release lands at an old point.
        finger = from + by;
    }
    void lift() { h->touchUp(1, finger); }
    // Checked beside a single item's count, to catch a release that reached some other item.
    int totalReleases() const {
        int n = 0;
        for (int r : releases)
            n += r;
        return n;
    }

    Clip* window = nullptr;
    Clip* list = nullptr;
    std::vector<int> releases;
    QPointF finger;
};

} // namespace

// Content exactly as high as the view already counts as not fitting: 8 items are 334 high and
// install at 334 as well as at 333. The list, its mask and the bar are checked together, so a
// refused install has to leave none of them.
TEST_F(ScrollTest, InstallsOnlyWhenTheContentDoesNotFitAndTheOrientationIsKnown) {
    struct Case {
        const char* what;
        int items;
        double viewHeight;
        const char* orientation;
        bool installed;
    } cases[] = {
        {"fits", 7, 317, "VERTICAL", false},
        {"exactly as high as the view", 8, 8 * 42 - 2, "VERTICAL", true},
        {"one pixel short of fitting", 8, 8 * 42 - 3, "VERTICAL", true},
        {"taller", 9, 317, "VERTICAL", true},
        {"unknown orientation", 30, 317, "DIAGONAL", false},
        {"lower case is not an orientation", 30, 317, "vertical", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.items);
        const QRectF view(kView.x(), kView.y(), kView.width(), c.viewHeight);
        install(view, c.orientation);
        EXPECT_EQ(scroll().installed(), c.installed);
        EXPECT_EQ(list->hasMask(), c.installed);
        EXPECT_EQ(window->child("mascara") != nullptr, c.installed);
        EXPECT_EQ(bar() != nullptr, c.installed);
        if (c.installed) {
            EXPECT_EQ(list->maskRect(), view);
            EXPECT_FALSE(window->child("mascara")->visible()) << "the mask only clips, it is not drawn";
        }
        // Removing what may not be there is harmless, and leaves nothing behind.
        scroll().removeAIRScroll();
        scroll().removeAIRScroll();
        h->ticks(1);
        EXPECT_EQ(window->child("mascara"), nullptr);
        EXPECT_EQ(bar(), nullptr);
        EXPECT_FALSE(list->hasMask());
    }
}

// With 9 items the bar is 317 * 317 / 376, about 267.3 long. Its x is measured from the content's
// width, not the view's: 20 + 300 + 10 = 330, still inside the view, which ends at 345.
TEST_F(ScrollTest, TheBarSitsTenRightOfTheContentAndItsLengthIsTheViewSquaredOverTheContent) {
    build(9);
    install();
    ASSERT_NE(bar(), nullptr);
    const double ch = contentHeight(9);
    EXPECT_DOUBLE_EQ(bar()->width(), 10);
    EXPECT_NEAR(bar()->height(), 317.0 * 317.0 / ch, 1e-9);
    EXPECT_DOUBLE_EQ(bar()->x(), kView.x() + kItemW + 10);
    EXPECT_DOUBLE_EQ(bar()->y(), kView.y());
    EXPECT_DOUBLE_EQ(bar()->alpha(), 0) << "transparent until the list is touched";
    EXPECT_FALSE(bar()->mouseEnabled());
    const QColor fill = bar()->shapes().at(0).brush.color();
    EXPECT_EQ(fill.rgb(), QColor(0x61, 0x6C, 0x8E).rgb());
    EXPECT_NEAR(fill.alphaF(), 0.65, 0.01);

    // Hidden bar: installed, but never shown.
    build(9);
    // The bar clip is still created, only invisible, so code that places it needs no special case
    // for null.
    install(kView, "VERTICAL", false);
    ASSERT_NE(bar(), nullptr);
    EXPECT_FALSE(bar()->visible());
    EXPECT_TRUE(list->hasMask());
}

// An 800 wide list in a 400 wide view has 400 to travel, while its 200 long bar has 200. A list at
// x = -180 is halfway, which puts the bar at 20 + 200 * 0.5 = 120.
TEST_F(ScrollTest, HorizontalContentMovesAlongXOnlyWithAGreyBarAtItsFoot) {
    make();
    window = h->app().root()->addChild(new Clip("fenetre"));
    window->setPos(100, 100);
    list = window->addChild(new Clip("liste"));
    list->addRect(QRectF(0, 0, 800, 60), QColor(0x46, 0x51, 0x74));
    list->setPos(20, 30);
    const QRectF view(20, 30, 400, 60);
    scroll().addAIRScroll(list, view, "HORIZONTAL", true);
    ASSERT_TRUE(scroll().installed());
    EXPECT_DOUBLE_EQ(bar()->width(), 400.0 * 400.0 / 800.0);
    EXPECT_DOUBLE_EQ(bar()->height(), 10);
    EXPECT_DOUBLE_EQ(bar()->y(), 30 + 60 - 10);
    const QColor fill = bar()->shapes().at(0).brush.color();
    EXPECT_EQ(fill.rgb(), QColor(0xCC, 0xCC, 0xCC).rgb());
    EXPECT_NEAR(fill.alphaF(), 0.8, 0.01);

    // The gesture slants on purpose: its 40 pixels downwards must be ignored.
    fingerDrag({300, 160}, {-100, 40}, 5);
    lift();
    h->ticks(60);
    EXPECT_DOUBLE_EQ(list->y(), 30) << "y stays where it was";
    EXPECT_LT(list->x(), 20 - 100);
    EXPECT_GE(list->x(), 20 - 400);
    // The bar follows: its share of the way equals the content's.
    const double f = (20 - list->x()) / 400.0;
    EXPECT_NEAR(bar()->x(), 20 + (400 - 200) * f, 1e-9);
}

// Forty items are 1678 high and leave 1361 to travel, so the glide dies of friction and not at the
// end of the list.
TEST_F(ScrollTest, ReleasedListGlidesWithStepsShrinkingByFrictionThenTheBarFadesInTwentyTicks) {
    build(40);
    install();
    fingerDrag(itemCentre(3), {0, -50}, 5); // 10 pixels a tick
    EXPECT_DOUBLE_EQ(bar()->alpha(), 1) << "shown while touched";
    // The full 50 pixels count. The first ten, within which a touch could still be a tap, are not
    // subtracted once the list scrolls.
    EXPECT_DOUBLE_EQ(list->y(), kView.y() - 50);
    lift();
    EXPECT_FALSE(scroll().pressed());

    std::vector<double> steps;
    double y = list->y();
    int ticks = 0;
    // The limit of 200 keeps a glide that never ends from hanging the test; the assertion after
    // the loop then reports it.
    while (scroll().gliding() && ticks < 200) {
        h->ticks(1);
        ++ticks;
        steps.push_back(list->y() - y);
        y = list->y();
    }
    ASSERT_FALSE(scroll().gliding());
    // Enough steps for the ratio check below to mean something; with one step or none it would
    // pass without comparing anything.
    ASSERT_GE(steps.size(), 10u);
    EXPECT_NEAR(steps[0], -15, 1e-9) << "1.5 times the last tick's movement";
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i] / steps[i - 1], 0.8, 1e-9) << "step " << i;
    // The glide ends on the first tick whose speed falls below 0.05: 10 x 0.8^n < 0.05.
    EXPECT_EQ(ticks, 24);
    // The steps form a geometric series: 15 / (1 - 0.8) = 75 in the limit, less the part cut off
    // after 24 ticks. That is about 74.65, so the list rests near 30 - 50 - 74.65 = -94.65.
    EXPECT_NEAR(list->y(), kView.y() - 50 - 75 * (1 - std::pow(0.8, 24)), 1e-6);

    // The bar was placed on every tick, then fades by 0.05 a tick.
    const double ch = contentHeight(40);
    // The share of the way travelled, here about 124.65 / 1361 = 0.092. The bar has 317 - 59.9 =
    // 257.1 to move in, so it stands near y = 53.5.
    const double f = (kView.y() - list->y()) / (ch - kView.height());
    EXPECT_NEAR(bar()->y(), kView.y() + (kView.height() - bar()->height()) * f, 1e-9);
    EXPECT_TRUE(scroll().fading());
    // The tick that ended the glide has not dimmed the bar yet: 19 more steps of 0.05 leave
    // exactly one.
    h->ticks(19);
    EXPECT_NEAR(bar()->alpha(), 0.05, 1e-9);
    h->ticks(1);
    EXPECT_DOUBLE_EQ(bar()->alpha(), 0);
    EXPECT_FALSE(scroll().fading());
    // Idle: nothing left to run on any tick.
    EXPECT_FALSE(h->app().clock().hasWork());
    const double rest = list->y();
    h->ticks(30);
    EXPECT_DOUBLE_EQ(list->y(), rest);
}

TEST_F(ScrollTest, DragsAndGlidesStopAtTheEndsOfTheList) {
    // The lowest y the list may reach: 376 - 317 = 59 above its start, so 30 - 59 = -29.
    const double bottom = kView.y() - (contentHeight(9) - kView.height());
    struct Case {
        const char* what;
        double dy;
        double restY;
    } cases[] = {
        {"pulled down past the top", 100, kView.y()},
        {"pushed up past the bottom", -400, bottom},
        {"pushed up 50: glides on to the bottom", -50, bottom},
    };
    // The third case reaches the end by gliding: the drag stops at -20, and the first glide step
    // of 15 would pass -29, so it has to be cut to 9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build(9);
        install();
        fingerDrag(itemCentre(4), {0, c.dy}, 5);
        EXPECT_GE(list->y(), bottom - 1e-9);
        EXPECT_LE(list->y(), kView.y() + 1e-9);
        lift();
        for (int i = 0; i < 60; ++i) {
            h->ticks(1);
            // Asserted on every tick, because a list that overshot and came back would still pass
            // a check of its final position.
            ASSERT_GE(list->y(), bottom - 1e-9);
            ASSERT_LE(list->y(), kView.y() + 1e-9);
        }
        EXPECT_DOUBLE_EQ(list->y(), c.restY);
        EXPECT_DOUBLE_EQ(list->x(), kView.x());
        // The bar's end meets the view's end exactly when the list's does.
        if (c.restY == kView.y()) {
            EXPECT_DOUBLE_EQ(bar()->y(), kView.y());
        } else {
            EXPECT_NEAR(bar()->y() + bar()->height(), kView.bottom(), 1e-9);
        }
    }
}

// Moves are in stage pixels whatever the window's scale (here 1.5).
TEST_F(ScrollTest, AMoveOfTenPixelsStillChoosesTheItemAndOfElevenItScrollsAndChoosesNothing) {
    // At scale 1.5, 11 stage pixels are only 7.3 of the window's own, so a limit measured in
    // window units would wrongly still choose the item. Sideways moves count too, although the
    // list only scrolls vertically.
    struct Case {
        QPointF move;
        bool chosen;
    } cases[] = {
        {{10, 0}, true},  {{-10, 0}, true},  {{0, 10}, true},  {{0, -10}, true},  {{7, -7}, true},
        {{11, 0}, false}, {{-11, 0}, false}, {{0, 11}, false}, {{0, -11}, false}, {{3, -11}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("move %1,%2").arg(c.move.x()).arg(c.move.y()).toStdString());
        build(20, 1.5);
        install();
        const QPointF at = itemCentre(2);
        fingerDrag(at, c.move, 1);
        // Read while the finger is still down. An item is 60 stage pixels high here, so an 11
        // pixel move from its centre would still end over it; making the items inert is what keeps
        // it from being chosen.
        EXPECT_EQ(list->mouseChildren(), c.chosen) << "items inert only once the move passes 10 pixels";
        lift();
        EXPECT_EQ(releases[2], c.chosen ? 1 : 0);
        EXPECT_EQ(totalReleases(), c.chosen ? 1 : 0);
        EXPECT_TRUE(list->mouseChildren()) << "live again after the release";
        // The next touch on an item is an ordinary one.
        h->ticks(60);
        h->tapAt(itemCentre(5), 2);
        EXPECT_EQ(releases[5], 1);
    }
}

// Zero ticks puts press and release in the same tick, before the scroller has had one to measure a
// speed in. The second round repeats the tap after a real scroll, when a leftover speed would show
// as movement.
TEST_F(ScrollTest, ATapWithTicksInBetweenLeavesTheListWhereItIs) {
    for (int held : {0, 1, 3}) {
        SCOPED_TRACE(QString("held for %1 ticks").arg(held).toStdString());
        build(20);
        install();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            const double y = list->y();
            const QPointF at = itemCentre(6);
            h->touchDown(1, at);
            h->ticks(held);
            h->touchUp(1, at);
            h->ticks(60);
            EXPECT_DOUBLE_EQ(list->y(), y);
            EXPECT_DOUBLE_EQ(list->x(), kView.x());
            // A real scroll in between: the next tap must not inherit its glide.
            fingerDrag(itemCentre(6), {0, -60}, 3);
            lift();
            h->ticks(60);
        }
    }
}

// A finger that leaves the list before it lifts must not leave the list held.
TEST_F(ScrollTest, AReleaseOffTheListOrACancelEndsThePressAndTheItemsComeBackToLife) {
    enum How { Finger, Mouse, Cancelled };
    struct Case {
        const char* what;
        How how;
    } cases[] = {{"finger", Finger}, {"mouse", Mouse}, {"finger taken by the system", Cancelled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build(20);
        install();
        const QPointF from = itemCentre(3);
        // The window covers 200 to 600 by 60 to 440 on the stage, so neither the list nor an item
        // is under this point to hear the release.
        const QPointF off(1200, 700); // outside the window, on the bare stage
        if (c.how == Mouse) {
            h->moveAt(from);
            h->pressAt(from);
            for (int i = 1; i <= 4; ++i) {
                h->moveAt(from + QPointF(0, -20 * i));
                h->ticks(1);
            }
            h->moveAt(off);
            h->releaseAt(off);
        } else {
            fingerDrag(from, {0, -80}, 4);
            h->touchMove(1, off);
            finger = off;
            if (c.how == Cancelled)
                h->touchCancel();
            else
                lift();
        }
        EXPECT_FALSE(scroll().pressed());
        EXPECT_TRUE(list->mouseChildren());
        EXPECT_TRUE(scroll().gliding()) << "it glides on as after any release";
        h->ticks(60);
        const double y = list->y();
        // The list no longer follows the pointer.
        h->moveAt({600, 100});
        h->ticks(5);
        EXPECT_DOUBLE_EQ(list->y(), y);
        EXPECT_EQ(totalReleases(), 0);
        h->tapAt(itemCentre(8), 2);
        EXPECT_EQ(releases[8], 1);
    }
}

TEST_F(ScrollTest, RemovalFromAnyStateLeavesTheListWhereItIsAndLive) {
    enum State { Idle, Pressed, Dragging, Gliding, Fading };
    struct Case {
        const char* what;
        State state;
    } cases[] = {{"idle", Idle},
                 {"pressed", Pressed},
                 {"dragging", Dragging},
                 {"gliding", Gliding},
                 {"fading", Fading}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build(20);
        install();
        bool fingerDown = false;
        switch (c.state) {
        case Idle:
            break;
        case Pressed:
            h->touchDown(1, itemCentre(2));
            finger = itemCentre(2);
            h->ticks(2);
            fingerDown = true;
            break;
        case Dragging:
            fingerDrag(itemCentre(2), {0, -60}, 3);
            fingerDown = true;
            // Makes sure the drag really passed the limit, so that the check after removal proves
            // the items were made live again.
            ASSERT_FALSE(list->mouseChildren());
            break;
        case Gliding:
            fingerDrag(itemCentre(2), {0, -60}, 3);
            lift();
            h->ticks(3);
            ASSERT_TRUE(scroll().gliding());
            break;
        case Fading:
            fingerDrag(itemCentre(2), {0, -60}, 3);
            lift();
            // The drag moved 20 pixels a tick, so the glide takes 27 ticks (20 * 0.8^27 is the
            // first value below 0.05) and the fade the next 20. Forty ticks falls inside the fade.
            h->ticks(40);
            ASSERT_TRUE(scroll().fading());
            break;
        }
        // Taken before the removal: the list has to stay at this point, even in mid glide, and not
        // finish its movement or jump back.
        const QPointF pos = list->pos();
        scroll().removeAIRScroll();
        EXPECT_FALSE(scroll().installed());
        EXPECT_FALSE(scroll().gliding());
        EXPECT_FALSE(scroll().fading());
        EXPECT_FALSE(list->hasMask());
        EXPECT_TRUE(list->mouseChildren());
        // The finger is still down when the scroller goes, so its later move and release must find
        // nothing left to act on.
        if (fingerDown) {
            h->touchMove(1, finger + QPointF(0, -100));
            finger += QPointF(0, -100);
            lift();
        }
        h->ticks(60);
        EXPECT_EQ(list->pos(), pos);
        EXPECT_EQ(window->child("mascara"), nullptr);
        EXPECT_EQ(bar(), nullptr);
        EXPECT_FALSE(h->app().clock().hasWork());
        // A later drag moves nothing: the press handler is gone too.
        fingerDrag(itemCentre(4), {0, -50}, 3);
        lift();
        EXPECT_EQ(list->pos(), pos);
    }
}

// The 20 pixel steps of this drag make a glide of 27 ticks, so a press after 4 interrupts it well
// before its natural end.
TEST_F(ScrollTest, APressDuringTheGlideOrTheFadeStartsANewPressAtOnce) {
    build(30);
    install();
    fingerDrag(itemCentre(3), {0, -60}, 3);
    lift();
    h->ticks(4);
    ASSERT_TRUE(scroll().gliding());
    const double y = list->y();
    h->touchDown(1, itemCentre(4));
    finger = itemCentre(4);
    // Ticks with the finger held still bring the speed to zero, so the release that follows does
    // not resume the old glide.
    h->ticks(5);
    EXPECT_TRUE(scroll().pressed());
    EXPECT_DOUBLE_EQ(list->y(), y) << "a finger put down stops the glide";
    EXPECT_DOUBLE_EQ(bar()->alpha(), 1);
    lift();
    h->ticks(5); // a release at rest stops at once, then the fade begins
    ASSERT_TRUE(scroll().fading());
    const double faded = bar()->alpha();
    EXPECT_LT(faded, 1);
    h->touchDown(1, itemCentre(4));
    // Checked without a tick in between: the press itself restores the bar, not the next clock
    // step.
    EXPECT_DOUBLE_EQ(bar()->alpha(), 1) << "the fade stops and the bar shows again";
    EXPECT_FALSE(scroll().fading());
    finger = itemCentre(4);
    lift();
}

// The bar fades once the list stops; the rail beside it stays as long as part
// of the list is hidden, its thumb following the list from top to bottom.
TEST_F(ScrollTest, ARestingRailShowsThatTheListGoesOnUntilItIsRemoved) {
    // 5 and 7 items fit the view, 12 and 30 do not; the rail has to appear for the last two only.
    struct Case {
        int items;
        bool rail;
    };
    for (const Case c : {Case{5, false}, Case{7, false}, Case{12, true}, Case{30, true}}) {
        SCOPED_TRACE(c.items);
        build(c.items);
        install();
        Clip* rail = window->child("rail");
        ASSERT_EQ(rail != nullptr, c.rail);
        if (!rail) continue;
        EXPECT_TRUE(rail->visibleOnStage());
        EXPECT_GT(rail->alpha(), 0.99);
        EXPECT_NEAR(rail->height(), kView.height(), 0.5);
        Clip* thumb = rail->child("curseur");
        ASSERT_TRUE(thumb);
        // Measured inside the rail, so 0 is its top. The thumb has the bar's proportions: about
        // 200 high for 12 items and 80 for 30.
        EXPECT_NEAR(thumb->y(), 0, 0.01);
        EXPECT_NEAR(thumb->height(), kView.height() * kView.height() / contentHeight(c.items), 0.5);

        // Pushed to its end, and left there long after the bar has faded.
        fingerDrag(itemCentre(2), QPointF(0, -2000), 10);
        lift();
        h->advance(3);
        EXPECT_DOUBLE_EQ(bar()->alpha(), 0);
        EXPECT_TRUE(rail->visibleOnStage());
        // The drag of 2000 goes far beyond the 941 that even 30 items can travel, so the list is
        // at its end and the thumb's foot has to meet the rail's.
        EXPECT_NEAR(thumb->y() + thumb->height(), kView.height(), 0.5);

        scroll().removeAIRScroll();
        EXPECT_FALSE(window->child("rail"));
    }
}

// As with the bar, the rail exists but is not shown, so finding the clip does not mean that it can
// be seen.
TEST_F(ScrollTest, AScrollerWithoutABarHasNoRailEither) {
    build(20);
    install(kView, "VERTICAL", false);
    ASSERT_TRUE(window->child("rail"));
    EXPECT_FALSE(window->child("rail")->visibleOnStage());
}
