/*
 * Checks how a pupil's multiplication answers are recorded fact by fact, and how that record
 * drives the review quiz. The first tests hand records built in memory to the review functions and
 * compare the chosen facts, tables and questions. The others drive the whole application through a
 * harness: they open an account or a guest session, play by pressing the on-screen keys while
 * moving the clock forward by hand, then read back the store, the score history and the options
 * screen. The fixture's helpers have an order: startAs comes first, since it builds the
 * application, then seed for past answers, then startQuiz or the options screen.
 */
#include "support/fixture_gtest.h"

#include "accounts/fact_store.h"
#include "accounts/store_test_helpers.h"
#include "engine/text_field.h"
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "games/tables_quiz/tables_quiz_review.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>

#include <set>

using engine::Clip;
using facts::Fact;
using facts::FactRecord;
using facts::State;

namespace {

// The name under which the pupil's answers are stored. It has to match the account startAs
// creates, whose names are typed in lower case there and come back in this spelling; otherwise the
// tests would read another record.
const QString kPupil = QStringLiteral("DURAND-Léa-CM1");

// A record built from answers given in order: (x, y, right, seconds).
struct Given {
    int x, y;
    bool right;
    double seconds;
};
// Builds the record without any store. The order of the list matters, because the review ranks
// facts by when they were last seen. A wrong answer gets "1" as what was typed, a right one an
// empty string.
FactRecord recordOf(std::initializer_list<Given> given) {
    FactRecord r;
    for (const Given& g : given)
        r.add(facts::factOf(g.x, g.y), g.right, g.seconds, "23/12/2026", g.right ? "" : "1");
    return r;
}

// Runs the quiz inside a complete application. The harness h is rebuilt by each startAs, so a
// reference taken from app() or quiz() doesn't outlive the next call or an h.reset().
class QuizFactsTest : public GameTest {
  protected:
    App& app() { return h->app(); }
    TablesQuiz& quiz() { return app().gameAs<TablesQuiz>(4); }

    // The account is opened before h->start(), so that the application starts with its session
    // already set; the final assertion confirms which kind of session came out.
    void startAs(bool pupil, const QString& dataDir = {}) {
        make({.dataDir = dataDir});
        // On a data directory used before, the account is already there and is simply opened. Only
        // when that fails is it created, which lets ARestartKeepsTheRecord call this twice on one
        // directory.
        if (pupil && !app().sgc().tryOpenUser("DURAND", "Léa", "CM1")) {
            app().sgc().addUser("durand", "léa", "cm1", 5, "1234");
            app().sgc().setDefaultUserByName("DURAND", "Léa", "CM1");
        }
        h->start();
        ASSERT_EQ(app().session().isGuest(), !pupil);
    }
    // Writes past answers through the same store the application reads, one by one in list order,
    // so the last one given is the most recently seen. It needs startAs(true) before it.
    void seed(const std::vector<Given>& given) {
        for (const Given& g : given)
            ASSERT_TRUE(facts::recordAnswer(app().store(), kPupil, facts::factOf(g.x, g.y), g.right,
                                            g.seconds, "23/12/2026", g.right ? "" : "1"));
    }
    // The quiz as the options screen starts it, on the table 7 alone.
    void startQuiz(QList<int> tables = {7}, int questions = 10) {
        // The settings must be in place before addjeu1 starts the quiz. The type pair {1, 0} asks
        // for products only, so the expected answer is the product; {0, 1} would ask for a missing
        // factor instead.
        app().mainMenu().nettoyageMain();
        TablePanel::of(app()).arrayTablesSelection = tables;
        quiz().nbQuestionsT = questions;
        quiz().delaiT = 10;
        quiz().arrayTypeT = {1, 0};
        quiz().play().addjeu1();
    }
    // Returns a copy, so a test can still compare with the question it answered once the quiz has
    // moved on to the next one.
    Question current() { return TablePanel::of(app()).arraySolo.at(quiz().numQuestionsT); }
    // Answers the current question after `seconds`, with `typed` ("" validates nothing).
    void answer(double seconds, const QString& typed) {
        // The time passes before the keys are pressed, so it counts as the pupil's thinking time.
        // The characters of `typed` must be digits, as each one is looked up as a key of the
        // keypad.
        h->advance(seconds);
        for (QChar c : typed)
            ASSERT_TRUE(h->click(QStringLiteral("exoTables.clavier.t") + c));
        ASSERT_TRUE(h->click("exoTables.clavier.btValider"));
        // Two waits of 0.35 s surround the press that closes the correction. The next question
        // appears before the second one ends, so its measured time begins about 0.05 s before the
        // caller's own seconds.
        h->advance(0.35);
        h->clickAt(QPointF(3, 3)); // closes the correction
        h->advance(0.35);
    }
    QString wrongFor(const Question& q) { return QString::number(q.produit + 1); }
};

} // namespace

// ------------------------------------------------------------------ the review's choice of facts

TEST(TablesQuizReviewRules, FactsToLearnFirstThenFragileThenTheLeastRecentlySeenThenTheWeakTables) {
    // Seen in this order: 2x3 known (oldest), 4x5 known, 6x7 fragile (slow), 8x9 to learn,
    // 3x3 known (newest), 2x9 to learn. The weak tables are 9 (8x9, 2x9) and 7 (6x7).
    const FactRecord r = recordOf({{2, 3, true, 1},
                                   {2, 3, true, 1},
                                   {4, 5, true, 1},
                                   {4, 5, true, 1},
                                   {6, 7, true, 9},
                                   {8, 9, false, 2},
                                   {3, 3, true, 1},
                                   {3, 3, true, 1},
                                   {2, 9, false, 1}});
    // The order expected of facts already met: to learn (8x9, 2x9), fragile (6x7), then known.
    // Within a group the one seen longest ago comes first, hence 2x3, 4x5, 3x3.
    const QList<Fact> seen = {{8, 9}, {2, 9}, {6, 7}, {2, 3}, {4, 5}, {3, 3}};
    // Table 7 without 6x7, already in the seen list.
    const QList<Fact> table7 = {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {7, 7}, {7, 8}, {7, 9}, {7, 10}};
    // Table 9 without 2x9 and 8x9, already seen, and without 7x9, which table 7 has just given.
    const QList<Fact> table9 = {{1, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {9, 9}, {9, 10}};
    // A count and the exact list it must give. With 30, the 6 seen facts, 9 of table 7 and 7 of
    // table 9 make 22, so the list starts again for the last 8: the 6 seen facts and 2 of table 7.
    struct Case {
        int n;
        QList<Fact> expected;
    } cases[] = {
        {1, {{8, 9}}},
        {3, {{8, 9}, {2, 9}, {6, 7}}},
        {5, {{8, 9}, {2, 9}, {6, 7}, {2, 3}, {4, 5}}},
        {8, seen + table7.mid(0, 2)},
        {30, seen + table7 + table9 + seen + table7.mid(0, 2)}, // a second round for the last ones
        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tables_quiz::review::revisionFacts(r, c.n), c.expected) << c.n;
    EXPECT_EQ(tables_quiz::review::weakTables(r), (std::set<int>{7, 9}));
    EXPECT_TRUE(tables_quiz::review::hasRevision(r));
    // Two quick right answers make 2x3 known. With nothing to learn and nothing fragile there is
    // no review at all: ten facts are asked for and the list is still empty, rather than filled
    // with known ones.
    const FactRecord known = recordOf({{2, 3, true, 1}, {2, 3, true, 1}});
    EXPECT_FALSE(tables_quiz::review::hasRevision(known));
    EXPECT_TRUE(tables_quiz::review::revisionFacts(known, 10).isEmpty());
    EXPECT_FALSE(tables_quiz::review::hasRevision(FactRecord{}));
}

// The tables named are those the pupil practises: 3 x 7 wrong after the
// tables 7 and 8 is asked in table 7, after the table 3 in table 3.
TEST(TablesQuizReviewRules, AReviewAsksItsFactsInTheTablesThePupilPractises) {
    // Answers each fact of the given tables right once, from 1 to 10, then adds the wrong answers
    // last. This gives the record a practised table to recognise, beyond the mistakes themselves.
    auto played = [](QList<int> tables, QList<Given> wrong) {
        FactRecord r;
        for (int t : tables)
            for (int m = 1; m <= 10; ++m)
                r.add(facts::factOf(t, m), true, 1, "23/12/2026", "");
        for (const Given& g : wrong)
            r.add(facts::factOf(g.x, g.y), false, 1, "23/12/2026", "1");
        return r;
    };
    // The same mistake can belong to two tables, so the rest of the record decides: 3x7 counts for
    // 7 when 7 and 8 were played, and for 3 when only 3 was. A 12x10 stays in table 12 and doesn't
    // bring in table 10.
    struct Case {
        const char* what;
        FactRecord record;
        std::set<int> weak;
    } cases[] = {
        {"tables 7 and 8", played({7, 8}, {{3, 7, false, 1}, {8, 3, false, 1}}), {7, 8}},
        {"table 3", played({3}, {{3, 7, false, 1}}), {3}},
        {"table 12 and a 12 x 10", played({12}, {{12, 10, false, 1}}), {12}},
        {"one fact, nothing else seen: the larger table", played({}, {{7, 8, false, 1}}), {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tables_quiz::review::weakTables(c.record), c.weak);
        // Forty is more than the facts these tables hold, so the list must repeat itself to reach
        // the number asked, and the second-round questions are checked like the first.
        const QList<Fact> asked = tables_quiz::review::revisionFacts(c.record, 40);
        ASSERT_EQ(asked.size(), 40);
        const std::set<int> tables = tables_quiz::review::tablesFor(asked, c.record);
        for (const Fact& f : asked)
            for (bool swap : {false, true}) {
                // Whichever way round is requested, the first factor must be one of the pupil's
                // tables, the second must stay within 10 as in a normal table, and the pair must
                // still be the same fact.
                const Question q = tables_quiz::review::questionOf(f, tables, swap);
                EXPECT_TRUE(tables.count(q.facteur1.toInt()))
                    << q.facteur1.toStdString() << "x" << q.facteur2.toStdString();
                EXPECT_EQ(facts::factOf(q.facteur1.toInt(), q.facteur2.toInt()), f);
                EXPECT_LE(q.facteur2.toInt(), 10);
            }
    }
}

// `swap` has an effect only when both factors are usable tables: 7x8 with {7, 8} turns into 8x7,
// but with {7} alone it stays 7x8 even when swapped. With {8} alone it is 8x7 without any swap.
TEST(TablesQuizReviewRules, AQuestionAsksAFactInOneOfItsTables) {
    struct Case {
        Fact f;
        std::set<int> tables;
        bool swap;
        Question expected;
    } cases[] = {
        {{7, 8}, {7, 8}, false, {"7", "8", 56}},       {{7, 8}, {7, 8}, true, {"8", "7", 56}},
        {{7, 8}, {8}, false, {"8", "7", 56}},          {{7, 8}, {7}, true, {"7", "8", 56}},
        {{1, 12}, {12}, true, {"12", "1", 12}},        {{10, 11}, {11}, false, {"11", "10", 110}},
        {{10, 11}, {10, 11}, true, {"11", "10", 110}}, {{2, 2}, {2}, true, {"2", "2", 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tables_quiz::review::questionOf(c.f, c.tables, c.swap), c.expected)
            << c.f.a << "x" << c.f.b << " " << c.swap;
    // Two facts to learn and one fragile, so that one call checks both the plural and the singular
    // wording.
    EXPECT_EQ(tables_quiz::review::coverText({2, 1}),
              "Les questions viennent de tes calculs à revoir :\n2 calculs à apprendre et 1 calcul fragile, "
              "puis, s'il en faut plus, d'autres calculs de tes tables.");
}

// ------------------------------------------------------------------ recording through a played quiz

TEST_F(QuizFactsTest, APlayedQuizRecordsExactlyItsFactsWithRightnessAndTime) {
    startAs(true);
    seed({{3, 4, true, 1}}); // a fact the quiz does not ask keeps its answer as it was
    startQuiz();
    std::map<Fact, std::pair<bool, double>> expected;
    for (int q = 0; q < 10; ++q) {
        const Question asked = current();
        const Fact f = facts::factOf(asked.facteur1.toInt(), asked.facteur2.toInt());
        // Questions 1, 4 and 7, counting from 0, are answered wrong and the other seven right. The
        // times differ from one question to the next, so an answer stored under the wrong fact
        // would show.
        const bool right = q % 3 != 1;
        const double seconds = q == 0 ? 8.0 : 1.0 + 0.5 * q;
        expected[f] = {right, seconds};
        answer(seconds, right ? QString::number(asked.produit) : wrongFor(asked));
    }
    ASSERT_TRUE(quiz().bilan);

    const FactRecord r = facts::load(app().store(), kPupil);
    // Ten questions on table 7 must cover its ten facts once each. The record therefore holds
    // exactly those ten plus the seeded 3x4, each with a single answer.
    std::set<Fact> table7;
    for (int m = 1; m <= 10; ++m)
        table7.insert(facts::factOf(7, m));
    std::set<Fact> seen;
    for (const Fact& f : r.seenFacts())
        seen.insert(f);
    table7.insert(Fact{3, 4});
    EXPECT_EQ(seen, table7);
    EXPECT_EQ(r.answers(Fact{3, 4}).size(), 1);
    for (const auto& [f, e] : expected) {
        const QList<facts::Answer> a = r.answers(f);
        ASSERT_EQ(a.size(), 1) << facts::keyOf(f).toStdString();
        EXPECT_EQ(a[0].right, e.first) << facts::keyOf(f).toStdString();
        // The next question comes 0.3 s into the 0.35 s wait, and the record keeps tenths.
        EXPECT_NEAR(a[0].seconds, e.second + 0.05, 0.06) << facts::keyOf(f).toStdString();
        EXPECT_EQ(a[0].date, "23/12/2026");
        // One right answer isn't enough to make a fact known, even a quick one: it is fragile
        // until confirmed. One wrong answer puts it among the facts to learn.
        EXPECT_EQ(r.state(f), e.first ? State::Fragile : State::ToLearn);
    }
    // The history row is the quiz's own, unchanged by the new key.
    const QJsonArray scores = app().sgc().getScores("T");
    // In a history row, index 3 holds the list of tables played, here only 7: the seeded 3x4 must
    // not add its own.
    ASSERT_EQ(scores.size(), 2);
    EXPECT_EQ(scores.at(1).toArray().at(3), QJsonArray({7}));
}

// A wrong answer in place of a factor is kept with the mark of the factor it
// stood for, so that the pupil's page can show the calculation he made.
TEST_F(QuizFactsTest, AGapAnswerIsKeptWithTheFactorItStoodFor) {
    startAs(true);
    startQuiz();
    quiz().arrayTypeT = {0, 1}; // only calculations with a gap, from the next question on
    // The first question was drawn before the types changed, so it is still a product. Answering
    // it brings up the first question with a gap.
    answer(1, QString::number(current().produit + 1));
    const Question asked = current();
    ASSERT_NE(quiz().reponseT, QString::number(asked.produit));
    const int missing = quiz().reponseT.toInt();
    // Picks a number from 1 to 10 that isn't the missing factor: 7 gives 8, 10 gives 1.
    const QString typed = QString::number(missing % 10 + 1 == missing ? missing + 2 : missing % 10 + 1);
    answer(1, typed);
    const Fact f = facts::factOf(asked.facteur1.toInt(), asked.facteur2.toInt());
    const QList<facts::Answer> a = facts::load(app().store(), kPupil).answers(f);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_FALSE(a.last().right);
    // A fact keeps its smaller factor in `a`. The mark is "<" when that one was missing and ">"
    // for the larger: in 3x7, typing 4 for the 3 is kept as "<4", and typing 8 for the 7 as ">8".
    EXPECT_EQ(a.last().given, (missing == f.a ? "<" : ">") + typed);
}

TEST_F(QuizFactsTest, AQuestionLeftToTheCountdownIsAWrongAnswerOfItsFullTime) {
    startAs(true);
    startQuiz();
    const Question asked = current();
    h->advance(0.6 + 10 + 0.1); // the pause, the countdown, and one tick more
    const QList<facts::Answer> a =
        facts::load(app().store(), kPupil)
            .answers(facts::factOf(asked.facteur1.toInt(), asked.facteur2.toInt()));
    ASSERT_EQ(a.size(), 1);
    EXPECT_FALSE(a[0].right);
    // No answer at all is kept as "?", and the time includes the 0.6 s pause before the countdown:
    // 0.6 + 10 gives 10.6.
    EXPECT_EQ(a[0].given, "?");
    EXPECT_NEAR(a[0].seconds, 10.6, 0.05);
}

TEST_F(QuizFactsTest, AGuestRecordsNothing) {
    startAs(false);
    startQuiz();
    for (int q = 0; q < 10; ++q)
        answer(1, QString::number(current().produit));
    ASSERT_TRUE(quiz().bilan);
    // Looks through every store rather than the pupil's alone, so that answers saved under some
    // other name would be noticed too.
    for (const QString& store : app().store().storeNames())
        EXPECT_FALSE(app().store().contains(store, facts::kStoreKey)) << store.toStdString();
}

TEST_F(QuizFactsTest, ARestartKeepsTheRecord) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared outside the block, like the directory, because both are needed after the first
    // application is gone.
    Question asked;
    {
        startAs(true, dir.path());
        startQuiz();
        asked = current();
        answer(1, wrongFor(asked));
        // Closes the first application before the second opens the same directory, so what is read
        // afterwards comes from the disk and not from memory.
        h.reset();
    }
    startAs(true, dir.path());
    const Fact f = facts::factOf(asked.facteur1.toInt(), asked.facteur2.toInt());
    const FactRecord r = facts::load(app().store(), kPupil);
    ASSERT_EQ(r.answers(f).size(), 1);
    EXPECT_EQ(r.state(f), State::ToLearn);
    EXPECT_EQ(r.answers(f)[0].given, wrongFor(asked));
}

TEST_F(QuizFactsTest, ADeletedAccountGetsNoRecordBack) {
    startAs(true);
    startQuiz();
    // The account goes while a question is on screen. The answer that follows must not create the
    // pupil's store again by writing into it.
    app().sgc().deleteCurrentUser();
    answer(1, QString::number(current().produit));
    EXPECT_FALSE(app().store().exists(kPupil));
}

// An answer's write ends in an fsync, which a slow disk makes last tens of
// milliseconds: with the real-time clock the frame that shows the correction is
// painted first, and the answer is written just after it.
TEST_F(QuizFactsTest, TheAnswerIsWrittenOnceTheFrameOfItsCorrectionIsPainted) {
    startAs(true);
    startQuiz();
    h->advance(1);
    const Question asked = current();
    const Fact f = facts::factOf(asked.facteur1.toInt(), asked.facteur2.toInt());
    auto stored = [&] { return facts::load(app().store(), kPupil).answers(f).size(); };
    // The correction clip exists before any answer is given, so finding it says nothing about
    // whether it shows; its alpha is what tells.
    Clip* correction = h->find("exoTables.correction");
    ASSERT_NE(correction, nullptr);

    // Each paint of the window notes whether the correction showed and the answer was stored.
    struct Paints : QObject {
        std::function<void()> onPaint;
        // The filter sees the paint event before the viewport does, and returns false so that the
        // painting still takes place.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) onPaint();
            return false;
        }
    } paints;
    bool correctionPaintedBeforeTheWrite = false;
    paints.onPaint = [&] {
        if (stored() == 0 && correction->alpha() > 0) correctionPaintedBeforeTheWrite = true;
    };
    // The filter sits on the viewport, because a Qt scroll area receives its paint events there
    // and not on the view itself.
    app().stage().viewport()->installEventFilter(&paints);

    app().clock().setRealTime(true);
    ASSERT_TRUE(h->click("exoTables.clavier.btValider"));
    // The event loop hasn't run since the press, so neither the frame nor the write that follows
    // it can have happened yet.
    EXPECT_EQ(stored(), 0u) << "written before any frame showed the correction";
    QElapsedTimer waited;
    waited.start();
    // Processing events lets the frame be painted and the delayed write run. The 3 s limit turns a
    // write that never comes into a failed assertion instead of an endless loop.
    while (stored() == 0 && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    app().stage().viewport()->removeEventFilter(&paints);
    app().clock().setRealTime(false);
    ASSERT_EQ(stored(), 1u);
    EXPECT_TRUE(correctionPaintedBeforeTheWrite);
    // Validating with nothing typed is recorded as "?", the same as a question left to the
    // countdown.
    EXPECT_EQ(facts::load(app().store(), kPupil).answers(f)[0].given, "?");
}

// Written later, a write that fails is still said, as an error and never as a success.
TEST_F(QuizFactsTest, AnAnswerThatCannotBeWrittenIsSaidAsAnError) {
    startAs(true);
    startQuiz();
    h->advance(1);
    // With a short busy timeout the write gives up after 50 ms instead of waiting for the lock.
    // The lock must be held until answer() returns, since the write comes after the press itself.
    app().store().setBusyTimeout(50);
    store_test::WriteLock otherCopy(QDir(h->dataDir()).filePath("kalkora.sqlite"));
    ASSERT_TRUE(otherCopy.held());
    answer(1, QString::number(current().produit));
    otherCopy.release();
    QStringList errors, successes;
    for (Clip* c : app().root()->childClips()) {
        // Messages are children of the root named "Notify", and the frame they stand on tells an
        // error from a success. Exactly one error is expected, so a failure reported twice would
        // fail as well.
        if (c->name() != "Notify") continue;
        if (c->currentFrame() == Notifications::lookOf("Error")) errors << "error";
        if (c->currentFrame() == Notifications::lookOf("Success")) successes << "success";
    }
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_FALSE(app().store().contains(kPupil, facts::kStoreKey)); // nothing written
}

// ------------------------------------------------------------------ the review quiz

TEST_F(QuizFactsTest, TheChoiceIsOfferedOnlyToAPupilWithFactsToWorkOn) {
    struct Case {
        const char* what;
        bool pupil;
        std::vector<Given> record;
        bool offered;
    } cases[] = {
        {"a guest", false, {}, false},
        {"a pupil with nothing recorded", true, {}, false},
        {"a pupil who knows all he met", true, {{7, 8, true, 1}, {7, 8, true, 2}}, false},
        {"a pupil with a fact to learn", true, {{7, 8, false, 1}}, true},
        {"a pupil with a fragile fact", true, {{7, 8, true, 9}}, true},
    };
    for (const auto& c : cases) {
        startAs(c.pupil);
        // The record is filled before the game opens, because the options screen decides on
        // opening whether to show the choice.
        if (c.pupil) seed(c.record);
        h->openGame(4);
        EXPECT_EQ(h->find("option1.btRevision") != nullptr, c.offered) << c.what;
        EXPECT_FALSE(quiz().revisionT) << c.what;
        h.reset();
    }
}

TEST_F(QuizFactsTest, TheReviewAsksTheFactsToLearnFirstWithTheOtherOptionsAsTheyAre) {
    startAs(true);
    // Ten known facts of the table 2, then one fragile and two to learn.
    for (int m = 1; m <= 10; ++m)
        seed({{2, m, true, 1}, {2, m, true, 1}});
    // The fact 12x1 is kept as 1x12, smaller factor first, which is how it is looked for below.
    seed({{6, 7, true, 9}, {8, 9, false, 1}, {12, 1, false, 1}});
    h->openGame(4);
    ASSERT_NE(h->find("option1.btRevision"), nullptr);
    EXPECT_FALSE(h->find("option1.coverRevision")->isVisible());
    ASSERT_TRUE(h->click("option1.btRevision"));
    h->ticks(2);
    EXPECT_TRUE(quiz().revisionT);
    EXPECT_TRUE(h->find("option1.coverRevision")->isVisible());
    EXPECT_EQ(h->find("option1.btRevision.coche")->currentFrame(), 1);
    // No table chosen, and the cover keeps the boxes from taking a press.
    ASSERT_TRUE(h->click("option1.coche5"));
    h->ticks(2);
    EXPECT_TRUE(TablePanel::of(app()).arrayTablesSelection.isEmpty());
    // The start button is usable although no table is ticked: in a review the tables come from the
    // facts, not from the boxes.
    EXPECT_FALSE(h->find("option1.btDisabled")->isVisible());
    ASSERT_TRUE(h->click("option1.switchNbQuestions.bt01")); // 10 questions
    ASSERT_TRUE(h->click("option1.btDemarrer"));
    h->advance(0.4);
    ASSERT_TRUE(quiz().exoTables);

    const QList<Question>& asked = TablePanel::of(app()).arraySolo;
    ASSERT_EQ(asked.size(), 10);
    std::set<Fact> facts;
    std::set<int> tables;
    for (const Question& q : asked) {
        facts.insert(facts::factOf(q.facteur1.toInt(), q.facteur2.toInt()));
        tables.insert(q.facteur1.toInt());
    }
    // Three facts to work on and seven known ones make the ten questions, so no fact needs to be
    // asked twice.
    EXPECT_EQ(facts.size(), 10u);
    for (Fact f : {Fact{8, 9}, Fact{1, 12}, Fact{6, 7}})
        EXPECT_TRUE(facts.count(f)) << facts::keyOf(f).toStdString();
    // Then the seven known facts seen longest ago: 2x1 to 2x7.
    for (int m = 1; m <= 7; ++m)
        EXPECT_TRUE(facts.count(facts::factOf(2, m))) << m;
    // Once the quiz starts, the selection holds the tables really asked, in ascending order, so
    // the history row can name them as for an ordinary quiz.
    EXPECT_EQ(TablePanel::of(app()).arrayTablesSelection, QList<int>(tables.begin(), tables.end()));

    // Played to the end, both kinds on: the quiz's own results and history row.
    for (int q = 0; q < 10; ++q)
        answer(1, quiz().reponseT);
    ASSERT_TRUE(quiz().bilan);
    const QJsonArray row = app().sgc().getScores("T").last().toArray();
    EXPECT_EQ(row.at(1).toInt(), 10);
    EXPECT_EQ(row.at(3).toArray().size(), int(tables.size()));
    EXPECT_EQ(row.at(5).toString(), "10 / 10");
}

// Two facts to work on and 40 questions chosen: the review asks 40, in the
// table the pupil played, and its row is a quiz row of 40 questions.
TEST_F(QuizFactsTest, AReviewOfFewFactsAsksTheNumberChosenInThePupilsTables) {
    startAs(true);
    for (int m = 1; m <= 10; ++m)
        seed({{7, m, true, 1}, {7, m, true, 1}});
    // The wrong answer sends the known 3x7 back to the facts to learn, and the slow one makes 7x8
    // fragile. Table 7 has ten facts, so 40 questions go round it several times.
    seed({{3, 7, false, 1}, {7, 8, true, 9}});
    h->openGame(4);
    ASSERT_TRUE(h->click("option1.btRevision"));
    ASSERT_TRUE(h->click("option1.switchNbQuestions.bt04"));
    h->ticks(2);
    ASSERT_TRUE(h->click("option1.btDemarrer"));
    h->advance(0.4);
    ASSERT_TRUE(quiz().exoTables);
    const QList<Question> asked = TablePanel::of(app()).arraySolo;
    ASSERT_EQ(asked.size(), 40);
    // Both 3x7 and 7x8 could be asked in table 3 or 8, but the pupil practised 7, so 7 comes first
    // in every question.
    for (const Question& q : asked)
        EXPECT_EQ(q.facteur1, "7") << q.facteur1.toStdString() << "x" << q.facteur2.toStdString();
    EXPECT_EQ(TablePanel::of(app()).arrayTablesSelection, QList<int>({7}));
    for (int q = 0; q < 40; ++q)
        answer(1, quiz().reponseT);
    ASSERT_TRUE(quiz().bilan);
    const QJsonArray row = app().sgc().getScores("T").last().toArray();
    EXPECT_EQ(row.at(1).toInt(), 40);
    EXPECT_EQ(row.at(3).toArray(), QJsonArray({7}));
    EXPECT_EQ(row.at(5).toString(), "40 / 40");
}

// The choice lies in the header between the title and the badges button,
// covering neither, with its label whole, at every size.
TEST_F(QuizFactsTest, TheChoiceCoversNeitherTheTitleNorTheButtons) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1600)}) {
        SCOPED_TRACE(size.width());
        // Builds the application directly instead of through startAs, which takes no window size;
        // the account is then set up by the same steps.
        make({.size = size});
        app().sgc().addUser("durand", "léa", "cm1", 5, "1234");
        app().sgc().setDefaultUserByName("DURAND", "Léa", "CM1");
        h->start();
        seed({{8, 9, false, 1}});
        h->openGame(4);
        Clip* choice = h->find("option1.btRevision");
        ASSERT_NE(choice, nullptr);
        // Stage bounds put all the clips in one coordinate system, whatever their parents, so they
        // can be compared directly.
        const QRectF at = choice->stageBounds();
        for (const char* other : {"option1.titre", "option1.btBadges", "option1.btRegle", "option1.btBack"})
            EXPECT_FALSE(at.intersects(h->find(other)->stageBounds())) << other;
        auto* label = qobject_cast<engine::TextField*>(h->find("option1.btRevision.label"));
        EXPECT_EQ(label->shownPixelSize(), 22); // not shrunk to fit
        EXPECT_TRUE(at.contains(label->stageBounds()));
        h.reset();
    }
}

TEST_F(QuizFactsTest, TurningTheReviewOffGivesTheTablesBack) {
    startAs(true);
    seed({{8, 9, false, 1}});
    h->openGame(4);
    ASSERT_TRUE(h->click("option1.btRevision"));
    // The second press undoes the first. The boxes must then take presses again, and starting must
    // be refused until a table is ticked.
    ASSERT_TRUE(h->click("option1.btRevision"));
    h->ticks(2);
    EXPECT_FALSE(quiz().revisionT);
    EXPECT_FALSE(h->find("option1.coverRevision")->isVisible());
    EXPECT_TRUE(h->find("option1.btDisabled")->isVisible()); // no table yet
    ASSERT_TRUE(h->click("option1.coche5"));
    ASSERT_TRUE(h->click("option1.coche6"));
    h->ticks(2);
    EXPECT_EQ(TablePanel::of(app()).arrayTablesSelection, QList<int>({5, 6}));
    EXPECT_FALSE(h->find("option1.btDisabled")->isVisible());
}
