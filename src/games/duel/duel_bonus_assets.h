#pragma once

// The pieces of the Duel with bonuses that the Duel lacks, drawn around their centres.
namespace engine {
class Clip;
}

namespace assets {

// The options panel: the Duel's, under this game's title.
engine::Clip* makeOptionDuo2();
// The Duel's score board with shorter player strips and, at its bottom end,
// the bonus zones zoneBonusP1 (left half, facing player 1) and zoneBonusP2
// (right half, facing player 2), each holding ico01 to ico04 (1 dark, 2 lit).
engine::Clip* makeSuiviDuo2();
// One bonus zone, drawn lying along its length.
inline constexpr double kZoneBonusL = 258, kZoneBonusW = 88;
engine::Clip* makeZoneBonus(const char* name);
// The icon of bonus b (1 to 4) at its lit state, for the sign shown to the
// player it lands on.
engine::Clip* makeIconeBonus(int b, double side);
// The sign that tells a player which bonus has just hit him: the lit icon
// over its name, drawn upright, `kAnnonceW` x `kAnnonceH` around its centre.
// It is small enough to lie in the end of the player's calculation zone that
// the longest calculation leaves free.
inline constexpr double kAnnonceW = 120, kAnnonceH = 140;
engine::Clip* makeAnnonceBonus(int b);

} // namespace assets
