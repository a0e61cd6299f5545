#pragma once

#include "games/duel/duel.h"
#include "games/duel/duel_bonus_rules.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <array>

// The Duel with bonuses (screen 8): the Duel, where three right answers in a
// row earn a bonus that its holder fires at the other player by tapping his
// bonus zone. The effect lasts until the other player's next question.
//
// A bonus fired while the other player's answer is being marked waits and
// lands with his next question (it is lost if that answer was his last), so
// that nothing reaches a time limit or a keypad that has already validated.
class DuelBonus : public Duel {
    Q_OBJECT
  public:
    static constexpr int kScreen = 8;
    static constexpr double kPollMs2 = 100;
    static constexpr double kZoneBonusFade = 0.3;
    static constexpr double kCalculFade = 0.3;
    static constexpr double kValiderShrink = 1.5;
    // The sign that tells the player who is hit what has happened to him.
    static constexpr double kAnnonceIn = 0.2, kAnnonceHold = 1.0, kAnnonceOut = 0.3;
    // Where the sign's centre lies along the hit player's zone, in its units.
    static constexpr double kAnnonceAt = 314;

    explicit DuelBonus(App& app);
    ~DuelBonus() override;

    int screenNumber() const override { return kScreen; }
    void enter() override;
    void leave() override;

    // --- this game's counterparts of the Duel's routines
    void addOptionDuo2() { addOptionDuo(); }
    void afficheRegleDuo2() { afficheRegleDuo1(); }
    void addSelectPlayersDuo2() { addSelectPlayers(); }
    void setClipsDuo() override;
    void setClipsDuo2() { setClipsDuo(); }
    void waiting(engine::Clip* countdown, int p) override;
    void waitingDuo2(engine::Clip* countdown, int p) { waiting(countdown, p); }
    void addQuestionDuo2(int p) { addQuestionDuo(p); }
    void setTimerDuo2(int p) { setTimerDuo(p); }
    void finDelaiDuo2_1() { finDelaiDuo1(); }
    void finDelaiDuo2_2() { finDelaiDuo2(); }
    void addCalculDuo2(int p) { addCalculDuo(p); }
    void checkReponse2_1() { checkReponse(1); }
    void checkReponse2_2() { checkReponse(2); }
    void validerReponseDuo(int p) override;
    void validerReponseDuo2(int p) { validerReponseDuo(p); }
    void nextQuestionDuo(int p) override;
    void nextQuestionDuo2(int p) { nextQuestionDuo(p); }
    void afficheAttenteDuoP2_1() { afficheAttenteDuoP1(); }
    void afficheAttenteDuoP2_2() { afficheAttenteDuoP2(); }
    void effaceAvantBilanDuo2() { effaceAvantBilan(); }
    void afficheBilanDuo2() { afficheBilan(); }
    void goBilanDuoVersOptions2() { goBilanDuoVersOptions(); }
    void quitterModeDuo() override;
    void quitterModeDuoJ1_termine() override;
    void quitterModeDuoJ2_termine() override;
    void quitterModeDuo2() { quitterModeDuo(); }
    void quitterModeDuo2J1_termine() { quitterModeDuoJ1_termine(); }
    void quitterModeDuo2J2_termine() { quitterModeDuoJ2_termine(); }

    // --- the bonuses
    void setBonusDuo2(int p);
    void useBonusP1() { useBonus(1); }
    void useBonusP2() { useBonus(2); }
    void speedTimer(int q);
    void effaceToucheValider(int q);

    int bonusP1 = 0, bonusP2 = 0;
    int suiteCalculP1 = 0, suiteCalculP2 = 0;
    int& bonus(int p) { return p == 1 ? bonusP1 : bonusP2; }
    int& suiteCalcul(int p) { return p == 1 ? suiteCalculP1 : suiteCalculP2; }
    // Player p's zone (the bonus he holds, fired at the other player).
    engine::Clip* zoneBonus(int p) const;
    // Whether player p's zone takes a tap now.
    bool zoneBonusActive(int p) const { return bool(cible(p).zoneLink); }
    // Bonuses fired at player q during his marking, to land with his next question.
    const QList<int>& enAttente(int q) const { return cible(q).enAttente; }

  protected:
    engine::Clip* makeOptionScreen() override;
    engine::Clip* makeRulesPage() override;
    engine::Clip* makeScoreBoard() override;
    double pollMs() const override { return kPollMs2; }

  private:
    // Per player: what his zone is bound to, and what bonuses have done to him.
    struct Cible {
        QMetaObject::Connection zoneLink;
        QList<int> enAttente;
        bool sansValider = false; // his validate key was taken away this question
        QPointer<engine::Clip> annonce;
    };
    Cible& cible(int p) { return cibles_[p == 1 ? 0 : 1]; }
    const Cible& cible(int p) const { return cibles_[p == 1 ? 0 : 1]; }

    void useBonus(int p);
    void land(int q, int b);
    void shuffle(int q);
    void cacheCalcul(int q);
    void showAnnonce(int q, int b);
    void eteintZone(int p);
    void releaseZone(int p);
    void hideZoneBonus(int p);
    void removeAnnonce(int q);
    void resetBonus();
    void releaseAll();

    std::array<Cible, 2> cibles_;
};
