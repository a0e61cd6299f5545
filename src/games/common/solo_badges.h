#pragma once

#include <QJsonArray>
#include <QList>
#include <QPointF>
#include <QString>

// The badges of the solo games: the list each game keeps, the games-played
// badges, and how the new badges are announced on a results panel.
namespace results {

inline constexpr int kBadgeCount = 8; // elements 1 to 8 of a badge list

// Games-played badges, by the rows of the history before the game (sentinel
// included): the 10th game finds 10 rows.
struct GamesPlayedRule {
    int rowsBefore;
    int badge;
};
inline constexpr GamesPlayedRule kGamesPlayedBadges[] = {{10, 5}, {25, 6}, {50, 7}, {75, 8}};

// The badge list of game number `gameNumber` (9 elements) with `won` set.
QJsonArray withBadges(const QJsonArray& badges, const QList<int>& won, int gameNumber);
bool badgeWon(const QJsonArray& badges, int badge);

// The new-badge announcement, the same on every solo results panel.
QString infoNouveauxBadges(int count);
inline constexpr double kInfoBadgeY = 52;
inline constexpr double kNewBadgeY = 130;
inline constexpr double kNewBadgeSpacing = 121;
inline constexpr double kNewBadgeSeconds = 0.5;
// The centre of the j-th of `count` new badges, in the panel's units.
QPointF nouveauBadgePos(int j, int count);
// The picture of badge b won: {true, frame of BadgeS} for 1 to 4, {false,
// frame of BadgeP} for 5 to 8.
struct BadgeLook {
    bool scoreBadge;
    int frame;
};
BadgeLook wonLook(int badge);

} // namespace results
