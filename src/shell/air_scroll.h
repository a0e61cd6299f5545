#pragma once

#include "engine/clip.h"
#include "engine/clock.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

class App;

// Makes a piece taller (or wider) than its view scrollable by dragging it with
// a finger or the mouse: it glides on after release, is clipped to the view,
// and shows a thin bar that fades out once it stops. While a drag is under
// way the piece's items take no input, so a drag never selects one. A faint
// rail with a thumb stays beside the piece as long as part of it is hidden.
class AIRScroll : public QObject {
    Q_OBJECT
  public:
    explicit AIRScroll(App& app);
    ~AIRScroll() override;

    // `viewRect` is in the content's parent's units; the content must already
    // sit in that parent at its resting place. A content that fits, or an
    // orientation other than "VERTICAL" and "HORIZONTAL", installs nothing.
    void addAIRScroll(engine::Clip* content, const QRectF& viewRect,
                      const QString& orientation = QStringLiteral("VERTICAL"), bool barVisible = true);
    // Takes off everything addAIRScroll put in place, from any state; the
    // content keeps the position it was scrolled to.
    void removeAIRScroll();

    bool installed() const { return !_mc.isNull(); }
    bool pressed() const { return _mouseIsDown; }
    // Whether the glide or the bar's fade is running (an idle scroller has neither).
    bool gliding() const { return tickId_ != 0; }
    bool fading() const { return fadeId_ != 0; }
    QPointF currentSpeed() const { return speed; }
    QRectF movementBounds() const { return scrollArea; }

    // A drag starts once the pointer is more than this many pixels away from the press.
    static constexpr double kDragThreshold = 10;
    static constexpr double ATRITO = 0.8;

  private:
    void onPress(const engine::PointerEvent& e);
    void onMove(const QPointF& stagePos, int pointId);
    void onRelease(const QPointF& stagePos, int pointId);
    void onTick();
    void onFade();
    void startFade();
    void stopFade();
    void stopTick();
    void releasePointer();
    void clampContent();
    void placeBar();
    void addRail(const QRectF& contentBounds);
    void placeThumb();
    bool vertical() const { return _orientacao == QLatin1String("VERTICAL"); }

    App& app_;
    QPointer<engine::Clip> _mc;
    QString _orientacao;
    bool visibility = true;
    QRectF areaMascara;
    QRectF scrollArea;
    QPointer<engine::Clip> mascara;
    QPointer<engine::Clip> barrinha;
    QPointer<engine::Clip> rail_; // the resting cue: a track and its thumb
    bool _mouseIsDown = false;
    QPointF touchedPoint;
    QPointF speed;
    QPointF _prev_mouse_pos;
    int pointId_ = 0;
    QPointF offset_; // where the content's drawing starts, from its origin

    QMetaObject::Connection pressConn_, moveConn_, releaseConn_;
    engine::Clock::Id tickId_ = 0;
    engine::Clock::Id fadeId_ = 0;
};
