#include "games/duel/duel_shared.h"

#include "exercise/question_maker.h"
#include "exercise/table_selection.h"
#include "games/solo/rules_pages.h"
#include "shell/app.h"

namespace duel_shared {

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

int compteTablesSelection(App& app) {
    return app.tableSelection().compteTablesSelection();
}

QList<Question> makeQuestions(App& app, int nbQuestions) {
    app.nbQuestionsDuo = nbQuestions;
    QuestionMaker& maker = app.questionMaker();
    maker.creationProduits();
    maker.shuffleCalculs();
    maker.createValeurDuo();
    return app.arraySolo;
}

void openRules(App& app, engine::Clip* options, const std::function<void()>& stopCheck,
               const std::function<void()>& startCheck) {
    app.rulesPages().afficheRegleDuo1(options, {stopCheck, startCheck});
}

bool rulesOpen(App& app) {
    return !app.rulesPages().regle.isNull();
}

Pupil currentPupil(App& app) {
    Pupil p;
    p.loggedIn = app.currentUserExist;
    p.prenom = app.currentUserPrenom;
    p.nom = app.currentUserNom;
    p.image = app.currentUserImage;
    return p;
}

} // namespace duel_shared
