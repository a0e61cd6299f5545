#pragma once

// What the solo results panels share: a card, tiles, labels, buttons with
// their glyphs, and the results QR clip.
#include "engine/clip.h"
#include "engine/text_field.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace assets {

// The QR clip's extent from its top-left origin, and the side of its `cible`.
inline constexpr double kQrClipW = 224, kQrClipH = 330, kQrCibleSide = 204;

// The four states of the results QR code: 1 a pupil's code, 2 the guest's
// request button, 3 the guest's name entry, 4 the guest's code.
engine::Clip* makeClipQrCode();

namespace panel {

// Medals are gold: the one colour outside the palette, kept for the best badges.
inline const QColor kGold{0xFF, 0xC2, 0x4B};

QColor withAlpha(QColor c, double a);
engine::DropShadow softShadow(double distance = 8, double blur = 18);
// A panel background: a card with a light top, an outline and a soft shadow.
engine::Clip* cardBackground(const QRectF& r, double radius);
// A tile of a panel: a darker well that groups a label and its value.
void addTile(engine::Clip* c, const QRectF& r, const QColor& accent = QColor());
engine::TextField* label(const QString& name, const QString& value, double px, const QColor& color,
                         engine::TextField::Anchor anchor = engine::TextField::Anchor::Left,
                         bool bold = false);
engine::TextField* centredLines(const QString& name, const QString& value, double px, double width,
                                const QColor& color, bool bold = false);
QPainterPath crossGlyph(QPointF c, double s);

// A finger-sized button with an icon and a word, its origin at its top-left.
enum class Glyph { None, House, Replay, Pencil, Cross, Check };
engine::Clip* button(const QString& name, const QString& word, double w, double h, const QColor& fill,
                     const QColor& ink, Glyph glyph, double px = 26, bool outlined = false,
                     double padding = -1);

} // namespace panel

} // namespace assets
