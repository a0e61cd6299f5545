/*
 * Links the Dominoes to the question maker, the table panel and the solo results, turning their
 * data into plain values and back. A game draws its calculations first, reads the pupil's record,
 * and publishes its result at the end. Nothing is stored here between calls; what lasts is held by
 * the App and its shared objects.
 */
#include "games/dominoes/dominoes_shared.h"

#include "games/dominoes/dominoes_rules.h"

#include "games/common/qr_record.h"
#include "games/common/question_maker.h"
#include "games/common/solo_results.h"
#include "games/common/table_panel.h"
#include "shell/app.h"

using engine::Clip;

namespace dominoes::shared {

namespace {
const QString kModeD = QStringLiteral("D");
} // namespace

Calculs makeCalculs(App& app) {
    QuestionMaker qm(app);
    // The order counts: duplicates can go only once the products exist, and the shuffle comes
    // last. The lists are then read from the TablePanel, not from qm.
    qm.creationProduits();
    qm.supprimeDoublonsDansProduits();
    qm.shuffleCalculs();
    const TablePanel& panel = TablePanel::of(app);
    return {panel.arrayShuffleCalcul, panel.arrayShuffleProduit};
}

Record readRecord(App& app) {
    const SoloResults::Record read = app.shared<SoloResults>().readRecord(kModeD, 5);
    Record r;
    r.badges = read.badges;
    r.scores = read.scores;
    // The first row is an empty one, so a single row means no game yet and the best score and date
    // stay at 0.
    if (r.scores.size() > 1) {
        r.bestScore = read.best.score.toDouble();
        r.bestDate = read.best.date;
    }
    return r;
}

void releaseCache(App& app, Clip* shade) {
    if (!shade) return;
    // Forgotten before it is destroyed, so the App never keeps a pointer to a dead clip. Another
    // clip in the cache is left alone.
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

} // namespace dominoes::shared
