/*
 * Describes the plain duel as a two-player game; outline and fills share picture number 4, so the
 * two layers belong together.
 */
#include "games/duel/duel_info.h"

#include "ui/game_pictures.h"
#include "ui/palette.h"

GameInfo duelInfo() {
    GameInfo g;
    g.duo = true;
    g.title = QStringLiteral("Duel");
    g.subtitle = QStringLiteral("Le plus rapide gagne");
    g.colour = assets::palette::rose;
    g.outline = [] { return assets::gameOutline(4); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 4, frame); };
    return g;
}
