/*
 * Turns the class's results into two sheets, one row per result and one row per pupil, and saves
 * them side by side. Both sheets walk pupilRows(), so they share its grouping and order. csv()
 * joins cells as they are, so quoting has to happen in field() while a row is being built.
 */
#include "classroom/class_csv.h"

#include "accounts/system_gestion_compte.h"

#include "classroom/class_table.h"
#include "ui/game_info.h"

#include <QSaveFile>
#include <QStringList>

namespace classroom {

namespace {

// A field as a spreadsheet reads it back: quoted when it holds a separator, a quote or a
// line break; a text that would start a formula is kept as text.
QString field(QString s) {
    // The apostrophe goes in before the quoting, so that it lands inside the quotes: =A;B becomes
    // "'=A;B".
    if (!s.isEmpty() && QStringLiteral("=+-@\t\r").contains(s.at(0))) s.prepend(QLatin1Char('\''));
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')) ||
        s.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
        s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        s = QLatin1Char('"') + s + QLatin1Char('"');
    }
    return s;
}

// A number of ours, negative or not, is never taken for a formula.
QString number(double v) {
    // Does not pass through field(), where a leading minus would gain an apostrophe and turn the
    // number into text.
    return qr::numberText(v);
}

QByteArray csv(const QList<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& c : row)
            cells << c;
        out += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

using F = RecordField;

// The columns after the score, each with the fields a game's record may fill it from.
struct Column {
    const char* heading;
    QList<RecordField> fields;
};
// Where a layout holds both fields of a column, the later one in the list wins, since resultsCsv()
// overwrites the text.
const Column kColumns[] = {{"Note", {F::Note}},
                           {"Tables", {F::Tables}},
                           {"Questions", {F::NbQuestions}},
                           {"Délai", {F::Delai, F::DelaiShown}},
                           {"Calculs", {F::Kind}},
                           {"Niveau", {F::Level}},
                           {"Dominos", {F::NbDominos}},
                           {"Essais", {F::NbEssais}}};

// A field of a record as the sheet shows it: a delay a question of 25 s is no delay.
QString cell(RecordField f, const QString& v) {
    // A delay of 10 reads "10 s", one of 25 or more "Aucun".
    if (f == F::Delai) return v.toInt() >= 25 ? QStringLiteral("Aucun") : QStringLiteral("%1 s").arg(v);
    return field(v);
}

} // namespace

QByteArray resultsCsv(const QList<ClassResult>& results) {
    QStringList header{"Nom", "Prénom", "Jeu", "Date", "Score"};
    for (const Column& col : kColumns)
        header << QString::fromUtf8(col.heading);
    QList<QStringList> rows{header};
    for (const PupilRow& p : pupilRows(results)) {
        for (const ClassResult& r : p.results) {
            QStringList row{field(SystemGestionCompte::displayName(p.nom)),
                            field(SystemGestionCompte::displayName(p.prenom)), gameName(r.record),
                            qr::dateOf(r.record), number(qr::scoreOf(r.record))};
            const QList<RecordField>& fields = qr::layout(qr::modeOf(r.record));
            // A column the game's layout lacks still adds an empty cell, which keeps the cells
            // under their headings.
            for (const Column& col : kColumns) {
                QString text;
                for (RecordField f : col.fields)
                    if (fields.contains(f)) text = cell(f, r.record.value(f));
                row << text;
            }
            rows << row;
        }
    }
    return csv(rows);
}

QByteArray pupilsCsv(const QList<ClassResult>& results) {
    QStringList header{"Nom", "Prénom"};
    const QList<int> modes = recordModes();
    // Four headings per game, in the same mode order as the cells below; both branches there must
    // also add four.
    for (int mode : modes)
        for (const char* what : {"résultats", "meilleur score", "dernière date", "dernière note"})
            header << recordLayout(mode)->name + QLatin1Char(' ') + QString::fromUtf8(what);
    QList<QStringList> rows{header};
    for (const PupilRow& p : pupilRows(results)) {
        QStringList row{field(SystemGestionCompte::displayName(p.nom)),
                        field(SystemGestionCompte::displayName(p.prenom))};
        for (int mode : modes) {
            const GameColumn g = p.game(mode);
            if (g.count == 0)
                row << QStringLiteral("0") << QString() << QString() << QString();
            else
                row << QString::number(g.count) << number(g.best)
                    << g.lastDate.toString(QStringLiteral("dd/MM/yyyy")) << field(g.lastGrade);
        }
        rows << row;
    }
    return csv(rows);
}

QString pupilsPathFor(const QString& resultsPath) {
    QString base = resultsPath;
    // "classe.CSV" gives "classe-eleves.csv"; a name without the ending just gets the suffix.
    if (base.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) base.chop(4);
    return base + QStringLiteral("-eleves.csv");
}

bool exportCsv(const QList<ClassResult>& results, const QString& path, QString* error) {
    const QList<std::pair<QString, QByteArray>> files{{path, resultsCsv(results)},
                                                      {pupilsPathFor(path), pupilsCsv(results)}};
    // The results file is committed before the pupils file is opened, so after a false the first
    // may already be the new one.
    for (const auto& [name, bytes] : files) {
        QSaveFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
            if (error) *error = f.errorString();
            return false;
        }
    }
    return true;
}

} // namespace classroom
