/*
 * Turns a game's results into one line of ";"-separated fields, and such a line back into a
 * Record. Both directions follow the layout registered for the mode, so the order of the fields is
 * decided there alone. The writer sets the marker and the mode and normalises the score. The
 * reader checks marker, mode, number of fields, names, date and score, then the remaining fields,
 * and stops at the first fault with a reason in French.
 */
#include "games/common/qr_record.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qr {

// Works on a sorted copy, leaving the caller's order alone. Duplicates are kept, and tablesOf()
// would refuse them on reading.
QString tablesText(const QList<int>& tables) {
    QList<int> sorted = tables;
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int t : sorted)
        parts << QString::number(t);
    return parts.join(QLatin1Char(','));
}

// value() gives 0 for a missing entry, so a short list is accepted. With neither kind on the
// result is 1, as for direct only.
int calculationKind(const QList<int>& arrayTypeT) {
    const bool direct = arrayTypeT.value(0) != 0;
    const bool gap = arrayTypeT.value(1) != 0;
    if (direct && gap) return 3;
    return gap ? 2 : 1;
}

QString numberText(double v) {
    if (!std::isfinite(v)) return QStringLiteral("0");
    // Whole values go through qint64 to avoid an exponent or a decimal point; this also makes
    // negative zero plain "0". The bound keeps the cast within range.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

double readNumber(const QString& shown) {
    QString digits = shown;
    // A panel may space the thousands (also with no-break spaces).
    digits.remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
    // Only the start of the text has to be a number: "850 pts" loses its space and still reads
    // 850, while text before the digits gives 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d+)?")).match(digits);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

const QList<Field>& layout(int mode) {
    // The function returns a reference, so the empty list must outlive the call.
    static const QList<Field> none;
    const RecordLayout* l = recordLayout(mode);
    return l ? l->fields : none;
}

// Works on a copy of the values, where the marker and mode replace whatever the caller put there.
// A field of the layout without a value is written empty, which keeps the positions. Values are
// joined as they are: one holding ";" would add a field and read() would refuse the count. An
// unregistered mode gives an empty line.
QString record(const Record& r) {
    RecordValues values = r.values;
    values.insert(Field::Marker, QString::fromLatin1(kMarker));
    values.insert(Field::Mode, QString::number(r.mode));
    values.insert(Field::Score, numberText(readNumber(r.value(Field::Score))));
    QStringList fields;
    for (Field f : layout(r.mode))
        fields << values.value(f);
    return fields.join(QLatin1Char(';'));
}

int modeOf(const Record& r) {
    return r.mode;
}

// `r` is taken by value, so the caller's record keeps its own names and date.
QString record(Record r, const QString& nom, const QString& prenom, const QString& date) {
    r.values.insert(Field::Nom, nom);
    r.values.insert(Field::Prenom, prenom);
    r.values.insert(Field::Date, date);
    return record(r);
}

// ------------------------------------------------------------------ reading back

namespace {

// A whole number as the writer writes it: no sign, no leading zero.
std::optional<int> wholeNumber(const QString& s, int max = 1000000000) {
    // At most ten digits, which fit a qint64; the comparison with max then comes before the
    // narrowing to int.
    static const QRegularExpression re(QStringLiteral("^(0|[1-9][0-9]{0,9})$"));
    if (!re.match(s).hasMatch()) return std::nullopt;
    const qint64 v = s.toLongLong();
    if (v > max) return std::nullopt;
    return int(v);
}

// Accepts 2 to 13 in strictly ascending order: "2,5,7" passes, "5,2" and "2,2" do not. An empty
// text splits into one empty part and is refused too.
std::optional<QList<int>> tablesOf(const QString& s) {
    QList<int> tables;
    for (const QString& part : s.split(QLatin1Char(','))) {
        const auto t = wholeNumber(part, 13);
        if (!t || *t < 2 || (!tables.isEmpty() && *t <= tables.last())) return std::nullopt;
        tables << *t;
    }
    return tables;
}

// Format characters are looked for as well as control characters, since they are invisible in a
// name.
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

// Whether a field holds what its kind of value may hold. The names, the date
// and the score are checked before the others, whatever their place.
bool fieldIsRight(Field f, const QString& v) {
    switch (f) {
    case Field::NbQuestions: {
        const auto nb = wholeNumber(v, 40);
        // Tens from 10 to 40: 30 passes, 35 fails the remainder, and 50 is already stopped by the
        // maximum.
        return nb && *nb >= 10 && *nb % 10 == 0;
    }
    case Field::Delai: {
        const auto delai = wholeNumber(v, 25);
        return delai && *delai >= 5 && *delai % 5 == 0;
    }
    case Field::Tables:
        return tablesOf(v).has_value();
    case Field::Kind: {
        const auto kind = wholeNumber(v, 3);
        return kind && *kind >= 1;
    }
    case Field::Note: {
        static const QRegularExpression noteRe(QStringLiteral("^([0-9]{2}) / ([1-9][0-9]*)$"));
        return noteRe.match(v).hasMatch();
    }
    case Field::Level: {
        const auto level = wholeNumber(v, 2);
        return level && *level >= 1;
    }
    case Field::DelaiShown: {
        // The unit is cut off before the number is read: "12 s" leaves "12", while "12" alone is
        // refused.
        const auto seconds = v.endsWith(QLatin1String(" s")) ? wholeNumber(v.chopped(2), 3600) : std::nullopt;
        return seconds && *seconds >= 1;
    }
    case Field::NbDominos: {
        const auto nb = wholeNumber(v, 18);
        return nb && (*nb == 10 || *nb == 14 || *nb == 18);
    }
    case Field::NbEssais: {
        const auto essais = wholeNumber(v, 100000);
        return essais && *essais >= 1;
    }
    // Marker, mode, names, date and score end here; read() has checked them before calling.
    default:
        return true;
    }
}

} // namespace

Reading read(const QString& text) {
    QString line = text;
    // Removed before trimming, because trimmed() takes off white space only and the mark is not
    // white space.
    if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    line = line.trimmed();
    if (line.isEmpty()) return refuse(QStringLiteral("ligne vide"));
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.value(0) != QLatin1String(kMarker))
        return refuse(QStringLiteral("pas un résultat de Kalkora (repère absent)"));
    const auto mode = wholeNumber(f.value(1), 9);
    // A mode that does not parse looks up layout 0. The later uses of *mode rely on that layout
    // being empty, so 0 must not be registered as a game.
    const QList<Field>& fields = layout(mode.value_or(0));
    if (fields.isEmpty()) return refuse(QStringLiteral("jeu inconnu : « %1 »").arg(f.value(1).left(10)));
    // Has to precede the loop below, which pairs fields and values by position with at().
    if (f.size() != fields.size())
        return refuse(QStringLiteral("%1 champs au lieu de %2").arg(f.size()).arg(fields.size()));

    RecordValues v;
    for (int i = 0; i < fields.size(); ++i)
        v.insert(fields.at(i), f.at(i));
    auto bad = [&](Field field) {
        return refuse(QStringLiteral("%1 ne va pas : « %2 »").arg(fieldName(field), v.value(field).left(20)));
    };

    for (Field name : {Field::Nom, Field::Prenom}) {
        const QString n = v.value(name);
        // Trimming serves the test only; the name is stored with its spaces. 60 characters pass,
        // 61 do not.
        if (n.trimmed().isEmpty() || n.size() > kMaxNameLength || hasControl(n)) return bad(name);
    }
    // The pattern fixes the number of digits and QDate checks the calendar: 31/02 of any year fits
    // the pattern but is refused.
    static const QRegularExpression dateRe(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    if (!dateRe.match(v.value(Field::Date)).hasMatch() ||
        !QDate::fromString(v.value(Field::Date), QStringLiteral("dd/MM/yyyy")).isValid())
        return bad(Field::Date);
    // A score as numberText writes it: a game's rules might end below zero or between two
    // whole numbers, so a sign and a fraction are read too.
    static const QRegularExpression scoreRe(QStringLiteral("^-?(0|[1-9][0-9]{0,12})(\\.[0-9]*[1-9])?$"));
    // Only the one spelling of a number is accepted: "12.5" passes, "12.50", "012" and "-0" do
    // not.
    if (!scoreRe.match(v.value(Field::Score)).hasMatch() || v.value(Field::Score) == QLatin1String("-0"))
        return bad(Field::Score);
    for (Field field : fields)
        if (!fieldIsRight(field, v.value(field))) return bad(field);
    const RecordLayout* l = recordLayout(*mode);
    // A layout may add a check across fields. It runs last, on values that are each well formed,
    // and returns the field to blame.
    if (l->wrongField)
        if (const auto wrong = l->wrongField(v)) return bad(*wrong);
    // The mode travels in Record::mode, and record() puts both fields back when writing.
    v.remove(Field::Marker);
    v.remove(Field::Mode);
    return Reading{Record{*mode, v}, {}};
}

QString nomOf(const Record& r) {
    return r.value(Field::Nom);
}
QString prenomOf(const Record& r) {
    return r.value(Field::Prenom);
}
QString dateOf(const Record& r) {
    return r.value(Field::Date);
}
double scoreOf(const Record& r) {
    return readNumber(r.value(Field::Score));
}

} // namespace qr
