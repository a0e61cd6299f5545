#pragma once

#include "games/common/question.h"

#include <QList>

class App;

// Turns the chosen tables into a game's calculations and questions, on the
// table panel's lists. Each game calls the routines in its own order: creationProduits,
// then supprimeDoublonsDansProduits (Dominoes only), shuffleCalculs, then
// createValeurSolo or createValeurDuo (all but Dominoes).
class QuestionMaker {
  public:
    explicit QuestionMaker(App& app);

    void creationProduits();
    void supprimeDoublonsDansProduits();
    void shuffleCalculs();
    void createValeurSolo(int nbQuestionsT);
    void createValeurDuo();
    // The questions of a game for two: the calculations of the chosen tables,
    // shuffled, `nbQuestions` of them (kept as the panel's nbQuestionsDuo).
    QList<Question> questionsDuo(int nbQuestions);

  private:
    void createValeur(int nbQuestions);

    App& app_;
};
