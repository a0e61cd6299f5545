#pragma once

#include "games/common/results_assets.h"
#include "ui/common.h"

#include <QRectF>

namespace engine {
class Clip;
}

// The Dominoes game's pieces, each also found by name through assets::make.
namespace dominoes::art {

// Options3: a card centred on its origin, drawn for a screen of 1020 x 768.
inline constexpr double kOptions3Width = 1020, kOptions3Height = 768;
inline constexpr int kRoueFrames = assets::kRoueFrames; // the shared switch wheel
// DominoTables: the board, 1024 x 768 around its centre, clear but for its
// header strip, so the track and the dominoes lie on the night sky.
inline constexpr double kBoardWidth = 1024, kBoardHeight = 768;
// ErreurD: 124 wide to 93 high.
inline constexpr double kErreurWidth = 496, kErreurHeight = 372;
// BilanD: a square centred on its origin.
inline constexpr double kBilanDSide = assets::panel::kResultsSide;

// btDemarrer, btDisabled, btBack, btRegle, switchNbDominos (bt1 to bt3, roue;
// frames 1 to 3), alertNBTables (frames 1 to 3), coche2 to coche13, btAll,
// btNo, btAlea, lastScore, dateLastScore, bestScore, dateBestScore,
// nbParties, badge1 to badge8.
engine::Clip* makeOptions3();
// btQuitter, btVerifier, btReplace, nbEssais, duree.
engine::Clip* makeDominoTables();
// The track of n slots domino1 to dominon, each turned to its `tourne`
// (kept as the slot's property "tourne"), the origin at the track's centre.
engine::Clip* makePiste(int n);
// One domino, 2 x 1 units around its centre: res on the left half, calc on
// the right, cible the hit zone at the centre, id emptied by the game.
engine::Clip* makeDomino();
// The widest a domino's text is drawn, centred on its half of 120 units: it
// ends 18 units from the middle, clear of the centre dot (7 units around it).
inline constexpr double kHalfText = 84;
// Keeps a domino's texts upright once its turn goes past a quarter.
void uprightTexts(engine::Clip* domino);
// btContinuer.
engine::Clip* makeErreurD();
// duree, tablesUtil, nbEssai, score, highscore, infoBadge, clipQrCode,
// btGoBackMenu, btPlayAgain.
engine::Clip* makeBilanD();

} // namespace dominoes::art
