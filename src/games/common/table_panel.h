#pragma once

#include "engine/clip.h"
#include "games/common/question.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>

class App;
namespace engine {
class Random;
}

namespace exercise {

inline constexpr int kFirstTable = 2;
inline constexpr int kLastTable = 13;
// The random button settles on a draw that holds between these many tables.
inline constexpr int kAleaMin = 3;
inline constexpr int kAleaMax = 9;

// The chosen tables, ascending, from a list whose entry t is t when table t is chosen.
QList<int> selectedTables(const QList<int>& arrayTables);
// Whether every table of `wanted` is in `selection` (which may hold more).
bool holdsAll(const QList<int>& selection, const QList<int>& wanted);
// The random button's choice: a coin per table, drawn again until 3 to 9 come up.
// Entry t of the result is t when chosen, 0 otherwise (indexes 0 and 1 unused).
QList<int> drawAleaTables(engine::Random& random);

} // namespace exercise

// The behaviour of the twelve table boxes and of the all, none and random
// buttons, shared by every options screen that chooses tables, and the chosen
// tables and questions that the games read. Each routine takes the panel that
// holds the boxes coche2 to coche13 as direct children. One for the App,
// reached by TablePanel::of(app).
class TablePanel : public QObject {
    Q_OBJECT
  public:
    static constexpr double kLookSeconds = 0.3;

    explicit TablePanel(App& app, QObject* parent = nullptr);
    static TablePanel& of(App& app);

    // The chosen tables (entry t is t when chosen, 0 when not) and the list
    // rebuilt from them by compteTablesSelection.
    QList<int> arrayTables;
    QList<int> arrayTablesSelection;
    // The calculations made from the selection, and the questions drawn from them.
    QStringList arrayCalcul, arrayShuffleCalcul;
    QList<int> arrayProduit, arrayShuffleProduit;
    QList<Question> arraySolo;
    // The number of questions of a game for two.
    int nbQuestionsDuo = 10;

    void initTables(engine::Clip* panel);
    void removeListenersTables(engine::Clip* panel);
    void caseCoche(const engine::PointerEvent& e);
    void allumeCase(engine::Clip* panel, int t);
    void eteindCase(engine::Clip* panel, int t);
    void selectAllTables(engine::Clip* panel);
    void unselectAllTables(engine::Clip* panel);
    void selectAleaTables(engine::Clip* panel);
    static QColor setCouleur(int t);
    int compteTablesSelection();
    bool checkValeursTables(const QList<int>& tables) const;

    static engine::Clip* box(engine::Clip* panel, int t);

  private:
    void setEntry(int t, bool selected);
    void showLook(engine::Clip* box, int t, bool selected);
    void setUnselectedNow(engine::Clip* box);

    App& app_;
};
