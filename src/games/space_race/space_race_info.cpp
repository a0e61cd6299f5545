/*
 * Describes the race as a two-player game: its texts, its colour, and two callbacks that draw
 * picture 6 only when they are called.
 */
#include "games/space_race/space_race_info.h"

#include "ui/game_pictures.h"
#include "ui/palette.h"

GameInfo spaceRaceInfo() {
    GameInfo g;
    g.duo = true;
    g.title = QStringLiteral("Course spatiale");
    g.subtitle = QStringLiteral("Pilote ta fusée vers la Terre");
    g.colour = assets::palette::highlight;
    g.outline = [] { return assets::gameOutline(6); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 6, frame); };
    return g;
}
