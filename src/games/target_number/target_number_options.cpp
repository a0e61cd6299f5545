/*
 * Shows the options card, keeps its switches in step with levelNC and delaiNumNC, and hands over
 * to the board or back to screen 2. addOption2() builds the card and connects its buttons, then
 * sets the switches and the pupil's record from the current state. The connections are kept in
 * optionLinks_ so that they can be dropped before the card is destroyed. The settings outlive the
 * card, and the board reads them when it starts.
 */
#include "engine/need.h"
#include "games/common/options_header.h"
#include "games/common/rules_pages.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_assets.h"
#include "games/target_number/target_number_rules_pages.h"
#include "shell/app.h"

#include <algorithm>

using engine::Clip;
using engine::PointerEvent;

void TargetNumber::addOption2() {
    if (option2) {
        // Shown again while still up: the old screen goes with its handlers.
        removeListenerOptions2();
        option2->destroy();
        option2 = nullptr;
    }
    const double W = app_.largeurScene, H = app_.hauteurScene;

    Clip* panel = assets::makeOption2();
    panel->setName(QStringLiteral("option2"));
    app_.root()->addChild(panel);
    // The smaller ratio keeps the whole card on screen. The centre of the bounds is scaled before
    // it is subtracted, because the position is in scene units and the bounds in the card's own.
    const QRectF b = panel->localBounds();
    const double s = std::min(H / b.height(), W / b.width());
    panel->setScaleXY(s);
    panel->setPos(W / 2 - b.center().x() * s, H / 2 - b.center().y() * s);
    option2 = panel;

    // Connects a button only if the card has it, so a path without a clip is passed over.
    auto onClick = [this, panel](const QString& path, auto&& fn) {
        if (Clip* c = panel->child(path))
            optionLinks_.push_back(connect(c, &Clip::clicked, this, [fn](const PointerEvent&) { fn(); }));
    };
    onClick(QStringLiteral("btDemarrer"), [this] { demarreJeu2(); });
    onClick(QStringLiteral("btBack"), [this] { goBack2(); });
    onClick(QStringLiteral("btRegle"), [this] { afficheRegle(); });
    onClick(QStringLiteral("btBadges"), [this] { afficheBadgesNC(); });
    onClick(QStringLiteral("switchNiveau.bt01"), [this] { setLevel1(); });
    onClick(QStringLiteral("switchNiveau.bt02"), [this] { setLevel2(); });
    // The number is padded to two digits to match the names: p = 3 gives switchDelai.bt03.
    for (int p = 1; p <= assets::kDelaiNCPositions; ++p)
        onClick(QStringLiteral("switchDelai.bt%1").arg(p, 2, 10, QLatin1Char('0')),
                [this, p] { setDelai(p); });

    engine::need(panel, QStringLiteral("switchNiveau"))->gotoFrame(std::clamp(levelNC, 1, 2));
    playRoue(QStringLiteral("switchNiveau"));
    engine::need(panel, QStringLiteral("switchDelai"))->gotoFrame(std::clamp(delaiNumNC, 1, 4));
    playRoue(QStringLiteral("switchDelai"));

    // Comes after option2 is set, since it writes into that card, and before the summary, which
    // needs the fresh scoresNC. The history's first row is not a game, hence the size minus one.
    gestionBadgesScoresNC();
    assets::showSummary(panel, int(scoresNC.size()) - 1, !app_.session().currentUserExist);
}

void TargetNumber::playRoue(const QString& switchName) {
    if (!option2) return;
    if (Clip* roue = option2->child(switchName + QStringLiteral(".roue")))
        roue->play(1, assets::kRoueNCFrames, kRoueFps, false);
}

void TargetNumber::setLevel1() {
    if (!option2) return;
    engine::need(option2, QStringLiteral("switchNiveau"))->gotoFrame(1);
    playRoue(QStringLiteral("switchNiveau"));
    levelNC = 1;
}

void TargetNumber::setLevel2() {
    if (!option2) return;
    engine::need(option2, QStringLiteral("switchNiveau"))->gotoFrame(2);
    playRoue(QStringLiteral("switchNiveau"));
    levelNC = 2;
}

// Keeps only the position; getDelai() turns it into seconds when the board starts.
void TargetNumber::setDelai(int p) {
    if (!option2 || p < 1 || p > assets::kDelaiNCPositions) return;
    delaiNumNC = p;
    engine::need(option2, QStringLiteral("switchDelai"))->gotoFrame(p);
    playRoue(QStringLiteral("switchDelai"));
}

void TargetNumber::afficheRegle() {
    if (option2) app_.shared<RulesPages>().open(assets::makeRegleNC(), option2, {});
}

// The badges are on the card already: the button tells how to win them.
void TargetNumber::afficheBadgesNC() {
    if (!option2) return;
    afficheRegle();
    // The pages must be open before one of them can be chosen.
    app_.shared<RulesPages>().gotoPage(3);
}

void TargetNumber::demarreJeu2() {
    if (!option2) return;
    removeListenerOptions2();
    option2->destroy();
    option2 = nullptr;
    addjeu2();
}

void TargetNumber::goBack2() {
    if (!option2) return;
    removeListenerOptions2();
    option2->destroy();
    option2 = nullptr;
    app_.gotoScreen(2);
}

void TargetNumber::removeListenerOptions2() {
    for (auto& c : optionLinks_)
        disconnect(c);
    optionLinks_.clear();
}
