#pragma once

// One builder per named asset. Each new asset adds its line here and in the
// table of assets.cpp.
namespace engine {
class Clip;
}

namespace assets {
engine::Clip* makeFond();
engine::Clip* makeTitre();
engine::Clip* makeBtMenu();
engine::Clip* makeProfil();
engine::Clip* makeProfil2();
engine::Clip* makeMenuP();
engine::Clip* makeTableBoxes();
engine::Clip* makeNotify();
} // namespace assets
