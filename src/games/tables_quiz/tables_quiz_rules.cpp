/*
 * Holds the quiz's arithmetic and text rules as functions without state, so the screens can call
 * them in any order.
 */
#include "games/tables_quiz/tables_quiz_rules.h"

#include "games/common/question_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tables_quiz {

// 10 plus 2.5 gives 13, and a total of -2.5 gives -2.
double addPoints(double score, double points) {
    return std::floor(score + points + 0.5);
}

// The first digit replaces the "?", later ones are appended. A leading zero is kept: 0 then 5
// gives "05".
std::optional<QString> typeDigit(const QString& rep, int digit) {
    if (digit < 0 || digit > 9) return std::nullopt;
    const QString d = QString::number(digit);
    if (rep == kEmptyAnswer) return d;
    if (rep.size() >= kMaxAnswerDigits) return std::nullopt;
    return rep + d;
}

// Removing the last digit brings back "?", so the field is never blank.
std::optional<QString> deleteDigit(const QString& rep) {
    if (rep == kEmptyAnswer) return std::nullopt;
    if (rep.size() <= 1) return kEmptyAnswer;
    return rep.left(rep.size() - 1);
}

QString twoDigits(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString counterText(int number, int total) {
    return twoDigits(number) + QStringLiteral(" sur ") + QString::number(total);
}

QString noteText(int note, int total) {
    return twoDigits(note) + QStringLiteral(" / ") + QString::number(total);
}

QString secondsLeftText(double seconds) {
    // A hair above a whole second (the tween's rounding) must not read one more.
    const int whole = std::max(0, int(std::ceil(seconds - 1e-6)));
    return QString::number(whole) + QStringLiteral(" s");
}

QString correctionText(const Question& question) {
    return question.facteur1 + exercise::kTimes + question.facteur2 + QStringLiteral(" = ") +
           QString::number(question.produit);
}

} // namespace tables_quiz
