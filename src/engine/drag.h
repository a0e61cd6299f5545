#pragma once

#include "engine/clip.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

namespace engine {

class Stage;

// Makes a node follow one pointer, its position kept inside `bounds`
// (in the parent's units); the node keeps its offset from the pointer.
class Drag : public QObject {
    Q_OBJECT
  public:
    explicit Drag(Stage& stage, QObject* parent = nullptr);

    void start(Clip* node, const QRectF& bounds, const QPointF& stagePointer, int pointId = 0);
    void stop();
    Clip* dragged() const { return node_.data(); }
    int pointId() const { return pointId_; }

  signals:
    void moved(engine::Clip* node);

  private:
    void follow(const QPointF& stagePos, int pointId);

    Stage& stage_;
    QPointer<Clip> node_;
    QRectF bounds_;
    QPointF grabOffset_;
    int pointId_ = 0;
    QMetaObject::Connection conn_;
};

} // namespace engine
