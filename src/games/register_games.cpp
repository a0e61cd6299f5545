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

namespace {

struct Registration {
    std::unique_ptr<GameScreen> (*make)(App& app);
    GameInfo (*info)();
};
template <class Game> std::unique_ptr<GameScreen> make(App& app) {
    return std::make_unique<Game>(app);
}

// One line a game: the game and its description. Within its column the menu
// orders the cards by screen number; the pupil's pages order the games that
// keep scores by their number.
const Registration kGames[] = {
    {make<TablesQuiz>, tablesQuizInfo}, {make<TargetNumber>, targetNumberInfo},
    {make<Dominoes>, dominoesInfo},     {make<Duel>, duelInfo},
    {make<DuelBonus>, duelBonusInfo},   {make<SpaceRace>, spaceRaceInfo},
};

} // namespace

void registerGames(App& app) {
    for (const Registration& g : kGames)
        app.registerGame(g.make(app), g.info());
}

void describeGames() {
    for (const Registration& g : kGames)
        if (const auto s = g.info().scores) describeScoreGame(*s);
}

void addGameModes(SystemGestionCompte& store) {
    for (const Registration& g : kGames)
        if (const auto s = g.info().scores) store.addMode(*s);
}
