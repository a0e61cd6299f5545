#include "games/register_games.h"

#include "games/tables_quiz/tables_quiz.h"
#include "games/target_number/target_number.h"
#include "shell/app.h"

void registerGames(App& app) {
    // One line a game.
    app.registerGame(std::make_unique<TablesQuiz>(app));
    app.registerGame(std::make_unique<TargetNumber>(app));
}
