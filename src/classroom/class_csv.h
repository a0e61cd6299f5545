#pragma once

#include "classroom/class_store.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace classroom {

// The class for a spreadsheet: UTF-8 with its byte-order mark (so that a spreadsheet
// opening the file knows it), ";" between fields as French spreadsheets expect, a header row.
// One row per result, latest results of a pupil first, pupils in name order.
QByteArray resultsCsv(const QList<ClassResult>& results);
// One row per pupil: for each game, the number of results, the best score, the last date
// and the last grade.
QByteArray pupilsCsv(const QList<ClassResult>& results);

// Writes both next to each other: `path` (the results) and the same name ending in
// "-eleves.csv" (the pupils). Each file is replaced whole or not at all; false, with
// `error` said, when one of them did not reach the disk.
bool exportCsv(const QList<ClassResult>& results, const QString& path, QString* error = nullptr);
QString pupilsPathFor(const QString& resultsPath);

} // namespace classroom
