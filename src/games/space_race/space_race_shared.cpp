#include "games/space_race/space_race_shared.h"

#include "exercise/question_maker.h"
#include "exercise/table_selection.h"
#include "shell/app.h"

namespace space::shared {

void initTables(App& app, engine::Clip* panel) {
    app.tableSelection().initTables(panel);
}
void removeTables(App& app, engine::Clip* panel) {
    app.tableSelection().removeListenersTables(panel);
}
void selectAll(App& app, engine::Clip* panel) {
    app.tableSelection().selectAllTables(panel);
}
void selectNone(App& app, engine::Clip* panel) {
    app.tableSelection().unselectAllTables(panel);
}
void selectAlea(App& app, engine::Clip* panel) {
    app.tableSelection().selectAleaTables(panel);
}
int countTables(App& app) {
    return app.tableSelection().compteTablesSelection();
}

QList<Question> makeQuestions(App& app, int nbQuestions) {
    app.nbQuestionsDuo = nbQuestions;
    auto& maker = app.questionMaker();
    maker.creationProduits();
    maker.shuffleCalculs();
    maker.createValeurDuo();
    return app.arraySolo;
}

void showBackground(App& app, bool on) {
    if (app.fondScene) app.fondScene->setVisible(on);
}

} // namespace space::shared
