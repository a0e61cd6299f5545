/*
 * Creates the six games and moves each one into the App, which takes ownership through the
 * unique_ptr. Each game also receives that same App by reference, so it can reach the shared
 * services.
 */
#include "games/register_games.h"

#include "games/dominoes/dominoes.h"
#include "games/duel/duel.h"
#include "games/duel/duel_bonus.h"
#include "games/space_race/space_race.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/target_number/target_number.h"
#include "shell/app.h"

#include <memory>

void registerGames(App& app) {
    // One line a game.
    app.registerGame(std::make_unique<TablesQuiz>(app));
    app.registerGame(std::make_unique<TargetNumber>(app));
    app.registerGame(std::make_unique<Dominoes>(app));
    app.registerGame(std::make_unique<Duel>(app));
    app.registerGame(std::make_unique<DuelBonus>(app));
    app.registerGame(std::make_unique<SpaceRace>(app));
}
