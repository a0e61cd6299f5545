#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// The one line of text that a results QR code holds: ";"-separated fields,
// the marker "20", the game's number, the names, the date, then the game's
// own values in the order of its history row.
namespace qr {

inline constexpr auto kMarker = "20";
inline constexpr int kModeTables = 1, kModeNombreCible = 2, kModeDominos = 3;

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

struct TablesRecord {
    QString nom, prenom, date;
    int nbQuestions = 0;
    int delai = 0; // the setting: 25 when there was no time limit
    QList<int> tables;
    QList<int> arrayTypeT{1, 1};
    QString note; // the grade as shown, "07 / 10"
    double score = 0;
};
struct NombreCibleRecord {
    QString nom, prenom, date;
    int level = 0;
    QString delai; // as shown, "8 s"
    QString score; // as shown
};
struct DominosRecord {
    QString nom, prenom, date;
    QList<int> tables;
    int nbDominos = 0;
    int nbEssais = 0;
    QString score; // as shown
};

QString record(const TablesRecord& r);
QString record(const NombreCibleRecord& r);
QString record(const DominosRecord& r);

// The record of any solo game's results; its type gives the mode (1, 2, 3).
using Record = std::variant<TablesRecord, NombreCibleRecord, DominosRecord>;
int modeOf(const Record& r);
// The text of `r` with these names and date in place of its own.
QString record(Record r, const QString& nom, const QString& prenom, const QString& date);
QString record(const Record& r);

// What each field of a record holds. The writer and the reader both walk the
// layout of a mode, so that the order and the count are said once.
enum class Field {
    Marker,
    Mode,
    Nom,
    Prenom,
    Date,
    NbQuestions, // 10, 20, 30 or 40
    Delai,       // seconds a question: 5 to 25 by 5 (25, no time limit)
    Tables,      // 2 to 13, ascending, joined by ","
    Kind,        // calculation kind 1, 2 or 3
    Note,        // "07 / 10": right answers on two digits, " / ", the questions
    Score,       // a whole number
    Level,       // 1 or 2
    DelaiShown,  // "8 s"
    NbDominos,   // 10, 14 or 18
    NbEssais,    // tries, from 1
};
// The fields of a mode's record in order; empty for a mode that does not exist.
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
