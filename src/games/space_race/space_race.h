#pragma once

#include "engine/clock.h"
#include "games/common/options_screen.h"
#include "games/common/question.h"
#include "games/common/question_rules.h"
#include "shell/game_screen.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class App;
namespace engine {
class Clip;
class TextField;
} // namespace engine

// The Space race (screen 9): two pupils on one device, each flying a ship to
// the Earth, one step per right answer among four, three lives each.
class SpaceRace : public QObject, public GameScreen {
    Q_OBJECT
  public:
    static constexpr double kPadSeconds = 0.3;
    static constexpr double kJumpSeconds = 2.0;
    static constexpr double kFlameSeconds = 1.0;
    static constexpr double kSpinSeconds = 1.5;
    static constexpr double kExplosionSeconds = 2.0;
    static constexpr double kEndSeconds = 0.4;
    static constexpr double kInertAlpha = 0.35; // a pad whose player can answer no more
    // The countdown: fade in, one segment every 0.2 s, then out from 3.7 s.
    static constexpr double kWaitFadeIn = 1.0, kWaitStep = 0.2, kWaitOutAt = 3.7, kWaitOut = 0.3;

    explicit SpaceRace(App& app);
    ~SpaceRace() override;

    int screenNumber() const override { return 9; }
    void enter() override;
    void leave() override;

    // --- options
    void addOptionDuo3();

    // --- race
    void addInterfaceSpace();
    void waitingSpace(engine::Clip* countdown, int p);
    void demarreSpaceGame();
    void addCalculSpace(int p);
    void updatePositionSpace(int p);
    void activeSpaceBoutons(int p);
    void desactivationSpaceBoutons(int p);
    // Binds the player number, so a pad's handler needs to pass only the button; both pads then
    // share checkSpaceRep.
    void checkSpaceRep1(int button) { checkSpaceRep(1, button); }
    void checkSpaceRep2(int button) { checkSpaceRep(2, button); }
    void jumptoNewPosition(int p);
    void nextSpaceQuestion1() { nextSpaceQuestion(1); }
    void nextSpaceQuestion2() { nextSpaceQuestion(2); }
    void afficheVies(int p);
    void exploseShip(int p);
    void endSpaceGame();
    void afficheBilanSpaceGame();
    void newSpaceGame();
    void exitGameversMenu();
    void quitterModeDuo3();

    // Fields, under the names the rules use.
    int delaiDuo = 10;
    // With one step per right answer, 20 steps and three lives, a player gives at most 22 answers,
    // 20 right and 2 wrong, so 23 covers the longest race.
    int nbQuestionsDuo = 23;
    QList<int> arrayTypeDuo{1, 1};
    double scorePlayer1 = 0, scorePlayer2 = 0;
    int numQuestionsDuoJ1 = 0, numQuestionsDuoJ2 = 0;
    int notePlayer1 = 0, notePlayer2 = 0;
    // The answer pad is built with three life clips, vie1 to vie3, so a higher starting count
    // would have no clip to show it.
    int nbViesPlayer1 = 3, nbViesPlayer2 = 3;
    int winPlayer = 0;
    QString reponsePlayer1, reponsePlayer2;
    QList<int> arrayValPlayer1, arrayValPlayer2;
    // Has as many entries as stepPositions() returns: index 0 for the start, 1 to 20 for the
    // steps.
    std::array<double, 21> arrayRotationShip{};
    QList<Question> arraySolo;
    // A QPointer turns null when its clip is destroyed, so test these before use, including the
    // results of clavier() and zone().
    QPointer<engine::Clip> optionDuo3, spaceGame, clavier1, clavier2, zone1, zone2, wait1, wait2, spaceWin,
        spaceLoose;

    bool optionsValides() const { return options_.valide(); }
    bool raceOver() const { return over_; }
    engine::Clip* ship(int p) const;
    engine::Clip* clavier(int p) const { return p == 1 ? clavier1 : clavier2; }
    engine::Clip* zone(int p) const { return p == 1 ? zone1 : zone2; }

  private:
    void checkSpaceRep(int p, int button);
    void nextSpaceQuestion(int p);
    void spinShip(int p);
    void clearRace(bool showPanels);
    void removeRacePieces();
    void stopShips();
    void releaseQuit();
    void leavePanels(bool playAgain);
    void releasePanelButtons();
    void moment(std::array<bool, 2>& what, int p);
    void decide();
    void showInert(int p);
    engine::TextField* field(engine::Clip* root, const QString& path) const;
    int& questionNumber(int p) { return p == 1 ? numQuestionsDuoJ1 : numQuestionsDuoJ2; }
    int& steps(int p) { return p == 1 ? notePlayer1 : notePlayer2; }
    int& lives(int p) { return p == 1 ? nbViesPlayer1 : nbViesPlayer2; }
    QString& reponse(int p) { return p == 1 ? reponsePlayer1 : reponsePlayer2; }

    App& app_;
    std::vector<QMetaObject::Connection> panelLinks_;
    std::array<std::vector<QMetaObject::Connection>, 2> buttonLinks_;
    QMetaObject::Connection quitLink_;
    OptionsScreen options_;
    bool over_ = false; // the race is being cleared: nothing more may start
    // Who reached the Earth, and who lost his last life, at the moment not
    // yet decided: the answers of one touch event count as given at once.
    std::array<bool, 2> arrived_{}, exploded_{};
    engine::Clock::Id decideId_ = 0;
    double k_ = 0, z_ = 0; // on-screen widths of a turned pad and zone
    // Each zone's fields from left to right.
    std::array<std::array<exercise::Piece, 3>, 2> zoneOrder_{};
};
