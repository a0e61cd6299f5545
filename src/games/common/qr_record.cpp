#include "games/common/qr_record.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qr {

QString tablesText(const QList<int>& tables) {
    QList<int> sorted = tables;
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int t : sorted)
        parts << QString::number(t);
    return parts.join(QLatin1Char(','));
}

int calculationKind(const QList<int>& arrayTypeT) {
    const bool direct = arrayTypeT.value(0) != 0;
    const bool gap = arrayTypeT.value(1) != 0;
    if (direct && gap) return 3;
    return gap ? 2 : 1;
}

QString numberText(double v) {
    if (!std::isfinite(v)) return QStringLiteral("0");
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

double readNumber(const QString& shown) {
    QString digits = shown;
    // A panel may space the thousands (also with no-break spaces).
    digits.remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d+)?")).match(digits);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

namespace {

using Values = QHash<Field, QString>;

QString join(int mode, Values values) {
    values.insert(Field::Marker, QString::fromLatin1(kMarker));
    values.insert(Field::Mode, QString::number(mode));
    QStringList fields;
    for (Field f : layout(mode))
        fields << values.value(f);
    return fields.join(QLatin1Char(';'));
}

} // namespace

const QList<Field>& layout(int mode) {
    using F = Field;
    static const QList<Field> tables{F::Marker, F::Mode,   F::Nom,  F::Prenom, F::Date, F::NbQuestions,
                                     F::Delai,  F::Tables, F::Kind, F::Note,   F::Score};
    static const QList<Field> nombreCible{F::Marker, F::Mode,  F::Nom,        F::Prenom,
                                          F::Date,   F::Level, F::DelaiShown, F::Score};
    static const QList<Field> dominos{F::Marker, F::Mode,      F::Nom,      F::Prenom, F::Date,
                                      F::Tables, F::NbDominos, F::NbEssais, F::Score};
    static const QList<Field> none;
    switch (mode) {
    case kModeTables:
        return tables;
    case kModeNombreCible:
        return nombreCible;
    case kModeDominos:
        return dominos;
    default:
        return none;
    }
}

QString record(const TablesRecord& r) {
    return join(kModeTables, {{Field::Nom, r.nom},
                              {Field::Prenom, r.prenom},
                              {Field::Date, r.date},
                              {Field::NbQuestions, QString::number(r.nbQuestions)},
                              {Field::Delai, QString::number(r.delai)},
                              {Field::Tables, tablesText(r.tables)},
                              {Field::Kind, QString::number(calculationKind(r.arrayTypeT))},
                              {Field::Note, r.note},
                              {Field::Score, numberText(r.score)}});
}

QString record(const NombreCibleRecord& r) {
    return join(kModeNombreCible, {{Field::Nom, r.nom},
                                   {Field::Prenom, r.prenom},
                                   {Field::Date, r.date},
                                   {Field::Level, QString::number(r.level)},
                                   {Field::DelaiShown, r.delai},
                                   {Field::Score, numberText(readNumber(r.score))}});
}

QString record(const DominosRecord& r) {
    return join(kModeDominos, {{Field::Nom, r.nom},
                               {Field::Prenom, r.prenom},
                               {Field::Date, r.date},
                               {Field::Tables, tablesText(r.tables)},
                               {Field::NbDominos, QString::number(r.nbDominos)},
                               {Field::NbEssais, QString::number(r.nbEssais)},
                               {Field::Score, numberText(readNumber(r.score))}});
}

QString record(const Record& r) {
    return std::visit([](const auto& v) { return record(v); }, r);
}

int modeOf(const Record& r) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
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

// ------------------------------------------------------------------ reading back

namespace {

// A whole number as the writer writes it: no sign, no leading zero.
std::optional<int> wholeNumber(const QString& s, int max = 1000000000) {
    static const QRegularExpression re(QStringLiteral("^(0|[1-9][0-9]{0,9})$"));
    if (!re.match(s).hasMatch()) return std::nullopt;
    const qint64 v = s.toLongLong();
    if (v > max) return std::nullopt;
    return int(v);
}

std::optional<QList<int>> tablesOf(const QString& s) {
    QList<int> tables;
    for (const QString& part : s.split(QLatin1Char(','))) {
        const auto t = wholeNumber(part, 13);
        if (!t || *t < 2 || (!tables.isEmpty() && *t <= tables.last())) return std::nullopt;
        tables << *t;
    }
    return tables;
}

bool hasControl(const QString& s) {
    for (QChar c : s)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

QString fieldName(Field f) {
    switch (f) {
    case Field::Marker:
        return QStringLiteral("le repère");
    case Field::Mode:
        return QStringLiteral("le jeu");
    case Field::Nom:
        return QStringLiteral("le nom");
    case Field::Prenom:
        return QStringLiteral("le prénom");
    case Field::Date:
        return QStringLiteral("la date");
    case Field::NbQuestions:
        return QStringLiteral("le nombre de questions");
    case Field::Delai:
        return QStringLiteral("le délai");
    case Field::Tables:
        return QStringLiteral("la liste des tables");
    case Field::Kind:
        return QStringLiteral("le type de calculs");
    case Field::Note:
        return QStringLiteral("la note");
    case Field::Score:
        return QStringLiteral("le score");
    case Field::Level:
        return QStringLiteral("le niveau");
    case Field::DelaiShown:
        return QStringLiteral("le délai");
    case Field::NbDominos:
        return QStringLiteral("le nombre de dominos");
    case Field::NbEssais:
        return QStringLiteral("le nombre d'essais");
    }
    return {};
}

Reading refuse(const QString& reason) {
    return Reading{std::nullopt, reason};
}

} // namespace

Reading read(const QString& text) {
    QString line = text;
    if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    line = line.trimmed();
    if (line.isEmpty()) return refuse(QStringLiteral("ligne vide"));
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.value(0) != QLatin1String(kMarker))
        return refuse(QStringLiteral("pas un résultat de Kalkora (repère absent)"));
    const auto mode = wholeNumber(f.value(1), 9);
    const QList<Field>& fields = layout(mode.value_or(0));
    if (fields.isEmpty()) return refuse(QStringLiteral("jeu inconnu : « %1 »").arg(f.value(1).left(10)));
    if (f.size() != fields.size())
        return refuse(QStringLiteral("%1 champs au lieu de %2").arg(f.size()).arg(fields.size()));

    Values v;
    for (int i = 0; i < fields.size(); ++i)
        v.insert(fields.at(i), f.at(i));
    auto bad = [&](Field field) {
        return refuse(QStringLiteral("%1 ne va pas : « %2 »").arg(fieldName(field), v.value(field).left(20)));
    };

    for (Field name : {Field::Nom, Field::Prenom}) {
        const QString n = v.value(name);
        if (n.trimmed().isEmpty() || n.size() > kMaxNameLength || hasControl(n)) return bad(name);
    }
    static const QRegularExpression dateRe(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    if (!dateRe.match(v.value(Field::Date)).hasMatch() ||
        !QDate::fromString(v.value(Field::Date), QStringLiteral("dd/MM/yyyy")).isValid())
        return bad(Field::Date);
    // A score as numberText writes it: a game's rules might end below zero or between two
    // whole numbers, so a sign and a fraction are read too.
    static const QRegularExpression scoreRe(QStringLiteral("^-?(0|[1-9][0-9]{0,12})(\\.[0-9]*[1-9])?$"));
    if (!scoreRe.match(v.value(Field::Score)).hasMatch() || v.value(Field::Score) == QLatin1String("-0"))
        return bad(Field::Score);
    const double score = v.value(Field::Score).toDouble();
    const QString nom = v.value(Field::Nom), prenom = v.value(Field::Prenom), date = v.value(Field::Date);

    switch (*mode) {
    case kModeTables: {
        const auto nb = wholeNumber(v.value(Field::NbQuestions), 40);
        if (!nb || *nb < 10 || *nb % 10) return bad(Field::NbQuestions);
        const auto delai = wholeNumber(v.value(Field::Delai), 25);
        if (!delai || *delai < 5 || *delai % 5) return bad(Field::Delai);
        const auto tables = tablesOf(v.value(Field::Tables));
        if (!tables) return bad(Field::Tables);
        const auto kind = wholeNumber(v.value(Field::Kind), 3);
        if (!kind || *kind < 1) return bad(Field::Kind);
        static const QRegularExpression noteRe(QStringLiteral("^([0-9]{2}) / ([1-9][0-9]*)$"));
        const QRegularExpressionMatch m = noteRe.match(v.value(Field::Note));
        if (!m.hasMatch() || m.captured(2).toInt() != *nb || m.captured(1).toInt() > *nb)
            return bad(Field::Note);
        if (score < 0) return bad(Field::Score);
        const QList<int> type{*kind != 2 ? 1 : 0, *kind != 1 ? 1 : 0};
        return Reading{
            TablesRecord{nom, prenom, date, *nb, *delai, *tables, type, v.value(Field::Note), score}, {}};
    }
    case kModeNombreCible: {
        const auto level = wholeNumber(v.value(Field::Level), 2);
        if (!level || *level < 1) return bad(Field::Level);
        const QString shown = v.value(Field::DelaiShown);
        const auto seconds =
            shown.endsWith(QLatin1String(" s")) ? wholeNumber(shown.chopped(2), 3600) : std::nullopt;
        if (!seconds || *seconds < 1) return bad(Field::DelaiShown);
        return Reading{NombreCibleRecord{nom, prenom, date, *level, shown, v.value(Field::Score)}, {}};
    }
    default: {
        const auto tables = tablesOf(v.value(Field::Tables));
        if (!tables) return bad(Field::Tables);
        const auto nb = wholeNumber(v.value(Field::NbDominos), 18);
        if (!nb || (*nb != 10 && *nb != 14 && *nb != 18)) return bad(Field::NbDominos);
        const auto essais = wholeNumber(v.value(Field::NbEssais), 100000);
        if (!essais || *essais < 1) return bad(Field::NbEssais);
        return Reading{DominosRecord{nom, prenom, date, *tables, *nb, *essais, v.value(Field::Score)}, {}};
    }
    }
}

QString nomOf(const Record& r) {
    return std::visit([](const auto& v) { return v.nom; }, r);
}
QString prenomOf(const Record& r) {
    return std::visit([](const auto& v) { return v.prenom; }, r);
}
QString dateOf(const Record& r) {
    return std::visit([](const auto& v) { return v.date; }, r);
}
double scoreOf(const Record& r) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, TablesRecord>)
                return v.score;
            else
                return readNumber(v.score);
        },
        r);
}

} // namespace qr
