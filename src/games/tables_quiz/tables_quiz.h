#pragma once

#include "accounts/system_gestion_compte.h"
#include "shell/game_screen.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class App;
class TablesQuizOptions;
class TablesQuizPlay;
class TablesQuizResults;
class TablesQuizReview;
namespace engine {
class Clip;
}

// The Tables quiz (screen 4): its settings and state, the pieces it has on
// display, and its three screens.
class TablesQuiz : public GameScreen {
  public:
    static constexpr int kScreen = 4;

    explicit TablesQuiz(App& app);
    ~TablesQuiz() override;

    int screenNumber() const override { return kScreen; }
    void enter() override;
    void leave() override;

    TablesQuizOptions& options() { return *options_; }
    TablesQuizPlay& play() { return *play_; }
    TablesQuizResults& results() { return *results_; }
    TablesQuizReview& review() { return *review_; }

    // Settings and state.
    int nbQuestionsT = 10;
    int delaiT = 10;             // seconds per question; 25: no time limit
    QList<int> arrayTypeT{1, 1}; // direct calculations on, calculations with a gap on
    int numQuestionsT = 0;
    double scoreT = 0;
    double noteT = 0;
    QList<double> arrayDureeT{20};
    QList<double> arrayPoints{0};
    QString reponseT;
    bool revisionT = false; // questions from the pupil's facts to work on, not from tables
    QJsonArray badgesT, scoresT;
    ScoreAndDate arrayBestT;

    // Pieces on display.
    QPointer<engine::Clip> option1, exoTables, bilan, clipScoreT;

  private:
    App& app_;
    std::unique_ptr<TablesQuizOptions> options_;
    std::unique_ptr<TablesQuizPlay> play_;
    std::unique_ptr<TablesQuizResults> results_;
    std::unique_ptr<TablesQuizReview> review_;
};
