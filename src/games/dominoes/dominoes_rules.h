#pragma once

#include <QJsonArray>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <QStringList>
#include <array>

// The rules of the Dominoes game as plain values: the switch, when a game may
// start, the three tracks, the reserve, the verification of a layout, the
// score, the badges and the history row.
namespace dominoes {

inline constexpr int kGameNumberD = 3;
inline constexpr std::array<int, 3> kNbDominos{10, 14, 18};
int nbDominosAt(int position); // positions 1 to 3; others give 10
int positionOf(int nbDominos); // 10, 14, 18 give 1, 2, 3; others 1
// One table gives 10 different products, two at least 15, three at least 20.
bool startAvailable(int nbTables, int nbDominos);

// --- tracks
// A domino is 2 units long and 1 unit thick; kUnit is that unit in the
// track's and the domino's own drawing units.
inline constexpr double kUnit = 120;
inline constexpr double kDominoLength = 2 * kUnit, kDominoThickness = kUnit;
// The hit zone: a square at the domino's centre, small enough to lie over one
// slot only once the domino sits in it, whatever the slot's direction.
inline constexpr double kCibleSide = 0.5 * kUnit;

struct Slot {
    double x = 0, y = 0; // centre, in drawing units, from the track's centre
    int tourne = 0;      // degrees, clockwise
};
// Slots 1 to n in chain order (index 0 is slot 1). Neighbours touch end to
// end, so a domino's calc half meets the next domino's res half.
QList<Slot> trackSlots(int n);
// The track's native size: the union of its slots.
QSizeF trackSize(int n);

// The track's scale on a screen of height H with a board `boardWidth` pixels wide.
double coeffDomino(int n, double H, double boardWidth);
QPointF trackCentre(int n, double W, double H);

// The reserve: where domino k of dominoArray waits, in screen pixels.
// X, Y: the track's centre; TW, TH: its size on screen; w, h: a domino's
// size at 0.8 x the board's scale.
struct ReserveFrame {
    double X = 0, Y = 0, TW = 0, TH = 0, w = 0, h = 0, H = 0;
};
QList<QPointF> reservePositions(int n, const ReserveFrame& f);
// Where the dominoes start their flight to the reserve.
QPointF startPoint(int n, double W, double H, double h);

// --- the chain
struct Piece {
    int num = 0;
    int res = 0;  // the product of calculation num
    QString calc; // the calculation whose product is on the next domino
};
// Domino i holds product i and calculation i + 1 (calculation 0 for the last).
QList<Piece> makeChain(const QStringList& calculs, const QList<int>& produits, int n);

// Complete when the slots the dominoes lie in (0 for none), sorted, read 1..n.
bool layoutComplete(QList<int> dominoPlace, int n);
// The nums read slot by slot (-1 for an empty slot), rotated to begin with 0;
// unchanged when it holds no 0.
QList<int> rotatedToZero(QList<int> numsBySlot);
// Right when the rotated list reads 0, 1, ..., n - 1. A list without 0 (an
// empty slot or a domino missing) is wrong.
bool chainRight(const QList<int>& numsBySlot);

// --- score
int tryPoints(int n, int essais);
int timeBonus(int n, int seconds);
int scoreD(int n, int essais, int seconds);

// --- badges and history
struct Game {
    int score = 0;
    int nbDominos = 0;
    int duree = 0; // whole seconds
    int nbTables = 0;
};
inline constexpr int kBadgeScore1 = 15000, kBadgeScore2 = 18000;
inline constexpr int kAllTables = 12;
struct FastBadge {
    int badge;
    int nbDominos;
    int maxSeconds;
};
inline constexpr FastBadge kFastBadges[] = {{3, 14, 30}, {4, 18, 50}};
struct GamesPlayedRule {
    int rowsBefore;
    int badge;
};
inline constexpr GamesPlayedRule kGamesPlayedD[] = {{10, 5}, {25, 6}, {50, 7}, {75, 8}};

// The badges won, in the order announced; `historyRows` counts the rows
// before this game's (the first, empty row included).
QList<int> nouveauxBadgesD(const QJsonArray& badges, const Game& game, int historyRows);
// The labels of score badges 1 to 4, from their thresholds: the points
// ("15 000 points") or the dominoes laid fast enough ("14 dominos").
QStringList scoreBadgeLabelsD();
// What wins each of the eight badges, as the pupil's badges page says it, and
// the note the fast badges share.
QStringList badgeGoalsD();
QString badgeGoalsNoteD();
// Date, the tables as a list, dominoes, tries, score.
QJsonArray scoreRowD(const QString& date, const QList<int>& tables, int nbDominos, int nbEssais, int score);
// "2,5,7"
QString tablesText(const QList<int>& tables);

} // namespace dominoes
