#pragma once

#include <QRectF>
#include <QString>

namespace engine {
class Clip;
}

// What every game's options card shares: one header line and, for the solo
// games, the three tiles of past games. The cards are drawn 1020 x 768 units
// around their origin.
namespace assets {

inline constexpr double kOptionsHeaderY = -332;
inline constexpr double kOptionsButtonH = 64;
inline constexpr double kOptionsPictureSize = 60;

struct OptionsHeader {
    QString title;
    int picture = 1; // the game's picture (game_pictures.h)
    bool rules = true;
    bool badges = true;
};

// btBack, the game's picture `image` and `titre` on the left; btBadges and
// btRegle, pills with their icons, on the right (a game without badges or
// rules leaves its pill out and keeps the others in their places).
void addOptionsHeader(engine::Clip* panel, const OptionsHeader& header);

// Where the tiles stand on the cards that have them, and one tile's size.
inline constexpr QRectF kSummaryArea(8, 16, 464, 140);
inline constexpr double kSummaryGap = 10;

// The tiles lastScore / dateLastScore, bestScore / dateBestScore and
// nbParties in `area`, their frames in `tuiles`, and the line premierePartie
// that takes their place before a first game.
void addSummaryTiles(engine::Clip* panel, const QRectF& area = kSummaryArea);

// A pupil who has played shows his tiles; a pupil before his first game, and
// a guest, whose games are not kept, read an encouraging line instead.
void showSummary(engine::Clip* panel, int gamesPlayed, bool guest);
QString firstGameLine(bool guest);

} // namespace assets
