/*
 * Runs a one-button game round and describes that game to the menu and the score pages. enter
 * builds a page with a back and a finish button; finishing goes to showResults, which replaces the
 * page with the results panel and publishes the score. Every way out goes through leave, which
 * removes whichever of the two is on the stage. countingGameInfo must describe the same history
 * row that showResults writes: date, tables, score, in that order.
 */
#pragma once

#include "accounts/my_pages.h"
#include "accounts/session.h"
#include "engine/clip.h"
#include "games/common/qr_record.h"
#include "games/common/results_assets.h"
#include "games/common/solo_badges.h"
#include "games/common/solo_results.h"
#include "shell/app.h"
#include "shell/game_screen.h"
#include "ui/badges.h"
#include "ui/game_info.h"
#include "ui/palette.h"

#include <QJsonArray>
#include <QObject>
#include <QPointer>

// A small game that exists only for the tests: what a new game brings is its
// folder, its class and its description; nothing of the menu's, the pupil's
// pages', the store's or the results records' code knows it. A round counts
// the stars of one table and ends at once with a score, kept like any solo
// game's: a history row, badges, a results panel with its QR code.
class CountingGame : public GameScreen {
  public:
    static constexpr int kScreen = 10;
    static constexpr int kNumber = 4;
    static inline const QString kMode = QStringLiteral("S7");
    // Must match the length of the row built in showResults and the columns countingGameInfo
    // reads.
    static constexpr int kHistoryColumns = 3; // date, table, score
    static constexpr double kScore = 700;
    static constexpr int kTable = 6;

    explicit CountingGame(App& app, int screen = kScreen) : app_(app), screen_(screen) {}
    // Inside a destructor the call resolves to this class's own leave, so the clips and buttons go
    // even if nobody left the screen first.
    ~CountingGame() override { leave(); }

    int screenNumber() const override { return screen_; }

    void enter() override {
        // Replaying from the results panel calls enter again, so this counts rounds opened, not
        // visits from the menu.
        ++entered;
        auto* page = new engine::Clip(QStringLiteral("countingGame"));
        page->addRect(QRectF(0, 0, app_.largeurScene, app_.hauteurScene), assets::palette::card);
        auto* back = page->addChild(new engine::Clip(QStringLiteral("btRetour")));
        back->addRect(QRectF(0, 0, 120, 80), assets::palette::highlight);
        back->setButtonMode(true);
        back->setPos(40, 40);
        auto* finish = page->addChild(new engine::Clip(QStringLiteral("btFinir")));
        finish->addRect(QRectF(0, 0, 120, 80), assets::palette::right);
        finish->setButtonMode(true);
        finish->setPos(200, 40);
        app_.root()->addChild(page);
        page_ = page;
        // The connection is kept so that leave can cut it, and handlers_ is its context, so it
        // cannot outlive the game either.
        backConnection_ =
            QObject::connect(back, &engine::Clip::clicked, &handlers_, [this](const engine::PointerEvent&) {
                leave();
                app_.gotoScreen(2);
            });
        finishConnection_ = QObject::connect(finish, &engine::Clip::clicked, &handlers_,
                                             [this](const engine::PointerEvent&) { showResults(); });
    }

    // Can be called at any stage and more than once: disconnecting an empty or already cut
    // connection does nothing, and the clips are tested before use. The destructor relies on this
    // after a button has already left.
    void leave() override {
        QObject::disconnect(backConnection_);
        QObject::disconnect(finishConnection_);
        // The panel's buttons hold callbacks that capture this game, so they are detached before
        // the panel goes.
        app_.shared<SoloResults>().detachButtons();
        if (page_) page_->destroy();
        if (bilan) bilan->destroy();
        page_ = nullptr;
        bilan = nullptr;
    }

    // The round's results: the panel, the record written for a pupil, the two buttons.
    void showResults() {
        // Cut first, so that one round cannot be published twice by a second press.
        QObject::disconnect(finishConnection_);
        if (page_) page_->destroy();
        page_ = nullptr;
        SoloResults& results = app_.shared<SoloResults>();
        // Has to be read before publish records this round; read afterwards, the best score and
        // the badges "before" could already include it.
        const SoloResults::Record before = results.readRecord(kMode, kHistoryColumns);
        auto* panel = assets::panel::resultsPanel(QStringLiteral("BilanS7"), QStringLiteral("Compter"));
        panel->setPos(app_.largeurScene / 2, app_.hauteurScene / 2);
        // The panel is scaled by height alone against a 768 high stage: at 1080 the factor is
        // about 1.41.
        panel->setScaleXY(app_.hauteurScene / 768);
        app_.root()->addChild(panel);
        bilan = panel;
        results::SoloResult r;
        r.mode = kMode;
        r.gameNumber = kNumber;
        r.score = kScore;
        r.bestBefore = before.best.score.toDouble();
        r.badgesBefore = before.badges;
        // The tables are an array inside the row even for a single one, because the history page
        // passes that column to tablesText.
        r.row = QJsonArray{app_.getToday(), QJsonArray{kTable}, kScore};
        // 700 points reach the first goal, 500, but not the second, 1 000, so badge 1 is the only
        // one to win, and only if the pupil lacks it.
        if (kScore >= 500 && !results::badgeWon(before.badges, 1)) r.badgesWon = {1};
        r.record = qr::Record{
            kNumber,
            {{qr::Field::Tables, QString::number(kTable)}, {qr::Field::Score, qr::numberText(kScore)}}};
        recorded = results.publish(panel, r);
        results.attachButtons(
            panel,
            [this] {
                leave();
                app_.gotoScreen(2);
            },
            [this] {
                // The order matters: leave clears the panel and the old connections, then enter
                // stores new ones in the same members. The other way round, leave would destroy
                // the page just built.
                leave();
                enter();
            });
    }

    int entered = 0;
    bool recorded = false;
    // A QPointer, as page_ is: it turns null if the clip is deleted elsewhere, so leave does not
    // touch a dead one.
    QPointer<engine::Clip> bilan;

  private:
    App& app_;
    int screen_;
    QPointer<engine::Clip> page_;
    QObject handlers_;
    QMetaObject::Connection backConnection_, finishConnection_;
};

inline GameInfo countingGameInfo() {
    GameInfo g;
    g.title = QStringLiteral("Compter");
    g.subtitle = QStringLiteral("Compte les étoiles");
    g.colour = assets::palette::rose;
    g.outline = [] {
        QPainterPath p;
        p.addEllipse(QPointF(0, 0), 30, 30);
        return p;
    };
    g.fills = [](engine::Clip* c, int frame) {
        // The same circle as the outline, centred on the origin with radius 30, so the fill meets
        // its edge.
        c->addEllipse(QRectF(-30, -30, 60, 60), assets::palette::answer, Qt::NoPen, frame);
    };

    ScoreGame s;
    s.mode = CountingGame::kMode;
    s.number = CountingGame::kNumber;
    s.historyColumns = CountingGame::kHistoryColumns;
    // Counted from 0: date is 0, tables 1, score 2, the last of the three history columns.
    s.scoreColumn = 2;
    s.title = QStringLiteral("Compter les étoiles");
    s.colour = assets::palette::rose;
    s.badges.name = QStringLiteral("s7_");
    s.badges.labels = {QStringLiteral("500 points"), QStringLiteral("1 000 points"),
                       QStringLiteral("2 000 points"), QStringLiteral("3 000 points")};
    // Eight goals for four labels: the first four follow the labels' scores, the last four count
    // games played.
    s.badges.goals = {QStringLiteral("Fais 500 points"),   QStringLiteral("Fais 1 000 points"),
                      QStringLiteral("Fais 2 000 points"), QStringLiteral("Fais 3 000 points"),
                      assets::gamesPlayedGoal(10),         assets::gamesPlayedGoal(25),
                      assets::gamesPlayedGoal(50),         assets::gamesPlayedGoal(75)};
    // One heading more than cells returns: "N°" is not part of the stored row, so the cells begin
    // at the date.
    s.columns = {{100, QStringLiteral("N°")},
                 {260, QStringLiteral("Date")},
                 {250, QStringLiteral("Table")},
                 {250, QStringLiteral("Score")}};
    s.cells = [](const QJsonValue& row) {
        return QStringList{mypages::cellText(mypages::column(row, 0)),
                           mypages::tablesText(mypages::column(row, 1)),
                           mypages::cellText(mypages::column(row, 2))};
    };
    s.infoLine = [](const QJsonValue& row) {
        return QStringLiteral("Date : ") + mypages::cellText(mypages::column(row, 0)) +
               QStringLiteral("  -  Score : ") + mypages::cellText(mypages::column(row, 2)) +
               QStringLiteral(" points.");
    };
    using F = RecordField;
    // Of these, the round itself supplies only the tables and the score in its qr::Record.
    s.record.fields = {F::Marker, F::Mode, F::Nom, F::Prenom, F::Date, F::Tables, F::Score};
    s.record.name = QStringLiteral("Compter");
    // For the table 6 this gives "Compter la table 6".
    s.record.title = [](const RecordValues& v) {
        return QStringLiteral("Compter la table ") + v.value(F::Tables);
    };
    s.record.grade = [](const RecordValues& v) { return QStringLiteral("table ") + v.value(F::Tables); };
    s.record.detail = [](const RecordValues& v) {
        return QStringLiteral("Table %1").arg(v.value(F::Tables));
    };
    // The assignment copies s, so it comes after every field is filled; later changes to s would
    // not reach g.
    g.scores = s;
    return g;
}
