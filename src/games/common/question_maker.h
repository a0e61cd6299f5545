#pragma once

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

  private:
    void createValeur(int nbQuestions);

    App& app_;
};
