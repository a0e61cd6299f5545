#include "games/dominoes/dominoes.h"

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

void setText(Clip* panel, const QString& field, const QString& value) {
    if (auto* t = panel ? panel->childAs<TextField>(field) : nullptr) t->setText(value);
}

// A stored cell as the screens show it; the first row's date 0 shows nothing.
QString cellText(const QJsonValue& v, bool date = false) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        if (date && v.toDouble() == 0) return QString();
        return QString::number(v.toDouble(), 'f', 0);
    }
    return QString();
}

} // namespace

Dominoes::Dominoes(App& app) : app_(app), quit_(app) {}

Dominoes::~Dominoes() {
    stopCheck();
    endDrag();
}

// ------------------------------------------------------------------ entry

void Dominoes::enter() {
    leave();
    nbDominos = 10;
    isComplet = false;
    option3 = nullptr;
    addOption3();
}

void Dominoes::leave() {
    removeListenerOptions3();
    if (option3) option3->destroy();
    option3 = nullptr;
    quit_.dismiss();
    destroyGame();
}

// ------------------------------------------------------------------ options

void Dominoes::addOption3() {
    if (option3) {
        removeListenerOptions3();
        option3->destroy();
        option3 = nullptr;
    }
    const double W = app_.largeurScene, H = app_.hauteurScene;

    // Fitted to the screen and centred.
    Clip* panel = art::makeOptions3();
    panel->setName(QStringLiteral("option3"));
    app_.root()->addChild(panel);
    const QRectF b = panel->localBounds();
    const double s = std::min(H / b.height(), W / b.width());
    panel->setScaleXY(s);
    panel->setPos(W / 2 - b.center().x() * s, H / 2 - b.center().y() * s);
    option3 = panel;

    // Start, back, rules and the switch.
    auto onClick = [this, panel](const QString& path, auto&& fn) {
        if (Clip* c = panel->child(path))
            optionLinks_.push_back(connect(c, &Clip::clicked, this, [fn](const PointerEvent&) { fn(); }));
    };
    onClick(QStringLiteral("btDemarrer"), [this] { demarreJeu3(); });
    onClick(QStringLiteral("btBack"), [this] { goBack3(); });
    onClick(QStringLiteral("btRegle"), [this] { afficheRegle3(); });
    onClick(QStringLiteral("btBadges"), [this] { afficheBadges3(); });
    for (int p = 1; p <= int(dominoes::kNbDominos.size()); ++p)
        onClick(QStringLiteral("switchNbDominos.bt%1").arg(p), [this, p] { setNbDominos(p); });

    // Disabled until the first check; no table chosen.
    startOk_ = false;
    engine::need(panel, QStringLiteral("btDisabled"))->setVisible(true);
    TablePanel::of(app_).initTables(panel);
    onClick(QStringLiteral("btAll"), [this] { selectAll(); });
    onClick(QStringLiteral("btNo"), [this] { unselectAll(); });
    onClick(QStringLiteral("btAlea"), [this] { selectAlea(); });

    // The check on every tick.
    startCheck();

    // The switch where the last game left it.
    const int p = dominoes::positionOf(nbDominos);
    engine::need(panel, QStringLiteral("switchNbDominos"))->gotoFrame(p);
    engine::need(panel, QStringLiteral("alertNBTables"))->gotoFrame(p);
    playRoue();

    // The pupil's past games.
    gestionBadgesScoresD();
    assets::showSummary(panel, int(scoresD.size()) - 1, !app_.session().currentUserExist);
}

void Dominoes::playRoue() {
    if (!option3) return;
    if (Clip* roue = option3->child(QStringLiteral("switchNbDominos.roue")))
        roue->play(1, art::kRoueFrames, kRoueFps, false);
}

void Dominoes::setNbDominos(int p) {
    if (!option3 || p < 1 || p > int(dominoes::kNbDominos.size())) return;
    nbDominos = dominoes::nbDominosAt(p);
    engine::need(option3, QStringLiteral("alertNBTables"))->gotoFrame(p);
    engine::need(option3, QStringLiteral("switchNbDominos"))->gotoFrame(p);
    playRoue();
}

void Dominoes::checkNbTables() {
    if (!option3) return;
    const int nb = TablePanel::of(app_).compteTablesSelection();
    startOk_ = dominoes::startAvailable(nb, nbDominos);
    engine::need(option3, QStringLiteral("btDisabled"))->setVisible(!startOk_);
}

void Dominoes::startCheck() {
    if (checkId_ || !option3) return;
    checkId_ = app_.clock().onTick([this] { checkNbTables(); });
}

void Dominoes::stopCheck() {
    if (!checkId_) return;
    app_.clock().cancel(checkId_);
    checkId_ = 0;
}

void Dominoes::selectAll() {
    if (option3) TablePanel::of(app_).selectAllTables(option3);
}
void Dominoes::unselectAll() {
    if (option3) TablePanel::of(app_).unselectAllTables(option3);
}
void Dominoes::selectAlea() {
    if (option3) TablePanel::of(app_).selectAleaTables(option3);
}

void Dominoes::afficheRegle3() {
    if (!option3) return;
    app_.shared<RulesPages>().open(assets::makeRegleD(), option3,
                                   {[this] { stopCheck(); }, [this] { startCheck(); }});
}

// The badges are on the card already: the button tells how to win them.
void Dominoes::afficheBadges3() {
    if (!option3) return;
    afficheRegle3();
    app_.shared<RulesPages>().gotoPage(3);
}

void Dominoes::demarreJeu3() {
    if (!option3) return;
    // A table unticked in the same instant as the press has not been seen by a tick.
    checkNbTables();
    if (!startOk_) return;
    removeListenerOptions3();
    option3->destroy();
    option3 = nullptr;
    addjeu3();
}

void Dominoes::goBack3() {
    if (!option3) return;
    removeListenerOptions3();
    option3->destroy();
    option3 = nullptr;
    app_.gotoScreen(2);
}

void Dominoes::removeListenerOptions3() {
    for (auto& c : optionLinks_)
        disconnect(c);
    optionLinks_.clear();
    stopCheck();
    if (option3) TablePanel::of(app_).removeListenersTables(option3);
}

void Dominoes::gestionBadgesScoresD() {
    const SoloResults::Record r = app_.shared<SoloResults>().readRecord(QStringLiteral("D"), 5);
    badgesD = r.badges;
    scoresD = r.scores;
    Clip* panel = option3;
    if (!app_.session().currentUserExist || scoresD.size() <= 1) {
        for (const char* f : {"lastScore", "bestScore", "nbParties"})
            setText(panel, QString::fromLatin1(f), QStringLiteral("-"));
        for (const char* f : {"dateLastScore", "dateBestScore"})
            setText(panel, QString::fromLatin1(f), QString());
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
    for (int i = 1; i <= 8; ++i) {
        Clip* badge = panel->child(QStringLiteral("badge%1").arg(i));
        if (!badge) continue;
        assets::showBadge(badge, i, i < badgesD.size() && badgesD.at(i).toInt() == 1);
    }
}

// ------------------------------------------------------------------ results

void Dominoes::afficheBilanD() {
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
        if (!p || p != bilan || leavingBilan_) return;
        app_.shared<SoloResults>().attachButtons(
            p, [this] { goBackMenuD(); }, [this] { playAgainD(); });
    };
    app_.tweens().to(panel, kOpenSeconds, TweenProps().setScale(full).setAlpha(1), open);

    // The time as the chronometer showed it, the tables, the tries, the score.
    auto* duree = dominoTables ? dominoTables->childAs<TextField>(QStringLiteral("duree")) : nullptr;
    const QList<int> tables = TablePanel::of(app_).arrayTablesSelection;
    const int s = calculeScoreD();
    setText(panel, QStringLiteral("duree"), duree ? duree->text() : QString());
    setText(panel, QStringLiteral("tablesUtil"), dominoes::tablesText(tables));
    setText(panel, QStringLiteral("nbEssai"), QString::number(nbEssaisD));
    setText(panel, QStringLiteral("score"), QString::number(s));
    if (Clip* best = panel->child(QStringLiteral("highscore"))) best->setVisible(false);

    // The QR code, then the pupil's record.
    qr::DominosRecord record;
    record.tables = tables;
    record.nbDominos = nbDominos;
    record.nbEssais = nbEssaisD;
    record.score = QString::number(s);
    results::SoloResult result;
    result.mode = QStringLiteral("D");
    result.gameNumber = dominoes::kGameNumberD;
    result.score = s;
    result.record = record;
    const QJsonArray badgesBefore = badgesD, scoresBefore = scoresD;
    if (app_.session().currentUserExist) {
        result.bestBefore = arrayBestD.score;
        result.badgesBefore = badgesD;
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
    const QList<int> won =
        dominoes::nouveauxBadgesD(badgesD, {s, nbDominos, dureeJeu, int(tables.size())}, int(scoresD.size()));
    QJsonArray out{dominoes::kGameNumberD};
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
    if (leavingBilan_ || !bilan) return;
    leavingBilan_ = true;
    app_.shared<SoloResults>().detachButtons();
    QPointer<Clip> panel = bilan, shade = shadeBilan_;
    app_.tweens().killTweensOf(panel);
    if (shade) app_.tweens().to(shade, kCloseSeconds, TweenProps().setAlpha(0));
    TweenOptions close;
    close.ease = engine::Ease::BackIn;
    close.onComplete = [this, playAgain] {
        leavingBilan_ = false;
        destroyGame();
        if (playAgain)
            addOption3();
        else
            app_.gotoScreen(2);
    };
    app_.tweens().to(panel, kCloseSeconds, TweenProps().setScale(panel->scaleX() / 2).setAlpha(0), close);
}
