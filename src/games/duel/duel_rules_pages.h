#pragma once

namespace engine {
class Clip;
}

namespace assets {

// RegleDuo1 and RegleDuo2, the rules pages of the Duel and of the Duel with
// bonuses, written from the duels' own rules.
engine::Clip* makeRegleDuo1();
engine::Clip* makeRegleDuo2();

} // namespace assets
