#pragma once

namespace engine {
class Clip;
}

namespace assets {

// regleD, the Dominoes' rules pages, written from the game's own rules.
engine::Clip* makeRegleD();

} // namespace assets
