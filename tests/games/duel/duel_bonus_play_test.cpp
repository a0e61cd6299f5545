#include "duel_bonus_fixture.h"

#include "games/common/rules_pages.h"
#include "ui/palette.h"

#include <algorithm>
#include <map>

using engine::Clip;

namespace {
const QList<int> kPlain{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

TEST_F(DuelBonusTest, OptionsAreTheDuelsUnderThisGamesTitleWithItsOwnRules) {
    open({});
    EXPECT_EQ(text("option1.titre"), "Duel bonus");
    EXPECT_NE(h->find("option1.switchDelaiT.bt04"), nullptr);
    ASSERT_TRUE(h->click("option1.btRegle"));
    h->advance(0.4);
    ASSERT_TRUE(app().shared<RulesPages>().regle);
    EXPECT_EQ(text("regle.titre"), "Duel bonus"); // RegleDuo2's pages, not the Duel's
    EXPECT_FALSE(duel().checkvalideDuoRunning());
}

TEST_F(DuelBonusTest, ARunOfThreeRightAnswersLightsTheZoneAndAWrongOneStartsItAgain) {
    startGame({.seed = 5});
    DuelBonus& g = bonus();
    // Nothing held: the zone takes no tap.
    EXPECT_FALSE(g.zoneBonusActive(1));
    fire(1);
    EXPECT_EQ(bonusSounds(), 0);

    answerRightAndGoOn(1);
    answerRightAndGoOn(1);
    typeDigits(1, "0"); // no answer with the table 7 is 0
    tapKey(1, "btValider");
    untilAsked(1);
    EXPECT_EQ(g.bonusP1, 0);
    EXPECT_EQ(g.suiteCalculP1, 0);
    EXPECT_TRUE(lit(1).isEmpty());

    for (int i = 0; i < 3; ++i)
        answerRightAndGoOn(1);
    const int first = g.bonusP1;
    ASSERT_GE(first, 1);
    EXPECT_EQ(lit(1), QList<int>{first});
    EXPECT_TRUE(g.zoneBonusActive(1));
    EXPECT_DOUBLE_EQ(h->find(zonePath(1) + ".halo")->alpha(), 1);
    EXPECT_EQ(g.bonusP2, 0); // player 2 earned nothing

    // Three more, the first never fired: the new bonus takes its place.
    for (int i = 0; i < 3; ++i)
        answerRightAndGoOn(1);
    EXPECT_NE(g.bonusP1, first); // this seed's second draw differs
    EXPECT_EQ(lit(1), QList<int>{g.bonusP1});
    EXPECT_TRUE(g.zoneBonusActive(1));
}

TEST_F(DuelBonusTest, FiringSpendsTheBonusOnceAndTellsTheOtherPlayerWhatHitHim) {
    startGame();
    giveBonus(1, 3);
    // Two fingers on the zone in one touch event, then one more tap.
    const QPointF c = h->centreOf(h->find(zonePath(1)));
    h->touchesAt({c, c + QPointF(3, 3)});
    fire(1);
    EXPECT_EQ(plays("bonus3"), 1);
    EXPECT_EQ(bonus().bonusP1, 0);
    EXPECT_TRUE(lit(1).isEmpty());
    EXPECT_FALSE(bonus().zoneBonusActive(1));
    // The sign faces player 2, over his calculation.
    Clip* sign = h->find("annonceBonusP2");
    ASSERT_NE(sign, nullptr);
    EXPECT_DOUBLE_EQ(sign->rotationDeg(), -90);
    EXPECT_TRUE(h->find("zone2")->stageBounds().contains(sign->stageBounds().center()));
    EXPECT_EQ(text("annonceBonusP2.titre"), QString::fromUtf8("Calcul caché\u00a0!"));
    h->advance(2.0);
    EXPECT_EQ(h->find("annonceBonusP2"), nullptr);
    // Player 1 is untouched.
    EXPECT_DOUBLE_EQ(h->find("zone1")->alpha(), 1);
}

// Whatever the bonus, the sign hides nothing the hit player needs: neither
// the longest calculation with its answer, nor his keypad, nor the board with
// his time; and it goes when he validates, so that his mark shows.
TEST_F(DuelBonusTest, TheSignHidesNothingThePlayerNeedsAndGoesAtHisValidation) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
        for (int b = 1; b <= 4; ++b) {
            SCOPED_TRACE(
                QStringLiteral("%1x%2 bonus %3").arg(size.width()).arg(size.height()).arg(b).toStdString());
            startGame({.size = size});
            // The widest calculation the tables ask, answered.
            qobject_cast<engine::TextField*>(h->find("zone2.val1"))->setText("13 × ");
            qobject_cast<engine::TextField*>(h->find("zone2.val2"))->setText("10 = ");
            qobject_cast<engine::TextField*>(h->find("zone2.rep"))->setText("130");
            duel().updatePositionDuo(2);
            giveBonus(1, b);
            fire(1);
            h->advance(DuelBonus::kAnnonceIn + 0.05);
            Clip* sign = h->find("annonceBonusP2");
            ASSERT_NE(sign, nullptr);
            const QRectF at = sign->stageBounds();
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(at));
            for (const char* other :
                 {"zone2.val1", "zone2.val2", "zone2.rep", "clavier2", "suiviDuo", "zone1"})
                EXPECT_FALSE(at.intersects(h->find(other)->stageBounds())) << other;
            EXPECT_TRUE(h->find("zone2")->stageBounds().contains(at));
            h.reset();
        }
    // Validated while it shows: it goes, and the mark is seen.
    startGame();
    giveBonus(1, 2);
    fire(1);
    h->advance(0.3);
    ASSERT_NE(h->find("annonceBonusP2"), nullptr);
    answerRight(2);
    h->ticks(1);
    EXPECT_EQ(h->find("annonceBonusP2"), nullptr);
    EXPECT_TRUE(h->find("zone2.checkSol")->isVisible());
}

TEST_F(DuelBonusTest, TheSignGrowsHoldsThenFadesAndGoes) {
    startGame();
    giveBonus(1, 3);
    fire(1);
    Clip* sign = h->find("annonceBonusP2");
    ASSERT_NE(sign, nullptr);
    h->advance(DuelBonus::kAnnonceIn + 0.05);
    EXPECT_DOUBLE_EQ(sign->alpha(), 1);
    const double grown = sign->scaleX();
    h->advance(DuelBonus::kAnnonceHold - 0.1);
    EXPECT_DOUBLE_EQ(sign->alpha(), 1);
    EXPECT_DOUBLE_EQ(sign->scaleX(), grown);
    h->advance(DuelBonus::kAnnonceOut);
    ASSERT_NE(h->find("annonceBonusP2"), nullptr);
    EXPECT_LT(sign->alpha(), 0.5);
    h->advance(0.1);
    EXPECT_EQ(h->find("annonceBonusP2"), nullptr);
}

TEST_F(DuelBonusTest, TheFasterClockEmptiesTheBarInHalfTheTimeItShowed) {
    startGame(); // 10 s a question
    giveBonus(1, 1);
    h->advance(0.2 + 4.0); // player 2 has 6 s left
    ASSERT_NEAR(bar(2), 0.6, 0.01);
    fire(1);
    EXPECT_EQ(plays("bonus1"), 1);
    h->advance(0.45); // the pause: the bar waits
    EXPECT_NEAR(bar(2), 0.6, 0.01);
    h->advance(1.55); // 1.5 s of running: half of the 3 s
    EXPECT_NEAR(bar(2), 0.3, 0.01);
    EXPECT_NEAR(duel().joueur(2).arrayDuree, 3.0, 0.05);
    h->advance(1.45);
    EXPECT_GT(bar(2), 0);
    EXPECT_TRUE(duel().joueur(2).arrayRep.isEmpty());
    h->advance(0.1); // 3.5 s after the bonus
    EXPECT_DOUBLE_EQ(bar(2), 0);
    EXPECT_EQ(duel().joueur(2).arrayRep, QList<int>{0});
    EXPECT_EQ(plays("faux"), 1);
    // The next question runs at the plain pace again: full after its pause,
    // and still above half 5 s later.
    untilAsked(2);
    h->advance(0.5 + 5.0 - 0.1);
    EXPECT_GT(bar(2), 0.5);
    EXPECT_EQ(duel().joueur(2).arrayRep.size(), 1);
}

TEST_F(DuelBonusTest, AShuffledKeypadTypesWhatItShowsKeepsTheAnswerAndIsPlainAtTheNextQuestion) {
    startGame();
    typeDigits(2, "1");
    giveBonus(1, 2);
    fire(1);
    DuoKeypads& k = duel().claviers();
    EXPECT_TRUE(k.clavier2IsShuffle);
    EXPECT_EQ(rep(2), "1");
    QList<int> sorted = k.arrayTouche2;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, kPlain);
    EXPECT_NE(k.arrayTouche2, kPlain);
    EXPECT_EQ(k.arrayTouche1, kPlain); // the shooter's keypad never moved
    for (int i = 0; i <= 9; ++i) {
        tapKey(2, "tDelete");
        const QString shown = text(QStringLiteral("clavier2.t%1.val").arg(i));
        EXPECT_EQ(shown, QString::number(k.arrayTouche2[i]));
        tapKey(2, QStringLiteral("t%1").arg(i));
        EXPECT_EQ(rep(2), shown) << "key t" << i;
    }
    // Its validate key validates, once.
    tapKey(2, "tDelete");
    const QString answer = duel().joueur(2).reponse;
    for (QChar d : answer)
        tapKey(2, QStringLiteral("t%1").arg(k.arrayTouche2.indexOf(d.digitValue())));
    tapKey(2, "btValider");
    tapKey(2, "btValider");
    EXPECT_EQ(duel().joueur(2).arrayRep, QList<int>{1});
    EXPECT_EQ(plays("juste"), 1);

    untilAsked(2);
    EXPECT_FALSE(k.clavier2IsShuffle);
    EXPECT_EQ(k.arrayTouche2, kPlain);
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(text(QStringLiteral("clavier2.t%1.val").arg(d)), QString::number(d));
    EXPECT_TRUE(k.validerBound(2));
    answerRight(2);
    EXPECT_EQ(duel().joueur(2).arrayRep, (QList<int>{1, 1}));
}

TEST_F(DuelBonusTest, AHiddenCalculationShowsAgainWithItsMarkHoweverTheAnswerIsValidated) {
    for (bool byKey : {true, false}) {
        startGame();
        giveBonus(1, 3);
        fire(1);
        h->advance(0.35);
        EXPECT_DOUBLE_EQ(h->find("zone2")->alpha(), 0) << byKey;
        typeDigits(2, duel().joueur(2).reponse); // typed blind
        EXPECT_EQ(rep(2), duel().joueur(2).reponse);
        if (byKey)
            tapKey(2, "btValider");
        else
            h->advance(10.0);
        ASSERT_EQ(duel().joueur(2).arrayRep, QList<int>{1}) << byKey;
        EXPECT_DOUBLE_EQ(h->find("zone2")->alpha(), 1) << byKey;
        EXPECT_EQ(h->find("zone2.checkSol")->currentFrame(), 2) << byKey;
        h->advance(0.5);
        EXPECT_GT(h->find("zone2.checkSol")->alpha(), 0.4) << byKey;
        // The next question fades in as usual.
        untilAsked(2);
        h->advance(0.35);
        EXPECT_DOUBLE_EQ(h->find("zone2")->alpha(), 1) << byKey;
    }
}

TEST_F(DuelBonusTest, WithoutItsValidateKeyARightAnswerCountsWhenTheTimeRunsOutWithTheBasePoints) {
    startGame();
    typeDigits(2, duel().joueur(2).reponse);
    giveBonus(1, 4);
    fire(1);
    DuoKeypads& k = duel().claviers();
    EXPECT_FALSE(k.validerBound(2));
    EXPECT_TRUE(k.clavier2IsShuffle);
    const QPointF centre = h->centreOf(h->find("clavier2.btValider"));
    tapKey(2, "btValider"); // still there while it shrinks: takes nothing
    EXPECT_TRUE(duel().joueur(2).arrayRep.isEmpty());
    h->advance(0.75);
    EXPECT_LT((h->centreOf(h->find("clavier2.btValider")) - centre).manhattanLength(), 2);
    h->advance(0.8);
    EXPECT_DOUBLE_EQ(h->find("clavier2.btValider")->scaleX(), 0);
    EXPECT_DOUBLE_EQ(h->find("clavier2.btValider")->scaleY(), 0);
    // Player 1's keypad keeps its key.
    EXPECT_TRUE(k.validerBound(1));
    h->advance(10.2 - 1.55 + 0.1); // the time runs out 10.2 s after the keys came in
    EXPECT_EQ(duel().joueur(2).arrayRep, QList<int>{1});
    EXPECT_DOUBLE_EQ(duel().joueur(2).score, 150);

    untilAsked(2);
    EXPECT_FALSE(k.clavier2IsShuffle);
    EXPECT_DOUBLE_EQ(h->find("clavier2.btValider")->scaleX(), 1);
    EXPECT_TRUE(k.validerBound(2));
    answerRight(2);
    EXPECT_EQ(duel().joueur(2).arrayRep, (QList<int>{1, 1}));
}

TEST_F(DuelBonusTest, AShuffleAfterTheValidateKeyWentKeepsItAway) {
    startGame();
    giveBonus(1, 4);
    fire(1);
    giveBonus(1, 2);
    fire(1);
    DuoKeypads& k = duel().claviers();
    EXPECT_NE(k.arrayTouche2, kPlain);
    EXPECT_FALSE(k.validerBound(2));
    EXPECT_DOUBLE_EQ(h->find("clavier2.btValider")->scaleX(), 0);
    typeDigits(2, "1");
    tapKey(2, "btValider");
    EXPECT_TRUE(duel().joueur(2).arrayRep.isEmpty());
}

// A bonus that reaches a player whose answer is being marked waits for his
// next question: nothing is validated twice meanwhile, and it lands then.
TEST_F(DuelBonusTest, ABonusFiredDuringTheMarkingWaitsForTheNextQuestion) {
    for (int b = 1; b <= 4; ++b) {
        startGame();
        answerRight(2);
        ASSERT_TRUE(duel().joueur(2).marked);
        giveBonus(1, b);
        fire(1);
        EXPECT_EQ(plays(QStringLiteral("bonus%1").arg(b).toLatin1().constData()), 1) << b;
        EXPECT_EQ(bonus().enAttente(2), QList<int>{b}) << b;
        EXPECT_EQ(h->find("annonceBonusP2"), nullptr) << b;
        // Nothing reached the marked answer: the key is dead, the bar stays.
        const double barAtMark = bar(2);
        EXPECT_FALSE(duel().claviers().clavier2IsShuffle) << b;
        tapKey(2, "btValider");
        h->advance(0.5);
        EXPECT_DOUBLE_EQ(bar(2), barAtMark) << b;
        EXPECT_EQ(marks(), 1) << b;

        untilAsked(2);
        EXPECT_TRUE(bonus().enAttente(2).isEmpty()) << b;
        EXPECT_NE(h->find("annonceBonusP2"), nullptr) << b;
        EXPECT_EQ(duel().claviers().clavier2IsShuffle, b == 2 || b == 4) << b;
        EXPECT_EQ(duel().claviers().validerBound(2), b != 4) << b;
        h->advance(0.4);
        EXPECT_DOUBLE_EQ(h->find("zone2")->alpha(), b == 3 ? 0 : 1) << b;
        // The faster clock runs the new question out in 0.5 s + 5 s.
        h->advance(b == 1 ? 5.2 : 0.0);
        if (b == 1) {
            EXPECT_EQ(duel().joueur(2).arrayRep.size(), 2) << b;
        }
        // However the question ends, it is marked once.
        for (int i = 0; i < 700 && duel().joueur(2).arrayRep.size() < 2; ++i)
            h->advance(1.0 / 60);
        h->advance(0.5);
        EXPECT_EQ(duel().joueur(2).arrayRep.size(), 2) << b;
        EXPECT_EQ(plays("juste") + plays("faux") - duel().joueur(1).arrayRep.size(), 2) << b;
    }
}

TEST_F(DuelBonusTest, AFinishedPlayerIsOutOfReachButCanStillFire) {
    startGame({.seed = 5});
    DuelBonus& g = bonus();
    // Player 1 answers his ten at once; the ninth earned him a bonus.
    for (int n = 0; n < 10; ++n) {
        answerRight(1);
        if (n < 9) untilAsked(1);
    }
    ASSERT_GE(g.bonusP1, 1);
    EXPECT_EQ(plays("end"), 0);
    h->advance(1.05);
    ASSERT_TRUE(duel().joueur(1).termine);
    EXPECT_EQ(plays("end"), 1);
    // Player 2's zone (fired at player 1) fades and takes nothing.
    h->advance(0.35);
    EXPECT_DOUBLE_EQ(h->find(zonePath(2))->alpha(), 0);
    g.setBonusDuo2(2);
    EXPECT_EQ(g.bonusP2, 0);
    EXPECT_FALSE(g.zoneBonusActive(2));
    fire(2);
    EXPECT_EQ(bonusSounds(), 0);
    // Player 1's own zone still fires at player 2, who still plays.
    EXPECT_DOUBLE_EQ(h->find(zonePath(1))->alpha(), 1);
    EXPECT_TRUE(g.zoneBonusActive(1));
    untilAsked(2);
    const int b = g.bonusP1;
    fire(1);
    EXPECT_EQ(bonusSounds(), 1);
    EXPECT_NE(h->find("annonceBonusP2"), nullptr) << b;

    // Player 2 lets his time run out to the end; results follow his last mark.
    while (duel().joueur(2).arrayRep.size() < 10)
        h->advance(1.0 / 60);
    EXPECT_EQ(plays("end"), 1);
    h->advance(1.0 + 0.05);
    EXPECT_EQ(plays("end"), 2);
    // 0.4 s of fading zone, a check within 0.1 s, 0.4 s of fade.
    h->advance(0.7);
    EXPECT_EQ(h->find("bilanDuo"), nullptr);
    h->advance(0.25);
    EXPECT_NE(h->find("bilanDuo"), nullptr);
}

TEST_F(DuelBonusTest, QuittingWhileABonusActsLeavesNothingBehindAndNothingFires) {
    startGame();
    giveBonus(1, 4);
    fire(1);
    giveBonus(2, 1);
    ASSERT_TRUE(h->click("suiviDuo.btQuitter"));
    fire(2); // while the board fades out
    EXPECT_EQ(bonusSounds(), 1);
    h->advance(2.0); // the sanitizers see any touch of a deleted piece
    EXPECT_EQ(h->find("suiviDuo"), nullptr);
    EXPECT_EQ(h->find("annonceBonusP2"), nullptr);
    EXPECT_EQ(text("option1.titre"), "Duel bonus");

    // The next game starts with nothing held and plain keypads.
    ASSERT_TRUE(h->click("option1.coche7"));
    ASSERT_TRUE(h->click("option1.switchNbQuestions.bt01"));
    h->advance(0.1);
    ASSERT_TRUE(h->click("option1.btDemarrer"));
    h->advance(0.1);
    ASSERT_TRUE(h->click("players.btGo"));
    h->advance(5.3);
    EXPECT_EQ(bonus().bonusP1, 0);
    EXPECT_EQ(bonus().bonusP2, 0);
    EXPECT_TRUE(lit(2).isEmpty());
    EXPECT_FALSE(bonus().zoneBonusActive(2));
    EXPECT_FALSE(duel().claviers().clavier2IsShuffle);
    EXPECT_TRUE(duel().claviers().validerBound(2));
    EXPECT_DOUBLE_EQ(h->find("clavier2.btValider")->scaleX(), 1);
}

TEST_F(DuelBonusTest, TheDrawGivesTheMiddleBonusesTwiceAsOften) {
    make({.seed = 11});
    h->openGame(DuelBonus::kScreen);
    DuelBonus& g = h->game<DuelBonus>(DuelBonus::kScreen);
    constexpr int kDraws = 60000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        g.setBonusDuo2(1);
        ++counts[g.bonusP1];
    }
    const std::map<int, double> expected{{1, 1.0 / 6}, {2, 1.0 / 3}, {3, 1.0 / 3}, {4, 1.0 / 6}};
    EXPECT_EQ(counts.size(), expected.size()); // never 0, never 5
    for (const auto& [b, p] : expected)
        EXPECT_NEAR(double(counts[b]) / kDraws, p, 0.01) << b;
}

TEST_F(DuelBonusTest, TheBonusZonesSitOnTheBoardClearOfItsOtherParts) {
    for (QSize size : {QSize(1366, 768), QSize(1024, 768), QSize(1920, 1080), QSize(2560, 1600)}) {
        startGame({.size = size});
        const double unit = size.height() / 768.0;
        const QRectF board = h->find("suiviDuo")->stageBounds();
        const QRectF quit = h->find("suiviDuo.btQuitter")->stageBounds();
        for (int p : {1, 2}) {
            const QRectF z = h->find(zonePath(p))->stageBounds();
            EXPECT_TRUE(board.contains(z)) << size.width();
            EXPECT_GE(std::min(z.width(), z.height()), 56 * unit) << size.width();
            EXPECT_FALSE(z.intersects(quit)) << size.width();
            for (int q : {1, 2})
                EXPECT_FALSE(z.intersects(h->find(QStringLiteral("suiviDuo.player%1").arg(q))->stageBounds()))
                    << size.width();
            EXPECT_DOUBLE_EQ(h->find(zonePath(p))->alpha(), 1) << size.width();
        }
        // Each zone on its player's half.
        EXPECT_LT(h->find(zonePath(1))->stageBounds().center().x(), board.center().x());
        EXPECT_GT(h->find(zonePath(2))->stageBounds().center().x(), board.center().x());
    }
}
