#pragma once

#include "accounts/system_gestion_compte.h"
#include "engine/clock.h"
#include "engine/tweens.h"
#include "games/common/quit_window.h"
#include "shell/game_screen.h"

#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <vector>

class App;
namespace engine {
class Clip;
class TextField;
} // namespace engine

// The Target number game (screen 5): the options screen, the grid of 100
// boxes whose numbers the pupil multiplies to reach each target, and the
// results with the pupil's record.
class TargetNumber : public QObject, public GameScreen {
    Q_OBJECT
  public:
    static constexpr int kScreen = 5;
    // The boxes' colours, background and number, in their states.
    static inline const QColor color_box{0x46, 0x51, 0x74};
    static inline const QColor color_box_over{0xCA, 0x70, 0xC6};
    static inline const QColor color_box_click{0x22, 0xD8, 0xBA};
    static inline const QColor color_box_win{0x9B, 0xDD, 0x40};
    static inline const QColor color_box_failed{0xE5, 0x62, 0xA0};
    static inline const QColor color_text{0xFF, 0xFF, 0xFF};
    static inline const QColor color_text_over = color_text, color_text_click = color_text,
                               color_text_win = color_text;
    static inline const QColor color_bar_empty{0xE5, 0x62, 0xA0};

    static constexpr double kTintSeconds = 0.3;
    static constexpr double kFadeDelay = 0.4;
    static constexpr double kRoueFps = 30;

    // One box of the grid.
    struct Boite {
        QPointer<engine::Clip> clip;
        int val = 0;
        int etat = 0;
        int indexBoite = 0;
        QMetaObject::Connection over, out, click;
    };

    explicit TargetNumber(App& app);
    ~TargetNumber() override;

    int screenNumber() const override { return kScreen; }
    // Entry of screen 5: the game's defaults, then its options screen.
    void enter() override { enterScreen(); }
    void enterScreen();
    // Every piece, handler, tick and tween of the game goes.
    void leave() override;

    // --- options
    void addOption2();
    void setLevel1();
    void setLevel2();
    void setDelai(int p);
    void demarreJeu2();
    void goBack2();
    void afficheRegle();
    void afficheBadgesNC();
    void removeListenerOptions2();

    // --- play
    void addjeu2();
    void getDelai();
    void getBonus();
    void createBoite();
    void createCible();
    void mouseOverBoite(int index);
    void mouseOutBoite(int index);
    void mouseClickBoite(int index);
    int calculeProduitCourant() const;
    void checkProduitCourant();
    void setBonus();
    void affichePoints();
    void stopAffichage();
    void confirmeQuitte();
    void removeListenersJeuNC();

    // --- results
    void gestionBadgesScoresNC();
    void afficheBilanNC();
    void checkBadgesScoresNC();
    void updateBadgesScoresNC();
    void goBackMenuNC();
    void playAgainNC();

    // Settings: the level, the delay switch's position and its delay.
    int levelNC = 2;
    int delaiNumNC = 2;
    int delaiNC = 6;
    // The pupil's record.
    QJsonArray badgesNC, scoresNC;
    ScoreAndDate arrayBestNC;
    // Pieces on display.
    QPointer<engine::Clip> option2, nombreCible, bilan;

    // Game state, under the names the rules use.
    QList<Boite> arrayBoites;
    QList<int> arrayIndexBoitesEnCours;
    int produitCible = 0;
    int produitCourant = 1;
    int boitesRestantes = 0;
    int scoreNombreCible = 0;
    int bonus = 0;
    double pointsOffer = 0; // the points on offer, animated down to the floor
    int bonusCourant = 0;

    bool affichePointsRunning() const { return pointsTween_ != 0; }

  private:
    engine::TextField* boardField(const QString& name) const;
    void playRoue(const QString& switchName);
    void tintBox(Boite& b, const QColor& fond, const QColor& text, const engine::TweenOptions& o = {});
    void detachBox(Boite& b);
    void stopCountdown();
    void killBoardTweens();
    void detachBilanButtons();
    void leaveBoard();

    App& app_;
    std::vector<QMetaObject::Connection> optionLinks_;
    QMetaObject::Connection quitLink_;
    QList<int> newBadges_;
    engine::Tweens::Id pointsTween_ = 0, barTween_ = 0;
    QuitWindow quit_;
    bool over_ = true;
};
