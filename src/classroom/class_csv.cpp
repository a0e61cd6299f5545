#include "classroom/class_csv.h"

#include "accounts/system_gestion_compte.h"

#include "classroom/class_table.h"

#include <QSaveFile>
#include <QStringList>

namespace classroom {

namespace {

// A field as a spreadsheet reads it back: quoted when it holds a separator, a quote or a
// line break; a text that would start a formula is kept as text.
QString field(QString s) {
    if (!s.isEmpty() && QStringLiteral("=+-@\t\r").contains(s.at(0))) s.prepend(QLatin1Char('\''));
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')) ||
        s.contains(QLatin1Char('\r'))) {
        s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        s = QLatin1Char('"') + s + QLatin1Char('"');
    }
    return s;
}

// A number of ours, negative or not, is never taken for a formula.
QString number(double v) {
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

const char* const kGames[3] = {"Tables", "Nombre cible", "Dominos"};

} // namespace

QByteArray resultsCsv(const QList<ClassResult>& results) {
    QList<QStringList> rows{{"Nom", "Prénom", "Jeu", "Date", "Score", "Note", "Tables", "Questions", "Délai",
                             "Calculs", "Niveau", "Dominos", "Essais"}};
    for (const PupilRow& p : pupilRows(results)) {
        for (const ClassResult& r : p.results) {
            QStringList row{field(SystemGestionCompte::displayName(p.nom)),
                            field(SystemGestionCompte::displayName(p.prenom)),
                            QString::fromUtf8(kGames[qr::modeOf(r.record) - 1]), qr::dateOf(r.record),
                            number(qr::scoreOf(r.record))};
            if (const auto* t = std::get_if<qr::TablesRecord>(&r.record))
                row << t->note << field(qr::tablesText(t->tables)) << QString::number(t->nbQuestions)
                    << (t->delai >= 25 ? QStringLiteral("Aucun") : QStringLiteral("%1 s").arg(t->delai))
                    << QString::number(qr::calculationKind(t->arrayTypeT)) << QString() << QString()
                    << QString();
            else if (const auto* n = std::get_if<qr::NombreCibleRecord>(&r.record))
                row << QString() << QString() << QString() << n->delai << QString()
                    << QString::number(n->level) << QString() << QString();
            else if (const auto* d = std::get_if<qr::DominosRecord>(&r.record))
                row << QString() << field(qr::tablesText(d->tables)) << QString() << QString() << QString()
                    << QString() << QString::number(d->nbDominos) << QString::number(d->nbEssais);
            rows << row;
        }
    }
    return csv(rows);
}

QByteArray pupilsCsv(const QList<ClassResult>& results) {
    QStringList header{"Nom", "Prénom"};
    for (const char* g : kGames)
        for (const char* what : {"résultats", "meilleur score", "dernière date", "dernière note"})
            header << QString::fromUtf8(g) + QLatin1Char(' ') + QString::fromUtf8(what);
    QList<QStringList> rows{header};
    for (const PupilRow& p : pupilRows(results)) {
        QStringList row{field(SystemGestionCompte::displayName(p.nom)),
                        field(SystemGestionCompte::displayName(p.prenom))};
        for (const GameColumn& g : p.games) {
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
    if (base.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) base.chop(4);
    return base + QStringLiteral("-eleves.csv");
}

bool exportCsv(const QList<ClassResult>& results, const QString& path, QString* error) {
    const QList<std::pair<QString, QByteArray>> files{{path, resultsCsv(results)},
                                                      {pupilsPathFor(path), pupilsCsv(results)}};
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
