/*
 * Runs the question rules on lists kept in the shared TablePanel, so each step finds its input
 * where the previous one left it. Calculations go from arrayCalcul and arrayProduit through the
 * shuffle into arrayShuffleCalcul and arrayShuffleProduit, and end as questions in arraySolo. A
 * step called too early works on whatever those lists still hold.
 */
#include "games/common/question_maker.h"

#include "games/common/question_rules.h"
#include "games/common/table_panel.h"
#include "shell/app.h"

using namespace exercise;

QuestionMaker::QuestionMaker(App& app) : app_(app) {}

void QuestionMaker::creationProduits() {
    TablePanel& t = TablePanel::of(app_);
    Calculs c = makeCalculs(t.arrayTablesSelection);
    t.arrayCalcul = std::move(c.calcul);
    t.arrayProduit = std::move(c.produit);
}

void QuestionMaker::supprimeDoublonsDansProduits() {
    TablePanel& t = TablePanel::of(app_);
    Calculs c = withoutRepeatedProducts({t.arrayCalcul, t.arrayProduit});
    t.arrayCalcul = std::move(c.calcul);
    t.arrayProduit = std::move(c.produit);
}

// Uses up the unshuffled lists: a second shuffle without creationProduits in between leaves the
// shuffled lists empty.
void QuestionMaker::shuffleCalculs() {
    TablePanel& t = TablePanel::of(app_);
    Calculs source{std::move(t.arrayCalcul), std::move(t.arrayProduit)};
    Calculs shuffled = drawShuffled(source, app_.random());
    t.arrayCalcul.clear();
    t.arrayProduit.clear();
    t.arrayShuffleCalcul = std::move(shuffled.calcul);
    t.arrayShuffleProduit = std::move(shuffled.produit);
}

void QuestionMaker::createValeurSolo(int nbQuestionsT) {
    createValeur(nbQuestionsT);
}

void QuestionMaker::createValeurDuo() {
    createValeur(TablePanel::of(app_).nbQuestionsDuo);
}

void QuestionMaker::createValeur(int nbQuestions) {
    TablePanel& t = TablePanel::of(app_);
    t.arraySolo = makeQuestions({t.arrayShuffleCalcul, t.arrayShuffleProduit}, nbQuestions,
                                int(t.arrayTablesSelection.size()));
}

QList<Question> QuestionMaker::questionsDuo(int nbQuestions) {
    // Stored first, because createValeurDuo reads the number back from the panel.
    TablePanel::of(app_).nbQuestionsDuo = nbQuestions;
    creationProduits();
    shuffleCalculs();
    createValeurDuo();
    return TablePanel::of(app_).arraySolo;
}
