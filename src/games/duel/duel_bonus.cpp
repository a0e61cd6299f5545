/*
 * Adds earned attacks to the two-player duel by wrapping the base Duel's routines. Marking an
 * answer in validerReponseDuo updates that player's run of right answers, and a long enough run
 * makes setBonusDuo2 pick a bonus and open his zone to a tap. The tap goes through useBonus to
 * land, which shows a sign and applies the effect to the opponent, or waits in a queue while his
 * answer is being marked. nextQuestionDuo undoes the effects, then lands the queue. Players are
 * numbered 1 and 2, so the opponent of p is 3 - p.
 */
#include "games/duel/duel_bonus.h"

#include "engine/clip.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "engine/tween_chain.h"
#include "games/duel/duel_assets.h"
#include "games/duel/duel_bonus_assets.h"
#include "games/duel/duel_rules_pages.h"
#include "shell/app.h"
#include "shell/helpers.h"
#include "ui/palette.h"

using engine::Clip;
using engine::TweenOptions;
using engine::TweenProps;

DuelBonus::DuelBonus(App& app) : Duel(app) {}

DuelBonus::~DuelBonus() {
    // The signs are children of the root clip and not of the board, so they have to be taken down
    // here too.
    releaseAll();
}

void DuelBonus::enter() {
    resetBonus();
    Duel::enter();
}

void DuelBonus::leave() {
    releaseAll();
    Duel::leave();
}

Clip* DuelBonus::makeOptionScreen() {
    return assets::makeOptionDuo2();
}

Clip* DuelBonus::makeScoreBoard() {
    return assets::makeSuiviDuo2();
}

Clip* DuelBonus::makeRulesPage() {
    return assets::makeRegleDuo2();
}

// ------------------------------------------------------------------ set-up

void DuelBonus::resetBonus() {
    // Must come first: the fresh Cible values below overwrite the connection handles and sign
    // pointers that are needed to unbind a zone or destroy a sign.
    releaseAll();
    bonusP1 = bonusP2 = 0;
    suiteCalculP1 = suiteCalculP2 = 0;
    for (Cible& c : cibles_)
        c = Cible{};
}

void DuelBonus::setClipsDuo() {
    // Nothing held and no keypad altered before the keypads are made.
    resetBonus();
    claviers().reset();
    Duel::setClipsDuo();
    for (int p : {1, 2})
        if (Clip* z = zoneBonus(p)) z->setAlpha(0);
}

void DuelBonus::waiting(Clip* countdown, int p) {
    Duel::waiting(countdown, p);
    // With the quit button, as the countdown goes.
    TweenOptions o;
    o.delay = kWaitFadeIn + kWaitHold;
    for (int z : {1, 2})
        if (Clip* zone = zoneBonus(z)) app_.tweens().to(zone, kZoneBonusFade, TweenProps().setAlpha(1), o);
}

Clip* DuelBonus::zoneBonus(int p) const {
    return suiviDuo ? suiviDuo->child(p == 1 ? QStringLiteral("zoneBonusP1") : QStringLiteral("zoneBonusP2"))
                    : nullptr;
}

// ------------------------------------------------------------------ marking and moving on

void DuelBonus::validerReponseDuo(int p) {
    Joueur& j = joueur(p);
    Clip* z = zone(p);
    if (j.marked || !z || leaving()) return;
    // A calculation hidden by a bonus shows again, with its mark, which the
    // sign would cover.
    app_.tweens().killTweensOf(z);
    z->setAlpha(1);
    removeAnnonce(p);
    // The base routine may return without recording an answer; the list's length tells, and the
    // run is then left as it was.
    const qsizetype before = j.arrayRep.size();
    Duel::validerReponseDuo(p);
    if (j.arrayRep.size() == before) return;
    const duel_bonus::Suite s = duel_bonus::suiteApres(suiteCalcul(p), j.arrayRep.last() == 1);
    suiteCalcul(p) = s.suite;
    if (s.bonus) setBonusDuo2(p);
}

void DuelBonus::nextQuestionDuo(int p) {
    Clip* z = zone(p);
    if (!z || leaving()) return;
    z->setAlpha(0);
    removeAnnonce(p);
    Cible& c = cible(p);
    c.sansValider = false;
    // effaceToucheValider raises this flag too, so the restore also brings back a validate key
    // that was taken away.
    if (claviers().isShuffle(p)) {
        claviers().isShuffle(p) = false;
        claviers().restoreClavier(p);
    }
    // Taken out before the base call and landed after it, so that waiting bonuses strike the new
    // question and not the old one. If the player has finished, they are dropped with this local
    // copy.
    const QList<int> attente = std::exchange(c.enAttente, {});
    Duel::nextQuestionDuo(p);
    if (!joueur(p).termine) {
        for (int b : attente)
            land(p, b);
        return;
    }
    app_.playSound(QStringLiteral("end"));
    // Nothing can be fired at a player who has finished.
    hideZoneBonus(3 - p);
}

// ------------------------------------------------------------------ earning and firing

void DuelBonus::setBonusDuo2(int p) {
    // The other player has finished: there is no one to fire at.
    if (joueur(3 - p).termine) return;
    bonus(p) = int(app_.helpers().alea(1, duel_bonus::kNbBonus, 1, 0));
    Clip* z = zoneBonus(p);
    if (!z) return;
    for (int b = 1; b <= duel_bonus::kNbBonus; ++b)
        engine::need(z, QStringLiteral("ico0%1").arg(b))->gotoFrame(b == bonus(p) ? 2 : 1);
    Clip* halo = engine::need(z, QStringLiteral("halo"));
    app_.tweens().killTweensOf(halo);
    halo->setAlpha(1);
    // A bonus earned while one is held replaces it: one binding at a time.
    releaseZone(p);
    z->setMouseEnabled(true);
    // The kept connection is also what zoneBonusActive() tests.
    cible(p).zoneLink = connect(z, &Clip::clicked, this, [this, p] { useBonus(p); });
}

void DuelBonus::useBonus(int p) {
    const int b = bonus(p);
    // Released before anything moves: a second finger fires nothing.
    releaseZone(p);
    if (b == 0 || leaving()) return;
    bonus(p) = 0;
    eteintZone(p);
    app_.playSound(duel_bonus::sonBonus(b));
    const int q = 3 - p;
    const Joueur& jq = joueur(q);
    if (jq.termine || !zone(q)) return;
    if (jq.marked) {
        cible(q).enAttente << b;
        return;
    }
    land(q, b);
}

void DuelBonus::land(int q, int b) {
    // Checked again although useBonus has looked, because waiting bonuses come here straight from
    // nextQuestionDuo.
    if (joueur(q).termine || !zone(q) || leaving()) return;
    showAnnonce(q, b);
    switch (b) {
    case duel_bonus::kTempsRapide:
        speedTimer(q);
        break;
    case duel_bonus::kClavierMelange:
        shuffle(q);
        break;
    case duel_bonus::kCalculCache:
        cacheCalcul(q);
        break;
    case duel_bonus::kSansValider:
        effaceToucheValider(q);
        break;
    default:
        break;
    }
}

void DuelBonus::speedTimer(int q) {
    Clip* bar = panel(q) ? panel(q)->child(QStringLiteral("clipTime")) : nullptr;
    if (!bar) return;
    // The old countdown goes before j.timeTween is overwritten, as that field holds a single
    // handle.
    stopTime(q);
    Joueur& j = joueur(q);
    const duel_bonus::TempsRapide t = duel_bonus::tempsRapide(delaiDuo, bar->scaleX());
    j.arrayDuree = t.restant;
    TweenOptions count;
    count.delay = t.pause;
    count.onComplete = [this, q] {
        joueur(q).timeTween = 0;
        q == 1 ? finDelaiDuo2_1() : finDelaiDuo2_2();
    };
    j.timeTween = app_.tweens().number(
        t.restant, 0, t.duree, [this, q](double v) { joueur(q).arrayDuree = v; }, count, suiviDuo);
    // The bar gets the same pause and duration as the count above, so that both reach zero
    // together.
    TweenOptions shrink;
    shrink.delay = t.pause;
    app_.tweens().to(bar, t.duree, TweenProps().setScaleX(0).tint(assets::palette::wrong), shrink);
}

void DuelBonus::shuffle(int q) {
    claviers().shuffleClavier(q, [this, q] { checkReponse(q); });
    // A key taken away earlier in this question stays away on the new keypad.
    if (!cible(q).sansValider) return;
    claviers().releaseValider(q);
    if (Clip* ok = claviers().clavier(q)->child(QStringLiteral("btValider"))) {
        ok->setScaleXY(0);
        ok->setMouseEnabled(false);
    }
}

void DuelBonus::cacheCalcul(int q) {
    Clip* z = zone(q);
    // A fade still running on the zone would fight this one over its alpha. The zone fades whole,
    // typed answer included, until validerReponseDuo shows it again.
    app_.tweens().killTweensOf(z);
    app_.tweens().to(z, kCalculFade, TweenProps().setAlpha(0));
}

void DuelBonus::effaceToucheValider(int q) {
    Clip* pad = claviers().clavier(q);
    if (!pad) return;
    claviers().releaseValider(q);
    // Remembered apart from isShuffle, because shuffle() has to know that the new keypad must lose
    // its key too.
    cible(q).sansValider = true;
    // No key has moved, but this flag is what makes nextQuestionDuo restore the keypad.
    claviers().isShuffle(q) = true;
    if (Clip* ok = pad->child(QStringLiteral("btValider"))) {
        // With the key at (100, 200), its local centre at (30, 20) and scale 1, the target is
        // (130, 220); halfway, at scale 0.5, the corner is at (115, 210) and the centre still at
        // (130, 220).
        ok->setMouseEnabled(false);
        // The key's origin is its corner: moving it with the scale keeps its centre still.
        const QPointF centre = ok->pos() + ok->localBounds().center() * ok->scaleX();
        app_.tweens().to(ok, kValiderShrink,
                         TweenProps().setScaleX(0).setScaleY(0).setXY(centre.x(), centre.y()));
    }
}

// ------------------------------------------------------------------ zones and signs

void DuelBonus::eteintZone(int p) {
    Clip* z = zoneBonus(p);
    if (!z) return;
    for (int b = 1; b <= duel_bonus::kNbBonus; ++b)
        engine::need(z, QStringLiteral("ico0%1").arg(b))->gotoFrame(1);
    engine::need(z, QStringLiteral("halo"))->setAlpha(0);
}

void DuelBonus::releaseZone(int p) {
    disconnect(cible(p).zoneLink);
    cible(p).zoneLink = {};
    if (Clip* z = zoneBonus(p)) z->setMouseEnabled(false);
}

void DuelBonus::hideZoneBonus(int p) {
    releaseZone(p);
    bonus(p) = 0;
    Clip* z = zoneBonus(p);
    if (!z) return;
    eteintZone(p);
    app_.tweens().killTweensOf(z);
    app_.tweens().to(z, kZoneBonusFade, TweenProps().setAlpha(0));
}

// The sign lies in the far end of the hit player's zone, the end that his
// calculation leaves free (where the mark comes once he validates), so that
// it hides neither his calculation, his answer, his keypad nor his time.
void DuelBonus::showAnnonce(int q, int b) {
    // One sign per player: when several waiting bonuses land together, each replaces the sign
    // before it and the last one stays.
    removeAnnonce(q);
    Clip* z = zone(q);
    if (!z) return;
    Clip* a = assets::makeAnnonceBonus(b);
    a->setName(QStringLiteral("annonceBonusP%1").arg(q));
    // On the root and not in the zone, which cacheCalcul fades out; the zone's turn, place and
    // scale are therefore copied by hand.
    app_.root()->addChild(a);
    const double s = z->scaleX();
    a->setRotationDeg(duo::rotationFor(q));
    // The zone is 768 long, so its end lies at 384 and the sign's centre, at 314, is 70 units
    // short of it.
    a->setPos(z->mapToScene(QPointF(kAnnonceAt, 0)));
    a->setScaleXY(s * 0.6);
    a->setAlpha(0);
    cible(q).annonce = a;
    // The guarded pointer turns null if removeAnnonce destroys the sign before the chain ends.
    QPointer<Clip> sign = a;
    engine::TweenChain(app_.tweens())
        .to(a, kAnnonceIn, TweenProps().setAlpha(1).setScale(s), {.ease = engine::Ease::BackOut})
        .to(a, kAnnonceOut, TweenProps().setAlpha(0), {.delay = kAnnonceHold})
        .then([sign] {
            if (sign) sign->destroy();
        })
        .start();
}

void DuelBonus::removeAnnonce(int q) {
    Cible& c = cible(q);
    if (c.annonce) {
        app_.tweens().killTweensOf(c.annonce);
        c.annonce->destroy();
    }
    c.annonce = nullptr;
}

// ------------------------------------------------------------------ quitting

void DuelBonus::releaseAll() {
    // The held bonuses and the runs keep their values here; resetBonus clears those. A second call
    // finds nothing left to do.
    for (int p : {1, 2}) {
        releaseZone(p);
        removeAnnonce(p);
        cible(p).enAttente.clear();
    }
}

void DuelBonus::quitterModeDuo() {
    releaseAll();
    Duel::quitterModeDuo();
}

void DuelBonus::quitterModeDuoJ1_termine() {
    releaseAll();
    Duel::quitterModeDuoJ1_termine();
}

void DuelBonus::quitterModeDuoJ2_termine() {
    releaseAll();
    Duel::quitterModeDuoJ2_termine();
}
