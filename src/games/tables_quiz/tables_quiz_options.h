#pragma once

#include "games/common/options_screen.h"

#include <QList>

#include <array>

class App;
class TablesQuiz;

namespace tables_quiz {

// The settings the switches offer, by position (button n is entry n - 1).
inline constexpr std::array<int, 4> kNbQuestions{10, 20, 30, 40};
inline constexpr std::array<int, 5> kDelais{5, 10, 15, 20, 25}; // 25: no time limit

// What every showing of the options panel starts from.
struct QuizDefaults {
    int nbQuestions = 20;
    int delai = 10;
    int numQuestion = 0;
    double score = 0;
};
inline constexpr QuizDefaults kDefaults{};

} // namespace tables_quiz

// The options screen of the Tables quiz (screen 4).
class TablesQuizOptions {
  public:
    TablesQuizOptions(App& app, TablesQuiz& quiz);

    // Entry of screen 4: the quiz's defaults, then the options panel.
    void enterScreen();
    void addOption1();

    // RegleT over option1, with the check suspended while it stands.
    void afficheRegle1() { options_.openRules(); }
    // The per-tick check (checkvalideT), stopped while an overlay covers the panel.
    void startCheckvalideT() { options_.startCheck(); }
    void stopCheckvalideT() { options_.stopCheck(); }
    bool checkvalideTRunning() const { return options_.checkRunning(); }
    // The handlers, then the panel with its tweens.
    void removeOption1() { options_.remove(); }

  private:
    App& app_;
    TablesQuiz& quiz_;
    OptionsScreen options_;
};
