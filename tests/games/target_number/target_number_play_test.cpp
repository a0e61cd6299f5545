/*
 * Plays the game on its board: boxes are clicked until their product equals the target, while the
 * points on offer fall with time. The tests read and write the game's own box list, target and
 * running product, and compare them with the texts and colours on screen. Each test starts through
 * startGame, which goes from the menu through the options to a fresh grid. Colours and points
 * change over time, so the clock is advanced before they are read.
 */
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_rules.h"
#include "shell/app.h"
#include "shell/main_menu.h"

#include <QJsonArray>

using engine::Clip;
using engine::TextField;

namespace {

class TargetNumberPlayTest : public GameTest {
  protected:
    TargetNumber& tn() { return h->app().gameAs<TargetNumber>(5); }

    // Screen 5 from the menu, the options set, and the game started.
    void startGame(int level, int delaiNum, bool pupil = false) {
        // The fixed seed gives the same grid and targets on each run, so a failure can be
        // repeated.
        make({.size = {1366, 768}, .seed = 7});
        if (pupil) {
            // The account is set up before h->start(), so that the pupil is already the default
            // user when the app comes up. Without this block the game is played as a guest.
            auto& sgc = h->app().sgc();
            sgc.addUser("martin", "zoé", "ce2", 3, "1234");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("MARTIN", "Zoé", "CE2");
        }
        h->start();
        ASSERT_TRUE(h->click("menu.bt02"));
        h->advance(0.5);
        ASSERT_TRUE(h->find("option2"));
        // Both arguments are button numbers, not seconds or limits: a delaiNum of 1 means 5 s, 2
        // means 6 s and 4 means 10 s.
        ASSERT_TRUE(h->click(QStringLiteral("option2.switchNiveau.bt0%1").arg(level)));
        ASSERT_TRUE(h->click(QStringLiteral("option2.switchDelai.bt0%1").arg(delaiNum)));
        ASSERT_TRUE(h->click("option2.btDemarrer"));
        h->ticks(1);
        ASSERT_TRUE(h->find("nombreCible"));
    }
    QString text(const QString& path) {
        auto* t = qobject_cast<TextField*>(h->find(path));
        return t ? t->text() : "<none>";
    }
    QString box(int i) { return QStringLiteral("nombreCible.boite%1").arg(i); }
    // Free boxes that make the target: one box, or two.
    QList<int> solution() {
        const auto& boxes = tn().arrayBoites;
        for (int a = 0; a < boxes.size(); ++a) {
            if (boxes[a].etat != target_number::kIdle) continue;
            if (boxes[a].val == tn().produitCible) return {a};
        }
        // With b starting after a, no box is paired with itself and each pair is tried once, at
        // most 4950 products for a full grid.
        for (int a = 0; a < boxes.size(); ++a)
            for (int b = a + 1; b < boxes.size(); ++b)
                if (boxes[a].etat == 0 && boxes[b].etat == 0 &&
                    boxes[a].val * boxes[b].val == tn().produitCible)
                    return {a, b};
        return {};
    }
    QColor fondColour(int i) { return h->find(box(i) + ".fond")->paintColor(Qt::white); }
};

} // namespace

TEST_F(TargetNumberPlayTest, BoardShowsAGridOfTwoToNineAndAReachableTarget) {
    startGame(2, 2);
    const auto& boxes = tn().arrayBoites;
    ASSERT_EQ(boxes.size(), 100);
    QSet<int> seen;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(boxes[i].indexBoite, i);
        EXPECT_GE(boxes[i].val, 2);
        EXPECT_LE(boxes[i].val, 9);
        seen << boxes[i].val;
        EXPECT_EQ(text(box(i) + ".val"), QString::number(boxes[i].val));
        // Ten boxes to a row, 61 units apart. Box 37 is in column 7 and row 3, so it lies at (-100
        // + 427, -274 + 183) = (327, -91).
        EXPECT_EQ(h->find(box(i))->pos(), QPointF(-100 + 61 * (i % 10), -274 + 61 * (i / 10)));
    }
    // The values 2 to 9 are eight in number, so each of them must occur in the grid.
    EXPECT_EQ(seen.size(), 8);
    EXPECT_EQ(text("nombreCible.cible"), QString::number(tn().produitCible));
    EXPECT_FALSE(solution().isEmpty());
    EXPECT_EQ(text("nombreCible.score"), "0");
    EXPECT_EQ(text("nombreCible.NBpoints"), "400");
    EXPECT_EQ(h->app().gameAs<TargetNumber>(5).delaiNC, 6);
}

TEST_F(TargetNumberPlayTest, PointsOnOfferWaitOneSecondThenFallToTheFloor) {
    startGame(2, 1);
    Clip* bar = h->find("nombreCible.clipBonus");
    // Still inside the first second, so neither the points nor the bar may have moved.
    h->advance(0.9);
    EXPECT_EQ(text("nombreCible.NBpoints"), "500");
    EXPECT_DOUBLE_EQ(bar->scaleX(), 1);
    h->advance(2.6); // 2.5 s of the 5 s fall
    // 3.5 s have gone by, one of them the wait. Half of the fall from 500 to 100 is done, which
    // leaves 300; the margin allows for the size of the clock's steps.
    EXPECT_NEAR(text("nombreCible.NBpoints").toInt(), 300, 2);
    EXPECT_NEAR(bar->scaleX(), 0.5, 0.02);
    h->advance(4);
    EXPECT_EQ(text("nombreCible.NBpoints"), "100");
    EXPECT_FALSE(tn().affichePointsRunning());
    EXPECT_DOUBLE_EQ(bar->scaleX(), 0);

    // Made late, the target earns the floor; the next one starts from the top with a full bar.
    const QList<int> s = solution();
    for (int i : s)
        ASSERT_TRUE(h->click(box(i)));
    // At level 2 each box after the first adds 100 to the points on offer: one box earns 100 here,
    // two earn 200.
    EXPECT_EQ(tn().scoreNombreCible, 100 + 100 * (int(s.size()) - 1));
    EXPECT_EQ(text("nombreCible.NBpoints"), "500");
    EXPECT_DOUBLE_EQ(bar->scaleX(), 1);
}

TEST_F(TargetNumberPlayTest, AnyBoxesWhoseProductIsTheTargetCountWithExtraBoxRewards) {
    startGame(2, 1);
    // A target of 24 made with 2, 3 and 4.
    auto& boxes = tn().arrayBoites;
    const int vals[] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        // This changes the value the game multiplies, not the digit drawn on the box. The clicks
        // count with the new value.
        boxes[i].val = vals[i];
    }
    // The product goes 2, 6, 24, so it stays under the target until the third click and the
    // selection is not cancelled on the way.
    tn().produitCible = 24;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(h->click(box(i)));
    // No time is advanced before the clicks, so the full 500 points of the 5 s delay are still on
    // offer.
    EXPECT_EQ(tn().scoreNombreCible, 500 + 2 * 100);
    EXPECT_EQ(text("nombreCible.score"), "700");
    EXPECT_EQ(tn().boitesRestantes, 97);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boxes[i].etat, target_number::kUsed);
    // Used boxes fade out and no longer react.
    h->advance(1);
    EXPECT_DOUBLE_EQ(h->find(box(0) + ".fond")->alpha(), 0);
    // The click still finds the box, so it is the game that has to ignore it.
    ASSERT_TRUE(h->click(box(0)));
    EXPECT_EQ(boxes[0].etat, target_number::kUsed);
    EXPECT_TRUE(tn().arrayIndexBoitesEnCours.isEmpty());
}

TEST_F(TargetNumberPlayTest, DeselectingLowersTheProductAndOvershootingCancelsTheSelection) {
    startGame(2, 2);
    auto& boxes = tn().arrayBoites;
    for (int i = 0; i < 3; ++i)
        boxes[i].val = 9;
    // One 9 stays below 80 and two make 81, the smallest possible overshoot.
    tn().produitCible = 80;
    ASSERT_TRUE(h->click(box(0)));
    EXPECT_EQ(tn().produitCourant, 9);
    EXPECT_EQ(boxes[0].etat, target_number::kSelected);
    ASSERT_TRUE(h->click(box(0)));
    // A second click on a box takes its value out of the product again. The product of an empty
    // selection is 1, not 0, so that the next box can be multiplied in.
    EXPECT_EQ(tn().produitCourant, 1);
    EXPECT_EQ(boxes[0].etat, target_number::kIdle);

    ASSERT_TRUE(h->click(box(1)));
    // The colour fades in, so it is read after the fade and not right after the click.
    h->advance(0.4);
    EXPECT_EQ(fondColour(1), TargetNumber::color_box_click);
    ASSERT_TRUE(h->click(box(2))); // 81 > 80
    // The whole selection is dropped, the box that overshot included, and no points are taken
    // away.
    EXPECT_EQ(boxes[1].etat, target_number::kIdle);
    EXPECT_EQ(boxes[2].etat, target_number::kIdle);
    EXPECT_TRUE(tn().arrayIndexBoitesEnCours.isEmpty());
    EXPECT_EQ(tn().produitCourant, 1);
    EXPECT_EQ(tn().scoreNombreCible, 0);
    // The cancelled boxes first turn to the failed colour, and about a second later they are back
    // to the plain one.
    h->advance(0.35);
    EXPECT_EQ(fondColour(1), TargetNumber::color_box_failed);
    // The advances so far add up to 0.75 s, within the first second when the points stand still.
    // The next 1.2 s go past it, so the figure must drop unless the failure stopped the countdown.
    const int before = text("nombreCible.NBpoints").toInt();
    h->advance(1.2);
    EXPECT_EQ(fondColour(1), TargetNumber::color_box);
    EXPECT_EQ(fondColour(2), TargetNumber::color_box);
    EXPECT_LT(text("nombreCible.NBpoints").toInt(), before); // the countdown went on
}

TEST_F(TargetNumberPlayTest, AWholeGameEndsOnTheResultsWithTheSumOfThePointsWon) {
    startGame(1, 4);
    int expected = 0, targets = 0;
    // The limit of 200 keeps a broken game from looping for ever. A target uses at least one box,
    // so 100 boxes never need more than 100 targets.
    while (tn().boitesRestantes > 0 && targets < 200) {
        const QList<int> s = solution();
        ASSERT_FALSE(s.isEmpty()) << "target " << tn().produitCible << " cannot be made";
        ASSERT_LE(tn().produitCible, 50);
        // Level 1 with 10 s offers 100 points and adds 50 for each box after the first, so a pair
        // earns 150. Two ticks between targets leave the points no time to fall.
        expected += 100 + 50 * (int(s.size()) - 1);
        for (int i : s)
            ASSERT_TRUE(h->click(box(i)));
        h->ticks(2);
        ++targets;
    }
    EXPECT_EQ(tn().boitesRestantes, 0);
    EXPECT_EQ(tn().scoreNombreCible, expected);
    ASSERT_TRUE(h->find("nombreCible.bilan"));
    EXPECT_EQ(text("nombreCible.bilan.score"), QString::number(expected));
    EXPECT_EQ(text("nombreCible.bilan.niv"), "1");
    EXPECT_EQ(text("nombreCible.bilan.delai"), "10 s");
    // The results take over from here, so the button for leaving a running game is gone.
    EXPECT_FALSE(h->find("nombreCible.btQuitter")->isVisible());
    // The chronometer stopped with the grid.
    const QString duree = text("nombreCible.duree");
    // Were the chronometer still running, three seconds would show in the text.
    h->advance(3);
    EXPECT_EQ(text("nombreCible.duree"), duree);
    EXPECT_EQ(text("nombreCible.bilan.duree"), duree);
}

TEST_F(TargetNumberPlayTest, QuitWindowLeavesTheGameRunningAndQuittingRecordsNothing) {
    startGame(2, 2, /*pupil=*/true);
    // The points must already be falling when the window opens. During the first second they stand
    // still, and the comparison after the pause could not show that the game goes on.
    h->advance(2.2);
    ASSERT_TRUE(h->click("nombreCible.btQuitter"));
    h->advance(0.4);
    ASSERT_TRUE(h->find("fenExit"));
    // The boxes are out of reach under the shade.
    ASSERT_FALSE(h->click(box(0)) && tn().arrayBoites[0].etat == target_number::kSelected);
    const QString points = text("nombreCible.NBpoints"), duree = text("nombreCible.duree");
    h->advance(2);
    EXPECT_NE(text("nombreCible.NBpoints"), points);
    EXPECT_NE(text("nombreCible.duree"), duree);
    ASSERT_TRUE(h->click("fenExit.btContinuer"));
    h->advance(0.4);
    EXPECT_FALSE(h->find("fenExit"));
    EXPECT_FALSE(h->app().cache);
    EXPECT_EQ(tn().arrayBoites.size(), 100);
    // Making a target after the window has closed proves that the board takes clicks again.
    const QList<int> s = solution();
    for (int i : s)
        ASSERT_TRUE(h->click(box(i)));
    EXPECT_GT(tn().scoreNombreCible, 0);

    ASSERT_TRUE(h->click("nombreCible.btQuitter"));
    h->advance(0.4);
    ASSERT_TRUE(h->click("fenExit.btQuitter"));
    h->advance(0.4);
    EXPECT_FALSE(h->find("nombreCible"));
    EXPECT_FALSE(h->find("fenExit"));
    EXPECT_EQ(h->app().currentScreen(), 2);
    // Leaving must empty the box list and stop the countdown, since the board they belong to is
    // gone.
    EXPECT_TRUE(tn().arrayBoites.isEmpty());
    EXPECT_FALSE(tn().affichePointsRunning());
    // The list starts with a row that is not a game, so a size of 1 means that no game was
    // recorded, although points had been won.
    EXPECT_EQ(h->app().sgc().getScores("NC").size(), 1);
    h->advance(8); // nothing left running touches the gone board
}

TEST_F(TargetNumberPlayTest, OnlyIdleBoxesLightUpUnderThePointerAndTouchesSelectToo) {
    startGame(2, 2);
    auto& boxes = tn().arrayBoites;
    boxes[0].val = 9;
    boxes[1].val = 9;
    // Both boxes together make 81, well under 729, so the selection made below stays as it is.
    tn().produitCible = 81 * 9; // out of reach: nothing is made or overshot here
    ASSERT_TRUE(h->moveTo(box(0)));
    h->advance(0.4);
    EXPECT_EQ(fondColour(0), TargetNumber::color_box_over);
    ASSERT_TRUE(h->moveTo(box(1)));
    h->advance(0.4);
    // Moving on to box 1 must give box 0 its plain colour back, so at most one idle box is lit.
    EXPECT_EQ(fondColour(0), TargetNumber::color_box);
    EXPECT_EQ(fondColour(1), TargetNumber::color_box_over);

    // Box 1 is under the pointer when it is touched, so the selected colour has to win over the
    // hover colour.
    ASSERT_TRUE(h->tap(box(1)));
    h->advance(0.4);
    EXPECT_EQ(boxes[1].etat, target_number::kSelected);
    EXPECT_EQ(fondColour(1), TargetNumber::color_box_click);
    // A selected box keeps its colour when the pointer leaves it.
    ASSERT_TRUE(h->moveTo(box(2)));
    h->advance(0.4);
    EXPECT_EQ(fondColour(1), TargetNumber::color_box_click);
    EXPECT_EQ(tn().produitCourant, 9);
}
