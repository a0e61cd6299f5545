#pragma once

// The way to each game's results screen from the main menu, for the walks
// that look at them. Games are played only as far as their results need: the
// board is finished the way the game finishes it.
#include "support/harness.h"

#include "engine/stage.h"
#include "games/dominoes/dominoes.h"
#include "games/duel/duel.h"
#include "games/space_race/space_race.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Whether the node and every node above it are drawn.
inline bool isShown(const engine::Clip* c) {
    if (!c) return false;
    for (; c; c = c->parentClip())
        if (!c->isVisible() || c->alpha() < 0.05) return false;
    return true;
}

// A press on the node at `path` that must reach it: a node that is missing,
// hidden or covered by another at its centre fails the walk that asked for it.
inline void mustPress(Harness& h, const QString& path) {
    engine::Clip* c = h.find(path);
    if (!c) {
        ADD_FAILURE() << "no node to press at " << qPrintable(path);
        return;
    }
    if (!isShown(c)) ADD_FAILURE() << "pressing " << qPrintable(path) << ", which is not shown";
    const engine::Clip* hit = h.stage().hitTest(h.centreOf(c));
    const engine::Clip* p = hit;
    while (p && p != c)
        p = p->parentClip();
    if (!p)
        ADD_FAILURE() << "a press on " << qPrintable(path) << " lands on "
                      << qPrintable(hit ? hit->name() : QStringLiteral("nothing"));
    h.click(path);
}

inline void mustType(Harness& h, const QString& path, const QString& text) {
    if (!h.type(path, text)) ADD_FAILURE() << "no entry field at " << qPrintable(path);
}

struct ResultsVisit {
    const char* name;
    // The results window a pupil reads (its title and QR code, when it has them).
    const char* panel;
    std::function<void(Harness&)> go;
};

inline const std::vector<ResultsVisit>& resultsVisits() {
    static const std::vector<ResultsVisit> all = {
        {"quiz_results", "bilan",
         [](Harness& h) {
             mustPress(h, "menu.bt01"), h.advance(1.5);
             mustPress(h, "option1.coche7"), mustPress(h, "option1.switchNbQuestions.bt01"), h.advance(0.2);
             mustPress(h, "option1.btDemarrer"), h.advance(0.5);
             for (int q = 0; q < 10; ++q) {
                 h.key(Qt::Key_Return), h.advance(0.5);
                 h.key(Qt::Key_Return), h.advance(0.8);
             }
         }},
        {"target_results", "nombreCible.bilan",
         [](Harness& h) {
             mustPress(h, "menu.bt02"), h.advance(1.5);
             mustPress(h, "option2.btDemarrer"), h.ticks(1);
             auto& tn = h.game<TargetNumber>(5);
             // Every box but the first is used: the last target is that box.
             for (int i = 1; i < tn.arrayBoites.size(); ++i) {
                 tn.arrayBoites[i].etat = target_number::kUsed;
                 tn.arrayBoites[i].clip->setVisible(false);
             }
             tn.boitesRestantes = 1;
             tn.scoreNombreCible = 12400;
             tn.createCible();
             mustPress(h, "nombreCible.boite0");
         }},
        {"dominoes_results", "bilan",
         [](Harness& h) {
             mustPress(h, "menu.bt03"), h.advance(1.5);
             mustPress(h, "option3.coche3"), mustPress(h, "option3.coche7"), h.advance(0.2);
             mustPress(h, "option3.btDemarrer"), h.advance(1.5);
             h.game<Dominoes>(Dominoes::kScreen).afficheBilanD();
         }},
        {"duel_results", "bilanDuo",
         [](Harness& h) {
             mustPress(h, "menu.bt04"), h.advance(1.5);
             mustPress(h, "option1.coche6"), mustPress(h, "option1.coche7"), h.advance(0.2);
             mustPress(h, "option1.btDemarrer"), h.advance(0.3);
             mustPress(h, "players.btGo"), h.advance(5.5);
             h.game<Duel>(Duel::kScreen).effaceAvantBilan();
         }},
        {"duel_bonus_results", "bilanDuo",
         [](Harness& h) {
             mustPress(h, "menu.bt05"), h.advance(1.5);
             mustPress(h, "option1.coche6"), mustPress(h, "option1.coche7"), h.advance(0.2);
             mustPress(h, "option1.btDemarrer"), h.advance(0.3);
             mustPress(h, "players.btGo"), h.advance(5.5);
             h.game<Duel>(8).effaceAvantBilan();
         }},
        {"space_results", "spaceWin",
         [](Harness& h) {
             mustPress(h, "menu.bt06"), h.advance(1.5);
             for (const char* c : {"coche3", "coche4", "coche5"})
                 mustPress(h, QStringLiteral("optionDuo3.%1").arg(c));
             h.advance(0.2);
             mustPress(h, "optionDuo3.btDemarrer"), h.advance(5.5);
             auto& race = h.game<SpaceRace>(9);
             race.winPlayer = 1;
             race.endSpaceGame();
         }},
    };
    return all;
}
