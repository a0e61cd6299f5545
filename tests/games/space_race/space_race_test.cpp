/*
 * Plays whole races through the running app, with simulated clicks, taps and time: options,
 * countdown, answers, then the result panels. startRace brings a test to the first questions,
 * button looks up a right or wrong proposal on a player's pad, and answer taps it. Scores and
 * lives change at the tap itself, while the next question and the end of the race come later, so
 * the tests must advance the clock between answers. Some tests set the score and life counters
 * directly to reach a deciding moment at once.
 */
#include "games/common/table_panel.h"
#include "support/fixture_gtest.h"

#include "engine/particles.h"
#include "engine/text_field.h"
#include "games/space_race/space_race.h"
#include "games/space_race/space_race_rules.h"
#include "shell/app.h"

using engine::Clip;
using engine::TextField;

namespace {

// Kept in full, with its leading space, because the panel's text is compared character for
// character.
const QString kEarthText =
    QStringLiteral(" Votre adversaire a atteint la Terre avant vous...\nIl faut être plus rapide !");
const QString kPilotsText =
    QStringLiteral(" Tous vos pilotes ont été éliminés...\nIl faudrait réviser encore les tables !");

class SpaceRaceTest : public GameTest {
  protected:
    // Asks the current app for the game on each call, so tests that start a new app inside a loop
    // do not keep a reference to the previous race.
    SpaceRace& race() { return h->app().gameAs<SpaceRace>(9); }

    // The fixed seed makes the draws repeatable from run to run. The size can be changed so that
    // the layout can be checked on other screens.
    void openOptions(QSize size = {1366, 768}) {
        make({.size = size, .seed = 4});
        h->start();
        ASSERT_TRUE(h->click("menu.bt06"));
        h->ticks(1);
        ASSERT_TRUE(h->find("optionDuo3"));
    }
    // The race with three tables, both players at their first question.
    void startRace(QSize size = {1366, 768}) {
        openOptions(size);
        // Three tables are the fewest the start button accepts; with fewer its cover stays and the
        // race does not open.
        for (const char* t : {"optionDuo3.coche6", "optionDuo3.coche7", "optionDuo3.coche8"})
            ASSERT_TRUE(h->click(t));
        h->ticks(1);
        ASSERT_TRUE(h->click("optionDuo3.btDemarrer"));
        h->ticks(1);
        ASSERT_TRUE(h->find("spaceGame"));
        // The countdown test finds no answer set 4.9 s after the start and both questions shown at
        // 5.3 s, so 5.4 s leaves both pads ready to use.
        h->advance(5.4); // countdown, then the pads slide in
    }
    QString text(const QString& path) {
        // A missing clip, or one that is not a text field, gives a null pointer here, and the
        // marker returned below makes the comparison fail readably.
        auto* t = qobject_cast<TextField*>(h->find(path));
        return t ? t->text() : QStringLiteral("<none>");
    }
    // The button of player p that shows (or does not show) his expected answer.
    QString button(int p, bool right) {
        // The expected answer is the text the game holds for the question on show, so this must be
        // called after the question has appeared.
        const QString expected = p == 1 ? race().reponsePlayer1 : race().reponsePlayer2;
        for (int i = 1; i <= 4; ++i) {
            const QString path = QStringLiteral("clavier%1.bt0%2").arg(p).arg(i);
            // With right true this is the first button whose label equals the answer, with right
            // false the first whose label differs. If none fits, the path returned is empty.
            if ((text(path + ".val") == expected) == right) return path;
        }
        return {};
    }
    // Taps without moving the clock. Before the same player's next answer can count, the test must
    // advance past his ship's move: the tests allow 1.6 s after a mistake and about 2.05 s after a
    // right answer.
    void answer(int p, bool right) {
        const QString path = button(p, right);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(h->tap(path));
    }
    // Counts from the start of the app, so an expected value includes the sounds of earlier steps
    // in the same test.
    int plays(const char* key) { return h->app().sounds().playCount(QString::fromLatin1(key)); }
};

TEST_F(SpaceRaceTest, StartIsCoveredUntilThreeTablesAndAKindAreChosen) {
    openOptions();
    auto* cover = h->find("optionDuo3.btDisabled");
    // No table is chosen yet, and the alert stands on its frame 3.
    EXPECT_EQ(h->find("optionDuo3.alertNBTables")->currentFrame(), 3);
    struct Step {
        const char* tap;
        bool valid;
    };
    // Each row is one tap and the validity expected after it. Both kinds start chosen, so the
    // first tap on bt01 leaves one kind and stays valid, the tap on bt02 leaves none, and bt01
    // again restores one; unticking the third table then makes the choice invalid.
    for (const Step& s :
         {Step{"optionDuo3.coche2", false}, Step{"optionDuo3.coche3", false}, Step{"optionDuo3.coche4", true},
          Step{"optionDuo3.selectType.bt01", true}, Step{"optionDuo3.selectType.bt02", false},
          Step{"optionDuo3.selectType.bt01", true}, Step{"optionDuo3.coche4", false}}) {
        ASSERT_TRUE(h->click(s.tap));
        h->ticks(1);
        // The cover and optionsValides must agree after each tap, since one is what the pupil sees
        // and the other is the rule behind it.
        EXPECT_EQ(cover->visible(), !s.valid) << s.tap;
        EXPECT_EQ(race().optionsValides(), s.valid) << s.tap;
    }
    // Two tables: the start button under its cover starts nothing.
    ASSERT_TRUE(h->click("optionDuo3.btDemarrer"));
    h->ticks(1);
    EXPECT_NE(h->find("optionDuo3"), nullptr);
    EXPECT_EQ(h->find("spaceGame"), nullptr);
}

TEST_F(SpaceRaceTest, CountdownThenBothPlayersGetTheirQuestionAtTheirEdge) {
    openOptions();
    for (const char* t : {"optionDuo3.coche6", "optionDuo3.coche7", "optionDuo3.coche8"})
        ASSERT_TRUE(h->click(t));
    h->ticks(1);
    ASSERT_TRUE(h->click("optionDuo3.btDemarrer"));
    h->ticks(1);
    EXPECT_EQ(plays("goSpace"), 1);
    // The menu's background is hidden for the race; the quitting test checks that it comes back.
    EXPECT_FALSE(h->app().fondScene->visible());
    // During the countdown the pads wait outside the screen and take nothing.
    auto* pad1 = h->find("clavier1");
    auto* pad2 = h->find("clavier2");
    // Half a pixel of slack absorbs rounding in the rotated bounds: pad 1 must end at the left
    // edge, and pad 2 must begin at 1366.
    EXPECT_LE(pad1->stageBounds().right(), 0.5);
    EXPECT_GE(pad2->stageBounds().left(), 1365.5);
    // Just before the countdown ends the answer text is still empty, so there is nothing a tap
    // could match yet.
    h->advance(4.9);
    EXPECT_TRUE(race().reponsePlayer1.isEmpty());
    // 5.3 s after the start the countdown clip is gone and both zones are shown at full opacity.
    h->advance(0.4);
    EXPECT_EQ(h->find("wait1"), nullptr);
    for (int p = 1; p <= 2; ++p) {
        const QString zone = QStringLiteral("zone%1").arg(p);
        // The question mark holds the place of the hidden value until the player answers.
        EXPECT_EQ(text(zone + ".rep"), "?");
        EXPECT_EQ(qobject_cast<TextField*>(h->find(zone + ".rep"))->color(), QColor(0xFF, 0xDA, 0x44));
        EXPECT_DOUBLE_EQ(h->find(zone)->alpha(), 1);
        EXPECT_FALSE(button(p, true).isEmpty()) << "the answer is among the proposals";
    }
    // Each pad along its own edge, each zone just beside it, nothing overlapping.
    const QRectF b1 = pad1->stageBounds(), b2 = pad2->stageBounds();
    EXPECT_NEAR(b1.left(), 0, 0.5);
    EXPECT_NEAR(b2.right(), 1366, 0.5);
    // The bounds are measured after the quarter turn, so the pad's long side is now its height and
    // fills the whole 768.
    EXPECT_NEAR(b1.height(), 768, 0.5);
    EXPECT_LE(b1.right(), h->find("zone1")->stageBounds().left() + 0.5);
    EXPECT_GE(b2.left(), h->find("zone2")->stageBounds().right() - 0.5);
    // The pads turn opposite ways, so that each one faces the player sitting at its edge.
    EXPECT_DOUBLE_EQ(pad1->rotationDeg(), 90);
    EXPECT_DOUBLE_EQ(pad2->rotationDeg(), -90);
    // Player 2 reads the list from its end.
    for (auto [p, index] : {std::pair{1, 0}, std::pair{2, 22}}) {
        // The same index selects the question and takes part in choosing its form, so both must
        // use the player's own entry for the texts to match.
        const exercise::Form f = exercise::formFor(race().arrayTypeDuo.value(0), race().arrayTypeDuo.value(1),
                                                   index, race().arraySolo[index]);
        EXPECT_EQ(text(QStringLiteral("zone%1.val1").arg(p)), f.val1) << p;
        EXPECT_EQ(text(QStringLiteral("zone%1.val2").arg(p)), f.val2) << p;
    }
}

TEST_F(SpaceRaceTest, AWrongAnswerSpinsTheShipInPlaceAndCostsALife) {
    startRace();
    auto* ship = race().ship(1);
    // The position is saved before the mistake, because the ship must turn where it stands and end
    // exactly there.
    const QPointF start = ship->pos();
    answer(1, false);
    // After a mistake the zone shows the right answer in place of the question mark, in a colour
    // of its own.
    EXPECT_EQ(text("zone1.rep"), race().reponsePlayer1);
    EXPECT_EQ(qobject_cast<TextField*>(h->find("zone1.rep"))->color(), QColor(0xFF, 0x50, 0x23));
    EXPECT_EQ(race().nbViesPlayer1, 2);
    // The first mistake puts out icon 1 and leaves icon 2 lit, the same order as in frameVie.
    EXPECT_EQ(h->find("clavier1.vie1")->currentFrame(), 2);
    EXPECT_EQ(h->find("clavier1.vie2")->currentFrame(), 1);
    EXPECT_EQ(plays("turn"), 1);
    // Half of the 1.5 s spin, where the ship must have made half a turn.
    h->advance(0.75);
    EXPECT_NEAR(ship->rotationDeg(), 180, 2); // half way round
    // The pad is inert while the ship spins.
    answer(1, true);
    // 1.55 s in all, just past the end of the spin. The score must still be 0, which shows that
    // the right answer tapped during the spin was ignored.
    h->advance(0.8);
    EXPECT_EQ(race().notePlayer1, 0);
    EXPECT_EQ(ship->pos(), start);
    // A full turn may leave 360 instead of 0; the remainder treats both as the same heading.
    EXPECT_NEAR(std::fmod(ship->rotationDeg(), 360.0), 0, 1e-9);
    // The question number moves on when the spin is over, and the question mark returns with the
    // new question.
    EXPECT_EQ(race().numQuestionsDuoJ1, 1);
    EXPECT_EQ(text("zone1.rep"), "?");
    // A right answer now jumps to the first mark with the flame lit, then out.
    answer(1, true);
    // Checked before any time passes: the flame and the score change at the tap, ahead of the
    // ship's movement.
    EXPECT_DOUBLE_EQ(ship->child("reacteur")->alpha(), 1);
    EXPECT_EQ(race().notePlayer1, 1);
    h->advance(1.05);
    EXPECT_DOUBLE_EQ(ship->child("reacteur")->alpha(), 0);
    // 2.05 s after the answer the ship must stand exactly on mark 1 and the next question must be
    // counted.
    h->advance(1.0);
    EXPECT_EQ(ship->pos(), h->find("spaceGame.trajet1.p1")->pos());
    EXPECT_EQ(race().numQuestionsDuoJ1, 2);
    // One jump sound for two right taps, since the one made during the spin had no effect.
    EXPECT_EQ(plays("jump"), 1);
}

TEST_F(SpaceRaceTest, TapsOfBothPlayersInOneTouchBothCountAndASecondTapCountsOnce) {
    startRace();
    // Both points are taken before any finger goes down, so the second tap still aims at the
    // button chosen for the first question.
    const QPointF right1 = h->centreOf(h->find(button(1, true)));
    const QPointF wrong2 = h->centreOf(h->find(button(2, false)));
    // Finger 2 goes down before finger 1 is lifted, so the two touches overlap; each pad must
    // still get its own answer.
    h->touchDown(1, right1);
    h->touchDown(2, wrong2);
    h->touchUp(1, right1);
    h->touchUp(2, wrong2);
    EXPECT_EQ(race().notePlayer1, 1);
    EXPECT_EQ(race().nbViesPlayer2, 2);
    // Again on the same buttons, at once and while the ships move: nothing more.
    h->tapAt(right1, 3);
    h->tapAt(wrong2, 4);
    EXPECT_EQ(race().notePlayer1, 1);
    EXPECT_EQ(race().nbViesPlayer2, 2);
    // Past the end of both moves. Each player has advanced by one question and no more, although
    // each button was tapped twice.
    h->advance(2.1);
    EXPECT_EQ(race().numQuestionsDuoJ1, 1);
    EXPECT_EQ(race().numQuestionsDuoJ2, 1);
}

TEST_F(SpaceRaceTest, TheTwentiethRightAnswerWinsAtOnceAndTheOtherSeesTheEarthText) {
    startRace();
    // Player 2 loses two lives on the way; player 1 never misses.
    for (int i = 0; i < 19; ++i) {
        // Nineteen right answers bring player 1 one step short of the Earth. Player 2's mistakes
        // come in the first two rounds and leave him one life, so a third would be fatal if it
        // still counted.
        answer(1, true);
        if (i < 2) answer(2, false);
        // Waits for the jump to end, or the next answer would be ignored; the clock runs in steps
        // of a thirtieth of a second.
        h->advance(2.05, 1.0 / 30);
    }
    // The rest of the test relies on this score, so it stops here if a round did not count.
    ASSERT_EQ(race().notePlayer1, 19);
    EXPECT_EQ(h->find("spaceGame.trajet1.ship")->pos(), h->find("spaceGame.trajet1.p19")->pos());
    answer(1, true);
    // The winner is set on the tick after the tap and not in the tap itself, which leaves room for
    // the other player's answer in the same moment.
    h->ticks(1);
    EXPECT_EQ(race().winPlayer, 1);
    // Decided: the other player's taps no longer count, even a third mistake,
    // and his pad shows it for the last jump.
    answer(2, false);
    // Still one life: the race is already decided, so this mistake costs nothing.
    EXPECT_EQ(race().nbViesPlayer2, 1);
    h->advance(0.4);
    // The loser's pad has faded to the inert level, while the winner's stays fully opaque for his
    // last jump.
    EXPECT_NEAR(h->find("clavier2")->alpha(), SpaceRace::kInertAlpha, 1e-6);
    EXPECT_DOUBLE_EQ(h->find("clavier1")->alpha(), 1);
    // With the 0.4 s above this makes 2.05 s, enough for the last jump to reach mark 20 and end
    // the race.
    h->advance(1.65);
    EXPECT_EQ(h->find("spaceGame.trajet1.ship")->pos(), h->find("spaceGame.trajet1.p20")->pos());
    EXPECT_TRUE(race().raceOver());
    EXPECT_EQ(plays("endSpace"), 1);
    h->advance(0.5);
    EXPECT_EQ(h->find("spaceGame"), nullptr);
    EXPECT_EQ(h->find("clavier1"), nullptr);
    auto* win = h->find("spaceWin");
    auto* loose = h->find("spaceLoose");
    ASSERT_TRUE(win && loose);
    EXPECT_DOUBLE_EQ(win->rotationDeg(), 90);
    // The panels share the screen in halves: the winner, player 1, has his centred at 341.5 and
    // the loser at 1024.5, each turned like that player's pad.
    EXPECT_NEAR(win->stageBounds().center().x(), 1366 / 4.0, 0.5);
    EXPECT_DOUBLE_EQ(loose->rotationDeg(), -90);
    EXPECT_NEAR(loose->stageBounds().center().x(), 3 * 1366 / 4.0, 0.5);
    EXPECT_EQ(text("spaceLoose.val"), kEarthText);
    EXPECT_EQ(text("spaceWin.titre"), "Victoire !");
    EXPECT_EQ(text("spaceWin.sousTitre"), "Ta fusée a gagné la course !");
}

TEST_F(SpaceRaceTest, TheThirdMistakeExplodesTheShipAndEndsTheRaceTwoSecondsLater) {
    startRace();
    for (int i = 0; i < 2; ++i) {
        answer(2, false);
        // Longer than the 1.5 s spin, so that the next mistake is accepted.
        h->advance(1.6);
    }
    answer(2, false);
    h->ticks(1);
    EXPECT_EQ(race().winPlayer, 1);
    EXPECT_EQ(plays("boum"), 1);
    // The last mistake plays the explosion instead of the spin, so three mistakes give two spin
    // sounds.
    EXPECT_EQ(plays("turn"), 2);
    EXPECT_EQ(h->find("clavier2.vie3")->currentFrame(), 2);
    auto* ship = race().ship(2);
    // The burst has no name to look up, so it is found by type among the ship's children; being a
    // child at (0, 0), it stays centred on the ship.
    engine::Particles* burst = nullptr;
    for (Clip* c : ship->childClips())
        if (!burst) burst = qobject_cast<engine::Particles*>(c);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->pos(), QPointF(0, 0));
    h->advance(0.5);
    EXPECT_GT(burst->elapsed(), 0.4); // moved on by the ticks
    EXPECT_LT(ship->alpha(), 1);
    // The survivor plays on during the explosion.
    answer(1, true);
    EXPECT_EQ(race().notePlayer1, 1);
    // 1.95 s after the explosion the race must still be running; the next 0.1 s passes the
    // two-second mark.
    h->advance(1.45);
    EXPECT_FALSE(race().raceOver());
    h->advance(0.1);
    EXPECT_TRUE(race().raceOver());
    h->advance(0.5);
    ASSERT_TRUE(h->find("spaceWin"));
    EXPECT_DOUBLE_EQ(h->find("spaceWin")->rotationDeg(), 90);
    EXPECT_EQ(text("spaceLoose.val"), kPilotsText);
    EXPECT_EQ(plays("endSpace"), 1);
}

TEST_F(SpaceRaceTest, TwoExplosionsWithinTwoSecondsLeaveTheWinToTheLastShipStanding) {
    startRace();
    for (int i = 0; i < 2; ++i) {
        // Both players lose two lives in step, so each has one left when the order of the
        // explosions starts to matter.
        answer(1, false);
        answer(2, false);
        h->advance(1.6);
    }
    answer(1, false); // player 1 is out first
    h->advance(0.5);
    answer(2, false);
    // Player 1's explosion already gave the win to player 2, whose own explosion half a second
    // later does not change it.
    EXPECT_EQ(race().winPlayer, 2);
    // 0.5 + 1.55 = 2.05 s, counted from the first explosion; the second one does not push the end
    // back.
    h->advance(1.55); // two seconds after the first explosion
    EXPECT_TRUE(race().raceOver());
    // Long enough for the second explosion's own two seconds to run out too, which must not end
    // the race, or play its sound, a second time.
    h->advance(2.5);
    EXPECT_EQ(plays("endSpace"), 1);
    ASSERT_TRUE(h->find("spaceWin"));
    EXPECT_DOUBLE_EQ(h->find("spaceWin")->rotationDeg(), -90);
    EXPECT_EQ(text("spaceLoose.val"), kPilotsText);
    // The winner's ship exploded too: his panel says so.
    EXPECT_EQ(text("spaceWin.titre"), "Victoire !");
    EXPECT_EQ(text("spaceWin.sousTitre"),
              "Les deux fusées ont explosé, mais la tienne a tenu plus longtemps !");
}

// The 20th steps, or the last lives, of both players in one touch event come
// in an order the screen gives at random: they count as given at once, a draw,
// whichever finger comes first in the event.
TEST_F(SpaceRaceTest, BothDecidingAnswersInOneTouchEventAreADrawInEitherOrder) {
    struct Case {
        const char* what;
        bool right; // the 20th steps, else the last lives
        bool player1First;
        const char* sousTitre;
    } cases[] = {
        {"both at the Earth, player 1's finger first", true, true,
         "Vos deux fusées ont atteint la Terre en même temps !"},
        {"both at the Earth, player 2's finger first", true, false,
         "Vos deux fusées ont atteint la Terre en même temps !"},
        {"both out of lives, player 1's finger first", false, true,
         "Vos deux fusées ont explosé en même temps !"},
        {"both out of lives, player 2's finger first", false, false,
         "Vos deux fusées ont explosé en même temps !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startRace();
        // Sets both players one answer from the end: at 19 steps a right answer decides, at 1 life
        // a wrong one does. The ships themselves have not moved.
        race().notePlayer1 = race().notePlayer2 = 19;
        race().nbViesPlayer1 = race().nbViesPlayer2 = 1;
        const QPointF a = h->centreOf(h->find(button(1, c.right)));
        const QPointF b = h->centreOf(h->find(button(2, c.right)));
        // Both points go into one touch event, and their order in the list is the order in which
        // the fingers are reported.
        h->touchesAt(c.player1First ? QList<QPointF>{a, b} : QList<QPointF>{b, a});
        h->ticks(1);
        // One tick later the two answers are judged together, so neither order may name a single
        // winner.
        EXPECT_EQ(race().winPlayer, space_race::kEgalite);
        // Covers the last two seconds of the race and the change to the panels.
        h->advance(3.0);
        ASSERT_TRUE(race().raceOver());
        // Each player has his own panel, facing him, with both buttons.
        auto* one = h->find("spaceWin");
        auto* two = h->find("spaceWin2");
        ASSERT_TRUE(one && two);
        EXPECT_EQ(h->find("spaceLoose"), nullptr);
        EXPECT_DOUBLE_EQ(one->rotationDeg(), 90);
        EXPECT_DOUBLE_EQ(two->rotationDeg(), -90);
        for (const char* panel : {"spaceWin", "spaceWin2"}) {
            EXPECT_EQ(text(QStringLiteral("%1.titre").arg(panel)), "Égalité !");
            EXPECT_EQ(text(QStringLiteral("%1.sousTitre").arg(panel)), QString::fromUtf8(c.sousTitre));
        }
        // Either panel's button leads on, once.
        ASSERT_TRUE(h->tap("spaceWin2.btPlayAgain"));
        // The two panels ask for different places on purpose: the options must open and not the
        // menu, which shows that the first tap won and the second did nothing.
        ASSERT_TRUE(h->tap("spaceWin.btGoBackMenu"));
        h->advance(0.6);
        EXPECT_TRUE(h->find("optionDuo3"));
        EXPECT_EQ(h->find("spaceWin2"), nullptr);
        // Destroys this app before the next case starts one of its own.
        h.reset();
    }
}

TEST_F(SpaceRaceTest, QuittingDuringAnExplosionReturnsToFreshOptionsAndLeavesNothingBehind) {
    startRace();
    answer(1, true);
    for (int i = 0; i < 2; ++i) {
        answer(2, false);
        h->advance(1.6);
    }
    answer(2, false); // exploding, and player 1 mid-way through nothing
    // Leaves the two-second explosion unfinished, so its delayed end is still pending when the
    // player quits.
    h->advance(0.3);
    // Taken before the quit taps, so that a sound from them or from the abandoned race would
    // change the total checked at the end.
    const int sounds = h->app().sounds().totalPlays();
    ASSERT_TRUE(h->click("spaceGame.btQuitter"));
    ASSERT_TRUE(h->click("spaceGame.btQuitter")); // a second tap while it fades
    h->advance(0.45);
    EXPECT_EQ(h->find("spaceGame"), nullptr);
    EXPECT_EQ(h->find("clavier1"), nullptr);
    EXPECT_EQ(h->find("zone2"), nullptr);
    ASSERT_NE(h->find("optionDuo3"), nullptr);
    EXPECT_TRUE(h->find("optionDuo3.btDisabled")->visible());
    // The chosen tables are forgotten as well, which is why the start button is covered again.
    EXPECT_TRUE(TablePanel::of(h->app()).arrayTablesSelection.isEmpty());
    EXPECT_TRUE(h->app().fondScene->visible());
    // Goes well past the moment when the explosion would have ended the race: no panel, winner,
    // sound or running tween may come from it.
    h->advance(3);
    EXPECT_EQ(h->find("spaceWin"), nullptr);
    EXPECT_EQ(race().winPlayer, 0);
    EXPECT_EQ(h->app().sounds().totalPlays(), sounds);
    EXPECT_FALSE(h->app().tweens().active());
}

TEST_F(SpaceRaceTest, ResultButtonsActOnceAndLeadToOptionsOrTheMenu) {
    for (bool again : {true, false}) {
        startRace();
        // Player 1 loses his three lives, so the winner's panel belongs to player 2.
        for (int i = 0; i < 3; ++i) {
            answer(1, false);
            h->advance(1.6);
        }
        // With the last 1.6 s this makes 2.6 s after the explosion: two seconds to the end of the
        // race and time for the panels to appear.
        h->advance(1);
        ASSERT_TRUE(h->find("spaceWin")) << again;
        const char* bt = again ? "spaceWin.btPlayAgain" : "spaceWin.btGoBackMenu";
        ASSERT_TRUE(h->click(bt));
        // The second tap lands while the panel is leaving, and it must not start a second change
        // of screen.
        ASSERT_TRUE(h->click(bt));
        h->advance(0.5);
        EXPECT_EQ(h->find("spaceWin"), nullptr);
        EXPECT_EQ(h->find("spaceLoose"), nullptr);
        EXPECT_EQ(h->find("optionDuo3") != nullptr, again);
        EXPECT_EQ(h->find("menu") != nullptr, !again);
        // Screen 9 is the race with its options, screen 2 the menu.
        EXPECT_EQ(h->app().currentScreen(), again ? 9 : 2);
    }
}

TEST_F(SpaceRaceTest, LeavingForAnotherScreenMidRaceTouchesNoDeletedNode) {
    startRace();
    // Leaves one ship jumping and the other spinning, so movements of both players are under way
    // when the screen changes.
    answer(1, true);
    answer(2, false);
    h->app().gotoScreen(4); // another game: the App has the race leave first
    h->advance(3);          // ASan reports any touch of the race
    EXPECT_EQ(h->find("spaceGame"), nullptr);
    EXPECT_EQ(h->find("clavier2"), nullptr);
    EXPECT_EQ(h->find("zone1"), nullptr);
    EXPECT_NE(h->find("option1"), nullptr);
}

// Left in the very tick of a deciding answer: nothing of that moment is
// decided later, in this race or the next.
TEST_F(SpaceRaceTest, LeavingBeforeADecidingMomentIsHeardDecidesNothing) {
    startRace();
    // The next right answer is the twentieth and would decide the race on the following tick.
    race().notePlayer1 = 19;
    answer(1, true);
    // No tick runs between the answer and the departure, so the decision is still waiting to be
    // made when the race is left.
    h->app().gotoScreen(4);
    h->advance(0.5);
    EXPECT_EQ(race().winPlayer, 0);
    h->app().gotoScreen(9);
    h->ticks(1);
    // The tables must be chosen again, as leaving the race empties the selection.
    for (const char* t : {"optionDuo3.coche6", "optionDuo3.coche7", "optionDuo3.coche8"})
        ASSERT_TRUE(h->click(t));
    h->ticks(1);
    ASSERT_TRUE(h->click("optionDuo3.btDemarrer"));
    h->advance(5.5);
    // An ordinary first answer in the new race. It makes the game judge a moment again, so an
    // arrival remembered from the old race would show up here as a win for player 1.
    answer(2, true);
    h->ticks(1);
    EXPECT_EQ(race().winPlayer, 0);
    EXPECT_FALSE(race().raceOver());
}

TEST_F(SpaceRaceTest, PiecesFitEveryScreenAndButtonsStayFingerSized) {
    for (QSize size : {QSize(1366, 768), QSize(1024, 768), QSize(1920, 1080), QSize(2560, 1600)}) {
        startRace(size);
        const QRectF screen(0, 0, size.width(), size.height());
        // Sizes are relative to a screen 768 high: the 56 required there becomes 78.75 at 1080 and
        // about 117 at 1600.
        const double scale = size.height() / 768.0;
        for (int p = 1; p <= 2; ++p) {
            const QRectF pad = h->find(QStringLiteral("clavier%1").arg(p))->stageBounds();
            EXPECT_TRUE(screen.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pad)) << size.width();
            for (int i = 1; i <= 4; ++i) {
                const QRectF b = h->find(QStringLiteral("clavier%1.bt0%2").arg(p).arg(i))->stageBounds();
                // The shorter side is measured, since the pads are turned and width and height
                // change places.
                EXPECT_GE(std::min(b.width(), b.height()), 56 * scale) << size.width();
            }
        }
        // The board's quit button and the Earth are between the two zones.
        const double left = h->find("zone1")->stageBounds().right(),
                     right = h->find("zone2")->stageBounds().left();
        for (const char* piece : {"spaceGame.btQuitter", "spaceGame.terre"}) {
            const QRectF b = h->find(piece)->stageBounds();
            // Strictly between the zones' inner edges, so neither piece touches a question on any
            // of the four sizes, the narrow 4:3 one included.
            EXPECT_GT(b.left(), left) << piece << " " << size.width();
            EXPECT_LT(b.right(), right) << piece << " " << size.width();
        }
    }
}

} // namespace
