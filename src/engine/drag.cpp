/*
 * Between start() and stop(), a connection to the stage's pointerMoved drives follow(), which
 * turns stage points into clamped node positions.
 */
#include "engine/drag.h"

#include "engine/stage.h"

namespace engine {

Drag::Drag(Stage& stage, QObject* parent) : QObject(parent), stage_(stage) {}

void Drag::start(Clip* node, const QRectF& bounds, const QPointF& stagePointer, int pointId) {
    stop();
    if (!node) return;
    node_ = node;
    // std::clamp in follow() needs low <= high, so negative sizes are flipped here.
    bounds_ = bounds.normalized();
    pointId_ = pointId;
    QPointF inParent = node->parentItem() ? node->parentItem()->mapFromScene(stagePointer) : stagePointer;
    grabOffset_ = node->pos() - inParent;
    conn_ = connect(&stage_, &Stage::pointerMoved, this, &Drag::follow);
}

void Drag::stop() {
    disconnect(conn_);
    node_.clear();
}

void Drag::follow(const QPointF& stagePos, int pointId) {
    // The QPointer reads null once the node is deleted.
    if (!node_) {
        stop();
        return;
    }
    if (pointId != pointId_) return;
    QPointF inParent = node_->parentItem() ? node_->parentItem()->mapFromScene(stagePos) : stagePos;
    QPointF p = inParent + grabOffset_;
    // With right edge 100 and offset -10, a pointer at 130 gives 120, clamped to 100.
    p.setX(std::clamp(p.x(), bounds_.left(), bounds_.right()));
    p.setY(std::clamp(p.y(), bounds_.top(), bounds_.bottom()));
    node_->setPos(p);
    emit moved(node_);
}

} // namespace engine
