/*
 * Describes the bonus duel as a two-player game, with its outline and fills given as functions
 * that draw picture 5 when called.
 */
#include "games/duel/duel_bonus_info.h"

#include "ui/game_pictures.h"
#include "ui/palette.h"

GameInfo duelBonusInfo() {
    GameInfo g;
    g.duo = true;
    g.title = QStringLiteral("Duel bonus");
    g.subtitle = QStringLiteral("Des bonus pour gêner l'autre");
    g.colour = assets::palette::right;
    g.outline = [] { return assets::gameOutline(5); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 5, frame); };
    return g;
}
