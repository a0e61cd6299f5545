#pragma once

// The Duel's one door to pieces that other parts of the game own today (the
// table panel, the question maker, the rules pages, the current pupil), so
// that moving those pieces later means editing this file only.
#include "games/common/question.h"

#include <QList>
#include <QString>

#include <functional>

class App;
namespace engine {
class Clip;
}

namespace duel_shared {

// The twelve table boxes of an options panel, and its all, none and random buttons.
void initTables(App& app, engine::Clip* panel);
void removeTables(App& app, engine::Clip* panel);
void selectAll(App& app, engine::Clip* panel);
void selectNone(App& app, engine::Clip* panel);
void selectAlea(App& app, engine::Clip* panel);
int compteTablesSelection(App& app);

// The questions of a game for two: the chosen tables' products, shuffled,
// cut to `nbQuestions` (with the easy ones dropped when there are enough).
QList<Question> makeQuestions(App& app, int nbQuestions);

// The rules pages over `options`, with the options' check stopped while they are up.
void openRules(App& app, engine::Clip* options, const std::function<void()>& stopCheck,
               const std::function<void()>& startCheck);
// The same for the Duel with bonuses' rules pages.
void openRulesDuo2(App& app, engine::Clip* options, const std::function<void()>& stopCheck,
                   const std::function<void()>& startCheck);
bool rulesOpen(App& app);

// Who is logged in; names in key form.
struct Pupil {
    bool loggedIn = false;
    QString prenom, nom;
    int image = 1;
};
Pupil currentPupil(App& app);

} // namespace duel_shared
