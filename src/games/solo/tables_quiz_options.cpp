#include "games/solo/tables_quiz_options.h"

#include "shell/app.h"

TablesQuizOptions::TablesQuizOptions(App& app) : app_(app) {}

void TablesQuizOptions::enterScreen() {
    app_.nbQuestionsT = 20;
    app_.delaiT = 10;
    app_.arrayTypeT = {1, 1};
    app_.numQuestionsT = 0;
    app_.scoreT = 0;
    app_.noteT = 0;
    app_.arrayDureeT = {20};
    addOption1();
}

void TablesQuizOptions::addOption1() {
    // The panel comes with its own change; until then the quiz leads back to the menu.
    app_.gotoScreen(2);
}
