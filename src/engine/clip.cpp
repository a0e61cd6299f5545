#include "engine/clip.h"

#include <QMetaMethod>

#include "engine/clock.h"
#include "engine/node_cache.h"
#include "engine/tweens.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace engine {

// ---------------------------------------------------------------- ColorTransform

ColorTransform ColorTransform::tint(const QColor& color, double amount) {
    // Amount 0 leaves colours alone and 1 replaces them with `color`. A red of 200 at 0.25 gives
    // multiplier 0.75 and offset 50, so a channel of 100 becomes 125.
    ColorTransform ct;
    ct.multiplier = 1.0 - amount;
    ct.r = color.red() * amount;
    ct.g = color.green() * amount;
    ct.b = color.blue() * amount;
    return ct;
}

QColor ColorTransform::apply(const QColor& c) const {
    // Alpha passes through untouched; the other channels are rounded, then held within 0 to 255.
    if (isIdentity()) return c;
    auto ch = [&](int v, double off) { return std::clamp(int(std::lround(v * multiplier + off)), 0, 255); };
    return QColor(ch(c.red(), r), ch(c.green(), g), ch(c.blue(), b), c.alpha());
}

ColorTransform ColorTransform::after(const ColorTransform& inner) const {
    // `inner` runs first: (v * mi + ri) * m + r is v * (mi * m) + (ri * m + r). If inner halves
    // and adds 10, and this one halves and adds 20, the result is multiplier 0.25 and offset 25.
    ColorTransform c;
    c.multiplier = inner.multiplier * multiplier;
    c.r = inner.r * multiplier + r;
    c.g = inner.g * multiplier + g;
    c.b = inner.b * multiplier + b;
    return c;
}

ColorTransform ColorTransform::lerp(const ColorTransform& a, const ColorTransform& b, double t) {
    ColorTransform c;
    c.multiplier = a.multiplier + (b.multiplier - a.multiplier) * t;
    c.r = a.r + (b.r - a.r) * t;
    c.g = a.g + (b.g - a.g) * t;
    c.b = a.b + (b.b - a.b) * t;
    return c;
}

double ColorTransform::levelsFrom(const ColorTransform& o) const {
    // c' = c * m + o: over a channel's range the largest change is at 0 or 255.
    const double dm = multiplier - o.multiplier;
    // With equal offsets, multipliers 1.0 and 0.9 differ by nothing at 0 and by 25.5 levels at
    // 255, so the answer is 25.5.
    double step = 0;
    for (double d : {r - o.r, g - o.g, b - o.b})
        step = std::max({step, std::abs(d), std::abs(255 * dm + d)});
    return step;
}

DropShadow DropShadow::lerp(const DropShadow& a, const DropShadow& b, double t) {
    DropShadow d;
    // Angles are mixed as plain numbers: halfway from 350 to 10 is 180, not 0. The opacity travels
    // in `alpha`, apart from the colour, whose own alpha is not mixed.
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    d.color = QColor::fromRgbF(float(mix(a.color.redF(), b.color.redF())),
                               float(mix(a.color.greenF(), b.color.greenF())),
                               float(mix(a.color.blueF(), b.color.blueF())));
    d.alpha = mix(a.alpha, b.alpha);
    d.blurX = mix(a.blurX, b.blurX);
    d.blurY = mix(a.blurY, b.blurY);
    d.distance = mix(a.distance, b.distance);
    d.angle = mix(a.angle, b.angle);
    return d;
}

// ---------------------------------------------------------------- Clip

namespace {
bool g_caching = true;
int g_hoverListeners = 0;
// While a picture is rendered, colours come out untinted: the tint is applied
// to the picture when it is drawn.
bool g_untinted = false;
} // namespace

bool Clip::cachingEnabled() {
    return g_caching;
}

void Clip::setCachingEnabled(bool on) {
    g_caching = on;
}

void Clip::shapesChanged() {
    // Two counters, because the shadow's core depends on the shapes alone: a new shadow or length
    // raises only contentVersion_ and leaves the core valid.
    ++shapesVersion_;
    contentChanged();
}

void Clip::contentChanged() {
    ++contentVersion_;
    updateOwn();
}

void Clip::updateOwn() {
    if (!(flags() & ItemContainsChildrenInShape)) {
        update();
        return;
    }
    // A group's bounds hold its whole subtree; its children repaint themselves.
    const QRectF own = paintRect();
    // The test for empty matters: Qt takes a null rectangle in update() to mean the whole item,
    // which for a group is its whole subtree.
    if (!own.isEmpty()) update(own);
}

// Hides Qt's function of the same name so that a change of the node's own bounds also marks the
// subtree bounds above it. Call it before changing the members that boundingRect() reads, because
// Qt needs the old area to repaint it.
void Clip::prepareGeometryChange() {
    QGraphicsObject::prepareGeometryChange();
    treeChanged();
}

void Clip::treeChanged() {
    treeDirty_ = true;
    // The walk stops at the first ancestor already marked, taking those above it as marked too.
    // treeRect() keeps that true by clearing the children before their parent.
    for (Clip* c = parentClip(); c && !c->treeDirty_; c = c->parentClip())
        c->treeDirty_ = true;
}

QRectF Clip::treeRect() const {
    if (!treeDirty_) return treeRect_;
    QRectF r = paintRect();
    const auto add = [&r](const QRectF& b) {
        // Tested with isNull, not isEmpty: a flat line has no area but still widens the bounds.
        if (!b.isNull()) r = r.isNull() ? b : r.united(b);
    };
    for (QGraphicsItem* it : childItems()) {
        // An item whose type() reaches Type is cast to Clip without a further check, so items that
        // are not clips must keep a lower type.
        if (it->type() >= Type) {
            const auto* c = static_cast<const Clip*>(it->toGraphicsObject());
            // Asked for even when the child is masked and the result goes unused, because the call
            // clears the child's mark. A marked child under a cleared parent would stop
            // treeChanged() there, and later changes below it would never reach this node.
            const QRectF tree = c->treeRect();
            // A masked child shows nothing outside its window.
            add(c->mapRectToParent(c->masked_ ? c->maskInLocal().boundingRect() : tree));
        } else {
            add(it->mapRectToParent(it->boundingRect() | it->childrenBoundingRect()));
        }
    }
    // United with the previous result, so the bounds only grow while the node is on stage: content
    // that shrinks from 100 wide to 40 still reports 100. itemChange() starts them afresh when the
    // node leaves the scene.
    if (!r.isNull()) treeRect_ = treeRect_.isNull() ? r : treeRect_.united(r);
    treeDirty_ = false;
    return treeRect_;
}

// Once a group, always one: a child taken away keeps its place in the bounds
// until it has been repainted away.
void Clip::setGroupFlag() {
    // Items that are not clips can move or resize without calling treeChanged(), so a node that
    // has held one does not promise Qt that its bounds contain its children.
    setFlag(ItemContainsChildrenInShape, !holdsOtherItems_);
}

// For callers that changed something the counters cannot see, such as data the painter reads or a
// shape edited through a returned reference. It renews the picture, not the measured bounds.
void Clip::invalidateCache() {
    shapesChanged();
}

bool Clip::hasCachedPicture() const {
    return cache_ && cache_->hasPicture();
}

Clip::Clip(const QString& name, Clip* parent) : QGraphicsObject(parent) {
    setObjectName(name);
    setFlag(ItemUsesExtendedStyleOption, false);
    // Moves and turns reach the ancestors' subtree bounds.
    setFlag(ItemSendsGeometryChanges, true);
    setAcceptedMouseButtons(Qt::NoButton); // the stage dispatches pointer input itself
    if (parent) {
        // topZ_ is the parent's running counter, so a new child lands above the clips added before
        // it.
        parent->topZ_ += 1;
        setZValue(parent->topZ_);
    }
}

Clip::~Clip() {
    if (hoverConnections_ > 0) --g_hoverListeners;
    if (playId_ && Clock::instance()) Clock::instance()->cancel(playId_);
    if (Tweens::instance()) Tweens::instance()->forget(this);
}

Clip* Clip::parentClip() const {
    auto* p = parentItem();
    // Null under a parent that is not a clip, so the walks for colours and subtree marks end
    // there.
    return p && p->type() >= Type ? static_cast<Clip*>(p->toGraphicsObject()) : nullptr;
}

QList<Clip*> Clip::childClips() const {
    QList<Clip*> out;
    auto items = childItems();
    out.reserve(items.size());
    for (auto* it : items) {
        if (auto* o = it->toGraphicsObject())
            if (auto* c = qobject_cast<Clip*>(o)) out.push_back(c);
    }
    // childItems() is sorted by z then insertion: the display order.
    return out;
}

Clip* Clip::child(const QString& path) const {
    const Clip* cur = this;
    // Each dotted part is looked up among the direct children of the previous match: "menu.ok"
    // finds `menu` here, then `ok` inside it. When two children share a name, the lower one in
    // display order wins.
    for (const auto& part : path.split('.')) {
        Clip* found = nullptr;
        for (auto* c : cur->childClips()) {
            if (c->objectName() == part) {
                found = c;
                break;
            }
        }
        if (!found) return nullptr;
        cur = found;
    }
    return const_cast<Clip*>(cur);
}

Clip* Clip::addChild(Clip* c) {
    if (!c) return c;
    topZ_ += 1;
    c->setParentItem(this);
    c->setZValue(topZ_);
    // Whether the clip shows depends on the parent's current frame, so this must follow the change
    // of parent.
    c->applyFrame();
    return c;
}

Clip* Clip::addChildAt(Clip* c, int index) {
    if (!c) return c;
    auto kids = childClips();
    // Taken out first, so `index` counts the other children only. With A, B, C in place, moving C
    // to index 0 renumbers them C = 1, A = 2, B = 3 and leaves topZ_ at 3.
    kids.removeAll(c);
    index = std::clamp(index, 0, int(kids.size()));
    kids.insert(index, c);
    c->setParentItem(this);
    topZ_ = 0;
    for (auto* k : kids)
        k->setZValue(topZ_ += 1);
    c->applyFrame();
    return c;
}

int Clip::childIndex() const {
    auto* p = parentClip();
    return p ? int(p->childClips().indexOf(const_cast<Clip*>(this))) : -1;
}

void Clip::removeFromParent() {
    // Detaching alone would leave the node in the scene as a top-level item. After removeItem()
    // the scene no longer owns it, so the caller must keep or delete it.
    if (parentItem()) setParentItem(nullptr);
    if (scene()) scene()->removeItem(this);
}

void Clip::destroy() {
    removeFromParent();
    // Sent while the object is still whole. Deletion waits for the event loop, so code now running
    // on this clip can finish.
    emit removed();
    deleteLater();
}

void Clip::bringToTop() {
    if (auto* p = parentClip()) {
        p->topZ_ += 1;
        setZValue(p->topZ_);
    } else {
        setZValue(zValue() + 1e6);
    }
}

void Clip::setScaleX(double s) {
    setScales(s, sy_);
}
void Clip::setScaleY(double s) {
    setScales(sx_, s);
}

void Clip::setScales(double sx, double sy) {
    if (lengthScale_ && sy == sy_) {
        if (sx == sx_) return;
        // Only the moving end changes: from the shorter length less an end's
        // rounding (the bar's height) to the longer one.
        const QRectF r = contentRect();
        // In length mode sx is a share of the content's width and stays out of the transform. For
        // a bar 200 wide and 10 high starting at 0, going from 0.5 to 0.6 repaints x from 88 to
        // 122.
        const double a = r.left() + r.width() * std::min(sx, sx_),
                     b = r.left() + r.width() * std::max(sx, sx_);
        sx_ = sx;
        // Raised directly rather than through contentChanged(), which would ask for the whole node
        // to be repainted and undo the saving.
        ++contentVersion_;
        update(QRectF(a - r.height() - 2, r.top() - 2, b - a + r.height() + 4, r.height() + 4));
        return;
    }
    sx_ = sx;
    sy_ = sy;
    updateTransform();
}

void Clip::setScaleXIsLength(bool on) {
    lengthScale_ = on;
    updateTransform();
    contentChanged();
}

void Clip::setRotationDeg(double degrees) {
    rot_ = degrees;
    updateTransform();
}

void Clip::updateTransform() {
    QTransform t;
    // Qt applies the last call first to a point: the node is scaled along its own axes, then
    // turned. The position is not part of this matrix.
    t.rotate(rot_);
    t.scale(lengthScale_ ? 1.0 : sx_, sy_);
    setTransform(t);
}

void Clip::setVisible(bool v) {
    // The caller's wish is kept apart from the frame's verdict, so a clip shown while absent from
    // the current frame appears once its frame comes.
    userVisible_ = v;
    QGraphicsObject::setVisible(userVisible_ && framePresent_);
}

QRectF Clip::localBounds() const {
    // Measures content without shadows or masks. Children absent from the current frame are left
    // out, but those hidden through setVisible() still count.
    QRectF r = contentRect();
    for (auto* c : childClips()) {
        if (!c->framePresent_) continue;
        QRectF cb = c->boundsInParent();
        if (cb.isEmpty() && cb.isNull()) continue;
        r = r.isNull() ? cb : r.united(cb);
    }
    // Non-clip children (charts, entry fields) count too.
    for (auto* it : childItems()) {
        auto* o = it->toGraphicsObject();
        if (o && qobject_cast<Clip*>(o)) continue;
        QRectF cb = it->mapRectToParent(it->boundingRect());
        r = r.isNull() ? cb : r.united(cb);
    }
    return r;
}

QRectF Clip::boundsInParent() const {
    QRectF lb = localBounds();
    if (lb.isNull()) return QRectF(pos(), QSizeF(0, 0));
    // The four corners are mapped and boxed again, so a turned node reports the upright rectangle
    // around it.
    return transform().map(QPolygonF(lb)).boundingRect().translated(pos());
}

QRectF Clip::stageBounds() const {
    QRectF lb = localBounds();
    if (lb.isNull()) return QRectF(scenePos(), QSizeF(0, 0));
    return sceneTransform().map(QPolygonF(lb)).boundingRect();
}

void Clip::setWidth(double w) {
    QRectF lb = localBounds();
    if (lb.width() <= 0) return;
    double c = std::cos(qDegreesToRadians(rot_)), s = std::sin(qDegreesToRadians(rot_));
    if (std::abs(s) < 1e-9 || std::abs(c) < 1e-9) {
        // Set outright from the unscaled width, so it works even from a scale of 0. The sign is
        // kept: content 50 wide asked to be 100 gets 2, or -2 if it was mirrored.
        setScaleX(w / lb.width() * (sx_ < 0 ? -1 : 1));
    } else {
        double cur = width();
        if (cur > 0) setScaleX(sx_ * w / cur);
    }
}

void Clip::setHeight(double h) {
    QRectF lb = localBounds();
    if (lb.height() <= 0) return;
    double c = std::cos(qDegreesToRadians(rot_)), s = std::sin(qDegreesToRadians(rot_));
    if (std::abs(s) < 1e-9 || std::abs(c) < 1e-9) {
        setScaleY(h / lb.height() * (sy_ < 0 ? -1 : 1));
    } else {
        double cur = height();
        if (cur > 0) setScaleY(sy_ * h / cur);
    }
}

Clip::Shape& Clip::addShape(const QPainterPath& path, const QBrush& brush, const QPen& pen, int frame) {
    prepareGeometryChange();
    // Frame 0 means every frame; another number shows the shape on that frame alone and raises the
    // frame count if needed. Edits made through the returned reference announce nothing, so
    // invalidateCache() has to follow them.
    shapes_.push_back({path, brush, pen, frame});
    shapeBoundsDirty_ = true;
    if (frame > totalFrames_) totalFrames_ = frame;
    shapesChanged();
    return shapes_.back();
}

Clip::Shape& Clip::addRect(const QRectF& r, const QBrush& brush, const QPen& pen, int frame) {
    QPainterPath p;
    p.addRect(r);
    return addShape(p, brush, pen, frame);
}

Clip::Shape& Clip::addRoundedRect(const QRectF& r, double radius, const QBrush& brush, const QPen& pen,
                                  int frame) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return addShape(p, brush, pen, frame);
}

Clip::Shape& Clip::addEllipse(const QRectF& r, const QBrush& brush, const QPen& pen, int frame) {
    QPainterPath p;
    p.addEllipse(r);
    return addShape(p, brush, pen, frame);
}

void Clip::clearShapes() {
    prepareGeometryChange();
    shapes_.clear();
    // Outlines are matched to shapes by index and checked only by pen. One left behind would be
    // drawn for a new shape that has the same pen.
    outlines_.clear();
    shapeBoundsDirty_ = true;
    shapesChanged();
}

void Clip::setPainter(const Painter& p, const QRectF& bounds) {
    prepareGeometryChange();
    painter_ = p;
    // The painter has to stay inside these bounds: they decide what is repainted, and they also
    // count for hits and for the shadow.
    painterBounds_ = bounds;
    shapeBoundsDirty_ = true;
    shapesChanged();
}

void Clip::setHitArea(const QRectF& r) {
    prepareGeometryChange();
    hitArea_ = r;
    hasHitArea_ = true;
    shapeBoundsDirty_ = true;
}

void Clip::setMaskRect(const QRectF& rectInParent) {
    // Must precede masked_, since boundingRect() switches to the mask as soon as that is set.
    prepareGeometryChange();
    maskRect_ = rectInParent.normalized();
    masked_ = true;
    setFlag(ItemClipsToShape, true);
    setFlag(ItemClipsChildrenToShape, true);
    update();
}

void Clip::clearMask() {
    if (!masked_) return;
    prepareGeometryChange();
    masked_ = false;
    maskRect_ = QRectF();
    setFlag(ItemClipsToShape, false);
    setFlag(ItemClipsChildrenToShape, false);
    update();
}

QPolygonF Clip::maskInLocal() const {
    bool invertible = false;
    const QTransform inv = transform().inverted(&invertible);
    // A scale of 0 has no inverse; the empty polygon then means that nothing shows.
    if (!invertible) return {};
    // Undoes the position, then the transform. A mask at (10, 10) sized 100 by 50, on a node at
    // (30, 10) scaled by 2, becomes (-10, 0) sized 50 by 25.
    return inv.map(QPolygonF(maskRect_.translated(-pos())));
}

QRectF Clip::boundingRect() const {
    // Qt clips to shape() and culls by this rectangle: both are the mask.
    if (masked_) return maskInLocal().boundingRect();
    if (flags() & ItemContainsChildrenInShape) return treeRect();
    return paintRect();
}

QRectF Clip::paintRect() const {
    QRectF r = contentRect();
    if (shadowOn_ && !r.isNull()) {
        double a = qDegreesToRadians(shadow_.angle);
        // paintShadow() spreads its widest layer by 0.75 of the blur, so the full blur plus 2
        // leaves room for smooth edges. Widen this margin if that factor grows, or the shadow will
        // be cut off and leave traces.
        double m = std::max(shadow_.blurX, shadow_.blurY) + 2;
        QRectF s = r.adjusted(-m, -m, m, m)
                       .translated(std::cos(a) * shadow_.distance, std::sin(a) * shadow_.distance);
        r = r.united(s);
    }
    return r;
}

QRectF Clip::contentRect() const {
    if (shapeBoundsDirty_) {
        QRectF r;
        for (const auto& s : shapes_) {
            if (s.frame && s.frame != frame_) continue;
            QRectF b = s.path.boundingRect();
            if (s.pen.style() != Qt::NoPen) {
                // Half the stroke falls outside the path: a pen 4 wide adds 2 on each side.
                double w = s.pen.widthF() / 2;
                b.adjust(-w, -w, w, w);
            }
            r = r.isNull() ? b : r.united(b);
        }
        if (painter_) r = r.isNull() ? painterBounds_ : r.united(painterBounds_);
        shapeBounds_ = r;
        shapeBoundsDirty_ = false;
    }
    return shapeBounds_;
}

QPainterPath Clip::shape() const {
    QPainterPath p;
    if (masked_) {
        p.addPolygon(maskInLocal());
        p.closeSubpath();
        return p;
    }
    // Qt looks for items under a point (an entry field) only inside the shapes of
    // the groups that hold them.
    if (flags() & ItemContainsChildrenInShape) {
        p.addRect(treeRect());
        return p;
    }
    if (hasHitArea_) {
        p.addRect(hitArea_);
        return p;
    }
    for (const auto& s : shapes_) {
        if (s.frame && s.frame != frame_) continue;
        p.addPath(s.path);
    }
    if (painter_) p.addRect(painterBounds_);
    // With the default odd-even rule, two overlapping shapes would cancel out and leave a hole
    // where they meet.
    p.setFillRule(Qt::WindingFill);
    return p;
}

bool Clip::hitsOwn(const QPointF& local) const {
    // A hit area decides alone: points on a shape outside it miss, and empty points inside it
    // count.
    if (hasHitArea_) return hitArea_.contains(local);
    if (painter_ && painterBounds_.contains(local)) return true;
    for (const auto& s : shapes_) {
        if (s.frame && s.frame != frame_) continue;
        if (!s.path.boundingRect().contains(local)) continue;
        if (s.path.contains(local)) return true;
        // The inside of a path has already counted as a hit, brush or not. This adds the line
        // itself for shapes without a fill, taken as at least 1 wide.
        if (s.brush.style() == Qt::NoBrush && s.pen.style() != Qt::NoPen) {
            QPainterPathStroker st;
            st.setWidth(std::max(1.0, s.pen.widthF()));
            if (st.createStroke(s.path).contains(local)) return true;
        }
    }
    return false;
}

void Clip::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // A group draws nothing of its own: the view calls it only to reach its children.
    if (!shadowOn_ && contentRect().isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (g_caching) {
        if (cacheWorthy()) {
            if (!cache_) cache_ = std::make_unique<NodeCache>();
            // The tint is passed beside the version because a colour change does not raise
            // contentVersion_. When draw() returns false, the node is painted directly below.
            if (cache_->draw(*painter, *this, paintRect(), contentVersion_, effectiveColorTransform()))
                return;
        } else if (cache_) {
            cache_.reset();
        }
    }
    paintDirect(*painter);
}

void Clip::paintDirect(QPainter& painter) {
    if (shadowOn_) paintShadow(painter);
    paintContent(painter);
}

void Clip::paintOwnUntinted(QPainter& painter) {
    // The earlier value is put back rather than false, so a call nested in another leaves the
    // outer one untinted.
    const bool before = g_untinted;
    g_untinted = true;
    paintDirect(painter);
    g_untinted = before;
}

bool Clip::cacheWorthy() const {
    if (painter_ || shadowOn_) return true;
    // What remains uncached is a single plain fill with no pen and at most five straight elements,
    // which is what addRect() makes: one move and four lines.
    int n = 0;
    for (const auto& s : shapes_) {
        if (s.frame && s.frame != frame_) continue;
        if (s.pen.style() != Qt::NoPen || s.brush.style() != Qt::SolidPattern) return true;
        // A rectangle's fill is a span fill, as quick as a blit; curves are not.
        if (s.path.elementCount() > 5 || ++n > 1) return true;
        for (int i = 0; i < s.path.elementCount(); ++i)
            if (s.path.elementAt(i).type == QPainterPath::CurveToElement) return true;
    }
    return false;
}

ColorTransform Clip::effectiveColorTransform() const {
    ColorTransform ct;
    for (const Clip* c = this; c; c = c->parentClip())
        if (!c->shownCt_.isIdentity()) ct = c->shownCt_.after(ct);
    return ct;
}

void Clip::paintContent(QPainter& painter) {
    const bool anyTint = tinted();
    if (outlines_.size() != shapes_.size()) outlines_.resize(shapes_.size());
    for (size_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        if (s.frame && s.frame != frame_) continue;
        const QPen pen = anyTint ? paintPen(s.pen) : s.pen;
        painter.setBrush(anyTint ? paintBrush(s.brush) : s.brush);
        // A cosmetic pen has its width in screen pixels, so it cannot be turned into an outline in
        // the node's own units.
        if (pen.style() == Qt::NoPen || pen.isCosmetic() || pen.widthF() <= 0) {
            painter.setPen(pen);
            painter.drawPath(s.path);
            continue;
        }
        // A wide antialiased stroke is worked out anew on every paint; its
        // outline, kept and filled as a ring, draws the same for a fill's cost.
        Outline& o = outlines_[i];
        // Compared with the shape's own pen, not the tinted one, so a colour fade reuses the
        // outline and changes only its fill.
        if (o.path.isEmpty() || o.pen != s.pen) {
            QPainterPathStroker stroker(s.pen);
            o.path = stroker.createStroke(s.path);
            o.path.setFillRule(Qt::WindingFill);
            o.pen = s.pen;
        }
        painter.setPen(Qt::NoPen);
        if (s.brush.style() != Qt::NoBrush) painter.drawPath(s.path);
        painter.setBrush(pen.brush());
        painter.drawPath(o.path);
    }
    if (painter_) painter_(painter, *this);
}

bool Clip::tinted() const {
    if (g_untinted) return false;
    for (const Clip* c = this; c; c = c->parentClip())
        if (!c->shownCt_.isIdentity()) return true;
    return false;
}

QColor Clip::paintColor(const QColor& c) const {
    if (g_untinted) return c;
    QColor out = c;
    for (const Clip* n = this; n; n = n->parentClip())
        if (!n->shownCt_.isIdentity()) out = n->shownCt_.apply(out);
    return out;
}

QBrush Clip::paintBrush(const QBrush& b) const {
    if (b.style() == Qt::NoBrush || g_untinted) return b;
    if (const QGradient* g = b.gradient()) {
        QGradient copy = *g;
        QGradientStops stops = copy.stops();
        for (auto& st : stops)
            st.second = paintColor(st.second);
        copy.setStops(stops);
        QBrush nb(copy);
        // A brush made from a gradient starts without a transform, so the original's has to be
        // copied over.
        nb.setTransform(b.transform());
        return nb;
    }
    QBrush nb = b;
    nb.setColor(paintColor(b.color()));
    return nb;
}

QPen Clip::paintPen(const QPen& p) const {
    if (p.style() == Qt::NoPen) return p;
    QPen np = p;
    np.setBrush(paintBrush(p.brush()));
    return np;
}

void Clip::setColorTransform(const ColorTransform& ct) {
    ct_ = ct;
    if (ct == shownCt_) return;
    // Under one colour level (the clock's own unit of a visible step) there is
    // nothing to see yet; the screen keeps the colour last shown until it adds up.
    if (!ct.isIdentity() && ct.levelsFrom(shownCt_) < tintStep_) return;
    shownCt_ = ct;
    colorChanged();
}

void Clip::settleColor() {
    if (ct_ == shownCt_) return;
    shownCt_ = ct_;
    colorChanged();
}

QRectF Clip::colorRect() const {
    const QRectF r = paintRect();
    if (!lengthScale_ || r.isEmpty()) return r;
    for (const auto& s : shapes_)
        if (!s.frame || s.frame == frame_) return r; // a drawing of its own besides the bar
    // The bar as long as it is drawn, its round end and its antialiasing included.
    const QRectF c = contentRect();
    const double length = c.width() * std::clamp(sx_, 0.0, 1.0);
    return QRectF(c.left() - 2, c.top() - 2, length + 4, c.height() + 4);
}

void Clip::colorChanged() {
    if (lengthScale_) {
        const QRectF r = colorRect();
        if (!r.isEmpty()) update(r);
    } else {
        updateOwn();
    }
    for (auto* c : childClips())
        c->colorChanged();
    // Entry fields and other items repaint with the scene.
}

// The shadow of the node's own shapes, drawn as a few widening layers rather
// than a blur effect: a blur re-renders the whole subtree on every change,
// which an animated highlight cannot afford.
void Clip::setDropShadow(const DropShadow& s) {
    prepareGeometryChange();
    shadow_ = s;
    shadowOn_ = true;
    contentChanged();
}

void Clip::clearDropShadow() {
    prepareGeometryChange();
    shadowOn_ = false;
    contentChanged();
}

namespace {

// Whether a closed path is one convex outline (so that it lies inside any
// enlargement of itself about a point it contains).
bool isConvexOutline(const QPainterPath& path) {
    const QList<QPolygonF> polys = path.toSubpathPolygons();
    if (polys.size() != 1) return false;
    const QPolygonF& poly = polys.front();
    const qsizetype n = poly.size();
    if (n < 3) return false;
    int sign = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        // Points in line and the repeated closing point give zero and say nothing about the
        // direction of the turn.
        if (std::abs(cross) < 1e-9) continue;
        const int sg = cross > 0 ? 1 : -1;
        if (sign && sg != sign) return false;
        sign = sg;
    }
    // Still 0 when every point lies on one line, which encloses no area.
    return sign != 0;
}

} // namespace

// The largest convex outline among the node's own shapes, when it holds the
// centre of their bounds and every other shape: each layer of the shadow then
// covers it whole. Empty otherwise.
const QPainterPath& Clip::shadowCore(const QRectF& bounds) const {
    if (shadowCoreVersion_ == shapesVersion_) return shadowCore_;
    // Recorded before the search, so that finding no core is remembered too. A change of frame
    // also raises shapesVersion_, so the core follows the shapes on show.
    shadowCoreVersion_ = shapesVersion_;
    shadowCore_ = QPainterPath();
    std::vector<QPainterPath> paths;
    for (const auto& s : shapes_)
        if (!s.frame || s.frame == frame_) paths.push_back(s.path);
    if (painter_) {
        QPainterPath r;
        r.addRect(painterBounds_);
        paths.push_back(r);
    }
    const QPainterPath* best = nullptr;
    double bestArea = 0;
    for (const auto& path : paths) {
        const QRectF r = path.boundingRect();
        if (r.width() * r.height() <= bestArea || !path.contains(bounds.center()) || !isConvexOutline(path))
            continue;
        bestArea = r.width() * r.height();
        best = &path;
    }
    if (!best) return shadowCore_;
    for (const auto& path : paths)
        if (&path != best && !best->contains(path)) return shadowCore_;
    shadowCore_ = *best;
    return shadowCore_;
}

void Clip::paintShadow(QPainter& p) {
    QPainterPath base;
    for (const auto& s : shapes_)
        if (!s.frame || s.frame == frame_) base.addPath(s.path);
    if (painter_) base.addRect(painterBounds_);
    QRectF b = base.boundingRect();
    // Also guards the divisions by the width and height further down.
    if (b.isEmpty() || shadow_.alpha <= 0) return;
    base.setFillRule(Qt::WindingFill);
    const double a = qDegreesToRadians(shadow_.angle);
    const QPointF offset(std::cos(a) * shadow_.distance, std::sin(a) * shadow_.distance);
    constexpr int kLayers = 6;
    const double layerAlpha = std::clamp(shadow_.alpha * 0.9 / kLayers, 0.0, 1.0);
    QColor c = paintColor(shadow_.color);
    p.save();
    p.setPen(Qt::NoPen);
    // Every layer covers the core whole: there the six layers are one fill of
    // their combined alpha, and each layer fills only its ring around the core.
    const QPainterPath& core = shadowCore(b);
    QPainterPath hole;
    if (!core.isEmpty()) {
        hole = core.translated(offset);
        QColor inner = c;
        // Stacked layers let through the product of what each lets through. A shadow alpha of 0.5
        // gives 0.075 a layer, and six make 1 - 0.925^6, about 0.374.
        inner.setAlphaF(float(1 - std::pow(1 - layerAlpha, kLayers)));
        p.setBrush(inner);
        p.drawPath(hole);
        hole = hole.toReversed();
    }
    c.setAlphaF(float(layerAlpha));
    p.setBrush(c);
    for (int i = kLayers; i >= 1; --i) {
        // The spread runs from 0.75 of the blur down to 0.125: for a blur of 8, from 6 to 1. The
        // overlaps make the shadow denser towards the middle.
        const double rx = shadow_.blurX * 0.75 * i / kLayers, ry = shadow_.blurY * 0.75 * i / kLayers;
        QTransform t;
        t.translate(b.center().x() + offset.x(), b.center().y() + offset.y());
        // Enlarges about the centre: a base 100 wide with rx 6 scales by 1.12, which adds 6 on
        // each side.
        t.scale((b.width() + 2 * rx) / b.width(), (b.height() + 2 * ry) / b.height());
        t.translate(-b.center().x(), -b.center().y());
        QPainterPath layer = t.map(hole.isEmpty() ? base : core);
        if (!hole.isEmpty()) {
            // The other shapes lie inside the core: the layer is the core's. The
            // core, turned the other way, cancels the layer's winding inside it.
            layer.addPath(hole);
            layer.setFillRule(Qt::WindingFill);
        }
        p.drawPath(layer);
    }
    p.restore();
}

void Clip::setButtonMode(bool on) {
    buttonMode_ = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

bool Clip::visibleOnStage() const {
    if (!scene()) return false;
    for (const QGraphicsItem* it = this; it; it = it->parentItem())
        if (!it->isVisible()) return false;
    return true;
}

void Clip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
}

void Clip::gotoFrame(int n) {
    n = std::clamp(n, 1, std::max(totalFrames_, 1));
    if (n == frame_) return;
    // Has to come before frame_ changes, since the frame selects the shapes that make up the
    // bounds.
    prepareGeometryChange();
    frame_ = n;
    shapeBoundsDirty_ = true;
    // Only after frame_ is set, because each child reads it to decide whether it is present.
    for (auto* c : childClips())
        c->applyFrame();
    shapesChanged();
}

void Clip::setChildFrames(Clip* c, std::set<int> frames) {
    if (!c) return;
    // An empty set means present on every frame. The check uses the clip's own parent, so a clip
    // given frames before it is added stays hidden until addChild() runs it again.
    c->frames_ = std::move(frames);
    if (!c->frames_.empty() && *c->frames_.rbegin() > totalFrames_) totalFrames_ = *c->frames_.rbegin();
    c->applyFrame();
}

void Clip::applyFrame() {
    auto* p = parentClip();
    bool present = frames_.empty() || (p && frames_.count(p->currentFrame()));
    if (present != framePresent_) {
        framePresent_ = present;
        QGraphicsObject::setVisible(userVisible_ && framePresent_);
    }
}

void Clip::play(int fromFrame, int toFrame, double fps, bool loop) {
    // Cancels an earlier run first, so two timers never drive the same frame counter.
    stopPlaying();
    auto* clock = Clock::instance();
    if (!clock || fps <= 0) return;
    gotoFrame(fromFrame);
    // The clock keeps the callback, so it holds a guarded pointer that turns null if the clip is
    // deleted.
    QPointer<Clip> self(this);
    playId_ = clock->every(1000.0 / fps, [self, fromFrame, toFrame, loop](int) {
        if (!self) return;
        // Runs backwards when toFrame is the lower. play(1, 3, 10, true) shows 1 at once, then 2,
        // 3, 1 and so on, 100 ms apart. Both ends must lie within the frame count, because
        // gotoFrame() clamps and the end would otherwise never be passed.
        int next = self->frame_ + (toFrame >= fromFrame ? 1 : -1);
        bool past = toFrame >= fromFrame ? next > toFrame : next < toFrame;
        if (past) {
            if (loop) {
                self->gotoFrame(fromFrame);
            } else {
                self->stopPlaying();
            }
            return;
        }
        self->gotoFrame(next);
    });
}

void Clip::stopPlaying() {
    if (playId_ && Clock::instance()) Clock::instance()->cancel(playId_);
    // 0 stands for not playing, so calling this again does nothing.
    playId_ = 0;
}

QVariant Clip::itemChange(GraphicsItemChange change, const QVariant& value) {
    // The mask is fixed in the parent: seen from the node it moves the other way.
    if (masked_ && (change == ItemPositionChange || change == ItemTransformChange)) prepareGeometryChange();
    switch (change) {
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
        // The parent is marked, not this node: a move or turn leaves the node's bounds in its own
        // coordinates unchanged.
        if (auto* p = parentClip()) p->treeChanged();
        break;
    case ItemChildAddedChange: {
        auto* child = value.value<QGraphicsItem*>();
        if (child && child->type() < Type) holdsOtherItems_ = true;
        treeChanged();
        setGroupFlag();
        break;
    }
    default:
        break;
    }
    if (change == ItemSceneHasChanged) {
        // Off the stage a node keeps no picture; on it, the engine's own
        // cache replaces Qt's, which shares one small pool among all items.
        if (!value.value<QGraphicsScene*>()) {
            cache_.reset();
            // Off the stage nothing is left to repaint: the bounds start again.
            treeRect_ = QRectF();
            treeDirty_ = true;
        } else if (cacheMode() != NoCache)
            QGraphicsItem::setCacheMode(NoCache);
    }
    return QGraphicsObject::itemChange(change, value);
}

bool overlaps(const Clip* a, const Clip* b) {
    if (!a || !b) return false;
    // Compares upright boxes, not outlines, so two turned clips can overlap here without touching.
    // Boxes that only share an edge, or have no size, do not count.
    return a->stageBounds().intersects(b->stageBounds());
}

int Clip::hoverListeners() {
    return g_hoverListeners;
}

// Counted as connections come and go (Qt holds its lock while it tells, so
// the node cannot ask it). A connection taken away because its receiver was
// destroyed tells no one: the node then stays counted, which costs a look
// under the pointer, no more.
void Clip::countHover(int delta) {
    const bool before = hoverConnections_ > 0;
    hoverConnections_ = std::max(0, hoverConnections_ + delta);
    const bool after = hoverConnections_ > 0;
    if (before != after) g_hoverListeners += after ? 1 : -1;
}

static bool isHoverSignal(const QMetaMethod& signal) {
    return signal == QMetaMethod::fromSignal(&Clip::rollOver) ||
           signal == QMetaMethod::fromSignal(&Clip::rollOut);
}

void Clip::connectNotify(const QMetaMethod& signal) {
    if (isHoverSignal(signal)) countHover(1);
}

void Clip::disconnectNotify(const QMetaMethod& signal) {
    if (!signal.isValid()) // everything was disconnected at once
        countHover(-hoverConnections_);
    else if (isHoverSignal(signal))
        countHover(-1);
}

bool Clip::listensToPresses() const {
    return isSignalConnected(QMetaMethod::fromSignal(&Clip::pressed)) ||
           isSignalConnected(QMetaMethod::fromSignal(&Clip::released)) ||
           isSignalConnected(QMetaMethod::fromSignal(&Clip::clicked)) ||
           isSignalConnected(QMetaMethod::fromSignal(&Clip::tapped));
}

} // namespace engine
