/*
 * Describes the game to the rest of the program as data and small functions. targetNumberInfo
 * gathers the menu texts, the picture and the score pages, and the score pages in turn carry the
 * layout of the results record. qrRecordNC builds the values of such a record, under the same
 * field keys that the layout reads.
 */
#include "games/target_number/target_number_info.h"

#include "accounts/my_pages.h"
#include "games/target_number/target_number_rules.h"
#include "ui/game_pictures.h"
#include "ui/palette.h"

namespace {

using F = RecordField;

RecordLayout recordLayoutNC() {
    RecordLayout r;
    // The last three fields are the ones qrRecordNC fills; a field renamed or removed there has to
    // change here too.
    r.fields = {F::Marker, F::Mode, F::Nom, F::Prenom, F::Date, F::Level, F::DelaiShown, F::Score};
    r.name = QStringLiteral("Nombre cible");
    r.title = [](const RecordValues& v) {
        return QStringLiteral("Nombre cible niveau ") + v.value(F::Level);
    };
    r.grade = [](const RecordValues& v) { return QStringLiteral("niv. ") + v.value(F::Level); };
    r.detail = [](const RecordValues& v) {
        return QStringLiteral("Niveau %1 · délai %2").arg(v.value(F::Level), v.value(F::DelaiShown));
    };
    return r;
}

// The score column is 3 because a row's cells count from 0: date, level, delay, score.
ScoreGame scoreGameNC() {
    using namespace mypages;
    // Mode, number, history columns, score column, title, colour; the chart keeps its own line.
    ScoreGame s{QStringLiteral("NC"),           target_number::kGameNumberNC, 4, 3,
                QStringLiteral("Nombre cible"), assets::palette::wrongText};
    s.chart = {QColor(0x5D, 0x58, 0x6E), QColor(0xCA, 0x70, 0xC6)};
    s.badges = {QStringLiteral("nc"), target_number::scoreBadgeLabelsNC(), target_number::badgeGoalsNC()};
    s.columns = {{60, QStringLiteral("N°")},
                 {200, QStringLiteral("Date")},
                 {150, QStringLiteral("Niveau")},
                 {200, QStringLiteral("Délai bonus")},
                 {250, QStringLiteral("Score")}};
    s.cells = [](const QJsonValue& row) {
        auto c = [&](int i) { return cellText(column(row, i)); };
        // Four cells stand against five headings: the cells start at the date, and the number
        // heading has none here.
        return QStringList{c(0), c(1), c(2), c(3)};
    };
    s.infoLine = [](const QJsonValue& row) {
        auto c = [&](int i) { return cellText(column(row, i)); };
        return QStringLiteral("Date : ") + c(0) + QStringLiteral("  -  Niveau : ") + c(1) +
               QStringLiteral("  -  Délai Bonus : ") + c(2) + QStringLiteral("  -  Score :  ") + c(3) +
               QStringLiteral(" points.");
    };
    s.record = recordLayoutNC();
    return s;
}

} // namespace

GameInfo targetNumberInfo() {
    GameInfo g;
    g.duo = false;
    g.title = QStringLiteral("Nombre cible");
    g.subtitle = QStringLiteral("Trouve les bons facteurs");
    g.colour = assets::palette::answer;
    // The outline and the fills both pass 2, which must stay the same in the two calls for them to
    // belong to one picture.
    g.outline = [] { return assets::gameOutline(2); };
    g.fills = [](engine::Clip* c, int frame) { assets::addGameFills(c, 2, frame); };
    g.scores = scoreGameNC();
    return g;
}

namespace target_number {

// The level is passed as a number and turned into text here, while the delay and the score arrive
// already formatted and are stored as they are.
qr::Record qrRecordNC(int level, const QString& delai, const QString& score) {
    return qr::Record{kGameNumberNC,
                      {{F::Level, QString::number(level)}, {F::DelaiShown, delai}, {F::Score, score}}};
}

} // namespace target_number
