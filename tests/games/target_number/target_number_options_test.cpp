/*
 * Plays through the options screen by clicking its named clips, then compares what the switches
 * show with the values held by the game. Entering from the menu resets level and delay, whereas
 * playing again after a finished game keeps them. The rules window must cover the options without
 * losing them. Each test builds and starts its own app before it asks for the game, and time moves
 * on only when the test advances it.
 */
#include "support/fixture_gtest.h"

#include "games/target_number/target_number.h"
#include "games/target_number/target_number_rules.h"
#include "shell/app.h"

using engine::Clip;

namespace {

class TargetNumberOptionsTest : public GameTest {
  protected:
    TargetNumber& tn() { return h->app().gameAs<TargetNumber>(5); }
    void openOptions() {
        ASSERT_TRUE(h->click("menu.bt02"));
        h->advance(0.5);
        ASSERT_TRUE(h->find("option2"));
    }
    // Gives -1 for a missing clip, so a comparison fails with a readable value instead of
    // following a null pointer.
    int frame(const QString& path) {
        Clip* c = h->find(path);
        return c ? c->currentFrame() : -1;
    }
    // Ends the running game at once: every box but the first used, then the first.
    void finishGame() {
        auto& boxes = tn().arrayBoites;
        for (int i = 1; i < boxes.size(); ++i)
            boxes[i].etat = target_number::kUsed;
        // Writing the states directly does not lower this counter, so it is set by hand. The
        // target is drawn afterwards, when box 0 is the sole free box, so that one click on it
        // makes the target and empties the grid.
        tn().boitesRestantes = 1;
        tn().createCible();
        ASSERT_TRUE(h->click("nombreCible.boite0"));
        h->ticks(1);
        ASSERT_TRUE(h->find("nombreCible.bilan"));
    }
};

} // namespace

TEST_F(TargetNumberOptionsTest, EnteringFromTheMenuShowsTheDefaults) {
    make();
    h->start();
    openOptions();
    // A switch shows the frame whose number is that of the chosen button, so frame 2 stands for
    // bt02.
    EXPECT_EQ(frame("option2.switchNiveau"), 2);
    EXPECT_EQ(frame("option2.switchDelai"), 2);
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).levelNC, 2);
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).delaiNumNC, 2);
    // The wheel stands still on entry and turns once a choice has been clicked.
    EXPECT_FALSE(h->find("option2.switchDelai.roue")->isPlaying());

    ASSERT_TRUE(h->click("option2.switchDelai.bt03"));
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).delaiNumNC, 3);
    EXPECT_EQ(frame("option2.switchDelai"), 3);
    EXPECT_TRUE(h->find("option2.switchDelai.roue")->isPlaying());
    ASSERT_TRUE(h->click("option2.switchNiveau.bt01"));
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).levelNC, 1);
    EXPECT_EQ(frame("option2.switchNiveau"), 1);
    EXPECT_TRUE(h->find("option2.switchNiveau.roue")->isPlaying());

    // Back to the menu and in again: the defaults once more.
    ASSERT_TRUE(h->click("option2.btBack"));
    h->advance(1);
    EXPECT_FALSE(h->find("option2"));
    EXPECT_EQ(h->app().currentScreen(), 2);
    openOptions();
    EXPECT_EQ(frame("option2.switchNiveau"), 2);
    EXPECT_EQ(frame("option2.switchDelai"), 2);
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).levelNC, 2);
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).delaiNumNC, 2);
}

TEST_F(TargetNumberOptionsTest, PlayAgainKeepsTheLevelAndDelayLastChosen) {
    make();
    h->start();
    openOptions();
    ASSERT_TRUE(h->click("option2.switchNiveau.bt01"));
    ASSERT_TRUE(h->click("option2.switchDelai.bt04"));
    ASSERT_TRUE(h->click("option2.btDemarrer"));
    h->ticks(1);
    EXPECT_FALSE(h->find("option2"));
    // delaiNumNC holds the number of the button and delaiNC the seconds behind it: button 4 gives
    // 10 s, with 100 points on offer.
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).delaiNC, 10);
    EXPECT_EQ(tn().bonus, 100);
    finishGame();
    ASSERT_TRUE(h->click("nombreCible.bilan.btPlayAgain"));
    h->ticks(1);
    // Unlike an entry from the menu, this path must not go back to 2 and 2.
    EXPECT_EQ(frame("option2.switchNiveau"), 1);
    EXPECT_EQ(frame("option2.switchDelai"), 4);
    ASSERT_TRUE(h->click("option2.btDemarrer"));
    h->ticks(1);
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).levelNC, 1);
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).delaiNC, 10);
    EXPECT_EQ(tn().bonus, 100);
    // A single target could be low by chance, so twenty are drawn. Level 1 keeps them at 50 or
    // less, which shows that the kept level reaches the game and not just the switch.
    for (int i = 0; i < 20; ++i) {
        tn().createCible();
        EXPECT_LE(tn().produitCible, 50);
    }
}

TEST_F(TargetNumberOptionsTest, RulesOpenOverTheOptionsAndCloseBackToThem) {
    make();
    h->start();
    openOptions();
    ASSERT_TRUE(h->click("option2.btRegle"));
    h->advance(0.5);
    ASSERT_TRUE(h->find("regle"));
    // The options lie under the shade meanwhile.
    EXPECT_FALSE(h->click("option2.btDemarrer") && !h->find("option2"));
    EXPECT_TRUE(h->find("option2"));
    ASSERT_TRUE(h->click("regle.btFermer"));
    h->advance(0.5);
    EXPECT_FALSE(h->find("regle"));
    // A click that changes the delay proves that the options react again once the rules are
    // closed.
    ASSERT_TRUE(h->click("option2.switchDelai.bt01"));
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).delaiNumNC, 1);
    ASSERT_TRUE(h->click("option2.btDemarrer"));
    h->ticks(1);
    EXPECT_TRUE(h->find("nombreCible"));
}
