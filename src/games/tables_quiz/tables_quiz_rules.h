#pragma once

#include "games/common/question.h"
#include "games/common/question_rules.h"

#include <QString>

#include <array>
#include <optional>

// The rules of the Tables quiz as plain functions: the score, the keypad's
// editing of the answer, and the counter texts (the points of an answer and
// the form of a question are the shared ones of question_rules.h). The play screen animates what these
// decide.
namespace tables_quiz {

// A correction takes no press for this long after it opened: the second tap
// of a double tap on validate must not close it unread.
inline constexpr double kCorrectionDeafSeconds = 0.3;

// The score after adding `points`, rounded to a whole number, halves upward.
double addPoints(double score, double points);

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
