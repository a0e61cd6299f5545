/*
 * Works out the duel's values from plain numbers: score and label texts, question order, guest
 * picture, cups and screen layout. No function here keeps state, so they can be called in any
 * order.
 */
#include "games/duel/duel_rules.h"

#include <algorithm>
#include <cmath>

namespace duel {

long long shownScore(double score) {
    // 12.5 is shown as 13, 12.4 as 12.
    return (long long)std::floor(score + 0.5);
}

QString scoreText(double score) {
    return QStringLiteral("SCORE : %1").arg(shownScore(score));
}

QString calculText(int rank) {
    if (rank <= 1) return QStringLiteral("CALCUL N° 01");
    if (rank < 10) return QStringLiteral("CALCUL 0%1").arg(rank);
    return QStringLiteral("CALCUL %1").arg(rank);
}

int entryIndex(int player, int n, int N) {
    return player == 1 ? n : N - n - 1;
}

int guestPicture(double r) {
    // A draw of 0 gives 1 and 0.5 gives 24; the clamp holds a draw of 1.0 at 46.
    return std::clamp(int(kGuestPictures * r + 1), 1, kGuestPictures);
}

Cups cupsFor(double score1, double score2) {
    if (score1 > score2) return {1, 2, 1};
    if (score1 < score2) return {2, 1, 1};
    // Neither player scored: both get the second cup, faint.
    if (score1 == 0) return {2, 2, 0.25};
    return {1, 1, 1};
}

QString bilanScoreText(double score) {
    const long long shown = shownScore(score);
    if (shown == 0) return QStringLiteral("0 \nPOINT...");
    return QStringLiteral("%1 \nPOINTS").arg(shown);
}

QString justesText(int r) {
    return QString::number(r) +
           (r > 1 ? QStringLiteral(" réponses justes") : QStringLiteral(" réponse juste"));
}

QString faussesText(int f) {
    return QString::number(f) +
           (f > 1 ? QStringLiteral(" réponses fausses") : QStringLiteral(" réponse fausse"));
}

Layout layoutFor(double W, double H, double k, double zoneOwnWidth) {
    Layout l;
    l.zoneScale = zoneOwnWidth > 0 ? H / zoneOwnWidth : 1;
    // Mirrored about the middle: W = 1200 and k = 200 give 350 and 850.
    l.zoneX1 = (W + k) / 4;
    l.zoneX2 = (3 * W - k) / 4;
    l.waitSide = H / 3;
    l.waitX1 = 0.25 * W;
    l.waitX2 = 0.75 * W;
    l.y = H / 2;
    return l;
}

} // namespace duel
