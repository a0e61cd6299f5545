/*
 * Shows a pupil's stored results on two pages, scores and badges, and turns stored JSON values
 * into the texts they print. Opening a page reads the account data into records, keyed by game
 * mode, and writes it into clips found by name in the tree the page factories built. From the
 * scores overview, a game's button moves the same page to a detail frame with chart, table and an
 * info line refreshed by the clock. Closing takes down whatever tick, scroller and connections the
 * page used before its clips are destroyed; the exit methods then rebuild the menu.
 */
#include "accounts/my_pages.h"

#include "accounts/my_pages_assets.h"
#include "accounts/my_progress.h"
#include "engine/clip.h"
#include "engine/line_chart.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/air_scroll.h"
#include "shell/app.h"
#include "ui/badges.h"
#include "ui/game_info.h"
#include "ui/palette.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

using engine::Clip;
using engine::LineChart;
using engine::TextField;

namespace mypages {

QString cellText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The finite test and the 1e15 bound come before the cast, because converting a double
        // outside the range of qint64 is undefined. 12.0 gives "12"; 12.5 falls through to the
        // general format, which keeps six significant digits.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d);
    }
    return {};
}

double cellNumber(const QJsonValue& v) {
    if (v.isDouble()) return std::isfinite(v.toDouble()) ? v.toDouble() : 0;
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0;
    }
    return 0;
}

QJsonValue column(const QJsonValue& row, int i) {
    if (!row.isArray()) return QJsonValue(QJsonValue::Undefined);
    const QJsonArray r = row.toArray();
    // An index outside the row gives Undefined, which cellText shows as "" and cellNumber reads as
    // 0, so callers need no length check of their own.
    return i >= 0 && i < r.size() ? r.at(i) : QJsonValue(QJsonValue::Undefined);
}

QString tablesText(const QJsonValue& tables) {
    if (!tables.isArray()) return cellText(tables);
    // The games store the chosen tables as a list of numbers; an element that reads as
    // nothing (a list, null, an empty text) is left out rather than shown as an empty place.
    QStringList parts;
    for (const QJsonValue& t : tables.toArray()) {
        if (!t.isDouble() && !t.isString()) continue;
        const QString part = cellText(t);
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QLatin1Char(','));
}

QString tablesShort(const QJsonValue& tables) {
    const QString text = tablesText(tables);
    QList<int> numbers;
    // An empty text splits into one empty part, which fails to parse, so it comes back unchanged.
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok) return text;
        numbers << n;
    }
    QStringList out;
    // i is the start of a run and j its last element. For 2,3,4,5,7,9 the first run ends at j = 3
    // and gives "2 à 5"; 7 and 9 are then runs of one. The stored order is kept, so 3,2 is two
    // runs.
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        // A run of two stays as two numbers: "2,3" is shorter than "2 à 3".
        if (j - i >= 2) {
            out << QStringLiteral("%1 à %2").arg(numbers[i]).arg(numbers[j]);
        } else {
            for (qsizetype k = i; k <= j; ++k)
                out << QString::number(numbers[k]);
        }
        i = j + 1;
    }
    return out.join(QLatin1Char(','));
}

QString delaiTableText(const QJsonValue& delai) {
    const double d = cellNumber(delai);
    // The limit is strict: 24 reads "24 s" and 25 reads "Illimité". A numeric text goes through
    // cellNumber first, so "10" reads "10 s".
    if (d < 25) return cellText(QJsonValue(d)) + QStringLiteral(" s");
    return QStringLiteral("Illimité");
}

QString typeCalculText(const QJsonValue& kind) {
    switch (int(cellNumber(kind))) {
    case 1:
        return QStringLiteral("Directs");
    case 2:
        return QStringLiteral("À trous");
    case 3:
        return QStringLiteral("Directs / À trous");
    default:
        return {};
    }
}

bool badgeWon(const QJsonArray& badges, int p) {
    // Only a number says won; a missing element or a value of another type is not won.
    if (p < 1 || p >= badges.size()) return false;
    // Badge p sits at index p, so element 0 is no badge and eight badges need a list of nine.
    // Unlike cellNumber, a numeric text does not count here.
    const QJsonValue v = badges.at(p);
    return v.isDouble() && v.toDouble() != 0;
}

} // namespace mypages

namespace {

const QColor kInviteColour(0xA0, 0xAC, 0xCE);

// Both rectangles repeat the chart and table numbers of the page factory, which draws the wells
// behind them. Change the two places together, or the chart and the scrolling window leave their
// backgrounds.
constexpr QRectF kChartRect(-430, -200, 860, 150);
constexpr QRectF kTableView(-430, 58.5, 860, 300);

TextField* field(Clip* page, const QString& path) {
    return page ? page->childAs<TextField>(path) : nullptr;
}

} // namespace

MyPages::GameRecord MyPages::record(const QString& mode) const {
    // Looks up with find rather than operator[], so asking for a mode that has not been loaded
    // returns an empty record without adding one to the map.
    auto it = records.find(mode);
    return it == records.end() ? GameRecord{} : it->second;
}

MyPages::MyPages(App& app) : app_(app) {}

MyPages::~MyPages() {
    // The tick's callback captures this, so it has to be cancelled before the object goes.
    stopInfo();
    releaseScores();
    releaseBadges();
}

void MyPages::placePage(Clip* page) {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The smaller of the two ratios keeps the whole page on the stage: with 0.8 for the height and
    // 1.0 for the width, both axes are scaled by 0.8. The page is drawn around its origin, hence
    // the position at the stage's centre.
    page->setScaleXY(std::min(H / assets::kMyPageH, W / assets::kMyPageW));
    page->setPos(W / 2, H / 2);
    app_.root()->addChild(page);
}

void MyPages::rebuildMenu() {
    app_.rebuildMenu();
}

// ------------------------------------------------------------------ My scores

void MyPages::afficheMesScores() {
    // Leaving the menu is kept out of chargeMesScores, which also runs when one page replaces
    // another or the detail returns to the overview.
    app_.leaveMenu();
    chargeMesScores();
}

void MyPages::chargeMesScores() {
    if (mesScores) fermeScores(); // never two pages at once
    // Read once a page: the info line looks its game up on every tick.
    scoreGames_ = app_.scoreGames();
    const std::vector<const ScoreGame*>& games = scoreGames_;
    auto* page = assets::makeMesScores(games);
    mesScores = page;
    placePage(page);

    // Each connection is kept so that releaseScores can cut it before the page is destroyed.
    auto on = [&](const char* name, auto fn) {
        if (Clip* bt = engine::need(page, QString::fromLatin1(name)))
            scoresConnections_.push_back(connect(bt, &Clip::clicked, this, fn));
    };
    on("bt03", [this] {
        // Tested before closing: without an account page to open, the scores page stays where it
        // is.
        if (!chargeMonCompte_) return;
        fermeScores();
        chargeMonCompte_();
    });
    on("bt02", [this] {
        fermeScores();
        chargeMesBadges();
    });
    on("bt04", [this] {
        fermeScores();
        app_.myProgress().chargeMesProgres();
    });
    on("btQuitter", [this] { exitMesScores(); });
    if (Clip* h = page->child(QStringLiteral("clipScores"))) h->gotoFrame(2);
    page->gotoFrame(1);

    SystemGestionCompte& sgc = app_.sgc();
    // g counts from 1 because the factory numbers its clips that way: ex1 and btE1 belong to
    // games[0].
    for (int g = 1; g <= int(games.size()); ++g) {
        const QString& mode = games[g - 1]->mode;
        GameRecord& r = records[mode];
        r.scores = sgc.getScores(mode);
        const QJsonArray& h = r.scores;
        const QString ex = QStringLiteral("ex%1.").arg(g);
        // Row 0 of a history is not a game; games start at row 1. A list of four elements
        // therefore shows "3" games played, and a list of one means none.
        if (h.size() > 1) {
            r.best = sgc.getBestScores(mode);
            r.worst = sgc.getWorstScores(mode);
            // The order must follow the five captions in makeMesScores: games played, first game,
            // best, worst, average.
            const QString values[] = {QString::number(h.size() - 1),
                                      mypages::cellText(mypages::column(h.at(1), 0)),
                                      mypages::cellText(r.best.score), mypages::cellText(r.worst.score),
                                      QString::number(sgc.getMoyenneScores(mode))};
            for (int i = 0; i < 5; ++i)
                if (auto* tf = field(page, ex + QStringLiteral("tf%1").arg(i + 1))) tf->setText(values[i]);
        } else {
            // Records outlive the page, so results from an earlier load are cleared here. The text
            // fields keep the "0" and "-" they were built with.
            r.best = ScoreAndDate{};
            r.worst = ScoreAndDate{};
        }
        if (Clip* bt = page->child(QStringLiteral("btE%1").arg(g)))
            exConnections_.push_back(connect(bt, &Clip::clicked, this, [this, g] { goEx(g); }));
    }
}

void MyPages::goEx(int game) {
    if (!mesScores || game < 1 || game > int(scoreGames_.size())) return;
    // Only the overview's buttons are cut; the tabs and the close button go on working in the
    // detail. Going back builds a new page with new buttons, so these are not needed again.
    for (auto& c : exConnections_)
        disconnect(c);
    exConnections_.clear();
    mesScores->gotoFrame(assets::detailFrame(game));
    afficheScoresEx(game);
}

void MyPages::afficheScoresEx(int game) {
    Clip* page = mesScores;
    if (!page || game < 1 || game > int(scoreGames_.size())) return;
    const ScoreGame& g = *scoreGames_[game - 1];
    const GameRecord r = record(g.mode);
    const QJsonArray& h = r.scores;
    const ScoreAndDate& best = r.best;
    const int n = int(h.size());
    auto* alerte = page->child(QStringLiteral("alerte"));
    auto* maxLabel = field(page, QStringLiteral("maxLabel"));
    auto* minLabel = field(page, QStringLiteral("minLabel"));
    // More than two elements means at least two games, as the alert's text says. With one game the
    // alert replaces the chart, but the table below still gets its row.
    if (n > 2) {
        if (alerte) alerte->setVisible(false);
        QList<double> values;
        for (const auto& v : app_.sgc().getOnlyScores(g.mode))
            values << mypages::cellNumber(v);
        auto* c = new LineChart(QStringLiteral("chart"));
        c->setPos(kChartRect.topLeft());
        c->setSize(kChartRect.width(), kChartRect.height());
        c->setGridVisible(false);
        c->setAutoScale(false);
        c->setRange(0, mypages::cellNumber(best.score));
        if (g.chart.low.isValid()) c->setColorPair(g.chart.low, g.chart.high);
        if (g.chart.line.isValid()) c->setLineColor(g.chart.line);
        if (g.chart.dot.isValid()) c->setDotColor(g.chart.dot);
        c->setValues(values);
        c->setExtraLine(app_.sgc().getMoyenneScores(g.mode), QColor(0x9B, 0xDD, 0x40), true);
        page->addChild(c);
        chart = c;
        if (maxLabel) maxLabel->setText(mypages::cellText(best.score));
        if (minLabel) minLabel->setText(QStringLiteral("0"));
        // Cancels any earlier tick before its id is overwritten, since only one id is held and a
        // lost one could no longer be cancelled.
        stopInfo();
        infoTick_ = app_.clock().onTick([this, game] { afficheInfo(game); });
        chartEncours = game;
        // Fills the line at once instead of leaving it empty until the first tick.
        afficheInfo(game);
    } else {
        if (alerte) alerte->setVisible(true);
        if (maxLabel) maxLabel->setText(QString());
        if (minLabel) minLabel->setText(QString());
        if (auto* infos = field(page, QStringLiteral("infos"))) infos->setText(QString());
    }

    Clip* cible = page->child(QStringLiteral("cibleTab"));
    if (cible) {
        for (int i = 1; i < n; ++i) {
            Clip* row = assets::makeTab(game, g);
            // The last game goes on top: with n = 4, row 3 lands at 0, row 2 one row height lower
            // and row 1 at the bottom.
            row->setPos(0, (n - i - 1) * assets::kTabRowH);
            if (auto* tf = row->childAs<TextField>(QStringLiteral("tf0"))) tf->setText(QString::number(i));
            const QStringList cells = g.cells(h.at(i));
            // tf0 holds the game's number, so cell k goes into field k + 1.
            for (int k = 0; k < cells.size(); ++k)
                if (auto* tf = row->childAs<TextField>(QStringLiteral("tf%1").arg(k + 1)))
                    tf->setText(cells[k]);
            if (i % 2 == 0)
                if (Clip* fond = row->child(QStringLiteral("fond"))) fond->setTint(assets::palette::idle, 1);
            cible->addChild(row);
        }
        // The scroller installs nothing when the rows fit.
        if (n > 2) {
            app_.scroller().addAIRScroll(cible, kTableView, QStringLiteral("VERTICAL"), true);
            // Asks whether a scroller was really installed, so that removeScroller takes away only
            // one that this page set up.
            scrollList = app_.scroller().installed();
        }
    }

    if (Clip* bt = page->child(QStringLiteral("btRetour"))) {
        disconnect(retourConnection_);
        retourConnection_ = connect(bt, &Clip::clicked, this, [this] {
            disconnect(retourConnection_);
            fermeScores();
            chargeMesScores();
        });
    }
}

void MyPages::afficheInfo(int game) {
    auto* infos = field(mesScores, QStringLiteral("infos"));
    if (!infos || game < 1 || game > int(scoreGames_.size())) return;
    const ScoreGame& g = *scoreGames_[game - 1];
    auto it = records.find(g.mode);
    if (it == records.end()) return;
    const QJsonArray& h = it->second.scores;
    // This runs on every tick, so a missing chart simply reads as no point touched.
    const int p = chart ? chart->touchedPoint() : -1;
    // Point p belongs to row p + 1, as row 0 is not a game: touching the first point, p = 0,
    // describes row 1.
    if (p >= 0 && p + 1 < h.size()) {
        infos->setColor(g.colour);
        infos->setText(g.infoLine(h.at(p + 1)));
    } else {
        infos->setColor(kInviteColour);
        infos->setText(mypages::kInfoInvite);
    }
}

void MyPages::stopInfo() {
    // An id of 0 means that no tick is running, so a repeated call does nothing.
    if (infoTick_) app_.clock().cancel(infoTick_);
    infoTick_ = 0;
}

void MyPages::releaseScores() {
    for (auto& c : scoresConnections_)
        disconnect(c);
    for (auto& c : exConnections_)
        disconnect(c);
    scoresConnections_.clear();
    exConnections_.clear();
    disconnect(retourConnection_);
}

void MyPages::removeScroller() {
    // Both pages share the one flag, so each must remove its scroller while closing, before the
    // other page sets the flag for its own.
    if (scrollList) {
        app_.scroller().removeAIRScroll();
        scrollList = false;
    }
}

void MyPages::fermeScores() {
    // The order matters: the tick reads the page and the chart, and the scroller works on a child
    // of the page, so both stop before destroy. With no page shown, the whole method is harmless
    // to call.
    stopInfo();
    removeScroller();
    chartEncours = 0;
    releaseScores();
    if (mesScores) mesScores->destroy();
    mesScores = nullptr;
    chart = nullptr;
}

void MyPages::exitMesScores() {
    // Closing alone leaves the stage free for another page; only quitting brings the menu back.
    fermeScores();
    rebuildMenu();
}

// ------------------------------------------------------------------ My badges

void MyPages::afficheMesBadges() {
    app_.leaveMenu();
    chargeMesBadges();
}

void MyPages::chargeMesBadges() {
    if (mesBadges) fermeBadges();
    const std::vector<const ScoreGame*> games = app_.scoreGames();
    auto* page = assets::makeMesBadges(games);
    mesBadges = page;
    placePage(page);
    // This child exists only when there are more games than the card holds, so a shorter page gets
    // no scroller.
    if (Clip* list = page->child(QStringLiteral("listeBadges"))) {
        app_.scroller().addAIRScroll(list, assets::kMyBadgesView, QStringLiteral("VERTICAL"), true);
        scrollList = app_.scroller().installed();
    }
    auto on = [&](const char* name, auto fn) {
        if (Clip* bt = engine::need(page, QString::fromLatin1(name)))
            badgesConnections_.push_back(connect(bt, &Clip::clicked, this, fn));
    };
    on("bt01", [this] {
        fermeBadges();
        chargeMesScores();
    });
    on("bt03", [this] {
        if (!chargeMonCompte_) return;
        fermeBadges();
        chargeMonCompte_();
    });
    on("bt04", [this] {
        fermeBadges();
        app_.myProgress().chargeMesProgres();
    });
    on("btQuitter", [this] { exitMesBadges(); });
    if (Clip* h = page->child(QStringLiteral("clipBadges"))) h->gotoFrame(2);
    recupereInfosBadges();
}

void MyPages::recupereInfosBadges() {
    const std::vector<const ScoreGame*> games = app_.scoreGames();
    for (const ScoreGame* g : games)
        records[g->mode].badges = app_.sgc().getBadges(g->mode);
    if (!mesBadges) return;
    // Must apply the same test as makeMesBadges: past the limit the badges are children of the
    // list and their path needs its name in front, otherwise they sit directly on the page.
    const QString list =
        games.size() > size_t(assets::kMyBadgesShown) ? QStringLiteral("listeBadges.") : QString();
    for (const ScoreGame* g : games)
        for (int p = 1; p <= 8; ++p) {
            Clip* pic = engine::need(mesBadges, list + g->badges.name + QString::number(p));
            assets::showBadge(pic, p, mypages::badgeWon(records[g->mode].badges, p));
        }
}

void MyPages::releaseBadges() {
    for (auto& c : badgesConnections_)
        disconnect(c);
    badgesConnections_.clear();
}

void MyPages::fermeBadges() {
    // The scroller goes first because it is attached to a child of the page about to be destroyed.
    removeScroller();
    releaseBadges();
    if (mesBadges) mesBadges->destroy();
    mesBadges = nullptr;
}

void MyPages::exitMesBadges() {
    fermeBadges();
    rebuildMenu();
}
