/*
 * Stores a reference to the App, which must outlive this object.
 */
#include "games/solo/tables_quiz_results.h"

#include "shell/app.h"

TablesQuizResults::TablesQuizResults(App& app) : app_(app) {}

void TablesQuizResults::afficheBilanT() {}

void TablesQuizResults::afficheScoreT() {}
