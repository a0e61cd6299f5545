#include "games/tables_quiz/tables_quiz_info.h"

#include "ui/game_pictures.h"
#include "ui/palette.h"

GameInfo tablesQuizInfo() {
    GameInfo g;
    g.duo = false;
    g.title = QStringLiteral("Tables");
    g.subtitle = QStringLiteral("Réponds avant la fin du temps");
    g.colour = assets::palette::teal;
    g.outline = [] { return assets::gameOutline(1); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 1, frame); };
    return g;
}
