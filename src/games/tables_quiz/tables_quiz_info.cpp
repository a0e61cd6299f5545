/*
 * Describes the multiplication quiz to the rest of the application: its menu entry, its score
 * table and badges, and the record that carries a result. tablesQuizInfo gathers the parts, taking
 * the table from scoreGameT and the record's reading rules from recordLayoutT. qrRecordT writes
 * the values which that layout later reads back, so the two must agree on fields and formats. The
 * history columns likewise follow the order in which historyRowT writes a row.
 */
#include "games/tables_quiz/tables_quiz_info.h"

#include "accounts/my_pages.h"
#include "games/common/qr_record.h"
#include "games/tables_quiz/tables_quiz_badges.h"
#include "ui/game_pictures.h"
#include "ui/palette.h"

namespace {

using F = RecordField;

// Used both in the score game and in the records written by qrRecordT, so the two carry the same
// game number.
constexpr int kNumberT = 1;

RecordLayout recordLayoutT() {
    RecordLayout r;
    r.fields = {F::Marker, F::Mode,   F::Nom,  F::Prenom, F::Date, F::NbQuestions,
                F::Delai,  F::Tables, F::Kind, F::Note,   F::Score};
    r.name = QStringLiteral("Tables");
    r.title = [](const RecordValues& v) { return QStringLiteral("Tables ") + v.value(F::Note); };
    r.grade = [](const RecordValues& v) { return v.value(F::Note); };
    r.detail = [](const RecordValues& v) {
        // Both values travel as text and are turned back into numbers here. A delay of 25 or more
        // reads as no limit; kind 3 is both calculations, 2 is gaps, and other values read as
        // direct.
        const int delai = v.value(F::Delai).toInt(), kind = v.value(F::Kind).toInt();
        return QStringLiteral("Tables %1 · %2 questions · %3 · calculs %4")
            .arg(v.value(F::Tables), v.value(F::NbQuestions),
                 delai >= 25 ? QStringLiteral("sans limite") : QStringLiteral("%1 s").arg(delai),
                 kind == 3   ? QStringLiteral("directs et à trou")
                 : kind == 2 ? QStringLiteral("à trou")
                             : QStringLiteral("directs"));
    };
    // The grade counts the questions asked, and the quiz takes no points away.
    r.wrongField = [](const RecordValues& v) -> std::optional<RecordField> {
        // Splits the grade as noteText writes it: "07 / 20" gives "07" and "20". The second part
        // must equal the question count and the first must not exceed it, so "07 / 20" in a record
        // of 10 questions is reported as a wrong grade. A grade without the separator has an empty
        // second part, which counts as 0.
        const QStringList note = v.value(F::Note).split(QStringLiteral(" / "));
        const int nb = v.value(F::NbQuestions).toInt();
        if (note.value(1).toInt() != nb || note.value(0).toInt() > nb) return F::Note;
        // Reached once the grade has passed, so when both fields are bad the grade is the one
        // reported.
        if (qr::readNumber(v.value(F::Score)) < 0) return F::Score;
        return std::nullopt;
    };
    return r;
}

ScoreGame scoreGameT() {
    using namespace mypages;
    // Mode, number, history columns, score column, title, colour.
    ScoreGame s{QStringLiteral("T"),   kNumberT, 7, 6, QStringLiteral("Tables de multiplication"),
                assets::palette::right};
    const QColor& green = assets::palette::right;
    s.chart = {QColor(0x50, 0x64, 0x58), green, green, green};
    s.badges = {QStringLiteral("badge"), tables_quiz::scoreBadgeLabelsT(), tables_quiz::badgeGoalsT(),
                tables_quiz::badgeGoalsNoteT()};
    // The longest table list, "2 à 4,6,7,9,10,12,13", and "Directs / À trous" fit
    // at the rows' size: a shrunk text would fall under 18 px at 1024 x 768.
    s.columns = {{46, QStringLiteral("N°")},      {128, QStringLiteral("Date")},
                 {70, QStringLiteral("Quest.")},  {80, QStringLiteral("Délai")},
                 {214, QStringLiteral("Tables")}, {172, QStringLiteral("Calculs")},
                 {80, QStringLiteral("Note")},    {70, QStringLiteral("Score")}};
    // The indexes follow historyRowT: date 0, questions 1, delay 2, tables 3, kind 4, grade 5,
    // score 6. These seven texts fill the columns after "N°", which has no text here. A change in
    // the row's order must be made here and in infoLine too.
    s.cells = [](const QJsonValue& row) {
        auto c = [&](int i) { return cellText(column(row, i)); };
        return QStringList{c(0),
                           c(1),
                           delaiTableText(column(row, 2)),
                           tablesShort(column(row, 3)),
                           typeCalculText(column(row, 4)),
                           c(5),
                           c(6)};
    };
    s.infoLine = [](const QJsonValue& row) {
        auto c = [&](int i) { return cellText(column(row, i)); };
        return QStringLiteral("Date : ") + c(0) + QStringLiteral("  -  Nb Questions : ") + c(1) +
               QStringLiteral("  -  Délai Réponse : ") + c(2) + QStringLiteral("  -  Tables Utilisées :  ") +
               tablesText(column(row, 3)) + QStringLiteral("\n") + QStringLiteral("Type(s) Calculs : ") +
               c(4) + QStringLiteral("  -  Note : ") + c(5) + QStringLiteral("  -  Score : ") + c(6) +
               QStringLiteral(" points.");
    };
    s.record = recordLayoutT();
    return s;
}

} // namespace

GameInfo tablesQuizInfo() {
    GameInfo g;
    g.duo = false;
    g.title = QStringLiteral("Tables");
    g.subtitle = QStringLiteral("Réponds avant la fin du temps");
    g.colour = assets::palette::teal;
    g.outline = [] { return assets::gameOutline(1); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 1, frame); };
    g.scores = scoreGameT();
    return g;
}

namespace tables_quiz {

qr::Record qrRecordT(int nbQuestions, int delai, const QList<int>& tables, const QList<int>& arrayTypeT,
                     const QString& note, double score) {
    // Fills the quiz's own fields; Marker, Mode, Nom, Prenom and Date also stand in the layout but
    // are not set here. The note must come already formatted, since the layout's check splits it
    // at " / ". The two calculation flags are reduced to the single kind number that the layout's
    // detail text reads.
    return qr::Record{kNumberT,
                      {{F::NbQuestions, QString::number(nbQuestions)},
                       {F::Delai, QString::number(delai)},
                       {F::Tables, qr::tablesText(tables)},
                       {F::Kind, QString::number(qr::calculationKind(arrayTypeT))},
                       {F::Note, note},
                       {F::Score, qr::numberText(score)}}};
}

} // namespace tables_quiz
