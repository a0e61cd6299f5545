/*
 * Helpers with no state of their own for a solo game's badges: they merge new wins into a list,
 * word the announcement and work out each picture's place and frame.
 */
#include "games/common/solo_badges.h"

#include <QJsonValue>

namespace results {

bool badgeWon(const QJsonArray& badges, int badge) {
    return badges.at(badge).toDouble() == 1;
}

QJsonArray withBadges(const QJsonArray& badges, const QList<int>& won, int gameNumber) {
    QJsonArray out{gameNumber};
    for (int b = 1; b <= kBadgeCount; ++b)
        out.append(badgeWon(badges, b) || won.contains(b) ? 1 : 0);
    return out;
}

QString infoNouveauxBadges(int count) {
    if (count == 1) return QStringLiteral("Nouveau badge débloqué !");
    if (count > 1) return QString::number(count) + QStringLiteral(" nouveaux badges débloqués !");
    return QStringLiteral("Pas de badge débloqué cette fois-ci...\nEssaie encore !");
}

QPointF nouveauBadgePos(int j, int count) {
    // j counts from 0: three badges sit at x -121, 0 and 121.
    return {kNewBadgeSpacing * ((1.0 - count) / 2.0 + j), kNewBadgeY};
}

// Badge 2 gives frame 6, badge 6 frame 3.
BadgeLook wonLook(int badge) {
    if (badge <= 4) return {true, badge + 4};
    return {false, badge - 3};
}

} // namespace results
