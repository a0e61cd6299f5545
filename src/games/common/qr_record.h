#pragma once

#include <QList>
#include <QString>

#include "ui/game_info.h"

#include <optional>

// The one line of text that a results QR code holds: ";"-separated fields,
// the marker "20", the game's number, the names, the date, then the game's
// own values in the order of its history row.
namespace qr {

inline constexpr auto kMarker = "20";
// Each game registers the layout of its record with its description
// (registerRecordLayout, ui/game_info.h); the fields are named once, here.
using Field = RecordField;

// The chosen tables in ascending order, joined by "," without spaces (2,5,7).
QString tablesText(const QList<int>& tables);
// 1 direct calculations only (1,0), 2 calculations with a gap only (0,1), 3 both.
int calculationKind(const QList<int>& arrayTypeT);
// A number as the records write it: decimal, no leading zero, no separator,
// no decimal point for a whole value.
QString numberText(double v);
// A score shown on a results panel, read back as a number ("" or text that
// holds no number reads 0).
double readNumber(const QString& shown);

// The record of any solo game's results: its mode and its fields by what they
// hold, as the line gives them (the marker and the mode are the writer's).
struct Record {
    int mode = 0;
    RecordValues values;
    QString value(Field f) const { return values.value(f); }
};

// The line of `r`, its fields in the order of its mode's layout. The score is
// written as a number whatever the panel showed ("12 500" gives 12500).
QString record(const Record& r);
// The text of `r` with these names and date in place of its own.
QString record(Record r, const QString& nom, const QString& prenom, const QString& date);
int modeOf(const Record& r);

// The fields of a mode's record in order; empty for a mode that no game registered.
const QList<Field>& layout(int mode);
// Names are cut nowhere, but a longer one is no pupil's name and is refused.
inline constexpr int kMaxNameLength = 60;

// One line read back: the record, or why it is not one (a sentence in French,
// for the teacher).
struct Reading {
    std::optional<Record> record;
    QString reason;
    explicit operator bool() const { return record.has_value(); }
};
// Checks `line` against the layout of its mode. A trailing line break, a
// byte-order mark and spaces around the line are forgiven; nothing else is.
Reading read(const QString& line);
// The names and the date of a record read back.
QString nomOf(const Record& r);
QString prenomOf(const Record& r);
QString dateOf(const Record& r);
double scoreOf(const Record& r);

} // namespace qr
