#pragma once

#include <QBrush>
#include <QColor>
#include <QGraphicsObject>
#include <QPainterPath>
#include <QPen>
#include <QPointer>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace engine {

class Clip;
class NodeCache;

// What a pointer handler receives: the node first hit (`target`), the node
// whose signal fired (`current`), the point on the stage and the pointer id
// (0 for the mouse, the touch point id + 1 for a finger).
struct PointerEvent {
    Clip* target = nullptr;
    Clip* current = nullptr;
    QPointF stagePos;
    int pointId = 0;
};

// A colour transform: c' = c * multiplier + offset (per channel, 0..255).
// A tint of colour T by amount a is multiplier 1 - a and offset a * T.
struct ColorTransform {
    double multiplier = 1.0;
    double r = 0, g = 0, b = 0;

    static ColorTransform tint(const QColor& color, double amount);
    bool isIdentity() const { return multiplier == 1.0 && r == 0 && g == 0 && b == 0; }
    QColor apply(const QColor& c) const;
    // `inner` first, then this one.
    ColorTransform after(const ColorTransform& inner) const;
    bool operator==(const ColorTransform&) const = default;
    static ColorTransform lerp(const ColorTransform& a, const ColorTransform& b, double t);
    // The largest change, in 8-bit levels, that going from `o` to this one
    // makes to any channel of any colour.
    double levelsFrom(const ColorTransform& o) const;
};

struct DropShadow {
    QColor color = QColor(0, 0, 0);
    double alpha = 1.0;
    double blurX = 4, blurY = 4;
    double distance = 4;
    double angle = 45; // degrees
    static DropShadow lerp(const DropShadow& a, const DropShadow& b, double t);
};

// The display node. Children are named and found by dotted paths; shapes are
// drawn per frame; a tint paints the node and its descendants as a silhouette.
class Clip : public QGraphicsObject {
    Q_OBJECT
  public:
    explicit Clip(const QString& name = {}, Clip* parent = nullptr);
    ~Clip() override;

    enum { Type = UserType + 1 };
    int type() const override { return Type; }

    // --- tree
    QString name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }
    Clip* parentClip() const;
    QList<Clip*> childClips() const;
    // Finds a descendant by a dotted path of names ("modeSolo.imgAvatar").
    Clip* child(const QString& path) const;
    template <class T> T* childAs(const QString& path) const { return qobject_cast<T*>(child(path)); }
    // Adds `c` as the top child (reparenting it if needed) and returns it.
    Clip* addChild(Clip* c);
    Clip* addChildAt(Clip* c, int index);
    int childIndex() const;
    int numChildren() const { return int(childClips().size()); }
    // Detaches the node from its parent and the scene, keeping it alive.
    void removeFromParent();
    // Detaches the node and deletes it once the current event is over.
    void destroy();
    bool onStage() const { return scene() != nullptr; }
    void bringToTop();

    // --- geometry (Flash-like: position of the origin in the parent's units)
    double x() const { return pos().x(); }
    double y() const { return pos().y(); }
    void setX(double v) { setPos(v, pos().y()); }
    void setY(double v) { setPos(pos().x(), v); }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    void setScaleX(double s);
    void setScaleY(double s);
    void setScaleXY(double s) { setScales(s, s); }
    void setScales(double sx, double sy);
    // The x scale gives the length of a bar drawn from the node's origin (its
    // painter reads scaleX()) instead of squeezing the node: a change then
    // repaints only the bar's moving end. The node's children are not scaled,
    // and its bounds stay those of the whole bar.
    void setScaleXIsLength(bool on);
    double rotationDeg() const { return rot_; }
    void setRotationDeg(double degrees);
    // Flash-like visibility; a child absent from the current frame stays hidden.
    void setVisible(bool v);
    bool visible() const { return userVisible_; }
    double alpha() const { return opacity(); }
    void setAlpha(double a) { setOpacity(a); }

    // Bounds of the node's own drawing and of its (frame-present) children,
    // in the node's own units.
    QRectF localBounds() const;
    // Bounds in the parent's units (the node's transform applied).
    QRectF boundsInParent() const;
    QRectF stageBounds() const;
    double width() const { return boundsInParent().width(); }
    double height() const { return boundsInParent().height(); }
    void setWidth(double w);
    void setHeight(double h);

    // --- drawing
    struct Shape {
        QPainterPath path;
        QBrush brush;
        QPen pen;
        int frame = 0; // 0: every frame
    };
    Shape& addShape(const QPainterPath& path, const QBrush& brush, const QPen& pen = Qt::NoPen,
                    int frame = 0);
    Shape& addRect(const QRectF& r, const QBrush& brush, const QPen& pen = Qt::NoPen, int frame = 0);
    Shape& addRoundedRect(const QRectF& r, double radius, const QBrush& brush, const QPen& pen = Qt::NoPen,
                          int frame = 0);
    Shape& addEllipse(const QRectF& r, const QBrush& brush, const QPen& pen = Qt::NoPen, int frame = 0);
    void clearShapes();
    const std::vector<Shape>& shapes() const { return shapes_; }
    // A free painter for drawings that are not shapes; `bounds` is its extent.
    using Painter = std::function<void(QPainter&, const Clip&)>;
    void setPainter(const Painter& p, const QRectF& bounds);
    // An explicit hit area (local units); by default the shapes are hit.
    void setHitArea(const QRectF& r);

    // --- mask
    // Shows the node and its descendants only inside `rectInParent` (parent's
    // units, so the window stays put while the node moves); presses outside it
    // reach neither the node nor its children.
    void setMaskRect(const QRectF& rectInParent);
    void clearMask();
    bool hasMask() const { return masked_; }
    QRectF maskRect() const { return maskRect_; }

    // --- frames (1-based)
    int currentFrame() const { return frame_; }
    int totalFrames() const { return totalFrames_; }
    void setTotalFrames(int n);
    void gotoFrame(int n);
    // Declares that `c` exists only on the listed frames.
    void setChildFrames(Clip* c, std::set<int> frames);
    bool presentOnFrame() const { return framePresent_; }

    // A small animation over the node's own frames, on the clock.
    void play(int fromFrame, int toFrame, double fps, bool loop);
    void stopPlaying();
    bool isPlaying() const { return playId_ != 0; }

    // --- colour and effects
    const ColorTransform& colorTransform() const { return ct_; }
    void setColorTransform(const ColorTransform& ct);
    void setTint(const QColor& color, double amount = 1.0) {
        setColorTransform(ColorTransform::tint(color, amount));
    }
    void clearTint() { setColorTransform({}); }
    // The smallest change of the node's own colour transform worth a repaint,
    // in 8-bit levels (1 unless set): a smaller one waits until it adds up,
    // and every paint shows the transform last let through, so that a partial
    // repaint never shows two colours at once. Removing the tint always shows.
    void setTintStep(double levels) { tintStep_ = std::max(1.0, levels); }
    // Shows the colour transform as it now stands, however small its change
    // (an animation of it ending on its exact colour).
    void settleColor();
    // The colour `c` as painted inside this node (own and ancestors' tints).
    QColor paintColor(const QColor& c) const;
    QBrush paintBrush(const QBrush& b) const;
    QPen paintPen(const QPen& p) const;
    bool tinted() const;

    bool hasDropShadow() const { return shadowOn_; }
    DropShadow dropShadow() const { return shadow_; }
    void setDropShadow(const DropShadow& s);
    void clearDropShadow();

    // --- pointer
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool on) { mouseEnabled_ = on; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool on) { mouseChildren_ = on; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool on);
    // A node receives pointer input when it and all its ancestors are visible.
    bool visibleOnStage() const;
    // Whether anything listens to this node's presses, releases, clicks or taps.
    bool listensToPresses() const;
    // How many nodes something listens to for the pointer passing over them
    // (rollOver, rollOut): while none, the stage looks for nothing under a
    // moving pointer.
    static int hoverListeners();

    // --- QGraphicsItem
    // A node with children answers for its whole subtree (see treeRect), so
    // that the view skips a group lying outside what it repaints in one test
    // instead of visiting each of its nodes.
    QRectF boundingRect() const override;
    // Where the node and everything under it may have drawn since it came on
    // the stage, in its own units. It grows as nodes move or change and never
    // shrinks while the node stays on the stage, so that whatever it once
    // showed is inside it when it is repainted.
    QRectF treeRect() const;
    // The extent of the node's own drawing, without its shadow.
    virtual QRectF contentRect() const;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Whether a stage point falls on this node's own drawing (not its children).
    virtual bool hitsOwn(const QPointF& localPoint) const;

    // --- picture cache
    // Nodes paint their own drawing from a picture rendered once (on by
    // default; off, every paint draws the shapes again, for comparisons).
    static bool cachingEnabled();
    static void setCachingEnabled(bool on);
    // Draw again what the node shows: for painters whose drawing depends on
    // something the node cannot see change.
    void invalidateCache();
    bool hasCachedPicture() const;
    // Qt's own item caches are not used on the stage: a node's picture above
    // replaces them (Qt redraws a turned and scaled device cache on every
    // frame, and shares one small pool among all items), so asking for one
    // keeps the engine's picture.
    void setCacheMode(CacheMode, const QSize& = QSize()) {}

  signals:
    void pressed(const engine::PointerEvent& e);
    void released(const engine::PointerEvent& e);
    void clicked(const engine::PointerEvent& e);
    void tapped(const engine::PointerEvent& e);
    void rollOver(const engine::PointerEvent& e);
    void rollOut(const engine::PointerEvent& e);
    void removed();

  protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;
    // Qt's, followed by the ancestors' subtree bounds.
    void prepareGeometryChange();
    // The subtree's extent changed (a node moved, turned, changed its drawing).
    void treeChanged();
    // Repaints the node's own drawing only (not its whole subtree).
    void updateOwn();
    virtual void paintContent(QPainter& painter);
    void paintShadow(QPainter& painter);
    void applyFrame();
    void updateTransform();
    void colorChanged();
    // Whether a picture pays: plain filled rectangles draw as fast as they blit.
    virtual bool cacheWorthy() const;
    // The extent of the node's own drawing with its shadow, whatever the mask.
    QRectF paintRect() const;
    void contentChanged();

  private:
    std::vector<Shape> shapes_;
    Painter painter_;
    QRectF painterBounds_;
    QRectF hitArea_;
    bool hasHitArea_ = false;
    mutable QRectF shapeBounds_;
    mutable bool shapeBoundsDirty_ = true;
    // The subtree's bounds (see treeRect). A dirty node's ancestors are all
    // dirty, so marking stops at the first dirty one.
    mutable QRectF treeRect_;
    mutable bool treeDirty_ = true;
    bool holdsOtherItems_ = false; // an entry field or a chart: never skipped as a group
    void setGroupFlag();

    double sx_ = 1, sy_ = 1, rot_ = 0;
    int frame_ = 1;
    int totalFrames_ = 1;
    std::set<int> frames_; // empty: present on every frame of the parent
    bool framePresent_ = true;
    bool userVisible_ = true;
    quint64 playId_ = 0;

    ColorTransform ct_;
    bool shadowOn_ = false;
    DropShadow shadow_;

    bool masked_ = false;
    bool lengthScale_ = false;
    // The colour transform last shown: a change of less than tintStep_ colour
    // levels waits until it adds up.
    ColorTransform shownCt_;
    double tintStep_ = 1.0;
    // What a change of the node's own colour repaints: its whole drawing, or
    // for a bar drawn as long as its x scale, only the length it now shows.
    QRectF colorRect() const;
    QRectF maskRect_;
    QPolygonF maskInLocal() const;

    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    int hoverConnections_ = 0; // to rollOver and rollOut; a node with any counts in hoverListeners()
    void countHover(int delta);
    bool buttonMode_ = false;
    qreal topZ_ = 0;

    std::unique_ptr<NodeCache> cache_;
    quint64 contentVersion_ = 1;
    // Borders as filled outlines, worked out once per pen (see paintContent).
    struct Outline {
        QPen pen;
        QPainterPath path;
    };
    std::vector<Outline> outlines_;
    mutable QPainterPath shadowCore_;
    mutable quint64 shadowCoreVersion_ = 0;
    quint64 shapesVersion_ = 1; // own shapes, painter or frame
    void shapesChanged();
    const QPainterPath& shadowCore(const QRectF& bounds) const;
    void paintDirect(QPainter& painter);
    void paintOwnUntinted(QPainter& painter);
    ColorTransform effectiveColorTransform() const;

    friend class TextField;
    friend class NodeCache;
};

// Rectangle overlap test between two nodes, on the stage.
bool overlaps(const Clip* a, const Clip* b);

} // namespace engine

Q_DECLARE_METATYPE(engine::PointerEvent)
