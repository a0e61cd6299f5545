/*
 * Turns a finished solo game into what its results panel shows and what the store keeps. A record
 * is read before the game so that badges and best score can be judged against it; publishing then
 * shows the QR code, writes the row and badges, and announces them only if the write succeeds. The
 * two buttons share one pair of connections, so a single panel is wired at a time.
 */
#include "games/common/solo_results.h"
#include "ui/badges.h"

#include "accounts/session.h"
#include "engine/clip.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "games/common/qr_code_panel.h"
#include "games/common/results_assets.h"
#include "games/common/solo_badges.h"
#include "shell/app.h"

using engine::Clip;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

SoloResults::SoloResults(App& app) : app_(app) {}

SoloResults::~SoloResults() {
    detachButtons();
}

SoloResults::Record SoloResults::readRecord(const QString& mode, int historyColumns) const {
    Record r;
    if (!app_.session().currentUserExist) {
        // Nine elements: the game number at 0, then badges 1 to 8. A guest's history stays empty
        // and the best score 0.
        r.badges = QJsonArray{0, 0, 0, 0, 0, 0, 0, 0, 0};
        return r;
    }
    r.badges = app_.sgc().getBadges(mode);
    r.scores = app_.sgc().getScores(mode);
    r.best = app_.sgc().getBestScores(mode);
    // A history that lost its first row would count one game too few.
    if (r.scores.isEmpty()) {
        // The row of zeros counts as one: with it the first game finds 1 row and the tenth finds
        // 10, the number badge 5 asks for.
        QJsonArray sentinel;
        for (int i = 0; i < historyColumns; ++i)
            sentinel.append(0);
        r.scores.append(sentinel);
    }
    return r;
}

bool SoloResults::publish(Clip* panel, const results::SoloResult& r) {
    if (!panel) return false;
    // Shown before the session test, so a guest gets the QR code too even though false is
    // returned.
    app_.shared<QrCodePanel>().show(panel, r.record);
    if (!app_.session().currentUserExist) return false;

    const QJsonArray badges = results::withBadges(r.badgesBefore, r.badgesWon, r.gameNumber);
    // The store says why it refused in its own "Error" notification.
    if (!app_.sgc().updateScoresAndBadges(r.mode, r.row, badges)) return false;

    // Strictly greater: a score equal to the previous best is not announced.
    if (r.bestBefore < r.score) {
        if (Clip* best = panel->child(QStringLiteral("highscore"))) best->setVisible(true);
        app_.setNotification(QStringLiteral("Success"), QStringLiteral("Nouveau Highscore !"));
    }
    afficheNouveauxBadges(panel, r.badgesWon, r.mode);
    return true;
}

void SoloResults::attachButtons(Clip* panel, std::function<void()> goBack, std::function<void()> playAgain) {
    // Wiring a second panel, or a null one, first drops the previous panel's connections, so a
    // press never runs two callbacks.
    detachButtons();
    if (!panel) return;
    auto once = [this](std::function<void()> run) {
        return [this, run = std::move(run)] {
            // Detaching comes before the callback, which may itself attach the buttons of a new
            // panel; done afterwards, it would cut those new connections.
            detachButtons();
            // What replaces the panel must not take the second tap of a double tap.
            app_.stage().holdPresses();
            if (run) run();
        };
    };
    if (Clip* bt = panel->child(QStringLiteral("btGoBackMenu")))
        goBack_ = connect(bt, &Clip::clicked, this, once(std::move(goBack)));
    if (Clip* bt = panel->child(QStringLiteral("btPlayAgain")))
        playAgain_ = connect(bt, &Clip::clicked, this, once(std::move(playAgain)));
}

void SoloResults::detachButtons() {
    // Disconnecting an empty or already cut connection does nothing, so this can be called at any
    // time and repeatedly.
    disconnect(goBack_);
    disconnect(playAgain_);
}

void SoloResults::afficheNouveauxBadges(Clip* panel, const QList<int>& nouveaux, const QString& mode) {
    if (!panel) return;
    const int count = int(nouveaux.size());
    const QString info = results::infoNouveauxBadges(count);
    if (auto* t = panel->childAs<TextField>(QStringLiteral("infoBadge"))) {
        // With no new badge the text is still set, but the field keeps the height the panel gave
        // it.
        if (count > 0) t->setY(results::kInfoBadgeY);
        t->setText(info);
    }
    if (count > 0) app_.setNotification(QStringLiteral("Success"), info);
    for (int j = 0; j < count; ++j) {
        const results::BadgeLook look = results::wonLook(nouveaux[j]);
        Clip* pic = look.scoreBadge ? assets::makeBadgeS(assets::scoreBadgeLabel(mode, nouveaux[j]))
                                    : assets::makeBadgeP();
        pic->setName(QStringLiteral("nouveauBadge%1").arg(j + 1));
        pic->gotoFrame(look.frame);
        pic->setPos(results::nouveauBadgePos(j, count));
        pic->setScaleXY(0);
        pic->setAlpha(0);
        panel->addChild(pic);
        TweenOptions pop;
        // Each picture starts as the one before it ends: the first after 0.5 s, the second after 1
        // s, the third after 1.5 s.
        pop.delay = results::kNewBadgeSeconds * (1 + j);
        pop.ease = engine::Ease::ElasticOut;
        app_.tweens().to(pic, results::kNewBadgeSeconds, TweenProps().setScale(1).setAlpha(1), pop);
    }
}
