#pragma once

#include "accounts/fact_record.h"
#include "games/common/question.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <set>

class App;
class TablesQuiz;
namespace engine {
class Clip;
}

// "Mes calculs à revoir": a Tables quiz whose questions come from the pupil's
// own facts instead of chosen tables. The other options, the play, the
// results, the history row and the QR record are the quiz's own.
namespace tables_quiz::review {

// How many facts wait to be worked on.
struct Counts {
    int toLearn = 0, fragile = 0;
};
Counts countsOf(const facts::FactRecord& record);
// Offered only when something waits.
bool hasRevision(const facts::FactRecord& record);

// The tables a review asks `facts` in, so that its table list names the
// tables the pupil practises: table by table, among those that ask a fact
// still left, the one of which the pupil has seen the most facts (then the
// one asking the most of those left, then the larger).
std::set<int> tablesFor(const QList<facts::Fact>& facts, const facts::FactRecord& record);
// The tables of the facts to learn and the fragile ones.
std::set<int> weakTables(const facts::FactRecord& record);

// The n facts of a review: those to learn, then the fragile ones, then the
// other seen facts, the least recently seen first within each; then the
// facts of the weak tables never seen; and as many rounds of these again as
// it takes to ask n questions. Empty when nothing waits.
QList<facts::Fact> revisionFacts(const facts::FactRecord& record, int n);

// The question of a fact in one of `tables`; when both of its orders are
// tables of the list (7 x 8 with 7 and 8), `swap` asks the other order.
Question questionOf(facts::Fact f, const std::set<int>& tables, bool swap);

// The text of the cover laid over the tables while the choice is on.
QString coverText(Counts c);

} // namespace tables_quiz::review

class TablesQuizReview : public QObject {
    Q_OBJECT
  public:
    TablesQuizReview(App& app, TablesQuiz& quiz);
    ~TablesQuizReview() override;

    // Adds the choice to the options panel (off) when the pupil has facts to
    // work on; removes it otherwise.
    void addChoice();
    void removeChoice();
    void toggleRevision();

    // The quiz's questions and table list from the pupil's facts, in place of
    // the chosen tables'.
    void createValeurRevision();

  private:
    void showState();

    App& app_;
    TablesQuiz& quiz_;
    QPointer<engine::Clip> button_, cover_;
    QMetaObject::Connection link_;
};
