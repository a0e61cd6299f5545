/*
 * Holds the arithmetic behind the questions as functions on plain lists; chance comes in only
 * through the Random given to drawShuffled. Calculations stay text such as "7 × 10" until
 * makeQuestions splits them, so calculText and that split must agree on kTimes.
 */
#include "games/common/question_rules.h"

#include "engine/random.h"

#include <QSet>

namespace exercise {

QString calculText(int table, int multiplier) {
    return QString::number(table) + kTimes + QString::number(multiplier);
}

Calculs makeCalculs(const QList<int>& tables) {
    Calculs out;
    for (int t : tables) {
        for (int m = kFirstMultiplier; m <= kLastMultiplier; ++m) {
            out.calcul << calculText(t, m);
            out.produit << t * m;
        }
    }
    return out;
}

Calculs withoutRepeatedProducts(const Calculs& in) {
    Calculs out;
    // For tables 2 then 4, the calculations 4 × 1 to 4 × 5 repeat products of table 2, so 15 of
    // the 20 stay.
    QSet<int> seen;
    for (qsizetype i = 0; i < in.produit.size(); ++i) {
        const int p = in.produit[i];
        if (seen.contains(p)) continue;
        seen.insert(p);
        out.calcul << in.calcul.value(i);
        out.produit << p;
    }
    return out;
}

Calculs drawShuffled(Calculs& in, engine::Random& random) {
    Calculs out;
    // Both lists are cut to the shorter length, so that one index fits both.
    const qsizetype n = std::min(in.calcul.size(), in.produit.size());
    in.calcul.resize(n);
    in.produit.resize(n);
    while (!in.calcul.isEmpty()) {
        const int r = random.below(int(in.calcul.size()));
        out.calcul << in.calcul.takeAt(r);
        out.produit << in.produit.takeAt(r);
    }
    return out;
}

QList<Question> makeQuestions(const Calculs& shuffled, int nbQuestions, int nbTables) {
    QList<Question> out;
    for (qsizetype i = 0; i < shuffled.calcul.size() && i < shuffled.produit.size(); ++i) {
        const QString& c = shuffled.calcul[i];
        const qsizetype at = c.indexOf(kTimes);
        if (at < 0) continue;
        out << Question{c.left(at), c.mid(at + kTimes.size()), shuffled.produit[i]};
    }
    // The easy products go only while enough questions are left without them.
    const qsizetype enough = qsizetype(nbQuestions) + nbTables;
    // With 10 questions on 2 tables the mark is 12: 20 entries fall to 18, then 16. With 9 on 1
    // table it is 10: dropping × 1 leaves 9, so × 10 stays. Everything left is returned, even
    // beyond nbQuestions.
    for (int easy : {kFirstMultiplier, kLastMultiplier}) {
        if (out.size() < enough) break;
        const QString factor = QString::number(easy);
        out.removeIf([&](const Question& q) { return q.facteur2 == factor; });
    }
    return out;
}

} // namespace exercise
