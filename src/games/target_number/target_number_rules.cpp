/*
 * Works out targets, points, badges and the history row from its arguments alone and keeps no
 * state between calls. createCible chooses the drawing method for the level; both count the free
 * boxes first, then multiply two of them or, when one box is left, return its own number. The
 * points on offer run from getBonus down to floorPoints, and bonusCourant adds the reward for
 * extra boxes. The badge texts are built from the same tables that decide the wins.
 */
#include "games/target_number/target_number_rules.h"

#include "games/common/solo_badges.h"

#include "ui/badges.h"
#include <algorithm>
#include <cmath>

namespace target_number {

namespace {

// Positions count from 1. A position such as 0 or 5 gets the second row: 6 s and 200 points per
// level.
const DelayRule& rule(int delaiNum) {
    if (delaiNum < 1 || delaiNum > int(kDelays.size())) delaiNum = 2;
    return kDelays[delaiNum - 1];
}

int below(const RandomFn& random, int n) {
    const int i = int(std::floor(random() * n));
    return std::clamp(i, 0, n - 1);
}

// Draws places among the 100 until one is free and not `except`.
int drawFree(const QList<int>& etats, const RandomFn& random, int except) {
    // Ends only if a free box other than `except` exists, so callers check countFree first and
    // draw a second box only when at least two are free.
    for (;;) {
        const int i = below(random, int(etats.size()));
        if (etats[i] == kIdle && i != except) return i;
    }
}

// The free boxes, and the first of them in grid order.
int countFree(const QList<int>& etats, int* first) {
    int n = 0;
    *first = -1;
    for (int i = 0; i < etats.size(); ++i)
        if (etats[i] == kIdle) {
            if (*first < 0) *first = i;
            ++n;
        }
    return n;
}

} // namespace

int getDelai(int delaiNum) {
    return rule(delaiNum).delai;
}

int getBonus(int delaiNum, int level) {
    return rule(delaiNum).bonusPerLevel * level;
}

int floorPoints(int level) {
    return kFloorPerLevel * level;
}

int bonusCourant(int shown, int boxes, int level) {
    // With 3 boxes at level 2 and 120 points shown: 120 + 2 * 100 = 320. The max keeps zero boxes
    // from taking points away.
    return shown + std::max(0, boxes - 1) * floorPoints(level);
}

double pointsOnOffer(double t, int delaiNum, int level) {
    const double bonus = getBonus(delaiNum, level), floor = floorPoints(level);
    const double fall = t - kWaitSeconds;
    if (fall <= 0) return bonus;
    const double d = getDelai(delaiNum);
    if (fall >= d) return floor;
    // A straight line: at position 2, level 1, t = 4 gives a fall of 3 s out of 6, so 200 - 150 *
    // 3 / 6 = 125.
    return bonus - (bonus - floor) * fall / d;
}

int roundHalfUp(double v) {
    return int(std::floor(v + 0.5));
}

double boxX(int index) {
    return -100 + 61 * (index % kColumns);
}

double boxY(int index) {
    return -274 + 61 * (index / kColumns);
}

int creatCibleLevel1(const QList<int>& values, const QList<int>& etats, const RandomFn& random) {
    int first = -1;
    const int free = countFree(etats, &first);
    if (free == 0) return 0;
    if (free == 1) return values[first];
    const int a = drawFree(etats, random, -1);
    int target = kLevel1MaxTarget + 1, tries = 0;
    while (target > kLevel1MaxTarget) {
        // The first box stays and up to free - 1 partners are tried, possibly the same one twice.
        // After that its own number is the target, which ends the loop because kMaxValue is below
        // the limit.
        if (tries < free - 1) {
            const int b = drawFree(etats, random, a);
            target = values[a] * values[b];
            ++tries;
        } else {
            target = values[a];
        }
    }
    return target;
}

int creatCibleLevel2(const QList<int>& values, const QList<int>& etats, const RandomFn& random) {
    int first = -1;
    const int free = countFree(etats, &first);
    if (free == 0) return 0;
    if (free == 1) return values[first];
    const int a = drawFree(etats, random, -1);
    const int b = drawFree(etats, random, a);
    return values[a] * values[b];
}

int createCible(int level, const QList<int>& values, const QList<int>& etats, const RandomFn& random) {
    return level == 1 ? creatCibleLevel1(values, etats, random) : creatCibleLevel2(values, etats, random);
}

int produit(const QList<int>& values, const QList<int>& indices) {
    int p = 1;
    // An index outside the list counts as 1 and leaves the product unchanged.
    for (int i : indices)
        p *= values.value(i, 1);
    return p;
}

QList<int> nouveauxBadgesNC(const QJsonArray& badges, int score, int historyRows) {
    QList<int> won;
    for (const auto& r : kScoreBadgesNC)
        if (score >= r.minScore && !results::badgeWon(badges, r.badge)) won << r.badge;
    // Equality, without a look at `badges`: the sentinel and nine earlier games make 10 rows, so
    // badge 5 comes with the tenth game and not again at 11 rows.
    for (const auto& r : kGamesPlayedNC)
        if (historyRows == r.rowsBefore) won << r.badge;
    return won;
}

QStringList scoreBadgeLabelsNC() {
    QStringList out;
    for (const auto& r : kScoreBadgesNC)
        out << assets::thresholdLabel(r.minScore);
    return out;
}

QStringList badgeGoalsNC() {
    QStringList out;
    for (const auto& r : kScoreBadgesNC)
        out << QStringLiteral("Fais %1 points").arg(assets::groupedNumber(r.minScore));
    for (const auto& r : kGamesPlayedNC)
        out << assets::gamesPlayedGoal(r.rowsBefore);
    return out;
}

QString delaiText(int delai) {
    return QString::number(delai) + QStringLiteral(" s");
}

QJsonArray historyRowNC(const QString& date, int level, const QString& delai, int score) {
    return QJsonArray{date, level, delai, score};
}

} // namespace target_number
