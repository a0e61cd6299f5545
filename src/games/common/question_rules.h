#pragma once

#include "games/common/question.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace engine {
class Random;
}

namespace exercise {

inline constexpr int kFirstMultiplier = 1;
inline constexpr int kLastMultiplier = 10;
// Between the two factors of a calculation: a space, U+00D7, a space.
inline const QString kTimes = QStringLiteral(" \u00D7 ");

// Calculations in step with their products, position by position.
struct Calculs {
    QStringList calcul;
    QList<int> produit;
    bool operator==(const Calculs&) const = default;
};

QString calculText(int table, int multiplier);
// Every table of `tables`, in its order, by 1 to 10.
Calculs makeCalculs(const QList<int>& tables);
// Keeps the first calculation of each product, in order.
Calculs withoutRepeatedProducts(const Calculs& in);
// Draws the entries one at a time, uniformly among those left, into a new
// list; `in` is left empty. Every order is equally likely.
Calculs drawShuffled(Calculs& in, engine::Random& random);
// The questions of a game of `nbQuestions` on `nbTables` tables: the products
// by 1, then by 10, are dropped while at least nbQuestions + nbTables remain.
QList<Question> makeQuestions(const Calculs& shuffled, int nbQuestions, int nbTables);

// The tables a game of `nbQuestions` questions needs: one per ten questions.
constexpr int tablesNeeded(int nbQuestions) {
    return (nbQuestions + 9) / 10;
}
// At least one kind of calculation of `arrayType` (direct, with a gap) is on.
bool kindChosen(const QList<int>& arrayType);
// Whether an options screen may start its game: a kind of calculation on in
// `arrayType` and enough tables for the questions.
bool optionsValides(int nbTables, int nbQuestions, const QList<int>& arrayType);

// The three pieces of a calculation on display.
enum class Piece { Val1, Val2, Rep };
struct Form {
    std::array<Piece, 3> order; // left to right
    QString val1, val2;
    QString answer; // decimal digits
    bool productAsked() const { return order[2] == Piece::Rep; }
    bool operator==(const Form&) const = default;
};
// The form of entry `i` of a question list with the kinds `direct` and `gap`
// on (1) or off (0): with both on, a x ? = p, a x b = ?, ? x b = p, a x b = ?,
// and again. With both off the question is asked directly.
Form formFor(int direct, int gap, int i, const Question& q);

// The points of a right answer: a base, and more for each tenth of a second
// left on the bar. 25 s is the "no time limit" choice, worth its base only.
inline constexpr int kNoLimitDelay = 25;
struct PointsRow {
    int delay;       // seconds per question
    double base;     // points of any right answer
    double perTenth; // added per tenth of a second left
};
inline constexpr std::array<PointsRow, 5> kPointsTable{{
    {5, 200, 15},
    {10, 150, 5},
    {15, 100, 2.5},
    {20, 50, 1.5},
    {kNoLimitDelay, 20, 0},
}};
// Any delay above 20 s (or none at all) has no countdown.
bool isNoLimit(int delay);
// The row of `delay`; a delay outside the table takes the nearest row.
const PointsRow& pointsRowFor(int delay);
// Tenths of a second left when the time bar is at `barScale` (1 full, 0 empty).
int tenthsLeft(int delay, double barScale);
// Points of a right answer marked with the bar at `barScale`.
double pointsFor(int delay, double barScale);

} // namespace exercise
