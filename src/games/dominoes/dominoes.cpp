/*
 * Leads the pupil from the options card to the results window and back. enter clears the screen
 * and shows the options, whose start callback hands over to addjeu3. afficheBilanD later lays the
 * results over the board, and closeBilan takes the game down before returning to the options or to
 * screen 2. badgesD, scoresD and arrayBestD carry the record between both ends:
 * gestionBadgesScoresD fills them when the options open, and afficheBilanD compares the new score
 * with them and extends them. Row 0 of scoresD is no game, so five rows stand for four games.
 */
#include "games/dominoes/dominoes.h"
#include "games/dominoes/dominoes_info.h"

#include "accounts/session.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "games/common/options_header.h"
#include "games/common/qr_record.h"
#include "games/common/results_window.h"
#include "games/common/rules_pages.h"
#include "games/common/solo_results.h"
#include "games/common/table_panel.h"
#include "games/dominoes/dominoes_assets.h"
#include "games/dominoes/dominoes_rules.h"
#include "games/dominoes/dominoes_rules_pages.h"
#include "shell/app.h"
#include "ui/badges.h"

#include <algorithm>

using engine::Clip;
using engine::PointerEvent;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;
namespace art = dominoes::art;

namespace {

// A null panel or an unknown field is passed over silently, which lets gestionBadgesScoresD write
// to option3 without testing it first.
void setText(Clip* panel, const QString& field, const QString& value) {
    if (auto* t = panel ? panel->childAs<TextField>(field) : nullptr) t->setText(value);
}

// A stored cell as the screens show it; the first row's date 0 shows nothing.
QString cellText(const QJsonValue& v, bool date = false) {
    // Strings pass through untouched and numbers lose their decimals, so 85.0 shows as "85"; null
    // or any other kind of value gives an empty text.
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        if (date && v.toDouble() == 0) return QString();
        return QString::number(v.toDouble(), 'f', 0);
    }
    return QString();
}

} // namespace

Dominoes::Dominoes(App& app) : app_(app), quit_(app), options_(app) {}

Dominoes::~Dominoes() {
    endDrag();
}

// ------------------------------------------------------------------ entry

void Dominoes::enter() {
    // Whatever an earlier visit left goes first. nbDominos must be set before addOption3, which
    // turns it into the switch's starting position.
    leave();
    nbDominos = 10;
    isComplet = false;
    option3 = nullptr;
    addOption3();
}

void Dominoes::leave() {
    options_.remove();
    quit_.dismiss();
    destroyGame();
}

// ------------------------------------------------------------------ options

void Dominoes::addOption3() {
    OptionsScreen::Choices c;
    c.name = QStringLiteral("option3");
    c.field = &option3;
    c.make = [] { return art::makeOptions3(); };
    // The switch where the last game left it.
    c.switches = {{QStringLiteral("switchNbDominos"), int(dominoes::kNbDominos.size()),
                   dominoes::positionOf(nbDominos), false, true,
                   [this](int p) { nbDominos = dominoes::nbDominosAt(p); }}};
    // Reads nbDominos at the moment of the call, so the answer follows the switch callback above.
    c.valid = [this](int nbTables) { return dominoes::startAvailable(nbTables, nbDominos); };
    c.start = [this] { addjeu3(); };
    c.back = [this] { app_.gotoScreen(2); };
    c.rules = [] { return assets::makeRegleD(); };
    c.badges = [this] { afficheBadges3(); };
    options_.show(std::move(c));

    // The pupil's past games.
    gestionBadgesScoresD();
    // Follows gestionBadgesScoresD, which loads scoresD; the first row is taken off the count.
    assets::showSummary(option3, int(scoresD.size()) - 1, !app_.session().currentUserExist);
}

// The badges are on the card already: the button tells how to win them.
void Dominoes::afficheBadges3() {
    // Does nothing once the card is gone or while the rules already stand, so a second tap cannot
    // open them twice.
    if (!option3 || app_.shared<RulesPages>().regle) return;
    afficheRegle3();
    app_.shared<RulesPages>().gotoPage(3);
}

// The record is stored in the fields before the panel is touched, so badgesD, scoresD and
// arrayBestD are up to date even when option3 is null.
void Dominoes::gestionBadgesScoresD() {
    const SoloResults::Record r = app_.shared<SoloResults>().readRecord(QStringLiteral("D"), 5);
    badgesD = r.badges;
    scoresD = r.scores;
    Clip* panel = option3;
    // One row or none means no game yet. The test also keeps last() below from being called on an
    // empty array.
    if (!app_.session().currentUserExist || scoresD.size() <= 1) {
        for (const char* f : {"lastScore", "bestScore", "nbParties"})
            setText(panel, QString::fromLatin1(f), QStringLiteral("-"));
        for (const char* f : {"dateLastScore", "dateBestScore"})
            setText(panel, QString::fromLatin1(f), QString());
        // Back to score 0 and date 0, so that the best of a previous pupil is not compared with
        // the next result.
        arrayBestD = Best{};
    } else {
        const QJsonArray last = scoresD.last().toArray();
        setText(panel, QStringLiteral("lastScore"), cellText(last.at(4)));
        setText(panel, QStringLiteral("dateLastScore"), cellText(last.at(0), true));
        setText(panel, QStringLiteral("nbParties"), QString::number(scoresD.size() - 1));
        arrayBestD = Best{r.best.score.toDouble(), r.best.date};
        setText(panel, QStringLiteral("bestScore"), cellText(arrayBestD.score));
        setText(panel, QStringLiteral("dateBestScore"), cellText(arrayBestD.date, true));
    }
    if (!panel) return;
    // Entry 0 of badgesD is the game's number, which puts badge i at index i. A badge past the end
    // of a short array counts as not won.
    for (int i = 1; i <= 8; ++i) {
        Clip* badge = panel->child(QStringLiteral("badge%1").arg(i));
        if (!badge) continue;
        assets::showBadge(badge, i, i < badgesD.size() && badgesD.at(i).toInt() == 1);
    }
}

// ------------------------------------------------------------------ results

void Dominoes::afficheBilanD() {
    // A window still standing is replaced, and the closing flag is cleared, or closeBilan would
    // refuse to close the new one.
    if (bilan) bilan->destroy();
    app_.shared<SoloResults>().detachButtons();
    leavingBilan_ = false;

    // The shade over the board, the track and the dominoes.
    shadeBilan_ = app_.addCache();
    app_.tweens().to(shadeBilan_, kOpenSeconds, TweenProps().setAlpha(1));

    // A square of 0.4 H growing to 0.8 H (narrowed only on a narrow screen).
    Clip* panel = art::makeBilanD();
    panel->setName(QStringLiteral("bilan"));
    panel->setAlpha(0.5);
    app_.root()->addChild(panel);
    const double full = results::centreOnScreen(app_, panel, art::kBilanDSide, results::windowSide(app_));
    panel->setScaleXY(full / 2);
    QList<QPointer<Clip>> behind{dominoTables, piste};
    for (const Piece& p : dominoArray)
        behind << p.clip;
    results::hideBehind(app_, behind, kOpenSeconds);
    bilan = panel;
    TweenOptions open;
    open.ease = engine::Ease::BackOut;
    // The buttons once it is open: a tap meant for the board lands on nothing.
    open.onComplete = [this, p = QPointer<Clip>(panel)] {
        // The panel may have been destroyed, replaced or sent away while it was growing; its
        // buttons are then not attached.
        if (!p || p != bilan || leavingBilan_) return;
        app_.shared<SoloResults>().attachButtons(
            p, [this] { goBackMenuD(); }, [this] { playAgainD(); });
    };
    app_.tweens().to(panel, kOpenSeconds, TweenProps().setScale(full).setAlpha(1), open);

    // The time as the chronometer showed it, the tables, the tries, the score.
    auto* duree = dominoTables ? dominoTables->childAs<TextField>(QStringLiteral("duree")) : nullptr;
    const QList<int> tables = TablePanel::of(app_).arrayTablesSelection;
    // Worked out once, so the window, the QR record, the badges and the history row all hold the
    // same score.
    const int s = calculeScoreD();
    setText(panel, QStringLiteral("duree"), duree ? duree->text() : QString());
    setText(panel, QStringLiteral("tablesUtil"), dominoes::tablesText(tables));
    setText(panel, QStringLiteral("nbEssai"), QString::number(nbEssaisD));
    setText(panel, QStringLiteral("score"), QString::number(s));
    if (Clip* best = panel->child(QStringLiteral("highscore"))) best->setVisible(false);

    // The QR code, then the pupil's record.
    results::SoloResult result;
    result.mode = QStringLiteral("D");
    result.gameNumber = dominoes::kGameNumberD;
    result.score = s;
    result.record = dominoes::qrRecordD(tables, nbDominos, nbEssaisD, QString::number(s));
    // Copies from before this game, because the two calls below change both arrays and a refused
    // publication has to undo them.
    const QJsonArray badgesBefore = badgesD, scoresBefore = scoresD;
    if (app_.session().currentUserExist) {
        result.bestBefore = arrayBestD.score;
        result.badgesBefore = badgesD;
        // The order matters: badgesBefore is read before badgesD is rewritten, the badges are
        // checked before the new row is added, and last() must find that new row.
        result.badgesWon = checkBadgesScoresD(s);
        updateBadgesScoresD(s);
        result.row = scoresD.last().toArray();
    }
    // What the store refused is not the pupil's record.
    if (!app_.shared<SoloResults>().publish(panel, result)) {
        badgesD = badgesBefore;
        scoresD = scoresBefore;
    }
}

QList<int> Dominoes::checkBadgesScoresD(int s) {
    // A history that lost its first row would count one game too few.
    if (scoresD.isEmpty()) scoresD.append(QJsonArray{0, 0, 0, 0, 0});
    const QList<int> tables = TablePanel::of(app_).arrayTablesSelection;
    // The row count includes row 0 but not the game just ended, so it equals this game's rank: row
    // 0 and four past games give 5.
    const QList<int> won =
        dominoes::nouveauxBadgesD(badgesD, {s, nbDominos, dureeJeu, int(tables.size())}, int(scoresD.size()));
    QJsonArray out{dominoes::kGameNumberD};
    // A badge once held stays held. With badge 2 held and badge 5 just won, the entries after the
    // game number read 0, 1, 0, 0, 1, 0, 0, 0.
    for (int b = 1; b <= 8; ++b)
        out.append((b < badgesD.size() && badgesD.at(b).toInt() == 1) || won.contains(b) ? 1 : 0);
    badgesD = out;
    return won;
}

void Dominoes::updateBadgesScoresD(int s) {
    scoresD.append(dominoes::scoreRowD(app_.getToday(), TablePanel::of(app_).arrayTablesSelection, nbDominos,
                                       nbEssaisD, s));
}

void Dominoes::goBackMenuD() {
    closeBilan(false);
}

void Dominoes::playAgainD() {
    closeBilan(true);
}

void Dominoes::closeBilan(bool playAgain) {
    // The flag stays up until the closing animation ends, so a second tap on either button cannot
    // destroy the game twice.
    if (leavingBilan_ || !bilan) return;
    leavingBilan_ = true;
    app_.shared<SoloResults>().detachButtons();
    QPointer<Clip> panel = bilan, shade = shadeBilan_;
    // The opening animation may still be running and would pull the scale and alpha the other way.
    app_.tweens().killTweensOf(panel);
    if (shade) app_.tweens().to(shade, kCloseSeconds, TweenProps().setAlpha(0));
    TweenOptions close;
    close.ease = engine::Ease::BackIn;
    close.onComplete = [this, playAgain] {
        leavingBilan_ = false;
        // The old game goes before the next screen comes. Playing again calls addOption3 rather
        // than enter, which keeps the chosen nbDominos instead of resetting it to 10.
        destroyGame();
        if (playAgain)
            addOption3();
        else
            app_.gotoScreen(2);
    };
    app_.tweens().to(panel, kCloseSeconds, TweenProps().setScale(panel->scaleX() / 2).setAlpha(0), close);
}
