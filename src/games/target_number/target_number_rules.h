#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

#include <QStringList>
#include <array>
#include <functional>

// The rules of the Target number game as plain values: delays and points,
// drawing a target from the free boxes, the points a made target earns, the
// badges a finished game wins and the history row it leaves.
namespace target_number {

inline constexpr int kBoxCount = 100;
inline constexpr int kColumns = 10;
inline constexpr int kMinValue = 2, kMaxValue = 9;
inline constexpr int kLevel1MaxTarget = 50;

// Box states.
inline constexpr int kIdle = 0, kSelected = 1, kUsed = 2;

// One row per delay switch position 1 to 4: the delay in seconds and the
// starting points at level 1 (times the level).
struct DelayRule {
    int delai;
    int bonusPerLevel;
};
inline constexpr std::array<DelayRule, 4> kDelays{{{5, 250}, {6, 200}, {8, 150}, {10, 100}}};
// The floor of the points on offer and the reward of each extra box, per level.
inline constexpr int kFloorPerLevel = 50;
// The points begin to fall after this wait.
inline constexpr double kWaitSeconds = 1.0;

// Positions out of range fall back to the default position 2.
int getDelai(int delaiNum);
int getBonus(int delaiNum, int level);
int floorPoints(int level);

// The points a target made with `boxes` boxes earns when `shown` points were on offer.
int bonusCourant(int shown, int boxes, int level);
// The points on offer `t` seconds after a target was shown (before rounding).
double pointsOnOffer(double t, int delaiNum, int level);
// Nearest whole number, halves upwards.
int roundHalfUp(double v);

// A box's centre in the board's units.
double boxX(int index);
double boxY(int index);

// A target drawn from the boxes: `values` and `etats` in grid order, `random`
// in [0, 1). Returns the target; with no free box, 0.
using RandomFn = std::function<double()>;
int creatCibleLevel1(const QList<int>& values, const QList<int>& etats, const RandomFn& random);
int creatCibleLevel2(const QList<int>& values, const QList<int>& etats, const RandomFn& random);
int createCible(int level, const QList<int>& values, const QList<int>& etats, const RandomFn& random);

// The product of the numbers at `indices` (1 when empty).
int produit(const QList<int>& values, const QList<int>& indices);

// Score badges 1 to 4 by threshold; games-played badges by the history's rows
// before this game's row (sentinel included).
struct ScoreBadgeRule {
    int badge;
    int minScore;
};
inline constexpr ScoreBadgeRule kScoreBadgesNC[] = {{1, 5000}, {2, 12000}, {3, 18000}, {4, 24000}};
struct GamesPlayedRule {
    int rowsBefore;
    int badge;
};
inline constexpr GamesPlayedRule kGamesPlayedNC[] = {{10, 5}, {25, 6}, {50, 7}, {75, 8}};
inline constexpr int kGameNumberNC = 2;

// The badges won, in the order announced.
QList<int> nouveauxBadgesNC(const QJsonArray& badges, int score, int historyRows);
// The labels of score badges 1 to 4, from their thresholds ("5 000 points").
QStringList scoreBadgeLabelsNC();
// What wins each of the eight badges, as the pupil's badges page says it.
QStringList badgeGoalsNC();
// "6 s".
QString delaiText(int delai);
// Date, level, delay text, score.
QJsonArray historyRowNC(const QString& date, int level, const QString& delai, int score);

} // namespace target_number
