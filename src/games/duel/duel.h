#pragma once

#include "engine/clock.h"
#include "engine/tweens.h"
#include "games/common/duo_keypad.h"
#include "games/common/options_screen.h"
#include "games/duel/duel_rules.h"
#include "shell/game_screen.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class App;
namespace engine {
class Clip;
class TextField;
} // namespace engine

// The Duel (screen 7): two pupils on one device laid flat between them, the
// same questions for both at the same time, each on his own half of the
// screen with his own keypad, time bar and score; then the results. Nothing
// is written to the account store.
//
// The Duel with bonuses is this game with additions: the routines it changes
// are virtual, and the keypads take any validate handler.
class Duel : public QObject, public GameScreen {
    Q_OBJECT
  public:
    static constexpr int kScreen = 7;
    // Timings, in seconds.
    static constexpr double kBoardFadeIn = 1.0;
    static constexpr double kWaitFadeIn = 1.0, kSegmentSeconds = 0.2, kWaitHold = 3.7, kWaitFadeOut = 0.3;
    static constexpr double kTimerPause = 0.5;
    static constexpr double kZoneFadeIn = 0.3, kMarkFadeIn = 1.0, kCountUp = 1.0;
    static constexpr double kFinishFade = 0.4, kBilanFade = 0.4;
    static constexpr double kQuitZoneFade = 0.3, kQuitBoardFade = 0.6, kQuitSignFade = 0.4;
    static constexpr double kPollMs = 500;

    explicit Duel(App& app);
    ~Duel() override;

    int screenNumber() const override { return kScreen; }
    void enter() override;
    void leave() override;

    // --- options
    void addOptionDuo();
    void afficheRegleDuo1() { options_.openRules(); }
    bool checkvalideDuoRunning() const { return options_.checkRunning(); }

    // --- player selection and set-up
    void addSelectPlayers();
    virtual void setClipsDuo();

    // --- play
    virtual void waiting(engine::Clip* countdown, int p);
    void addQuestionDuo(int p);
    void setTimerDuo(int p);
    void finDelaiDuo1() { finDelai(1); }
    void finDelaiDuo2() { finDelai(2); }
    void addCalculDuo(int p);
    void updatePositionDuo(int p);
    void checkReponse1() { checkReponse(1); }
    void checkReponse2() { checkReponse(2); }
    virtual void validerReponseDuo(int p);
    double calculePointsDuo(int p) const;
    void updatePointsDuo(int p, double points);
    void affichePointsP1() { affichePoints(1); }
    void affichePointsP2() { affichePoints(2); }
    virtual void nextQuestionDuo(int p);
    void afficheAttenteDuoP1() { afficheAttente(1); }
    void afficheAttenteDuoP2() { afficheAttente(2); }
    void effaceAvantBilan();

    // --- results and quitting
    virtual void afficheBilan();
    void goBilanDuoVersMenu();
    virtual void goBilanDuoVersOptions();
    virtual void quitterModeDuo();
    virtual void quitterModeDuoJ1_termine();
    virtual void quitterModeDuoJ2_termine();

    // --- settings and state
    int delaiDuo = duel::kDefaultDelai;
    int nbQuestionsDuo = duel::kDefaultNbQuestions;
    QList<int> arrayTypeDuo{1, 1};
    // One player's fields: `score` is scorePlayer1 or scorePlayer2, `arrayRep`
    // arrayRepP1 or arrayRepP2, and so on.
    struct Joueur {
        double score = 0;
        int numQuestions = 0;
        QList<int> arrayRep;
        bool finJeu = false;
        QString prenom;
        int img = 1;
        QString reponse;
        double arrayDuree = 0;  // seconds left, animated down
        double arrayPoints = 0; // the score being shown as it counts up
        // Has answered his last question (his zone may still be fading out).
        bool termine = false;
        bool marked = false; // the current question is marked
        engine::Tweens::Id timeTween = 0, pointsTween = 0;
        engine::Clock::Id pointsTick = 0, myInterval = 0;
        exercise::Form form;
    };
    Joueur& joueur(int p) { return joueurs_[p == 1 ? 0 : 1]; }
    const Joueur& joueur(int p) const { return joueurs_[p == 1 ? 0 : 1]; }
    // The questions of the running game (both players answer the first N).
    QList<Question> questions;

    QPointer<engine::Clip> option1, players, suiviDuo, zone1, zone2, wait1, wait2, attenteP1, attenteP2,
        bilanDuo;
    engine::Clip* zone(int p) const { return p == 1 ? zone1 : zone2; }
    engine::Clip* attente(int p) const { return p == 1 ? attenteP1 : attenteP2; }
    engine::Clip* panel(int p) const;
    DuoKeypads& claviers() { return *claviers_; }

    // What the quit button does now: 0 nothing, 1 quitting during play,
    // 2 player 1 finished, 3 player 2 finished.
    int quitMode() const { return quitMode_; }

  protected:
    // Hooks of the Duel with bonuses.
    virtual engine::Clip* makeOptionScreen();
    virtual engine::Clip* makeRulesPage();
    virtual engine::Clip* makeScoreBoard();
    virtual void checkReponse(int p);
    virtual double pollMs() const { return kPollMs; }
    // Stops player p's time and its bar where they are.
    void stopTime(int p);
    // The game or its results are on their way out: nothing new may start.
    bool leaving() const { return leaving_; }

    App& app_;

  private:
    engine::TextField* field(int p, const QString& name) const;
    void finDelai(int p);
    void affichePoints(int p);
    void afficheAttente(int p);
    void bindQuit(int mode);
    void stopPointsCount(int p);
    void stopChecks();
    void stopAllAnimations();
    void quitter(int finished);
    void removeGamePieces();
    void removeOptions();
    void removeSelectPlayers();
    void removeBilan();
    void leaveBilan(bool toMenu);

    std::unique_ptr<DuoKeypads> claviers_;
    std::array<Joueur, 2> joueurs_;
    std::vector<QMetaObject::Connection> playerLinks_, bilanLinks_;
    QMetaObject::Connection quitLink_;
    int quitMode_ = 0;
    OptionsScreen options_;
    bool scroller_ = false;
    bool leaving_ = false; // the results or the game are on their way out
};
