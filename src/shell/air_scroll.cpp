#include "shell/air_scroll.h"

#include "shell/app.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

using engine::Clip;

namespace {

// The look and feel of the scroller.
struct ScrollLook {
    double barThickness = 10;
    double barGap = 10; // between the content and the bar
    double barCorner = 10;
    QColor verticalBar{0x61, 0x6C, 0x8E};
    double verticalBarAlpha = 0.65;
    QColor horizontalBar{0xCC, 0xCC, 0xCC};
    double horizontalBarAlpha = 0.8;
    QColor maskFill{0, 0, 0};
    double maskAlpha = 0.3;
    double glideStep = 1.5;  // the content moves 1.5 x the speed per tick
    double stopSpeed = 0.05; // below this the glide ends
    double fadeStep = 0.05;  // bar opacity lost per tick
    // The rail stays while the content overflows, so that a pupil sees that
    // the page goes on before he ever touches it.
    QColor railFill{0x61, 0x6C, 0x8E};
    double railAlpha = 0.3;
    QColor thumbFill{0xA0, 0xAC, 0xCE};
    double thumbAlpha = 0.85;
};
const ScrollLook kLook;

} // namespace

AIRScroll::AIRScroll(App& app) : app_(app) {}

AIRScroll::~AIRScroll() {
    stopTick();
    stopFade();
}

void AIRScroll::addAIRScroll(Clip* content, const QRectF& viewRect, const QString& orientation,
                             bool barVisible) {
    if (!content || !content->parentClip()) return;
    const bool vert = orientation == QLatin1String("VERTICAL");
    const bool horiz = orientation == QLatin1String("HORIZONTAL");
    if (!vert && !horiz) return;
    const QRectF b = content->boundsInParent();
    if (vert && b.height() < viewRect.height()) return;
    if (horiz && b.width() < viewRect.width()) return;
    // One content per scroller: a second install replaces the first.
    removeAIRScroll();

    _mc = content;
    _orientacao = orientation;
    visibility = barVisible;
    areaMascara = viewRect;
    offset_ = QPointF(b.left() - content->x(), b.top() - content->y());

    // The content's origin may stand anywhere in its drawing: the bounds are
    // those of the origin that bring its edges to the view's edges.
    if (vert) {
        const double room = b.height() - viewRect.height();
        scrollArea = QRectF(viewRect.x() - offset_.x(), viewRect.y() - room - offset_.y(), 0, room);
    } else {
        const double room = b.width() - viewRect.width();
        scrollArea = QRectF(viewRect.x() - room - offset_.x(), content->y(), room, 0);
    }

    pressConn_ = connect(content, &Clip::pressed, this, &AIRScroll::onPress);

    Clip* parent = content->parentClip();
    auto* mask = new Clip(QStringLiteral("mascara"));
    QColor fill = kLook.maskFill;
    fill.setAlphaF(float(kLook.maskAlpha));
    mask->addRect(viewRect, fill);
    // The rectangle only says where the view is: the content is clipped to it.
    mask->setVisible(false);
    mask->setMouseEnabled(false);
    parent->addChild(mask);
    mascara = mask;
    content->setMaskRect(viewRect);

    auto* bar = new Clip(QStringLiteral("barrinha"));
    if (vert) {
        const double len = viewRect.height() * (viewRect.height() / b.height());
        const double r = std::min({kLook.barCorner, kLook.barThickness / 2, len / 2});
        QColor c = kLook.verticalBar;
        c.setAlphaF(float(kLook.verticalBarAlpha));
        bar->addRoundedRect(QRectF(0, 0, kLook.barThickness, len), r, c);
        bar->setPos(b.right() + kLook.barGap, b.top());
    } else {
        const double len = viewRect.width() * (viewRect.width() / b.width());
        const double r = std::min({kLook.barCorner, kLook.barThickness / 2, len / 2});
        QColor c = kLook.horizontalBar;
        c.setAlphaF(float(kLook.horizontalBarAlpha));
        bar->addRoundedRect(QRectF(0, 0, len, kLook.barThickness), r, c);
        bar->setPos(b.left(), b.bottom() - kLook.barThickness);
    }
    bar->setMouseEnabled(false);
    bar->setAlpha(0);
    parent->addChild(bar);
    if (!visibility) bar->setVisible(false);
    barrinha = bar;
    addRail(b);
}

void AIRScroll::addRail(const QRectF& b) {
    auto* rail = new Clip(QStringLiteral("rail"));
    auto* thumb = new Clip(QStringLiteral("curseur"));
    QColor track = kLook.railFill, knob = kLook.thumbFill;
    track.setAlphaF(float(kLook.railAlpha));
    knob.setAlphaF(float(kLook.thumbAlpha));
    const double t = kLook.barThickness;
    if (vertical()) {
        const double len = areaMascara.height() * (areaMascara.height() / b.height());
        rail->addRoundedRect(QRectF(0, 0, t, areaMascara.height()), t / 2, track);
        thumb->addRoundedRect(QRectF(0, 0, t, len), std::min(t / 2, len / 2), knob);
        rail->setPos(b.right() + kLook.barGap, areaMascara.y());
    } else {
        const double len = areaMascara.width() * (areaMascara.width() / b.width());
        rail->addRoundedRect(QRectF(0, 0, areaMascara.width(), t), t / 2, track);
        thumb->addRoundedRect(QRectF(0, 0, len, t), std::min(t / 2, len / 2), knob);
        rail->setPos(areaMascara.x(), b.bottom() - t);
    }
    rail->addChild(thumb);
    rail->setMouseEnabled(false);
    rail->setMouseChildren(false);
    Clip* parent = _mc->parentClip();
    // Under the bar, which lights over it while the content moves.
    parent->addChildAt(rail, barrinha ? barrinha->childIndex() : parent->numChildren());
    if (!visibility) rail->setVisible(false);
    rail_ = rail;
    placeThumb();
}

void AIRScroll::removeAIRScroll() {
    disconnect(moveConn_);
    disconnect(releaseConn_);
    _orientacao.clear();
    scrollArea = QRectF();
    areaMascara = QRectF();
    if (_mc) {
        _mc->clearMask();
        if (app_.drag().dragged() == _mc.data()) app_.drag().stop();
        // A removal in the middle of a drag must not leave the items inert.
        _mc->setMouseChildren(true);
    }
    _mouseIsDown = false;
    if (mascara) mascara->destroy();
    disconnect(pressConn_);
    stopTick();
    stopFade();
    if (barrinha) barrinha->destroy();
    if (rail_) rail_->destroy();
    rail_ = nullptr;
    _mc = nullptr;
    mascara = nullptr;
    barrinha = nullptr;
    speed = QPointF();
}

void AIRScroll::onPress(const engine::PointerEvent& e) {
    if (!_mc) return;
    // A second finger, or a press after a lost release, starts afresh.
    if (_mouseIsDown) releasePointer();
    touchedPoint = e.stagePos;
    pointId_ = e.pointId;
    stopFade();
    if (barrinha) barrinha->setAlpha(1);
    _mouseIsDown = true;
    // The speed starts from rest here, not from wherever the last glide left it.
    speed = QPointF();
    _prev_mouse_pos = _mc->pos();
    if (!tickId_) tickId_ = app_.clock().onTick([this] { onTick(); });
    // Released anywhere on the stage: a finger that slides off the list still lets go.
    moveConn_ = connect(&app_.stage(), &engine::Stage::pointerMoved, this, &AIRScroll::onMove);
    releaseConn_ = connect(&app_.stage(), &engine::Stage::pointerReleased, this, &AIRScroll::onRelease);
    app_.drag().start(_mc, scrollArea, e.stagePos, e.pointId);
}

void AIRScroll::onMove(const QPointF& stagePos, int pointId) {
    if (!_mc || !_mouseIsDown || pointId != pointId_) return;
    const QPointF d = stagePos - touchedPoint;
    if (std::abs(d.x()) > kDragThreshold || std::abs(d.y()) > kDragThreshold) {
        _mc->setMouseChildren(false);
        _mc->update();
    }
}

void AIRScroll::onRelease(const QPointF&, int pointId) {
    if (pointId != pointId_) return;
    releasePointer();
}

void AIRScroll::releasePointer() {
    disconnect(moveConn_);
    disconnect(releaseConn_);
    _mouseIsDown = false;
    if (_mc) {
        if (app_.drag().dragged() == _mc.data()) app_.drag().stop();
        _mc->setMouseChildren(true);
    }
}

void AIRScroll::onTick() {
    if (!_mc) {
        stopTick();
        return;
    }
    if (_mouseIsDown) {
        speed = _mc->pos() - _prev_mouse_pos;
    } else {
        _mc->setPos(_mc->pos() + kLook.glideStep * speed);
        speed *= ATRITO;
        if (std::hypot(speed.x(), speed.y()) < kLook.stopSpeed) {
            stopTick();
            startFade();
        }
    }
    _prev_mouse_pos = _mc->pos();
    clampContent();
    placeBar();
}

void AIRScroll::clampContent() {
    const double x = std::clamp(_mc->x(), scrollArea.left(), scrollArea.right());
    const double y = std::clamp(_mc->y(), scrollArea.top(), scrollArea.bottom());
    if (x != _mc->x() || y != _mc->y()) _mc->setPos(x, y);
}

void AIRScroll::placeBar() {
    if (!_mc) return;
    placeThumb();
    if (!barrinha) return;
    // f runs from 0 (the content's start at the view's start) to 1 (its end at the view's end).
    auto fraction = [](double pos, double start, double end) {
        if (pos == start || end == start) return 0.0;
        return (pos - start) / (end - start);
    };
    if (vertical()) {
        const double ch = _mc->height(), vh = areaMascara.height();
        const double start = areaMascara.y() - offset_.y();
        const double f = fraction(_mc->y(), start, start + vh - ch);
        barrinha->setY(areaMascara.y() + (vh - barrinha->height()) * f);
    } else {
        const double cw = _mc->width(), vw = areaMascara.width();
        const double start = areaMascara.x() - offset_.x();
        const double f = fraction(_mc->x(), start, start + vw - cw);
        barrinha->setX(areaMascara.x() + (vw - barrinha->width()) * f);
    }
}

void AIRScroll::placeThumb() {
    Clip* thumb = rail_ ? rail_->child(QStringLiteral("curseur")) : nullptr;
    if (!thumb) return;
    if (vertical()) {
        const double room = areaMascara.height() - thumb->height();
        const double span = scrollArea.height();
        const double f = span > 0 ? (scrollArea.bottom() - _mc->y()) / span : 0;
        thumb->setY(room * std::clamp(f, 0.0, 1.0));
    } else {
        const double room = areaMascara.width() - thumb->width();
        const double span = scrollArea.width();
        const double f = span > 0 ? (scrollArea.right() - _mc->x()) / span : 0;
        thumb->setX(room * std::clamp(f, 0.0, 1.0));
    }
}

void AIRScroll::startFade() {
    if (!barrinha || fadeId_) return;
    fadeId_ = app_.clock().onTick([this] { onFade(); });
}

void AIRScroll::onFade() {
    if (!barrinha) {
        stopFade();
        return;
    }
    const double a = barrinha->alpha() - kLook.fadeStep;
    // Twenty steps of 0.05 reach zero; rounding must not add a twenty-first.
    if (a <= 1e-9) {
        barrinha->setAlpha(0);
        stopFade();
    } else {
        barrinha->setAlpha(a);
    }
}

void AIRScroll::stopFade() {
    if (fadeId_) app_.clock().cancel(fadeId_);
    fadeId_ = 0;
}

void AIRScroll::stopTick() {
    if (tickId_) app_.clock().cancel(tickId_);
    tickId_ = 0;
}
