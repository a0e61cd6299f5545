#pragma once

#include "games/common/question.h"
#include "games/common/question_rules.h"

#include <QList>
#include <QString>

#include <array>

namespace engine {
class Random;
}

// The rules of the Space race as plain functions of plain values.
namespace space_race {

inline constexpr int kNbQuestions = 23; // at most 20 right and 2 wrong answers each
inline constexpr int kSteps = 20;       // step marks p1 to p20, p20 at the Earth
inline constexpr int kLives = 3;
inline constexpr int kMinTables = 3;
inline constexpr int kLooks = 14;

// The ship's heading (degrees) on reaching each step; index 0 is the start.
inline constexpr std::array<double, kSteps + 1> arrayRotationShip = {
    0, 0, 0, 0, 0, 0, 0, 45, 90, 135, 180, 180, 180, 180, 180, 135, 90, 45, 0, 0, 0};

// The options allow a race with a kind of calculation and as many tables as
// the shared rule asks for the race's questions.
static_assert(exercise::tablesNeeded(kNbQuestions) == kMinTables);

// The index of the question list asked to `player` (1 or 2) at his question number n.
int entreeQuestion(int player, int n);

// The ship's look, 1 to 14, for a random number r in [0, 1).
int lookFromRandom(double r);

// The wrong values offered when the product c = a x b is asked, in their order.
QList<int> poolValeursProd(int a, int b, int c);
// The four proposals for a x b = c: c and three values of the pool, in random order.
QList<int> findValeursProd(int a, int b, int c, engine::Random& random);
// The values near a factor f (above 0), in their order.
QList<int> poolFacteursProche(int f);
// The four proposals when the factor f is asked, all different.
QList<int> findFacteursProche(int f, engine::Random& random);

// The proposals for a question in its form (exercise::formFor, as in the Duel).
QList<int> propositions(const exercise::Form& f, const Question& q, engine::Random& random);

// The frame of life icon k (1 to 3) with `lives` left: 1 alive, 2 lost.
int frameVie(int k, int lives);

// The winner once `player` has `steps` steps and `lives` lives, or 0 while
// the race goes on. A winner already named stays the winner.
int vainqueur(int current, int player, int steps, int lives);

// The loser's text: about eliminated pilots when either player has no life left.
QString texteLoose(int nbViesPlayer1, int nbViesPlayer2);

// `winPlayer` for a draw.
inline constexpr int kEgalite = 3;
// What the answers given at one moment decide, each player having reached
// the Earth or lost his last life then, or not. Answers of one touch event
// come in an order that the screen gives at random: they count as given at
// once, so the same moment for both players is a draw (both at the Earth,
// or both out of lives); otherwise an arrival wins and a lost last life
// gives the victory to the other. A winner already named stays.
int decision(int current, const std::array<bool, 2>& arrived, const std::array<bool, 2>& exploded);

// The winner's panel, in words true to how the race ended (for a draw, both
// players read it).
struct TexteWin {
    QString titre, sousTitre;
    bool operator==(const TexteWin&) const = default;
};
TexteWin texteWin(int winPlayer, int notePlayer1, int notePlayer2, int nbViesPlayer1, int nbViesPlayer2);

} // namespace space_race
