// The pupil's own pages: My scores with its overview, its three details and
// their table rows, and My badges with the 24 badges of the three games.
#include "accounts/my_pages_assets.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/assets.h"
#include "ui/badges.h"
#include "ui/common.h"
#include "ui/page_parts.h"
#include "ui/palette.h"

#include <QLinearGradient>

#include <array>
#include <set>
#include <vector>

namespace assets {

using engine::Clip;
using engine::TextField;
using namespace pages;

namespace {

constexpr double hw = kMyCardW / 2, hh = kMyCardH / 2;

// The page's tabs: the current page's heading (frame 2 active) and the two
// other pages as buttons, left to right: scores, badges, account.
constexpr double kTabTop = -hh + 30;
double tabX(int i) {
    return pages::tabX(i, kMyCardW);
}

// Tabs in the order scores, badges, account, progress; `current` is the page's own.
void addTabs(Clip* c, int current, const QString& headingName) {
    const QString titles[] = {QStringLiteral("Mes scores"), QStringLiteral("Mes badges"),
                              QStringLiteral("Mon compte"), QStringLiteral("Mes progrès")};
    const QString buttons[] = {QStringLiteral("bt01"), QStringLiteral("bt02"), QStringLiteral("bt03"),
                               QStringLiteral("bt04")};
    for (int i = 0; i < 4; ++i) {
        Clip* t = i == current ? headingTab(headingName, titles[i]) : tabButton(buttons[i], titles[i]);
        t->setPos(tabX(i), kTabTop);
        c->addChild(t);
    }
    auto* quit = c->addChild(pageCloseButton(QStringLiteral("btQuitter")));
    quit->setPos(hw - 62, kTabTop + kTabH / 2);
}

const QColor& gameColour(int game) {
    static const QColor colours[] = {palette::right, palette::wrongText, palette::highlight};
    return colours[(game - 1) % 3];
}

const char* gameTitle(int game) {
    static const char* const titles[] = {"Tables de multiplication", "Nombre cible", "Dominos"};
    return titles[(game - 1) % 3];
}

// Columns of the table rows: widths across 860 units, and their headings.
struct Column {
    double width;
    const char* heading;
};
const std::vector<Column>& columns(int game) {
    // The longest table list, "2 à 4,6,7,9,10,12,13", and "Directs / À trous" fit
    // at the rows' size: a shrunk text would fall under 18 px at 1024 x 768.
    static const std::vector<Column> t{{46, "N°"},      {128, "Date"},    {70, "Quest."}, {80, "Délai"},
                                       {214, "Tables"}, {172, "Calculs"}, {80, "Note"},   {70, "Score"}};
    static const std::vector<Column> nc{
        {60, "N°"}, {200, "Date"}, {150, "Niveau"}, {200, "Délai bonus"}, {250, "Score"}};
    static const std::vector<Column> d{{60, "N°"},       {160, "Date"},  {330, "Tables"},
                                       {100, "Dominos"}, {90, "Essais"}, {120, "Score"}};
    return game == 1 ? t : game == 2 ? nc : d;
}

constexpr double kTableW = 860, kTableLeft = -430, kTableTop = 58.5, kTableViewH = 300;
constexpr double kChartLeft = -430, kChartTop = -200, kChartW = 860, kChartH = 150;

} // namespace

// ------------------------------------------------------------------ tab1 / tab2 / tab3

Clip* makeTab(int game) {
    auto* c = new Clip(QStringLiteral("tab%1").arg(game));
    auto* fond = c->addChild(new Clip(QStringLiteral("fond")));
    fond->addRoundedRect(QRectF(0, 2, kTableW, kTabRowH - 4), 12, palette::card);
    fond->setMouseEnabled(false);
    double x = 0;
    const auto& cols = columns(game);
    for (int i = 0; i < int(cols.size()); ++i) {
        const bool score = i + 1 == int(cols.size());
        auto* t =
            text(QStringLiteral("tf%1").arg(i), QString(), 21, score || i == 0,
                 score ? gameColour(game) : palette::primary, TextField::Anchor::Center, TextStyle::Caption);
        t->setVerticalCenter(true);
        t->setMaxWidth(cols[i].width - 8);
        t->setPos(x + cols[i].width / 2, kTabRowH / 2);
        c->addChild(t);
        x += cols[i].width;
    }
    // The whole row takes the press, gaps included, so that a finger anywhere on the table
    // starts the scroller that the table's container carries.
    c->setHitArea(QRectF(0, 0, kTableW, kTabRowH));
    return c;
}

// ------------------------------------------------------------------ MesScores

Clip* makeMesScores() {
    auto* c = new Clip(QStringLiteral("MesScores"));
    c->setTotalFrames(5);
    addPageCard(c, kMyCardW, kMyCardH);
    addTabs(c, 0, QStringLiteral("clipScores"));

    auto on = [c](auto* child, std::set<int> frames) {
        c->addChild(child);
        c->setChildFrames(child, std::move(frames));
        return child;
    };

    // Overview: one card per game with five figures and its detail button.
    const char* const names[] = {"Parties jouées", "Première partie", "Meilleur score", "Moins bon score",
                                 "Score moyen"};
    const double cardW = 290, cardGap = 25, cardTop = -hh + 125, cardH = kMyCardH - 125 - 40;
    for (int g = 1; g <= 3; ++g) {
        const double left = -(3 * cardW + 2 * cardGap) / 2 + (g - 1) * (cardW + cardGap);
        auto* ex = on(new Clip(QStringLiteral("ex%1").arg(g)), {1});
        ex->setPos(left, cardTop);
        ex->addRoundedRect(QRectF(0, 0, cardW, cardH), 26, withAlpha(palette::card, 0.95),
                           QPen(palette::outline, 2));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(24, 0, cardW - 48, 6), 3, 3);
        ex->addShape(bar, gameColour(g));
        ex->setMouseEnabled(false);
        auto* titre = text(QStringLiteral("titre"), QString::fromUtf8(gameTitle(g)), 24, true, gameColour(g),
                           TextField::Anchor::Center, TextStyle::Caption);
        titre->setVerticalCenter(true);
        titre->setMaxWidth(cardW - 24);
        titre->setPos(cardW / 2, 42);
        ex->addChild(titre);
        for (int i = 1; i <= 5; ++i) {
            const double y = 84 + (i - 1) * 88;
            auto* nom = text(QStringLiteral("lib%1").arg(i), QString::fromUtf8(names[i - 1]), 21, false,
                             palette::secondary, TextField::Anchor::Center, TextStyle::Caption);
            nom->setVerticalCenter(true);
            nom->setPos(cardW / 2, y + 14);
            ex->addChild(nom);
            // Game 1's own colour; the page colours games 2 and 3 itself.
            auto* v =
                text(QStringLiteral("tf%1").arg(i), i == 1 ? QStringLiteral("0") : QStringLiteral("-"),
                     i == 2 ? 24 : 30, true, palette::right, TextField::Anchor::Center, TextStyle::Caption);
            v->setVerticalCenter(true);
            v->setMaxWidth(cardW - 24);
            v->setPos(cardW / 2, y + 50);
            ex->addChild(v);
        }
        const double btW = cardW - 60, btH = 58;
        auto* bt = on(pillButton(QStringLiteral("btE%1").arg(g), QStringLiteral("Voir le détail"), btW, btH,
                                 gameColour(g), palette::night, 21),
                      {1});
        bt->setPos(left + 30, cardTop + cardH - btH - 24);
        bt->setHitArea(QRectF(-4, -6, btW + 8, btH + 12));
        bt->setMouseChildren(false);
        bt->setButtonMode(true);
    }

    // Details: the same children on frames 2, 4 and 5; the title and the
    // column headings follow the game.
    const std::set<int> details{2, 4, 5};
    const int frameOf[] = {2, 4, 5};
    auto* retour = on(pillButton(QStringLiteral("btRetour"), QStringLiteral("Retour"), 150, 56, palette::card,
                                 palette::primary, 21),
                      details);
    retour->clearShapes();
    retour->addRoundedRect(QRectF(0, 0, 150, 56), 28, palette::card, QPen(palette::outline, 2));
    retour->setHitArea(QRectF(-4, -6, 158, 68));
    retour->setMouseChildren(false);
    retour->setButtonMode(true);
    retour->setPos(-hw + 40, -hh + 108);
    for (int g = 1; g <= 3; ++g) {
        auto* titre = on(text(QStringLiteral("titre%1").arg(g), QString::fromUtf8(gameTitle(g)), 28, true,
                              gameColour(g), TextField::Anchor::Left, TextStyle::Caption),
                         {frameOf[g - 1]});
        titre->setVerticalCenter(true);
        titre->setPos(-hw + 40 + 150 + 24, -hh + 136);
        double x = kTableLeft;
        auto* heads = on(new Clip(QStringLiteral("entetes%1").arg(g)), {frameOf[g - 1]});
        heads->setMouseEnabled(false);
        for (const auto& col : columns(g)) {
            auto* t = text(QString(), QString::fromUtf8(col.heading), 21, true, palette::secondary,
                           TextField::Anchor::Center, TextStyle::Caption);
            t->setVerticalCenter(true);
            t->setMaxWidth(col.width - 6);
            t->setPos(x + col.width / 2, kTableTop - 16);
            heads->addChild(t);
            x += col.width;
        }
    }
    // The chart's place, a well under the chart drawn by the page.
    auto* zone = on(new Clip(QStringLiteral("zoneGraphique")), details);
    zone->addRoundedRect(QRectF(kChartLeft - 70, kChartTop - 14, kChartW + 86, kChartH + 22), 20,
                         withAlpha(palette::night, 0.8));
    zone->setMouseEnabled(false);
    auto* alerte = on(text(QStringLiteral("alerte"),
                           QStringLiteral("Il faut au moins deux parties pour afficher le graphique."), 22,
                           false, palette::secondary, TextField::Anchor::Center, TextStyle::Caption),
                      details);
    alerte->setVerticalCenter(true);
    alerte->setPos(0, kChartTop + kChartH / 2);
    auto* maxLabel = on(text(QStringLiteral("maxLabel"), QString(), 19, false, palette::secondary,
                             TextField::Anchor::Right, TextStyle::Caption),
                        details);
    maxLabel->setVerticalCenter(true);
    maxLabel->setMaxWidth(62);
    maxLabel->setPos(kChartLeft - 6, kChartTop + 8);
    auto* minLabel = on(text(QStringLiteral("minLabel"), QString(), 19, false, palette::secondary,
                             TextField::Anchor::Right, TextStyle::Caption),
                        details);
    minLabel->setVerticalCenter(true);
    minLabel->setPos(kChartLeft - 6, kChartTop + kChartH - 8);
    auto* infos = on(text(QStringLiteral("infos"), QString(), 19, false, palette::secondary,
                          TextField::Anchor::Center, TextStyle::Caption),
                     details);
    // Two lines at most between the chart and the column headings.
    infos->setMultiline(true, kMyCardW - 24);
    infos->setVerticalCenter(true);
    infos->setPos(0, (kChartTop + kChartH + 8 + kTableTop - 30) / 2);
    auto* well = on(new Clip(QStringLiteral("fondTab")), details);
    well->addRoundedRect(QRectF(kTableLeft - 8, kTableTop - 6, kTableW + 16, kTableViewH + 12), 16,
                         withAlpha(palette::night, 0.6));
    well->setMouseEnabled(false);
    auto* cible = on(new Clip(QStringLiteral("cibleTab")), details);
    cible->setPos(kTableLeft, kTableTop);
    return c;
}

// ------------------------------------------------------------------ MesBadges

Clip* makeMesBadges() {
    auto* c = new Clip(QStringLiteral("MesBadges"));
    addPageCard(c, kMyCardW, kMyCardH);
    addTabs(c, 1, QStringLiteral("clipBadges"));
    const QString prefixes[] = {QStringLiteral("badge"), QStringLiteral("nc"), QStringLiteral("dt")};
    const QString modes[] = {QStringLiteral("T"), QStringLiteral("NC"), QStringLiteral("D")};
    // Each badge stands over what wins it; the score goals are the longer, so
    // their columns are the wider. Texts of 21 units stay over 18 px at 1024 x 768.
    const double sectionTop = -hh + 112, sectionH = 222, colS = 138, colP = 100, divider = 18;
    const double left = -hw + 50, captionPx = 21;
    for (int g = 1; g <= 3; ++g) {
        const double y0 = sectionTop + (g - 1) * (sectionH + 6);
        auto* bande = c->addChild(new Clip(QStringLiteral("section%1").arg(g)));
        bande->addRoundedRect(QRectF(-hw + 30, y0, kMyCardW - 60, sectionH), 24,
                              withAlpha(palette::card, 0.9));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(-hw + 30, y0 + 24, 6, sectionH - 48), 3, 3);
        bande->addShape(bar, gameColour(g));
        QPainterPath rule;
        const double ruleX = left + 4 * colS + divider / 2;
        rule.addRoundedRect(QRectF(ruleX - 1, y0 + 54, 2, sectionH - 78), 1, 1);
        bande->addShape(rule, withAlpha(palette::outline, 0.7));
        bande->setMouseEnabled(false);
        auto* titre = text(QStringLiteral("titre%1").arg(g), QString::fromUtf8(gameTitle(g)), 24, true,
                           gameColour(g), TextField::Anchor::Left, TextStyle::Caption);
        titre->setPos(-hw + 56, y0 + 8);
        c->addChild(titre);
        if (const QString note = badgeGoalsNote(modes[g - 1]); !note.isEmpty()) {
            auto* n = text(QStringLiteral("note%1").arg(g), note, captionPx, false, palette::secondary,
                           engine::TextField::Anchor::Left, TextStyle::Caption);
            const double x = -hw + 56 + titre->textWidth() + 24;
            n->setMaxWidth(hw - 44 - x);
            n->setPos(x, y0 + 10);
            c->addChild(n);
        }
        for (int b = 1; b <= 8; ++b) {
            const double x = b <= 4 ? left + colS * (b - 0.5) : left + 4 * colS + divider + colP * (b - 4.5);
            Clip* pic = b <= 4 ? makeBadgeS(scoreBadgeLabel(modes[g - 1], b)) : makeBadgeP();
            pic->setName(prefixes[g - 1] + QString::number(b));
            pic->gotoFrame(b <= 4 ? b : 1);
            pic->setPos(x, y0 + 92);
            c->addChild(pic);
            auto* goal = text(QStringLiteral("but%1_%2").arg(g).arg(b), badgeGoal(modes[g - 1], b), captionPx,
                              false, palette::primary, TextField::Anchor::Center, TextStyle::Caption);
            goal->setMultiline(true, (b <= 4 ? colS : colP) - 8);
            goal->setPos(x, y0 + 148);
            c->addChild(goal);
        }
    }
    return c;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("MesScores"), makeMesScores},
    {QStringLiteral("MesBadges"), makeMesBadges},
});
} // namespace

} // namespace assets
