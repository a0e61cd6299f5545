#pragma once

#include "games/common/question.h"

#include <QList>
#include <QString>
#include <QStringList>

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

} // namespace exercise
