#pragma once

#include "engine/clip.h"

#include <QImage>
#include <QTransform>

#include <list>

namespace engine {

// The picture of one node's own drawing (shapes, painter, text, shadow) at
// device resolution, blitted while the node moves, turns or fades. A tint is
// applied to the picture's pixels, not by drawing the shapes again. All the
// pictures together stay within a memory budget: the least recently shown go
// first.
// Writes `src` with the colour transform applied to `dst` (both premultiplied
// ARGB32 of one size), as a tinted picture is drawn.
void applyColorTransform(const QImage& src, QImage& dst, const ColorTransform& ct);

class NodeCache {
  public:
    NodeCache();
    ~NodeCache();
    NodeCache(const NodeCache&) = delete;
    NodeCache& operator=(const NodeCache&) = delete;

    // Draws the node from its picture, rendering it first when needed. Returns
    // false when the node is better drawn directly this time (its look changes
    // on every frame, or its picture would be too large).
    bool draw(QPainter& painter, Clip& node, const QRectF& localRect, quint64 version,
              const ColorTransform& tint);

    qint64 bytes() const;
    bool hasPicture() const { return !image_.isNull(); }

    // Every picture of every node, in bytes, and the budget they share.
    static qint64 totalBytes();
    static qint64 budget();
    static void setBudget(qint64 bytes);
    // Pictures rendered since start (for tests that check a move costs no render).
    static quint64 renderCount();

  private:
    void render(Clip& node, const QRectF& localRect, const QTransform& linear, const QPointF& phase,
                QPainter& target);
    const QImage& tinted(const ColorTransform& tint);
    void account(qint64 delta);
    void touch();
    static void evictOver(NodeCache* keep);

    QImage image_;
    QImage tinted_;
    ColorTransform tintKey_;
    bool tintedValid_ = false;
    QTransform linear_;   // the node-to-device linear part the picture was rendered with
    QPointF offset_;      // where the node's origin falls in the picture, in pixels
    quint64 version_ = 0; // the node's content version the picture shows
    QRectF rect_;         // the local rectangle it covers
    QRect opaque_;        // pixels of the picture all opaque (empty unless it is a solid block)
    QRect inked_;         // the pixels that are not wholly transparent (a board's empty middle is not)

    // The previous paint's request, to tell a look that keeps changing from one that settled.
    QTransform lastLinear_;
    QPointF lastPhase_;
    quint64 lastVersion_ = 0;
    bool hadRequest_ = false;

    qint64 accounted_ = 0;
    std::list<NodeCache*>::iterator lru_;
};

} // namespace engine
