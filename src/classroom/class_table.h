#pragma once

#include "classroom/class_store.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace classroom {

// "Tables 07 / 10", "Nombre cible niveau 2", "Dominos 18": the game and what sets this result apart.
QString resultTitle(const qr::Record& r);
// "DURAND Léa — Tables 07 / 10 — 830 points"
QString resultLine(const qr::Record& r);
// The grade of one result as the class table shows it.
QString gradeText(const qr::Record& r);
QDate resultDate(const qr::Record& r);

// One game's column of a pupil's row.
struct GameColumn {
    int count = 0;
    double best = 0;
    QDate lastDate;
    QString lastGrade;
};

// One row of the class table: one pupil, a column per game (modes 1, 2, 3).
struct PupilRow {
    QString nom, prenom; // as the codes give them
    std::array<GameColumn, 3> games;
    QList<ClassResult> results; // latest first
};

// The class as rows, one per pupil, in name order.
QList<PupilRow> pupilRows(const QList<ClassResult>& results);

// What the rows can be sorted on: the name, or one game's count, best score, last date or grade.
struct SortKey {
    enum class Column { Name, Count, Best, LastDate, LastGrade } column = Column::Name;
    int mode = 1; // the game of a column other than the name
    bool descending = false;
};
void sortRows(QList<PupilRow>& rows, const SortKey& key);

} // namespace classroom
