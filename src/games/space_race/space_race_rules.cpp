/*
 * Holds the race's decisions as functions without stored state: whatever they need comes in as
 * arguments, the random source included. Offered answers are made in two steps: an ordered pool of
 * near values, then a draw that mixes three of them with the right answer. Players are numbered 1
 * and 2, 0 means undecided, and a winner already named is passed back unchanged.
 */
#include "games/space_race/space_race_rules.h"

#include "engine/random.h"

#include <algorithm>
#include <cmath>

namespace space_race {

int entreeQuestion(int player, int n) {
    // Player 1 goes through the list forwards and player 2 backwards: n = 0 gives 0 and 22, n = 11
    // gives 11 to both.
    return player == 1 ? n : kNbQuestions - 1 - n;
}

int lookFromRandom(double r) {
    // r = 0 gives 1 and r = 1 gives 14. With rounding, these two end looks come up half as often
    // as the others.
    return 1 + int(std::lround(13 * std::clamp(r, 0.0, 1.0)));
}

QList<int> poolValeursProd(int a, int b, int c) {
    // For 6 x 7 = 42 the pool is 35, 49, 36, 48, 43 to 46 and 41, then 40, 39 and 38 from the
    // loop.
    QList<int> pool{(a - 1) * b, (a + 1) * b, a * (b - 1), a * (b + 1), c + 1, c + 2, c + 3, c + 4, c - 1};
    for (int d = 2; d <= 4; ++d)
        if (c - d > 0) pool << c - d;
    return pool;
}

namespace {
// The proposal: the answer and the first three of the pool put in random
// order, then all four in random order. A shuffle, not a sort with a random
// comparison, which breaks the sort's contract.
QList<int> proposal(int answer, QList<int> pool, engine::Random& random) {
    random.shuffle(pool);
    QList<int> out{answer};
    out << pool.mid(0, 3);
    random.shuffle(out);
    return out;
}
} // namespace

QList<int> findValeursProd(int a, int b, int c, engine::Random& random) {
    return proposal(c, poolValeursProd(a, b, c), random);
}

QList<int> poolFacteursProche(int f) {
    // Zero and below are left out, yet f = 1 still keeps 2, 3 and 4, enough for three wrong
    // values.
    QList<int> pool;
    for (int d : {-3, -2, -1, 1, 2, 3})
        if (f + d > 0) pool << f + d;
    return pool;
}

QList<int> findFacteursProche(int f, engine::Random& random) {
    return proposal(f, poolFacteursProche(f), random);
}

QList<int> propositions(const exercise::Form& f, const Question& q, engine::Random& random) {
    if (f.productAsked()) return findValeursProd(q.facteur1.toInt(), q.facteur2.toInt(), q.produit, random);
    return findFacteursProche(f.answer.toInt(), random);
}

int frameVie(int k, int lives) {
    // Icons are lost from 1 upwards: with 2 lives left, only icon 1 shows frame 2.
    return k <= kLives - lives ? 2 : 1;
}

int vainqueur(int current, int player, int steps, int lives) {
    if (current != 0) return current;
    // Lives are tested before steps, so a player with none left loses even at step 20.
    if (lives <= 0) return player == 1 ? 2 : 1;
    if (steps >= kSteps) return player;
    return 0;
}

QString texteLoose(int nbViesPlayer1, int nbViesPlayer2) {
    if (nbViesPlayer1 <= 0 || nbViesPlayer2 <= 0)
        return QStringLiteral(
            " Tous vos pilotes ont été éliminés...\nIl faudrait réviser encore les tables !");
    return QStringLiteral(" Votre adversaire a atteint la Terre avant vous...\nIl faut être plus rapide !");
}

int decision(int current, const std::array<bool, 2>& arrived, const std::array<bool, 2>& exploded) {
    if (current != 0) return current;
    if (arrived[0] && arrived[1]) return kEgalite;
    if (arrived[0] || arrived[1]) return arrived[0] ? 1 : 2;
    if (exploded[0] && exploded[1]) return kEgalite;
    if (exploded[0] || exploded[1]) return exploded[0] ? 2 : 1;
    return 0;
}

TexteWin texteWin(int winPlayer, int notePlayer1, int notePlayer2, int nbViesPlayer1, int nbViesPlayer2) {
    if (winPlayer == kEgalite) {
        if (notePlayer1 >= kSteps && notePlayer2 >= kSteps)
            return {QStringLiteral("Égalité !"),
                    QStringLiteral("Vos deux fusées ont atteint la Terre en même temps !")};
        return {QStringLiteral("Égalité !"), QStringLiteral("Vos deux fusées ont explosé en même temps !")};
    }
    const int lives = winPlayer == 2 ? nbViesPlayer2 : nbViesPlayer1;
    if (lives <= 0)
        return {QStringLiteral("Victoire !"),
                QStringLiteral("Les deux fusées ont explosé, mais la tienne a tenu plus longtemps !")};
    return {QStringLiteral("Victoire !"), QStringLiteral("Ta fusée a gagné la course !")};
}

} // namespace space_race
