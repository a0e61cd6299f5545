#pragma once

#include <QJsonArray>
#include <QList>
#include <QPointF>
#include <QString>

#include "games/common/solo_badges.h"
#include <QStringList>

// The rules of a Tables quiz's results: the texts of the results panel, the
// history row, the badges a game wins, and where the new badges are shown.
namespace tables_quiz {

inline constexpr int kNoTimeLimit = 25; // the delay setting that means no limit

// What a finished quiz leaves in the App's fields.
struct TablesGame {
    int nbQuestions = 0;
    int delai = 0;
    QList<int> tables; // the selection
    QList<int> arrayTypeT{1, 1};
    double note = 0; // right answers
    double score = 0;
};

// "07 / 20": the right answers, with a 0 in front below 10, and the questions.
QString noteText(double note, int nbQuestions);
// "10 s", or "Aucun" without time limit.
QString delaiText(int delai);
QString typeCText(int kind);
// Date, questions, delay setting, tables, kind, grade as shown, score.
QJsonArray historyRowT(const QString& date, const TablesGame& game);

// Score badges: all need the tables 2 to 9 in the selection.
inline constexpr int kBadgeTablesFrom = 2, kBadgeTablesTo = 9;
struct ScoreBadgeRule {
    int badge;
    int nbQuestions; // 0: any
    int minRight;
    double minScore;
    bool bothKinds;
};
inline constexpr ScoreBadgeRule kScoreBadgesT[] = {
    {1, 20, 19, 0, false},
    {2, 40, 38, 0, false},
    {3, 0, 0, 20000, true},
    {4, 0, 0, 30000, true},
};

// The badges the game wins, in the order they are announced: score badges not
// held yet, then the games-played badge of this game's number.
QList<int> nouveauxBadgesT(const QJsonArray& badges, const TablesGame& game, int historyRows);
// The labels of score badges 1 to 4, from their thresholds: the right answers
// ("19 / 20 justes") or the points ("20 000 points").
QStringList scoreBadgeLabelsT();
// What wins each of the eight badges, as the pupil's badges page says it, and
// the note the four score badges share.
QStringList badgeGoalsT();
QString badgeGoalsNoteT();

} // namespace tables_quiz
