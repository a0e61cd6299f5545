#pragma once

// The "Mes progrès" page: the grid of the facts a pupil knows, its legend and
// the last answers of the cell he taps.
#include <QColor>
#include <QString>

namespace engine {
class Clip;
}

namespace assets {

// The page is kMesProgresW x kMesProgresH units centred on its origin, like
// the other pupil's pages.
inline constexpr double kMesProgresW = 1060, kMesProgresH = 800;
// The pitch of the grid's cells: 56 px or more on a screen 768 high.
inline constexpr double kCellPitch = 59;
// Answers shown for the tapped cell.
inline constexpr int kShownAnswers = 5;

// The colour of a fact's state, by its number in facts::State.
QColor factStateColour(int state);

// MesProgres: tabs bt01 (scores), bt02 (badges), bt03 (account), the heading
// clipProgres (two frames), btQuitter; the grid `grille` of cells cT_M for
// the tables T = 2..13 by the factors M = 1..10, each a button of four frames
// (not seen, to learn, fragile, known) with a hidden ring `selection`;
// `legende` with etat1..etat4 (nom, nombre, aide); `detail` with titre, etat,
// raison (why that state), aide and reponse1..reponse5.
engine::Clip* makeMesProgres();

} // namespace assets
