#include "engine/stage.h"

#include "engine/clock.h"
#include "engine/raster_threads.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSysInfo>
#include <QTouchEvent>

#include <vector>

namespace engine {

namespace {
// The view when its frames are shown through a shared picture: the toolkit
// has no painter of its own for it (it paints into the picture).
class OnScreenViewport : public QWidget {
  public:
    QPaintEngine* paintEngine() const override { return nullptr; }
};
} // namespace

void bubble(Clip* target, const QPointF& stagePos, int pointId, void (Clip::*signal)(const PointerEvent&)) {
    if (!target) return;
    QList<QPointer<Clip>> chain;
    // The whole chain is taken before the first signal, so a handler that reparents or deletes a
    // node does not change who else hears the event.
    for (Clip* c = target; c; c = c->parentClip())
        chain.push_back(c);
    QPointer<Clip> t(target);
    for (auto& c : chain) {
        if (!c) continue;
        // Once a handler has deleted the target, the remaining ancestors get the event with a null
        // target.
        PointerEvent e{t.data(), c.data(), stagePos, pointId};
        (c.data()->*signal)(e);
    }
}

Stage::Stage(const QSize& size, QWidget* parent) : QGraphicsView(parent), size_(size) {
    scene_ = new QGraphicsScene(this);
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex); // nodes move all the time
    setScene(scene_);
    root_ = new Clip(QStringLiteral("stage"));
    scene_->addItem(root_);
    setStageSize(size);

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setBackgroundBrush(QColor(0x1D, 0x23, 0x37));
    windowMoves_ = WindowMoves::install(
        [this](quintptr window, const QPointF& at) { return takeWindowMove(window, at); });
    // Made after the moves' reader: the toolkit asks the filter made last
    // first, and the frames must see every event, the moves taken included.
    frames_ = SharedFrames::create();
    if (frames_) {
        // The toolkit then keeps no picture of the window: the shared one is its only.
        setAttribute(Qt::WA_PaintOnScreen);
        setViewport(new OnScreenViewport);
    }
    setUpViewport();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    moveTimer_.setSingleShot(true);
    moveTimer_.setTimerType(Qt::PreciseTimer);
    connect(&moveTimer_, &QTimer::timeout, this, [this] { showFrameNow(); });
}

void Stage::setUpViewport() {
    // The view paints every pixel of what it repaints (the background brush
    // first): the widget's own fill underneath would be a second, hidden one.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents, true);
    viewport()->setMouseTracking(true);
}

// Shows the region through the shared picture; where it cannot be used (a
// screen of another scale, a window of another depth), the toolkit shows the
// frames again from the next one on.
void Stage::showFrame(const QRegion& region) {
    QWidget* v = viewport();
    QWidget* top = window();
    // The view fills the stage's window (no frame, no scroll bars).
    const bool shown =
        top == this && v->devicePixelRatioF() == 1.0 && v->geometry() == QRect(QPoint(0, 0), size()) &&
        frames_->show(v->winId(), v->size(), region, [this, v](QImage& picture, const QRegion& r) {
            // The view paints into the picture as into its window.
            framing_ = true;
            v->setAttribute(Qt::WA_WState_InPaintEvent, false);
            v->render(&picture, r.boundingRect().topLeft(), r, QWidget::RenderFlags());
            v->setAttribute(Qt::WA_WState_InPaintEvent, true);
            framing_ = false;
        });
    if (shown) return;
    QTimer::singleShot(0, this, [this] {
        if (!frames_) return;
        frames_.reset();
        setAttribute(Qt::WA_PaintOnScreen, false);
        setViewport(new QWidget);
        setUpViewport();
        viewport()->update(); // the frame that could not be shown, and all of it
    });
}

Stage::~Stage() {
    // Nodes go before the scene so that their destructors still find the engine.
    delete root_;
    root_ = nullptr;
}

void Stage::setStageSize(const QSize& size) {
    size_ = size;
    scene_->setSceneRect(0, 0, size.width(), size.height());
}

bool Stage::isWindows() {
    return QSysInfo::productType().contains(QLatin1String("windows"), Qt::CaseInsensitive) ||
           QSysInfo::prettyProductName().contains(QLatin1String("Windows"));
}

// Depth first, `p` in scene units throughout. On a hit `out` is the clip that takes it, or for an
// entry field the clip that holds the field.
Stage::HitKind Stage::hitIn(Clip* node, const QPointF& p, Clip** out) const {
    if (!node->isVisible()) return HitKind::None;
    if (node->hasMask()) {
        // The mask rectangle is in the parent's units, and a point outside it rules out the whole
        // subtree.
        const QPointF inParent = node->parentItem() ? node->parentItem()->mapFromScene(p) : p;
        if (!node->maskRect().contains(inParent)) return HitKind::None;
    }
    QPointF local = node->mapFromScene(p);
    auto kids = node->childItems(); // ascending stacking order
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        QGraphicsItem* item = *it;
        if (!item->isVisible()) continue;
        if (auto* o = item->toGraphicsObject()) {
            if (auto* c = qobject_cast<Clip*>(o)) {
                HitKind k = hitIn(c, p, out);
                if (k != HitKind::None) return k;
                // A child that lets the point through does not end the search: the siblings below
                // it come next.
                continue;
            }
            if (auto* proxy = qobject_cast<QGraphicsProxyWidget*>(o)) {
                if (proxy->contains(proxy->mapFromScene(p))) {
                    *out = node;
                    return HitKind::Entry;
                }
            }
        }
    }
    // The node's own shape comes after its children. A node with the mouse disabled is skipped
    // only here, so its children can still be hit.
    if (node->mouseEnabled() && node->hitsOwn(local)) {
        *out = node;
        return HitKind::Clip;
    }
    return HitKind::None;
}

Stage::HitKind Stage::hit(const QPointF& p, Clip** out) const {
    *out = nullptr;
    HitKind k = hitIn(root_, p, out);
    // The bare root counts as empty stage, not as a target. An entry field placed directly on the
    // root is still reported, since its kind is Entry.
    if (k == HitKind::Clip && *out == root_) {
        *out = nullptr;
        return HitKind::None;
    }
    return k;
}

// A parent that keeps its children's presses takes them as its own target.
Clip* Stage::promote(Clip* target) const {
    Clip* result = target;
    // The walk goes on to the root, so the outermost keeper wins: if A holds B holds C and both A
    // and B keep presses, a hit on C gives A.
    for (Clip* c = target ? target->parentClip() : nullptr; c; c = c->parentClip())
        if (!c->mouseChildren()) result = c;
    return result;
}

Clip* Stage::hitTest(const QPointF& p) const {
    Clip* c = nullptr;
    HitKind k = hit(p, &c);
    if (k == HitKind::None) return nullptr;
    return promote(c);
}

bool Stage::hitsEntryField(const QPointF& p) const {
    Clip* c = nullptr;
    return hit(p, &c) == HitKind::Entry;
}

namespace {
double clockNow() {
    const Clock* clock = Clock::instance();
    return clock ? clock->now() : 0.0;
}
} // namespace

void Stage::holdPresses(double seconds) {
    const double now = clockNow();
    if (dispatching_ == 0 && !pressesHeld()) return;
    heldUntil_ = std::max(heldUntil_, now + seconds);
    // The real-time clock stops when nothing is due, and its time with it: a
    // timer at the hold's end keeps it going, or an idle screen would never
    // take a press again.
    if (Clock* clock = Clock::instance()) clock->after((heldUntil_ - now) * 1000, [] {});
    if (dispatching_ > 0)
        for (const auto& [id, target] : pressTargets_)
            heldBy_.insert(id);
}

bool Stage::pressesHeld() const {
    return !heldBy_.empty() || clockNow() < heldUntil_;
}

void Stage::down(int id, const QPointF& p, Clip* target) {
    dispatchMoves(); // moves come before the press that followed them
    if (pressesHeld()) {
        swallowed_.insert(id);
        return;
    }
    ++dispatching_;
    pressTargets_[id] = target;
    lastPoints_[id] = p;
    emit pointerPressed(p, id);
    if (target) bubble(target, p, id, &Clip::pressed);
    --dispatching_;
}

void Stage::up(int id, const QPointF& p, Clip* target, bool emitTap) {
    dispatchMoves(); // a drop lands where the pointer last was seen
    heldBy_.erase(id);
    if (swallowed_.erase(id)) return;
    ++dispatching_;
    release(id, p, target, emitTap);
    --dispatching_;
}

void Stage::release(int id, const QPointF& p, Clip* target, bool emitTap) {
    QPointer<Clip> pressedOn = pressTargets_.count(id) ? pressTargets_[id] : QPointer<Clip>();
    pressTargets_.erase(id);
    lastPoints_.erase(id);
    emit pointerReleased(p, id);
    QPointer<Clip> t(target);
    if (t) bubble(t, p, id, &Clip::released);
    if (t && pressedOn && pressedOn == t) {
        bubble(t, p, id, &Clip::clicked);
        if (emitTap && t) bubble(t, p, id, &Clip::tapped);
    }
}

// The system took the fingers (a gesture, a notification): each one is let go
// where it last was, for the stage-wide listeners, so that every drag, scroll
// and hold it started ends as on a release. No node hears a release, a click
// or a tap: a finger taken away chooses nothing.
void Stage::cancelTouches() {
    dispatchMoves();
    std::vector<int> ids;
    for (const auto& [id, target] : pressTargets_)
        if (id != kMousePoint) ids.push_back(id);
    for (int id : ids) {
        if (!pressTargets_.count(id)) continue; // let go by a handler of an earlier one
        const QPointF p = lastPoints_.count(id) ? lastPoints_[id] : QPointF();
        pressTargets_.erase(id);
        lastPoints_.erase(id);
        emit pointerReleased(p, id);
    }
    for (auto* held : {&heldBy_, &swallowed_})
        std::erase_if(*held, [](int id) { return id != kMousePoint; });
}

// The point comes with the event: asking the cursor where it is would be a
// round trip to the window system on every move.
void Stage::hover(Clip* target, const QPointF& p) {
    hoverPos_ = p;
    if (!Clip::hoverListeners()) {
        // Nobody hears the pointer pass over: nothing to look for under it.
        hoverChain_.clear();
        return;
    }
    QList<QPointer<Clip>> chain;
    for (Clip* c = target; c; c = c->parentClip())
        chain.push_back(c);
    QList<QPointer<Clip>> old = hoverChain_;
    hoverChain_ = chain;
    for (auto& o : old) {
        if (o && !chain.contains(o)) {
            PointerEvent e{target, o.data(), p, 0};
            emit o->rollOut(e);
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it && !old.contains(*it)) {
            PointerEvent e{target, it->data(), p, 0};
            emit(*it)->rollOver(e);
        }
    }
}

void Stage::mousePressEvent(QMouseEvent* e) {
    dispatchMoves(); // what lies under the press is where the moves before it left it
    QPointF p = mapToScene(e->position().toPoint());
    Clip* c = nullptr;
    HitKind k = hit(p, &c);
    if (k == HitKind::Entry) {
        mouseToEntry_ = true;
        QGraphicsView::mousePressEvent(e);
        return;
    }
    mouseToEntry_ = false;
    // A press elsewhere takes the keyboard away from an entry field.
    if (scene_->focusItem()) scene_->clearFocus();
    if (e->button() != Qt::LeftButton) return;
    Clip* target = k == HitKind::Clip ? promote(c) : nullptr;
    hover(target, p);
    down(0, p, target);
    e->accept();
}

void Stage::mouseDoubleClickEvent(QMouseEvent* e) {
    // A quick second press is a press like any other.
    mousePressEvent(e);
}

void Stage::mouseMoveEvent(QMouseEvent* e) {
    QPointF p = mapToScene(e->position().toPoint());
    if (mouseToEntry_) {
        QGraphicsView::mouseMoveEvent(e);
        return;
    }
    queueMove(kMousePoint, p);
    e->accept();
}

bool Stage::takeWindowMove(quintptr window, const QPointF& at) {
    if (mouseToEntry_ || !coalescesMoves()) return false;
    if (!pressTargets_.count(kMousePoint) && !swallowed_.count(kMousePoint)) return false;
    QWidget* top = this->window();
    if (!top || !isVisible() || top->devicePixelRatioF() != 1.0) return false;
    // As the toolkit would have placed it: in the view's pixels, rounded. The
    // view has a window of its own when its frames go through a shared picture.
    QPointF local;
    if (window == viewport()->internalWinId())
        local = at;
    else if (window == top->internalWinId())
        local = at - QPointF(viewport()->mapTo(top, QPoint(0, 0)));
    else
        return false;
    queueMove(kMousePoint, mapToScene(local.toPoint()));
    return true;
}

bool Stage::coalescesMoves() const {
    const Clock* clock = Clock::instance();
    return clock && clock->realTime();
}

void Stage::queueMove(int id, const QPointF& p) {
    pendingMoves_[id] = p;
    scheduleMoves();
}

void Stage::scheduleMoves() {
    if (pendingMoves_.empty()) return;
    if (!coalescesMoves()) {
        dispatchMoves();
        return;
    }
    const qint64 frameNs = qint64(Clock::kFrameMs) * 1000000;
    const qint64 since = sincePaint_.isValid() ? sincePaint_.nsecsElapsed() : frameNs;
    // Most of a frame has gone by since the last repaint: the move shows at
    // once, in this pass of the event loop. Moves of a 60 Hz pointer come a
    // little early or late; one a fraction of a millisecond early would
    // otherwise wait for a wake-up of its own.
    if (since >= frameNs * 3 / 4) {
        showFrameNow();
    } else if (!moveTimer_.isActive()) {
        moveTimer_.start(int((frameNs - since + 999999) / 1000000));
    }
}

void Stage::dispatchMoves() {
    if (pendingMoves_.empty()) return;
    moveTimer_.stop();
    const std::map<int, QPointF> moves = std::move(pendingMoves_);
    pendingMoves_.clear();
    for (const auto& [id, p] : moves) {
        if (!swallowed_.count(id)) emit pointerMoved(p, id);
        if (id == kMousePoint) hover(Clip::hoverListeners() ? hitTest(p) : nullptr, p);
    }
}

void Stage::mouseReleaseEvent(QMouseEvent* e) {
    dispatchMoves();
    QPointF p = mapToScene(e->position().toPoint());
    if (mouseToEntry_) {
        mouseToEntry_ = false;
        QGraphicsView::mouseReleaseEvent(e);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    up(0, p, hitTest(p), true);
    e->accept();
}

void Stage::leaveEvent(QEvent* e) {
    dispatchMoves();
    hover(nullptr, hoverPos_); // where the pointer was last seen
    QGraphicsView::leaveEvent(e);
}

bool Stage::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Handlers read tween values (a time bar's length): those of this
        // moment. A move is handed out with its frame, which ticks first.
        if (auto* clock = Clock::instance()) clock->catchUp();
        break;
    default:
        break;
    }
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* te = static_cast<QTouchEvent*>(e);
        for (const auto& pt : te->points()) {
            int id = pt.id() + 1;
            QPointF p = mapToScene(pt.position().toPoint());
            switch (pt.state()) {
            case QEventPoint::Pressed: {
                Clip* c = nullptr;
                HitKind k = hit(p, &c);
                if (k == HitKind::Entry) break;
                down(id, p, k == HitKind::Clip ? promote(c) : nullptr);
                break;
            }
            case QEventPoint::Updated:
                if (swallowed_.count(id)) break;
                if (lastPoints_.count(id)) lastPoints_[id] = p;
                pendingMoves_[id] = p; // every finger of the event goes out in one frame
                break;
            case QEventPoint::Released:
                dispatchMoves();
                up(id, p, hitTest(p), true);
                break;
            default:
                break;
            }
        }
        scheduleMoves();
        e->accept();
        return true;
    }
    case QEvent::Paint: {
        sincePaint_.start();
        RasterOnCallingThread onThisThread;
        if (frames_ && !framing_) {
            showFrame(static_cast<QPaintEvent*>(e)->region());
            return true;
        }
        return QGraphicsView::viewportEvent(e);
    }
    case QEvent::TouchCancel:
        cancelTouches();
        e->accept();
        return true;
    default:
        return QGraphicsView::viewportEvent(e);
    }
}

void Stage::keyPressEvent(QKeyEvent* e) {
    if (auto* clock = Clock::instance()) clock->catchUp();
    // While an entry field has the focus the keys are its own and keyPressed() stays silent.
    if (scene_->focusItem()) {
        QGraphicsView::keyPressEvent(e);
        return;
    }
    emit keyPressed(e->key(), e->text());
    e->accept();
}

void Stage::showFrameNow() {
    dispatchMoves();
    QCoreApplication::sendPostedEvents(scene_, QEvent::MetaCall);
    if (QWidget* w = window(); w && w->isVisible()) {
        QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
        // A view shown through a shared picture is asked for its own frames.
        if (frames_) QCoreApplication::sendPostedEvents(viewport(), QEvent::UpdateRequest);
    }
}

void Stage::drawBackground(QPainter* painter, const QRectF& rect) {
    if (Clip* b = backdrop_.data(); b && b->visibleOnStage() && b->effectiveOpacity() >= 1.0) {
        const QTransform t = b->sceneTransform();
        if (t.type() <= QTransform::TxScale) {
            QRectF covered = t.mapRect(b->contentRect());
            // Edges that do not fall on whole pixels leave them partly
            // covered: a pixel's margin inside them.
            const QRectF whole = covered.toAlignedRect();
            if (whole != covered) covered.adjust(1, 1, -1, -1);
            if (covered.contains(rect)) return;
        }
    }
    QGraphicsView::drawBackground(painter, rect);
}

void Stage::paintInto(QImage& image) {
    RasterOnCallingThread onThisThread;
    QPainter p(&image);
    p.setRenderHints(renderHints());
    // The scene rectangle is fitted to the image, so the image's size alone sets the scale.
    scene_->render(&p, QRectF(0, 0, image.width(), image.height()), scene_->sceneRect());
}

QImage Stage::grab(double scale) {
    // Sizes are cut to whole pixels: 101 units at scale 0.5 give 50.
    QImage img(QSize(int(size_.width() * scale), int(size_.height() * scale)),
               QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before the scene is painted over it.
    img.fill(backgroundBrush().color());
    paintInto(img);
    return img;
}

} // namespace engine
