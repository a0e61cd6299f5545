#pragma once

// One builder per named asset. Each new asset adds its line here and in the
// table of assets.cpp.
#include <vector>

namespace engine {
class Clip;
}
struct GameInfo;

namespace assets {
engine::Clip* makeFond();
engine::Clip* makeTitre();
engine::Clip* makeBtMenu();
engine::Clip* makeProfil();
engine::Clip* makeProfil2();
// The menu's frame and its two headings; addGameCards adds a card bt01, bt02...
// for each game, solo games in the left column and duo games in the right.
engine::Clip* makeMenuP();
void addGameCards(engine::Clip* menu, const std::vector<const GameInfo*>& games);
engine::Clip* makeTableBoxes();
engine::Clip* makeNotify();
} // namespace assets
