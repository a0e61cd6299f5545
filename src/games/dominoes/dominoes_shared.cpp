#include "games/dominoes/dominoes_shared.h"

#include "games/dominoes/dominoes_rules.h"
#include "games/dominoes/dominoes_rules_pages.h"

#include "accounts/session.h"
#include "engine/text_field.h"
#include "games/common/qr_code_panel.h"
#include "games/common/qr_record.h"
#include "games/common/question_maker.h"
#include "games/common/quit_window.h"
#include "games/common/rules_pages.h"
#include "games/common/solo_results.h"
#include "games/common/table_panel.h"
#include "shell/app.h"
#include "shell/helpers.h"

using engine::Clip;
using engine::TweenOptions;
using engine::TweenProps;

namespace dominoes::shared {

namespace {
const QString kModeD = QStringLiteral("D");
} // namespace

void initTables(App& app, Clip* panel) {
    TablePanel::of(app).initTables(panel);
}
void removeListenersTables(App& app, Clip* panel) {
    if (panel) TablePanel::of(app).removeListenersTables(panel);
}
void selectAllTables(App& app, Clip* panel) {
    TablePanel::of(app).selectAllTables(panel);
}
void unselectAllTables(App& app, Clip* panel) {
    TablePanel::of(app).unselectAllTables(panel);
}
void selectAleaTables(App& app, Clip* panel) {
    TablePanel::of(app).selectAleaTables(panel);
}
int compteTablesSelection(App& app) {
    return TablePanel::of(app).compteTablesSelection();
}
QList<int> tablesSelection(App& app) {
    return TablePanel::of(app).arrayTablesSelection;
}

Calculs makeCalculs(App& app) {
    QuestionMaker qm(app);
    qm.creationProduits();
    qm.supprimeDoublonsDansProduits();
    qm.shuffleCalculs();
    const TablePanel& panel = TablePanel::of(app);
    return {panel.arrayShuffleCalcul, panel.arrayShuffleProduit};
}

void afficheRegle3(App& app, Clip* option3, std::function<void()> stopCheck,
                   std::function<void()> startCheck) {
    app.shared<RulesPages>().open(assets::makeRegleD(), option3,
                                  {std::move(stopCheck), std::move(startCheck)});
}

bool loggedIn(App& app) {
    return app.session().currentUserExist;
}

Record readRecord(App& app) {
    const SoloResults::Record read = app.shared<SoloResults>().readRecord(kModeD, 5);
    Record r;
    r.badges = read.badges;
    r.scores = read.scores;
    if (r.scores.size() > 1) {
        r.bestScore = read.best.score.toDouble();
        r.bestDate = read.best.date;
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

// ------------------------------------------------------------------ results

bool publishResult(App& app, Clip* panel, const Result& r) {
    qr::DominosRecord record;
    record.tables = r.tables;
    record.nbDominos = r.nbDominos;
    record.nbEssais = r.nbEssais;
    record.score = QString::number(r.score);
    results::SoloResult out;
    out.mode = kModeD;
    out.gameNumber = dominoes::kGameNumberD;
    out.score = r.score;
    out.bestBefore = r.bestBefore;
    out.badgesBefore = r.badgesBefore;
    out.row = r.row;
    out.badgesWon = r.badgesWon;
    out.record = record;
    return app.shared<SoloResults>().publish(panel, out);
}

void attachResultButtons(App& app, Clip* panel, std::function<void()> goBack,
                         std::function<void()> playAgain) {
    app.shared<SoloResults>().attachButtons(panel, std::move(goBack), std::move(playAgain));
}

void detachResultButtons(App& app) {
    app.shared<SoloResults>().detachButtons();
}

void forgetResult(App&, Clip*) {}

} // namespace dominoes::shared
