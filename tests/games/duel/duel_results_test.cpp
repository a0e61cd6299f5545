/*
 * Takes duels to the results page or out through the quit button, then looks at what is shown and
 * what is left behind. playOut lets the time limits finish a game; expectFreshOptions tells
 * whether the options are back at their defaults with the game's pieces gone. Leaving must also
 * stop the timers and remove the scroller, so the tests let time run on or look again after the
 * exit. The last test plays as a stored pupil and compares the data before and after.
 */
#include "accounts/session.h"
#include "duel_fixture.h"
#include "games/common/table_panel.h"

#include "shell/air_scroll.h"
#include "shell/main_menu.h"

using engine::Clip;

class DuelResultsTest : public DuelTest {
  protected:
    // Lets every remaining question's time run out and the results come.
    void playOut() {
        // The cap of 500 steps, 250 s of play, ends the loop if the results never come. Twenty
        // questions at 5 s take about 130 s.
        for (int i = 0; i < 500 && !h->find("bilanDuo"); ++i)
            h->advance(0.5, 1.0 / 30);
        ASSERT_NE(h->find("bilanDuo"), nullptr);
        h->advance(0.1);
    }
    int frame(const QString& path) {
        Clip* c = h->find(path);
        EXPECT_NE(c, nullptr) << path.toStdString();
        // A missing clip gives -1, which matches no expected frame, so the test fails without
        // using a null pointer.
        return c ? c->currentFrame() : -1;
    }
    // Fresh options: 20 questions, 10 s, both kinds, no table; no game piece left.
    void expectFreshOptions() {
        ASSERT_NE(h->find("option1"), nullptr);
        EXPECT_EQ(duel().nbQuestionsDuo, 20);
        EXPECT_EQ(duel().delaiDuo, 10);
        EXPECT_EQ(duel().arrayTypeDuo, (QList<int>{1, 1}));
        // Frame 2 is the second position of each switch: 20 questions and 10 s.
        EXPECT_EQ(frame("option1.switchNbQuestions"), 2);
        EXPECT_EQ(frame("option1.switchDelaiT"), 2);
        EXPECT_EQ(frame("option1.selectType.direct"), 1);
        EXPECT_EQ(frame("option1.selectType.indirect"), 1);
        // The cover follows the options' repeating check, which needs a moment to run on the new
        // screen.
        h->advance(0.1);
        EXPECT_TRUE(TablePanel::of(app()).arrayTablesSelection.isEmpty());
        EXPECT_TRUE(h->find("option1.btDisabled")->visibleOnStage());
        for (const char* piece : {"suiviDuo", "zone1", "zone2", "clavier1", "clavier2", "attenteP1",
                                  "attenteP2", "bilanDuo", "players"})
            EXPECT_EQ(h->find(piece), nullptr) << piece;
    }
};

TEST_F(DuelResultsTest, RowsPairBothPlayersMarksForTheSameCalculation) {
    startGame();
    // Each answers right only his first question: entry 0 for player 1, entry 9 for player 2.
    answerRight(1);
    answerRight(2);
    playOut();
    EXPECT_EQ(text("bilanDuo.topBilan.id01"), "Invité");
    EXPECT_EQ(frame("bilanDuo.topBilan.imgAvatar1"), duel().joueur(1).img);
    EXPECT_EQ(frame("bilanDuo.topBilan.imgAvatar2"), duel().joueur(2).img);
    // 650 each: both cups are the winner's.
    EXPECT_EQ(frame("bilanDuo.coupe1"), 1);
    EXPECT_EQ(frame("bilanDuo.coupe2"), 1);
    EXPECT_EQ(text("bilanDuo.score1"), "650 \nPOINTS");
    EXPECT_EQ(text("bilanDuo.score2"), "650 \nPOINTS");
    for (int p : {1, 2}) {
        EXPECT_EQ(text(QStringLiteral("bilanDuo.repJ%1").arg(p)), "1 réponse juste");
        EXPECT_EQ(text(QStringLiteral("bilanDuo.repF%1").arg(p)), "9 réponses fausses");
    }
    const auto& q = duel().questions;
    for (int i = 0; i < 10; ++i) {
        const QString row = QStringLiteral("bilanDuo.cible.ligne%1").arg(i);
        EXPECT_EQ(text(row + ".val"),
                  QStringLiteral("%1 × %2 = %3").arg(q[i].facteur1, q[i].facteur2).arg(q[i].produit));
        // Rows follow the question list, while each player's marks come in the order he answered.
        // Player 2's first mark therefore belongs in row 9 and has to be read backwards. Frame 1
        // is right, 2 is wrong.
        EXPECT_EQ(frame(row + ".check1"), i == 0 ? 1 : 2) << i;
        EXPECT_EQ(frame(row + ".check2"), i == 9 ? 1 : 2) << i;
        EXPECT_DOUBLE_EQ(h->find(row)->y(), 48.0 * i);
    }
    // Ten rows: no scroller, no hint.
    EXPECT_FALSE(app().scroller().installed());
    EXPECT_DOUBLE_EQ(h->find("bilanDuo.indicateur")->alpha(), 0);
}

TEST_F(DuelResultsTest, NoPointsOnEitherSideAndALongListThatScrolls) {
    // Position 2 asks 20 questions, which takes two tables; the 5 s delay keeps the game short.
    startGame({.tables = {7, 8}, .nbQuestions = 2, .delai = 1});
    playOut();
    // At 0 to 0 the scores are equal, but nobody gets the winner's cup: both show frame 2, faded.
    EXPECT_EQ(frame("bilanDuo.coupe1"), 2);
    EXPECT_EQ(frame("bilanDuo.coupe2"), 2);
    EXPECT_DOUBLE_EQ(h->find("bilanDuo.coupe1")->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(h->find("bilanDuo.coupe2")->alpha(), 0.25);
    EXPECT_EQ(text("bilanDuo.score1"), "0 \nPOINT...");
    EXPECT_EQ(text("bilanDuo.repJ1"), "0 réponse juste");
    EXPECT_EQ(text("bilanDuo.repF2"), "20 réponses fausses");
    EXPECT_NE(h->find("bilanDuo.cible.ligne19"), nullptr);
    EXPECT_TRUE(app().scroller().installed());
    EXPECT_DOUBLE_EQ(h->find("bilanDuo.indicateur")->alpha(), 1);
    // Play again: the scroller goes with the results; the options are fresh.
    ASSERT_TRUE(h->click("bilanDuo.btReplay"));
    h->click("bilanDuo.btBack"); // released with the first press: ignored
    h->advance(0.5);
    EXPECT_FALSE(app().scroller().installed());
    expectFreshOptions();
    // The Duel's own screen: menu button 4 leads to 4 + 3.
    EXPECT_EQ(app().currentScreen(), 7);
}

TEST_F(DuelResultsTest, BackToTheMenuFromTheResults) {
    startGame({.delai = 1});
    playOut();
    ASSERT_TRUE(h->tap("bilanDuo.btBack"));
    h->advance(0.5);
    EXPECT_EQ(h->find("bilanDuo"), nullptr);
    EXPECT_NE(h->find("menu"), nullptr);
    EXPECT_EQ(app().currentScreen(), 2);
}

TEST_F(DuelResultsTest, QuittingInEachSituationLeadsToFreshOptionsWithNothingRunning) {
    enum class When { Playing, P1Finished, P2Finished, P1Finishing };
    for (When when : {When::Playing, When::P1Finished, When::P2Finished, When::P1Finishing}) {
        // The 20 s delay keeps the other player on his first question while the finisher goes
        // through ten, which takes about 13 s; he has no mark until he answers below.
        startGame({.delai = 4});
        const int finisher = when == When::P2Finished ? 2 : 1;
        if (when != When::Playing) {
            for (int n = 0; n < 10; ++n) {
                answerRight(finisher);
                // After the last answer, 1.1 s falls inside the 0.4 s fade that follows the 1 s
                // mark: the player counts as finished, but his waiting sign is not up yet. 1.5 s
                // falls after the fade, with the sign in place.
                h->advance(n < 9 ? 1.3 : (when == When::P1Finishing ? 1.1 : 1.5));
            }
        }
        // A score still counting up and a validated answer of the other player.
        answerRight(3 - finisher);
        // 1 while both play, 2 once player 1 has finished, 3 once player 2 has.
        const int expectedMode = when == When::Playing ? 1 : (finisher == 1 ? 2 : 3);
        EXPECT_EQ(duel().quitMode(), expectedMode) << int(when);
        EXPECT_EQ(h->find(QStringLiteral("attenteP%1").arg(finisher)) != nullptr,
                  when == When::P1Finished || when == When::P2Finished)
            << int(when);
        ASSERT_TRUE(h->tap("suiviDuo.btQuitter"));
        h->tap("suiviDuo.btQuitter"); // a second tap finds nothing bound
        // Counted after the quit, so that any mark made later shows as a difference.
        const int marked = marks();
        h->advance(0.7);
        expectFreshOptions();
        for (int p : {1, 2}) {
            EXPECT_EQ(duel().joueur(p).myInterval, 0u) << int(when);
            EXPECT_EQ(duel().joueur(p).timeTween, 0u) << int(when);
        }
        // No time limit or check left to fire: nothing is marked, no results come.
        h->advance(25, 1.0 / 20);
        EXPECT_EQ(marks(), marked) << int(when);
        EXPECT_EQ(h->find("bilanDuo"), nullptr) << int(when);
    }
}

TEST_F(DuelResultsTest, AGameOfALoggedInPupilLeavesTheStoreUntouched) {
    make();
    auto& sgc = app().sgc();
    sgc.addUser("dupont martin", "jean-pierre", "cm2", 17, "1234");
    // The pupil is selected by the stored spelling, with % for a space and _ for a hyphen; the
    // players box below shows the readable one.
    sgc.setDefaultUserByName("DUPONT%MARTIN", "Jean_pierre", "CM2");
    h->start();
    ASSERT_TRUE(app().session().currentUserExist);
    // Taken once the app has started, so what starting writes is not put down to the game.
    const auto before = files();
    const QJsonObject dumped = h->dump();
    // Two empty maps would compare equal and prove nothing.
    ASSERT_FALSE(before.empty());

    // The options are clicked one by one here because startGame begins by making a new game, which
    // would not have this pupil logged in.
    ASSERT_TRUE(h->click("menu.bt04"));
    h->advance(0.5);
    ASSERT_TRUE(h->click("option1.coche9"));
    ASSERT_TRUE(h->click("option1.switchNbQuestions.bt01"));
    h->advance(0.1);
    ASSERT_TRUE(h->click("option1.btDemarrer"));
    h->advance(0.1);
    EXPECT_EQ(text("players.tf_p1_prenom"), "Jean-pierre DUPONT MARTIN");
    EXPECT_EQ(text("players.tf_p2_prenom"), "Invité");
    EXPECT_EQ(h->find("players.img1")->currentFrame(), 17);
    // The guest's picture has to differ from the pupil's, not just from another guest's.
    EXPECT_NE(h->find("players.img2")->currentFrame(), 17);
    ASSERT_TRUE(h->click("players.btGo"));
    // The same 5.0 + 0.3 s that startGame waits.
    h->advance(5.3);
    EXPECT_EQ(text("suiviDuo.player1.prenom"), "Jean-pierre");
    answerRight(1);
    playOut();
    ASSERT_TRUE(h->click("bilanDuo.btBack"));
    h->advance(0.5);
    ASSERT_NE(h->find("menu"), nullptr);
    EXPECT_EQ(h->dump(), dumped);
    EXPECT_EQ(files(), before);
}
