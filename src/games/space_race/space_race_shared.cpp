/*
 * Forwards the race's table selection, question making and background switching to the shared
 * TablePanel, QuestionMaker and App. The functions keep no state: the panel object is fetched from
 * the App at each call, so the selection that countTables reads lives in TablePanel.
 */
#include "games/space_race/space_race_shared.h"

#include "games/common/question_maker.h"
#include "games/common/table_panel.h"
#include "shell/app.h"

namespace space::shared {

void initTables(App& app, engine::Clip* panel) {
    TablePanel::of(app).initTables(panel);
}
void removeTables(App& app, engine::Clip* panel) {
    TablePanel::of(app).removeListenersTables(panel);
}
void selectAll(App& app, engine::Clip* panel) {
    TablePanel::of(app).selectAllTables(panel);
}
void selectNone(App& app, engine::Clip* panel) {
    TablePanel::of(app).unselectAllTables(panel);
}
void selectAlea(App& app, engine::Clip* panel) {
    TablePanel::of(app).selectAleaTables(panel);
}
int countTables(App& app) {
    return TablePanel::of(app).compteTablesSelection();
}

// The maker is a temporary that lasts for this one call; only the returned list outlives it.
QList<Question> makeQuestions(App& app, int nbQuestions) {
    return QuestionMaker(app).questionsDuo(nbQuestions);
}

void showBackground(App& app, bool on) {
    // Without a background clip the call does nothing, whichever state was asked for.
    if (app.fondScene) app.fondScene->setVisible(on);
}

} // namespace space::shared
