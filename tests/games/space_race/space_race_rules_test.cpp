/*
 * Checks the race's rules as plain functions, with no app running: the pools of wrong answers, the
 * proposals drawn from them, the order in which each seat reads the questions, and the life icons,
 * winner and result texts. The pools are first compared as exact lists, and the tests after that
 * use poolValeursProd as the reference for random draws. The winner is checked for one player's
 * score through vainqueur, then for both seats at one moment through decision. The last tests
 * build the drawn route and pieces and check their geometry, child names and frame counts.
 */
#include "engine/random.h"
#include "games/space_race/space_race_assets.h"
#include "games/space_race/space_race_rules.h"

#include "engine/clip.h"
#include "ui/assets.h"

#include <gtest/gtest.h>

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

using namespace space_race;

// The expected lists read, for a x b = c, as c - b, c + b, c - a, c + a, then c + 1 to c + 4, then
// c - 1 down to c - 4. For 7 x 3 that gives 18, 24, 14, 28, then 22 to 25, then 20 to 17.
TEST(SpaceRaceRules, PoolsOfProductsKeepTheirOrderAndDropValuesNotAboveZero) {
    // Two equal wrong values for 7 x 3; 0 for 2 x 1; c - 3 = 0 dropped for 3 x 1.
    EXPECT_EQ(poolValeursProd(7, 3, 21), (QList<int>{18, 24, 14, 28, 22, 23, 24, 25, 20, 19, 18, 17}));
    // The 0 here is c - a = 2 - 2, which stays in the list; the run going down from c stops at 1,
    // because its next value, 2 - 2, is dropped.
    EXPECT_EQ(poolValeursProd(2, 1, 2), (QList<int>{1, 3, 0, 4, 3, 4, 5, 6, 1}));
    EXPECT_EQ(poolValeursProd(3, 1, 3), (QList<int>{2, 4, 0, 6, 4, 5, 6, 7, 2, 1}));
    // Neighbours lie within 3 of the factor, without the factor itself and without values below 1,
    // so 1 has just three of them and 7 has six.
    EXPECT_EQ(poolFacteursProche(1), (QList<int>{2, 3, 4}));
    EXPECT_EQ(poolFacteursProche(2), (QList<int>{1, 3, 4, 5}));
    EXPECT_EQ(poolFacteursProche(7), (QList<int>{4, 5, 6, 8, 9, 10}));
}

// The fixed seed makes the 200 rounds the same on each run, so the check on answer places at the
// end cannot fail by chance from one run to the next.
TEST(SpaceRaceRules, ProposalsHoldTheAnswerOnceAndThreeValuesOfThePool) {
    engine::Random random(3);
    std::set<int> answerPlaces;
    for (int round = 0; round < 200; ++round) {
        const QList<int> prod = findValeursProd(7, 3, 21, random);
        ASSERT_EQ(prod.size(), 4);
        EXPECT_EQ(prod.count(21), 1);
        answerPlaces.insert(int(prod.indexOf(21)));
        // A fresh copy for each round, because the loop below takes values out of it.
        QList<int> pool = poolValeursProd(7, 3, 21);
        for (int v : prod) {
            if (v == 21) continue;
            // Each value found is removed, so a wrong value may appear among the proposals as
            // often as the pool holds it: 18 and 24 twice, 14 once.
            ASSERT_TRUE(pool.removeOne(v)) << v << " is not left in the pool";
        }
        // The pool of 1 has exactly three values, so every draw must use them all and the set is
        // known whatever the random order.
        const QList<int> one = findFacteursProche(1, random);
        EXPECT_EQ(std::set<int>(one.begin(), one.end()), (std::set<int>{1, 2, 3, 4}));
        const QList<int> seven = findFacteursProche(7, random);
        // A set drops duplicates, so a size of 4 means that the four factors differ, unlike
        // products, which may repeat.
        EXPECT_EQ(std::set<int>(seven.begin(), seven.end()).size(), 4u);
        EXPECT_TRUE(seven.contains(7));
        for (int v : seven)
            EXPECT_TRUE(v >= 4 && v <= 10) << v;
    }
    // The answer is not always on the same button.
    EXPECT_EQ(answerPlaces.size(), 4u);
}

// The form decides which pool is used: when it hides a factor the proposals stay within 3 of that
// factor, and when it hides the product they come from the product pool.
TEST(SpaceRaceRules, AFactorAskedGetsItsNeighboursAndAProductTheNearProducts) {
    const Question q{QStringLiteral("7"), QStringLiteral("3"), 21};
    engine::Random random(1);
    const QList<int> forFirst = propositions(exercise::formFor(0, 1, 1, q), q, random);
    EXPECT_TRUE(forFirst.contains(7));
    for (int v : forFirst)
        EXPECT_LE(std::abs(v - 7), 3);
    // With these arguments the product 21 is the hidden value, so each other proposal must still
    // be in the pool when it is taken out.
    const QList<int> forProduct = propositions(exercise::formFor(1, 0, 0, q), q, random);
    EXPECT_TRUE(forProduct.contains(21));
    QList<int> pool = poolValeursProd(7, 3, 21);
    for (int v : forProduct)
        EXPECT_TRUE(v == 21 || pool.removeOne(v)) << v;
}

// Player 2's entry is 22 minus his question number, so his first question is entry 22 and his
// question 21 is entry 1. The list therefore needs at least 23 entries.
TEST(SpaceRaceRules, PlayersReadTheListFromBothEnds) {
    EXPECT_EQ(entreeQuestion(1, 0), 0);
    EXPECT_EQ(entreeQuestion(1, 21), 21);
    EXPECT_EQ(entreeQuestion(2, 0), 22);
    EXPECT_EQ(entreeQuestion(2, 21), 1);
}

// The expected looks match rounding 13 x r to the nearest whole number and adding 1: 0.038 gives
// 0.494 and look 1, 0.039 gives 0.507 and look 2, 0.96 gives 12.48 and look 13.
TEST(SpaceRaceRules, LooksLivesWinnerAndLoserText) {
    // Looks 1 and 14 take half a slice of r each.
    for (auto [r, look] : {std::pair{0.0, 1}, {0.038, 1}, {0.039, 2}, {0.5, 8}, {0.96, 13}, {0.9999, 14}})
        EXPECT_EQ(lookFromRandom(r), look) << r;
    struct Vie {
        int lives, k, frame;
    };
    // Frame 2 is a lost life, and icons go out from icon 1 upwards: with 1 life left, icon 2 is
    // out and icon 3 is still lit.
    for (const Vie& v : {Vie{3, 1, 1}, Vie{2, 1, 2}, Vie{2, 2, 1}, Vie{1, 2, 2}, Vie{1, 3, 1}, Vie{0, 3, 2}})
        EXPECT_EQ(frameVie(v.k, v.lives), v.frame) << v.lives << " lives, icon " << v.k;
    struct Win {
        int current, player, steps, lives, winner;
    };
    // A winner already set is kept whatever follows. Otherwise 20 steps give the win to the player
    // himself and 0 lives give it to the other one.
    for (const Win& w : {Win{0, 1, 19, 3, 0}, Win{0, 1, 20, 1, 1}, Win{0, 2, 20, 3, 2}, Win{0, 2, 4, 0, 1},
                         Win{0, 1, 0, 0, 2}, Win{2, 2, 3, 0, 2}, Win{1, 2, 20, 3, 1}})
        EXPECT_EQ(vainqueur(w.current, w.player, w.steps, w.lives), w.winner)
            << w.current << " " << w.player << " " << w.steps << " " << w.lives;
    const QString earth =
        QStringLiteral(" Votre adversaire a atteint la Terre avant vous...\nIl faut être plus rapide !");
    const QString pilots =
        QStringLiteral(" Tous vos pilotes ont été éliminés...\nIl faudrait réviser encore les tables !");
    // The two arguments are the lives of both players; a zero on either side selects the text
    // about the pilots, otherwise the race ended at the Earth.
    EXPECT_EQ(texteLoose(3, 1), earth);
    EXPECT_EQ(texteLoose(0, 2), pilots);
    EXPECT_EQ(texteLoose(2, 0), pilots);
}

// Here both seats are judged together, so two arrivals or two explosions make a draw instead of
// favouring the one handled first.
TEST(SpaceRaceRules, OneMomentDecidesTheSameWhateverTheOrderOfItsAnswers) {
    struct Case {
        int current;
        std::array<bool, 2> arrived, exploded;
        int winner;
    } cases[] = {
        {0, {false, false}, {false, false}, 0},
        {0, {true, false}, {false, false}, 1},
        {0, {false, true}, {false, false}, 2},
        {0, {true, true}, {false, false}, kEgalite},
        {0, {false, false}, {true, false}, 2},
        {0, {false, false}, {false, true}, 1},
        {0, {false, false}, {true, true}, kEgalite},
        {0, {true, false}, {false, true}, 1}, // at the Earth as the other falls
        {0, {false, true}, {true, false}, 2},
        {2, {true, false}, {false, false}, 2}, // decided before: it stays
        {1, {false, false}, {true, false}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decision(c.current, c.arrived, c.exploded), c.winner)
            << c.current << " " << c.arrived[0] << c.arrived[1] << " " << c.exploded[0] << c.exploded[1];
        // The same moment read the other way round names the other seat.
        const int mirrored = c.winner == 1 ? 2 : c.winner == 2 ? 1 : c.winner;
        // Rows with a winner already set are left out, since that winner stays the same when the
        // seats are swapped.
        if (c.current == 0) {
            EXPECT_EQ(decision(0, {c.arrived[1], c.arrived[0]}, {c.exploded[1], c.exploded[0]}), mirrored);
        }
    }
}

// The steps and lives choose the wording: the winner reads that both ships exploded when both life
// counts are 0, and a draw names the Earth or the explosions in the same way.
TEST(SpaceRaceRules, TheWinnersPanelSaysHowTheRaceEnded) {
    struct Case {
        int winPlayer, steps1, steps2, lives1, lives2;
        TexteWin expected;
    } cases[] = {
        {1, 20, 12, 2, 1, {"Victoire !", "Ta fusée a gagné la course !"}},
        {2, 5, 9, 0, 3, {"Victoire !", "Ta fusée a gagné la course !"}},
        {2,
         5,
         9,
         0,
         0,
         {"Victoire !", "Les deux fusées ont explosé, mais la tienne a tenu plus longtemps !"}},
        {kEgalite, 20, 20, 1, 3, {"Égalité !", "Vos deux fusées ont atteint la Terre en même temps !"}},
        {kEgalite, 7, 4, 0, 0, {"Égalité !", "Vos deux fusées ont explosé en même temps !"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texteWin(c.winPlayer, c.steps1, c.steps2, c.lives1, c.lives2), c.expected) << c.winPlayer;
}

// The headings table and the drawn route agree: at each step the ship points
// the way the route goes there (heading 0 is up, angles clockwise).
TEST(SpaceRaceRules, HeadingsFollowTheRouteOfTheStepMarks) {
    // Index 0 is the starting point and indexes 1 to kSteps are the marks, so the array must hold
    // kSteps + 1 points.
    const auto pos = art::stepPositions();
    for (int s = 1; s <= kSteps; ++s) {
        // The direction at a mark is taken from the mark before it to the one after it, which
        // smooths the bends; the last mark has no next one and uses its final leg alone.
        const QPointF a = pos[size_t(s - 1)], b = pos[size_t(std::min(s + 1, kSteps))];
        const QPointF d = b - a;
        // Stage y grows downwards, hence the minus sign: a move straight up gives 0 degrees and a
        // move to the right gives 90.
        const double heading = qRadiansToDegrees(std::atan2(d.x(), -d.y()));
        double diff = std::fmod(std::abs(heading - arrayRotationShip[size_t(s)]), 360.0);
        // Takes the shorter way round the circle, so headings of 350 and 10 differ by 20 and not
        // by 340.
        diff = std::min(diff, 360 - diff);
        EXPECT_LE(diff, 25) << "step " << s << " goes at " << heading;
    }
    // Steps are evenly spread: no two marks closer than 40 units or farther than 70.
    for (int s = 1; s <= kSteps; ++s) {
        const QPointF d = pos[size_t(s)] - pos[size_t(s - 1)];
        const double len = std::hypot(d.x(), d.y());
        EXPECT_GT(len, 40) << s;
        EXPECT_LT(len, 70) << s;
    }
}

// Code and tests reach these children by path, so a renamed or missing one is reported here with
// its asset and path.
TEST(SpaceRaceAssets, EveryPieceHasItsNamedChildrenAndFrames) {
    struct Expected {
        const char* asset;
        std::vector<std::pair<QString, int>> children; // path, frames (0: not checked)
    };
    // The order of the rows matters: the loop below adds the track pieces to table[1], which must
    // remain "Course".
    std::vector<Expected> table = {
        {"OptionDuo3",
         {{"btDemarrer", 0},
          {"btBack", 0},
          {"btDisabled", 0},
          {"btAll", 0},
          {"btNo", 0},
          {"btAlea", 0},
          {"alertNBTables", 4},
          {"selectType.bt01", 0},
          {"selectType.bt02", 0},
          {"selectType.direct", 2},
          {"selectType.indirect", 2},
          {"selectType.pulse", 0},
          {"coche2", 0},
          {"coche13", 0}}},
        {"Course", {{"btQuitter", 0}}},
        {"SpaceRep",
         {{"bt01.val", 0},
          {"bt02.val", 0},
          {"bt03.val", 0},
          {"bt04.val", 0},
          {"vie1", 2},
          {"vie2", 2},
          {"vie3", 2}}},
        {"ZoneSpace", {{"val1", 0}, {"val2", 0}, {"rep", 0}}},
        {"SpaceWin", {{"btPlayAgain", 0}, {"btGoBackMenu", 0}}},
        {"SpaceLoose", {{"val", 0}}},
    };
    for (int t = 1; t <= 2; ++t) {
        const QString track = QStringLiteral("trajet%1").arg(t);
        // The ship needs one frame for each look, so this count is tied to art::kLooksCount.
        table[1].children.push_back({track + ".ship", art::kLooksCount});
        table[1].children.push_back({track + ".ship.reacteur", 0});
        for (int s = 1; s <= kSteps; ++s)
            table[1].children.push_back({track + QStringLiteral(".p%1").arg(s), 0});
    }
    for (const auto& e : table) {
        std::unique_ptr<engine::Clip> clip(assets::make(e.asset));
        ASSERT_NE(clip, nullptr) << e.asset;
        for (const auto& [path, frames] : e.children) {
            engine::Clip* c = clip->child(path);
            ASSERT_NE(c, nullptr) << e.asset << " lacks " << path.toStdString();
            if (frames) {
                EXPECT_EQ(c->totalFrames(), frames) << e.asset << "." << path.toStdString();
            }
        }
    }
    std::unique_ptr<engine::Clip> options(assets::make("OptionDuo3"));
    EXPECT_EQ(options->child("btRegle"), nullptr); // the race has no rules pages
    // This piece is built by its own function and not by asset name, so it is checked apart from
    // the table.
    std::unique_ptr<engine::Clip> wait(art::makeSpaceWait());
    for (int i = 1; i <= art::kWaitSegments; ++i)
        EXPECT_NE(wait->child(QStringLiteral("c%1").arg(i)), nullptr) << i;
}
