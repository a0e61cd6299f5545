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

// A panel background: a card with a light top, an outline and a soft shadow.
engine::Clip* cardBackground(const QRectF& r, double radius);
// A tile of a panel: a darker well that groups a label and its value.
void addTile(engine::Clip* c, const QRectF& r, const QColor& accent = QColor());
engine::TextField* centredLines(const QString& name, const QString& value, double px, double width,
                                const QColor& color, bool bold = false);

// A finger-sized button with an icon and a word, its origin at its top-left.
enum class Glyph { None, House, Replay, Pencil, Cross, Check };
engine::Clip* button(const QString& name, const QString& word, double w, double h, const QColor& fill,
                     const QColor& ink, Glyph glyph, double px = 26, bool outlined = false,
                     double padding = -1);

// The cards' fill, lighter at the top.
QBrush cardGradient(const QRectF& r);
// A round button with a stroked glyph, its origin at its centre.
engine::Clip* roundButton(const QString& name, const QPainterPath& glyph, const QColor& fill,
                          double diameter);
// A dark tile with a caption and, under it, its value: the tile drawn on
// `wells`, the two texts added to `texts`.
void addValueTile(engine::Clip* wells, engine::Clip* texts, const QRectF& r, const QString& titleName,
                  const QString& title, const QString& valueName, const QString& sample, double px,
                  const QColor& accent);

// The one layout of the solo results: a square card of kResultsSide units
// around its origin, the title and its "Record !" ribbon (`highscore`) along
// the top, the game's tiles in the left column, the QR clip on the right, then
// `infoBadge` and the buttons btGoBackMenu and btPlayAgain. The top right
// corner stays empty: the banners of a new record come down there.
inline constexpr double kResultsSide = 640;
struct ResultsColumn {
    static constexpr double left = -296, width = 360, top = -226, bottom = 24;
};
// Its child `tuiles` lies under every text: the game draws its tiles there.
engine::Clip* resultsPanel(const QString& assetName, const QString& title);

} // namespace panel

} // namespace assets
