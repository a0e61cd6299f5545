#pragma once

// The shared pieces the race uses, reached from here only, so that moving
// them elsewhere means editing this one file.
#include "games/common/question.h"

#include <QList>

class App;
namespace engine {
class Clip;
}

namespace space::shared {

// The table boxes and their all, none and random buttons on an options panel.
void initTables(App& app, engine::Clip* panel);
void removeTables(App& app, engine::Clip* panel);
void selectAll(App& app, engine::Clip* panel);
void selectNone(App& app, engine::Clip* panel);
void selectAlea(App& app, engine::Clip* panel);
int countTables(App& app);

// The question list of a two-player game of `nbQuestions` on the chosen tables.
QList<Question> makeQuestions(App& app, int nbQuestions);

void showBackground(App& app, bool on);

} // namespace space::shared
