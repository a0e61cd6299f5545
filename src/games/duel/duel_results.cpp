/*
 * Builds the results panel of a duel for two and takes the players out of the game, either from
 * that panel or in the middle of play. The panel is filled from both players' scores and answer
 * lists, with cups, counts and a correction list. Its two buttons share one exit that fades the
 * panel, removes it, then opens the menu or the options. Quitting in mid-game has its own path:
 * input and timers stop first, the pieces fade, and the options come back when the board has gone.
 * The leaving_ flag and the stored button links keep a second press from starting either exit
 * twice.
 */
#include "games/duel/duel.h"

#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/question_rules.h"
#include "games/duel/duel_assets.h"
#include "shell/air_scroll.h"
#include "shell/app.h"
#include "shell/helpers.h"

#include <algorithm>

using engine::Clip;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

namespace {
constexpr int kRowsShown = 10;
constexpr double kScrollExtraW = 15, kScrollH = 486;
} // namespace

void Duel::afficheBilan() {
    // Clears a panel left from an earlier call, with its links and scroller, before the members
    // are overwritten below.
    removeBilan();
    const double W = app_.largeurScene, H = app_.hauteurScene;
    if (app_.fondScene) app_.fondScene->setVisible(true);
    Clip* b = assets::makeBilanDuo();
    b->setName(QStringLiteral("bilanDuo"));
    app_.root()->addChild(b);
    // The smaller of the two ratios is taken, so the panel keeps its proportions and fits both
    // ways.
    b->setScaleXY(std::min(H / assets::kBilanDuoH, W / assets::kBilanDuoW));
    b->setPos(W / 2, H / 2);
    bilanDuo = b;

    const Joueur& j1 = joueur(1);
    const Joueur& j2 = joueur(2);
    engine::need(b, QStringLiteral("topBilan.imgAvatar1"))->gotoFrame(j1.img);
    engine::need(b, QStringLiteral("topBilan.imgAvatar2"))->gotoFrame(j2.img);
    engine::need<TextField>(b, QStringLiteral("topBilan.id01"))->setText(j1.prenom);
    engine::need<TextField>(b, QStringLiteral("topBilan.id02"))->setText(j2.prenom);

    // Scores of 650 and 400 give frames 1 and 2 at full opacity; 0 and 0 give frame 2 twice at a
    // quarter opacity.
    const duel::Cups cups = duel::cupsFor(j1.score, j2.score);
    for (int p : {1, 2}) {
        Clip* c = engine::need(b, QStringLiteral("coupe%1").arg(p));
        c->gotoFrame(p == 1 ? cups.frame1 : cups.frame2);
        c->setAlpha(cups.alpha);
        const Joueur& j = joueur(p);
        engine::need<TextField>(b, QStringLiteral("score%1").arg(p))->setText(duel::bilanScoreText(j.score));
        engine::need<TextField>(b, QStringLiteral("repJ%1").arg(p))
            ->setText(duel::justesText(Helpers::countOccurenceInArray(j.arrayRep, 1)));
        engine::need<TextField>(b, QStringLiteral("repF%1").arg(p))
            ->setText(duel::faussesText(Helpers::countOccurenceInArray(j.arrayRep, 0)));
    }

    // The list: row i is calculation i, with player 2's mark from the other
    // end of his results (he met it as his question N - i - 1).
    Clip* indicateur = engine::need(b, QStringLiteral("indicateur"));
    indicateur->setAlpha(0);
    Clip* cible = engine::need(b, QStringLiteral("cible"));
    // Taking the smaller count keeps questions[i] within the list when it holds fewer entries than
    // were asked for.
    const int N = std::min(nbQuestionsDuo, int(questions.size()));
    for (int i = 0; i < N; ++i) {
        Clip* row = assets::makeCorrectionModeDuo();
        row->setName(QStringLiteral("ligne%1").arg(i));
        row->setPos(0, assets::kRowPitch * i);
        cible->addChild(row);
        const Question& q = questions[i];
        engine::need<TextField>(row, QStringLiteral("val"))
            ->setText(q.facteur1 + exercise::kTimes + q.facteur2 + QStringLiteral(" = ") +
                      QString::number(q.produit));
        engine::need(row, QStringLiteral("check1"))->gotoFrame(j1.arrayRep.value(i, 0) == 0 ? 2 : 1);
        // With N = 20, row 0 reads player 2's result 19 and row 19 his result 0. A result missing
        // from either list counts as 0 and shows the same frame as a wrong answer.
        engine::need(row, QStringLiteral("check2"))->gotoFrame(j2.arrayRep.value(N - i - 1, 0) == 0 ? 2 : 1);
    }
    if (N > kRowsShown) {
        app_.scroller().addAIRScroll(
            cible, QRectF(assets::kCibleX, assets::kCibleY, assets::kCibleW + kScrollExtraW, kScrollH),
            QStringLiteral("VERTICAL"), true);
        // Remembered so that removeBilan takes the scroller away only when this panel installed
        // one; up to ten rows need none.
        scroller_ = app_.scroller().installed();
        indicateur->setAlpha(1);
    }

    bilanLinks_.push_back(connect(engine::need(b, QStringLiteral("btBack")), &Clip::clicked, this,
                                  [this] { goBilanDuoVersMenu(); }));
    bilanLinks_.push_back(connect(engine::need(b, QStringLiteral("btReplay")), &Clip::clicked, this,
                                  [this] { goBilanDuoVersOptions(); }));
}

void Duel::goBilanDuoVersMenu() {
    leaveBilan(true);
}

void Duel::goBilanDuoVersOptions() {
    leaveBilan(false);
}

void Duel::leaveBilan(bool toMenu) {
    // The links double as a guard: they are emptied at the first press, so a second one during the
    // fade returns here.
    if (!bilanDuo || bilanLinks_.empty()) return;
    for (auto& c : bilanLinks_)
        disconnect(c);
    bilanLinks_.clear();
    TweenOptions o;
    o.onComplete = [this, toMenu] {
        // The panel goes before the next screen is built, and for the menu leave() clears the game
        // before the screen changes.
        removeBilan();
        if (toMenu) {
            leave();
            app_.gotoScreen(2);
        } else {
            addOptionDuo();
        }
    };
    app_.tweens().to(bilanDuo, kBilanFade, TweenProps().setAlpha(0), o);
}

// May be called with no panel on display. Tweens are killed before the clip is destroyed, so none
// goes on working on a clip that is gone.
void Duel::removeBilan() {
    for (auto& c : bilanLinks_)
        disconnect(c);
    bilanLinks_.clear();
    if (scroller_) app_.scroller().removeAIRScroll();
    scroller_ = false;
    if (bilanDuo) {
        app_.tweens().killTweensOfTree(bilanDuo);
        bilanDuo->destroy();
    }
    bilanDuo = nullptr;
}

// ------------------------------------------------------------------ quitting

void Duel::quitterModeDuo() {
    quitter(0);
}

void Duel::quitterModeDuoJ1_termine() {
    quitter(1);
}

void Duel::quitterModeDuoJ2_termine() {
    quitter(2);
}

// The three ways out differ only in what is still on display: a finished
// player's waiting sign (or, while it is not shown yet, his fading zone), the
// other player's zone and keypad. Whatever is there goes.
void Duel::quitter(int finished) {
    (void)finished;
    // Needs a board on display, and ignores further presses until the fade started by the first
    // one has ended.
    if (!suiviDuo || leaving_) return;
    leaving_ = true;
    bindQuit(0);
    for (int p : {1, 2})
        claviers_->releaseValider(p);
    claviers_->supprimeListenerClavierDuo();
    // Running animations and checks are stopped before the fades below are started, so the stop
    // cannot touch the new fades.
    stopAllAnimations();
    stopChecks();

    for (int p : {1, 2}) {
        claviers_->desactiveClavierDuo(p);
        if (Clip* z = zone(p)) app_.tweens().to(z, kQuitZoneFade, TweenProps().setAlpha(0));
        if (Clip* a = attente(p)) app_.tweens().to(a, kQuitSignFade, TweenProps().setAlpha(0));
    }
    // The board's fade alone carries the completion: when it ends the pieces are removed, whatever
    // zones or signs were there to fade beside it.
    TweenOptions o;
    o.onComplete = [this] {
        removeGamePieces();
        leaving_ = false;
        addOptionDuo();
    };
    app_.tweens().to(suiviDuo, kQuitBoardFade, TweenProps().setAlpha(0), o);
}
