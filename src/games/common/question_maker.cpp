#include "games/common/question_maker.h"

#include "games/common/question_rules.h"
#include "shell/app.h"

using namespace exercise;

QuestionMaker::QuestionMaker(App& app) : app_(app) {}

void QuestionMaker::creationProduits() {
    Calculs c = makeCalculs(app_.arrayTablesSelection);
    app_.arrayCalcul = std::move(c.calcul);
    app_.arrayProduit = std::move(c.produit);
}

void QuestionMaker::supprimeDoublonsDansProduits() {
    Calculs c = withoutRepeatedProducts({app_.arrayCalcul, app_.arrayProduit});
    app_.arrayCalcul = std::move(c.calcul);
    app_.arrayProduit = std::move(c.produit);
}

void QuestionMaker::shuffleCalculs() {
    Calculs source{std::move(app_.arrayCalcul), std::move(app_.arrayProduit)};
    Calculs shuffled = drawShuffled(source, app_.random());
    app_.arrayCalcul.clear();
    app_.arrayProduit.clear();
    app_.arrayShuffleCalcul = std::move(shuffled.calcul);
    app_.arrayShuffleProduit = std::move(shuffled.produit);
}

void QuestionMaker::createValeurSolo() {
    createValeur(app_.nbQuestionsT);
}

void QuestionMaker::createValeurDuo() {
    createValeur(app_.nbQuestionsDuo);
}

void QuestionMaker::createValeur(int nbQuestions) {
    app_.arraySolo = makeQuestions({app_.arrayShuffleCalcul, app_.arrayShuffleProduit}, nbQuestions,
                                   int(app_.arrayTablesSelection.size()));
}
