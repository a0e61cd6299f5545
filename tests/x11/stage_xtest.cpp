// The stage on a real X server (Xvfb, the pointer moved through the XTest
// extension). Mouse moves: while the mouse holds something on the stage they
// are read off the server's events and skip the toolkit's routing; otherwise
// the toolkit routes them as before. Either way the stage hears every place
// the pointer was left at, and a release where it was let go. Frames: what
// the window shows through the shared picture is the stage as painted afresh.
#include "engine/clock.h"
#include "engine/shared_frames.h"
#include "engine/stage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

// Last: the X headers' macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

using namespace engine;

namespace {

class StageOnX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr) << "no X server";
        stage_ = std::make_unique<Stage>(QSize(320, 240));
        stage_->setWindowFlag(Qt::FramelessWindowHint);
        stage_->setGeometry(40, 30, 320, 240);
        stage_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stage_.get()));
        auto* piece = new Clip(QStringLiteral("piece"));
        piece->addRect(QRectF(0, 0, 60, 60), QColor(200, 60, 60));
        piece->setPos(100, 80);
        stage_->root()->addChild(piece);
        QObject::connect(stage_.get(), &Stage::pointerMoved, [this](QPointF p, int) { moves_.push_back(p); });
        QObject::connect(stage_.get(), &Stage::pointerReleased,
                         [this](QPointF p, int) { releases_.push_back(p); });
        pump(100);
    }
    void TearDown() override {
        stage_.reset();
        if (x_) XCloseDisplay(x_);
    }
    // The event loop runs a while, as between two moves of a real mouse.
    static void pump(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Moves the real pointer to a point of the stage.
    void pointerTo(QPoint stagePoint) {
        const QPoint g = stage_->viewport()->mapToGlobal(stagePoint);
        XTestFakeMotionEvent(x_, -1, g.x(), g.y(), CurrentTime);
        XFlush(x_);
    }
    void button(bool down) {
        XTestFakeButtonEvent(x_, 1, down ? True : False, CurrentTime);
        XFlush(x_);
    }

    Display* x_ = nullptr;
    std::unique_ptr<Stage> stage_;
    std::vector<QPointF> moves_;
    std::vector<QPointF> releases_;
};

TEST_F(StageOnX11, ReachTheStageEveryWayWithTheLastPlaceAndTheRelease) {
    const struct {
        const char* what;
        bool realTime;
        bool held;
        bool shortWay; // read off the server's events
    } cases[] = {
        {"a drag in real time", true, true, true},
        {"a pointer passing over", true, false, false},
        {"a drag with the clock stepped", false, true, false},
    };
    for (const auto& c : cases) {
        Clock clock;
        clock.setRealTime(c.realTime);
        moves_.clear();
        releases_.clear();
        pointerTo(QPoint(130, 110)); // on the piece
        pump(60);
        if (c.held) button(true);
        pump(60);
        const qint64 before = stage_->windowMovesTaken();
        const std::vector<QPoint> path = {{140, 112}, {155, 120}, {170, 131}, {190, 140}, {207, 152}};
        for (const QPoint& p : path) {
            pointerTo(p);
            pump(25);
        }
        const qint64 taken = stage_->windowMovesTaken() - before;
        if (c.held) button(false);
        pump(80);
        if (c.shortWay)
            EXPECT_GE(taken, 3) << c.what;
        else
            EXPECT_EQ(taken, 0) << c.what;
        // Each move heard is a place the pointer was at, in the order it went
        // there; moves a frame apart are heard apart (two that the server sent
        // late, together, may be heard as the later one); the last is the last place.
        ASSERT_FALSE(moves_.empty()) << c.what;
        std::size_t next = 0;
        std::set<std::size_t> heard; // the places of the path heard
        for (const QPointF& m : moves_) {
            if (m == QPointF(130, 110)) continue;
            const auto at = std::find(path.begin() + next, path.end(), m.toPoint());
            EXPECT_NE(at, path.end()) << c.what << ": a move to " << m.x() << "," << m.y()
                                      << ", where the pointer never was, or out of order";
            if (at == path.end()) continue;
            next = std::size_t(at - path.begin());
            heard.insert(next);
        }
        EXPECT_GE(heard.size(), 3u) << c.what << ": " << heard.size() << " of the " << path.size()
                                    << " places heard";
        EXPECT_EQ(moves_.back(), QPointF(path.back())) << c.what;
        if (c.held) {
            ASSERT_EQ(releases_.size(), 1u) << c.what;
            EXPECT_EQ(releases_.front(), QPointF(path.back())) << c.what;
        } else {
            EXPECT_TRUE(releases_.empty()) << c.what;
        }
    }
}

// The frames shown through the shared picture are the stage as painted
// afresh, after every move of a dragged piece and through an animation, and
// neither waits for the server before painting: a drag's events tell that it
// has read the last frame, and an animation's frames find the answer asked
// for after the one before.
TEST_F(StageOnX11, FramesThroughSharedPicturesShowTheStageWithoutWaiting) {
    const SharedFrames* frames = stage_->sharedFrames();
    ASSERT_NE(frames, nullptr) << "Xvfb shares memory with its clients";
    Clock clock;
    clock.setRealTime(true);
    Clip* piece = stage_->root()->child(QStringLiteral("piece"));
    ASSERT_NE(piece, nullptr);
    QPointF grabbedAt;
    QObject::connect(stage_.get(), &Stage::pointerMoved, piece, [&](QPointF p, int) {
        piece->setPos(piece->pos() + p - grabbedAt);
        grabbedAt = p;
    });
    auto onScreen = [&] {
        QWidget* v = stage_->viewport();
        XImage* shot = XGetImage(x_, Window(v->winId()), 0, 0, unsigned(v->width()), unsigned(v->height()),
                                 AllPlanes, ZPixmap);
        QImage img(v->size(), QImage::Format_RGB32);
        for (int y = 0; shot && y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, 0xff000000u | quint32(XGetPixel(shot, x, y)));
        if (shot) XDestroyImage(shot);
        return img;
    };
    auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                n += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))}) > 2;
            }
        return n;
    };
    grabbedAt = QPointF(130, 110);
    pointerTo(grabbedAt.toPoint());
    pump(60);
    button(true);
    pump(60);
    const qint64 frames0 = frames->frames(), waits0 = frames->waits();
    for (int i = 1; i <= 12; ++i) {
        pointerTo(QPoint(130 + 9 * i, 110 + 5 * i));
        pump(25);
        if (i % 4 == 0) {
            const QImage fresh = stage_->grab().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(differing(onScreen(), fresh), 0) << "after move " << i;
        }
    }
    button(false);
    pump(60);
    qint64 shown = frames->frames() - frames0, waited = frames->waits() - waits0;
    EXPECT_GE(shown, 8) << "frames for 12 moves";
    EXPECT_LE(waited, 2) << "of " << shown << " drag frames, " << waited << " waited for the server";
    EXPECT_EQ(piece->pos(), QPointF(100 + 9 * 12, 80 + 5 * 12));

    // The piece slides back by itself, a step a frame.
    const qint64 frames1 = frames->frames(), waits1 = frames->waits();
    int steps = 0;
    const Clock::Id slide = clock.onTick([&] {
        if (steps < 20) piece->setPos(piece->pos() - QPointF(4, 2)), ++steps;
    });
    pump(500);
    clock.cancel(slide);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(differing(onScreen(), stage_->grab().convertToFormat(QImage::Format_RGB32)), 0)
        << "after the slide";
    shown = frames->frames() - frames1;
    waited = frames->waits() - waits1;
    EXPECT_GE(shown, 15) << "frames for 20 steps";
    EXPECT_LE(waited, 2) << "of " << shown << " animation frames, " << waited << " waited for the server";

    // A window made smaller takes a new picture, painted whole.
    stage_->resize(280, 200);
    pump(200);
    ASSERT_EQ(stage_->viewport()->size(), QSize(280, 200));
    const QImage fresh = stage_->grab().convertToFormat(QImage::Format_RGB32).copy(0, 0, 280, 200);
    EXPECT_EQ(differing(onScreen(), fresh), 0) << "after a resize";
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "these tests need the xcb platform and an X server (DISPLAY)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
