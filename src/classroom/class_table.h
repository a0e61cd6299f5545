#pragma once

#include "classroom/class_store.h"

#include <QDate>
#include <QList>
#include <QString>

#include <map>

namespace classroom {

// The game and what sets this result apart ("Tables 07 / 10"), as the game's record layout says.
QString resultTitle(const qr::Record& r);
// "DURAND Léa — Tables 07 / 10 — 830 points"
QString resultLine(const qr::Record& r);
// The game's name ("Tables"), and the grade of one result as the class table shows it.
QString gameName(const qr::Record& r);
QString gradeText(const qr::Record& r);
QDate resultDate(const qr::Record& r);

// One game's column of a pupil's row.
struct GameColumn {
    int count = 0;
    double best = 0;
    QDate lastDate;
    QString lastGrade;
};

// One row of the class table: one pupil, a column per game he played, by the game's mode.
struct PupilRow {
    QString nom, prenom; // as the codes give them
    std::map<int, GameColumn> games;
    QList<ClassResult> results; // latest first
    // The column of `mode`: empty (a count of 0) for a game not played.
    GameColumn game(int mode) const;
};

// The class as rows, one per pupil, in name order.
QList<PupilRow> pupilRows(const QList<ClassResult>& results);

// What the rows can be sorted on: the name, or one game's count, best score, last date or grade.
struct SortKey {
    enum class Column { Name, Count, Best, LastDate, LastGrade } column = Column::Name;
    int mode = 1; // the game (its record's mode) of a column other than the name
    bool descending = false;
};
void sortRows(QList<PupilRow>& rows, const SortKey& key);

} // namespace classroom
