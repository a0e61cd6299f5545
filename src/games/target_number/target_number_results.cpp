#include "accounts/session.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/qr_code_panel.h"
#include "games/common/qr_record.h"
#include "games/common/results_assets.h"
#include "games/common/results_window.h"
#include "games/common/solo_badges.h"
#include "games/common/solo_results.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_assets.h"
#include "games/target_number/target_number_info.h"
#include "games/target_number/target_number_rules.h"
#include "shell/app.h"
#include "ui/badges.h"

#include <QJsonArray>

using engine::Clip;
using engine::TextField;

namespace {

// The finished board goes as fast as a results window grows in the other games.
constexpr double kBilanFadeSeconds = 0.4;

const QString kModeNC = QStringLiteral("NC");

void setText(Clip* panel, const QString& field, const QString& value) {
    if (auto* t = panel ? panel->childAs<TextField>(field) : nullptr) t->setText(value);
}

QString fieldText(Clip* panel, const QString& field) {
    auto* t = panel ? panel->childAs<TextField>(field) : nullptr;
    return t ? t->text() : QString();
}

// A stored cell as the screens show it; the sentinel's date 0 shows nothing.
QString cellText(const QJsonValue& v, bool date = false) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return date && v.toDouble() == 0 ? QString() : qr::numberText(v.toDouble());
    return QString();
}

} // namespace

// ------------------------------------------------------------------ options summary

void TargetNumber::gestionBadgesScoresNC() {
    Clip* panel = option2;
    if (app_.session().currentUserExist) {
        badgesNC = app_.sgc().getBadges(kModeNC);
        scoresNC = app_.sgc().getScores(kModeNC);
    } else {
        badgesNC = QJsonArray{0, 0, 0, 0, 0, 0, 0, 0, 0};
        scoresNC = QJsonArray{};
    }
    if (!app_.session().currentUserExist || scoresNC.size() <= 1) {
        for (const char* f : {"lastScore", "bestScore", "nbParties"})
            setText(panel, QString::fromLatin1(f), QStringLiteral("-"));
        for (const char* f : {"dateLastScore", "dateBestScore"})
            setText(panel, QString::fromLatin1(f), QString());
        arrayBestNC = ScoreAndDate{0, 0};
    } else {
        const QJsonArray last = scoresNC.last().toArray();
        setText(panel, QStringLiteral("lastScore"), cellText(last.at(3)));
        setText(panel, QStringLiteral("dateLastScore"), cellText(last.at(0), true));
        setText(panel, QStringLiteral("nbParties"), QString::number(scoresNC.size() - 1));
        arrayBestNC = app_.sgc().getBestScores(kModeNC);
        setText(panel, QStringLiteral("bestScore"), cellText(arrayBestNC.score));
        setText(panel, QStringLiteral("dateBestScore"), cellText(arrayBestNC.date, true));
    }
    if (!panel) return;
    for (int i = 1; i <= results::kBadgeCount; ++i)
        assets::showBadge(engine::need(panel, QStringLiteral("badge%1").arg(i)), i,
                          results::badgeWon(badgesNC, i));
}

// ------------------------------------------------------------------ results

void TargetNumber::afficheBilanNC() {
    Clip* board = nombreCible;
    if (!board) return;
    if (bilan) bilan->destroy();
    detachBilanButtons();

    // Inside the board, shown at once, but centred on the screen over a
    // shade like every game's results, the finished board faded out behind.
    QList<QPointer<Clip>> behind;
    for (Clip* c : board->childClips())
        behind << c;
    results::hideBehind(app_, behind, kBilanFadeSeconds);
    // The board's own cards would still show through the shade; it is never shown again.
    board->clearShapes();
    results::shadeInside(app_, board);
    Clip* panel = assets::makeBilanNC();
    panel->setName(QStringLiteral("bilan"));
    board->addChild(panel);
    results::centreOnScreen(app_, panel, assets::kBilanNCSide, results::windowSide(app_));
    bilan = panel;

    // The settings, the time and the score.
    setText(panel, QStringLiteral("niv"), QString::number(levelNC));
    setText(panel, QStringLiteral("delai"), target_number::delaiText(delaiNC));
    setText(panel, QStringLiteral("duree"), fieldText(board, QStringLiteral("duree")));
    setText(panel, QStringLiteral("score"), QString::number(scoreNombreCible));
    if (Clip* best = panel->child(QStringLiteral("highscore"))) best->setVisible(false);

    // No more quitting.
    disconnect(quitLink_);
    if (Clip* quit = board->child(QStringLiteral("btQuitter"))) quit->setVisible(false);

    // The two buttons, the QR code and, for a pupil, the record.
    app_.shared<SoloResults>().attachButtons(
        panel, [this] { goBackMenuNC(); }, [this] { playAgainNC(); });
    if (app_.session().currentUserExist) checkBadgesScoresNC();
    updateBadgesScoresNC();
}

void TargetNumber::checkBadgesScoresNC() {
    // A history that lost its first row would count one game too few.
    if (scoresNC.isEmpty()) scoresNC.append(QJsonArray{0, 0, 0, 0});
    newBadges_ = target_number::nouveauxBadgesNC(badgesNC, scoreNombreCible, int(scoresNC.size()));
}

void TargetNumber::updateBadgesScoresNC() {
    results::SoloResult r;
    r.mode = kModeNC;
    r.gameNumber = target_number::kGameNumberNC;
    r.score = scoreNombreCible;
    // The best score read when the options screen that started this game was built.
    r.bestBefore = arrayBestNC.score.toDouble();
    r.badgesBefore = badgesNC;
    r.row = target_number::historyRowNC(app_.getToday(), levelNC, target_number::delaiText(delaiNC),
                                        scoreNombreCible);
    r.badgesWon = newBadges_;
    r.record = target_number::qrRecordNC(levelNC, target_number::delaiText(delaiNC),
                                         QString::number(scoreNombreCible));
    if (app_.shared<SoloResults>().publish(bilan, r)) {
        scoresNC.append(r.row);
        badgesNC = results::withBadges(badgesNC, r.badgesWon, target_number::kGameNumberNC);
    }
    newBadges_.clear();
}

void TargetNumber::detachBilanButtons() {
    app_.shared<SoloResults>().detachButtons();
}

void TargetNumber::leaveBoard() {
    detachBilanButtons();
    removeListenersJeuNC();
    if (nombreCible) nombreCible->destroy();
    nombreCible = nullptr;
    bilan = nullptr;
}

void TargetNumber::goBackMenuNC() {
    if (!nombreCible) return;
    leaveBoard();
    app_.gotoScreen(2);
}

void TargetNumber::playAgainNC() {
    if (!nombreCible) return;
    leaveBoard();
    addOption2();
}
