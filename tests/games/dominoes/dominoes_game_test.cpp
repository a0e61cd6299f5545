#include "support/fixture_gtest.h"

#include "engine/qr_image.h"
#include "engine/text_field.h"
#include "games/common/table_panel.h"
#include "games/dominoes/dominoes.h"
#include "games/dominoes/dominoes_assets.h"
#include "games/dominoes/dominoes_rules.h"
#include "shell/app.h"

#include <QApplication>
#include <QJsonArray>
#include <QMouseEvent>

using engine::Clip;
using engine::TextField;

namespace {

class DominoesTest : public GameTest {
  protected:
    Dominoes& game() { return h->app().gameAs<Dominoes>(Dominoes::kScreen); }

    // Without pupil the game runs as a guest. Calling it again builds the app anew, which is how
    // EachSlotHoldsItsOwnDominoAlone changes the screen size.
    void open(QSize size = {1366, 768}, bool pupil = false) {
        make({.size = size, .seed = 5});
        if (pupil) {
            auto& sgc = h->app().sgc();
            sgc.addUser("martin", "zoé", "ce2", 3, "1234");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("MARTIN", "Zoé", "CE2");
        }
        h->start();
        ASSERT_TRUE(h->click("menu.bt03"));
        h->advance(0.5);
        ASSERT_NE(h->find("option3"), nullptr);
    }
    // The options set, the game started and the dominoes home in the reserve.
    void play(int position, const QList<int>& tables) {
        for (int t : tables)
            ASSERT_TRUE(h->click(QStringLiteral("option3.coche%1").arg(t)));
        ASSERT_TRUE(h->click(QStringLiteral("option3.switchNbDominos.bt%1").arg(position)));
        // The start button takes up the chosen options on a later tick, so time has to pass before
        // it is clicked.
        h->ticks(2);
        ASSERT_TRUE(h->click("option3.btDemarrer"));
        // Covers the flight of the dominoes to the reserve; a drag or a position read earlier
        // would meet them on the way.
        h->advance(1.2);
        ASSERT_NE(h->find("piste"), nullptr);
    }
    bool disabled() { return h->find("option3.btDisabled")->visible(); }
    QString text(const QString& path) {
        auto* t = qobject_cast<TextField*>(h->find(path));
        // A missing field gives a text that no comparison expects, so the test reports a mismatch
        // instead of reading through a null pointer.
        return t ? t->text() : "<none>";
    }
    Clip* slot(int s) { return h->find(QStringLiteral("piste.domino%1").arg(s)); }
    QString pieceOf(int num) {
        // Clips are named after their index in dominoArray, not after their place in the chain, so
        // the place has to be looked up. An unknown place gives an empty name, which the drag then
        // fails to find.
        for (int k = 0; k < game().dominoArray.size(); ++k)
            if (game().dominoArray[k].num == num) return QStringLiteral("piece%1").arg(k);
        return {};
    }
    // Drags the domino of chain place `num` onto slot s, by mouse or by finger.
    void lay(int num, int s, bool touch = false) {
        const QString path = pieceOf(num);
        const QPointF to = slot(s)->scenePos();
        if (!touch) {
            ASSERT_TRUE(h->drag(path, to));
        } else {
            const QPointF from = h->centreOf(h->find(path));
            h->touchDown(1, from);
            // The finger goes in eight equal steps with a tick after each, so the game sees a
            // movement and not a jump; step 4 is half way.
            for (int i = 1; i <= 8; ++i) {
                h->touchMove(1, from + (to - from) * (i / 8.0));
                h->ticks(1);
            }
            h->touchUp(1, to);
        }
        // Gives the domino time to settle on its slot before the next one is moved.
        h->advance(1.0);
    }
    // The chain laid from slot `first`, the way the slots run (or backwards).
    void layChain(int first, bool backwards = false, bool touch = false) {
        const int n = game().nbDominos;
        for (int i = 0; i < n; ++i) {
            // Wraps round the track: with 10 dominoes from slot 7, places 0 to 3 take slots 7 to
            // 10 and place 4 takes slot 1. Backwards from slot 3 the slots run 3, 2, 1, 10. Adding
            // n keeps the left side of % from going negative, which would give a slot below 1.
            const int s = (first - 1 + (backwards ? -i + n : i)) % n + 1;
            lay(i, s, touch);
        }
    }
    bool verifyShown() {
        Clip* bt = h->find("dominoTables.btVerifier");
        // The button counts as shown once it has its full size and opacity, so it still reads as
        // hidden while it is appearing.
        return bt->scaleX() > 0.99 && bt->alpha() > 0.99;
    }
};

} // namespace

TEST_F(DominoesTest, StartFollowsTablesAndNumberOfDominoes) {
    open();
    EXPECT_EQ(h->find("option3.switchNbDominos")->currentFrame(), 1);
    // btDisabled is brought up to date on a tick, so one is let through before each reading.
    h->ticks(1);
    EXPECT_TRUE(disabled());
    struct Step {
        int tick; // table to tick (0: none), then the switch position
        int position;
        bool disabled;
    };
    // Ticked tables add up from step to step, and position p needs at least p of them. Table 7
    // alone is enough for position 1 but not for 2 or 3; with 3 added, position 2 opens; 11 makes
    // the third table and opens position 3.
    const Step steps[] = {{7, 1, false}, {0, 2, true},   {0, 3, true}, {3, 2, false},
                          {0, 3, true},  {11, 3, false}, {0, 1, false}};
    for (const Step& s : steps) {
        if (s.tick) {
            ASSERT_TRUE(h->click(QStringLiteral("option3.coche%1").arg(s.tick)));
        }
        ASSERT_TRUE(h->click(QStringLiteral("option3.switchNbDominos.bt%1").arg(s.position)));
        // Unlike the start button, this frame is expected to follow the switch with no tick in
        // between.
        EXPECT_EQ(h->find("option3.alertNBTables")->currentFrame(), s.position);
        h->ticks(1);
        EXPECT_EQ(disabled(), s.disabled) << "tick " << s.tick << " position " << s.position;
    }
    ASSERT_TRUE(h->click("option3.btNo"));
    h->ticks(1);
    EXPECT_TRUE(disabled());
    // Back to the menu and in again: 10 dominoes.
    ASSERT_TRUE(h->click("option3.switchNbDominos.bt3"));
    // The switch is left on its third position, so finding 10 dominoes on return shows that
    // entering resets it.
    ASSERT_TRUE(h->click("option3.btBack"));
    h->advance(0.5);
    ASSERT_TRUE(h->click("menu.bt03"));
    EXPECT_EQ(game().nbDominos, 10);
    EXPECT_EQ(h->find("option3.switchNbDominos")->currentFrame(), 1);
}

TEST_F(DominoesTest, RulesPagesFreezeTheStartButton) {
    open();
    ASSERT_TRUE(h->click("option3.coche5"));
    h->ticks(1);
    ASSERT_FALSE(disabled());
    ASSERT_TRUE(h->click("option3.btRegle"));
    h->advance(0.5);
    ASSERT_NE(h->find("regle"), nullptr);
    // Under the shade nothing changes, even by a call behind its back.
    TablePanel::of(h->app()).unselectAllTables(h->find("option3"));
    // The tables are already cleared, yet the button keeps its state while the rules are open. It
    // catches up on the first tick after they close.
    h->ticks(3);
    EXPECT_FALSE(disabled());
    ASSERT_TRUE(h->click("regle.btFermer"));
    h->ticks(1);
    EXPECT_TRUE(disabled());
}

// Every slot of the three tracks takes its own domino's hit zone and no other,
// and the reserve lays no hit zone on the track.
TEST_F(DominoesTest, EachSlotHoldsItsOwnDominoAlone) {
    for (QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        open(size);
        // With all the tables chosen, none of the three switch positions is held back by the start
        // button.
        ASSERT_TRUE(h->click("option3.btAll"));
        for (int position = 1; position <= 3; ++position) {
            ASSERT_TRUE(h->click(QStringLiteral("option3.switchNbDominos.bt%1").arg(position)));
            h->ticks(1);
            ASSERT_TRUE(h->click("option3.btDemarrer"));
            h->advance(1.2);
            Dominoes& g = game();
            const int n = g.nbDominos;
            for (const auto& p : g.dominoArray)
                EXPECT_EQ(g.slotOf(p.clip), 0) << n << " reserve";
            Clip* d = g.dominoArray[0].clip;
            for (int s = 1; s <= n; ++s) {
                // The domino is put on the slot directly, with the slot's own direction and the
                // scale used on the track, so that its hit zone lies as it would after a real
                // drop.
                d->setPos(slot(s)->scenePos());
                d->setRotationDeg(slot(s)->property("tourne").toInt());
                d->setScaleXY(g.coeffDomino);
                int hits = 0;
                // The overlaps are counted separately because slotOf names a single slot even when
                // the hit zone touches two.
                for (int o = 1; o <= n; ++o)
                    hits += engine::overlaps(d->child("cible"), slot(o)) ? 1 : 0;
                EXPECT_EQ(g.slotOf(d), s) << "piste_" << n;
                EXPECT_EQ(hits, 1) << "piste_" << n << " slot " << s;
            }
            // Leaving and entering brings the options back with no table chosen, so btAll is
            // needed again for the next track.
            g.leave();
            g.enter();
            ASSERT_TRUE(h->click("option3.btAll"));
        }
    }
}

TEST_F(DominoesTest, DraggedDominoFollowsThePointerAndStaysOnScreen) {
    open();
    play(1, {4});
    const QRectF screen(0, 0, 1366, 768);
    for (QPointF corner : {QPointF(2, 2), QPointF(1364, 766), QPointF(1364, 2)}) {
        const QPointF from = h->centreOf(h->find("piece0"));
        h->moveAt(from);
        h->pressAt(from);
        for (int i = 1; i <= 6; ++i) {
            const QPointF p = from + (corner - from) * (i / 6.0);
            // The moves are sent by hand with the left button held, which leaves the domino in the
            // air: it can be measured at the corner before it is released.
            QMouseEvent ev(QEvent::MouseMove, p, h->stage().viewport()->mapToGlobal(p), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(h->stage().viewport(), &ev);
            h->ticks(1);
        }
        h->advance(1.0);
        const QRectF held = h->find("piece0")->stageBounds();
        // The margin absorbs rounding while the domino is held against an edge.
        EXPECT_TRUE(screen.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(held))
            << corner.x() << "," << corner.y() << " " << held.x() << "," << held.y() << " " << held.width()
            << "x" << held.height();
        h->releaseAt(corner);
        h->advance(0.5);
        EXPECT_TRUE(screen.contains(h->find("piece0")->stageBounds()));
        EXPECT_DOUBLE_EQ(h->find("piece0")->rotationDeg(), 0);
        EXPECT_NEAR(h->find("piece0")->scaleX(), 0.8 * game().coeff, 1e-9); // dropped off the track
    }
}

TEST_F(DominoesTest, HitZoneOnTwoSlotsLandsInTheHigher) {
    open();
    play(1, {6});
    // At the midpoint the hit zone touches both slots. The higher number wins and the domino moves
    // onto that slot's exact position, not where it was dropped.
    const QPointF between = (slot(1)->scenePos() + slot(2)->scenePos()) / 2;
    ASSERT_TRUE(h->drag("piece3", between));
    h->advance(1.0);
    EXPECT_EQ(h->find("piece3")->pos(), slot(2)->scenePos());
    // Slots 3 and 4 meet at a corner: the domino turns to slot 4's direction.
    ASSERT_TRUE(h->drag("piece4", (slot(3)->scenePos() + slot(4)->scenePos()) / 2));
    h->advance(1.0);
    EXPECT_EQ(h->find("piece4")->pos(), slot(4)->scenePos());
    EXPECT_DOUBLE_EQ(h->find("piece4")->rotationDeg(), 90);
}

TEST_F(DominoesTest, VerifyButtonOnlyWithEverySlotHoldingOneDomino) {
    open();
    play(1, {3});
    const int n = 10;
    // Place i goes to slot i + 1, which leaves slot 10 empty and the last domino in the reserve.
    for (int i = 0; i < n - 1; ++i)
        lay(i, i + 1);
    EXPECT_FALSE(verifyShown());
    // Two in one slot: still not complete.
    lay(n - 1, 1);
    // All ten dominoes are on the track now, but slot 1 holds two and slot 10 none, so counting
    // laid dominoes would not be enough.
    EXPECT_FALSE(verifyShown());
    lay(n - 1, n);
    EXPECT_TRUE(verifyShown());
    EXPECT_TRUE(game().isComplet);
    // One dragged off again hides it.
    ASSERT_TRUE(h->drag(pieceOf(4), QPointF(683, 453)));
    // The drop point lies inside the track, clear of the slots. The wait lets the button finish
    // hiding.
    h->advance(0.8);
    EXPECT_FALSE(verifyShown());
    EXPECT_FALSE(game().isComplet);
}

TEST_F(DominoesTest, GatherBackSendsEveryDominoHome) {
    open();
    play(1, {8});
    // Taken once play() has waited for the flight, so these are the resting places in the reserve.
    QList<QPointF> home;
    for (const auto& p : game().dominoArray)
        home << p.clip->pos();
    layChain(4);
    ASSERT_TRUE(verifyShown());
    ASSERT_TRUE(h->click("dominoTables.btReplace"));
    h->advance(1.2);
    EXPECT_FALSE(verifyShown());
    EXPECT_FALSE(game().isComplet);
    for (int k = 0; k < home.size(); ++k) {
        EXPECT_NEAR(game().dominoArray[k].clip->x(), home[k].x(), 1e-6);
        EXPECT_NEAR(game().dominoArray[k].clip->y(), home[k].y(), 1e-6);
        EXPECT_DOUBLE_EQ(game().dominoArray[k].clip->rotationDeg(), 0);
    }
}

TEST_F(DominoesTest, EighteenStartBelowTheCentre) {
    open();
    play(3, {2, 3, 4});
    // Restart to look at the first frame of the flight.
    Dominoes& g = game();
    g.leave();
    g.enter();
    for (int t : {2, 3, 4})
        ASSERT_TRUE(h->click(QStringLiteral("option3.coche%1").arg(t)));
    ASSERT_TRUE(h->click("option3.switchNbDominos.bt3"));
    h->ticks(1);
    ASSERT_TRUE(h->click("option3.btDemarrer"));
    // No time has passed since the click on the start button, so the positions below are those the
    // flight starts from.
    EXPECT_EQ(g.dominoArray.size(), 18);
    // 384 is half the height of the 768 screen; the 18 dominoes start one and a half domino
    // heights lower.
    for (const auto& p : g.dominoArray)
        EXPECT_NEAR(p.clip->y(), 384 + 1.5 * g.hauteurDomino, 1);
}

TEST_F(DominoesTest, WrongChainsCountTriesRightChainEndsTheGame) {
    open();
    play(1, {9});
    // Backwards: refused.
    layChain(3, true);
    ASSERT_TRUE(verifyShown());
    ASSERT_TRUE(h->click("dominoTables.btVerifier"));
    h->advance(0.5);
    ASSERT_NE(h->find("erreurD"), nullptr);
    ASSERT_TRUE(h->click("erreurD.btContinuer"));
    h->advance(0.5);
    EXPECT_EQ(h->find("erreurD"), nullptr);
    // The field shows the number of the current try, starting at 1, so one refused chain brings it
    // to 2.
    EXPECT_EQ(text("dominoTables.nbEssais"), "2");
    // Once more without a move: a further try.
    ASSERT_TRUE(h->click("dominoTables.btVerifier"));
    h->advance(0.5);
    ASSERT_TRUE(h->click("erreurD.btContinuer"));
    h->advance(0.5);
    EXPECT_EQ(game().nbEssaisD, 3);
    // Right but for two swapped.
    EXPECT_EQ(h->find("erreurD"), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    // Gathered back first, so no domino lies on the next one to move.
    ASSERT_TRUE(h->click("dominoTables.btReplace"));
    h->advance(1.2);
    layChain(7);
    const QPointF a = slot(1)->scenePos(), b = slot(2)->scenePos();
    // numsBySlot counts from index 0 for slot 1. With the chain laid from slot 7, slot 1 holds
    // place 4 and slot 2 holds place 5.
    const QString pa = pieceOf(game().numsBySlot()[0]), pb = pieceOf(game().numsBySlot()[1]);
    // The swap goes through the middle of the track: the first domino is parked there so that its
    // slot is free when the second one arrives.
    ASSERT_TRUE(h->drag(pa, QPointF(683, 453)));
    h->advance(1.0);
    ASSERT_TRUE(h->drag(pb, a));
    h->advance(1.0);
    ASSERT_TRUE(h->drag(pa, b));
    h->advance(1.0);
    EXPECT_EQ(h->find(pa)->pos(), b);
    ASSERT_TRUE(h->click("dominoTables.btVerifier"));
    h->advance(0.5);
    ASSERT_TRUE(h->click("erreurD.btContinuer"));
    h->advance(0.5);
    EXPECT_EQ(text("dominoTables.nbEssais"), "4");
    EXPECT_EQ(h->find(pa)->pos(), b); // left where the pupil put it
    // Right, starting at slot 7: the results, at try 4.
    ASSERT_TRUE(h->drag(pa, QPointF(683, 453)));
    h->advance(1.0);
    // The swap is undone the same way, with the first domino parked again while the second returns
    // to slot 2.
    ASSERT_TRUE(h->drag(pb, b));
    h->advance(1.0);
    ASSERT_TRUE(h->drag(pa, a));
    h->advance(1.0);
    ASSERT_TRUE(game().isComplet);
    // The chain is right wherever it starts on the track: from slot 7 the places by slot read 4,
    // 5, 6, 7, 8, 9, 0, 1, 2, 3.
    ASSERT_TRUE(dominoes::chainRight(game().numsBySlot()));
    ASSERT_TRUE(h->click("dominoTables.btVerifier"));
    h->ticks(1);
    // Read one tick after the click and compared two seconds later; a chronometer still running
    // would have moved on by then.
    const QString shown = text("dominoTables.duree");
    h->advance(2.0);
    ASSERT_NE(h->find("bilan"), nullptr);
    EXPECT_EQ(text("bilan.duree"), shown);
    EXPECT_EQ(text("dominoTables.duree"), shown); // the chronometer stopped
    EXPECT_EQ(text("bilan.nbEssai"), "4");
    // The expected score is worked out from the duration the game kept, so the test does not
    // depend on how long the moves took.
    EXPECT_EQ(text("bilan.score"), QString::number(dominoes::scoreD(10, 4, game().dureeJeu)));
}

TEST_F(DominoesTest, DoubleTapOnVerifyCountsOneTry) {
    open();
    play(1, {2});
    layChain(2, true);
    // The point is taken before the first tap, so the second tap lands there whatever has come up
    // over the button. No time passes between the two; counting both would bring the tries to 3.
    const QPointF at = h->centreOf(h->find("dominoTables.btVerifier"));
    h->tapAt(at);
    h->tapAt(at);
    h->advance(0.5);
    ASSERT_TRUE(h->tap("erreurD.btContinuer"));
    h->advance(0.5);
    EXPECT_EQ(game().nbEssaisD, 2);
}

TEST_F(DominoesTest, SecondFingerNeitherDropsNorMovesAnotherDomino) {
    open();
    play(1, {5});
    const QPointF a = h->centreOf(h->find("piece0")), b = h->centreOf(h->find("piece1"));
    const QPointF bHome = h->find("piece1")->pos();
    h->touchDown(1, a);
    h->touchMove(1, a + QPointF(40, 30));
    h->ticks(1);
    h->touchDown(2, b); // a second finger on another domino
    h->touchMove(2, b + QPointF(-50, 20));
    h->touchMove(1, QPointF(683, 440));
    h->ticks(1);
    // The held domino is centred on the first finger, and the second finger has neither taken it
    // over nor moved piece1.
    EXPECT_EQ(h->find("piece0")->pos(), QPointF(683, 440));
    EXPECT_EQ(h->find("piece1")->pos(), bHome);
    h->touchUp(2, b + QPointF(-50, 20)); // the other finger lifts: piece0 is still held
    h->touchMove(1, QPointF(700, 450));
    EXPECT_EQ(h->find("piece0")->pos(), QPointF(700, 450));
    h->touchUp(1, QPointF(700, 450));
    h->advance(0.5);
    // Lifting the first finger is what ends the drag, although the second one was lifted before
    // it.
    EXPECT_FALSE(game().dragging());
}

TEST_F(DominoesTest, WholeGameByTouchRecordsThePupilsRow) {
    open({1366, 768}, true);
    play(2, {2, 5, 7});
    layChain(5, false, true);
    ASSERT_TRUE(verifyShown());
    ASSERT_TRUE(h->tap("dominoTables.btVerifier"));
    h->advance(1.0);
    ASSERT_NE(h->find("bilan"), nullptr);
    EXPECT_EQ(text("bilan.tablesUtil"), "2,5,7");
    EXPECT_EQ(text("bilan.nbEssai"), "1");
    EXPECT_TRUE(h->find("bilan.highscore")->visible());
    const QJsonArray scores = h->app().sgc().getScores("D");
    ASSERT_EQ(scores.size(), 2);
    const QJsonArray row = scores.last().toArray();
    EXPECT_EQ(row.at(1).toArray(), (QJsonArray{2, 5, 7}));
    EXPECT_EQ(row.at(2).toInt(), 14);
    EXPECT_EQ(row.at(3).toInt(), 1);
    EXPECT_EQ(row.at(4).toInt(), dominoes::scoreD(14, 1, game().dureeJeu));
    // The code holds the game as the row does, the tables in order.
    auto* code = qobject_cast<engine::QrClip*>(h->find("bilan.clipQrCode.sp.qr"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(),
              QStringLiteral("20;3;MARTIN;Zoé;23/12/2026;2,5,7;14;1;%1").arg(row.at(4).toInt()));
    // Play again: 14 dominoes kept, no table, this game as the last score.
    ASSERT_TRUE(h->tap("bilan.btPlayAgain"));
    h->advance(0.5);
    ASSERT_NE(h->find("option3"), nullptr);
    EXPECT_EQ(h->find("piste"), nullptr);
    EXPECT_EQ(h->find("option3.switchNbDominos")->currentFrame(), 2);
    EXPECT_EQ(text("option3.lastScore"), QString::number(row.at(4).toInt()));
    EXPECT_EQ(text("option3.nbParties"), "1");
    h->ticks(1);
    EXPECT_TRUE(disabled());
}

TEST_F(DominoesTest, GuestResultsStoreNothingAndQuitLeavesCleanly) {
    open();
    play(1, {12});
    layChain(1);
    ASSERT_TRUE(h->click("dominoTables.btVerifier"));
    h->advance(1.0);
    // The chain was right at the first try, yet a guest gets no best score mark.
    EXPECT_FALSE(h->find("bilan.highscore")->visible());
    EXPECT_EQ(h->find("bilan.clipQrCode")->currentFrame(), 2); // the guest's request button
    ASSERT_TRUE(h->click("bilan.btGoBackMenu"));
    h->advance(0.5);
    EXPECT_NE(h->find("menu"), nullptr);
    EXPECT_EQ(h->find("piece0"), nullptr);
    // A new game, quit half way through.
    ASSERT_TRUE(h->click("menu.bt03"));
    play(1, {12});
    lay(0, 1);
    ASSERT_TRUE(h->click("dominoTables.btQuitter"));
    h->advance(0.5);
    ASSERT_TRUE(h->click("fenExit.btQuitter"));
    h->advance(0.5);
    EXPECT_EQ(h->app().currentScreen(), 2);
    // Quitting half way has to clear the track and the dominoes from the stage, and also the
    // confirmation window with its shade.
    for (const char* gone : {"dominoTables", "piste", "piece0", "cache", "fenExit"})
        EXPECT_EQ(h->find(gone), nullptr) << gone;
}

// The system takes the finger in the middle of a drag (a gesture, a
// notification): the domino is let go where it was, and the next finger
// drags again, without "Ranger".
TEST_F(DominoesTest, CancelledTouchLetsTheDominoGo) {
    open();
    play(1, {5});
    const QPointF from = h->centreOf(h->find(pieceOf(0)));
    const QPointF to = slot(3)->scenePos();
    h->touchDown(1, from);
    h->touchMove(1, (from + to) / 2);
    h->ticks(1);
    h->touchMove(1, to);
    h->ticks(1);
    ASSERT_TRUE(game().dragging());
    h->touchCancel();
    h->advance(1.0);
    EXPECT_FALSE(game().dragging());
    EXPECT_EQ(h->find(pieceOf(0))->pos(), to); // it landed in the slot under the finger
    // A moved finger no longer pulls it.
    h->touchDown(2, QPointF(100, 100));
    h->touchMove(2, QPointF(150, 120));
    h->touchUp(2, QPointF(150, 120));
    h->advance(0.5);
    EXPECT_EQ(h->find(pieceOf(0))->pos(), to);
    // Another domino follows a new finger and lands.
    lay(1, 4, true);
    EXPECT_EQ(h->find(pieceOf(1))->pos(), slot(4)->scenePos());
}

// "Ranger" in the very tick of a drop: the dropped domino flies home with the
// others instead of landing on its slot afterwards.
TEST_F(DominoesTest, GatherBackInTheTickOfADropSendsThatDominoHomeToo) {
    open();
    play(1, {6});
    QList<QPointF> home;
    for (const auto& p : game().dominoArray)
        home << p.clip->pos();
    lay(1, 2);
    ASSERT_TRUE(h->drag(pieceOf(0), slot(1)->scenePos()));
    ASSERT_TRUE(h->click("dominoTables.btReplace")); // no tick in between
    h->advance(1.5);
    for (int k = 0; k < home.size(); ++k) {
        EXPECT_NEAR(game().dominoArray[k].clip->x(), home[k].x(), 1e-6) << k;
        EXPECT_NEAR(game().dominoArray[k].clip->y(), home[k].y(), 1e-6) << k;
    }
    EXPECT_FALSE(verifyShown());
}

// "Vérifier" tapped while a domino is still landing is not lost: it counts
// once the domino lies, if the layout is still complete then.
TEST_F(DominoesTest, VerifyTappedDuringALandingCountsOnceTheDominoLies) {
    struct Case {
        const char* what;
        bool backToItsSlot; // else dropped off the track
        const char* shown;  // what opens, or nothing
    } cases[] = {{"back to its slot", true, "bilan"}, {"off the track", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        play(1, {7});
        layChain(3);
        ASSERT_TRUE(verifyShown());
        const QPointF to = c.backToItsSlot ? slot(3)->scenePos() : QPointF(683, 453);
        ASSERT_TRUE(h->drag(pieceOf(0), to));
        h->ticks(3); // landing
        ASSERT_TRUE(h->find("dominoTables.btVerifier")->alpha() > 0.99);
        const QPointF at = h->centreOf(h->find("dominoTables.btVerifier"));
        h->tapAt(at);
        h->tapAt(at);
        h->advance(2.5);
        if (c.shown) {
            EXPECT_NE(h->find(c.shown), nullptr);
            EXPECT_EQ(game().nbEssaisD, 1);
        } else {
            EXPECT_EQ(h->find("bilan"), nullptr);
            EXPECT_EQ(h->find("erreurD"), nullptr);
            EXPECT_FALSE(verifyShown());
            // Laid back, it is complete again and verifies at once.
            lay(0, 3);
            ASSERT_TRUE(verifyShown());
            ASSERT_TRUE(h->click("dominoTables.btVerifier"));
            h->advance(2.5);
            EXPECT_NE(h->find("bilan"), nullptr);
        }
    }
}

// "Vérifier" tapped while it grows in, just after the last domino landed, is
// meant: it verifies, once, by finger or by mouse, whatever the gap of a double tap.
TEST_F(DominoesTest, VerifyTappedWhileItGrowsInVerifiesOnce) {
    for (bool finger : {true, false})
        for (double gap : {0.0, 0.1, 0.2}) {
            SCOPED_TRACE(QStringLiteral("%1, second tap after %2 s")
                             .arg(finger ? "finger" : "mouse")
                             .arg(gap)
                             .toStdString());
            open();
            play(1, {7});
            const int n = game().nbDominos;
            for (int i = 0; i + 1 < n; ++i)
                lay(i, i + 1);
            ASSERT_TRUE(h->drag(pieceOf(n - 1), slot(n)->scenePos()));
            Clip* bt = h->find("dominoTables.btVerifier");
            for (int t = 0; t < 120 && bt->alpha() == 0; ++t)
                h->ticks(1);
            h->ticks(1);
            ASSERT_GT(bt->alpha(), 0);
            ASSERT_LT(bt->alpha(), 1) << "still growing in";
            const QPointF at = h->centreOf(bt);
            auto tapOnce = [&] { finger ? h->tapAt(at) : h->clickAt(at); };
            tapOnce();
            if (gap > 0) {
                h->advance(gap);
                tapOnce();
            }
            h->advance(2.5);
            EXPECT_NE(h->find("bilan"), nullptr);
            EXPECT_EQ(game().nbEssaisD, 1);
        }
}

// Every product and every calculation the tables give stays inside its half
// of the domino, clear of the centre dot and of the domino's end, turned or not.
TEST(DominoFace, EveryTextFitsItsHalfClearOfTheCentre) {
    const std::unique_ptr<Clip> d(dominoes::art::makeDomino());
    auto* res = d->childAs<TextField>("res");
    auto* calc = d->childAs<TextField>("calc");
    const double half = dominoes::kDominoLength / 2, dot = 7, clear = 8;
    for (int t = 2; t <= 13; ++t)
        for (int m = 1; m <= 10; ++m) {
            res->setText(QString::number(t * m));
            calc->setText(QStringLiteral("%1 × %2").arg(t).arg(m));
            for (double turn : {0.0, 180.0}) {
                res->setRotationDeg(turn);
                calc->setRotationDeg(turn);
                const QRectF r = res->mapRectToParent(res->localBounds());
                const QRectF c = calc->mapRectToParent(calc->localBounds());
                EXPECT_LE(r.right(), -dot - clear) << res->text().toStdString();
                EXPECT_GE(r.left(), -half + clear) << res->text().toStdString();
                EXPECT_GE(c.left(), dot + clear) << calc->text().toStdString();
                EXPECT_LE(c.right(), half - clear) << calc->text().toStdString();
            }
        }
}
