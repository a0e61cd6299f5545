#pragma once

#include <QPainterPath>
#include <QString>

namespace engine {
class Clip;
}

namespace assets {

// The six games' pictures: 1 quiz, 2 target, 3 domino, 4 duel, 5 bonus duel,
// 6 rocket. Each is drawn on a square of kGamePictureSize units centred on
// its origin: coloured fills under the line drawing of the menu's icons, so
// that the menu can tint the lines alone and keep the colours.
inline constexpr int kGamePictures = 6;
inline constexpr double kGamePictureSize = 96;

// The line drawing of game n, to be stroked.
QPainterPath gameOutline(int n);
// Adds the coloured fills of game n to `c` on `frame` (0: every frame).
void addGameFills(engine::Clip* c, int n, int frame = 0);
// The whole picture of game n, fills and lines, `size` units wide.
engine::Clip* makeGamePicture(int n, double size, const QString& name = QStringLiteral("image"));

} // namespace assets
