#include "support/fixture_gtest.h"

#include "games/tables_quiz/tables_quiz.h"
#include "shell/app.h"
#include "shell/main_menu.h"

#include <QTemporaryDir>

#include <memory>

using engine::Clip;

namespace {

class GameRegistryTest : public GameTest {};

struct GameCase {
    int screen;
    const char* options; // the options screen's piece
};
const GameCase kGames[] = {{4, "option1"}, {5, "option2"}};

} // namespace

// Each registered game opens on its options screen, and going to another game
// leaves nothing of it on the stage, nor anything that still moves it.
TEST_F(GameRegistryTest, EachGameOpensOnItsOptionsAndLeavesNothingBehind) {
    for (const GameCase& g : kGames) {
        make();
        h->openGame(g.screen);
        ASSERT_NE(h->app().game(g.screen), nullptr);
        EXPECT_EQ(h->app().currentScreen(), g.screen);
        ASSERT_TRUE(h->find(g.options)) << g.options;
        EXPECT_FALSE(h->find("menu")) << g.options;

        const int other = g.screen == 4 ? 5 : 4;
        h->app().gotoScreen(other);
        h->advance(1);
        EXPECT_FALSE(h->find(g.options)) << g.options;
    }
}

// A screen with no game registered leads back to the menu: every screen has
// one in the game, so this App registers only the Tables quiz.
TEST(GameRegistry, AScreenWithoutAGameLeadsBackToTheMenu) {
    QTemporaryDir dir;
    AppOptions o;
    o.dataDir = dir.path();
    o.seed = 1;
    o.realTime = false;
    o.lowCostPasswords = true;
    App app(o);
    app.registerGame(std::make_unique<TablesQuiz>(app));
    app.start();
    for (int screen : {5, 8}) {
        app.mainMenu().nettoyageMain();
        app.gotoScreen(screen);
        EXPECT_EQ(app.currentScreen(), 2) << screen;
        EXPECT_NE(app.root()->child("menu"), nullptr) << screen;
    }
    app.gotoScreen(4);
    EXPECT_EQ(app.currentScreen(), 4);
    EXPECT_NE(app.root()->child("option1"), nullptr);
}
