#include "engine/drag.h"
#include "engine/need.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "games/common/question_maker.h"
#include "games/common/solo_results.h"
#include "games/common/table_panel.h"
#include "games/dominoes/dominoes.h"
#include "games/dominoes/dominoes_assets.h"
#include "games/dominoes/dominoes_rules.h"
#include "shell/app.h"
#include "shell/helpers.h"

#include <algorithm>
#include <cmath>

using engine::Clip;
using engine::PointerEvent;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;
namespace art = dominoes::art;

namespace {
// A shade from App::addCache, destroyed and no longer the App's.
void releaseCache(App& app, Clip* shade) {
    if (!shade) return;
    if (app.cache == shade) app.cache = nullptr;
    shade->destroy();
}
} // namespace

// ------------------------------------------------------------------ start

void Dominoes::addjeu3() {
    // Clears the links, tweens and clips of an earlier round before new ones take over the same
    // members.
    destroyGame();
    const double W = app_.largeurScene, H = app_.hauteurScene;

    // The board, fitted and centred.
    Clip* board = art::makeDominoTables();
    board->setName(QStringLiteral("dominoTables"));
    app_.root()->addChild(board);
    // The smaller ratio keeps the whole board visible: on a 1920 x 1080 stage it is min(1.406,
    // 1.875) = 1.406, a board 1440 wide and 1080 high.
    coeff = std::min(H / art::kBoardHeight, W / art::kBoardWidth);
    board->setScaleXY(coeff);
    board->setPos(W / 2, H / 2);
    dominoTables = board;

    // Quit and gather-back; the verify button hidden.
    if (Clip* bt = board->child(QStringLiteral("btQuitter")))
        quitLink_ = connect(bt, &Clip::clicked, this, [this] { confirmeQuitte3(); });
    if (Clip* bt = board->child(QStringLiteral("btVerifier"))) {
        // Zero scale and alpha are the state showVerify grows the button from; no click is
        // connected yet.
        bt->setScaleXY(0);
        bt->setAlpha(0);
    }
    if (Clip* bt = board->child(QStringLiteral("btReplace")))
        replaceLink_ = connect(bt, &Clip::clicked, this, [this] { replaceDominos(); });

    // Every game starts at try 1.
    nbEssaisD = 1;
    setBoardText(QStringLiteral("nbEssais"), QString::number(nbEssaisD));
    isComplet = false;

    // The track, the dominoes and the reserve.
    dominoArray.clear();
    dominoPlace.clear();
    coordoX.clear();
    coordoY.clear();
    // The order matters: addPiste sets coeffDomino and piste, createDominos measures a domino, and
    // placeDominos needs all of these to lay out the reserve.
    addPiste();
    createDominos();
    placeDominos();

    // The chronometer runs from the first frame of the board.
    app_.helpers().start_chrono(board);
}

// Does nothing when the board is gone or has no such text field, so callers need no check of their
// own.
void Dominoes::setBoardText(const QString& field, const QString& value) {
    if (auto* t = dominoTables ? dominoTables->childAs<TextField>(field) : nullptr) t->setText(value);
}

void Dominoes::addPiste() {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    const int n = nbDominos;
    Clip* track = art::makePiste(n);
    track->setName(QStringLiteral("piste"));
    const double boardWidth = art::kBoardWidth * coeff;
    coeffDomino = dominoes::coeffDomino(n, H, boardWidth);
    track->setScaleXY(coeffDomino);
    track->setPos(dominoes::trackCentre(n, W, H));
    track->setAlpha(0);
    app_.root()->addChild(track);
    app_.tweens().to(track, kTrackFadeSeconds, TweenProps().setAlpha(1));
    piste = track;
}

void Dominoes::createDominos() {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    const int n = nbDominos;
    // The calculations of the chosen tables, all products different.
    QuestionMaker qm(app_);
    qm.creationProduits();
    qm.supprimeDoublonsDansProduits();
    qm.shuffleCalculs();
    const TablePanel& tables = TablePanel::of(app_);
    const QList<dominoes::Piece> chain =
        dominoes::makeChain(tables.arrayShuffleCalcul, tables.arrayShuffleProduit, n);
    for (const dominoes::Piece& p : chain) {
        Clip* d = art::makeDomino();
        if (auto* t = d->childAs<TextField>(QStringLiteral("id"))) t->setText(QString());
        if (auto* t = d->childAs<TextField>(QStringLiteral("res"))) t->setText(QString::number(p.res));
        if (auto* t = d->childAs<TextField>(QStringLiteral("calc"))) t->setText(p.calc);
        d->setProperty("num", p.num);
        d->setScaleXY(kReserveScale * coeff);
        largeurDomino = d->width();
        hauteurDomino = d->height();
        d->setPos(dominoes::startPoint(n, W, H, hauteurDomino));
        app_.root()->addChild(d);
        dominoArray.push_back(Piece{d, p.num, {}});
    }
    // A random order for the reserve, from the App's seeded source.
    app_.random().shuffle(dominoArray);
    for (int k = 0; k < int(dominoArray.size()); ++k)
        dominoArray[k].clip->setName(QStringLiteral("piece%1").arg(k));
    activeDominos();
}

void Dominoes::placeDominos() {
    if (!piste) return;
    // A domino dropped in this very tick flies home with the others, not to its slot.
    cancelLanding();
    verifyPending_ = false;
    // A shown verify button goes.
    if (isComplet) {
        disconnect(verifyLink_);
        isComplet = false;
    }
    hideVerify();

    // The reserve around the track.
    const QRectF tb = piste->stageBounds();
    const QPointF c = piste->pos();
    dominoes::ReserveFrame f{c.x(),         c.y(),         tb.width(),       tb.height(),
                             largeurDomino, hauteurDomino, app_.hauteurScene};
    const QList<QPointF> pos = dominoes::reservePositions(nbDominos, f);
    coordoX.clear();
    coordoY.clear();
    for (const QPointF& p : pos) {
        coordoX << p.x();
        coordoY << p.y();
    }

    // Every domino flies home, upright, at the reserve's scale.
    for (int k = 0; k < int(dominoArray.size()) && k < int(pos.size()); ++k) {
        Clip* d = dominoArray[k].clip;
        if (!d) continue;
        TweenOptions o;
        o.ease = engine::Ease::BackOut;
        o.onUpdate = [d = QPointer<Clip>(d)] { art::uprightTexts(d); };
        app_.tweens().to(
            d, kReserveSeconds,
            TweenProps().setXY(pos[k].x(), pos[k].y()).setRotation(0).setScale(kReserveScale * coeffDomino),
            o);
    }
}

// Gathers the dominoes without touching the try count or the chronometer.
void Dominoes::replaceDominos() {
    // A domino held by another finger is let go first, so the two never pull at it.
    endDrag();
    placeDominos();
}

// Can be called repeatedly: the old link is cut first, so one press never starts two drags.
// makeNewTry relies on this to wake the dominoes after an error.
void Dominoes::activeDominos() {
    for (Piece& p : dominoArray) {
        disconnect(p.press);
        if (!p.clip) continue;
        Clip* d = p.clip;
        p.press = connect(d, &Clip::pressed, this, [this, d](const PointerEvent& e) { drag(d, e); });
    }
}

// Stops new presses only; a drag already under way is ended by endDrag.
void Dominoes::desactiveDominos() {
    for (Piece& p : dominoArray)
        disconnect(p.press);
}

// ------------------------------------------------------------------ dragging

void Dominoes::drag(Clip* d, const PointerEvent& e) {
    // One domino at a time: a second finger on another domino does nothing.
    if (!d || dragged_ || verifying_) return;
    if (landing_ == d) cancelLanding();
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // A landing cut short runs no completeness check: the next release does.
    app_.tweens().killTweensOf(d);
    d->bringToTop();
    // It grows to the track's scale.
    TweenOptions grow;
    grow.ease = engine::Ease::ElasticOut;
    app_.tweens().to(d, kGrowSeconds, TweenProps().setScale(coeffDomino), grow);

    // Its centre follows the pointer inside the screen. The box is the
    // domino's size once grown, so that it stays whole on screen even at the
    // track's scale.
    // The box is measured from the origin to each edge, so the shadow under
    // the domino stays on screen too.
    const double grownBy = d->scaleX() > 0 ? coeffDomino / d->scaleX() : 1;
    const QRectF b = d->stageBounds();
    const double left = (d->x() - b.left()) * grownBy, right = (b.right() - d->x()) * grownBy;
    const double top = (d->y() - b.top()) * grownBy, bottom = (b.bottom() - d->y()) * grownBy;
    const QRectF box(QPointF(left, top), QPointF(std::max(left, W - right), std::max(top, H - bottom)));
    dragged_ = d;
    dragPoint_ = e.pointId;
    d->setPos(e.stagePos);
    app_.drag().start(d, box, e.stagePos, e.pointId);
    d->setPos(std::clamp(e.stagePos.x(), box.left(), box.right()),
              std::clamp(e.stagePos.y(), box.top(), box.bottom()));

    // The release anywhere.
    disconnect(releaseLink_);
    releaseLink_ = connect(&app_.stage(), &engine::Stage::pointerReleased, this,
                           [this](QPointF p, int id) { drop(p, id); });
}

void Dominoes::drop(const QPointF&, int pointId) {
    // Only the finger that holds the domino lets it go.
    if (!dragged_ || pointId != dragPoint_) return;
    // Copied before endDrag, which clears dragged_.
    QPointer<Clip> d = dragged_;
    endDrag();
    landing_ = d;
    // The landing test waits for one clock tick, and the callback cancels itself first so that it
    // runs once. Until then landing_ tells drag and verificationDominos that this domino is not
    // settled.
    collisionTick_ = app_.clock().onTick([this, d] {
        app_.clock().cancel(collisionTick_);
        collisionTick_ = 0;
        landing_ = nullptr;
        if (d) testCollision(d);
    });
}

void Dominoes::cancelLanding() {
    if (collisionTick_) app_.clock().cancel(collisionTick_);
    collisionTick_ = 0;
    landing_ = nullptr;
}

// Harmless when nothing is held, so the teardown and the gather-back call it unconditionally.
void Dominoes::endDrag() {
    disconnect(releaseLink_);
    // Stops the engine's drag only if it still holds our domino; the comparison has to come before
    // dragged_ is cleared.
    if (dragged_ && app_.drag().dragged() == dragged_) app_.drag().stop();
    dragged_ = nullptr;
    dragPoint_ = -1;
}

Clip* Dominoes::slot(int s) const {
    return piste ? piste->child(QStringLiteral("domino%1").arg(s)) : nullptr;
}

// Returns the slot number from 1, or 0 off the track. Only the small cible zone counts, not the
// whole domino, and if it touches two slots the higher number wins: 3 and 4 give 4.
int Dominoes::slotOf(const Clip* d) const {
    Clip* cible = d ? d->child(QStringLiteral("cible")) : nullptr;
    if (!cible) return 0;
    int found = 0;
    for (int s = 1; s <= nbDominos; ++s)
        if (engine::overlaps(cible, slot(s))) found = s;
    return found;
}

// Snaps the domino into the slot it touches, or lets it settle outside the track. Both ways end in
// checkSituation, after the movement, when positions can be trusted.
void Dominoes::testCollision(Clip* d) {
    if (!d) return;
    const int s = slotOf(d);
    TweenOptions o;
    o.onUpdate = [d = QPointer<Clip>(d)] { art::uprightTexts(d); };
    if (s > 0) {
        Clip* target = engine::need(piste, QStringLiteral("domino%1").arg(s));
        // The slot lives in the scaled track and the domino on the root, so the target must be in
        // scene coordinates.
        const QPointF at = target->scenePos();
        const int tourne = target->property("tourne").toInt();
        // The short way round, then the slot's own angle exactly.
        double to = tourne;
        // From 0 to a slot at 270 the difference is 270, so the target becomes -90: a quarter turn
        // back instead of three forward.
        while (to - d->rotationDeg() > 180)
            to -= 360;
        // The opposite case: from 270 to a slot at 0 the target becomes 360, again a quarter turn.
        while (to - d->rotationDeg() < -180)
            to += 360;
        o.onComplete = [this, d = QPointer<Clip>(d), tourne] {
            if (d) {
                // Replaces an equivalent angle such as -90 with the slot's 270. The texts are set
                // again because this change happens outside the tween's updates.
                d->setRotationDeg(tourne);
                art::uprightTexts(d);
            }
            checkSituation();
        };
        // No scale is given here: the growth begun in drag already leads to coeffDomino.
        app_.tweens().to(d, kLandSeconds, TweenProps().setXY(at.x(), at.y()).setRotation(to), o);
    } else {
        // Off the track it stays where it fell, upright and smaller.
        o.onComplete = [this] { checkSituation(); };
        app_.tweens().to(d, kDropSeconds, TweenProps().setRotation(0).setScale(kReserveScale * coeff), o);
    }
}

void Dominoes::checkSituation() {
    dominoPlace.clear();
    for (const Piece& p : dominoArray)
        dominoPlace << slotOf(p.clip);
    if (dominoes::layoutComplete(dominoPlace, nbDominos)) {
        showVerify();
        verifyWhenSettled();
    } else {
        verifyPending_ = false;
        disconnect(verifyLink_);
        isComplet = false;
        hideVerify();
    }
}

void Dominoes::showVerify() {
    Clip* bt = dominoTables ? dominoTables->child(QStringLiteral("btVerifier")) : nullptr;
    if (!bt) return;
    // The layout is complete from now on: a pupil who taps the button while
    // it grows in means it, and a hide disconnects it again.
    isComplet = true;
    attachVerify();
    TweenOptions o;
    o.ease = engine::Ease::BackOut;
    app_.tweens().to(bt, kVerifyShowSeconds, TweenProps().setScale(1).setAlpha(1), o);
}

void Dominoes::hideVerify() {
    Clip* bt = dominoTables ? dominoTables->child(QStringLiteral("btVerifier")) : nullptr;
    if (!bt) return;
    TweenOptions o;
    o.ease = engine::Ease::BackIn;
    app_.tweens().to(bt, kVerifyHideSeconds, TweenProps().setScale(0).setAlpha(0), o);
}

void Dominoes::attachVerify() {
    // A layout can be completed again while the button is already live, so the old link is
    // replaced rather than doubled.
    disconnect(verifyLink_);
    if (Clip* bt = dominoTables ? dominoTables->child(QStringLiteral("btVerifier")) : nullptr)
        verifyLink_ = connect(bt, &Clip::clicked, this, [this] { verificationDominos(); });
}

// ------------------------------------------------------------------ quitting

void Dominoes::confirmeQuitte3() {
    // A second click on quit must not open another window over the first.
    if (!dominoTables || quit_.isOpen()) return;
    // The game runs on behind the window: the chronometer counts.
    quit_.open([this] {
        destroyGame();
        app_.gotoScreen(2);
    });
}

void Dominoes::removeListenersJeuD() {
    if (dominoTables) app_.helpers().stop_chrono(dominoTables);
    endDrag();
    cancelLanding();
    verifyPending_ = false;
    desactiveDominos();
    killGameTweens();
    disconnect(quitLink_);
    disconnect(replaceLink_);
    disconnect(continueLink_);
    disconnect(verifyLink_);
    isComplet = false;
    verifying_ = false;
}

void Dominoes::killGameTweens() {
    // The dominoes are not inside the board's or the track's tree, so their tweens are stopped one
    // by one.
    for (const Piece& p : dominoArray)
        app_.tweens().killTweensOf(p.clip);
    app_.tweens().killTweensOfTree(piste);
    app_.tweens().killTweensOfTree(dominoTables);
    app_.tweens().killTweensOfTree(erreurD);
    app_.tweens().killTweensOfTree(bilan);
    if (shadeErreur_) app_.tweens().killTweensOf(shadeErreur_);
    if (shadeBilan_) app_.tweens().killTweensOf(shadeBilan_);
}

void Dominoes::destroyGame() {
    removeListenersJeuD();
    app_.shared<SoloResults>().detachButtons();
    leavingBilan_ = false;
    for (Piece& p : dominoArray)
        if (p.clip) p.clip->destroy();
    dominoArray.clear();
    dominoPlace.clear();
    for (QPointer<Clip>* c : {&erreurD, &bilan, &piste, &dominoTables})
        if (*c) {
            (*c)->destroy();
            *c = nullptr;
        }
    releaseCache(app_, shadeErreur_);
    releaseCache(app_, shadeBilan_);
    shadeErreur_ = nullptr;
    shadeBilan_ = nullptr;
}

// ------------------------------------------------------------------ verification

QList<int> Dominoes::numsBySlot() const {
    QList<int> out;
    for (int s = 1; s <= nbDominos; ++s) {
        Clip* sl = slot(s);
        // -1 marks an empty slot. It matches no place in the chain, so chainRight refuses the
        // layout.
        int num = -1;
        for (const Piece& p : dominoArray) {
            Clip* cible = p.clip ? p.clip->child(QStringLiteral("cible")) : nullptr;
            if (cible && engine::overlaps(cible, sl)) num = p.num;
        }
        out << num;
    }
    return out;
}

bool Dominoes::settled() const {
    if (dragged_ || landing_) return false;
    for (const Piece& p : dominoArray)
        if (p.clip && app_.tweens().hasTweensOf(p.clip)) return false;
    return true;
}

// A tap that came while a domino was moving counts once it lies, if the
// layout is still complete then; a domino moved off the track drops it.
void Dominoes::verifyWhenSettled() {
    if (!verifyPending_ || !settled()) return;
    verifyPending_ = false;
    isComplet = true;
    verificationDominos();
}

void Dominoes::verificationDominos() {
    if (!isComplet || verifying_) return;
    // The layout is read once every domino lies still.
    if (!settled()) {
        verifyPending_ = true;
        return;
    }
    // Inert at once: a double tap verifies once.
    disconnect(verifyLink_);
    verifyPending_ = false;
    verifying_ = true;
    desactiveDominos();
    if (dominoes::chainRight(numsBySlot())) {
        if (dominoTables) {
            app_.helpers().stop_chrono(dominoTables);
            dureeJeu = app_.helpers().dureeJeu;
        }
        disconnect(quitLink_);
        disconnect(replaceLink_);
        afficheBilanD();
        app_.playSound(QStringLiteral("end"));
    } else {
        afficheErreurD();
        app_.playSound(QStringLiteral("error"));
    }
}

void Dominoes::afficheErreurD() {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    shadeErreur_ = app_.addCache();
    app_.tweens().to(shadeErreur_, kOpenSeconds, TweenProps().setAlpha(1));
    Clip* win = art::makeErreurD();
    win->setName(QStringLiteral("erreurD"));
    // The window starts at 30% of the screen's height and doubles while opening: on 1080 pixels,
    // from 324 to 648.
    const double s = 0.3 * H / art::kErreurHeight;
    win->setScaleXY(s);
    win->setPos(W / 2, H / 2);
    win->setAlpha(0.5);
    app_.root()->addChild(win);
    erreurD = win;
    TweenOptions o;
    o.ease = engine::Ease::BackOut;
    app_.tweens().to(win, kOpenSeconds, TweenProps().setScale(2 * s).setAlpha(1), o);
    disconnect(continueLink_);
    if (Clip* bt = win->child(QStringLiteral("btContinuer")))
        continueLink_ = connect(bt, &Clip::clicked, this, [this] { makeNewTry(); });
}

void Dominoes::makeNewTry() {
    if (!erreurD) return;
    disconnect(continueLink_);
    QPointer<Clip> win = erreurD, shade = shadeErreur_;
    if (shade) app_.tweens().to(shade, kCloseSeconds, TweenProps().setAlpha(0));
    TweenOptions o;
    o.ease = engine::Ease::BackIn;
    o.onComplete = [this, win, shade] {
        ++nbEssaisD;
        setBoardText(QStringLiteral("nbEssais"), QString::number(nbEssaisD));
        releaseCache(app_, shade);
        if (win) win->destroy();
        erreurD = nullptr;
        shadeErreur_ = nullptr;
        verifying_ = false;
        activeDominos();
        // The layout is still complete: the verify button stays and works again.
        if (isComplet) attachVerify();
    };
    app_.tweens().to(win, kCloseSeconds, TweenProps().setScale(win->scaleX() / 2).setAlpha(0), o);
}

int Dominoes::calculeScoreD() const {
    return dominoes::scoreD(nbDominos, nbEssaisD, dureeJeu);
}
