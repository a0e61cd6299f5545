#pragma once

#include "engine/clip.h"
#include "engine/shared_frames.h"
#include "engine/window_moves.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <set>

class QGraphicsScene;

namespace engine {

// The window: a view on a scene of W x H screen pixels, shown from the top
// left without scaling. It hit-tests presses itself so that the display
// tree's rules hold: the topmost node under the point takes it, nodes that
// ignore the pointer let it through, a parent that keeps its children's
// presses gets them, and every ancestor of the target hears the event.
class Stage : public QGraphicsView {
    Q_OBJECT
  public:
    explicit Stage(const QSize& size, QWidget* parent = nullptr);
    ~Stage() override;

    // Mouse moves that reached the stage straight from the window system.
    qint64 windowMovesTaken() const { return windowMoves_ ? windowMoves_->taken() : 0; }
    // Frames shown through a picture shared with the X server, and those
    // of them that waited for the server first (null: the toolkit shows them).
    const SharedFrames* sharedFrames() const { return frames_.get(); }

    Clip* root() const { return root_; }
    double stageWidth() const { return size_.width(); }
    double stageHeight() const { return size_.height(); }
    QSize stageSize() const { return size_; }
    // Fixes the stage size (start-up reads it from the window).
    void setStageSize(const QSize& size);

    // The node that would take a press at `stagePoint`, or null.
    Clip* hitTest(const QPointF& stagePoint) const;
    // Whether an entry field is the topmost thing at the point.
    bool hitsEntryField(const QPointF& stagePoint) const;

    QImage grab(double scale = 1.0);
    // Paints the whole scene once (what a display frame costs).
    void paintInto(QImage& image);

    static bool isWindows();

    // Shows what the clock's tick changed at once, in the same pass of the event
    // loop, rather than through two more: the scene's queued look at its
    // changed nodes, then the window's queued repaint. Pointer moves still
    // waiting for their frame are handed out first.
    void showFrameNow();

    // A node that paints the whole stage opaque (the sky at the bottom of the
    // tree): while it shows, whole and unfaded, the view does not fill its
    // background under it first.
    void setBackdrop(Clip* node) { backdrop_ = node; }

    // A press just changed what lies under the pointer (a new screen, a window
    // opening): presses that begin within `seconds` of clock time, or while a
    // pointer down now stays down, reach nothing, with their moves and
    // releases, so the second tap of a double tap chooses nothing on what
    // appeared. Asked for outside a press or a release, it only prolongs a
    // hold still running (a screen shown at the end of a closing animation);
    // otherwise nothing was pressed and nothing is held.
    void holdPresses(double seconds = kHoldSeconds);
    bool pressesHeld() const;
    // Longer than the gap between the taps of a double tap, shorter than a
    // pupil takes to see a new screen and choose on it.
    static constexpr double kHoldSeconds = 0.35;

  signals:
    // Stage-wide pointer events, whatever lies under the point (drops, scrolling).
    void pointerPressed(QPointF stagePos, int pointId);
    void pointerMoved(QPointF stagePos, int pointId);
    void pointerReleased(QPointF stagePos, int pointId);
    void keyPressed(int key, const QString& text);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    // None while the frames go through a shared picture (the view paints into it).
    QPaintEngine* paintEngine() const override { return frames_ ? nullptr : QGraphicsView::paintEngine(); }

  private:
    enum class HitKind { None, Clip, Entry };
    HitKind hit(const QPointF& p, Clip** out) const;
    HitKind hitIn(Clip* node, const QPointF& p, Clip** out) const;
    Clip* promote(Clip* target) const;

    void down(int id, const QPointF& p, Clip* target);
    void up(int id, const QPointF& p, Clip* target, bool emitTap);
    void release(int id, const QPointF& p, Clip* target, bool emitTap);
    void cancelTouches();
    void hover(Clip* target, const QPointF& stagePoint);
    // Pointer moves are handed out at most once a frame: a move that comes
    // well within a frame of the last repaint waits for the frame's end, and
    // only the newest point of each pointer is kept. With the clock in real
    // time only; otherwise every move is handed out as it comes.
    void queueMove(int id, const QPointF& p);
    void scheduleMoves();
    void dispatchMoves();
    bool coalescesMoves() const;
    // A mouse move read off the window system's event (see WindowMoves):
    // taken while the mouse holds something on the stage, outside an entry
    // field, with the frames paced in real time.
    bool takeWindowMove(quintptr window, const QPointF& at);
    void setUpViewport();
    void showFrame(const QRegion& region);

    QGraphicsScene* scene_ = nullptr;
    Clip* root_ = nullptr;
    QSize size_;
    // The mouse is pointer 0; touch point n is pointer n + 1.
    static constexpr int kMousePoint = 0;
    std::map<int, QPointer<Clip>> pressTargets_;
    std::map<int, QPointF> lastPoints_; // where each pointer still down last was
    QList<QPointer<Clip>> hoverChain_;
    QPointF hoverPos_; // the stage point of the last pointer event
    bool mouseToEntry_ = false;
    int dispatching_ = 0;     // inside a press's or a release's handlers
    double heldUntil_ = -1;   // clock time
    std::set<int> heldBy_;    // pointers that were down when the hold began
    std::set<int> swallowed_; // pointers whose press was held: nothing hears them
    QPointer<Clip> backdrop_;
    std::map<int, QPointF> pendingMoves_; // the newest point of each pointer, not yet handed out
    QTimer moveTimer_;                    // the end of the frame they wait for
    QElapsedTimer sincePaint_;            // since the view last repainted
    std::unique_ptr<WindowMoves> windowMoves_;
    std::unique_ptr<SharedFrames> frames_; // null: the toolkit shows the frames
    bool framing_ = false;                 // the view paints into a shared picture
};

// Emits `signal` on the target and every ancestor, each with its own `current`.
void bubble(Clip* target, const QPointF& stagePos, int pointId, void (Clip::*signal)(const PointerEvent&));

} // namespace engine
