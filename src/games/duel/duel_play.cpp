/*
 * Runs a two-player round from the countdown to the results, each player at his own pace.
 * Questions go round a loop: addQuestionDuo starts the keypad, the timer and the calculation,
 * validerReponseDuo marks the answer, and nextQuestionDuo either loops or puts up the waiting
 * sign. Each player's state sits in joueur(p), where a tween or clock id of 0 means that nothing
 * runs. The two tracks meet once both finJeu flags are set; effaceAvantBilan then fades the board,
 * clears the pieces and opens the results.
 */
#include "games/duel/duel.h"

#include "engine/need.h"
#include "engine/text_field.h"
#include "engine/tween_chain.h"
#include "games/duel/duel_assets.h"
#include "shell/app.h"
#include "ui/palette.h"

#include <algorithm>

using engine::Clip;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

namespace {
// Caps the count at the questions really in the list: 20 asked for with 15 available gives 15,
// which keeps entryIndex inside the list.
int questionCount(int nbQuestions, qsizetype available) {
    return std::min(nbQuestions, int(available));
}
} // namespace

// ------------------------------------------------------------------ countdown

void Duel::waiting(Clip* countdown, int p) {
    if (!countdown) return;
    // The lambdas below run after this call has returned, so they hold a QPointer, which turns
    // null if the countdown is destroyed meanwhile.
    QPointer<Clip> w = countdown;
    const double half = countdown->scaleX() / 2;
    engine::TweenChain(app_.tweens())
        .to(countdown, kWaitFadeIn, TweenProps().setAlpha(1))
        .then([this, w] {
            // The segments light one after another while the countdown holds;
            // the quit button comes in as it fades out.
            for (int i = 1; i <= assets::kWaitSegments; ++i) {
                TweenOptions o;
                // Each segment starts as the one before it ends: segment 3 waits for two lengths
                // of kSegmentSeconds.
                o.delay = kSegmentSeconds * (i - 1);
                app_.tweens().to(engine::need(w, QStringLiteral("c%1").arg(i)), kSegmentSeconds,
                                 TweenProps().tint(assets::palette::highlight), o);
            }
            if (suiviDuo) {
                TweenOptions q;
                q.delay = kWaitHold;
                app_.tweens().to(engine::need(suiviDuo, QStringLiteral("btQuitter")), kWaitFadeOut,
                                 TweenProps().setAlpha(1), q);
            }
        })
        .to(countdown, kWaitFadeOut, TweenProps().setAlpha(0).setScale(half), {.delay = kWaitHold})
        .then([this, w, p] {
            if (w) w->destroy();
            (p == 1 ? wait1 : wait2) = nullptr;
            addQuestionDuo(p);
            // Both countdowns come here. The first to end sets quitMode_ to 1, so the second
            // leaves the button alone, and the termine tests keep a late countdown from undoing
            // the mode chosen by nextQuestionDuo.
            if (quitMode_ == 0 && !joueur(1).termine && !joueur(2).termine) bindQuit(1);
        })
        .start();
}

// ------------------------------------------------------------------ one question

void Duel::addQuestionDuo(int p) {
    if (!zone(p) || leaving_) return;
    claviers_->activeClavierDuo(p);
    setTimerDuo(p);
    addCalculDuo(p);
}

// Runs two tweens with the same delay and length: one counts arrayDuree down in seconds and calls
// finDelai at its end, the other shrinks and tints the bar. The points are read from the bar, so
// the two timings must stay equal.
void Duel::setTimerDuo(int p) {
    stopTime(p);
    Clip* bar = panel(p) ? panel(p)->child(QStringLiteral("clipTime")) : nullptr;
    if (!bar) return;
    Joueur& j = joueur(p);
    j.arrayDuree = delaiDuo;
    bar->setScaleX(1);
    bar->clearTint();
    TweenOptions count;
    count.delay = kTimerPause;
    count.onComplete = [this, p] {
        // This tween has just ended, so its id is dropped before finDelai leads to stopTime, which
        // would try to kill it.
        joueur(p).timeTween = 0;
        finDelai(p);
    };
    j.timeTween = app_.tweens().number(
        delaiDuo, 0, delaiDuo, [this, p](double v) { joueur(p).arrayDuree = v; }, count, suiviDuo);
    TweenOptions shrink;
    shrink.delay = kTimerPause;
    app_.tweens().to(bar, delaiDuo, TweenProps().setScaleX(0).tint(assets::palette::wrong), shrink);
}

// Freezes the bar without resetting its length, which calculePointsDuo reads afterwards. Clearing
// the id makes a second call harmless.
void Duel::stopTime(int p) {
    Joueur& j = joueur(p);
    if (j.timeTween) app_.tweens().kill(j.timeTween);
    j.timeTween = 0;
    if (Clip* c = panel(p))
        if (Clip* bar = c->child(QStringLiteral("clipTime"))) app_.tweens().killTweensOf(bar);
}

void Duel::finDelai(int p) {
    // The bar's tween ends in the same tick as the time: make its end exact.
    if (Clip* c = panel(p))
        if (Clip* bar = c->child(QStringLiteral("clipTime"))) bar->setScaleX(0);
    validerReponseDuo(p);
}

void Duel::addCalculDuo(int p) {
    Clip* z = zone(p);
    if (!z) return;
    Joueur& j = joueur(p);
    const int N = questionCount(nbQuestionsDuo, questions.size());
    // With N = 20, player 1 starts at entry 0 and player 2 at entry 19, so they get the same
    // calculations in opposite order.
    const int i = duel::entryIndex(p, j.numQuestions, N);
    if (i < 0 || i >= questions.size()) return;
    // Reopens marking, which validerReponseDuo closed on the previous question.
    j.marked = false;

    auto* rep = engine::need<TextField>(z, QStringLiteral("rep"));
    rep->setText(duo::kEmptyAnswer);
    rep->setColor(assets::palette::answer);
    Clip* check = engine::need(z, QStringLiteral("checkSol"));
    // A fade still running would bring the old mark back after its alpha is set to 0.
    app_.tweens().killTweensOf(check);
    check->setAlpha(0);

    j.form = exercise::formFor(arrayTypeDuo.value(0), arrayTypeDuo.value(1), i, questions[i]);
    engine::need<TextField>(z, QStringLiteral("val1"))->setText(j.form.val1);
    engine::need<TextField>(z, QStringLiteral("val2"))->setText(j.form.val2);
    // Comes after the texts are set, because the layout goes by the width of the pieces.
    updatePositionDuo(p);

    j.reponse = j.form.answer;
    claviers_->setEnabled(p, true);
    claviers_->bindValider(p, [this, p] { checkReponse(p); });
    app_.tweens().to(z, kZoneFadeIn, TweenProps().setAlpha(1));
}

// Lays the pieces end to end in the form's order, centred on x = 0 of the zone. Widths of 60, 30
// and 90 add up to 180, so the pieces start at -90, -30 and 0.
void Duel::updatePositionDuo(int p) {
    Clip* z = zone(p);
    if (!z) return;
    auto piece = [z](exercise::Piece k) {
        switch (k) {
        case exercise::Piece::Val1:
            return engine::need(z, QStringLiteral("val1"));
        case exercise::Piece::Val2:
            return engine::need(z, QStringLiteral("val2"));
        case exercise::Piece::Rep:
            break;
        }
        return engine::need(z, QStringLiteral("rep"));
    };
    const exercise::Form& f = joueur(p).form;
    double w = 0;
    for (exercise::Piece k : f.order)
        w += piece(k)->width();
    double x = -w / 2;
    for (exercise::Piece k : f.order) {
        Clip* c = piece(k);
        c->setX(x);
        x += c->width();
    }
}

// The validate key's way into marking. An empty answer is ignored and the key stays bound, so the
// player can still type. At the end of the time finDelai bypasses this test, and an empty answer
// is marked as it stands.
void Duel::checkReponse(int p) {
    if (!claviers_->enabled(p) || !zone(p)) return;
    auto* rep = zone(p)->childAs<TextField>(QStringLiteral("rep"));
    if (!rep || rep->text() == duo::kEmptyAnswer) return;
    // Released before anything moves, so that a second tap finds nothing bound.
    claviers_->releaseValider(p);
    validerReponseDuo(p);
}

// ------------------------------------------------------------------ marking

void Duel::validerReponseDuo(int p) {
    Joueur& j = joueur(p);
    Clip* z = zone(p);
    // The time's end and the validate key may both ask: the first marks.
    if (j.marked || !z || leaving_) return;
    j.marked = true;
    claviers_->setEnabled(p, false);
    claviers_->releaseValider(p);
    // Must come before calculePointsDuo: it stops the bar, so the points follow the length left at
    // this moment.
    stopTime(p);

    auto* rep = engine::need<TextField>(z, QStringLiteral("rep"));
    Clip* check = engine::need(z, QStringLiteral("checkSol"));
    // Texts are compared, not numbers: 07 would not match 7.
    if (rep->text() == j.reponse) {
        j.arrayRep << 1;
        app_.playSound(QStringLiteral("juste"));
        rep->setColor(assets::palette::right);
        check->gotoFrame(2);
        updatePointsDuo(p, calculePointsDuo(p));
    } else {
        app_.playSound(QStringLiteral("faux"));
        j.arrayRep << 0;
        rep->setColor(assets::palette::wrong);
        check->gotoFrame(1);
    }
    TweenOptions o;
    o.onComplete = [this, p] { nextQuestionDuo(p); };
    app_.tweens().to(check, kMarkFadeIn, TweenProps().setAlpha(1), o);
}

// A missing bar counts as no time left. Call it before the next setTimerDuo, which puts the bar
// back to full length.
double Duel::calculePointsDuo(int p) const {
    Clip* c = panel(p);
    Clip* bar = c ? c->child(QStringLiteral("clipTime")) : nullptr;
    return exercise::pointsFor(delaiDuo, bar ? bar->scaleX() : 0.0);
}

// Adds the points to score at once and lets only the display climb: 80 points on 650 make score
// 730 straight away, while arrayPoints runs from 650 to 730. The tween moves the number, a clock
// tick writes it, and the tween's end cancels the tick and writes the exact total.
void Duel::updatePointsDuo(int p, double points) {
    Joueur& j = joueur(p);
    if (j.timeTween) app_.tweens().kill(j.timeTween);
    j.timeTween = 0;
    stopPointsCount(p);
    const double from = j.score;
    j.score += points;
    j.arrayPoints = from;
    j.pointsTick = app_.clock().onTick([this, p] { affichePoints(p); });
    TweenOptions o;
    o.onComplete = [this, p] {
        Joueur& jj = joueur(p);
        jj.pointsTween = 0;
        app_.clock().cancel(jj.pointsTick);
        jj.pointsTick = 0;
        if (auto* score = field(p, QStringLiteral("score"))) score->setText(duel::scoreText(jj.score));
    };
    j.pointsTween = app_.tweens().number(
        from, j.score, kCountUp, [this, p](double v) { joueur(p).arrayPoints = v; }, o, suiviDuo);
}

void Duel::affichePoints(int p) {
    if (auto* score = field(p, QStringLiteral("score")))
        score->setText(duel::scoreText(joueur(p).arrayPoints));
}

void Duel::stopPointsCount(int p) {
    Joueur& j = joueur(p);
    if (j.pointsTween) app_.tweens().kill(j.pointsTween);
    j.pointsTween = 0;
    if (j.pointsTick) app_.clock().cancel(j.pointsTick);
    j.pointsTick = 0;
}

// ------------------------------------------------------------------ moving on

void Duel::nextQuestionDuo(int p) {
    Clip* z = zone(p);
    if (!z || leaving_) return;
    Joueur& j = joueur(p);
    z->setAlpha(0);
    const int N = questionCount(nbQuestionsDuo, questions.size());
    // numQuestions counts from 0: with N = 20, 18 moves on to 19, the last question, and 19 ends
    // this player's round.
    if (j.numQuestions < N - 1) {
        ++j.numQuestions;
        if (auto* t = field(p, QStringLiteral("numeroQuest")))
            t->setText(duel::calculText(j.numQuestions + 1));
        addQuestionDuo(p);
        return;
    }
    // Set as soon as the last mark has been shown, ahead of finJeu, which waits for the zone to
    // fade in afficheAttente.
    j.termine = true;
    afficheAttente(p);
    // The other player may still be playing: quitting now leaves him too.
    // Once both have answered everything the results are on their way.
    bindQuit(joueur(3 - p).termine ? 0 : (p == 1 ? 2 : 3));
}

void Duel::afficheAttente(int p) {
    claviers_->desactiveClavierDuo(p);
    Clip* z = zone(p);
    if (!z) return;
    TweenOptions o;
    o.onComplete = [this, p] {
        claviers_->removeClavier(p);
        if (Clip* old = zone(p)) old->destroy();
        (p == 1 ? zone1 : zone2) = nullptr;

        const double W = app_.largeurScene, H = app_.hauteurScene;
        Clip* a = assets::makeAttenteFinish();
        a->setName(p == 1 ? QStringLiteral("attenteP1") : QStringLiteral("attenteP2"));
        app_.root()->addChild(a);
        // The sign is turned, so its width is fitted to the screen's height, and half its scaled
        // height sets its centre's distance from the player's edge. With a scaled height of 200 on
        // a screen 1200 wide, the centres lie at x = 100 and 1100.
        const double s = H / assets::kAttenteW;
        a->setScaleXY(s);
        a->setRotationDeg(duo::rotationFor(p));
        const double half = assets::kAttenteH * s / 2;
        a->setPos(p == 1 ? half : W - half, H / 2);
        (p == 1 ? attenteP1 : attenteP2) = a;

        Joueur& j = joueur(p);
        j.finJeu = true;
        // Each finished player starts a poll. The first one to find both flags set cancels both,
        // so the move to the results starts once.
        j.myInterval = app_.clock().every(pollMs(), [this](int) {
            if (!joueur(1).finJeu || !joueur(2).finJeu) return;
            stopChecks();
            effaceAvantBilan();
        });
    };
    app_.tweens().to(z, kFinishFade, TweenProps().setAlpha(0), o);
}

void Duel::stopChecks() {
    for (int p : {1, 2}) {
        Joueur& j = joueur(p);
        if (j.myInterval) app_.clock().cancel(j.myInterval);
        j.myInterval = 0;
    }
}

void Duel::effaceAvantBilan() {
    if (leaving_) return;
    leaving_ = true;
    bindQuit(0);
    auto done = [this] {
        // This also kills tweens on bilanDuo, so the results must be opened after it, not before.
        stopAllAnimations();
        removeGamePieces();
        afficheBilan();
    };
    for (Clip* a : {attente(1), attente(2)})
        if (a) app_.tweens().to(a, kFinishFade, TweenProps().setAlpha(0));
    // With no board there is no fade to wait for.
    if (!suiviDuo) {
        done();
        return;
    }
    TweenOptions o;
    o.onComplete = done;
    app_.tweens().to(suiviDuo, kFinishFade, TweenProps().setAlpha(0), o);
}

// ------------------------------------------------------------------ teardown

void Duel::bindQuit(int mode) {
    // Dropping the old link first keeps one click from running two handlers. Mode 0 leaves the
    // button without action, 1 is for both still playing, 2 for player 1 finished and 3 for player
    // 2 finished.
    disconnect(quitLink_);
    quitLink_ = {};
    quitMode_ = mode;
    Clip* bt = suiviDuo ? suiviDuo->child(QStringLiteral("btQuitter")) : nullptr;
    if (!mode || !bt) return;
    quitLink_ = connect(bt, &Clip::clicked, this, [this, mode] {
        if (mode == 1)
            quitterModeDuo();
        else if (mode == 2)
            quitterModeDuoJ1_termine();
        else
            quitterModeDuoJ2_termine();
    });
}

void Duel::stopAllAnimations() {
    for (int p : {1, 2}) {
        stopTime(p);
        stopPointsCount(p);
        if (Clip* c = claviers_->clavier(p)) app_.tweens().killTweensOfTree(c);
    }
    for (Clip* c : {suiviDuo.data(), zone1.data(), zone2.data(), wait1.data(), wait2.data(), attenteP1.data(),
                    attenteP2.data(), bilanDuo.data(), option1.data(), players.data()})
        if (c) app_.tweens().killTweensOfTree(c);
}

void Duel::removeGamePieces() {
    // Polls, clicks, timers and counts stop first, while the board they work on is still there.
    stopChecks();
    bindQuit(0);
    for (int p : {1, 2}) {
        stopTime(p);
        stopPointsCount(p);
    }
    claviers_->removeAll();
    for (QPointer<Clip>* c : {&suiviDuo, &zone1, &zone2, &wait1, &wait2, &attenteP1, &attenteP2}) {
        if (*c) {
            // Tweens go before the clip, so that none is left acting on a destroyed one.
            app_.tweens().killTweensOfTree(*c);
            (*c)->destroy();
        }
        *c = nullptr;
    }
}
