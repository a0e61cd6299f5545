#pragma once

#include "engine/clock.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

#include <array>
#include <vector>

class App;
class TablesQuiz;

namespace quiz {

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

} // namespace quiz

// The options screen of the Tables quiz (screen 4).
class TablesQuizOptions : public QObject {
    Q_OBJECT
  public:
    static constexpr double kPulseSeconds = 0.3;
    static constexpr double kRoueFps = 30;

    TablesQuizOptions(App& app, TablesQuiz& quiz);
    ~TablesQuizOptions() override;

    // Entry of screen 4: the quiz's defaults, then the options panel.
    void enterScreen();
    void addOption1();

    // Handlers of the switches: button n of the number of questions (1 to 4),
    // of the delay (1 to 5), and of the kinds (1 direct, 2 with a gap).
    void setNbQuestions(int n);
    void setDelaiT(int n);
    void selectTypeT(int kind);

    void checkvalideT();
    void demarreJeu1();
    void goBack1();
    // The all, none and random buttons, applied to the panel held in option1.
    void selectAllT();
    void unselectAllT();
    void selectAleaT();
    // RegleT over option1, with checkvalideT suspended.
    void afficheRegle1();
    void removeListenerOptions1();

    // The per-tick check, stopped while an overlay covers the panel.
    void startCheckvalideT();
    void stopCheckvalideT();
    bool checkvalideTRunning() const { return checkId_ != 0; }
    // The verdict of the last check.
    bool optionsValides() const { return valide_; }

  private:
    void playRoue(const char* switchName);

    App& app_;
    TablesQuiz& quiz_;
    std::vector<QMetaObject::Connection> connections_;
    engine::Clock::Id checkId_ = 0;
    bool valide_ = false;
    int pulseState_ = -1; // the tint the pulse moves to: 1 valid, 0 invalid, -1 none yet
};
