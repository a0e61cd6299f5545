#include "games/register_games.h"

#include "games/dominoes/dominoes.h"
#include "games/dominoes/dominoes_info.h"
#include "games/duel/duel.h"
#include "games/duel/duel_bonus.h"
#include "games/duel/duel_bonus_info.h"
#include "games/duel/duel_info.h"
#include "games/space_race/space_race.h"
#include "games/space_race/space_race_info.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_info.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_info.h"
#include "shell/app.h"

#include <memory>

void registerGames(App& app) {
    // One line a game: the game and how the menu shows it. Within its column
    // the menu orders the cards by screen number.
    app.registerGame(std::make_unique<TablesQuiz>(app), tablesQuizInfo());
    app.registerGame(std::make_unique<TargetNumber>(app), targetNumberInfo());
    app.registerGame(std::make_unique<Dominoes>(app), dominoesInfo());
    app.registerGame(std::make_unique<Duel>(app), duelInfo());
    app.registerGame(std::make_unique<DuelBonus>(app), duelBonusInfo());
    app.registerGame(std::make_unique<SpaceRace>(app), spaceRaceInfo());
}
