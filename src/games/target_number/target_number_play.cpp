/*
 * Runs a game on the board from its creation to its teardown. addjeu2 builds the grid and draws a
 * target, which also starts the countdown of the points on offer. Each box picked updates the
 * product: a match uses up the boxes and brings the next target or the results, and an overshoot
 * frees them. A box's etat and arrayIndexBoitesEnCours must change together, and over_ shuts out
 * input outside a game. Teardown cuts tweens and connections before the board is destroyed.
 */
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/quit_window.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_assets.h"
#include "games/target_number/target_number_rules.h"
#include "shell/app.h"
#include "shell/helpers.h"

#include <algorithm>
#include <functional>

using engine::Clip;
using engine::PointerEvent;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

// Gives null when there is no board, so callers that can run without one test the result.
engine::TextField* TargetNumber::boardField(const QString& name) const {
    return nombreCible ? engine::need<TextField>(nombreCible, name) : nullptr;
}

void TargetNumber::addjeu2() {
    // A board still present is taken down first. The listeners go before destroy(), because their
    // removal still works on the board's clips.
    if (nombreCible) {
        removeListenersJeuNC();
        nombreCible->destroy();
        nombreCible = nullptr;
    }
    const double W = app_.largeurScene, H = app_.hauteurScene;

    // The board, fitted to the screen and centred.
    Clip* board = assets::makeNombreCible();
    board->setName(QStringLiteral("nombreCible"));
    app_.root()->addChild(board);
    const QRectF b = assets::kNombreCibleFrame;
    // The smaller ratio keeps the whole frame visible. On a 1920 x 1080 scene the ratios are 1080
    // / 680 = 1.59 and 1920 / 1080 = 1.78, so 1.59 is used.
    const double s = std::min(H / b.height(), W / b.width());
    board->setScaleXY(s);
    // The frame's centre is at x = -35, not at the origin, so the board is shifted by 35 * s to
    // the right to look centred.
    board->setPos(W / 2 - b.center().x() * s, H / 2 - b.center().y() * s);
    nombreCible = board;

    // The score, the delay and the starting points.
    boardField(QStringLiteral("score"))->setText(QStringLiteral("0"));
    // The delay and the starting points must be known before createCible, which starts the
    // countdown with them.
    getDelai();
    getBonus();

    // The grid and its first target.
    over_ = false;
    // The boxes come first, since the target is worked out from their values.
    createBoite();
    createCible();

    // Quitting, and the chronometer.
    quitLink_ = connect(engine::need(board, QStringLiteral("btQuitter")), &Clip::clicked, this,
                        [this](const PointerEvent&) { confirmeQuitte(); });
    app_.helpers().start_chrono(board);
}

void TargetNumber::getDelai() {
    delaiNC = target_number::getDelai(delaiNumNC);
}

void TargetNumber::getBonus() {
    bonus = target_number::getBonus(delaiNumNC, levelNC);
}

void TargetNumber::createBoite() {
    // The connections are cut while the list still holds their handles.
    for (auto& box : arrayBoites)
        detachBox(box);
    arrayBoites.clear();
    arrayIndexBoitesEnCours.clear();
    scoreNombreCible = 0;
    boitesRestantes = target_number::kBoxCount;
    produitCourant = 1;
    Clip* board = nombreCible;
    for (int i = 0; i < target_number::kBoxCount; ++i) {
        Clip* clip = assets::makeBoiteNombreCible();
        clip->setName(QStringLiteral("boite%1").arg(i));
        clip->setPos(target_number::boxX(i), target_number::boxY(i));
        board->addChild(clip);
        Boite box;
        box.clip = clip;
        // The + 1 lets kMaxValue come up: with a draw below 1, truncation would otherwise stop one
        // short of it.
        box.val = target_number::kMinValue +
                  int(app_.random().next() * (target_number::kMaxValue - target_number::kMinValue + 1));
        box.etat = target_number::kIdle;
        box.indexBoite = i;
        clip->childAs<TextField>(QStringLiteral("val"))->setText(QString::number(box.val));
        engine::need(clip, QStringLiteral("fond"))->setTint(color_box);
        engine::need(clip, QStringLiteral("val"))->setTint(color_text);
        // The handlers keep the index, not the box. Used boxes stay in arrayBoites, so an index
        // remains right for the whole game.
        box.over =
            connect(clip, &Clip::rollOver, this, [this, i](const PointerEvent&) { mouseOverBoite(i); });
        box.out = connect(clip, &Clip::rollOut, this, [this, i](const PointerEvent&) { mouseOutBoite(i); });
        box.click =
            connect(clip, &Clip::clicked, this, [this, i](const PointerEvent&) { mouseClickBoite(i); });
        arrayBoites.append(box);
    }
}

void TargetNumber::createCible() {
    QList<int> values, etats;
    for (const auto& box : arrayBoites) {
        values << box.val;
        etats << box.etat;
    }
    // The two lists run in parallel, one entry per box, and the random source is passed in so that
    // the rules draw from the app's generator.
    produitCible =
        target_number::createCible(levelNC, values, etats, [this] { return app_.random().next(); });
    if (auto* t = boardField(QStringLiteral("cible"))) t->setText(QString::number(produitCible));
    produitCourant = 1;
    arrayIndexBoitesEnCours.clear();
    if (Clip* bar = nombreCible ? nombreCible->child(QStringLiteral("clipBonus")) : nullptr) {
        // The old tween is killed before the bar is set back to full width, or it would go on
        // shrinking the bar.
        app_.tweens().killTweensOf(bar);
        bar->setScales(1, bar->scaleY());
    }
    setBonus();
}

void TargetNumber::tintBox(Boite& b, const QColor& fond, const QColor& text, const TweenOptions& o) {
    if (!b.clip) return;
    // Only the background's tween gets the options, so a completion callback runs once per box and
    // not once per part.
    app_.tweens().to(engine::need(b.clip, QStringLiteral("fond")), kTintSeconds, TweenProps().tint(fond), o);
    app_.tweens().to(engine::need(b.clip, QStringLiteral("val")), kTintSeconds, TweenProps().tint(text));
}

void TargetNumber::mouseOverBoite(int index) {
    if (over_ || index < 0 || index >= arrayBoites.size()) return;
    Boite& b = arrayBoites[index];
    // Only idle boxes react to the pointer; selected and used ones keep the colour of their state.
    if (b.etat == target_number::kIdle) tintBox(b, color_box_over, color_text_over);
}

void TargetNumber::mouseOutBoite(int index) {
    if (over_ || index < 0 || index >= arrayBoites.size()) return;
    Boite& b = arrayBoites[index];
    if (b.etat == target_number::kIdle) tintBox(b, color_box, color_text);
}

void TargetNumber::mouseClickBoite(int index) {
    if (over_ || index < 0 || index >= arrayBoites.size()) return;
    Boite& b = arrayBoites[index];
    if (b.etat == target_number::kIdle) {
        b.etat = target_number::kSelected;
        arrayIndexBoitesEnCours.append(index);
        tintBox(b, color_box_click, color_text_click);
        produitCourant = calculeProduitCourant();
        checkProduitCourant();
    } else if (b.etat == target_number::kSelected) {
        // A smaller product cannot make a target the larger one missed: no check.
        b.etat = target_number::kIdle;
        arrayIndexBoitesEnCours.removeAll(index);
        tintBox(b, color_box, color_text);
        produitCourant = calculeProduitCourant();
    }
}

int TargetNumber::calculeProduitCourant() const {
    QList<int> values;
    for (const auto& box : arrayBoites)
        values << box.val;
    return target_number::produit(values, arrayIndexBoitesEnCours);
}

// A product below the target changes nothing, so the pupil can go on picking. For a target of 24,
// picking 4 waits, then 6 makes 24 and wins, while 8 makes 32 and fails.
void TargetNumber::checkProduitCourant() {
    if (produitCourant == produitCible) {
        app_.playSound(QStringLiteral("juste"));
        if (barTween_) app_.tweens().kill(barTween_);
        barTween_ = 0;
        const int k = int(arrayIndexBoitesEnCours.size());
        // The points won start from the number on display, read before createCible puts up the
        // next offer.
        const int shown = boardField(QStringLiteral("NBpoints"))->text().toInt();
        bonusCourant = target_number::bonusCourant(shown, k, levelNC);
        for (int i : arrayIndexBoitesEnCours) {
            Boite& b = arrayBoites[i];
            tintBox(b, color_box_win, color_text_win);
            TweenOptions fade;
            // The fade starts after 0.4 s, once the 0.3 s tint to the winning colour is over.
            fade.delay = kFadeDelay;
            for (const char* part : {"fond", "val"})
                app_.tweens().to(engine::need(b.clip, QString::fromLatin1(part)), kTintSeconds,
                                 TweenProps().setAlpha(0), fade);
            b.etat = target_number::kUsed;
            detachBox(b);
            b.clip->setButtonMode(false);
        }
        arrayIndexBoitesEnCours.clear();
        // k was taken before the list was cleared; its size would now be 0.
        boitesRestantes -= k;
        scoreNombreCible += bonusCourant;
        boardField(QStringLiteral("score"))->setText(QString::number(scoreNombreCible));
        if (boitesRestantes > 0) {
            createCible();
            return;
        }
        // The grid is cleared.
        app_.playSound(QStringLiteral("end"));
        // Only the bar's tween was killed above, so the points tween may still be running here.
        stopCountdown();
        app_.helpers().stop_chrono(nombreCible);
        over_ = true;
        afficheBilanNC();
    } else if (produitCourant > produitCible) {
        app_.playSound(QStringLiteral("faux"));
        for (int i : arrayIndexBoitesEnCours) {
            Boite& b = arrayBoites[i];
            b.etat = target_number::kIdle;
            // The red flash, then back to idle unless the box was picked again meanwhile.
            TweenOptions flash;
            flash.onComplete = [this, i, clip = b.clip] {
                app_.clock().after(int(kFadeDelay * 1000), [this, i, clip] {
                    // By now the board may be gone or a new game may have filled the list. The
                    // guarded pointer covers a destroyed clip, and the comparison makes sure the
                    // index still means the same box.
                    if (!clip || i >= arrayBoites.size() || arrayBoites[i].clip != clip) return;
                    if (arrayBoites[i].etat != target_number::kIdle) return;
                    app_.tweens().to(engine::need(clip, QStringLiteral("fond")), kTintSeconds,
                                     TweenProps().tint(color_box));
                });
            };
            tintBox(b, color_box_failed, color_text, flash);
        }
        arrayIndexBoitesEnCours.clear();
        produitCourant = 1;
    }
}

// An id of 0 means no tween, which affichePointsRunning relies on, so each id is reset as its
// tween is killed.
void TargetNumber::stopCountdown() {
    if (pointsTween_) app_.tweens().kill(pointsTween_);
    pointsTween_ = 0;
    if (barTween_) app_.tweens().kill(barTween_);
    barTween_ = 0;
}

void TargetNumber::setBonus() {
    stopCountdown();
    pointsOffer = bonus;
    const int floor = target_number::floorPoints(levelNC);
    TweenOptions fall;
    fall.delay = target_number::kWaitSeconds;
    // The tween is finished, so its id is dropped before the floor value is written.
    fall.onComplete = [this] {
        pointsTween_ = 0;
        stopAffichage();
    };
    // The number is shown as the tween moves it rather than on every tick: a
    // per-tick handler would keep the clock at full rate between its steps.
    pointsTween_ = app_.tweens().number(
        bonus, floor, delaiNC,
        [this](double v) {
            pointsOffer = v;
            affichePoints();
        },
        fall, this);
    // The tween waits kWaitSeconds before moving, so the full offer is shown at once.
    affichePoints();
    if (Clip* bar = nombreCible ? nombreCible->child(QStringLiteral("clipBonus")) : nullptr) {
        TweenOptions o;
        o.delay = target_number::kWaitSeconds;
        // Same delay and duration as the points tween, so the bar is empty when the points reach
        // the floor.
        barTween_ = app_.tweens().to(bar, delaiNC, TweenProps().setScaleX(0).tint(color_bar_empty), o);
    }
}

void TargetNumber::affichePoints() {
    if (auto* t = boardField(QStringLiteral("NBpoints")))
        t->setText(QString::number(target_number::roundHalfUp(pointsOffer)));
}

void TargetNumber::stopAffichage() {
    pointsOffer = target_number::floorPoints(levelNC);
    if (auto* t = boardField(QStringLiteral("NBpoints")))
        t->setText(QString::number(target_number::floorPoints(levelNC)));
}

void TargetNumber::detachBox(Boite& b) {
    disconnect(b.over);
    disconnect(b.out);
    disconnect(b.click);
}

// ------------------------------------------------------------------ quitting

void TargetNumber::confirmeQuitte() {
    // A finished game, a window already open or a missing board leaves nothing to confirm.
    if (over_ || quit_.isOpen() || !nombreCible) return;
    // The game runs on behind the window: the points keep falling.
    quit_.open([this] {
        removeListenersJeuNC();
        if (nombreCible) nombreCible->destroy();
        nombreCible = nullptr;
        app_.gotoScreen(2);
    });
}

// ------------------------------------------------------------------ teardown

void TargetNumber::killBoardTweens() {
    app_.tweens().killTweensOfTree(nombreCible);
}

// Can be called with no board or after the game has ended. Emptying arrayBoites also stops a
// pending red flash, whose callback checks the list's size before touching a box.
void TargetNumber::removeListenersJeuNC() {
    stopCountdown();
    killBoardTweens();
    if (nombreCible) app_.helpers().stop_chrono(nombreCible);
    disconnect(quitLink_);
    for (auto& box : arrayBoites)
        detachBox(box);
    arrayBoites.clear();
    arrayIndexBoitesEnCours.clear();
    over_ = true;
}
