#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <map>
#include <utility>

// What a pupil knows of each multiplication fact, from his last answers to it.
// 7 x 8 and 8 x 7 are one fact. The record keeps only the last few answers of
// each fact, so that it stays small however long the pupil plays.
namespace facts {

// The facts the games ask: a table of 2 to 13 by a multiplier of 1 to 10.
inline constexpr int kFirstTable = 2, kLastTable = 13, kFirstFactor = 1, kLastFactor = 10;
// Answers kept per fact, and how many of the newest the state looks at.
inline constexpr int kKeptAnswers = 5;
inline constexpr int kStateWindow = 3;
// A right answer is slow above this many seconds; a fact is known after this
// many right and fast answers in a row (one lucky answer is not enough).
inline constexpr double kSlowSeconds = 6.0;
inline constexpr int kKnownRun = 2;
// The longest texts an answer keeps: its date "dd/MM/yyyy" and what was typed.
inline constexpr int kDateLength = 10, kGivenLength = 3;

// A fact, its smaller factor first.
struct Fact {
    int a = 0, b = 0;
    auto operator<=>(const Fact&) const = default;
};
Fact factOf(int x, int y);
// Whether some order of its factors is a table of 2 to 13 by 1 to 10.
bool isFact(Fact f);
// The record's key of a fact, "7x8".
QString keyOf(Fact f);

struct Answer {
    bool right = false;
    double seconds = 0; // from the question shown to its marking
    qint64 seq = 0;     // order of the answers of the whole record, from 1
    QString date;       // "dd/MM/yyyy"
    QString given;      // what the pupil typed, "?" for nothing
    bool operator==(const Answer&) const = default;
};

enum class State { NotSeen, ToLearn, Fragile, Known };

// The state of a fact from its answers, oldest first:
//  - no answer: not seen;
//  - a wrong answer among the newest kStateWindow: to learn;
//  - the newest kKnownRun answers right and none of them slow: known;
//  - otherwise (right but slow, or right only once so far): fragile.
State stateOf(const QList<Answer>& answers);

class FactRecord {
  public:
    // A value of any other shape, and any entry that does not read as a fact
    // with its answers, reads as nothing recorded.
    static FactRecord fromJson(const QJsonValue& v);
    QJsonValue toJson() const;

    // Appends an answer (numbered after every answer so far) and forgets the
    // oldest beyond kKeptAnswers. Not a fact: nothing changes.
    void add(Fact f, bool right, double seconds, const QString& date, const QString& given);

    QList<Answer> answers(Fact f) const;
    State state(Fact f) const { return stateOf(answers(f)); }
    // The number of the fact's newest answer; 0 when never seen.
    qint64 lastSeen(Fact f) const;
    QList<Fact> seenFacts() const;
    bool isEmpty() const { return facts_.empty(); }

  private:
    std::map<Fact, QList<Answer>> facts_;
    qint64 seq_ = 0;
};

} // namespace facts
