#pragma once

namespace engine {
class Clip;
}

namespace assets {

// regleNC, the Target number's rules pages, written from the game's own rules.
engine::Clip* makeRegleNC();

} // namespace assets
