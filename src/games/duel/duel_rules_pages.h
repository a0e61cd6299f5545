#pragma once

#include <QString>

namespace engine {
class Clip;
}

namespace assets {

// RegleDuo1 and RegleDuo2, the rules pages of the Duel and of the Duel with
// bonuses, written from the duels' own rules.
engine::Clip* makeRegleDuo1();
engine::Clip* makeRegleDuo2();

// "deux fois plus vite" for the faster clock's factor, as the pages and the
// bonus sign say it.
QString foisPlusVite(int facteur);

} // namespace assets
