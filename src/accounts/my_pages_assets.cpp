// The pupil's own pages: My scores with its overview, a detail a game and
// their table rows, and My badges with eight badges a game.
#include "accounts/my_pages_assets.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/assets.h"
#include "ui/badges.h"
#include "ui/common.h"
#include "ui/game_info.h"
#include "ui/page_parts.h"
#include "ui/palette.h"

#include <QLinearGradient>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace assets {

using engine::Clip;
using engine::TextField;
using namespace pages;

namespace {

// The card is centred on the origin, so -hw and -hh are its left and top edges, and positions
// below are written as distances from them.
constexpr double hw = kMyCardW / 2, hh = kMyCardH / 2;

// The page's tabs: the current page's heading (frame 2 active) and the two
// other pages as buttons, left to right: scores, badges, account.
constexpr double kTabTop = -hh + 30;
double tabX(int i) {
    // The pages:: prefix is needed: this one-argument tabX hides the other inside the namespace,
    // and an unqualified call would not compile.
    return pages::tabX(i, kMyCardW);
}

// Tabs in the order scores, badges, account, progress; `current` is the page's own.
void addTabs(Clip* c, int current, const QString& headingName) {
    const QString titles[] = {QStringLiteral("Mes scores"), QStringLiteral("Mes badges"),
                              QStringLiteral("Mon compte"), QStringLiteral("Mes progrès")};
    // MyPages finds the tabs by these names. The current page's tab is a heading under its own
    // name instead, so the scores page has no bt01 and the badges page no bt02, and neither tries
    // to connect it.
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

// In page units the table covers -430 to 430 across and 58.5 to 358.5 down, and the chart -200 to
// -50 down. MyPages keeps its own copy of both rectangles for the chart and the scrolling window,
// and the two must agree.
constexpr double kTableW = 860, kTableLeft = -430, kTableTop = 58.5, kTableViewH = 300;
constexpr double kChartLeft = -430, kChartTop = -200, kChartW = 860, kChartH = 150;

} // namespace

// Frame 1 is the overview, so no game may map to it. Games 1, 2, 3 and 4 get frames 2, 4, 5 and 6.
int detailFrame(int game) {
    // Frame 3 stays unused: the first three games' details keep the frames they always had.
    return game == 1 ? 2 : game + 2;
}

// ------------------------------------------------------------------ tab1, tab2...

Clip* makeTab(int game, const ScoreGame& g) {
    auto* c = new Clip(QStringLiteral("tab%1").arg(game));
    auto* fond = c->addChild(new Clip(QStringLiteral("fond")));
    // The background stops 2 units short of the row at top and bottom, which leaves a gap of 4
    // between neighbouring rows.
    fond->addRoundedRect(QRectF(0, 2, kTableW, kTabRowH - 4), 12, palette::card);
    fond->setMouseEnabled(false);
    double x = 0;
    const auto& cols = g.columns;
    for (int i = 0; i < int(cols.size()); ++i) {
        // The last column is taken to be the score and gets the game's colour; a game's column
        // list has to end with it. The first column, the game's number, is bold as well.
        const bool score = i + 1 == int(cols.size());
        // Fields start empty. afficheScoresEx puts the number in tf0 and the game's cells in tf1
        // onwards, so the columns must be one more than the cells.
        auto* t = text(QStringLiteral("tf%1").arg(i), QString(), 21, score || i == 0,
                       score ? g.colour : palette::primary, TextField::Anchor::Center, TextStyle::Caption);
        t->setVerticalCenter(true);
        t->setMaxWidth(cols[i].width - 8);
        t->setPos(x + cols[i].width / 2, kTabRowH / 2);
        c->addChild(t);
        // Columns are laid end to end by their widths, with each text centred in its own. The
        // headings in makeMesScores advance in the same way, which keeps them above their cells.
        x += cols[i].width;
    }
    // The whole row takes the press, gaps included, so that a finger anywhere on the table
    // starts the scroller that the table's container carries.
    c->setHitArea(QRectF(0, 0, kTableW, kTabRowH));
    return c;
}

// ------------------------------------------------------------------ MesScores

Clip* makeMesScores(const std::vector<const ScoreGame*>& games) {
    const int n = int(games.size());
    auto* c = new Clip(QStringLiteral("MesScores"));
    // Enough frames for the last game's detail, and at least five: three games need 5, four need
    // 6.
    c->setTotalFrames(std::max(5, detailFrame(n)));
    addPageCard(c, kMyCardW, kMyCardH);
    addTabs(c, 0, QStringLiteral("clipScores"));

    // Adds a child and limits it to the given frames, then hands it back with its own type so that
    // it can be set up further. One page thus holds the overview and the details.
    auto on = [c](auto* child, std::set<int> frames) {
        c->addChild(child);
        c->setChildFrames(child, std::move(frames));
        return child;
    };

    // Overview: one card per game with five figures and its detail button. Three
    // cards fill the row; more share its width, their titles on two lines.
    const char* const names[] = {"Parties jouées", "Première partie", "Meilleur score", "Moins bon score",
                                 "Score moyen"};
    const double cardGap = 25, rowW = 3 * 290 + 2 * cardGap, cardTop = -hh + 125, cardH = kMyCardH - 125 - 40;
    // The row is 920 units wide. Three cards keep 290 each; four get (920 - 75) / 4 = 211.25.
    const double cardW = n > 3 ? (rowW - (n - 1) * cardGap) / n : 290;
    for (int g = 1; g <= n; ++g) {
        const ScoreGame& game = *games[g - 1];
        // Centres the whole row on the page whatever the number of cards. Four cards start at
        // -460, -223.75, 12.5 and 248.75, and the last ends at 460.
        const double left = -(n * cardW + (n - 1) * cardGap) / 2 + (g - 1) * (cardW + cardGap);
        auto* ex = on(new Clip(QStringLiteral("ex%1").arg(g)), {1});
        ex->setPos(left, cardTop);
        ex->addRoundedRect(QRectF(0, 0, cardW, cardH), 26, withAlpha(palette::card, 0.95),
                           QPen(palette::outline, 2));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(24, 0, cardW - 48, 6), 3, 3);
        ex->addShape(bar, game.colour);
        ex->setMouseEnabled(false);
        auto* titre = text(QStringLiteral("titre"), game.title, 24, true, game.colour,
                           TextField::Anchor::Center, TextStyle::Caption);
        titre->setVerticalCenter(true);
        if (n > 3)
            titre->setMultiline(true, cardW - 24);
        else
            titre->setMaxWidth(cardW - 24);
        titre->setPos(cardW / 2, 42);
        ex->addChild(titre);
        for (int i = 1; i <= 5; ++i) {
            // The five figures are 88 units apart, from 84 to 436, each with its caption at y + 14
            // and its value at y + 50.
            const double y = 84 + (i - 1) * 88;
            auto* nom = text(QStringLiteral("lib%1").arg(i), QString::fromUtf8(names[i - 1]), 21, false,
                             palette::secondary, TextField::Anchor::Center, TextStyle::Caption);
            nom->setVerticalCenter(true);
            nom->setPos(cardW / 2, y + 14);
            ex->addChild(nom);
            // These values stay on show for a game without history, as chargeMesScores writes only
            // when there is at least one game.
            auto* v =
                text(QStringLiteral("tf%1").arg(i), i == 1 ? QStringLiteral("0") : QStringLiteral("-"),
                     i == 2 ? 24 : 30, true, game.colour, TextField::Anchor::Center, TextStyle::Caption);
            v->setVerticalCenter(true);
            v->setMaxWidth(cardW - 24);
            v->setPos(cardW / 2, y + 50);
            ex->addChild(v);
        }
        const double btW = cardW - 60, btH = 58;
        // The button is a child of the page, laid over the card, because the card itself takes no
        // mouse input.
        auto* bt = on(pillButton(QStringLiteral("btE%1").arg(g), QStringLiteral("Voir le détail"), btW, btH,
                                 game.colour, palette::night, 21),
                      {1});
        bt->setPos(left + 30, cardTop + cardH - btH - 24);
        // The pressable area reaches 4 units past the button at the sides and 6 above and below,
        // which makes it easier to hit with a finger.
        bt->setHitArea(QRectF(-4, -6, btW + 8, btH + 12));
        bt->setMouseChildren(false);
        bt->setButtonMode(true);
    }

    // Details: the same children on every game's frame; the title and the
    // column headings follow the game.
    std::set<int> details;
    // With four games this is {2, 4, 5, 6}. Children given this set are built once and shared by
    // the details, and stay off the overview.
    for (int g = 1; g <= n; ++g)
        details.insert(detailFrame(g));
    auto* retour = on(pillButton(QStringLiteral("btRetour"), QStringLiteral("Retour"), 150, 56, palette::card,
                                 palette::primary, 21),
                      details);
    // Replaces the pill's own drawing with an outlined one of the same size, keeping its label.
    retour->clearShapes();
    retour->addRoundedRect(QRectF(0, 0, 150, 56), 28, palette::card, QPen(palette::outline, 2));
    retour->setHitArea(QRectF(-4, -6, 158, 68));
    retour->setMouseChildren(false);
    retour->setButtonMode(true);
    retour->setPos(-hw + 40, -hh + 108);
    for (int g = 1; g <= n; ++g) {
        const ScoreGame& game = *games[g - 1];
        auto* titre = on(text(QStringLiteral("titre%1").arg(g), game.title, 28, true, game.colour,
                              TextField::Anchor::Left, TextStyle::Caption),
                         {detailFrame(g)});
        titre->setVerticalCenter(true);
        // Starts 24 units to the right of the return button, which is 150 wide.
        titre->setPos(-hw + 40 + 150 + 24, -hh + 136);
        double x = kTableLeft;
        auto* heads = on(new Clip(QStringLiteral("entetes%1").arg(g)), {detailFrame(g)});
        heads->setMouseEnabled(false);
        for (const auto& col : game.columns) {
            auto* t = text(QString(), col.heading, 21, true, palette::secondary, TextField::Anchor::Center,
                           TextStyle::Caption);
            t->setVerticalCenter(true);
            t->setMaxWidth(col.width - 6);
            t->setPos(x + col.width / 2, kTableTop - 16);
            heads->addChild(t);
            x += col.width;
        }
    }
    // The chart's place, a well under the chart drawn by the page.
    auto* zone = on(new Clip(QStringLiteral("zoneGraphique")), details);
    // The well reaches 70 units left of the chart to make room for the two scale labels, and 16
    // past its right edge.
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
    // The label ends at -436 and may grow left to -498, just inside the well's edge at -500.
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
    // Halfway between the chart's lower margin at -42 and 28.5, just above the headings: the line
    // is centred on -6.75.
    infos->setPos(0, (kChartTop + kChartH + 8 + kTableTop - 30) / 2);
    auto* well = on(new Clip(QStringLiteral("fondTab")), details);
    well->addRoundedRect(QRectF(kTableLeft - 8, kTableTop - 6, kTableW + 16, kTableViewH + 12), 16,
                         withAlpha(palette::night, 0.6));
    well->setMouseEnabled(false);
    // Left empty here; afficheScoresEx adds the rows. Its origin is the table's top left corner,
    // so a row at (0, 0) is the first one, and it is added after the well so that the rows are
    // drawn over it.
    auto* cible = on(new Clip(QStringLiteral("cibleTab")), details);
    cible->setPos(kTableLeft, kTableTop);
    return c;
}

// ------------------------------------------------------------------ MesBadges

Clip* makeMesBadges(const std::vector<const ScoreGame*>& games) {
    const int n = int(games.size());
    auto* c = new Clip(QStringLiteral("MesBadges"));
    addPageCard(c, kMyCardW, kMyCardH);
    addTabs(c, 1, QStringLiteral("clipBadges"));
    // Each badge stands over what wins it; the score goals are the longer, so
    // their columns are the wider. Texts of 21 units stay over 18 px at 1024 x 768.
    const double sectionTop = -hh + 112, sectionH = 222, colS = 138, colP = 100, divider = 18;
    // From this edge a section holds four columns of 138, the divider of 18 and four columns of
    // 100, 970 units in all.
    const double left = -hw + 50, captionPx = 21;
    // Three games fill the card; more scroll in a list of their own, at the same size.
    Clip* list = c;
    // chargeMesBadges looks for this list to attach the scroller, and recupereInfosBadges repeats
    // the test to build the badges' paths, so the condition and the name must stay the same in all
    // three.
    if (n > kMyBadgesShown) {
        list = c->addChild(new Clip(QStringLiteral("listeBadges")));
        // A finger anywhere on the list moves it, between the sections too.
        list->setHitArea(
            QRectF(kMyBadgesView.left(), kMyBadgesView.top(), kMyBadgesView.width(), n * (sectionH + 6)));
    }
    for (int g = 1; g <= n; ++g) {
        const ScoreGame& game = *games[g - 1];
        const double y0 = sectionTop + (g - 1) * (sectionH + 6);
        auto* bande = list->addChild(new Clip(QStringLiteral("section%1").arg(g)));
        bande->addRoundedRect(QRectF(-hw + 30, y0, kMyCardW - 60, sectionH), 24,
                              withAlpha(palette::card, 0.9));
        QPainterPath bar;
        bar.addRoundedRect(QRectF(-hw + 30, y0 + 24, 6, sectionH - 48), 3, 3);
        bande->addShape(bar, game.colour);
        QPainterPath rule;
        // The middle of the divider: 4 x 138 + 9 = 561 units from the left edge.
        const double ruleX = left + 4 * colS + divider / 2;
        rule.addRoundedRect(QRectF(ruleX - 1, y0 + 54, 2, sectionH - 78), 1, 1);
        bande->addShape(rule, withAlpha(palette::outline, 0.7));
        bande->setMouseEnabled(false);
        auto* titre = text(QStringLiteral("titre%1").arg(g), game.title, 24, true, game.colour,
                           TextField::Anchor::Left, TextStyle::Caption);
        titre->setPos(-hw + 56, y0 + 8);
        list->addChild(titre);
        if (const QString note = badgeGoalsNote(game.mode); !note.isEmpty()) {
            auto* t = text(QStringLiteral("note%1").arg(g), note, captionPx, false, palette::secondary,
                           engine::TextField::Anchor::Left, TextStyle::Caption);
            // The note follows the title at its measured width plus a gap of 24, and its own width
            // is then limited so that it ends 44 units before the card's edge.
            const double x = -hw + 56 + titre->textWidth() + 24;
            t->setMaxWidth(hw - 44 - x);
            t->setPos(x, y0 + 10);
            list->addChild(t);
        }
        for (int b = 1; b <= 8; ++b) {
            // Centres of the columns, measured from left: badge 1 is at 69 and badge 4 at 483;
            // past the divider, badge 5 is at 620 and badge 8 at 920.
            const double x = b <= 4 ? left + colS * (b - 0.5) : left + 4 * colS + divider + colP * (b - 4.5);
            Clip* pic = b <= 4 ? makeBadgeS(scoreBadgeLabel(game.mode, b)) : makeBadgeP();
            // recupereInfosBadges finds the picture by this name, the game's badge name followed
            // by 1 to 8, so the names must differ between games.
            pic->setName(game.badges.name + QString::number(b));
            pic->gotoFrame(b <= 4 ? b : 1);
            pic->setPos(x, y0 + 92);
            list->addChild(pic);
            auto* goal = text(QStringLiteral("but%1_%2").arg(g).arg(b), badgeGoal(game.mode, b), captionPx,
                              false, palette::primary, TextField::Anchor::Center, TextStyle::Caption);
            // Goals wrap within their column less 8 units, 130 for the first four and 92 for the
            // others, so neighbouring texts do not touch.
            goal->setMultiline(true, (b <= 4 ? colS : colP) - 8);
            goal->setPos(x, y0 + 148);
            list->addChild(goal);
        }
    }
    return c;
}

} // namespace assets
