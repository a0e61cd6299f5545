/*
 * Keeps a short history of answers per multiplication fact, judges each fact from it, and converts
 * it to and from JSON. Facts are held smaller factor first, so both orders of a product share one
 * map entry and one text key. A single counter numbers the answers of the whole record, and
 * reading restores both the order and the counter from those numbers. The state is judged from the
 * end of a list, so lists must stay oldest first.
 */
#include "accounts/fact_record.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace facts {

namespace {

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

bool tableByFactor(int t, int m) {
    return inRange(t, kFirstTable, kLastTable) && inRange(m, kFirstFactor, kLastFactor);
}

// "7x8" back to its fact; an invalid fact when the text is anything else.
Fact parseKey(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('x'));
    if (parts.size() != 2) return {};
    bool okA = false, okB = false;
    const int a = parts[0].toInt(&okA), b = parts[1].toInt(&okB);
    if (!okA || !okB) return {};
    const Fact f = factOf(a, b);
    // Only the canonical spelling: "8x7" would make a second entry for 7 x 8.
    return keyOf(f) == key ? f : Fact{};
}

bool readAnswer(const QJsonValue& v, Answer& out) {
    if (!v.isArray()) return false;
    const QJsonArray a = v.toArray();
    // Only the first three items are required: at() past the end gives an undefined value, which
    // reads as an empty date or given text.
    if (a.size() < 3 || !a.at(0).isDouble() || !a.at(1).isDouble() || !a.at(2).isDouble()) return false;
    const double seconds = a.at(1).toDouble(), seq = a.at(2).toDouble();
    // JSON numbers are doubles; up to 9e15, below 2^53, whole numbers are exact and fit a qint64.
    if (!std::isfinite(seconds) || seconds < 0 || !std::isfinite(seq) || seq < 1 || seq > 9e15) return false;
    out.right = a.at(0).toDouble() != 0;
    out.seconds = seconds;
    out.seq = qint64(seq);
    // Cut to what the game writes: a text it never made that long would be rewritten whole
    // at every answer.
    out.date = a.at(3).toString().left(kDateLength);
    out.given = a.at(4).toString().left(kGivenLength);
    return true;
}

} // namespace

Fact factOf(int x, int y) {
    return x <= y ? Fact{x, y} : Fact{y, x};
}

bool isFact(Fact f) {
    // Sorting the factors hides which one is the table, so both ways are tried: 2x13 passes only
    // as table 13 by 2, and 11x12 fails both ways.
    return tableByFactor(f.a, f.b) || tableByFactor(f.b, f.a);
}

QString keyOf(Fact f) {
    return QStringLiteral("%1x%2").arg(f.a).arg(f.b);
}

State stateOf(const QList<Answer>& answers) {
    if (answers.isEmpty()) return State::NotSeen;
    const qsizetype n = answers.size();
    // After wrong, right, right the fact is still to learn; a third right answer moves the wrong
    // one out of the window.
    for (qsizetype i = std::max<qsizetype>(0, n - kStateWindow); i < n; ++i)
        if (!answers[i].right) return State::ToLearn;
    if (n < kKnownRun) return State::Fragile;
    // At least kKnownRun answers exist here, so the index cannot be negative. Exactly kSlowSeconds
    // is not slow.
    for (qsizetype i = n - kKnownRun; i < n; ++i)
        if (answers[i].seconds > kSlowSeconds) return State::Fragile;
    return State::Known;
}

FactRecord FactRecord::fromJson(const QJsonValue& v) {
    FactRecord r;
    if (!v.isObject()) return r;
    const QJsonObject o = v.toObject();
    const QJsonValue faits = o.value(QStringLiteral("faits"));
    if (!faits.isObject()) return r;
    const QJsonObject byKey = faits.toObject();
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        const Fact f = parseKey(it.key());
        if (!isFact(f) || !it.value().isArray()) continue;
        QList<Answer> list;
        for (const QJsonValue& a : it.value().toArray()) {
            Answer ans;
            if (readAnswer(a, ans)) list.append(ans);
        }
        if (list.isEmpty()) continue;
        std::stable_sort(list.begin(), list.end(),
                         [](const Answer& x, const Answer& y) { return x.seq < y.seq; });
        // Needs the sort above: the cut drops the lowest numbers and leaves the highest one last.
        if (list.size() > kKeptAnswers) list = list.mid(list.size() - kKeptAnswers);
        r.seq_ = std::max(r.seq_, list.last().seq);
        r.facts_[f] = list;
    }
    // The counter never goes back, even when a stored count was lost.
    const double stored = o.value(QStringLiteral("seq")).toDouble();
    // With 37 as the highest number read and 40 stored, the next answer gets 41; a missing count
    // reads as 0 and changes nothing.
    if (std::isfinite(stored) && stored > double(r.seq_) && stored < 9e15) r.seq_ = qint64(stored);
    return r;
}

QJsonValue FactRecord::toJson() const {
    QJsonObject byKey;
    for (const auto& [f, list] : facts_) {
        QJsonArray answers;
        for (const Answer& a : list)
            answers.append(
                QJsonArray{a.right ? 1 : 0, std::round(a.seconds * 10) / 10, double(a.seq), a.date, a.given});
        byKey.insert(keyOf(f), answers);
    }
    return QJsonObject{{QStringLiteral("seq"), double(seq_)}, {QStringLiteral("faits"), byKey}};
}

void FactRecord::add(Fact f, bool right, double seconds, const QString& date, const QString& given) {
    // Either order passes this test, so callers must pass a fact sorted by factOf: parseKey would
    // refuse the key "8x7" on reading.
    if (!isFact(f)) return;
    // readAnswer refuses such durations, so the answer would be lost at the next load.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    QList<Answer>& list = facts_[f];
    list.append(Answer{right, seconds, ++seq_, date.left(kDateLength), given.left(kGivenLength)});
    while (list.size() > kKeptAnswers)
        list.removeFirst();
}

QList<Answer> FactRecord::answers(Fact f) const {
    auto it = facts_.find(f);
    return it == facts_.end() ? QList<Answer>{} : it->second;
}

qint64 FactRecord::lastSeen(Fact f) const {
    auto it = facts_.find(f);
    return it == facts_.end() || it->second.isEmpty() ? 0 : it->second.last().seq;
}

QList<Fact> FactRecord::seenFacts() const {
    QList<Fact> out;
    for (const auto& [f, list] : facts_)
        out.append(f);
    return out;
}

} // namespace facts
