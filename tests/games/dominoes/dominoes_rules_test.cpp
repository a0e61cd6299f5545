/*
 * Pins the rules of the dominoes game with fixed figures: which tracks can be started, where slots
 * and waiting dominoes lie, how the chain is built and checked, and what a game earns in points
 * and badges. The functions are called directly, with no stage or running game. Most tests walk a
 * table of cases chosen on both sides of a limit, so a changed threshold shows up as one failing
 * row. Track geometry is tested by relations between neighbouring slots as well as by expected
 * angles, while the reserve is compared with exact coordinates.
 */
#include "games/dominoes/dominoes_rules.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <QtMath>

#include <map>

#include <cmath>

using namespace dominoes;

namespace {

// A slot's x and y are its centre, so half the size is taken off each way. At 90 and 270 degrees
// the domino stands upright and its length becomes the height.
QRectF slotBox(const Slot& s) {
    const bool vertical = s.tourne == 90 || s.tourne == 270;
    const double w = vertical ? kDominoThickness : kDominoLength,
                 h = vertical ? kDominoLength : kDominoThickness;
    return {s.x - w / 2, s.y - h / 2, w, h};
}

} // namespace

TEST(DominoesRules, StartNeedsOneTableFor10TwoFor14ThreeFor18) {
    struct Case {
        int tables, nb;
        bool ok;
    };
    const Case cases[] = {{0, 10, false}, {0, 18, false}, {1, 10, true},  {1, 14, false}, {1, 18, false},
                          {2, 10, true},  {2, 14, true},  {2, 18, false}, {3, 18, true},  {12, 14, true}};
    for (const Case& c : cases)
        EXPECT_EQ(startAvailable(c.tables, c.nb), c.ok) << c.tables << " tables, " << c.nb;
    // Track positions count from 1, so 14 is the second and 18 the third.
    EXPECT_EQ(nbDominosAt(2), 14);
    EXPECT_EQ(positionOf(18), 3);
}

// The angle table of each track, and track that touch end to end without
// overlapping: each slot's calc half meets the next slot's res half.
TEST(DominoesRules, TracksAreClosedChainsWithTheirAngles) {
    const std::map<int, std::vector<int>> angles = {
        {10, {0, 0, 0, 90, 180, 180, 180, 180, 270, 0}},
        {14, {0, 0, 0, 0, 0, 90, 90, 180, 180, 180, 180, 180, 270, 270}},
        {18, {0, 0, 90, 0, 0, 270, 0, 0, 90, 90, 180, 180, 180, 180, 180, 180, 270, 270}}};
    for (const auto& [n, expected] : angles) {
        const QList<Slot> track = trackSlots(n);
        ASSERT_EQ(track.size(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(track[i].tourne, expected[i]) << "piste_" << n << " slot " << i + 1;
            // The calc end of slot i (the side its angle points to) and the
            // res end of the next slot: the two halves share an edge.
            const Slot& a = track[i];
            // The modulo pairs the last slot with the first, which is what proves the chain closed
            // and not just continuous.
            const Slot& b = track[(i + 1) % n];
            const double ra = qDegreesToRadians(double(a.tourne)), rb = qDegreesToRadians(double(b.tourne));
            // Each half is centred half a unit from the domino's centre, the calc half along the
            // angle and the res half against it. Stage y grows downwards, so 90 degrees points
            // down.
            const QPointF calcA(a.x + std::cos(ra) * kUnit / 2, a.y + std::sin(ra) * kUnit / 2);
            const QPointF resB(b.x - std::cos(rb) * kUnit / 2, b.y - std::sin(rb) * kUnit / 2);
            const QPointF d = calcA - resB;
            // The sum alone would also accept a diagonal offset of half a unit each way; the
            // overlap check below rules that out. The tolerance absorbs the rounding of sine and
            // cosine.
            EXPECT_NEAR(std::abs(d.x()) + std::abs(d.y()), kUnit, 1e-9)
                << "piste_" << n << ": slot " << i + 1 << " does not touch the next";
            for (int j = 0; j < n; ++j)
                if (j != i) {
                    const QRectF o = slotBox(track[i]).intersected(slotBox(track[j]));
                    // Boxes that touch may intersect in a sliver by rounding, so one side of the
                    // intersection being nil is enough.
                    EXPECT_TRUE(o.width() <= 1e-9 || o.height() <= 1e-9)
                        << n << ": " << i + 1 << "/" << j + 1;
                }
        }
    }
    // Each domino covers two unit squares. A border of 8 by 4 has 20 squares, just right for 10
    // dominoes, and 10 by 6 has 28 for 14. A border of 12 by 6 has only 32, so the 18 dominoes use
    // their 4 extra squares in the dip along one side.
    EXPECT_EQ(trackSize(10), QSizeF(8 * kUnit, 4 * kUnit));
    EXPECT_EQ(trackSize(14), QSizeF(10 * kUnit, 6 * kUnit));
    EXPECT_EQ(trackSize(18), QSizeF(12 * kUnit, 6 * kUnit));
}

TEST(DominoesRules, ReservePositionsFollowTheLayoutTables) {
    struct Case {
        int n;
        ReserveFrame f;
        std::vector<QPointF> expected;
    };
    // The two middle columns lie evenly about x = 600, at about 506.67 and 693.33: dominoes 160
    // wide with a gap of 80 / 3 between them.
    const double p0 = 600 - 80 - 80.0 / 6, p1 = p0 + 160 + 80.0 / 3;
    const Case cases[] = {
        {10,
         {600, 450, 960, 480, 192, 96, 768},
         {{216, 152.64},
          {472, 152.64},
          {728, 152.64},
          {984, 152.64},
          {372, 394},
          {600, 394},
          {828, 394},
          {372, 506},
          {600, 506},
          {828, 506}}},
        {14,
         {600, 450, 1000, 600, 160, 80, 768},
         {{312, 306},
          {504, 306},
          {696, 306},
          {888, 306},
          {312, 402},
          {504, 450},
          {696, 450},
          {888, 402},
          {312, 498},
          {888, 498},
          {312, 594},
          {504, 594},
          {696, 594},
          {888, 594}}},
        {18,
         {600, 450, 1200, 600, 160, 80, 768},
         {{p0, 182},
          {p1, 182},
          {200, 282},
          {p0, 282},
          {p1, 282},
          {1000, 282},
          {200, 374},
          {1000, 374},
          {200, 466},
          {410, 466},
          {600, 466},
          {790, 466},
          {1000, 466},
          {200, 558},
          {410, 558},
          {600, 558},
          {790, 558},
          {1000, 558}}},
    };
    for (const Case& c : cases) {
        const QList<QPointF> got = reservePositions(c.n, c.f);
        ASSERT_EQ(got.size(), c.n);
        for (int k = 0; k < c.n; ++k) {
            // Places are compared by index, so the same points in another order fail.
            EXPECT_NEAR(got[k].x(), c.expected[k].x(), 1e-9) << c.n << " place " << k;
            EXPECT_NEAR(got[k].y(), c.expected[k].y(), 1e-9) << c.n << " place " << k;
        }
    }
    // Ten: the row above spans the track's width exactly.
    const ReserveFrame f{683, 453, 973, 486, 194, 97, 768};
    // Uneven sizes test the rule itself and not the round figures above: the outer edges must fall
    // at 683 ± 486.5.
    const QList<QPointF> r = reservePositions(10, f);
    EXPECT_NEAR(r[0].x() - f.w / 2, f.X - f.TW / 2, 1e-9);
    EXPECT_NEAR(r[3].x() + f.w / 2, f.X + f.TW / 2, 1e-9);
    // Both points are centred across the stage. With 14 dominoes the point is at mid-height, 384;
    // with 18 it is 60 lower.
    EXPECT_EQ(startPoint(18, 1366, 768, 40), QPointF(683, 444));
    EXPECT_EQ(startPoint(14, 1366, 768, 40), QPointF(683, 384));
}

TEST(DominoesRules, ChainPutsEachResultNextToItsCalculation) {
    const QStringList calc{"2 × 3", "2 × 4", "2 × 5"};
    const QList<int> prod{6, 8, 10};
    // Domino k carries product k and the calculation of k + 1, so solving a domino names the one
    // to lay after it.
    const QList<Piece> c = makeChain(calc, prod, 3);
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].res, 6);
    EXPECT_EQ(c[0].calc, "2 × 4"); // its product is on domino 1
    EXPECT_EQ(c[2].calc, "2 × 3"); // the last closes the loop
    // Three calculations cannot fill four dominoes, and the result is an empty list, not a shorter
    // chain.
    EXPECT_TRUE(makeChain(calc, prod, 4).isEmpty());
}

TEST(DominoesRules, VerificationAcceptsTheChainFromAnySlotOnly) {
    struct Case {
        QList<int> nums;
        bool right;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, true},       {{3, 4, 0, 1, 2}, true}, // started elsewhere
        {{4, 3, 2, 1, 0}, false},                               // the reverse way
        {{0, 2, 1, 3, 4}, false},                               // two swapped
        {{1, 2, 3, 4, -1}, false}, // no domino 0: an empty slot never passes for it
        {{-1, -1, -1, -1, -1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chainRight(c.nums), c.right);
    EXPECT_EQ(rotatedToZero({2, 0, 1}), (QList<int>{0, 1, 2}));
    // With no 0 to start from, the list comes back unchanged.
    EXPECT_EQ(rotatedToZero({2, 1}), (QList<int>{2, 1}));
    // Here each value is the slot a domino lies in, counted from 1, and 0 is no slot. Only a full
    // layout is asked for, not a right one.
    EXPECT_TRUE(layoutComplete({3, 1, 2}, 3));
    EXPECT_FALSE(layoutComplete({3, 3, 2}, 3)); // two in one slot, one empty
    EXPECT_FALSE(layoutComplete({3, 0, 2}, 3));
}

TEST(DominoesRules, ScoreRewardsFewTriesAndShortTimes) {
    struct Case {
        int n, essais, t, score;
    };
    // Time and tries add up separately. With 10 dominoes the first try is worth 5000 and the bonus
    // falls from 4500 at 0 s to 2500 at 40 s and nothing at 90 s; at 200 s it takes nothing away.
    // With 14, the fifth try leaves only the 8125 of time.
    const Case cases[] = {
        {10, 1, 90, 5000},  {10, 1, 200, 5000}, {10, 1, 0, 9500},   {10, 1, 40, 7500},
        {14, 5, 30, 8125},  {14, 1, 30, 15125}, {14, 4, 138, 2825}, {14, 1, 139, 7000},
        {18, 2, 60, 19200}, {18, 3, 180, 5400}, {18, 9, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreD(c.n, c.essais, c.t), c.score)
            << c.n << " in " << c.essais << " tries, " << c.t << " s";
}

TEST(DominoesRules, BadgesByScoreSpeedAllTablesAndGamesPlayed) {
    const QJsonArray none{3, 0, 0, 0, 0, 0, 0, 0, 0};
    const QJsonArray first{3, 1, 0, 0, 0, 1, 0, 0, 0};
    struct Case {
        QJsonArray badges;
        Game game;
        int rows;
        QList<int> won;
    };
    // One figure moves at a time: at 14 dominoes, 30 s wins badge 3 and 31 s does not, nor does 20
    // s with eleven tables. Ten dominoes in 10 s on twelve tables win no speed badge, and an
    // eleventh game brings nothing. The lists must match in order too.
    const Case cases[] = {
        {none, {15125, 14, 30, 12}, 1, {1, 3}},    {none, {15050, 14, 31, 12}, 1, {1}},
        {none, {23000, 18, 40, 11}, 1, {1, 2}}, // eleven tables: never badge 4
        {none, {22000, 18, 50, 12}, 1, {1, 2, 4}}, {none, {7500, 14, 20, 11}, 1, {}},
        {first, {16000, 10, 10, 12}, 10, {5}}, // badge 1 held; the 10th game
        {first, {1000, 10, 10, 1}, 25, {6}},       {none, {1000, 10, 10, 1}, 11, {}},
        {none, {18000, 10, 0, 3}, 75, {1, 2, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nouveauxBadgesD(c.badges, c.game, c.rows), c.won) << c.game.score << " " << c.rows;
}

TEST(DominoesRules, ScoreRowHoldsTheTablesAsAList) {
    const QJsonArray row = scoreRowD("23/12/2026", {2, 5, 7}, 14, 2, 9000);
    // The tables stay nested as one element, so the fields after them keep their index however
    // many tables were chosen.
    EXPECT_EQ(row, (QJsonArray{"23/12/2026", QJsonArray{2, 5, 7}, 14, 2, 9000}));
    EXPECT_EQ(tablesText({2, 5, 7}), "2,5,7");
}
