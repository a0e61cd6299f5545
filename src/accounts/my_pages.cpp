#include "accounts/my_pages.h"

#include "accounts/my_pages_assets.h"
#include "accounts/my_progress.h"
#include "engine/clip.h"
#include "engine/line_chart.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/air_scroll.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "ui/badges.h"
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
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok) return text;
        numbers << n;
    }
    QStringList out;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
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

QStringList tableCells(int game, const QJsonValue& row) {
    auto c = [&](int i) { return cellText(column(row, i)); };
    switch (game) {
    case 1:
        return {c(0),
                c(1),
                delaiTableText(column(row, 2)),
                tablesShort(column(row, 3)),
                typeCalculText(column(row, 4)),
                c(5),
                c(6)};
    case 2:
        return {c(0), c(1), c(2), c(3)};
    case 3:
        return {c(0), tablesShort(column(row, 1)), c(2), c(3), c(4)};
    default:
        return {};
    }
}

QString infoLine(int game, const QJsonValue& row) {
    auto c = [&](int i) { return cellText(column(row, i)); };
    switch (game) {
    case 1:
        return QStringLiteral("Date : ") + c(0) + QStringLiteral("  -  Nb Questions : ") + c(1) +
               QStringLiteral("  -  Délai Réponse : ") + c(2) + QStringLiteral("  -  Tables Utilisées :  ") +
               tablesText(column(row, 3)) + QStringLiteral("\n") + QStringLiteral("Type(s) Calculs : ") +
               c(4) + QStringLiteral("  -  Note : ") + c(5) + QStringLiteral("  -  Score : ") + c(6) +
               QStringLiteral(" points.");
    case 2:
        return QStringLiteral("Date : ") + c(0) + QStringLiteral("  -  Niveau : ") + c(1) +
               QStringLiteral("  -  Délai Bonus : ") + c(2) + QStringLiteral("  -  Score :  ") + c(3) +
               QStringLiteral(" points.");
    case 3:
        return QStringLiteral("Date : ") + c(0) + QStringLiteral("  -  Tables utilisées : ") +
               tablesText(column(row, 1)) + QStringLiteral("  -  Nb Dominos : ") + c(2) +
               QStringLiteral("  -  Score :  ") + c(4) + QStringLiteral(" points (") + c(3) +
               (cellNumber(column(row, 3)) == 1 ? QStringLiteral(" essai).") : QStringLiteral(" essais)."));
    default:
        return {};
    }
}

bool badgeWon(const QJsonArray& badges, int p) {
    // Only a number says won; a missing element or a value of another type is not won.
    if (p < 1 || p >= badges.size()) return false;
    const QJsonValue v = badges.at(p);
    return v.isDouble() && v.toDouble() != 0;
}

} // namespace mypages

namespace {

// The chart of each game: colour pair, line and dot colours (invalid: the chart's own).
struct ChartColours {
    QColor low, high, line, dot;
};
const ChartColours kChartColours[] = {
    {QColor(0x50, 0x64, 0x58), QColor(0x9B, 0xDD, 0x40), QColor(0x9B, 0xDD, 0x40), QColor(0x9B, 0xDD, 0x40)},
    {QColor(0x5D, 0x58, 0x6E), QColor(0xCA, 0x70, 0xC6), QColor(), QColor()},
    {QColor(), QColor(), QColor(0x5C, 0xCE, 0xFF), QColor(0x5C, 0xCE, 0xFF)},
};
const QColor kInfoColours[] = {QColor(0x9B, 0xDD, 0x40), assets::palette::wrongText,
                               QColor(0x5C, 0xCE, 0xFF)};
const QColor kInviteColour(0xA0, 0xAC, 0xCE);
const QString kModes[] = {QStringLiteral("T"), QStringLiteral("NC"), QStringLiteral("D")};
const int kDetailFrames[] = {2, 4, 5};

constexpr QRectF kChartRect(-430, -200, 860, 150);
constexpr QRectF kTableView(-430, 58.5, 860, 300);

TextField* field(Clip* page, const QString& path) {
    return page ? page->childAs<TextField>(path) : nullptr;
}

} // namespace

MyPages::MyPages(App& app) : app_(app) {}

MyPages::~MyPages() {
    stopInfo();
    releaseScores();
    releaseBadges();
}

void MyPages::placePage(Clip* page) {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    page->setScaleXY(std::min(H / assets::kMyPageH, W / assets::kMyPageW));
    page->setPos(W / 2, H / 2);
    app_.root()->addChild(page);
}

void MyPages::rebuildMenu() {
    MainMenu& m = app_.mainMenu();
    m.addTitre();
    m.addProfil();
    m.addbtMenu();
    m.addMenu();
}

// ------------------------------------------------------------------ My scores

void MyPages::afficheMesScores() {
    app_.mainMenu().nettoyageMain();
    chargeMesScores();
}

void MyPages::chargeMesScores() {
    if (mesScores) fermeScores(); // never two pages at once
    auto* page = assets::makeMesScores();
    mesScores = page;
    placePage(page);

    auto on = [&](const char* name, auto fn) {
        if (Clip* bt = engine::need(page, QString::fromLatin1(name)))
            scoresConnections_.push_back(connect(bt, &Clip::clicked, this, fn));
    };
    on("bt03", [this] {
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
    QJsonArray* histories[] = {&scoresT, &scoresNC, &scoresD};
    ScoreAndDate* bests[] = {&arrayBestT, &arrayBestNC, &arrayBestD};
    ScoreAndDate* worsts[] = {&arrayWorstT, &arrayWorstNC, &arrayWorstD};
    const QColor colours[] = {QColor(), assets::palette::wrongText, QColor(0x5C, 0xCE, 0xFF)};
    for (int g = 0; g < 3; ++g) {
        *histories[g] = sgc.getScores(kModes[g]);
        const QJsonArray& h = *histories[g];
        const QString ex = QStringLiteral("ex%1.").arg(g + 1);
        if (h.size() > 1) {
            *bests[g] = sgc.getBestScores(kModes[g]);
            *worsts[g] = sgc.getWorstScores(kModes[g]);
            const QString values[] = {QString::number(h.size() - 1),
                                      mypages::cellText(mypages::column(h.at(1), 0)),
                                      mypages::cellText(bests[g]->score), mypages::cellText(worsts[g]->score),
                                      QString::number(sgc.getMoyenneScores(kModes[g]))};
            for (int i = 0; i < 5; ++i)
                if (auto* tf = field(page, ex + QStringLiteral("tf%1").arg(i + 1))) tf->setText(values[i]);
        } else {
            *bests[g] = ScoreAndDate{};
            *worsts[g] = ScoreAndDate{};
        }
        if (colours[g].isValid())
            for (int i = 1; i <= 5; ++i)
                if (auto* tf = field(page, ex + QStringLiteral("tf%1").arg(i))) tf->setColor(colours[g]);
    }
    for (int g = 1; g <= 3; ++g)
        if (Clip* bt = page->child(QStringLiteral("btE%1").arg(g)))
            exConnections_.push_back(connect(bt, &Clip::clicked, this, [this, g] { goEx(g); }));
}

void MyPages::goEx(int game) {
    if (!mesScores || game < 1 || game > 3) return;
    for (auto& c : exConnections_)
        disconnect(c);
    exConnections_.clear();
    mesScores->gotoFrame(kDetailFrames[game - 1]);
    afficheScoresEx(game);
}

void MyPages::afficheScoresEx1() {
    afficheScoresEx(1);
}
void MyPages::afficheScoresEx2() {
    afficheScoresEx(2);
}
void MyPages::afficheScoresEx3() {
    afficheScoresEx(3);
}

void MyPages::afficheScoresEx(int game) {
    Clip* page = mesScores;
    if (!page) return;
    const QJsonArray& h = game == 1 ? scoresT : game == 2 ? scoresNC : scoresD;
    const ScoreAndDate& best = game == 1 ? arrayBestT : game == 2 ? arrayBestNC : arrayBestD;
    const int n = int(h.size());
    auto* alerte = page->child(QStringLiteral("alerte"));
    auto* maxLabel = field(page, QStringLiteral("maxLabel"));
    auto* minLabel = field(page, QStringLiteral("minLabel"));
    if (n > 2) {
        if (alerte) alerte->setVisible(false);
        QList<double> values;
        for (const auto& v : app_.sgc().getOnlyScores(kModes[game - 1]))
            values << mypages::cellNumber(v);
        auto* c = new LineChart(QStringLiteral("chart"));
        c->setPos(kChartRect.topLeft());
        c->setSize(kChartRect.width(), kChartRect.height());
        c->setGridVisible(false);
        c->setAutoScale(false);
        c->setRange(0, mypages::cellNumber(best.score));
        const ChartColours& col = kChartColours[game - 1];
        if (col.low.isValid()) c->setColorPair(col.low, col.high);
        if (col.line.isValid()) c->setLineColor(col.line);
        if (col.dot.isValid()) c->setDotColor(col.dot);
        c->setValues(values);
        c->setExtraLine(app_.sgc().getMoyenneScores(kModes[game - 1]), QColor(0x9B, 0xDD, 0x40), true);
        page->addChild(c);
        chart = c;
        if (maxLabel) maxLabel->setText(mypages::cellText(best.score));
        if (minLabel) minLabel->setText(QStringLiteral("0"));
        stopInfo();
        infoTick_ = app_.clock().onTick([this, game] { afficheInfo(game); });
        chartEncours = game;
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
            Clip* row = assets::makeTab(game);
            row->setPos(0, (n - i - 1) * assets::kTabRowH);
            if (auto* tf = row->childAs<TextField>(QStringLiteral("tf0"))) tf->setText(QString::number(i));
            const QStringList cells = mypages::tableCells(game, h.at(i));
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

void MyPages::afficheInfo1() {
    afficheInfo(1);
}
void MyPages::afficheInfo2() {
    afficheInfo(2);
}
void MyPages::afficheInfo3() {
    afficheInfo(3);
}

void MyPages::afficheInfo(int game) {
    auto* infos = field(mesScores, QStringLiteral("infos"));
    if (!infos || game < 1 || game > 3) return;
    const QJsonArray& h = game == 1 ? scoresT : game == 2 ? scoresNC : scoresD;
    const int p = chart ? chart->touchedPoint() : -1;
    if (p >= 0 && p + 1 < h.size()) {
        infos->setColor(kInfoColours[game - 1]);
        infos->setText(mypages::infoLine(game, h.at(p + 1)));
    } else {
        infos->setColor(kInviteColour);
        infos->setText(mypages::kInfoInvite);
    }
}

void MyPages::stopInfo() {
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

void MyPages::fermeScores() {
    stopInfo();
    if (scrollList) {
        app_.scroller().removeAIRScroll();
        scrollList = false;
    }
    chartEncours = 0;
    releaseScores();
    if (mesScores) mesScores->destroy();
    mesScores = nullptr;
    chart = nullptr;
}

void MyPages::exitMesScores() {
    fermeScores();
    rebuildMenu();
}

// ------------------------------------------------------------------ My badges

void MyPages::afficheMesBadges() {
    app_.mainMenu().nettoyageMain();
    chargeMesBadges();
}

void MyPages::chargeMesBadges() {
    if (mesBadges) fermeBadges();
    auto* page = assets::makeMesBadges();
    mesBadges = page;
    placePage(page);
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
    SystemGestionCompte& sgc = app_.sgc();
    badgesNC = sgc.getBadges(QStringLiteral("NC"));
    badgesD = sgc.getBadges(QStringLiteral("D"));
    badgesT = sgc.getBadges(QStringLiteral("T"));
    if (!mesBadges) return;
    const QString prefixes[] = {QStringLiteral("badge"), QStringLiteral("nc"), QStringLiteral("dt")};
    const QJsonArray* lists[] = {&badgesT, &badgesNC, &badgesD};
    for (int g = 0; g < 3; ++g)
        for (int p = 1; p <= 8; ++p) {
            Clip* pic = engine::need(mesBadges, prefixes[g] + QString::number(p));
            assets::showBadge(pic, p, mypages::badgeWon(*lists[g], p));
        }
}

void MyPages::releaseBadges() {
    for (auto& c : badgesConnections_)
        disconnect(c);
    badgesConnections_.clear();
}

void MyPages::fermeBadges() {
    releaseBadges();
    if (mesBadges) mesBadges->destroy();
    mesBadges = nullptr;
}

void MyPages::exitMesBadges() {
    fermeBadges();
    rebuildMenu();
}
