/*
 * Builds the text of a results code from one game's record, with the conversions its fields need.
 * Each typed record() lists its own values in a fixed order and hands them to join(), which puts
 * the five common fields in front. The four-argument record() writes names and date into a copy,
 * then lets the variant's type choose the overload.
 */
#include "games/common/qr_record.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qr {

QString tablesText(const QList<int>& tables) {
    // Sorts a copy, so the caller's order stays; a table listed twice is written twice.
    QList<int> sorted = tables;
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int t : sorted)
        parts << QString::number(t);
    return parts.join(QLatin1Char(','));
}

int calculationKind(const QList<int>& arrayTypeT) {
    // value() reads 0 past the end, so a short or empty list counts as direct only, and so does
    // (0,0).
    const bool direct = arrayTypeT.value(0) != 0;
    const bool gap = arrayTypeT.value(1) != 0;
    if (direct && gap) return 3;
    return gap ? 2 : 1;
}

QString numberText(double v) {
    // NaN and infinity must be caught before the cast to qint64, which is undefined for them.
    if (!std::isfinite(v)) return QStringLiteral("0");
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

double readNumber(const QString& shown) {
    QString digits = shown;
    // A panel may space the thousands (also with no-break spaces).
    digits.remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
    // There is no end anchor, so text after the number is ignored: "1 250 pts" loses its spaces
    // and reads 1250, while "3,5" reads 3.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d+)?")).match(digits);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

namespace {
QString join(int mode, const QString& nom, const QString& prenom, const QString& date,
             const QStringList& rest) {
    QStringList fields{QString::fromLatin1(kMarker), QString::number(mode), nom, prenom, date};
    fields << rest;
    return fields.join(QLatin1Char(';'));
}
} // namespace

QString record(const TablesRecord& r) {
    return join(kModeTables, r.nom, r.prenom, r.date,
                {QString::number(r.nbQuestions), QString::number(r.delai), tablesText(r.tables),
                 QString::number(calculationKind(r.arrayTypeT)), r.note, numberText(r.score)});
}

QString record(const NombreCibleRecord& r) {
    return join(kModeNombreCible, r.nom, r.prenom, r.date,
                {QString::number(r.level), r.delai, numberText(readNumber(r.score))});
}

QString record(const DominosRecord& r) {
    return join(kModeDominos, r.nom, r.prenom, r.date,
                {tablesText(r.tables), QString::number(r.nbDominos), QString::number(r.nbEssais),
                 numberText(readNumber(r.score))});
}

int modeOf(const Record& r) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The last branch takes whatever is not named above it, so a new type in Record needs
            // its own test here.
            if constexpr (std::is_same_v<T, NombreCibleRecord>)
                return kModeNombreCible;
            else if constexpr (std::is_same_v<T, DominosRecord>)
                return kModeDominos;
            else
                return kModeTables;
        },
        r);
}

QString record(Record r, const QString& nom, const QString& prenom, const QString& date) {
    return std::visit(
        [&](auto& v) {
            v.nom = nom;
            v.prenom = prenom;
            v.date = date;
            return record(v);
        },
        r);
}

} // namespace qr
