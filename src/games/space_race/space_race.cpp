/*
 * Runs a race for two players from its options to the result panels and back. addInterfaceSpace()
 * builds the board, pads and question zones, and the end of player 1's countdown starts both
 * players. Each then follows his own loop: addCalculSpace() asks, checkSpaceRep() judges the tap,
 * a jump or a spin plays, and its completion calls nextSpaceQuestion(). Arrivals and explosions
 * pass through moment() and decide(), which can settle winPlayer while the ships are still moving.
 * clearRace() raises over_, so that late callbacks start nothing more.
 */
#include "games/space_race/space_race.h"

#include "engine/need.h"
#include "engine/particles.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "games/common/question_maker.h"
#include "games/common/table_panel.h"
#include "games/space_race/space_race_assets.h"
#include "games/space_race/space_race_rules.h"
#include "shell/app.h"
#include "ui/palette.h"

#include <algorithm>

using engine::Clip;
using engine::PointerEvent;
using engine::TextField;
using engine::TweenProps;

namespace {
// Colours of the answer field while the question is open, after a right answer and after a wrong
// one.
const QColor kRepAsked(0xFF, 0xDA, 0x44);
const QColor kRepRight(0x00, 0xE3, 0x89);
const QColor kRepWrong(0xFF, 0x50, 0x23);

// Fits a piece of nominal size w x h to the screen and centres it.
void fitAndCentre(Clip* c, double w, double h, double W, double H) {
    // The smaller ratio wins, so the whole piece stays visible: 1000 x 500 on a 1000 x 400 screen
    // gives min(0.8, 1) = 0.8.
    const double s = std::min(H / h, W / w);
    c->setScaleXY(s);
    c->setPos(W / 2, H / 2);
}

// Pieces that only fade or slide are painted once into a picture and blitted
// afterwards; turned text in particular costs a lot to draw on every frame.
void cacheTree(Clip* c, const Clip* except = nullptr) {
    // The walk ends at `except`, so its children keep their cache mode as well.
    if (!c || c == except) return;
    c->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    for (Clip* child : c->childClips())
        cacheTree(child, except);
}

// The same for a turned piece: Qt redraws a device picture of a piece that is
// both turned and scaled on every frame, so the picture is kept in the piece's
// own units, at the resolution it is shown.
void cacheTurnedTree(Clip* c, double scale) {
    if (!c) return;
    // `scale` is the product of the scales above this piece. Under a pad scaled 0.5, a child of
    // scale 1 gets a picture at half its own size. A piece with empty bounds gets no picture, but
    // its children are still visited.
    const QSizeF size = c->boundingRect().size() * scale * c->scaleX();
    if (!size.isEmpty()) c->setCacheMode(QGraphicsItem::ItemCoordinateCache, size.toSize() + QSize(2, 2));
    for (Clip* child : c->childClips())
        cacheTurnedTree(child, scale * c->scaleX());
}

// Takes the pointer by reference and clears it at once, so the null tests elsewhere see the piece
// as gone whenever the deletion itself takes place.
void destroyNode(QPointer<Clip>& c) {
    if (c) c->destroy();
    c = nullptr;
}
} // namespace

SpaceRace::SpaceRace(App& app) : app_(app), options_(app) {}

SpaceRace::~SpaceRace() = default;

// The ship headings are copied into the member that jumptoNewPosition() reads, so this must come
// before any race.
void SpaceRace::enter() {
    arrayRotationShip = space_race::arrayRotationShip;
    winPlayer = 0;
    addOptionDuo3();
}

// Brings the screen back to rest from any stage: options, countdown, race or panels. Every step
// accepts that its piece may not exist, so it can run twice in a row.
void SpaceRace::leave() {
    options_.remove();
    releasePanelButtons();
    releaseQuit();
    desactivationSpaceBoutons(1);
    desactivationSpaceBoutons(2);
    // An id of 0 means that no decision is pending. A pending one has to be cancelled, or decide()
    // would run after the race it was meant for.
    if (decideId_) app_.clock().cancel(decideId_);
    decideId_ = 0;
    arrived_ = {};
    exploded_ = {};
    for (QPointer<Clip>* c :
         {&spaceGame, &clavier1, &clavier2, &zone1, &zone2, &wait1, &wait2, &spaceWin, &spaceLoose}) {
        // Tweens go before their pieces, since their completion callbacks would otherwise carry on
        // a race that has been left.
        if (*c) app_.tweens().killTweensOfTree(*c);
        destroyNode(*c);
    }
    over_ = false;
}

engine::TextField* SpaceRace::field(Clip* root, const QString& path) const {
    return engine::need<TextField>(root, path);
}

// Looked up by path on each call and null once the board is gone, so callers test the result
// before using it.
Clip* SpaceRace::ship(int p) const {
    return spaceGame ? spaceGame->child(QStringLiteral("trajet%1.ship").arg(p)) : nullptr;
}

// --- options -------------------------------------------------------------

void SpaceRace::addOptionDuo3() {
    delaiDuo = 10; // not used by the race
    nbQuestionsDuo = space_race::kNbQuestions;
    arrayTypeDuo = {1, 1};
    scorePlayer1 = scorePlayer2 = 0;

    OptionsScreen::Choices c;
    c.name = QStringLiteral("optionDuo3");
    c.field = &optionDuo3;
    c.make = [] { return space_race::art::makeOptionDuo3(); };
    c.size = QSizeF(space_race::art::kOptionDuo3Width, space_race::art::kOptionDuo3Height);
    c.alertFrame = 3;
    // The options screen is handed the address of this member, not a copy; addCalculSpace() later
    // reads the same list to choose the form of the question.
    c.kinds = &arrayTypeDuo;
    c.valid = [this](int nbTables) {
        return exercise::optionsValides(nbTables, nbQuestionsDuo, arrayTypeDuo);
    };
    c.start = [this] { addInterfaceSpace(); };
    c.back = [this] {
        leave();
        app_.gotoScreen(2);
    };
    options_.show(std::move(c));
}

// --- race set-up -----------------------------------------------------------

void SpaceRace::addInterfaceSpace() {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    over_ = false;
    if (app_.fondScene) app_.fondScene->setVisible(false);

    Clip* board = space_race::art::makeCourse();
    board->setName(QStringLiteral("spaceGame"));
    app_.root()->addChild(board);
    fitAndCentre(board, space_race::art::kCourseWidth, space_race::art::kCourseHeight, W, H);
    // Set before the loops below because ship() searches this member; with it still null, the
    // ships would stay in the picture cache.
    spaceGame = board;
    for (int p = 1; p <= 2; ++p) {
        Clip* s = engine::need(board, QStringLiteral("trajet%1.ship").arg(p));
        // Each ship draws its look separately, so nothing here keeps the two from being alike.
        s->gotoFrame(space_race::lookFromRandom(app_.random().next()));
        // The flame is hidden until checkSpaceRep() lights it for a right answer.
        engine::need(s, QStringLiteral("reacteur"))->setAlpha(0);
    }
    if (Clip* quit = board->child(QStringLiteral("btQuitter"))) quit->setAlpha(0);
    for (Clip* c : board->childClips())
        if (c->name() != QLatin1String("ciel")) cacheTree(c);
    for (int p = 1; p <= 2; ++p)
        if (Clip* s = ship(p)) {
            // The ships turn as they move: a picture would be redrawn on every frame anyway.
            s->setCacheMode(QGraphicsItem::NoCache);
            for (Clip* part : s->childClips())
                part->setCacheMode(QGraphicsItem::NoCache);
        }

    for (int p = 1; p <= 2; ++p) {
        Clip* pad = space_race::art::makeSpaceRep(p);
        pad->setName(QStringLiteral("clavier%1").arg(p));
        // The pad is turned a quarter, so its nominal width runs along the screen's height and its
        // nominal height becomes its width on screen, k_. A nominal 800 x 200 pad on a screen 400
        // high gets scale 0.5 and k_ = 100.
        pad->setScaleXY(H / space_race::art::kSpaceRepWidth);
        k_ = space_race::art::kSpaceRepHeight * pad->scaleX();
        pad->setRotationDeg(p == 1 ? 90 : -90);
        // Starts just outside the player's edge: with k_ = 100, pad 1 is centred at -50 and covers
        // -100 to 0. addCalculSpace() slides it in to 50.
        pad->setPos(p == 1 ? -k_ / 2 : W + k_ / 2, H / 2);
        app_.root()->addChild(pad);
        // Must follow setScaleXY(), since the size of the pictures is worked out from the scale.
        cacheTurnedTree(pad, 1);
        (p == 1 ? clavier1 : clavier2) = pad;
    }
    for (int p = 1; p <= 2; ++p) {
        Clip* z = space_race::art::makeZoneSpace();
        z->setName(QStringLiteral("zone%1").arg(p));
        z->setScaleXY(H / space_race::art::kZoneSpaceWidth);
        z_ = space_race::art::kZoneSpaceHeight * z->scaleX();
        z->setRotationDeg(p == 1 ? 90 : -90);
        z->setAlpha(0);
        // Places the zone right beside the pad's final position. With k_ = 100 and z_ = 60, zone 1
        // is centred at 130 and covers 100 to 160; zone 2 mirrors it.
        z->setPos(p == 1 ? k_ + z_ / 2 : W - k_ - z_ / 2, H / 2);
        app_.root()->addChild(z);
        cacheTurnedTree(z, 1);
        (p == 1 ? zone1 : zone2) = z;
    }

    // Both players draw from this one list; entreeQuestion() chooses the entry from the player and
    // his own question number. It has to be filled before the countdown ends, as addCalculSpace()
    // does nothing with an empty list.
    arraySolo = QuestionMaker(app_).questionsDuo(nbQuestionsDuo);
    numQuestionsDuoJ1 = numQuestionsDuoJ2 = 0;
    notePlayer1 = notePlayer2 = 0;
    nbViesPlayer1 = nbViesPlayer2 = space_race::kLives;
    winPlayer = 0;

    for (int p = 1; p <= 2; ++p) {
        Clip* w = space_race::art::makeSpaceWait();
        w->setName(QStringLiteral("wait%1").arg(p));
        w->setScaleXY(W / 5 / space_race::art::kWaitSize);
        w->setRotationDeg(p == 1 ? 90 : -90);
        w->setPos(p == 1 ? 0.12 * W : 0.88 * W, H / 2);
        w->setAlpha(0);
        app_.root()->addChild(w);
        (p == 1 ? wait1 : wait2) = w;
    }
    app_.playSound(QStringLiteral("goSpace"));
    waitingSpace(wait1, 1);
    waitingSpace(wait2, 2);
}

// Plays one player's countdown. Segment i starts to colour at 1.0 + 0.2 * (i - 1) seconds, so the
// third at 1.4; the fade out runs from 4.7 to 5.0.
void SpaceRace::waitingSpace(Clip* countdown, int p) {
    if (!countdown) return;
    auto& tw = app_.tweens();
    tw.to(countdown, kWaitFadeIn, TweenProps().setAlpha(1));
    for (int i = 1; i <= space_race::art::kWaitSegments; ++i)
        if (Clip* seg = countdown->child(QStringLiteral("c%1").arg(i)))
            tw.to(seg, kWaitStep, TweenProps().tint(assets::palette::highlight),
                  {.delay = kWaitFadeIn + kWaitStep * (i - 1)});
    // Half of the scale set for this screen, not a fixed 0.5, so that the countdown shrinks by the
    // same proportion at any size.
    const double half = countdown->scaleX() / 2;
    QPointer<Clip> self(countdown);
    tw.to(countdown, kWaitOut, TweenProps().setAlpha(0).setScale(half),
          {.delay = kWaitFadeIn + kWaitOutAt, .onComplete = [this, self, p] {
               if (self) self->destroy();
               // Both countdowns end together, but just the first may start the race, or the
               // opening questions would be asked twice.
               if (p == 1) demarreSpaceGame();
           }});
    // Shown by player 1's countdown alone, as the board has a single quit button. It answers taps
    // from demarreSpaceGame() on.
    if (p == 1 && spaceGame)
        if (Clip* quit = spaceGame->child(QStringLiteral("btQuitter")))
            tw.to(quit, kWaitOut, TweenProps().setAlpha(1), {.delay = kWaitFadeIn + kWaitOutAt});
}

void SpaceRace::demarreSpaceGame() {
    if (!spaceGame || over_) return;
    addCalculSpace(1);
    addCalculSpace(2);
    // Drops any earlier link first, so that one tap can't call quitterModeDuo3() twice.
    releaseQuit();
    if (Clip* quit = spaceGame->child(QStringLiteral("btQuitter")))
        quitLink_ = connect(quit, &Clip::clicked, this, [this](const PointerEvent&) { quitterModeDuo3(); });
}

// --- questions ---------------------------------------------------------------

void SpaceRace::addCalculSpace(int p) {
    Clip* z = zone(p);
    Clip* pad = clavier(p);
    if (!z || !pad || arraySolo.isEmpty() || over_) return;
    // The number grows after wrong answers too, so a long race may run past the list. The clamp
    // then repeats the last entry: with 23 questions, an index of 25 becomes 22.
    const int index =
        std::clamp(space_race::entreeQuestion(p, questionNumber(p)), 0, int(arraySolo.size()) - 1);
    const Question& q = arraySolo[index];
    TextField* rep = field(z, QStringLiteral("rep"));
    rep->setText(QStringLiteral("?"));
    rep->setColor(kRepAsked);

    const exercise::Form f = exercise::formFor(arrayTypeDuo.value(0), arrayTypeDuo.value(1), index, q);
    field(z, QStringLiteral("val1"))->setText(f.val1);
    field(z, QStringLiteral("val2"))->setText(f.val2);
    reponse(p) = f.answer;
    // The order and the three texts must be in place before updatePositionSpace(), which measures
    // the fields and lays them out in this order.
    zoneOrder_[p - 1] = f.order;
    updatePositionSpace(p);

    QList<int>& vals = p == 1 ? arrayValPlayer1 : arrayValPlayer2;
    vals = space_race::propositions(f, q, app_.random());
    // The names are padded to two digits, bt01 to bt04. value() gives 0 instead of failing if
    // there are fewer than four propositions.
    for (int i = 0; i < 4; ++i)
        field(pad, QStringLiteral("bt%1.val").arg(i + 1, 2, 10, QLatin1Char('0')))
            ->setText(QString::number(vals.value(i)));
    // Bound before the pad slides in, so a quick tap already counts while it is moving.
    activeSpaceBoutons(p);

    const double W = app_.largeurScene;
    app_.tweens().to(pad, kPadSeconds, TweenProps().setX(p == 1 ? k_ / 2 : W - k_ / 2).setAlpha(1));
    app_.tweens().to(z, kPadSeconds, TweenProps().setAlpha(1));
}

// Centres the fields as one row around the zone's origin. Widths of 30, 20 and 50 make a total of
// 100, so the fields start at -50, -20 and 0. It must run again whenever a text changes, because
// the answer rarely has the width of the "?".
void SpaceRace::updatePositionSpace(int p) {
    Clip* z = zone(p);
    if (!z) return;
    TextField* v1 = field(z, QStringLiteral("val1"));
    TextField* v2 = field(z, QStringLiteral("val2"));
    TextField* rep = field(z, QStringLiteral("rep"));
    QList<TextField*> order;
    for (exercise::Piece piece : zoneOrder_[p - 1])
        order << (piece == exercise::Piece::Val1 ? v1 : piece == exercise::Piece::Val2 ? v2 : rep);
    double total = 0;
    for (auto* t : order)
        total += t->textWidth();
    space_race::art::sizeZoneBackdrop(z, total);
    double x = -total / 2;
    for (auto* t : order) {
        t->setPos(x, 0);
        x += t->textWidth();
    }
}

void SpaceRace::activeSpaceBoutons(int p) {
    // Old links go first; otherwise a button bound for two questions would give two answers for
    // one tap.
    desactivationSpaceBoutons(p);
    Clip* pad = clavier(p);
    if (!pad) return;
    for (int i = 1; i <= 4; ++i)
        if (Clip* bt = pad->child(QStringLiteral("bt%1").arg(i, 2, 10, QLatin1Char('0'))))
            buttonLinks_[p - 1].push_back(
                connect(bt, &Clip::clicked, this, [this, p, i](const PointerEvent&) {
                    if (p == 1)
                        checkSpaceRep1(i);
                    else
                        checkSpaceRep2(i);
                }));
}

void SpaceRace::desactivationSpaceBoutons(int p) {
    for (auto& c : buttonLinks_[p - 1])
        disconnect(c);
    buttonLinks_[p - 1].clear();
}

// Judges one tap for player p. Whatever the outcome, his buttons stay unbound until
// addCalculSpace() asks him another question.
void SpaceRace::checkSpaceRep(int p, int button) {
    Clip* pad = clavier(p);
    Clip* z = zone(p);
    if (!pad || !z || over_) return;
    // Released first: a second tap, on this button or another, finds nothing bound.
    desactivationSpaceBoutons(p);
    TextField* rep = field(z, QStringLiteral("rep"));
    // The right answer is shown after a wrong tap as well; the colour tells the two cases apart.
    rep->setText(reponse(p));
    const QString tapped =
        field(pad, QStringLiteral("bt%1.val").arg(button, 2, 10, QLatin1Char('0')))->text();
    // Compares texts, so a button's label and the stored answer must be written the same way for a
    // tap to count as right.
    if (tapped == reponse(p)) {
        rep->setColor(kRepRight);
        updatePositionSpace(p);
        if (Clip* s = ship(p)) engine::need(s, QStringLiteral("reacteur"))->setAlpha(1);
        app_.playSound(QStringLiteral("jump"));
        steps(p) += 1;
        // The 20th step decides the race (with any other answer of the same
        // moment); the ship flies its last jump to the Earth meanwhile.
        if (steps(p) >= space_race::kSteps) moment(arrived_, p);
        jumptoNewPosition(p);
        return;
    }
    // A wrong answer costs a life but no step, so the ship turns on the spot.
    lives(p) -= 1;
    rep->setColor(kRepWrong);
    updatePositionSpace(p);
    afficheVies(p);
    // With no lives left, no next question is asked; the end of the explosion closes the race
    // instead.
    if (lives(p) <= 0) {
        exploseShip(p);
        return;
    }
    app_.playSound(QStringLiteral("turn"));
    spinShip(p);
}

void SpaceRace::spinShip(int p) {
    Clip* s = ship(p);
    if (!s) return;
    // From a heading of 30 the tween ends at 390. Without the reset to 30, a jump towards 40 would
    // unwind 350 degrees instead of turning 10.
    const double heading = s->rotationDeg();
    QPointer<Clip> self(s);
    app_.tweens().to(s, kSpinSeconds, TweenProps().setRotation(heading + 360),
                     {.onComplete = [this, self, heading, p] {
                         // Back to the same heading, so the next jump turns the short way.
                         if (self) self->setRotationDeg(heading);
                         nextSpaceQuestion(p);
                     }});
}

void SpaceRace::jumptoNewPosition(int p) {
    Clip* s = ship(p);
    if (!s || !spaceGame) return;
    // Keeps the index within arrayRotationShip, whose 21 entries run from 0 to 20. The marks on
    // the board are counted from p1, hence the separate minimum of 1 below.
    const int st = std::clamp(steps(p), 0, space_race::kSteps);
    Clip* mark = spaceGame->child(QStringLiteral("trajet%1.p%2").arg(p).arg(std::max(1, st)));
    if (!mark) return;
    // The flame dies out in one second, halfway through the two seconds of the jump.
    app_.tweens().to(engine::need(s, QStringLiteral("reacteur")), kFlameSeconds, TweenProps().setAlpha(0));
    app_.tweens().to(s, kJumpSeconds,
                     TweenProps().setXY(mark->x(), mark->y()).setRotation(arrayRotationShip[size_t(st)]),
                     {.ease = engine::Ease::QuadOut, .onComplete = [this, p] { nextSpaceQuestion(p); }});
}

// Called when a jump or a spin has finished, so a new question never appears while the player's
// ship is still moving.
void SpaceRace::nextSpaceQuestion(int p) {
    if (over_) return;
    questionNumber(p) += 1;
    if (steps(p) < space_race::kSteps) {
        // Once the other player has reached the Earth, the race is decided;
        // after the other's explosion this player plays on until the end.
        if (winPlayer == 0 || winPlayer == p) addCalculSpace(p);
        return;
    }
    // Reached once the last jump has landed. The winner known so far is passed in, since decide()
    // may have settled it when the answer was given, two seconds earlier.
    winPlayer = space_race::vainqueur(winPlayer, p, steps(p), lives(p));
    endSpaceGame();
}

void SpaceRace::afficheVies(int p) {
    Clip* pad = clavier(p);
    if (!pad) return;
    // Every life is set again from the current count, so the display is right whatever it showed
    // before.
    for (int k = 1; k <= space_race::kLives; ++k)
        if (Clip* vie = pad->child(QStringLiteral("vie%1").arg(k)))
            vie->gotoFrame(space_race::frameVie(k, lives(p)));
}

void SpaceRace::exploseShip(int p) {
    Clip* s = ship(p);
    if (!s) return;
    // The first ship lost names the winner; a second explosion within the same
    // two seconds does not take the victory away from the player who held out longer.
    moment(exploded_, p);
    app_.playSound(QStringLiteral("boum"));
    // Puts the flame out at once, in case the ship still shows it.
    engine::need(s, QStringLiteral("reacteur"))->setAlpha(0);
    // Sparks, then slower embers, thrown from the ship's own origin.
    new engine::Particles(s, QPointF(0, 0), app_.random());
    engine::ParticleSettings embers;
    embers.count = 24;
    embers.speedMin = 40;
    embers.speedMax = 160;
    embers.sizeMin = 10;
    embers.sizeMax = 22;
    embers.growth = 2.6;
    embers.lifeMin = 1.0;
    embers.lifeMax = 1.9;
    embers.colors = {QColor(0xFF, 0x50, 0x23), QColor(0xFF, 0xDA, 0x44), QColor(0xCA, 0x70, 0xC6)};
    new engine::Particles(s, QPointF(0, 0), app_.random(), embers);
    // A shock ring that grows and fades.
    auto* ring = new Clip(QStringLiteral("onde"), s);
    // The ring is a child of the ship and fades along with it. Its diameter grows from 40 to 200
    // in the ship's own units.
    ring->addEllipse(QRectF(-20, -20, 40, 40), Qt::NoBrush, QPen(QColor(0xFF, 0xF4, 0xB0), 5));
    ring->setMouseEnabled(false);
    app_.tweens().to(ring, 0.7, TweenProps().setScale(5).setAlpha(0), {.ease = engine::Ease::QuadOut});
    // The first ship to fade out ends the race; a later one finds it over.
    app_.tweens().to(s, kExplosionSeconds, TweenProps().setAlpha(0),
                     {.onComplete = [this] { endSpaceGame(); }});
}

// Notes an arrival or an explosion without judging it. If both players finish within one touch
// event, the second mark joins the decision already pending, so neither wins by being handled
// first.
void SpaceRace::moment(std::array<bool, 2>& what, int p) {
    what[size_t(p - 1)] = true;
    // Decided once every point of the touch event under way has been heard.
    if (!decideId_) decideId_ = app_.clock().after(0, [this] { decide(); });
}

void SpaceRace::decide() {
    // Cleared first, so that a later arrival or explosion can ask for a new decision.
    decideId_ = 0;
    // Remembers whether the race was already decided: in that case the pads were dealt with then,
    // and the test below returns early.
    const int before = winPlayer;
    winPlayer = space_race::decision(winPlayer, arrived_, exploded_);
    // Read before the marks are reset. If player 1 wins by arriving, pad 2 goes dim even with
    // three lives left; if he wins because ship 2 exploded, it goes dim because player 2 has none.
    const bool byArrival = arrived_[0] || arrived_[1];
    arrived_ = {};
    exploded_ = {};
    if (before != 0 || winPlayer == 0 || over_) return;
    // A player who can answer no more shows it: his pad goes dim.
    for (int p : {1, 2})
        if (winPlayer != p && (byArrival || lives(p) <= 0)) {
            desactivationSpaceBoutons(p);
            showInert(p);
        }
}

void SpaceRace::showInert(int p) {
    if (Clip* pad = clavier(p)) {
        // The fade to full alpha from addCalculSpace() may still be running and would work against
        // this one.
        app_.tweens().killTweensOf(pad);
        app_.tweens().to(pad, kPadSeconds, TweenProps().setAlpha(kInertAlpha));
    }
}

// --- end of the race ---------------------------------------------------------

void SpaceRace::releaseQuit() {
    // Disconnecting an empty connection does nothing in Qt, so this may be called whether or not
    // the button is bound.
    disconnect(quitLink_);
    quitLink_ = {};
}

// The ships' tweens carry the callbacks that ask the next question or end the race, so they are
// stopped together with it.
void SpaceRace::stopShips() {
    for (int p = 1; p <= 2; ++p)
        if (Clip* s = ship(p)) {
            app_.tweens().killTweensOf(s);
            if (Clip* f = s->child(QStringLiteral("reacteur"))) app_.tweens().killTweensOf(f);
        }
}

void SpaceRace::endSpaceGame() {
    // A landing and an explosion can both lead here; over_ lets the first one through and turns
    // the other away.
    if (over_ || !spaceGame) return;
    releaseQuit();
    app_.playSound(QStringLiteral("endSpace"));
    clearRace(true);
}

// Abandons the race: no winner, no result panels, and the options come back once the pieces have
// gone.
void SpaceRace::quitterModeDuo3() {
    if (over_ || !spaceGame) return;
    releaseQuit();
    winPlayer = 0;
    clearRace(false);
}

void SpaceRace::clearRace(bool showPanels) {
    // Raised before anything else, so that no tap or callback can ask a question during the fade.
    // After a quit it stays up until addInterfaceSpace() builds the next race.
    over_ = true;
    if (decideId_) app_.clock().cancel(decideId_);
    decideId_ = 0;
    arrived_ = {};
    exploded_ = {};
    desactivationSpaceBoutons(1);
    desactivationSpaceBoutons(2);
    stopShips();
    const double W = app_.largeurScene;
    auto& tw = app_.tweens();
    for (Clip* c : {spaceGame.data(), zone1.data(), zone2.data()})
        if (c) tw.to(c, kEndSeconds, TweenProps().setAlpha(0));
    // The pads leave by their own edge, 25 beyond the width they need: with k_ = 100, pad 1 ends
    // centred at -125.
    if (clavier1) tw.to(clavier1, kEndSeconds, TweenProps().setX(-k_ - 25));
    // The fades and slides here last equally long, so this one completion clears up for the whole
    // race. The options must wait for it, or they would open over pieces still on screen.
    if (clavier2)
        tw.to(clavier2, kEndSeconds, TweenProps().setX(W + k_ + 25), {.onComplete = [this, showPanels] {
                  removeRacePieces();
                  if (!showPanels) addOptionDuo3();
              }});
    // The panels fade in as the race fades out: no empty screen between them.
    if (showPanels) afficheBilanSpaceGame();
}

// Unlike leave(), this spares the result panels, which have just faded in when it runs.
void SpaceRace::removeRacePieces() {
    for (QPointer<Clip>* c : {&zone1, &zone2, &clavier1, &clavier2, &spaceGame, &wait1, &wait2}) {
        if (*c) app_.tweens().killTweensOfTree(*c);
        destroyNode(*c);
    }
}

void SpaceRace::afficheBilanSpaceGame() {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    const bool egalite = winPlayer == space_race::kEgalite;
    // A draw counts as 1 here, which simply puts the first winner's panel on the left.
    const int winner = winPlayer == 2 ? 2 : 1;
    // For a draw each player has a winner's panel of his own; the second one
    // is held where the loser's would be.
    Clip* win = space_race::art::makeSpaceWin();
    Clip* loose = egalite ? space_race::art::makeSpaceWin() : space_race::art::makeSpaceLoose();
    win->setName(QStringLiteral("spaceWin"));
    loose->setName(egalite ? QStringLiteral("spaceWin2") : QStringLiteral("spaceLoose"));
    for (Clip* c : {win, loose}) {
        c->setScaleXY(H / space_race::art::kPanelWidth);
        app_.root()->addChild(c);
    }
    // The left panel is turned by 90 degrees and the right one by -90, like the pads, so that each
    // faces the player on its side.
    win->setRotationDeg(winner == 1 ? 90 : -90);
    win->setPos(winner == 1 ? W / 4 : 3 * W / 4, H / 2);
    loose->setRotationDeg(winner == 1 ? -90 : 90);
    loose->setPos(winner == 1 ? 3 * W / 4 : W / 4, H / 2);
    const space_race::TexteWin t =
        space_race::texteWin(winPlayer, notePlayer1, notePlayer2, nbViesPlayer1, nbViesPlayer2);
    // Just the winner's panel has buttons to bind, except in a draw, when both do and either
    // player may choose.
    for (Clip* c : egalite ? QList<Clip*>{win, loose} : QList<Clip*>{win}) {
        field(c, QStringLiteral("titre"))->setText(t.titre);
        field(c, QStringLiteral("sousTitre"))->setText(t.sousTitre);
        panelLinks_.push_back(connect(engine::need(c, QStringLiteral("btPlayAgain")), &Clip::clicked, this,
                                      [this](const PointerEvent&) { newSpaceGame(); }));
        panelLinks_.push_back(connect(engine::need(c, QStringLiteral("btGoBackMenu")), &Clip::clicked, this,
                                      [this](const PointerEvent&) { exitGameversMenu(); }));
    }
    if (!egalite)
        field(loose, QStringLiteral("val"))->setText(space_race::texteLoose(nbViesPlayer1, nbViesPlayer2));
    // In a draw spaceLoose holds the second winner's panel, so leavePanels() can treat both cases
    // alike.
    spaceWin = win;
    spaceLoose = loose;
    for (Clip* c : {win, loose}) {
        c->setAlpha(0);
        app_.tweens().to(c, kEndSeconds, TweenProps().setAlpha(1));
    }
}

void SpaceRace::releasePanelButtons() {
    for (auto& c : panelLinks_)
        disconnect(c);
    panelLinks_.clear();
}

void SpaceRace::newSpaceGame() {
    leavePanels(true);
}

void SpaceRace::exitGameversMenu() {
    leavePanels(false);
}

void SpaceRace::leavePanels(bool playAgain) {
    // Does nothing without a panel on screen, so a call made outside the results has no effect.
    if (!spaceWin) return;
    // Both buttons go at the first tap: a second one finds nothing bound.
    releasePanelButtons();
    if (spaceLoose) app_.tweens().to(spaceLoose, kEndSeconds, TweenProps().setAlpha(0));
    // Both panels fade for the same time, so the completion on spaceWin can destroy the pair.
    app_.tweens().to(spaceWin, kEndSeconds, TweenProps().setAlpha(0), {.onComplete = [this, playAgain] {
                         destroyNode(spaceWin);
                         destroyNode(spaceLoose);
                         // Lowered before the options open, because the race they lead to refuses
                         // to start while over_ is set.
                         over_ = false;
                         if (playAgain) {
                             addOptionDuo3();
                         } else {
                             // Clears whatever is left of this screen before the change to screen
                             // 2.
                             leave();
                             app_.gotoScreen(2);
                         }
                     }});
}
