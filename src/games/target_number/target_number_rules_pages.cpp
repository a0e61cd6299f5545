// The Target number's rules pages. Every figure comes from the game's rules,
// so a change of delays, points or badges reaches the pages by itself.
#include "games/target_number/target_number_rules_pages.h"

#include "games/common/rules_assets.h"
#include "games/target_number/target_number_rules.h"
#include "ui/palette.h"

namespace assets {

using namespace rules;

namespace {

QString secondes(double s) {
    // The value 1 is written out in words because the plural form would be wrong; with the present
    // kWaitSeconds, this is the branch taken.
    return s == 1 ? QStringLiteral("une seconde") : QStringLiteral("%1 secondes").arg(nombre(s));
}

// The three sections are functions that fill the Stack they are given. They capture nothing, so
// they stay valid after this method has returned.
RulesContent targetNumber() {
    RulesContent r{QStringLiteral("regleNC"), 2, QStringLiteral("Nombre cible")};
    r.regles = [](Stack& s) {
        // Each arg call fills the lowest marker still left, so the order of the calls must follow
        // the numbering in the text.
        s.bullet(QStringLiteral("La grille a %1 cases. Chaque case porte un nombre de %2 à %3.")
                     .arg(target_number::kBoxCount)
                     .arg(target_number::kMinValue)
                     .arg(target_number::kMaxValue));
        // This example is fixed text: 3 × 8 and 2 × 3 × 4 both make 24, with numbers inside the
        // range of the boxes and a target under the level 1 limit. A change of those limits means
        // checking it by hand.
        s.bullet(QStringLiteral(
            "Touche des cases dont les nombres, multipliés entre eux, donnent le nombre cible. "
            "Pour 24, tu peux toucher 3 et 8, ou bien 2, 3 et 4."));
        s.bullet(
            QStringLiteral("Quand le produit est égal au nombre cible, ces cases disparaissent et un nouveau "
                           "nombre cible apparaît. Touche une case choisie pour la libérer."),
            palette::right);
        s.bullet(QStringLiteral(
                     "Si le produit dépasse le nombre cible, les cases choisies sont libérées : cherche une "
                     "autre solution."),
                 palette::wrong);
        // The level 2 limit is the largest box number times itself, 9 × 9 = 81, since two boxes
        // may carry the same number.
        s.bullet(QStringLiteral("Niveau 1 : les nombres cibles ne dépassent pas %1. Niveau 2 : chaque nombre "
                                "cible est le produit de deux cases, jusqu'à %2.")
                     .arg(target_number::kLevel1MaxTarget)
                     .arg(target_number::kMaxValue * target_number::kMaxValue));
        QList<int> delais;
        for (const target_number::DelayRule& d : target_number::kDelays)
            delais << d.delai;
        s.bullet(QStringLiteral("Le temps choisi (%1 secondes) règle la baisse des points. La partie se "
                                "termine quand les %2 cases ont disparu.")
                     .arg(enumeration(delais))
                     .arg(target_number::kBoxCount));
    };
    r.points = [](Stack& s) {
        s.paragraph(
            QStringLiteral("Pour chaque nombre cible, des points sont en jeu. Ils restent au plus haut "
                           "pendant %1, puis baissent pendant le temps choisi jusqu'au minimum : "
                           "trouve vite pour gagner plus !")
                .arg(secondes(target_number::kWaitSeconds)));
        QList<QStringList> rows{
            {QStringLiteral("Temps choisi"), QStringLiteral("Niveau 1"), QStringLiteral("Niveau 2")}};
        // Starts at 1 because getDelai and getBonus take switch positions, not array indexes; 0
        // would show the default row. Position 1 gives 5 s, from 250 to 50 at level 1 and from 500
        // to 100 at level 2.
        for (int pos = 1; pos <= int(target_number::kDelays.size()); ++pos) {
            QStringList row{QStringLiteral("%1 s").arg(target_number::getDelai(pos))};
            for (int level : {1, 2})
                row << QStringLiteral("de %1 à %2")
                           .arg(nombre(target_number::getBonus(pos, level)),
                                nombre(target_number::floorPoints(level)));
            rows << row;
        }
        s.table(rows, {0, 0.5, 0.8});
        // What one box beyond the first adds to the points on offer.
        const int extra1 = target_number::bonusCourant(0, 2, 1),
                  extra2 = target_number::bonusCourant(0, 2, 2);
        s.bullet(
            QStringLiteral("Chaque case en plus de la première ajoute %1 points au niveau 1 et %2 points au "
                           "niveau 2.")
                .arg(extra1)
                .arg(extra2),
            palette::right);
        // The example uses position 1 at level 1: 250 + 2 × 50 = 350. The 2 written in the
        // sentence stands for the boxes beyond the first, so it must change together with the 3
        // passed to bonusCourant and the three numbers named.
        const int depart = target_number::getBonus(1, 1);
        s.bullet(
            QStringLiteral("Exemple au niveau 1 avec %1 s : 24 trouvé tout de suite avec 2, 3 et 4 rapporte "
                           "%2 + 2 × %3 = %4 points.")
                .arg(target_number::getDelai(1))
                .arg(nombre(depart), nombre(extra1), nombre(target_number::bonusCourant(depart, 3, 1))));
        s.bullet(QStringLiteral("Un produit trop grand ne fait pas perdre de points, seulement du temps."),
                 palette::wrong);
    };
    r.badges = [](Stack& s) {
        QStringList b;
        // Only the texts are handed on, not the badge numbers, so the order of kScoreBadgesNC is
        // what ties each text to its badge.
        for (const target_number::ScoreBadgeRule& rule : target_number::kScoreBadgesNC)
            b << QStringLiteral("Au moins %1 points en une partie").arg(nombre(rule.minScore));
        soloBadges(s, b, QString(), gamesRanks(target_number::kGamesPlayedNC));
    };
    return r;
}

// The variable exists for its initialiser, which registers the pages while the program's globals
// are being set up. The name must match the one given to RulesContent above if both are to mean
// the same pages.
const bool registered = registerRulesPages(QStringLiteral("regleNC"), makeRegleNC);

} // namespace

// The content is put together again at each call; nothing is kept here between calls.
engine::Clip* makeRegleNC() {
    return build(targetNumber());
}

} // namespace assets
