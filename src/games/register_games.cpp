#include "games/register_games.h"

#include "games/duel/duel.h"
#include "games/space_race/space_race.h"
#include "shell/app.h"

#include <memory>

void registerGames(App& app) {
    // One line a game: app.registerGame(std::make_unique<SomeGame>(app));
    app.registerGame(std::make_unique<Duel>(app));
    app.registerGame(std::make_unique<SpaceRace>(app));
}
