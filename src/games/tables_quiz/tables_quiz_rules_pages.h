#pragma once

namespace engine {
class Clip;
}

namespace assets {

// RegleT, the Tables quiz's rules pages, written from the quiz's own rules.
engine::Clip* makeRegleT();

} // namespace assets
