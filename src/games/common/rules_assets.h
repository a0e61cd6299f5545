#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

namespace engine {
class Clip;
}

namespace assets {

// A rules asset: three pages (its frames 1 to 3), the rules of the game, how
// its points are counted and how its badges are won. Every page shows
// btFermer; page 1 shows btCalculScores and btObtenirbadges, page 2 btRegleJeu
// and btObtenirbadges, page 3 btRegleJeu and btCalculScores. Page 2 of all but
// regleNC holds clipBonus, whose tabs bt1 to btN show its sub-pages (frames).
// Drawn 940 x 768 units, centred on the origin.
inline constexpr double kRulesWidth = 940;
inline constexpr double kRulesHeight = 768;

engine::Clip* makeRegleT();
engine::Clip* makeRegleNC();
engine::Clip* makeRegleD();
engine::Clip* makeRegleDuo1();
engine::Clip* makeRegleDuo2();

// The five, by asset name; null for another name.
engine::Clip* makeRules(const QString& name);
QStringList rulesNames();

// The card the texts must stay inside, in the asset's own units.
QRectF rulesCard();

} // namespace assets
