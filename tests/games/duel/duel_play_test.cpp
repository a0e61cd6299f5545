/*
 * Plays whole duels with touches and checks what both players see and score. A test begins with
 * startGame, which stops 0.3 s into the pause before the first question, or with chooseAndGo when
 * it needs the countdown itself. From there taps and h->advance drive the game, and the checks
 * compare the clips on the stage with the state held in duel().joueur(p). Many of the durations
 * rely on that 0.3 s starting point, so a change to the pause or the mark time shifts them.
 */
#include "duel_fixture.h"

#include "ui/palette.h"

using engine::Clip;
namespace palette = assets::palette;

namespace {
// Handed to paintColor and expected back once a flash is over, so it has to differ from the
// palette colours the flash checks compare with.
const QColor kNoTint(Qt::black);
}

class DuelPlayTest : public DuelTest {
  protected:
    // The key must be on the stage, since the clip found is used directly.
    QColor fond(int p, const QString& key) { return h->find(keyPath(p, key) + ".fond")->paintColor(kNoTint); }
};

TEST_F(DuelPlayTest, TwoFingersOnTheTwoKeypadsInOneTickBothCount) {
    startGame();
    const QPointF k1 = h->centreOf(h->find("clavier1.t3")), k2 = h->centreOf(h->find("clavier2.t4"));
    // Both points go in one call, so the two presses belong to the same touch event and neither
    // player's may be dropped.
    h->touchesAt({k1, k2});
    EXPECT_EQ(rep(1), "3");
    EXPECT_EQ(rep(2), "4");
    // Each player's own answer, then both validate in the same touch event.
    tapKey(1, "tDelete");
    tapKey(2, "tDelete");
    // The expected answer is read from the game because the questions are drawn. The deletions
    // above brought both fields back to "?", otherwise these digits would follow the 3 and the 4.
    typeDigits(1, duel().joueur(1).reponse);
    typeDigits(2, duel().joueur(2).reponse);
    h->touchesAt({h->centreOf(h->find("clavier1.btValider")), h->centreOf(h->find("clavier2.btValider"))});
    EXPECT_EQ(plays("juste"), 2);
    EXPECT_EQ(duel().joueur(1).arrayRep, QList<int>{1});
    EXPECT_EQ(duel().joueur(2).arrayRep, QList<int>{1});
}

TEST_F(DuelPlayTest, KeysEditTheAnswerWithTheirFlashes) {
    startGame();
    tapKey(1, "tDelete"); // nothing to delete
    EXPECT_EQ(rep(1), "?");
    EXPECT_EQ(fond(1, "tDelete"), palette::wrong);
    // An answer holds three digits: the fourth is refused and its key flashes wrong, while the key
    // of the accepted 3 still shows its own flash.
    typeDigits(1, "1234");
    EXPECT_EQ(rep(1), "123");
    EXPECT_EQ(fond(1, "t4"), palette::wrong);
    EXPECT_EQ(fond(1, "t3"), palette::answer);
    h->advance(0.6);
    EXPECT_EQ(fond(1, "t4"), kNoTint);
    tapKey(1, "tDelete");
    EXPECT_EQ(rep(1), "12");
    EXPECT_EQ(fond(1, "tDelete"), palette::right);
    // From "12" the first deletion leaves "1" and the second empties the answer, which shows as
    // "?" again.
    tapKey(1, "tDelete");
    tapKey(1, "tDelete");
    EXPECT_EQ(rep(1), "?");
    // Player 2's answer never moved.
    EXPECT_EQ(rep(2), "?");
}

TEST_F(DuelPlayTest, ValidateWithNothingTypedDoesNothingAndADoubleTapMarksOnce) {
    startGame();
    tapKey(1, "btValider");
    EXPECT_EQ(marks(), 0);
    // An empty validation must leave the key connected, or the player could no longer answer this
    // question.
    EXPECT_TRUE(duel().claviers().validerBound(1));
    typeDigits(1, duel().joueur(1).reponse);
    const QPointF ok = h->centreOf(h->find("clavier1.btValider"));
    h->touchesAt({ok, ok + QPointF(4, 4)}); // two fingers on the key at once
    h->tapAt(ok, 7);
    EXPECT_EQ(marks(), 1);
    EXPECT_EQ(duel().joueur(1).arrayRep.size(), 1);
    // The default switch position 2 gives 10 s, where an answer given before the bar moves earns
    // 650. A second mark would change this score as well as the count.
    EXPECT_DOUBLE_EQ(duel().joueur(1).score, 650);
    // Until the next question the keys take no taps.
    tapKey(1, "t5");
    EXPECT_NE(rep(1), duel().joueur(1).reponse + "5");
    h->advance(1.2);
    EXPECT_EQ(rep(1), "?");
    // numQuestions counts from 0, so 1 is the second question, shown as "CALCUL 02". Player 2 has
    // not answered and stays on his first: the two players advance independently.
    EXPECT_EQ(duel().joueur(1).numQuestions, 1);
    EXPECT_EQ(text("suiviDuo.player1.numeroQuest"), "CALCUL 02");
    EXPECT_EQ(text("suiviDuo.player1.score"), "SCORE : 650");
    EXPECT_EQ(text("suiviDuo.player2.numeroQuest"), "CALCUL N° 01");
}

TEST_F(DuelPlayTest, PointsAtOnceAndAsTheTimeRunsOut) {
    struct Case {
        int delaiPosition;
        double atOnce, base;
    } cases[] = {{1, 950, 200}, {2, 650, 150}, {3, 475, 100}, {4, 350, 50}};
    for (const Case& c : cases) {
        startGame({.delai = c.delaiPosition});
        const int delai = duel().delaiDuo;
        // The bar starts only after the pause, and startGame leaves 0.2 s of it, so this answer
        // gets the full points.
        answerRight(1);                          // at once, before the bar moves
        typeDigits(2, duel().joueur(2).reponse); // right, never validated
        // Covers the rest of the pause and the whole bar: for 10 s, 10.55 s pass where 10.2 are
        // needed. A right answer still in the field is then marked without btValider and earns the
        // base alone, 150 instead of 650.
        h->advance(0.5 + delai + 0.05);
        EXPECT_DOUBLE_EQ(duel().joueur(1).score, c.atOnce) << delai;
        EXPECT_DOUBLE_EQ(duel().joueur(2).score, c.base) << delai;
        EXPECT_EQ(duel().joueur(2).arrayRep, QList<int>{1}) << delai;
    }
}

TEST_F(DuelPlayTest, TimeRunningOutOnTheQuestionMarkIsWrongAndEarnsNothing) {
    startGame({.delai = 1});
    // 0.2 s of pause and 5 s of bar end at 5.2 s, so both players have been marked by 5.6 s, hence
    // two "faux" below.
    h->advance(5.6);
    EXPECT_EQ(duel().joueur(1).arrayRep, QList<int>{0});
    EXPECT_DOUBLE_EQ(duel().joueur(1).score, 0);
    EXPECT_EQ(h->find("zone1.checkSol")->currentFrame(), 1);
    EXPECT_EQ(plays("faux"), 2);
}

TEST_F(DuelPlayTest, ALeadingZeroMakesAnotherAnswer) {
    // With the missing factor only and the table 5, entry 1 asks ? × b = 5b.
    startGame({.tables = {5}, .direct = false});
    // What is answered to entry 0 does not matter here; it only brings player 1 to entry 1, whose
    // answer is 5.
    tapKey(1, "t1");
    tapKey(1, "btValider");
    h->advance(1.2);
    ASSERT_EQ(duel().joueur(1).numQuestions, 1);
    ASSERT_EQ(duel().joueur(1).reponse, "5");
    h->advance(0.3);
    typeDigits(1, "05");
    tapKey(1, "btValider");
    // "05" has the value 5 but is marked wrong: the digits typed count, not the number they make.
    EXPECT_EQ(duel().joueur(1).arrayRep.value(1), 0);
    EXPECT_EQ(h->find("zone1.checkSol")->currentFrame(), 1);
}

TEST_F(DuelPlayTest, TheCountdownRunsItsWholeTimeBeforeTheFirstQuestionAndTheQuitButton) {
    chooseAndGo();
    // The quit button stays invisible until the fade-out starts at quitIn. The steps below stop
    // 0.05 s before quitIn, then 0.05 s before end, then 0.05 s after it.
    const double quitIn = Duel::kWaitFadeIn + Duel::kWaitHold, end = quitIn + Duel::kWaitFadeOut;
    h->advance(quitIn - 0.05);
    EXPECT_DOUBLE_EQ(h->find("suiviDuo.btQuitter")->alpha(), 0);
    h->advance(end - quitIn);
    // Just before the end: still counting, no question asked yet.
    ASSERT_NE(h->find("wait1"), nullptr);
    EXPECT_TRUE(duel().joueur(1).reponse.isEmpty());
    EXPECT_GT(h->find("suiviDuo.btQuitter")->alpha(), 0.5);
    h->advance(0.1);
    EXPECT_EQ(h->find("wait1"), nullptr);
    EXPECT_EQ(h->find("wait2"), nullptr);
    EXPECT_FALSE(duel().joueur(1).reponse.isEmpty());
    EXPECT_EQ(rep(1), "?");
    EXPECT_EQ(rep(2), "?");
    EXPECT_DOUBLE_EQ(h->find("suiviDuo.btQuitter")->alpha(), 1);
}

TEST_F(DuelPlayTest, PlayerTwoMeetsTheListBackwardsInTheSameForms) {
    startGame({.delai = 1});
    Duel& d = duel();
    ASSERT_GE(d.questions.size(), 10);
    // Shown as (val1, val2) by entry, for each player.
    std::map<int, std::pair<QString, QString>> seen1, seen2;
    for (int n = 0; n < 10; ++n) {
        seen1[n] = {text("zone1.val1"), text("zone1.val2")};
        // Player 2's question n is entry 9 - n, so storing it under that index lets both maps be
        // compared entry by entry.
        seen2[9 - n] = {text("zone2.val1"), text("zone2.val2")};
        EXPECT_EQ(d.joueur(1).numQuestions, n);
        EXPECT_EQ(d.joueur(2).numQuestions, n);
        // 0.5 s of pause, 5 s of bar and 1 s of mark make 6.5 s, so each pass reads the next
        // question at the same point of its pause.
        h->advance(6.5, 1.0 / 30);
    }
    for (int i = 0; i < 10; ++i) {
        const exercise::Form f = exercise::formFor(1, 1, i, d.questions[i]);
        EXPECT_EQ(seen1[i], std::make_pair(f.val1, f.val2)) << i;
        // The form belongs to the entry, not to the moment it is asked: player 2 sees entry 9
        // first, in the form player 1 sees last.
        EXPECT_EQ(seen2[i], seen1[i]) << i;
    }
}

TEST_F(DuelPlayTest, TheFirstToFinishWaitsAndTheResultsFollowTheSecondsLastMark) {
    startGame({.delai = 1});
    // Player 1 answers everything at once; player 2 lets every time run out.
    for (int n = 0; n < 10; ++n) {
        answerRight(1);
        // 1 s of mark and 0.3 s of the next pause. Player 1 is through in about 13 s, while player
        // 2 needs 6.5 s for each question.
        h->advance(1.3);
    }
    h->advance(0.5);
    Clip* sign = h->find("attenteP1");
    ASSERT_NE(sign, nullptr);
    EXPECT_DOUBLE_EQ(sign->rotationDeg(), 90);
    EXPECT_NEAR(sign->stageBounds().left(), 0, 1);
    EXPECT_NEAR(sign->stageBounds().height(), 768, 1);
    EXPECT_EQ(h->find("clavier1"), nullptr);
    EXPECT_EQ(h->find("zone1"), nullptr);
    EXPECT_TRUE(duel().joueur(1).finJeu);
    EXPECT_NE(h->find("zone2"), nullptr);
    EXPECT_EQ(duel().quitMode(), 2);

    // Step to player 2's last mark.
    while (marks() < 20)
        h->advance(1.0 / 60);
    // Ten marks for each player make the 20 awaited above, and the steps of 1/60 s stop close to
    // the last one.
    EXPECT_EQ(h->find("bilanDuo"), nullptr);
    // 1 s of mark, 0.4 s of fading zone, at most 0.5 s to the next check, 0.4 s of fade.
    h->advance(1.75);
    // The fixed parts alone take 1 + 0.4 + 0.4 = 1.8 s, so at 1.75 s the results cannot be there
    // yet. With the longest wait for the check it is 2.3 s, which the next step passes at 2.35 s.
    EXPECT_EQ(h->find("bilanDuo"), nullptr);
    h->advance(0.6);
    ASSERT_NE(h->find("bilanDuo"), nullptr);
    EXPECT_EQ(h->find("suiviDuo"), nullptr);
    EXPECT_EQ(h->find("attenteP1"), nullptr);
    EXPECT_EQ(h->find("attenteP2"), nullptr);
    EXPECT_EQ(duel().joueur(1).myInterval, 0u);
    EXPECT_EQ(duel().joueur(2).myInterval, 0u);
}

TEST_F(DuelPlayTest, EveryPieceOfAPlayerFacesHisEdgeAndStaysClearOfTheOtherKeypad) {
    // The 4:3 size leaves the least width for its height, so the five pieces side by side are
    // tightest there.
    for (QSize size : {QSize(1366, 768), QSize(1024, 768), QSize(1920, 1080), QSize(2560, 1600)}) {
        startGame({.size = size});
        const double W = size.width();
        for (int p : {1, 2}) {
            const double turn = p == 1 ? 90 : -90;
            EXPECT_DOUBLE_EQ(h->find(QStringLiteral("clavier%1").arg(p))->rotationDeg(), turn);
            EXPECT_DOUBLE_EQ(h->find(QStringLiteral("zone%1").arg(p))->rotationDeg(), turn);
            EXPECT_DOUBLE_EQ(h->find(QStringLiteral("suiviDuo.player%1").arg(p))->rotationDeg(), turn);
        }
        const QRectF k1 = h->find("clavier1")->stageBounds(), k2 = h->find("clavier2")->stageBounds();
        const QRectF z1 = h->find("zone1")->stageBounds(), z2 = h->find("zone2")->stageBounds();
        const QRectF board = h->find("suiviDuo")->stageBounds();
        EXPECT_NEAR(k1.left(), 0.012 * W, 1) << W;
        EXPECT_NEAR(k2.right(), 0.988 * W, 1) << W;
        EXPECT_NEAR(k1.height(), 0.85 * size.height(), 1) << W;
        // Left to right: keypad 1, zone 1, board, zone 2, keypad 2, none overlapping.
        EXPECT_LE(k1.right(), z1.left()) << W;
        EXPECT_LE(z1.right(), board.left()) << W;
        EXPECT_LE(board.right(), z2.left()) << W;
        EXPECT_LE(z2.right(), k2.left()) << W;
        // A key is finger-sized on the screen.
        EXPECT_GE(h->find("clavier1.t5")->stageBounds().width(), 56.0 * size.height() / 768) << W;
    }
}
