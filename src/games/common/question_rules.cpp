/*
 * Holds the rules of the exercises as functions without stored state: building and shuffling
 * calculations, making questions of them, choosing how each is asked, and scoring. makeCalculs()
 * feeds drawShuffled(), whose result makeQuestions() splits back into factors at kTimes. Scoring
 * picks a row by delay and adds points for the time left.
 */
#include "games/common/question_rules.h"

#include "engine/random.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// Tables 2 and 4 give 20 calculations, of which 15 stay: 4, 8, 12, 16 and 20 already came from
// table 2.
Calculs withoutRepeatedProducts(const Calculs& in) {
    Calculs out;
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
    // Both lists are cut to the shorter length, so the same index can be taken from each and every
    // calculation keeps its product.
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
        // Without the separator there are no factors to split, so the entry is skipped.
        if (at < 0) continue;
        out << Question{c.left(at), c.mid(at + kTimes.size()), shuffled.produit[i]};
    }
    // The easy products go only while enough questions are left without them.
    const qsizetype enough = qsizetype(nbQuestions) + nbTables;
    for (int easy : {kFirstMultiplier, kLastMultiplier}) {
        if (out.size() < enough) break;
        const QString factor = QString::number(easy);
        out.removeIf([&](const Question& q) { return q.facteur2 == factor; });
    }
    return out;
}

bool kindChosen(const QList<int>& arrayType) {
    return std::any_of(arrayType.begin(), arrayType.end(), [](int v) { return v != 0; });
}

bool optionsValides(int nbTables, int nbQuestions, const QList<int>& arrayType) {
    return kindChosen(arrayType) && nbTables >= tablesNeeded(nbQuestions);
}

// For 3 x 4 = 12, `second` hides the 4 and `first` hides the 3. With gaps only, the two alternate;
// with both kinds on, even entries have a gap and i % 4 decides which factor is hidden.
Form formFor(int direct, int gap, int i, const Question& q) {
    const QString& a = q.facteur1;
    const QString& b = q.facteur2;
    const QString p = QString::number(q.produit);
    const QString equals = QStringLiteral(" = ");
    const Form product{{Piece::Val1, Piece::Val2, Piece::Rep}, a + kTimes, b + equals, p};
    const Form second{
        {Piece::Val1, Piece::Rep, Piece::Val2}, a + kTimes, equals + p, QString::number(b.toInt())};
    const Form first{
        {Piece::Rep, Piece::Val1, Piece::Val2}, kTimes + b, equals + p, QString::number(a.toInt())};
    if (gap && !direct) return i % 2 == 0 ? second : first;
    if (gap && direct && i % 2 == 0) return i % 4 == 0 ? second : first;
    return product;
}

bool isNoLimit(int delay) {
    return delay > 20 || delay <= 0;
}

const PointsRow& pointsRowFor(int delay) {
    // Relies on the last row of the table being the one without a limit.
    if (isNoLimit(delay)) return kPointsTable.back();
    const PointsRow* best = &kPointsTable.front();
    for (const auto& row : kPointsTable)
        if (std::abs(row.delay - delay) < std::abs(best->delay - delay)) best = &row;
    return *best;
}

int tenthsLeft(int delay, double barScale) {
    if (isNoLimit(delay)) return 0;
    // The clamp keeps a bar slightly out of range from giving negative or extra tenths. 10 s at
    // half a bar gives 50.
    return int(std::lround(delay * std::clamp(barScale, 0.0, 1.0) * 10));
}

// 10 s with half the bar left gives 150 + 5 * 50 = 400. The tenths come from the real delay even
// when the row is only the nearest: 12 s with a full bar gives 150 + 5 * 120 = 750.
double pointsFor(int delay, double barScale) {
    const PointsRow& row = pointsRowFor(delay);
    return row.base + row.perTenth * tenthsLeft(delay, barScale);
}

} // namespace exercise
