#pragma once

#include "games/common/results_assets.h"
#include "ui/common.h"

#include <QRectF>

namespace engine {
class Clip;
}

// The pieces of the Target number game: its options screen, the board with
// its grid of boxes, and its results panel.
namespace assets {

// Option2: a card centred on its origin.
inline constexpr double kOption2Width = 1020, kOption2Height = 768;
inline constexpr int kNiveauPositions = 2, kDelaiNCPositions = 4;
inline constexpr int kRoueNCFrames = kRoueFrames; // the shared switch wheel

// NombreCible: the board, drawn around the grid (x -130 to 479, y -304 to 305)
// with the target's column on its left.
inline constexpr QRectF kNombreCibleFrame(-575, -340, 1080, 680);
inline constexpr double kBoxSide = 60;

// BilanNC: a square of kBilanNCSide units centred on its origin.
inline constexpr double kBilanNCSide = assets::panel::kResultsSide;

// The options screen: btDemarrer, btBack, btRegle, switchNiveau (bt01, bt02,
// roue), switchDelai (bt01 to bt04, roue), lastScore, dateLastScore,
// bestScore, dateBestScore, nbParties, badge1 to badge8.
engine::Clip* makeOption2();
// The board: cible, score, NBpoints, clipBonus, btQuitter, duree.
engine::Clip* makeNombreCible();
// A box, centred on its origin, 60 x 60: fond, val.
engine::Clip* makeBoiteNombreCible();
// The results panel: niv, delai, duree, score, highscore, infoBadge,
// clipQrCode, btGoBackMenu, btPlayAgain.
engine::Clip* makeBilanNC();

} // namespace assets
