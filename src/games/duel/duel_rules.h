#pragma once

#include "games/common/question.h"
#include "games/common/question_rules.h"

#include <QList>
#include <QString>

#include <array>

// The Duel's rules as plain functions of plain values: who is asked what, the board's texts, the winner and
// the layout of the two halves. The Duel class animates what these decide.
namespace duel {

// The settings the switches offer, by position (button n is entry n - 1).
inline constexpr std::array<int, 4> kNbQuestions{10, 20, 30, 40};
inline constexpr std::array<int, 4> kDelais{5, 10, 15, 20};
inline constexpr int kDefaultNbQuestions = 20;
inline constexpr int kDefaultDelai = 10;

// The points of an answer, the form of a question and the options' validity
// are the shared ones of question_rules.h (the Duel offers no "no limit").

// A score as shown: the nearest whole number, halves upward.
long long shownScore(double score);
// "SCORE : 650"; the board starts on "SCORE : 00".
QString scoreText(double score);
inline const QString kScoreDepart = QStringLiteral("SCORE : 00");
// "CALCUL N° 01" for the first question, then "CALCUL 02" ... "CALCUL 10" ...
QString calculText(int rank);

// The entry of the question list that player p (1 or 2) is asked as his
// question n (from 0) of N: player 1 reads the list forwards, player 2 backwards.
int entryIndex(int player, int n, int N);

// A player's picture as a guest, from a draw r in [0, 1): 1 to 46.
inline constexpr int kGuestPictures = 46;
int guestPicture(double r);

// The cups of the results: frame 1 the winner's, 2 the other's.
struct Cups {
    int frame1 = 1, frame2 = 1;
    double alpha = 1;
};
Cups cupsFor(double score1, double score2);
// "650 \nPOINTS"; a score of 0 reads "0 \nPOINT...".
QString bilanScoreText(double score);
QString justesText(int r);
QString faussesText(int f);

// The halves of a W x H screen: the calculation zones between the keypads
// (whose turned width is k) and the board, and the two start countdowns.
struct Layout {
    double zoneScale = 1;
    double zoneX1 = 0, zoneX2 = 0;
    double waitSide = 0;
    double waitX1 = 0, waitX2 = 0;
    double y = 0;
};
Layout layoutFor(double W, double H, double k, double zoneOwnWidth);

} // namespace duel
