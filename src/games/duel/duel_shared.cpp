/*
 * Passes the duels' requests on to the table panel, the question maker, the rules pages and the
 * session, each reached through the App. Nothing is stored here: the panel and the callbacks come
 * from the caller, and state such as the chosen tables or the open page stays with the object
 * asked.
 */
#include "games/duel/duel_shared.h"
#include "games/duel/duel_rules_pages.h"

#include "accounts/session.h"
#include "games/common/question_maker.h"
#include "games/common/rules_pages.h"
#include "games/common/table_panel.h"
#include "shell/app.h"

namespace duel_shared {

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

int compteTablesSelection(App& app) {
    return TablePanel::of(app).compteTablesSelection();
}

QList<Question> makeQuestions(App& app, int nbQuestions) {
    return QuestionMaker(app).questionsDuo(nbQuestions);
}

void openRules(App& app, engine::Clip* options, const std::function<void()>& stopCheck,
               const std::function<void()>& startCheck) {
    // The callbacks go in a fixed order, stop first and start second; swapping them would still
    // compile.
    app.shared<RulesPages>().open(assets::makeRegleDuo1(), options, {stopCheck, startCheck});
}

void openRulesDuo2(App& app, engine::Clip* options, const std::function<void()>& stopCheck,
                   const std::function<void()>& startCheck) {
    app.shared<RulesPages>().open(assets::makeRegleDuo2(), options, {stopCheck, startCheck});
}

bool rulesOpen(App& app) {
    // The open page itself is the flag, so there is no separate state to keep in step.
    return !app.shared<RulesPages>().regle.isNull();
}

// Returns a copy, which does not follow a later change of session.
Pupil currentPupil(App& app) {
    Pupil p;
    p.loggedIn = app.session().currentUserExist;
    p.prenom = app.session().currentUserPrenom;
    p.nom = app.session().currentUserNom;
    p.image = app.session().currentUserImage;
    return p;
}

} // namespace duel_shared
