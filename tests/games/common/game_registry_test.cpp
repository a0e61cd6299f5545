#include "support/fixture_gtest.h"

#include "shell/app.h"
#include "shell/main_menu.h"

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

// A screen with no game registered leads back to the menu.
TEST_F(GameRegistryTest, AScreenWithoutAGameLeadsBackToTheMenu) {
    make();
    h->start();
    h->app().mainMenu().nettoyageMain();
    h->app().gotoScreen(8);
    EXPECT_EQ(h->app().currentScreen(), 2);
}
