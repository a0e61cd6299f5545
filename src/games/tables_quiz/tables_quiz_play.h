#pragma once

#include "engine/clock.h"
#include "engine/tweens.h"
#include "games/common/quit_window.h"
#include "games/tables_quiz/tables_quiz_rules.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>

class App;
class TablesQuiz;
namespace engine {
class Clip;
class TextField;
} // namespace engine

// One Tables quiz played with the chosen options: the questions one at a
// time, each against its countdown, answered on the solo keypad (or the
// keyboard's digits, Backspace and Enter), marked once, corrected, and after
// the last one the results.
class TablesQuizPlay : public QObject {
    Q_OBJECT
  public:
    TablesQuizPlay(App& app, TablesQuiz& quiz);
    ~TablesQuizPlay() override;

    void addjeu1();

    // Question display.
    void addQuestionT();
    void nextQuestionT();
    void addCalcul();
    void updatePositionChamps();

    // Keypad in and out.
    void setClavierOn();
    void setClavierOff();

    // Countdown.
    void setTimerT();
    void finDelai();

    // Marking.
    void validerReponseT();
    void validationReponseT();
    double calculePointsT() const;
    void updatePoints(double points);
    void affichePointsT();

    // Quitting and teardown.
    void confirmeQuitte1();
    void removeListenersJeuT();

    // The solo keypad.
    void initClavierSOLO();
    void appuieToucheSolo(int digit);
    void appuieBackSolo();
    void desactiveClavierSOLO();

    // Whether the keypad's keys take presses now (from a question's start to its marking).
    bool clavierActif() const { return keypadOn_; }
    QuitWindow& quitWindow() { return quit_; }

  private:
    engine::Clip* piece(const QString& name) const;
    engine::TextField* field(const QString& name) const;
    engine::Clip* pieceOf(exercise::Piece p) const;
    // Whether an on-screen key would take a press now: the keypad is on and
    // nothing (the shade, a window) lies over the key.
    bool keyTakesPress(engine::Clip* key) const;
    void onKey(int key);
    void waitForNextPress();
    void stopWaiting();
    void closeCorrection();
    void stopCountdown();
    void stopPointsCount();
    void endGame();
    void killQuizTweens();

    App& app_;
    TablesQuiz& quiz_;
    exercise::Form form_;
    bool keypadOn_ = false;
    bool marked_ = false;
    // The last answer was marked and the pupil asked for what comes next.
    bool leavingQuestion_ = false;
    // The game is over (results asked for) or being left: nothing moves on.
    bool over_ = true;

    double correctionOpenedAt_ = 0; // clock time
    engine::Tweens::Id countdownTween_ = 0;
    engine::Tweens::Id pointsTween_ = 0;
    engine::Clock::Id pointsTick_ = 0;

    QList<QMetaObject::Connection> keypadLinks_;
    QMetaObject::Connection validerLink_, quitLink_, keyboardLink_, waitLink_;
    QuitWindow quit_;
};
