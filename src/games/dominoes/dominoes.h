#pragma once

#include "engine/clip.h"
#include "engine/clock.h"
#include "games/common/options_screen.h"
#include "games/common/quit_window.h"
#include "shell/game_screen.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class App;

// The Dominoes game (screen 6): the options screen, the track on which the
// pupil lays the dominoes so that every calculation touches its result, the
// verification of the chain with its tries, and the results.
class Dominoes : public QObject, public GameScreen {
    Q_OBJECT
  public:
    static constexpr int kScreen = 6;
    static constexpr double kTrackFadeSeconds = 1.0;
    static constexpr double kReserveSeconds = 1.0;
    static constexpr double kGrowSeconds = 0.6;
    static constexpr double kLandSeconds = 0.5;
    static constexpr double kDropSeconds = 0.3;
    static constexpr double kVerifyShowSeconds = 0.3;
    static constexpr double kVerifyHideSeconds = 0.4;
    static constexpr double kOpenSeconds = 0.4;
    static constexpr double kCloseSeconds = 0.3;
    static constexpr double kReserveScale = 0.8;

    // One domino on display, at its reserve place in dominoArray.
    struct Piece {
        QPointer<engine::Clip> clip;
        int num = 0;
        QMetaObject::Connection press;
    };
    struct Best {
        double score = 0;
        QJsonValue date = 0;
    };

    explicit Dominoes(App& app);
    ~Dominoes() override;

    // --- GameScreen
    int screenNumber() const override { return kScreen; }
    void enter() override;
    void leave() override;

    // --- options
    void addOption3();
    // regleD over option3, with the check suspended while it stands.
    void afficheRegle3() { options_.openRules(); }
    void afficheBadges3();
    void gestionBadgesScoresD();

    // --- board
    void addjeu3();
    void addPiste();
    void createDominos();
    void placeDominos();
    void replaceDominos();
    void activeDominos();
    void desactiveDominos();
    void drag(engine::Clip* domino, const engine::PointerEvent& e);
    void drop(const QPointF& stagePos, int pointId);
    void testCollision(engine::Clip* domino);
    void checkSituation();
    void confirmeQuitte3();
    void removeListenersJeuD();

    // --- verification, tries and score
    void verificationDominos();
    void afficheErreurD();
    void makeNewTry();
    int calculeScoreD() const;

    // --- results
    void afficheBilanD();
    // The badges won, marked held in badgesD (a tie is no new best score).
    QList<int> checkBadgesScoresD(int score);
    void updateBadgesScoresD(int score);
    void goBackMenuD();
    void playAgainD();

    // The highest-numbered slot (1 to n) whose box the domino's hit zone
    // overlaps, 0 for none.
    int slotOf(const engine::Clip* domino) const;
    // The slots' numbers by chain place, read from the display: for slot s,
    // the num of the last domino over it, -1 for none.
    QList<int> numsBySlot() const;
    bool dragging() const { return dragged_ != nullptr; }

    // Fields under the names the rules use.
    int nbDominos = 10;
    bool isComplet = false;
    int nbEssaisD = 1;
    int dureeJeu = 0;
    double coeff = 1;
    double coeffDomino = 1;
    double largeurDomino = 0, hauteurDomino = 0;
    QList<Piece> dominoArray;
    QList<int> dominoPlace;
    QList<double> coordoX, coordoY;
    QJsonArray badgesD, scoresD;
    Best arrayBestD;
    QPointer<engine::Clip> option3, dominoTables, piste, erreurD, bilan;

  private:
    engine::Clip* slot(int s) const;
    void setBoardText(const QString& field, const QString& value);
    void showVerify();
    void hideVerify();
    void attachVerify();
    void endDrag();
    void cancelLanding();
    bool settled() const;
    void verifyWhenSettled();
    void killGameTweens();
    void destroyGame();
    void closeBilan(bool playAgain);

    App& app_;
    QuitWindow quit_;
    OptionsScreen options_;
    QMetaObject::Connection quitLink_, replaceLink_, verifyLink_, continueLink_;
    QPointer<engine::Clip> dragged_;
    int dragPoint_ = -1;
    QMetaObject::Connection releaseLink_;
    engine::Clock::Id collisionTick_ = 0;
    QPointer<engine::Clip> landing_;
    QPointer<engine::Clip> shadeErreur_, shadeBilan_;
    bool verifying_ = false, leavingBilan_ = false;
    // "Vérifier" tapped while a domino was still moving: checked once it lies.
    bool verifyPending_ = false;
};
