#include "games/target_number/target_number_info.h"

#include "ui/game_pictures.h"
#include "ui/palette.h"

GameInfo targetNumberInfo() {
    GameInfo g;
    g.duo = false;
    g.title = QStringLiteral("Nombre cible");
    g.subtitle = QStringLiteral("Trouve les bons facteurs");
    g.colour = assets::palette::answer;
    g.outline = [] { return assets::gameOutline(2); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 2, frame); };
    return g;
}
