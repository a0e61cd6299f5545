#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class App;
class TablesQuiz;

namespace engine {
class Clip;
}

// The results of a Tables quiz, its badges, and the scores and badges panel.
class TablesQuizResults : public QObject {
    Q_OBJECT
  public:
    TablesQuizResults(App& app, TablesQuiz& quiz);

    // The results screen over the finished quiz (after its last question).
    void afficheBilanT();
    // The pupil's record before the game and the badges the game wins.
    void checkBadgesScoresT();
    // The QR code; for a pupil the history row and badges written in one go,
    // then the best score and the new badges announced.
    void updateBadgesScoresT();

    // The two results buttons: back to the menu, or the options again.
    void goBackMenuT();
    void playAgainT();

    // The scores and badges panel over the options screen (its btBadges).
    void afficheScoreT();
    void gestionBadgesScoresT();
    void fermeScoreT();

    static constexpr double kOpenSeconds = 0.4;
    static constexpr double kCloseSeconds = 0.3;
    static constexpr double kScoresSeconds = 0.3;
    static constexpr double kScoresDrop = 150;
    static constexpr double kScoresFill = 0.96; // of the screen, at most

  private:
    void fermeBilanT(bool playAgain);
    void attachBilanButtons();
    void detachBilanButtons();

    App& app_;
    TablesQuiz& quiz_;
    QPointer<engine::Clip> shadeBilan_, shadeScores_;
    QMetaObject::Connection fermer_;
    QList<int> newBadges_;
    bool leaving_ = false;
};
