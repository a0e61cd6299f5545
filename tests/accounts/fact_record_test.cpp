/*
 * Tests the record of answers kept for multiplication facts: how the last answers give a fact its
 * state, how many are kept, and what survives the trip through JSON. No game is built; the tests
 * feed answers to facts::stateOf or to a FactRecord and read the result back. Each answer takes
 * the next number of one sequence shared by all facts, and that number, not the place in the
 * stored list, gives the order. The later tests hand fromJson broken or oversized data, which must
 * come out as less data and never as an error.
 */
#include "accounts/fact_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using facts::Answer;
using facts::Fact;
using facts::FactRecord;
using facts::State;

namespace {

// Answers oldest first, written as "R2.0" (right in 2 s) or "W3.5" (wrong).
QList<Answer> answers(std::initializer_list<const char*> codes) {
    // Numbers the answers from 1 in the order written, so the last code is the newest. Date and
    // given text are the same for all, as the cases vary just rightness and time.
    QList<Answer> out;
    qint64 seq = 0;
    for (const char* c : codes)
        out.append(Answer{c[0] == 'R', QString::fromLatin1(c + 1).toDouble(), ++seq, "23/12/2026", "56"});
    return out;
}

const char* name(State s) {
    // Without a default branch, a compiler that warns about unhandled enum values points here when
    // a State is added.
    switch (s) {
    case State::NotSeen:
        return "not seen";
    case State::ToLearn:
        return "to learn";
    case State::Fragile:
        return "fragile";
    case State::Known:
        return "known";
    }
    return "?";
}

} // namespace

// Taken together the cases give this order of rules: no answer is NotSeen; a wrong one among the
// last three is ToLearn; otherwise the last two right within 6 seconds are Known; anything else is
// Fragile.
TEST(FactState, FromTheLastAnswers) {
    struct Case {
        const char* what;
        QList<Answer> answers;
        State expected;
    } cases[] = {
        {"never asked", {}, State::NotSeen},
        {"one wrong answer", answers({"W2"}), State::ToLearn},
        {"one right fast answer is not proof yet", answers({"R2"}), State::Fragile},
        {"two right and fast", answers({"R2", "R3"}), State::Known},
        {"right at the threshold is still fast", answers({"R6", "R6"}), State::Known},
        {"right but just above the threshold", answers({"R2", "R6.1"}), State::Fragile},
        {"slow then fast twice", answers({"R9", "R2", "R2"}), State::Known},
        {"fast twice then slow", answers({"R2", "R2", "R8"}), State::Fragile},
        {"a wrong answer among the last three", answers({"W2", "R2", "R2"}), State::ToLearn},
        {"the newest answer wrong after a run", answers({"R1", "R1", "R1", "R1", "W1"}), State::ToLearn},
        {"a wrong answer older than the last three is forgotten", answers({"W2", "R2", "R2", "R2"}),
         State::Known},
        {"no answer typed counts as wrong", answers({"R2", "R2", "W10"}), State::ToLearn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(facts::stateOf(c.answers), c.expected)
            << c.what << ": got " << name(facts::stateOf(c.answers)) << ", expected " << name(c.expected);
}

TEST(FactRecord, BothOrdersAreOneFactAndOnlyTheGridsFactsCount) {
    // factOf puts the smaller factor first, so 8 x 7 and 7 x 8 share one key and one history.
    EXPECT_EQ(facts::factOf(8, 7), (Fact{7, 8}));
    EXPECT_EQ(facts::keyOf(facts::factOf(8, 7)), "7x8");
    struct Case {
        int x, y;
        bool fact;
    } cases[] = {{7, 8, true},  {12, 1, true},   {1, 12, true},  {11, 10, true}, {13, 10, true}, {2, 2, true},
                 {1, 1, false}, {11, 11, false}, {14, 3, false}, {0, 5, false},  {-3, 4, false}};
    // A limit on each factor alone would not do: 11 x 10 and 13 x 10 are facts, while 11 x 11 is
    // not.
    for (const auto& c : cases)
        EXPECT_EQ(facts::isFact(facts::factOf(c.x, c.y)), c.fact) << c.x << " x " << c.y;

    // Of three answers two are kept: 8 x 7 joins 7 x 8, and 14 x 3 is dropped without an error.
    // The newer of the two is wrong, hence ToLearn.
    FactRecord r;
    r.add(facts::factOf(7, 8), true, 2, "01/12/2026", "56");
    r.add(facts::factOf(8, 7), false, 3, "02/12/2026", "54");
    r.add(facts::factOf(14, 3), true, 1, "02/12/2026", "42");
    ASSERT_EQ(r.seenFacts(), QList<Fact>{(Fact{7, 8})});
    EXPECT_EQ(r.answers(Fact{7, 8}).size(), 2);
    EXPECT_EQ(r.state(Fact{7, 8}), State::ToLearn);
}

TEST(FactRecord, KeepsOnlyTheLastAnswersOfEachFact) {
    FactRecord r;
    // Gives the texts 0 to 39 the sequence numbers 1 to 40.
    for (int i = 0; i < 40; ++i)
        r.add(Fact{7, 8}, i % 2 == 0, i, "23/12/2026", QString::number(i));
    r.add(Fact{3, 4}, true, 1, "23/12/2026", "12");
    const QList<Answer> kept = r.answers(Fact{7, 8});
    ASSERT_EQ(kept.size(), facts::kKeptAnswers);
    // The newest ones, oldest first, numbered in the order they came.
    EXPECT_EQ(kept.first().given, QString::number(40 - facts::kKeptAnswers));
    EXPECT_EQ(kept.last().given, "39");
    // 3 x 4 gets 41 because the numbering runs across all facts; 0 stands for a fact never asked.
    EXPECT_EQ(r.lastSeen(Fact{7, 8}), 40);
    EXPECT_EQ(r.lastSeen(Fact{3, 4}), 41);
    EXPECT_EQ(r.lastSeen(Fact{6, 9}), 0);

    // Stored, it stays bounded whatever was asked.
    const QByteArray json = QJsonDocument(r.toJson().toObject()).toJson(QJsonDocument::Compact);
    // 41 answers went in, but just the kept ones are written, so the size does not grow with play.
    EXPECT_LT(json.size(), 600);
}

TEST(FactRecord, ReadsBackWhatItWrote) {
    FactRecord r;
    r.add(Fact{7, 8}, true, 2.345, "01/12/2026", "56");
    r.add(Fact{2, 12}, false, 4, "02/12/2026", "?");
    const FactRecord back = FactRecord::fromJson(r.toJson());
    ASSERT_EQ(back.seenFacts(), r.seenFacts());
    const Answer a = back.answers(Fact{7, 8}).first();
    EXPECT_TRUE(a.right);
    EXPECT_DOUBLE_EQ(a.seconds, 2.3); // kept to a tenth
    EXPECT_EQ(a.date, "01/12/2026");
    EXPECT_EQ(back.answers(Fact{2, 12}).first().given, "?");
    // Numbering goes on after the stored answers.
    FactRecord more = back;
    more.add(Fact{3, 3}, true, 1, "", "9");
    // The two stored answers hold numbers 1 and 2. Starting again at 1 would make a new answer
    // look older than they are.
    EXPECT_EQ(more.lastSeen(Fact{3, 3}), 3);
}

TEST(FactRecord, AnythingUnexpectedReadsAsNothingRecorded) {
    // One stored answer: 1 for right or 0 for wrong, seconds, sequence number, date, text given.
    const QJsonArray good{QJsonArray{1, 2.0, 5, "01/12/2026", "56"}};
    struct Case {
        const char* what;
        QJsonValue stored;
        int facts;
    } cases[] = {
        {"absent", QJsonValue(QJsonValue::Undefined), 0},
        {"a number", 42, 0},
        {"a list", QJsonArray{1, 2}, 0},
        {"no faits", QJsonObject{{"seq", 3}}, 0},
        {"faits not an object", QJsonObject{{"faits", "7x8"}}, 0},
        {"a good entry", QJsonObject{{"faits", QJsonObject{{"7x8", good}}}}, 1},
        {"a key in the other order", QJsonObject{{"faits", QJsonObject{{"8x7", good}}}}, 0},
        {"a key that is no fact", QJsonObject{{"faits", QJsonObject{{"20x30", good}, {"abc", good}}}}, 0},
        {"answers not a list", QJsonObject{{"faits", QJsonObject{{"7x8", 3}}}}, 0},
        {"answers of the wrong shape",
         QJsonObject{{"faits", QJsonObject{{"7x8", QJsonArray{"x", QJsonArray{1}, QJsonArray{1, "2", 3},
                                                              QJsonArray{1, -2, 3}, QJsonArray{1, 2, 0}}}}}},
         0},
    };
    // In the case of the wrong shape each entry fails for its own reason: not a list, too short, a
    // time stored as text, a negative time, a number of 0. A fact left with no valid answer does
    // not count as seen.
    for (const auto& c : cases)
        EXPECT_EQ(FactRecord::fromJson(c.stored).seenFacts().size(), c.facts) << c.what;
}

TEST(FactRecord, AStoredListLongerThanKeptIsCutToTheNewest) {
    // Only number 10, the newest, is wrong, and it stands first in the array. Keeping the array's
    // last five items would keep numbers 5 to 1, all right and fast, and give Known instead of
    // ToLearn.
    QJsonArray many;
    for (int i = 10; i >= 1; --i) // stored newest first: read back by their numbers
        many.append(QJsonArray{i == 10 ? 0 : 1, 1.0, i, "", QString::number(i)});
    const FactRecord r = FactRecord::fromJson(QJsonObject{{"faits", QJsonObject{{"7x8", many}}}});
    const QList<Answer> kept = r.answers(Fact{7, 8});
    ASSERT_EQ(kept.size(), facts::kKeptAnswers);
    EXPECT_EQ(kept.first().seq, 6);
    EXPECT_EQ(kept.last().seq, 10);
    EXPECT_EQ(r.state(Fact{7, 8}), State::ToLearn);
}

// Texts longer than the game ever writes are cut when read, so that the next answer does not
// write them back whole.
TEST(FactRecord, OverlongTextsAreCutWhenRead) {
    // About a million characters, used for both the date and the given text.
    const QString huge(1 << 20, QLatin1Char('9'));
    const QJsonObject stored{{"seq", 1},
                             {"faits", QJsonObject{{"7x8", QJsonArray{QJsonArray{1, 2.0, 1, huge, huge}}}}}};
    facts::FactRecord r = facts::FactRecord::fromJson(stored);
    const QList<facts::Answer> answers = r.answers(facts::factOf(7, 8));
    ASSERT_EQ(answers.size(), 1);
    // Ten characters are the length of a date such as 01/12/2026; the given text is cut to three.
    EXPECT_EQ(answers[0].date, QString(10, QLatin1Char('9')));
    EXPECT_EQ(answers[0].given, "999");
    // The limits hold for a new answer as well: both answers together must be written in under 200
    // bytes.
    r.add(facts::factOf(7, 8), true, 1.0, "01/01/2026" + huge, huge);
    EXPECT_LT(QJsonDocument(r.toJson().toObject()).toJson(QJsonDocument::Compact).size(), 200);
}
