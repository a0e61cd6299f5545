#pragma once

#include "ui/palette.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <set>

namespace engine {
class Clip;
class TextField;
} // namespace engine

namespace assets {

// A rules asset: three pages (its frames 1 to 3), the rules of the game, how
// its points are counted and how its badges are won. Every page shows
// btFermer; page 1 shows btCalculScores and btObtenirbadges, page 2 btRegleJeu
// and btObtenirbadges, page 3 btRegleJeu and btCalculScores. Page 2 may hold
// clipBonus, whose tabs bt1 to btN show its sub-pages (frames).
// Drawn 940 x 768 units, centred on the origin.
inline constexpr double kRulesWidth = 940;
inline constexpr double kRulesHeight = 768;

// The rules assets the games registered, by asset name; null for another name.
engine::Clip* makeRules(const QString& name);
QStringList rulesNames();

// The card the texts must stay inside, in the asset's own units.
QRectF rulesCard();

// The kit each game builds its rules pages with: the frame, the page tabs, the
// close button and clipBonus come from here, the texts and figures from the game.
namespace rules {

inline constexpr double kLeft = -420, kTextW = 840;
inline constexpr double kBody = 22;

// A number as French writes it: groups of three digits, a decimal comma.
QString nombre(double v);
// "1er", "2e", ...
QString rang(int n);
// "5, 10, 15 ou 20".
QString enumeration(const QList<int>& values);

// Lays pieces out downwards on the frames given (none: every frame).
class Stack {
  public:
    Stack(engine::Clip* parent, std::set<int> frames, double top);

    engine::Clip* add(engine::Clip* c);
    engine::TextField* paragraph(const QString& s, double px = kBody, const QColor& colour = palette::primary,
                                 bool bold = false, double indent = 0, double gapAfter = 12);
    void heading(const QString& s, const QColor& colour = palette::highlight);
    // A point of colour and its text, for the lines of a list.
    void bullet(const QString& s, const QColor& colour = palette::highlight, double gapAfter = 10);
    // "Name : text" under a line of a list: the names bold in a colour, the
    // texts in one column after them.
    void term(const QString& name, const QString& s, const QColor& colour, double nameWidth);
    // A bold lead and its text on one line, for the head of a sub-page.
    void lead(const QString& name, const QString& s);
    void space(double h) { y += h; }
    // A table: a header row and rows of cells; the first column is read from
    // the left, the others centred on their share of the width.
    void table(const QList<QStringList>& rows, const QList<double>& columnCentres, double left = kLeft,
               double width = kTextW, double gapAfter = 14);
    // The same at the current line without moving down; returns its height.
    double tableAt(const QList<QStringList>& rows, const QList<double>& columnCentres, double left,
                   double width);

    engine::Clip* parent() const { return parent_; }
    const std::set<int>& frames() const { return frames_; }

  private:
    engine::Clip* parent_;
    std::set<int> frames_;

  public:
    double y;
};

// Page 3 of a solo game: its four score badges, then the games-played badges
// 5 to 8, won with the game of each rank in `gamesRanks`.
void soloBadges(Stack& s, const QStringList& scoreBadges, const QString& note,
                const std::array<int, 4>& gamesRanks);
// The ranks of a game's games-played rules ({rowsBefore, badge}, badges 5 to
// 8 in order): the 10th game finds 10 rows before its own.
template <class Rules> std::array<int, 4> gamesRanks(const Rules& rules) {
    std::array<int, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = rules[i].rowsBefore;
    return out;
}

// The fewest tables, from 1 to 12, with which `starts` lets a game begin.
int fewestTables(const std::function<bool(int nbTables)>& starts);
// "une table", "3 tables".
QString tablesText(int n);

// Points of a right answer for one delay: base + step per tenth of a second
// left, as the game counts them (`points` of the tenths left).
struct AnswerPoints {
    int delai;
    double base;
    double step;
    std::function<double(int tenthsLeft)> points;
};
// A sub-page of page 2 for one delay: the rule and four examples.
void answerPointsPage(Stack& s, const AnswerPoints& p);

struct SubPage {
    QString tab;
    std::function<void(Stack&)> build;
};
// One sub-page per delay, the tab reading "5 s".
QList<SubPage> answerSubPages(const QList<AnswerPoints>& rows);

struct RulesContent {
    QString asset;
    int picture = 1; // the game's picture, as on its menu card
    QString titre;
    std::function<void(Stack&)> regles;
    std::function<void(Stack&)> points; // page 2, above the tabs when there are some
    QList<SubPage> sousPages;
    std::function<void(Stack&)> badges;
};
// The three pages with their tabs, buttons and clipBonus.
engine::Clip* build(const RulesContent& content);

// A game's rules asset, found by name like every other piece and listed by rulesNames().
bool registerRulesPages(const QString& name, std::function<engine::Clip*()> builder);

} // namespace rules
} // namespace assets
