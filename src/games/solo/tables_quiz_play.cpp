/*
 * Keeps the App by reference; it must outlive this object.
 */
#include "games/solo/tables_quiz_play.h"

#include "shell/app.h"

TablesQuizPlay::TablesQuizPlay(App& app) : app_(app) {}

void TablesQuizPlay::addjeu1() {}
