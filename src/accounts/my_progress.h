#pragma once

#include "accounts/fact_record.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class App;
namespace engine {
class Clip;
}

// What the page says, as plain functions of the record.
namespace myprogress {

// The state in words, as the legend names it.
QString stateName(facts::State s);
// Why a fact seen is in its state, in a pupil's words ("juste, mais
// lentement"); empty for a fact never seen.
QString stateReason(const QList<facts::Answer>& answers);
// "7 × 8 = 56".
QString factTitle(int table, int factor);
// One answer as a line of the tapped cell: "23/12 · juste · 2,4 s",
// "23/12 · 54 · 3,1 s", "23/12 · sans réponse". Whatever the store holds, it
// stays short: a date that is not one is left out, a minute or more reads
// "plus d'1 min".
QString answerLine(const facts::Answer& a);
// The same for an answer to fact `f`: one typed in place of a factor (see
// gapAnswer) reads as the calculation it made, "23/12 · 9 × 8 · 3,1 s".
QString answerLine(const facts::Answer& a, facts::Fact f);
// What is kept of an answer typed in place of factor `missing` of fact `f`
// (7 × ? = 56): the digits, after "<" for its smaller factor or ">" for its
// larger one, so that the page can show the calculation the pupil made.
// Three characters, as the record keeps them: three digits stay as typed.
QString gapAnswer(facts::Fact f, int missing, const QString& typed);
// How many cells of the grid are in each state, by the state's number: 7 x 8
// and 8 x 7 count twice, as the grid shows them, so that the counts add up
// to its 120 cells.
std::array<int, 4> stateCounts(const facts::FactRecord& record);

} // namespace myprogress

// "Mes progrès": the grid of the facts the pupil knows, beside My scores and
// My badges. It replaces the main menu and rebuilds it when the pupil quits.
class MyProgress : public QObject {
    Q_OBJECT
  public:
    explicit MyProgress(App& app);
    ~MyProgress() override;

    void afficheMesProgres();
    void chargeMesProgres();
    // A tapped cell: its fact's last answers, its twin (8 x 7 for 7 x 8) ringed too.
    void selectFait(int table, int factor);
    void fermeProgres();
    void exitMesProgres();

    QPointer<engine::Clip> mesProgres;
    facts::FactRecord record;
    std::optional<facts::Fact> selected;

  private:
    void showCells();
    void showLegend();
    void showDetail();
    void release();

    App& app_;
    int tappedTable_ = 0, tappedFactor_ = 0;
    std::vector<QMetaObject::Connection> connections_;
};
