/*
 * Takes two players from the options screen, through the choice of players, to the moment both
 * countdowns start. Control moves by callbacks: the options screen's start opens the player
 * screen, whose Go button builds the board, questions, keypads, zones and countdowns, while its
 * cancel button goes back to the options. The settings and the two Joueur records, reached by
 * joueur(1) and joueur(2), carry what was chosen from one stage to the next. A stage is removed
 * before the next is built, so its clips and connections never overlap with the new ones.
 */
#include "games/duel/duel.h"

#include "accounts/session.h"
#include "accounts/system_gestion_compte.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/question_maker.h"
#include "games/common/table_panel.h"
#include "games/duel/duel_assets.h"
#include "games/duel/duel_rules_pages.h"
#include "shell/app.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <algorithm>

using engine::Clip;
using engine::PointerEvent;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

Duel::Duel(App& app) : app_(app), options_(app) {
    DuoKeypads::Hooks hooks;
    // The field is looked up at each call and not kept, because setClipsDuo makes new zones for
    // every game. Without a zone the keypads get null.
    hooks.answerField = [this](int p) -> TextField* {
        Clip* z = zone(p);
        return z ? z->childAs<TextField>(QStringLiteral("rep")) : nullptr;
    };
    hooks.relayout = [this](int p) { updatePositionDuo(p); };
    claviers_ = std::make_unique<DuoKeypads>(app_, hooks);
}

Duel::~Duel() {
    stopChecks();
    for (int p : {1, 2}) {
        stopTime(p);
        stopPointsCount(p);
    }
}

// ------------------------------------------------------------------ entry

void Duel::enter() {
    // Clearing first lets enter() run on a game still in progress.
    leave();
    leaving_ = false;
    delaiDuo = duel::kDefaultDelai;
    nbQuestionsDuo = duel::kDefaultNbQuestions;
    // A blank Joueur also forgets its tween and clock ids, so the animations must already have
    // been stopped by leave(); afterwards nothing could name them.
    for (int p : {1, 2})
        joueur(p) = Joueur{};
    arrayTypeDuo = {1, 1};
    claviers_->reset();
    addOptionDuo();
}

void Duel::leave() {
    // Animations stop before any clip goes, so that none is left running on a destroyed clip.
    stopAllAnimations();
    removeOptions();
    removeSelectPlayers();
    removeGamePieces();
    removeBilan();
}

Clip* Duel::makeOptionScreen() {
    return assets::makeOptionDuo();
}

Clip* Duel::makeScoreBoard() {
    return assets::makeSuiviDuo();
}

// ------------------------------------------------------------------ options

void Duel::addOptionDuo() {
    // Every showing starts from the defaults.
    delaiDuo = duel::kDefaultDelai;
    nbQuestionsDuo = duel::kDefaultNbQuestions;
    arrayTypeDuo = {1, 1};
    joueur(1).score = joueur(2).score = 0;

    OptionsScreen::Choices c;
    c.name = QStringLiteral("option1");
    c.field = &option1;
    c.make = [this] { return makeOptionScreen(); };
    // The handlers receive positions counted from 1 while the arrays count from 0: position 2 of
    // the delays takes kDelais[1].
    c.switches = {
        {QStringLiteral("switchNbQuestions"), int(duel::kNbQuestions.size()), 2, true, true,
         [this](int n) { nbQuestionsDuo = duel::kNbQuestions[n - 1]; }},
        {QStringLiteral("switchDelaiT"), int(duel::kDelais.size()), 2, true, false,
         [this](int n) { delaiDuo = duel::kDelais[n - 1]; }},
    };
    c.kinds = &arrayTypeDuo;
    // Only the number of tables is passed in; the question count and the kinds are read from the
    // members at each call, so the check judges the current choices.
    c.valid = [this](int nbTables) {
        return exercise::optionsValides(nbTables, nbQuestionsDuo, arrayTypeDuo);
    };
    c.start = [this] { addSelectPlayers(); };
    c.back = [this] { app_.gotoScreen(2); };
    c.rules = [this] { return makeRulesPage(); };
    options_.show(std::move(c));
}

Clip* Duel::makeRulesPage() {
    return assets::makeRegleDuo1();
}

void Duel::removeOptions() {
    options_.remove();
}

// ------------------------------------------------------------------ players

void Duel::addSelectPlayers() {
    removeSelectPlayers();
    const double W = app_.largeurScene, H = app_.hauteurScene;
    Clip* s = assets::makeSelectPlayers();
    s->setName(QStringLiteral("players"));
    app_.root()->addChild(s);
    // The smaller ratio keeps the whole panel on screen: with room for 1.2 times its height and
    // 1.5 times its width, k is 1.2.
    const double k = std::min(H / assets::kSelectPlayersH, W / assets::kSelectPlayersW);
    s->setScaleXY(k);
    s->setPos(W / 2, H / 2);
    players = s;

    Joueur& j1 = joueur(1);
    Joueur& j2 = joueur(2);
    const Session& pupil = app_.session();
    auto* tf1 = engine::need<TextField>(s, QStringLiteral("tf_p1_prenom"));
    // Player 1 is the connected pupil if there is one. The full name appears on this screen only;
    // j1.prenom keeps the first name for the score board.
    if (pupil.currentUserExist) {
        j1.prenom = SystemGestionCompte::displayName(pupil.currentUserPrenom);
        j1.img = pupil.currentUserImage;
        tf1->setText(j1.prenom + QLatin1Char(' ') + SystemGestionCompte::displayName(pupil.currentUserNom));
    } else {
        j1.prenom = QStringLiteral("Invité");
        j1.img = duel::guestPicture(app_.random().next());
        tf1->setText(j1.prenom);
    }
    j2.prenom = QStringLiteral("Invité");
    // Draws again while both pictures are the same, which needs guestPicture to offer at least
    // two. Player 1's picture must be settled before this loop.
    do {
        j2.img = duel::guestPicture(app_.random().next());
    } while (j2.img == j1.img);
    engine::need<TextField>(s, QStringLiteral("tf_p2_prenom"))->setText(j2.prenom);
    engine::need(s, QStringLiteral("img1"))->gotoFrame(j1.img);
    engine::need(s, QStringLiteral("img2"))->gotoFrame(j2.img);

    playerLinks_.push_back(
        connect(engine::need(s, QStringLiteral("btAnnuler")), &Clip::clicked, this, [this] {
            // Removing the screen empties `players`, so a further click finds it null and cannot
            // open the options twice.
            if (!players) return;
            removeSelectPlayers();
            addOptionDuo();
        }));
    playerLinks_.push_back(connect(engine::need(s, QStringLiteral("btGo")), &Clip::clicked, this, [this] {
        if (!players) return;
        // The screen can go before the game is built, since names and pictures already sit in the
        // Joueur records.
        removeSelectPlayers();
        setClipsDuo();
    }));
}

void Duel::removeSelectPlayers() {
    for (auto& c : playerLinks_)
        disconnect(c);
    playerLinks_.clear();
    if (players) players->destroy();
    players = nullptr;
}

// ------------------------------------------------------------------ set-up

Clip* Duel::panel(int p) const {
    return suiviDuo ? suiviDuo->child(p == 1 ? QStringLiteral("player1") : QStringLiteral("player2"))
                    : nullptr;
}

TextField* Duel::field(int p, const QString& name) const {
    Clip* c = panel(p);
    return c ? c->childAs<TextField>(name) : nullptr;
}

void Duel::setClipsDuo() {
    removeGamePieces();
    leaving_ = false;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The sky goes: the board and zones lie on the plain stage.
    if (app_.fondScene) app_.fondScene->setVisible(false);

    // The board, as tall as the screen.
    Clip* board = makeScoreBoard();
    board->setName(QStringLiteral("suiviDuo"));
    app_.root()->addChild(board);
    // Height alone sets the scale, and the width follows in proportion.
    const double s = H / assets::kSuiviDuoH;
    board->setScaleXY(s);
    board->setPos(W / 2, H / 2);
    board->setAlpha(0);
    // Must be set before the loop below, because panel() finds the players' strips through
    // suiviDuo.
    suiviDuo = board;
    for (int p : {1, 2}) {
        Joueur& j = joueur(p);
        Clip* pl = panel(p);
        engine::need<TextField>(pl, QStringLiteral("numJoueur"))->setText(QStringLiteral("JOUEUR %1").arg(p));
        engine::need<TextField>(pl, QStringLiteral("prenom"))->setText(j.prenom);
        engine::need(pl, QStringLiteral("imgAvatar"))->gotoFrame(j.img);
        engine::need<TextField>(pl, QStringLiteral("score"))->setText(duel::kScoreDepart);
        engine::need<TextField>(pl, QStringLiteral("numeroQuest"))->setText(duel::calculText(1));
    }
    engine::need(board, QStringLiteral("btQuitter"))->setAlpha(0);
    engine::DropShadow shadow;
    shadow.color = assets::palette::answer;
    shadow.alpha = 0.8;
    shadow.blurX = shadow.blurY = 20;
    // With no distance the blurred shadow spreads evenly around the board as a glow.
    shadow.distance = 0;
    board->setDropShadow(shadow);

    // The questions.
    questions = QuestionMaker(app_).questionsDuo(nbQuestionsDuo);

    // Both players from the start.
    for (int p : {1, 2}) {
        // Only the fields of play are reset; prenom and img come from the player screen and must
        // survive.
        Joueur& j = joueur(p);
        j.score = 0;
        j.arrayPoints = 0;
        j.numQuestions = 0;
        j.arrayRep.clear();
        j.finJeu = false;
        j.termine = false;
        j.marked = false;
    }

    // The keypads, hidden beyond the edges.
    claviers_->setClaviers();

    // The calculation zones between the keypads and the board.
    const duel::Layout l = duel::layoutFor(W, H, claviers_->places().k, assets::kZoneDuoW);
    for (int p : {1, 2}) {
        Clip* z = assets::makeZoneDuo();
        z->setName(p == 1 ? QStringLiteral("zone1") : QStringLiteral("zone2"));
        app_.root()->addChild(z);
        z->setScaleXY(l.zoneScale);
        z->setRotationDeg(duo::rotationFor(p));
        z->setPos(p == 1 ? l.zoneX1 : l.zoneX2, l.y);
        z->setAlpha(0);
        (p == 1 ? zone1 : zone2) = z;
    }

    // The two countdowns, each facing its player.
    for (int p : {1, 2}) {
        Clip* w = assets::makeWait();
        w->setName(p == 1 ? QStringLiteral("wait1") : QStringLiteral("wait2"));
        app_.root()->addChild(w);
        // The wanted side on screen over the native side: half of kWaitSide gives a scale of 0.5.
        w->setScaleXY(l.waitSide / assets::kWaitSide);
        w->setRotationDeg(duo::rotationFor(p));
        w->setPos(p == 1 ? l.waitX1 : l.waitX2, l.y);
        w->setAlpha(0);
        (p == 1 ? wait1 : wait2) = w;
    }

    // The board fades in; both countdowns start.
    app_.tweens().to(board, kBoardFadeIn, TweenProps().setAlpha(1));
    waiting(wait1, 1);
    waiting(wait2, 2);
}
