/*
 * Works out the result of an answer or of a faster clock from its arguments alone, pulling values
 * out of range back into it.
 */
#include "games/duel/duel_bonus_rules.h"

#include <algorithm>

namespace duel_bonus {

Suite suiteApres(int suite, bool juste) {
    if (!juste) return {0, false};
    // The run is held to 0 to 2 before this answer counts, so a run of 2 becomes 3 and earns the
    // bonus, as would a stray 7.
    const int n = std::clamp(suite, 0, kSuitePourBonus - 1) + 1;
    if (n >= kSuitePourBonus) return {0, true};
    return {n, false};
}

QString sonBonus(int b) {
    return QStringLiteral("bonus%1").arg(std::clamp(b, 1, kNbBonus));
}

TempsRapide tempsRapide(int delai, double barScale) {
    TempsRapide t;
    t.restant = delai * std::clamp(barScale, 0.0, 1.0);
    t.pause = kPauseTempsRapide;
    // A delay of 10 with the bar at 0.6 leaves 6 seconds, which run out in 3.
    t.duree = t.restant / kFacteurTempsRapide;
    return t;
}

} // namespace duel_bonus
