#pragma once

#include "games/common/question.h"

#include <QString>

#include <array>
#include <optional>

// The rules of the Tables quiz as plain functions: the form of a question,
// the points of a right answer, the keypad's editing of the answer, and the
// counter texts. The play screen animates what these decide.
namespace tables_quiz {

// 25 s is the "no time limit" choice of the options screen.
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

// A correction takes no press for this long after it opened: the second tap
// of a double tap on validate must not close it unread.
inline constexpr double kCorrectionDeafSeconds = 0.3;

// Any delay above 20 s (or none at all) has no countdown.
bool isNoLimit(int delay);
// The row of `delay`; a delay outside the table takes the nearest row.
const PointsRow& pointsRowFor(int delay);
// Tenths of a second left when the time bar is at `barScale` (1 full, 0 empty).
int tenthsLeft(int delay, double barScale);
// Points of a right answer marked with the bar at `barScale`.
double pointsFor(int delay, double barScale);
// The score after adding `points`, rounded to a whole number, halves upward.
double addPoints(double score, double points);

// The three pieces of the calculation on display.
enum class Piece { Val1, Val2, Rep };

struct QuestionForm {
    std::array<Piece, 3> order; // left to right
    QString val1, val2;
    QString answer; // decimal digits, no leading zero
};
// The form of question `q` (from 0) with the kinds `direct` and `gap` on (1)
// or off (0). With both kinds off the question is asked directly.
QuestionForm formFor(int direct, int gap, int q, const Question& question);

// The answer field: "?" until a digit is typed, at most three digits.
inline const QString kEmptyAnswer = QStringLiteral("?");
inline constexpr int kMaxAnswerDigits = 3;
// The field after typing `digit`, or nothing when it is refused.
std::optional<QString> typeDigit(const QString& rep, int digit);
// The field after the delete key, or nothing when there is nothing to delete.
std::optional<QString> deleteDigit(const QString& rep);

// A count with a "0" in front below 10.
QString twoDigits(int n);
// "01 sur 20": question number `number` (from 1) of `total`.
QString counterText(int number, int total);
// "07 / 20": right answers out of `total`.
QString noteText(int note, int total);
// "4 s": the whole seconds left of a countdown at `seconds`, rounded up, so
// that "0 s" shows only when the time is over.
QString secondsLeftText(double seconds);
// "7 × 8 = 56", the correction of a question.
QString correctionText(const Question& question);

} // namespace tables_quiz
