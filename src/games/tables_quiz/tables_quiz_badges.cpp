/*
 * Turns a finished quiz into the texts, history row and badges that its results show. noteText and
 * historyRowT share one rounding of the grade, so the panel and the stored row read the same.
 * nouveauxBadgesT tests the game against the rule tables, and the label and goal lists are built
 * from those same tables, so changing a threshold changes both the test and the text.
 */
#include "games/tables_quiz/tables_quiz_badges.h"

#include "games/common/solo_badges.h"

#include "games/common/qr_record.h"
#include "games/common/table_panel.h"

#include <QJsonValue>

#include "ui/badges.h"
#include <cmath>

namespace tables_quiz {

// The badge rules every solo game shares.
using namespace results;

QString noteText(double note, int nbQuestions) {
    // The grade is held as a double and rounded before the padding test: 7 gives "07 / 20" and 12
    // gives "12 / 20".
    const qint64 right = std::llround(note);
    const QString count = right < 10 ? QStringLiteral("0%1").arg(right) : QString::number(right);
    return count + QStringLiteral(" / ") + QString::number(nbQuestions);
}

QString delaiText(int delai) {
    if (delai >= kNoTimeLimit) return QStringLiteral("Aucun");
    return QString::number(delai) + QStringLiteral(" s");
}

QString typeCText(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("calculs directs");
    case 2:
        return QStringLiteral("calculs à trous");
    default:
        return QStringLiteral("calculs directs / à trous");
    }
}

QJsonArray historyRowT(const QString& date, const TablesGame& game) {
    QList<int> tables = game.tables;
    // Sorts a copy, so the selection in the game keeps its order while the row lists the tables in
    // ascending order.
    std::sort(tables.begin(), tables.end());
    QJsonArray list;
    for (int t : tables)
        list.append(t);
    return QJsonArray{date,
                      game.nbQuestions,
                      game.delai,
                      list,
                      qr::calculationKind(game.arrayTypeT),
                      noteText(game.note, game.nbQuestions),
                      double(std::llround(game.score))};
}

QList<int> nouveauxBadgesT(const QJsonArray& badges, const TablesGame& game, int historyRows) {
    QList<int> twoToNine;
    for (int t = kBadgeTablesFrom; t <= kBadgeTablesTo; ++t)
        twoToNine << t;
    const bool tables = exercise::holdsAll(game.tables, twoToNine);
    // Kind 3 means direct and gap calculations were both on; the two points badges ask for it.
    const bool bothKinds = qr::calculationKind(game.arrayTypeT) == 3;
    QList<int> won;
    for (const ScoreBadgeRule& rule : kScoreBadgesT) {
        if (badgeWon(badges, rule.badge) || !tables) continue;
        // A rule with 0 questions skips this test. Badge 1 wants exactly 20 questions: 19 right
        // out of 20 wins it, while 38 out of 40 wins badge 2 alone.
        if (rule.nbQuestions && game.nbQuestions != rule.nbQuestions) continue;
        if (game.note < rule.minRight || game.score < rule.minScore) continue;
        if (rule.bothKinds && !bothKinds) continue;
        won << rule.badge;
    }
    // The match is exact, so a badge falls at one history length and not at later ones. It depends
    // neither on the tables chosen nor on the badges held.
    for (const GamesPlayedRule& rule : kGamesPlayedBadges)
        if (historyRows == rule.rowsBefore) won << rule.badge;
    return won;
}

QStringList scoreBadgeLabelsT() {
    QStringList out;
    for (const ScoreBadgeRule& rule : kScoreBadgesT)
        out << (rule.nbQuestions > 0
                    ? QStringLiteral("%1 / %2 justes").arg(rule.minRight).arg(rule.nbQuestions)
                    : assets::thresholdLabel(rule.minScore));
    return out;
}

QStringList badgeGoalsT() {
    QStringList out;
    for (const ScoreBadgeRule& rule : kScoreBadgesT)
        out << (rule.nbQuestions > 0
                    ? QStringLiteral("%1 justes sur\u00A0%2").arg(rule.minRight).arg(rule.nbQuestions)
                    : QStringLiteral("Fais %1 points").arg(assets::groupedNumber(qint64(rule.minScore))));
    for (const GamesPlayedRule& rule : kGamesPlayedBadges)
        out << assets::gamesPlayedGoal(rule.rowsBefore);
    return out;
}

QString badgeGoalsNoteT() {
    return QStringLiteral("Avec les tables de %1 à %2 ; les points en calculs directs et à trous")
        .arg(kBadgeTablesFrom)
        .arg(kBadgeTablesTo);
}

} // namespace tables_quiz
