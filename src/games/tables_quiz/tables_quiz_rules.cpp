/*
 * Decides the Tables quiz's points, question layouts, answer editing and texts from its arguments
 * and constant tables, keeping no state between calls. pointsFor combines pointsRowFor and
 * tenthsLeft, which both ask isNoLimit first, so a delay without a countdown gets the last row and
 * no time bonus.
 */
#include "games/tables_quiz/tables_quiz_rules.h"

#include "games/common/question_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tables_quiz {

bool isNoLimit(int delay) {
    return delay > 20 || delay <= 0;
}

const PointsRow& pointsRowFor(int delay) {
    // Relies on the no-limit row being the last of the table.
    if (isNoLimit(delay)) return kPointsTable.back();
    const PointsRow* best = &kPointsTable.front();
    for (const auto& row : kPointsTable)
        if (std::abs(row.delay - delay) < std::abs(best->delay - delay)) best = &row;
    // A delay of 12 is 2 away from 10 and 3 away from 15, so it takes the 10 s row.
    return *best;
}

int tenthsLeft(int delay, double barScale) {
    if (isNoLimit(delay)) return 0;
    return int(std::lround(delay * std::clamp(barScale, 0.0, 1.0) * 10));
}

// With 10 s and the bar at half, 50 tenths are left: 150 + 5 * 50 = 400.
double pointsFor(int delay, double barScale) {
    const PointsRow& row = pointsRowFor(delay);
    return row.base + row.perTenth * tenthsLeft(delay, barScale);
}

double addPoints(double score, double points) {
    // Halves do occur: 3 tenths left of 15 s give 107.5, which takes a score of 0 to 108.
    return std::floor(score + points + 0.5);
}

QuestionForm formFor(int direct, int gap, int q, const Question& question) {
    const QString& a = question.facteur1;
    const QString& b = question.facteur2;
    const QString p = QString::number(question.produit);
    const QString times = exercise::kTimes;
    const QString equals = QStringLiteral(" = ");

    enum class Kind { Direct, GapSecond, GapFirst };
    Kind kind = Kind::Direct;
    // Gap questions alone alternate the missing factor. With both kinds on, q = 0, 1, 2, 3 gives
    // second factor missing, direct, first factor missing, direct, and then repeats.
    if (gap && !direct)
        kind = q % 2 == 0 ? Kind::GapSecond : Kind::GapFirst;
    else if (gap && direct && q % 2 == 0)
        kind = q % 4 == 0 ? Kind::GapSecond : Kind::GapFirst;

    switch (kind) {
    case Kind::GapSecond: // a × ? = p
        return {{Piece::Val1, Piece::Rep, Piece::Val2}, a + times, equals + p, QString::number(b.toInt())};
    case Kind::GapFirst: // ? × b = p
        return {{Piece::Rep, Piece::Val1, Piece::Val2}, times + b, equals + p, QString::number(a.toInt())};
    case Kind::Direct:
        break;
    }
    return {{Piece::Val1, Piece::Val2, Piece::Rep}, a + times, b + equals, p};
}

std::optional<QString> typeDigit(const QString& rep, int digit) {
    if (digit < 0 || digit > 9) return std::nullopt;
    const QString d = QString::number(digit);
    // The first digit replaces the "?" instead of following it.
    if (rep == kEmptyAnswer) return d;
    if (rep.size() >= kMaxAnswerDigits) return std::nullopt;
    return rep + d;
}

std::optional<QString> deleteDigit(const QString& rep) {
    if (rep == kEmptyAnswer) return std::nullopt;
    // Removing the last digit brings back "?", so the field is not left blank.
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
