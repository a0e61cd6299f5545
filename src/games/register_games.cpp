#include "games/register_games.h"

#include "shell/app.h"

void registerGames(App& app) {
    (void)app;
    // One line a game: app.registerGame(std::make_unique<SomeGame>(app));
}
