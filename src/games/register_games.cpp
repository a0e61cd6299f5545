#include "games/register_games.h"

#include "games/dominoes/dominoes.h"
#include "shell/app.h"

void registerGames(App& app) {
    // One line a game: app.registerGame(std::make_unique<SomeGame>(app));
    app.registerGame(std::make_unique<Dominoes>(app));
}
