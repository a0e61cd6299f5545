#include "games/dominoes/dominoes_shared.h"

#include "accounts/qr_code.h"
#include "accounts/qr_record.h"
#include "assets/exo_tables.h"
#include "engine/text_field.h"
#include "exercise/question_maker.h"
#include "exercise/table_selection.h"
#include "games/solo/rules_pages.h"
#include "games/solo/tables_quiz_badges.h"
#include "games/solo/tables_quiz_results.h"
#include "shell/app.h"
#include "shell/helpers.h"

using engine::Clip;
using engine::TweenOptions;
using engine::TweenProps;

namespace dominoes::shared {

namespace {
const QString kModeD = QStringLiteral("D");
constexpr double kQuitSeconds = 0.3;
} // namespace

void initTables(App& app, Clip* panel) {
    app.tableSelection().initTables(panel);
}
void removeListenersTables(App& app, Clip* panel) {
    if (panel) app.tableSelection().removeListenersTables(panel);
}
void selectAllTables(App& app, Clip* panel) {
    app.tableSelection().selectAllTables(panel);
}
void unselectAllTables(App& app, Clip* panel) {
    app.tableSelection().unselectAllTables(panel);
}
void selectAleaTables(App& app, Clip* panel) {
    app.tableSelection().selectAleaTables(panel);
}
int compteTablesSelection(App& app) {
    return app.tableSelection().compteTablesSelection();
}
QList<int> tablesSelection(App& app) {
    return app.arrayTablesSelection;
}

Calculs makeCalculs(App& app) {
    auto& qm = app.questionMaker();
    qm.creationProduits();
    qm.supprimeDoublonsDansProduits();
    qm.shuffleCalculs();
    return {app.arrayShuffleCalcul, app.arrayShuffleProduit};
}

void afficheRegle3(App& app, Clip* option3, std::function<void()> stopCheck,
                   std::function<void()> startCheck) {
    app.rulesPages().afficheRegle3(option3, {std::move(stopCheck), std::move(startCheck)});
}

bool loggedIn(App& app) {
    return app.currentUserExist;
}

Record readRecord(App& app) {
    Record r;
    if (!app.currentUserExist) {
        r.badges = QJsonArray{0, 0, 0, 0, 0, 0, 0, 0, 0};
        return r;
    }
    r.badges = app.sgc().getBadges(kModeD);
    r.scores = app.sgc().getScores(kModeD);
    if (r.scores.size() > 1) {
        const ScoreAndDate best = app.sgc().getBestScores(kModeD);
        r.bestScore = best.score.toDouble();
        r.bestDate = best.date;
    }
    return r;
}

void startChrono(App& app, Clip* board) {
    app.helpers().start_chrono(board);
}

int stopChrono(App& app, Clip* board) {
    app.helpers().stop_chrono(board);
    return app.helpers().dureeJeu;
}

void playSound(App& app, const QString& key) {
    app.playSound(key);
}

Clip* addCache(App& app) {
    return app.addCache();
}

void releaseCache(App& app, Clip* shade) {
    if (!shade) return;
    if (app.cache == shade) app.cache = nullptr;
    shade->destroy();
}

// ------------------------------------------------------------------ quit window

QuitWindow::QuitWindow(App& app) : app_(app) {}

QuitWindow::~QuitWindow() {
    disconnect(continue_);
    disconnect(quit_);
}

void QuitWindow::open(std::function<void()> onQuit) {
    if (win_) return;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    onQuit_ = std::move(onQuit);
    shade_ = app_.addCache();
    app_.tweens().to(shade_, kQuitSeconds, TweenProps().setAlpha(1));
    app_.playSound(QStringLiteral("alert"));

    Clip* win = assets::makeFenExit();
    win->setName(QStringLiteral("fenExit"));
    app_.root()->addChild(win);
    fullScale_ = H / 4 / win->localBounds().height();
    win->setPos(W / 2, H / 2);
    win->setScaleXY(fullScale_ / 2);
    win->setAlpha(0.1);
    win_ = win;
    TweenOptions o;
    o.ease = engine::Ease::BackOut;
    // The buttons only once the window is fully open.
    o.onComplete = [this, w = QPointer<Clip>(win)] {
        if (!w || w != win_) return;
        if (Clip* bt = w->child(QStringLiteral("btContinuer")))
            continue_ = connect(bt, &Clip::clicked, this, [this] { close(false); });
        if (Clip* bt = w->child(QStringLiteral("btQuitter")))
            quit_ = connect(bt, &Clip::clicked, this, [this] { close(true); });
    };
    app_.tweens().to(win, kQuitSeconds, TweenProps().setScale(fullScale_).setAlpha(1), o);
}

void QuitWindow::close(bool quit) {
    disconnect(continue_);
    disconnect(quit_);
    QPointer<Clip> shade = shade_, win = win_;
    if (shade) app_.tweens().to(shade, kQuitSeconds, TweenProps().setAlpha(0));
    TweenOptions o;
    o.ease = engine::Ease::BackIn;
    o.onComplete = [this, quit, shade, win] {
        releaseCache(app_, shade);
        if (win) win->destroy();
        if (win_ == win) win_ = nullptr;
        shade_ = nullptr;
        auto run = std::move(onQuit_);
        onQuit_ = nullptr;
        if (quit && run) run();
    };
    app_.tweens().to(win, kQuitSeconds, TweenProps().setScale(fullScale_ / 4).setAlpha(0.1), o);
}

void QuitWindow::dismiss() {
    disconnect(continue_);
    disconnect(quit_);
    if (win_) {
        app_.tweens().killTweensOf(win_);
        win_->destroy();
    }
    if (shade_) {
        app_.tweens().killTweensOf(shade_);
        releaseCache(app_, shade_);
    }
    win_ = nullptr;
    shade_ = nullptr;
    onQuit_ = nullptr;
}

// ------------------------------------------------------------------ results

void publishResult(App& app, Clip* panel, const Result& r) {
    if (!panel) return;
    // The QR panel reads the record from these fields and the panel's score.
    app.bilan = panel;
    app.arrayTablesSelection = r.tables;
    app.nbDominos = r.nbDominos;
    app.nbEssaisD = r.nbEssais;
    app.qrCode().gestionqrcode(qr::kModeDominos);
    if (!app.currentUserExist) return;

    if (r.newBest) {
        if (Clip* best = panel->child(QStringLiteral("highscore"))) best->setVisible(true);
        app.setNotification(QStringLiteral("Success"), QStringLiteral("Nouveau Highscore !"));
    }
    app.tablesQuizResults().afficheNouveauxBadges(panel, r.badgesWon);
    app.sgc().updateScores(kModeD, r.scores);
    app.sgc().updateBadges(kModeD, r.badges);
}

void forgetResult(App& app, Clip* panel) {
    if (app.bilan == panel) app.bilan = nullptr;
}

} // namespace dominoes::shared
