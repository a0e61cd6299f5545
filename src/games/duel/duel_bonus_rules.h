#pragma once

#include <QString>

// The bonuses' rules as plain functions: the run of right answers that earns
// one, and the timings of the faster clock.
namespace duel_bonus {

// 0 none, then the four bonuses, each landing on the opponent.
enum Bonus { kAucun = 0, kTempsRapide = 1, kClavierMelange = 2, kCalculCache = 3, kSansValider = 4 };
inline constexpr int kNbBonus = 4;
// Right answers in a row that earn a bonus.
inline constexpr int kSuitePourBonus = 3;

struct Suite {
    int suite = 0;      // the run after this answer, 0 to kSuitePourBonus - 1
    bool bonus = false; // this answer earned a bonus
};
// The run after one more answer: a wrong one starts it again, the third right one
// earns a bonus and starts it again.
Suite suiteApres(int suite, bool juste);

// The sound of bonus b: "bonus1" to "bonus4".
QString sonBonus(int b);

// The faster clock, from the bar's length when it lands: the seconds left as
// the bar shows them, the pause before they run, and how long they then take.
struct TempsRapide {
    double restant = 0;
    double pause = 0;
    double duree = 0;
};
inline constexpr double kPauseTempsRapide = 0.5;
// How many times faster the hit player's time (and so his points) runs out.
inline constexpr int kFacteurTempsRapide = 2;
TempsRapide tempsRapide(int delai, double barScale);

} // namespace duel_bonus
