/*
 * Groups collected results into one row per pupil, sums up each pupil's results per game mode, and
 * orders the rows for display. Texts for a single result come from the layout found for its
 * record's mode, so titles and grades follow the game. pupilRows does the grouping and ends by
 * calling sortRows with the default key; sortRows can then be called again on the same rows with
 * another key. Name comparisons share one French collator, and names also settle ties in the other
 * columns.
 */
#include "classroom/class_table.h"

#include "accounts/system_gestion_compte.h"
#include "ui/game_info.h"

#include <QCollator>

#include <algorithm>
#include <functional>
#include <map>

namespace classroom {

namespace {
// A record read back always has its layout: the reader refuses a mode without one.
QString shown(const qr::Record& r, std::function<QString(const RecordValues&)> RecordLayout::*what) {
    // `what` picks which function of the layout to call. The second test matters because calling
    // an empty std::function throws; a layout without that function gives an empty text instead.
    const RecordLayout* l = recordLayout(qr::modeOf(r));
    return l && l->*what ? (l->*what)(r.values) : QString();
}
} // namespace

QString resultTitle(const qr::Record& r) {
    return shown(r, &RecordLayout::title);
}

QString gameName(const qr::Record& r) {
    const RecordLayout* l = recordLayout(qr::modeOf(r));
    return l ? l->name : QString();
}

QString resultLine(const qr::Record& r) {
    return SystemGestionCompte::displayName(qr::nomOf(r)) + QLatin1Char(' ') +
           SystemGestionCompte::displayName(qr::prenomOf(r)) + QStringLiteral(" — ") + resultTitle(r) +
           QStringLiteral(" — ") + qr::numberText(qr::scoreOf(r)) + QStringLiteral(" points");
}

QString gradeText(const qr::Record& r) {
    return shown(r, &RecordLayout::grade);
}

GameColumn PupilRow::game(int mode) const {
    auto it = games.find(mode);
    return it == games.end() ? GameColumn{} : it->second;
}

QDate resultDate(const qr::Record& r) {
    // Text that does not fit the pattern gives an invalid date, which compares lower than any
    // valid one, so such a result lands after the dated ones when sorting latest first.
    return QDate::fromString(qr::dateOf(r), QStringLiteral("dd/MM/yyyy"));
}

namespace {
QCollator& nameCollator() {
    // Built on the first call and reused, since a sort compares names many times. Numeric mode
    // puts "Groupe 2" before "Groupe 10".
    static QCollator c = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return c;
}

int compareNames(const PupilRow& a, const PupilRow& b) {
    if (int c = nameCollator().compare(SystemGestionCompte::displayName(a.nom),
                                       SystemGestionCompte::displayName(b.nom)))
        return c;
    if (int c = nameCollator().compare(SystemGestionCompte::displayName(a.prenom),
                                       SystemGestionCompte::displayName(b.prenom)))
        return c;
    // Two spellings that collate alike still keep one order.
    return QString::compare(a.nom + a.prenom, b.nom + b.prenom);
}

// How a grade compares: the share of right answers, else the text.
double gradeValue(const QString& grade) {
    // "07 / 10" gives 0.7. Without a positive total the first word is read as a number: "12
    // points" gives 12, "7 / 0" gives 7, and a word that is no number gives 0.
    const QStringList parts = grade.split(QStringLiteral(" / "));
    if (parts.size() == 2 && parts.at(1).toDouble() > 0)
        return parts.at(0).toDouble() / parts.at(1).toDouble();
    return grade.section(QLatin1Char(' '), 0, 0).toDouble();
}
} // namespace

QList<PupilRow> pupilRows(const QList<ClassResult>& results) {
    std::map<QString, PupilRow> byName;
    for (const ClassResult& r : results) {
        // The lookup creates the row at the pupil's first result. Spellings with the same key
        // share it, and the names are overwritten on each pass, so the list must come in
        // collection order for the last ones to win.
        PupilRow& row = byName[pupilKey(qr::nomOf(r.record), qr::prenomOf(r.record))];
        // The names of the last result collected.
        row.nom = qr::nomOf(r.record);
        row.prenom = qr::prenomOf(r.record);
        row.results.append(r);
    }
    QList<PupilRow> rows;
    for (auto& [name, row] : byName) {
        // Latest first: by the date the code carries, then by the order collected.
        std::stable_sort(row.results.begin(), row.results.end(),
                         [](const ClassResult& a, const ClassResult& b) {
                             const QDate da = resultDate(a.record), db = resultDate(b.record);
                             if (da != db) return da > db;
                             return a.order > b.order;
                         });
        for (const ClassResult& r : row.results) {
            // The results are already sorted, so the first one met for a mode is its latest and
            // supplies the date and grade. With 830 as the latest score and 900 before it, the
            // column ends with best 900, count 2 and the grade of the 830.
            GameColumn& g = row.games[qr::modeOf(r.record)];
            const double score = qr::scoreOf(r.record);
            if (g.count == 0) {
                g.best = score;
                g.lastDate = resultDate(r.record);
                g.lastGrade = gradeText(r.record);
            }
            g.best = std::max(g.best, score);
            ++g.count;
        }
        rows.append(row);
    }
    // The map is ordered by key, not by French collation, so the rows still need sorting; an empty
    // key means by name, ascending.
    sortRows(rows, {});
    return rows;
}

void sortRows(QList<PupilRow>& rows, const SortKey& key) {
    auto less = [&](const PupilRow& a, const PupilRow& b) {
        const GameColumn ga = a.game(key.mode), gb = b.game(key.mode);
        // A pupil who has not played that game comes after the others, whichever the direction.
        if (key.column != SortKey::Column::Name && (ga.count == 0) != (gb.count == 0)) return gb.count == 0;
        int c = 0;
        switch (key.column) {
        case SortKey::Column::Name:
            c = compareNames(a, b);
            break;
        case SortKey::Column::Count:
            c = ga.count - gb.count;
            break;
        case SortKey::Column::Best:
            // Gives 1, 0 or -1 without subtracting, so a difference below 1 is not lost in the
            // conversion to int.
            c = (ga.best > gb.best) - (ga.best < gb.best);
            break;
        case SortKey::Column::LastDate:
            c = (ga.lastDate > gb.lastDate) - (ga.lastDate < gb.lastDate);
            break;
        case SortKey::Column::LastGrade: {
            const double va = gradeValue(ga.lastGrade), vb = gradeValue(gb.lastGrade);
            c = (va > vb) - (va < vb);
            break;
        }
        }
        // Only the column's result is reversed. Negating the final answer instead would make equal
        // rows each come before the other, which std::stable_sort does not allow; this way ties
        // stay in ascending name order in both directions.
        if (key.descending) c = -c;
        if (c) return c < 0;
        return compareNames(a, b) < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), less);
}

} // namespace classroom
