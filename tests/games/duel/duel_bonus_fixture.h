#pragma once

#include "duel_fixture.h"

#include "games/duel/duel_bonus.h"
#include "shell/helpers.h"

// A Duel with bonuses opened from the main menu (button 5) and played with
// real touches on the stage.
class DuelBonusTest : public DuelTest {
  protected:
    DuelBonusTest() { screen_ = DuelBonus::kScreen; }
    DuelBonus& bonus() { return app().gameAs<DuelBonus>(DuelBonus::kScreen); }

    QString zonePath(int p) { return QStringLiteral("suiviDuo.zoneBonusP%1").arg(p); }
    // Player p holds bonus b, drawn by the game's own draw.
    void giveBonus(int p, int b) {
        for (int i = 0; i < 200 && bonus().bonus(p) != b; ++i)
            bonus().setBonusDuo2(p);
        ASSERT_EQ(bonus().bonus(p), b);
    }
    void fire(int p) { ASSERT_TRUE(h->tap(zonePath(p))); }
    // The icons of player p's zone that are lit.
    QList<int> lit(int p) {
        QList<int> out;
        for (int b = 1; b <= 4; ++b)
            if (h->find(QStringLiteral("%1.ico0%2").arg(zonePath(p)).arg(b))->currentFrame() == 2) out << b;
        return out;
    }
    double bar(int p) { return h->find(QStringLiteral("suiviDuo.player%1.clipTime").arg(p))->scaleX(); }
    int bonusSounds() { return plays("bonus1") + plays("bonus2") + plays("bonus3") + plays("bonus4"); }
    // Moves on until player p is asked his next question.
    void untilAsked(int p) {
        for (int i = 0; i < 300 && duel().joueur(p).marked; ++i)
            h->advance(1.0 / 60);
        ASSERT_FALSE(duel().joueur(p).marked);
    }
    // Player p answers right at once, and is asked his next question.
    void answerRightAndGoOn(int p) {
        answerRight(p);
        untilAsked(p);
    }
};
