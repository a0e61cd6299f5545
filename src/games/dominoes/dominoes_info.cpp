#include "games/dominoes/dominoes_info.h"

#include "ui/game_pictures.h"
#include "ui/palette.h"

GameInfo dominoesInfo() {
    GameInfo g;
    g.duo = false;
    g.title = QStringLiteral("Dominos");
    g.subtitle = QStringLiteral("Relie calculs et résultats");
    g.colour = assets::palette::magenta;
    g.outline = [] { return assets::gameOutline(3); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 3, frame); };
    return g;
}
