#pragma once

#include <QList>
#include <QString>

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

} // namespace qr
