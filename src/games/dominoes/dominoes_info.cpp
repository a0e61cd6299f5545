/*
 * Builds the dominoes game's descriptive data: titles, colours, picture callbacks, score table and
 * results record. dominoesInfo embeds the result of scoreGameD, which in turn embeds that of
 * recordLayoutD. Two data shapes feed the callbacks: record values looked up by field key, which
 * qrRecordD fills under the same keys, and history rows read by position, in the order scoreRowD
 * writes them. A change to either side must be made on the other too.
 */
#include "games/dominoes/dominoes_info.h"

#include "accounts/my_pages.h"
#include "games/dominoes/dominoes_rules.h"
#include "ui/game_pictures.h"
#include "ui/palette.h"

namespace {

using F = RecordField;

// The singular depends on the exact text "1"; any other text, "0" included, takes the plural.
QString triesText(const QString& essais) {
    return essais == QLatin1String("1") ? QStringLiteral("1 essai") : essais + QStringLiteral(" essais");
}

RecordLayout recordLayoutD() {
    RecordLayout r;
    r.fields = {F::Marker, F::Mode,      F::Nom,      F::Prenom, F::Date,
                F::Tables, F::NbDominos, F::NbEssais, F::Score};
    r.name = QStringLiteral("Dominos");
    r.title = [](const RecordValues& v) { return QStringLiteral("Dominos ") + v.value(F::NbDominos); };
    r.grade = [](const RecordValues& v) { return triesText(v.value(F::NbEssais)); };
    // One arg call with three values fills all the places in a single pass, so a percent sign
    // inside a value is not taken for a place.
    r.detail = [](const RecordValues& v) {
        return QStringLiteral("Tables %1 · %2 dominos · %3")
            .arg(v.value(F::Tables), v.value(F::NbDominos), triesText(v.value(F::NbEssais)));
    };
    return r;
}

ScoreGame scoreGameD() {
    using namespace mypages;
    // Mode, number, history columns, score column, title, colour; the chart keeps its own fill.
    ScoreGame s{QStringLiteral("D"),       dominoes::kGameNumberD,    5, 4,
                QStringLiteral("Dominos"), assets::palette::highlight};
    s.chart.line = s.chart.dot = assets::palette::highlight;
    s.badges = {QStringLiteral("dt"), dominoes::scoreBadgeLabelsD(), dominoes::badgeGoalsD(),
                dominoes::badgeGoalsNoteD()};
    s.columns = {{60, QStringLiteral("N°")},      {160, QStringLiteral("Date")},
                 {330, QStringLiteral("Tables")}, {100, QStringLiteral("Dominos")},
                 {90, QStringLiteral("Essais")},  {120, QStringLiteral("Score")}};
    // Row indexes follow scoreRowD: 0 date, 1 tables, 2 dominoes, 3 tries, 4 score. Five cells
    // answer six headings, because the "N°" column has no value in the row.
    s.cells = [](const QJsonValue& row) {
        auto c = [&](int i) { return cellText(column(row, i)); };
        return QStringList{c(0), tablesShort(column(row, 1)), c(2), c(3), c(4)};
    };
    // Score (index 4) is written before tries (index 3), the reverse of the row's order.
    s.infoLine = [](const QJsonValue& row) {
        auto c = [&](int i) { return cellText(column(row, i)); };
        return QStringLiteral("Date : ") + c(0) + QStringLiteral("  -  Tables utilisées : ") +
               tablesText(column(row, 1)) + QStringLiteral("  -  Nb Dominos : ") + c(2) +
               QStringLiteral("  -  Score :  ") + c(4) + QStringLiteral(" points (") + c(3) +
               (cellNumber(column(row, 3)) == 1 ? QStringLiteral(" essai).") : QStringLiteral(" essais)."));
    };
    s.record = recordLayoutD();
    return s;
}

} // namespace

GameInfo dominoesInfo() {
    GameInfo g;
    g.duo = false;
    g.title = QStringLiteral("Dominos");
    g.subtitle = QStringLiteral("Relie calculs et résultats");
    g.colour = assets::palette::magenta;
    // The outline and the fills must name the same picture, here 3, or the colours would not match
    // the drawn shape.
    g.outline = [] { return assets::gameOutline(3); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 3, frame); };
    g.scores = scoreGameD();
    return g;
}

namespace dominoes {

qr::Record qrRecordD(const QList<int>& tables, int nbDominos, int nbEssais, const QString& score) {
    return qr::Record{kGameNumberD,
                      {{F::Tables, qr::tablesText(tables)},
                       {F::NbDominos, QString::number(nbDominos)},
                       {F::NbEssais, QString::number(nbEssais)},
                       {F::Score, score}}};
}

} // namespace dominoes
