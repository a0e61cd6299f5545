// The view repaints only what changed, and skips whole groups lying outside
// it. Here every frame the view really repaints (the regions of its paint
// events) is painted again, through the view itself, into a screen of our own,
// frame after frame; after each change that screen must look as the whole
// stage painted afresh. A change whose old or new place is left out of the
// repainted regions, or a node skipped inside them, leaves stale pixels.
#include "engine/clock.h"
#include "engine/drag.h"
#include "engine/stage.h"
#include "engine/text_field.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kW = 320, kH = 240;

class PaintRecorder : public QObject {
  public:
    std::vector<QRegion> regions;
    bool paused = false; // our own paints into the screen are not the view's frames
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !paused) regions.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

Clip* box(const QString& name, const QRectF& r, const QColor& c, Clip* parent) {
    auto* b = new Clip(name);
    b->addRect(r, c);
    parent->addChild(b);
    return b;
}

// Two groups, one inside the other, a masked list, a text and a far group,
// over an opaque panel.
struct Scene {
    std::unique_ptr<Stage> stage;
    Clip* group = nullptr; // at (40, 40): a, b, inner (with c), hidden h
    Clip* a = nullptr;
    Clip* b = nullptr;
    Clip* inner = nullptr;
    Clip* c = nullptr;
    Clip* hidden = nullptr;
    Clip* far = nullptr; // at (240, 170): d
    Clip* d = nullptr;
    Clip* list = nullptr; // masked window at (160, 20, 60 x 60) in the root
    Clip* item = nullptr;
    TextField* text = nullptr;
    Clip* bar = nullptr;   // a bar whose x scale is its length, at (20, 150)
    Clip* panel = nullptr; // opaque, under the bar, the text and the far group's left part

    Scene() {
        stage = std::make_unique<Stage>(QSize(kW, kH));
        stage->setBackgroundBrush(QColor(150, 150, 150)); // not black: a blend on black is a copy
        Clip* root = stage->root();
        // Where a repaint shows only its solid inside, it is copied rather than
        // blended; its edges, a fraction of a pixel off the grid, are not solid.
        panel = box(QStringLiteral("panel"), QRectF(0, 0, 250, 90), QColor(30, 60, 110), root);
        panel->addRect(QRectF(0, 40, 250, 10), QColor(70, 120, 180)); // two fills: kept as a picture
        panel->setPos(10.5, 135.25);
        group = root->addChild(new Clip(QStringLiteral("group")));
        group->setPos(40, 40);
        a = box(QStringLiteral("a"), QRectF(0, 0, 30, 30), QColor(200, 40, 40), group);
        b = box(QStringLiteral("b"), QRectF(0, 0, 20, 20), QColor(40, 200, 40), group);
        b->setPos(50, 0);
        inner = group->addChild(new Clip(QStringLiteral("inner")));
        inner->setPos(0, 50);
        c = box(QStringLiteral("c"), QRectF(0, 0, 16, 16), QColor(40, 40, 220), inner);
        hidden = box(QStringLiteral("h"), QRectF(0, 0, 24, 24), QColor(230, 200, 30), group);
        hidden->setPos(200, 10);
        hidden->setVisible(false);
        far = root->addChild(new Clip(QStringLiteral("far")));
        far->setPos(240, 170);
        d = box(QStringLiteral("d"), QRectF(0, 0, 40, 40), QColor(200, 60, 200), far);
        list = root->addChild(new Clip(QStringLiteral("list")));
        list->setPos(160, 20);
        item = box(QStringLiteral("item"), QRectF(0, 0, 60, 140), QColor(60, 200, 200), list);
        list->setMaskRect(QRectF(160, 20, 60, 60));
        text = new TextField(QStringLiteral("text"));
        text->setText(QStringLiteral("7"));
        text->setColor(QColor(250, 250, 250));
        text->setPos(20, 200);
        root->addChild(text);
        bar = root->addChild(new Clip(QStringLiteral("bar")));
        bar->setPos(20, 150);
        bar->setPainter(
            [](QPainter& p, const Clip& c) {
                const double w = 200 * c.scaleX();
                QLinearGradient g(0, 0, 200, 0);
                g.setColorAt(0, c.paintColor(QColor(40, 220, 180)));
                g.setColorAt(1, c.paintColor(QColor(170, 150, 240)));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawRoundedRect(QRectF(0, 0, w, 20), std::min(10.0, w / 2), std::min(10.0, w / 2));
            },
            QRectF(0, 0, 200, 20));
        bar->setScaleXIsLength(true);
    }
};

class IncrementalRepaint : public ::testing::Test {
  protected:
    void SetUp() override {
        s = std::make_unique<Scene>();
        s->stage->resize(kW, kH);
        s->stage->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s->stage.get()));
        s->stage->viewport()->installEventFilter(&recorder);
        settle();
        screen = QImage(kW, kH, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::black);
        screen = fresh();
    }
    void TearDown() override {
        if (s) s->stage->viewport()->removeEventFilter(&recorder);
    }
    // Lets the view repaint, then repaints the same regions of our screen.
    void settle() {
        recorder.regions.clear();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
        }
        if (screen.isNull()) return;
        recorder.paused = true;
        for (const QRegion& r : recorder.regions)
            s->stage->viewport()->render(&screen, r.boundingRect().topLeft(), r);
        recorder.paused = false;
    }
    QImage fresh() {
        QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        recorder.paused = true;
        s->stage->viewport()->render(&img);
        recorder.paused = false;
        return img;
    }
    // Where the screen painted frame by frame differs from a fresh paint.
    std::string stalePixels() {
        const QImage ref = fresh();
        int count = 0;
        QRect where;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (screen.pixel(x, y) != ref.pixel(x, y)) {
                    ++count;
                    where |= QRect(x, y, 1, 1);
                }
        if (!count) return {};
        return QStringLiteral("%1 stale pixels in [%2,%3 %4x%5]")
            .arg(count)
            .arg(where.x())
            .arg(where.y())
            .arg(where.width())
            .arg(where.height())
            .toStdString();
    }

    // A mouse move with the button held, as the window system sends it.
    void moveMouse(const QPointF& p) {
        QMouseEvent ev(QEvent::MouseMove, p, s->stage->viewport()->mapToGlobal(p), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s->stage->viewport(), &ev);
    }
    QRegion repainted() const {
        QRegion all;
        for (const QRegion& r : recorder.regions)
            all |= r;
        return all;
    }

    std::unique_ptr<Scene> s;
    PaintRecorder recorder;
    QImage screen;
};

} // namespace

TEST_F(IncrementalRepaint, EveryChangeRepaintsBothItsOldAndItsNewPlace) {
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const std::vector<Step> steps = {
        {"a child leaves its group's area", [](Scene& s) { s.b->setPos(230, 120); }},
        {"and comes back in: its far place is cleared", [](Scene& s) { s.b->setPos(10, 5); }},
        {"a grandchild moves out of both groups", [](Scene& s) { s.c->setPos(150, 100); }},
        {"and back", [](Scene& s) { s.c->setPos(0, 0); }},
        {"a child turns and grows",
         [](Scene& s) {
             s.a->setRotationDeg(30);
             s.a->setScaleXY(2.5);
         }},
        {"a child's drawing grows",
         [](Scene& s) { s.a->addRect(QRectF(0, 0, 120, 12), QColor(250, 130, 0)); }},
        {"its drawing is cleared", [](Scene& s) { s.a->clearShapes(); }},
        {"a hidden child far away shows", [](Scene& s) { s.hidden->setVisible(true); }},
        {"and hides", [](Scene& s) { s.hidden->setVisible(false); }},
        {"a child is added far away",
         [](Scene& s) {
             box(QStringLiteral("new"), QRectF(0, 0, 18, 18), QColor(255, 255, 255), s.inner)
                 ->setPos(180, 100);
         }},
        {"and removed",
         [](Scene& s) {
             if (Clip* n = s.inner->child(QStringLiteral("new"))) {
                 n->removeFromParent();
                 delete n;
             }
         }},
        {"a child moves to the far group",
         [](Scene& s) {
             s.far->addChild(s.b);
             s.b->setPos(-200, -140);
         }},
        {"the far group moves", [](Scene& s) { s.far->setPos(60, 10); }},
        {"a group is faded and tinted",
         [](Scene& s) {
             s.group->setAlpha(0.5);
             s.group->setTint(QColor(0, 0, 0), 0.5);
         }},
        {"the masked list scrolls", [](Scene& s) { s.item->setY(-50); }},
        {"the mask window moves", [](Scene& s) { s.list->setMaskRect(QRectF(100, 120, 80, 40)); }},
        {"a text grows", [](Scene& s) { s.text->setText(QStringLiteral("7 × 8 = 56, et encore")); }},
        {"and shrinks", [](Scene& s) { s.text->setText(QStringLiteral("1")); }},
        {"a bar shortens", [](Scene& s) { s.bar->setScaleX(0.63); }},
        {"by a pixel", [](Scene& s) { s.bar->setScaleX(0.625); }},
        {"and lengthens", [](Scene& s) { s.bar->setScaleX(0.9); }},
        {"and is tinted", [](Scene& s) { s.bar->setTint(QColor(230, 60, 60), 0.3); }},
        {"to nothing", [](Scene& s) { s.bar->setScaleX(0); }},
        {"a group leaves the stage", [](Scene& s) { s.inner->removeFromParent(); }},
        {"and comes back elsewhere",
         [](Scene& s) {
             s.far->addChild(s.inner);
             s.inner->setPos(100, 100);
         }},
    };
    int partial = 0;
    for (const Step& step : steps) {
        step.change(*s);
        settle();
        EXPECT_FALSE(recorder.regions.empty()) << step.what << ": nothing repainted";
        for (const QRegion& r : recorder.regions)
            if (r.boundingRect().width() * r.boundingRect().height() < kW * kH / 2) ++partial;
        EXPECT_EQ(stalePixels(), "") << step.what;
    }
    // The screen really was painted piece by piece.
    EXPECT_GT(partial, int(steps.size()) / 2);
}

// The view's walk skips a group only when it lies outside what is repainted:
// a group whose children all lie far from its own origin is still drawn.
TEST_F(IncrementalRepaint, AGroupWhoseChildrenLieFarFromItIsStillDrawnWhereTheyAre) {
    Clip* spread = s->stage->root()->addChild(new Clip(QStringLiteral("spread")));
    spread->setPos(5, 5);
    Clip* lone = box(QStringLiteral("lone"), QRectF(0, 0, 30, 30), QColor(255, 90, 90), spread);
    lone->setPos(260, 180);
    settle();
    EXPECT_EQ(stalePixels(), "");
    EXPECT_EQ(screen.pixelColor(280, 200), QColor(255, 90, 90));
    lone->setPos(250, 170); // a small move: only its own place repaints
    settle();
    EXPECT_EQ(stalePixels(), "");
    ASSERT_FALSE(recorder.regions.empty());
    EXPECT_LT(recorder.regions.back().boundingRect().width(), kW / 2);
}

// A bar whose x scale is its length repaints only its moving end, and a tint
// that moves by less than one colour level repaints nothing until it adds up.
TEST_F(IncrementalRepaint, ABarRepaintsItsMovingEndAndASlowTintWaitsForAWholeLevel) {
    s->bar->setScaleX(0.8);
    settle();
    s->bar->setScaleX(0.79);
    settle();
    EXPECT_EQ(stalePixels(), "");
    ASSERT_FALSE(recorder.regions.empty());
    QRect repainted;
    for (const QRegion& r : recorder.regions)
        repainted |= r.boundingRect();
    EXPECT_LT(repainted.width(), 40) << "the end, not the whole bar";
    EXPECT_DOUBLE_EQ(s->bar->scaleX(), 0.79);

    s->bar->setTint(QColor(255, 0, 0), 0.001); // a quarter of a level
    settle();
    EXPECT_TRUE(recorder.regions.empty());
    for (int i = 2; i <= 4; ++i)
        s->bar->setTint(QColor(255, 0, 0), 0.001 * i);
    settle();
    EXPECT_FALSE(recorder.regions.empty()) << "a whole level shows";
    EXPECT_EQ(stalePixels(), "");
}

// Where a repaint shows only the inside of an opaque picture, the picture is
// copied rather than blended; across its edges, a fraction of a pixel off the
// grid, it is blended, so that what lies around it shows as in a direct paint.
TEST_F(IncrementalRepaint, AnOpaquePictureLooksAsDrawnDirectlyInsideAndAcrossItsEdges) {
    auto paint = [&](const QRect& clip) {
        QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 2; ++i) {        // the second paint finds the look settled and uses the picture
            img.fill(QColor(150, 150, 150)); // not black, on which a blend is a copy
            QPainter p(&img);
            p.setRenderHints(s->stage->renderHints());
            p.setClipRect(clip);
            s->stage->scene()->render(&p, QRectF(0, 0, kW, kH), QRectF(0, 0, kW, kH));
        }
        return img;
    };
    const struct {
        const char* what;
        QRect clip;
    } cases[] = {
        {"inside", QRect(150, 180, 60, 15)},
        {"its left and bottom edges", QRect(0, 215, 15, 20)},
        {"its top and right edges", QRect(250, 128, 20, 30)},
    };
    for (const auto& c : cases) {
        Clip::setCachingEnabled(true);
        const QImage cached = paint(c.clip);
        Clip::setCachingEnabled(false);
        const QImage direct = paint(c.clip);
        Clip::setCachingEnabled(true);
        int worst = 0;
        for (int y = c.clip.top(); y <= c.clip.bottom(); ++y)
            for (int x = c.clip.left(); x <= c.clip.right(); ++x) {
                const QRgb a = cached.pixel(x, y), b = direct.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 2) << c.what;
    }
    EXPECT_EQ(paint(QRect(0, 215, 15, 20)).pixelColor(8, 230), QColor(150, 150, 150)) << "beside it";
}

// A solid backdrop that ends on whole pixels is solid to its last pixel, and
// one a fraction of a pixel off is not: repaints along the stage's edges,
// with the picture and drawn directly, look the same, the background's fill
// under the backdrop skipped or not.
TEST(SolidBackdrop, LooksAsDrawnDirectlyAlongTheStagesEdges) {
    Stage stage(QSize(kW, kH));
    stage.setBackgroundBrush(QColor(150, 150, 150));
    auto* sky = new Clip(QStringLiteral("sky"));
    sky->addRect(QRectF(0, 0, kW, kH), QColor(30, 60, 110));
    sky->addRect(QRectF(0, 100, kW, 40), QColor(70, 120, 180)); // two fills: kept as a picture
    stage.root()->addChild(sky);
    stage.setBackdrop(sky);
    stage.resize(kW, kH);
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    auto paint = [&](const QRect& clip) {
        QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 2; ++i) { // the second paint finds the look settled and uses the picture
            img.fill(Qt::black);
            stage.viewport()->render(&img, clip.topLeft(), QRegion(clip));
        }
        return img;
    };
    const struct {
        const char* what;
        QPointF at;
        QSizeF size;
    } placements[] = {
        {"on whole pixels", QPointF(0, 0), QSizeF(kW, kH)},
        {"a fraction off", QPointF(0.5, 0.25), QSizeF(kW - 1, kH - 1)},
    };
    const QRect clips[] = {QRect(0, 0, 30, 20), QRect(kW - 25, kH - 15, 25, 15), QRect(40, 0, 200, 3),
                           QRect(60, 60, 100, 100)};
    for (const auto& place : placements) {
        sky->setPos(place.at);
        sky->setScales(place.size.width() / kW, place.size.height() / kH);
        for (const QRect& clip : clips) {
            Clip::setCachingEnabled(true);
            const QImage cached = paint(clip);
            Clip::setCachingEnabled(false);
            const QImage direct = paint(clip);
            Clip::setCachingEnabled(true);
            int worst = 0;
            QPoint where;
            for (int y = clip.top(); y <= clip.bottom(); ++y)
                for (int x = clip.left(); x <= clip.right(); ++x) {
                    const QRgb a = cached.pixel(x, y), b = direct.pixel(x, y);
                    const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b))});
                    if (d > worst) {
                        worst = d;
                        where = QPoint(x, y);
                    }
                }
            EXPECT_LE(worst, 2) << place.what << ", clip at " << clip.x() << "," << clip.y() << ": worst at "
                                << where.x() << "," << where.y();
        }
    }
}

// A dragged group (a piece with its texts) repaints where it was and where it
// now is, nothing else, and leaves no trace behind.
TEST_F(IncrementalRepaint, ADraggedPieceRepaintsOnlyWhereItWasAndWhereItIs) {
    box(QStringLiteral("label"), QRectF(10, 10, 20, 12), QColor(250, 250, 250), s->far);
    settle();
    Drag drag(*s->stage);
    QPointF at = s->far->stageBounds().center();
    drag.start(s->far, QRectF(-kW, -kH, 3 * kW, 3 * kH), at);
    for (int i = 0; i < 12; ++i) {
        const QRect before = s->far->stageBounds().toAlignedRect();
        at += QPointF(-14, -9);
        moveMouse(at);
        settle();
        const QRect after = s->far->stageBounds().toAlignedRect();
        ASSERT_NE(before, after);
        // A pixel of antialiasing each side, and a pixel of rounding.
        const QRegion places = QRegion(before.adjusted(-2, -2, 2, 2)) | QRegion(after.adjusted(-2, -2, 2, 2));
        const QRegion all = repainted();
        EXPECT_TRUE((all - places).isEmpty())
            << "move " << i << ": repainted beyond its two places, in "
            << (all - places).boundingRect().width() << "x" << (all - places).boundingRect().height();
        EXPECT_TRUE((QRegion(before) - all).isEmpty()) << "move " << i << ": its old place is left as it was";
        EXPECT_TRUE((QRegion(after) - all).isEmpty()) << "move " << i << ": its new place is not shown";
        EXPECT_EQ(stalePixels(), "") << "move " << i;
    }
}

// However many moves come between two frames, the piece is repainted at most
// once a frame, and lies where the last move put it.
TEST_F(IncrementalRepaint, MovesThatComeWithinAFrameRepaintOnceAFrame) {
    Clock clock; // in real time, as in the running game
    clock.setRealTime(true);
    Drag drag(*s->stage);
    const QPointF grab = s->far->stageBounds().center();
    drag.start(s->far, QRectF(-kW, -kH, 3 * kW, 3 * kH), grab);
    const QPointF start = s->far->pos();
    QElapsedTimer t;
    t.start();
    const int moves = 12;
    for (int i = 1; i <= moves; ++i) {
        moveMouse(grab - QPointF(5 * i, 3 * i));
        // The event loop runs between two moves, as between two X events.
        for (int pass = 0; pass < 2; ++pass)
            QCoreApplication::processEvents();
    }
    const qint64 spent = t.elapsed();
    // The last frame comes at the latest one frame after the moves stop.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 4 * Clock::kFrameMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 frames = (spent + wait.elapsed()) / Clock::kFrameMs + 1;
    EXPECT_LE(qint64(recorder.regions.size()), std::min<qint64>(frames, moves - 2))
        << "repaints for " << moves << " moves in " << spent << " ms";
    EXPECT_EQ(s->far->pos(), start - QPointF(5 * moves, 3 * moves));
    recorder.paused = true;
    for (const QRegion& r : recorder.regions)
        s->stage->viewport()->render(&screen, r.boundingRect().topLeft(), r);
    recorder.paused = false;
    EXPECT_EQ(stalePixels(), "");
}

// A bar whose colour creeps along with its length (a countdown) repaints
// only the length it shows, never its whole length, and its whole shown
// length only every few colour levels; it looks as painted afresh all along,
// and a colour animation ends on its exact colour.
TEST_F(IncrementalRepaint, ABarsCreepingTintRepaintsItsShownLengthEveryFewLevelsOnly) {
    s->bar->setTintStep(4); // as a time bar is made
    s->bar->setScaleX(0.5);
    settle();
    const double barLeft = s->bar->stageBounds().left();
    const int steps = 120;
    int wide = 0;
    for (int i = 1; i <= steps; ++i) {
        const double length = 200 * s->bar->scaleX();
        s->bar->setScaleX(0.5 - 0.25 * i / steps);
        s->bar->setTint(QColor(230, 60, 60), 0.5 * i / steps); // about a level a step
        settle();
        for (const QRegion& r : recorder.regions) {
            EXPECT_LE(r.boundingRect().right(), barLeft + length + 6)
                << "step " << i << ": past the shown length";
            if (r.boundingRect().width() > 40) ++wide; // more than the moving end
        }
        if (i % 10 == 0) {
            EXPECT_EQ(stalePixels(), "") << "step " << i;
        }
    }
    // Half a tint towards this red moves the reddest channel by 115 levels.
    EXPECT_GT(wide, 115 / 8);
    EXPECT_LE(wide, 115 / 4 + 2);
    EXPECT_EQ(stalePixels(), "");

    // An animation's last small step shows.
    s->bar->setTint(QColor(230, 60, 60), 0.505);
    settle();
    EXPECT_TRUE(recorder.regions.empty()) << "under four levels: nothing yet";
    EXPECT_NE(s->bar->paintColor(QColor(0, 0, 0)),
              ColorTransform::tint(QColor(230, 60, 60), 0.505).apply(Qt::black));
    s->bar->settleColor();
    settle();
    EXPECT_FALSE(recorder.regions.empty());
    EXPECT_EQ(s->bar->paintColor(QColor(0, 0, 0)),
              ColorTransform::tint(QColor(230, 60, 60), 0.505).apply(Qt::black));
    EXPECT_EQ(stalePixels(), "");
}
