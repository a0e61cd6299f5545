// The kit of every game's rules pages: the card, the page tabs, the close
// button, clipBonus, the text layout and the pages the games share. Each game
// writes its own pages from its own rules.
#include "games/common/rules_assets.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/assets.h"
#include "ui/badges.h"
#include "ui/common.h"
#include "ui/game_pictures.h"
#include "ui/palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace rules {

namespace {

// The card keeps 24 units of the frame clear above and below, so that on a
// screen the pages fill they never touch its edges.
const QRectF kCard(-462, -360, 924, 720);
// The tabs are centred on y = -250 and 64 high, so they end at -218 and each page starts 22 units
// under them.
constexpr double kContentTop = -196;

// The list is a local static, built on the first call. It is therefore ready even when a page set
// registers itself during static initialisation, where the order between source files is not
// defined.
QStringList& registeredNames() {
    static QStringList names;
    return names;
}

} // namespace

// A number as French writes it: groups of three digits, a decimal comma.
QString nombre(double v) {
    // The tolerance lets a sum such as 0.1 + 0.2 + 0.7 count as whole despite its rounding error.
    // Half a unit is then added before floor(), so that 2.9999999999 gives 3 and not 2.
    const bool whole = std::abs(v - std::round(v)) < 1e-9;
    const qint64 ent = qint64(std::floor(std::abs(v) + (whole ? 0.5 : 0)));
    QString out = assets::groupedNumber(ent);
    if (!whole) {
        // The decimals come from the fraction printed with two digits, less its leading "0." and
        // its closing zeros: 12.5 gives "0.50", then "50", then "5", and the result is "12,5".
        QString dec = QString::number(std::abs(v) - double(ent), 'f', 2).mid(2);
        while (dec.endsWith(QLatin1Char('0')))
            dec.chop(1);
        out += QLatin1Char(',') + dec;
    }
    return v < 0 ? QStringLiteral("-") + out : out;
}

QString rang(int n) {
    return n == 1 ? QStringLiteral("1er") : QStringLiteral("%1e").arg(n);
}

// Joins with commas and a last "ou": 5, 10, 15 gives "5, 10 ou 15". One value comes out alone, and
// an empty list gives an empty string.
QString enumeration(const QList<int>& values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    if (parts.size() < 2) return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + last;
}

// ------------------------------------------------------------------ layout

Stack::Stack(Clip* parent, std::set<int> frames, double top)
    : parent_(parent), frames_(std::move(frames)), y(top) {}

// Every piece of a Stack goes through here to get its frames. An empty set means no limit, so the
// piece keeps its parent's default. The mouse is turned off because these pieces are only for
// reading.
Clip* Stack::add(Clip* c) {
    parent_->addChild(c);
    if (!frames_.empty()) parent_->setChildFrames(c, frames_);
    c->setMouseEnabled(false);
    return c;
}

TextField* Stack::paragraph(const QString& s, double px, const QColor& colour, bool bold, double indent,
                            double gapAfter) {
    auto* t = text(QStringLiteral("texte"), QString(), px, bold, colour);
    // The width has to be known before the height is read below, since wrapping decides how many
    // lines there are and so how far y moves.
    t->setMultiline(true, kTextW - indent);
    t->setText(s);
    t->setPos(kLeft + indent, y);
    add(t);
    y += t->localBounds().height() + gapAfter;
    return t;
}

void Stack::heading(const QString& s, const QColor& colour) {
    paragraph(s, 24, colour, true, 0, 8);
}

// The dot is placed first because paragraph() moves y on. It sits 16 units down, beside the first
// line, however many lines the text takes.
void Stack::bullet(const QString& s, const QColor& colour, double gapAfter) {
    auto* dot = new Clip(QStringLiteral("puce"));
    dot->addEllipse(QRectF(-6, -6, 12, 12), colour);
    dot->setPos(kLeft + 8, y + 16);
    add(dot);
    paragraph(s, kBody, palette::primary, false, 30, gapAfter);
}

void Stack::term(const QString& name, const QString& s, const QColor& colour, double nameWidth) {
    const double indent = 40;
    auto* dot = new Clip(QStringLiteral("puce"));
    dot->addRoundedRect(QRectF(-5, -2, 10, 4), 2, colour);
    dot->setPos(kLeft + indent + 8, y + 17);
    add(dot);
    auto* n = text(QStringLiteral("terme"), name, kBody, true, colour);
    n->setPos(kLeft + indent + 24, y);
    add(n);
    auto* t = text(QStringLiteral("texte"), QString(), kBody, false, palette::primary);
    // The text starts in a fixed column, so that a run of terms with the same `nameWidth` lines
    // up: with 120 it begins 40 + 24 + 120 = 184 from the left and wraps in what remains of
    // kTextW.
    const double column = indent + 24 + nameWidth;
    t->setMultiline(true, kTextW - column);
    t->setText(s);
    t->setPos(kLeft + column, y);
    add(t);
    // The taller of the two decides, since either the name or its text may need more height.
    y += std::max(t->localBounds().height(), n->localBounds().height()) + 6;
}

void Stack::lead(const QString& name, const QString& s) {
    auto* n = text(QStringLiteral("terme"), name, kBody, true, palette::primary);
    n->setPos(kLeft, y);
    add(n);
    auto* t = text(QStringLiteral("texte"), QString(), kBody, false, palette::secondary);
    // Here the column follows the measured name, unlike in term(): the text starts 8 units after
    // it and its further lines stay aligned there.
    const double column = n->textWidth() + 8;
    t->setMultiline(true, kTextW - column);
    t->setText(s);
    t->setPos(kLeft + column, y);
    add(t);
    y += std::max(t->localBounds().height(), n->localBounds().height()) + 12;
}

void Stack::table(const QList<QStringList>& rows, const QList<double>& columnCentres, double left,
                  double width, double gapAfter) {
    y += tableAt(rows, columnCentres, left, width) + gapAfter;
}

// Draws from the current y without moving it and returns the height, so that two tables can stand
// side by side; table() is the form that moves y on. Rows have a fixed height of 40, so five of
// them give 200, and a cell is not wrapped.
double Stack::tableAt(const QList<QStringList>& rows, const QList<double>& columnCentres, double left,
                      double width) {
    auto* tab = new Clip(QStringLiteral("tableau"));
    const double rowH = 40;
    for (int r = 0; r < rows.size(); ++r) {
        const QRectF rr(left, y + r * rowH, width, rowH);
        if (r == 0)
            tab->addRoundedRect(rr, 14, withAlpha(palette::highlight, 0.16));
        else if (r % 2 == 0)
            tab->addRoundedRect(rr, 14, withAlpha(palette::night, 0.45));
        // The first column is aligned left, 18 units in, and does not use its entry in
        // `columnCentres`, which still has to be there to keep the indices right. The others are
        // fractions of the width: 0.84 in a table 800 wide is 672 from its left. No row may have
        // more cells than that list has entries.
        for (int c = 0; c < rows[r].size(); ++c) {
            const bool first = c == 0;
            auto* t = text(QStringLiteral("cellule"), rows[r][c], kBody, r == 0 || !first,
                           r == 0 ? palette::highlight : (first ? palette::primary : QColor(Qt::white)),
                           first ? TextField::Anchor::Left : TextField::Anchor::Center);
            t->setVerticalCenter(true);
            t->setPos(first ? left + 18 : left + width * columnCentres[c], rr.center().y());
            t->setMouseEnabled(false);
            tab->addChild(t);
        }
    }
    add(tab);
    return rows.size() * rowH;
}

namespace {

// A badge picture for the list: a disc with the badge's number, star points
// for the score badges, a ring for the games-played badges.
Clip* badgeIcon(int n) {
    auto* b = new Clip(QStringLiteral("icone"));
    // Badges 1 to 4 are the score badges and the following ones count games played, the numbering
    // soloBadges() uses.
    const bool score = n <= 4;
    const QColor c = score ? palette::answer : palette::teal;
    if (score) {
        QPolygonF star;
        // Sixteen points, 22.5 degrees apart and in turn 21 and 17 from the centre, make a star of
        // eight tips. Starting at -90 puts the first tip at the top, since y grows downwards.
        for (int i = 0; i < 16; ++i) {
            const double a = qDegreesToRadians(-90.0 + i * 22.5);
            const double r = i % 2 ? 17 : 21;
            star << QPointF(std::cos(a) * r, std::sin(a) * r);
        }
        QPainterPath p;
        p.addPolygon(star);
        p.closeSubpath();
        b->addShape(p, c);
    } else {
        b->addEllipse(QRectF(-20, -20, 40, 40), c);
        b->addEllipse(QRectF(-15.5, -15.5, 31, 31), Qt::NoBrush, QPen(palette::night, 2));
    }
    auto* t =
        text(QStringLiteral("num"), QString::number(n), 20, true, palette::night, TextField::Anchor::Center);
    t->setVerticalCenter(true);
    b->addChild(t);
    return b;
}

// One badge: its picture and what wins it, at `left` in a column `width` wide.
double badgeAt(Stack& s, int n, const QString& what, double left, double width) {
    // Reads s.y but leaves it as it is and returns the height needed, so that soloBadges() can put
    // two badges on one row.
    auto* ic = s.add(badgeIcon(n));
    ic->setPos(left + 24, s.y + 22);
    auto* t = text(QStringLiteral("texte"), QString(), kBody, false, palette::primary);
    t->setMultiline(true, width - 64);
    t->setText(what);
    const double h = t->localBounds().height();
    const double line = QFontMetricsF(t->font()).height();
    t->setPos(left + 64, s.y + 22 - line / 2);
    s.add(t);
    // Never less than 46, which keeps the icons of successive badges apart. With lines of 28, a
    // single one needs 42 and gets 46, while two need 56 + 22 - 14 + 6 = 70.
    return std::max(46.0, h + 22 - line / 2 + 6);
}

void badgeLine(Stack& s, int n, const QString& what) {
    s.y += badgeAt(s, n, what, kLeft, kTextW);
}

} // namespace

// Expects at least four texts in `scoreBadges`, since the loop reads four without checking the
// size. An empty `note` adds neither a line nor a gap.
void soloBadges(Stack& s, const QStringList& scoreBadges, const QString& note,
                const std::array<int, 4>& gamesRanks) {
    s.paragraph(
        QStringLiteral("Chaque badge se gagne une seule fois, en jouant avec ton compte (pas en invité)."),
        20, palette::secondary, false, 0, 10);
    s.heading(QStringLiteral("Badges de score"));
    for (int i = 0; i < 4; ++i)
        badgeLine(s, i + 1, scoreBadges[i]);
    if (!note.isEmpty()) s.paragraph(note, 20, palette::secondary, false, 0, 8);
    s.space(6);
    s.heading(QStringLiteral("Badges de parties jouées"));
    // Two by two: their texts are short.
    const double half = kTextW / 2;
    for (int row = 0; row < 2; ++row) {
        double h = 0;
        for (int col = 0; col < 2; ++col) {
            // Row 0 takes ranks 0 and 1 as badges 5 and 6, row 1 takes ranks 2 and 3 as badges 7
            // and 8. y moves only after both columns, by the taller one.
            const int i = 2 * row + col;
            h = std::max(h, badgeAt(s, i + 5, QStringLiteral("Ta %1 partie").arg(rang(gamesRanks[i])),
                                    kLeft + col * half, half));
        }
        s.y += h;
    }
}

void answerPointsPage(Stack& s, const AnswerPoints& p) {
    s.lead(QStringLiteral("%1 secondes par question :").arg(p.delai),
           QStringLiteral("%1 points, plus %2 par dixième de seconde restant")
               .arg(nombre(p.base), nombre(p.step)));
    // points() counts the time left in tenths of a second, so 10 seconds become 100, and the 40
    // and 10 below stand for the 4 seconds and 1 second named beside them.
    const int full = p.delai * 10;
    s.table({{QStringLiteral("Bonne réponse"), QStringLiteral("Points")},
             {QStringLiteral("La barre est encore pleine"), nombre(p.points(full))},
             {QStringLiteral("Il reste 4 secondes"), nombre(p.points(40))},
             {QStringLiteral("Il reste 1 seconde"), nombre(p.points(10))},
             {QStringLiteral("Temps écoulé, réponse déjà tapée"), nombre(p.points(0))}},
            {0, 0.84});
}

// Tries 1, 2, 3 and so on and returns the first count that `starts` accepts. The search stops at
// 12, which is returned without being tried, so the result lies between 1 and 12.
int fewestTables(const std::function<bool(int)>& starts) {
    int n = 1;
    while (n < 12 && !starts(n))
        ++n;
    return n;
}

QString tablesText(int n) {
    return n == 1 ? QStringLiteral("une table") : QStringLiteral("%1 tables").arg(n);
}

// Each builder keeps its own copy of its AnswerPoints, because build() calls it later, when `rows`
// may no longer exist.
QList<SubPage> answerSubPages(const QList<AnswerPoints>& rows) {
    QList<SubPage> out;
    for (const auto& p : rows)
        out << SubPage{QStringLiteral("%1 s").arg(p.delai), [p](Stack& s) { answerPointsPage(s, p); }};
    return out;
}

// ------------------------------------------------------------------ the pieces of every rules asset

namespace {

constexpr double kHeadY = -316, kTabY = -250, kTabH = 64, kTabW = 270, kTabGap = 15;

// `k` counts from 1, like the frames. Tabs follow each other every 285 units, so the three span 3
// * 270 + 2 * 15 = 840.
QRectF pageTab(int k) {
    return QRectF(kLeft + (k - 1) * (kTabW + kTabGap), kTabY - kTabH / 2, kTabW, kTabH);
}

const QStringList kPageNames{QStringLiteral("Règles du jeu"), QStringLiteral("Calcul des points"),
                             QStringLiteral("Les badges")};

TextField* centred(const QString& name, const QString& s, double px, bool bold, const QColor& c, QPointF at,
                   double maxWidth) {
    auto* t = text(name, s, px, bold, c, TextField::Anchor::Center);
    t->setVerticalCenter(true);
    t->setMaxWidth(maxWidth);
    t->setPos(at);
    t->setMouseEnabled(false);
    return t;
}

// The tab is drawn at its place in the card's coordinates and the clip stays at (0, 0).
// currentTab() uses the same rectangle, so the one replaces the other without a shift when the
// page changes.
Clip* navButton(const QString& name, int k) {
    auto* bt = new Clip(name);
    const QRectF r = pageTab(k);
    bt->addRoundedRect(r.translated(0, 4), kTabH / 2, withAlpha(palette::night, 0.55));
    bt->addRoundedRect(r, kTabH / 2, palette::card, QPen(palette::outline, 2));
    bt->addChild(centred(QStringLiteral("label"), kPageNames[k - 1], 23, true, palette::primary, r.center(),
                         kTabW - 30));
    bt->setButtonMode(true);
    bt->setMouseChildren(false);
    return bt;
}

Clip* currentTab(int k) {
    auto* c = new Clip(QStringLiteral("onglet%1").arg(k));
    const QRectF r = pageTab(k);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, palette::highlight.lighter(112));
    g.setColorAt(1, palette::highlight);
    c->addRoundedRect(r, kTabH / 2, g);
    c->addChild(centred(QStringLiteral("label"), kPageNames[k - 1], 23, true, palette::night, r.center(),
                        kTabW - 30));
    // The tab of the page being shown leads nowhere, so it takes no press.
    c->setMouseEnabled(false);
    return c;
}

// The tabs of page 2: frame k of clipBonus highlights tab k and shows its sub-page.
Clip* makeClipBonus(const QStringList& tabs) {
    auto* cb = new Clip(QStringLiteral("clipBonus"));
    const int n = int(tabs.size());
    cb->setTotalFrames(n);
    const double w = 150, h = 58, gap = 12;
    for (int k = 1; k <= n; ++k) {
        const QRectF r(kLeft + (k - 1) * (w + gap), 0, w, h);
        cb->addRoundedRect(r, h / 2, palette::night, QPen(palette::outline, 2));
        cb->addRoundedRect(r.adjusted(4, 4, -4, -4), h / 2 - 4, palette::highlight, Qt::NoPen, k);
        auto* on = centred(QStringLiteral("choix%1").arg(k), tabs[k - 1], 22, true, palette::night,
                           r.center(), w - 20);
        auto* off = centred(QStringLiteral("val%1").arg(k), tabs[k - 1], 22, true, palette::primary,
                            r.center(), w - 20);
        cb->addChild(on);
        cb->addChild(off);
        // The light label shows on every frame but k, where the dark one replaces it over the
        // highlight: with three tabs, tab 2 has its light label on frames 1 and 3.
        std::set<int> others;
        for (int f = 1; f <= n; ++f)
            if (f != k) others.insert(f);
        cb->setChildFrames(on, {k});
        cb->setChildFrames(off, others);
    }
    // A second pass, so that the clear press areas lie above all the drawings and labels. They
    // belong to no particular frame: each tab can be pressed from any sub-page.
    for (int k = 1; k <= n; ++k) {
        auto* bt = new Clip(QStringLiteral("bt%1").arg(k));
        bt->addRoundedRect(QRectF(kLeft + (k - 1) * (w + gap), 0, w, h), h / 2, Qt::transparent);
        bt->setButtonMode(true);
        cb->addChild(bt);
    }
    return cb;
}

} // namespace

// Builds all three pages at once as frames of one clip. The callbacks `regles`, `points` and
// `badges` are called without a check, so the content has to supply each of them; only `sousPages`
// may be empty.
Clip* build(const RulesContent& content) {
    auto* c = new Clip(content.asset);
    c->setTotalFrames(3);
    // A clear frame keeps the same extent on every page.
    c->addRect(QRectF(-kRulesWidth / 2, -kRulesHeight / 2, kRulesWidth, kRulesHeight), Qt::transparent);
    QLinearGradient g(kCard.topLeft(), kCard.bottomLeft());
    g.setColorAt(0, QColor(0x2B, 0x34, 0x52));
    g.setColorAt(1, palette::card);
    c->addRoundedRect(kCard.translated(0, 6), 36, withAlpha(palette::night, 0.6));
    c->addRoundedRect(kCard, 36, g, QPen(palette::outline, 2));

    c->addChild(makeGamePicture(content.picture, 56))->setPos(kLeft + 28, kHeadY);
    auto* titre = text(QStringLiteral("titre"), content.titre, 34, true, palette::primary);
    titre->setVerticalCenter(true);
    titre->setPos(kLeft + 70, kHeadY);
    titre->setMouseEnabled(false);
    c->addChild(titre);

    // For each page the highlighted tab shows on its own frame and the button of the same place on
    // the other two, so a place holds exactly one of them.
    for (int k = 1; k <= 3; ++k)
        c->setChildFrames(c->addChild(currentTab(k)), {k});
    c->setChildFrames(c->addChild(navButton(QStringLiteral("btRegleJeu"), 1)), {2, 3});
    c->setChildFrames(c->addChild(navButton(QStringLiteral("btCalculScores"), 2)), {1, 3});
    c->setChildFrames(c->addChild(navButton(QStringLiteral("btObtenirbadges"), 3)), {1, 2});

    // Each page has its own Stack, with its own y starting at the same height. They can overlap
    // freely because their frames differ.
    Stack p1(c, {1}, kContentTop);
    content.regles(p1);
    Stack p2(c, {2}, kContentTop);
    content.points(p2);
    if (!content.sousPages.isEmpty()) {
        QStringList tabs;
        for (const auto& sp : content.sousPages)
            tabs << sp.tab;
        auto* cb = makeClipBonus(tabs);
        c->addChild(cb);
        c->setChildFrames(cb, {2});
        // p2.y is read after points() has filled the page, so the tabs come just under the text
        // common to all sub-pages.
        cb->setPos(0, p2.y + 4);
        for (int k = 1; k <= int(content.sousPages.size()); ++k) {
            // Positions are now relative to clipBonus: its tabs are 58 high, so a sub-page starts
            // 24 units under them.
            Stack sp(cb, {k}, 82);
            content.sousPages[k - 1].build(sp);
        }
        cb->gotoFrame(1);
    }
    Stack p3(c, {3}, kContentTop);
    content.badges(p3);

    // Given no frames and added last, so it stays on all three pages and above their content.
    auto* fermer = c->addChild(closeButton(QStringLiteral("btFermer")));
    fermer->setPos(kCard.right() - 56, kHeadY);
    c->gotoFrame(1);
    return c;
}

// A name registered again is listed once, but its builder is still handed on to registerAsset().
bool registerRulesPages(const QString& name, std::function<Clip*()> builder) {
    if (!registeredNames().contains(name)) registeredNames() << name;
    return registerAsset(name, std::move(builder));
}

} // namespace rules

QRectF rulesCard() {
    return rules::kCard;
}

QStringList rulesNames() {
    return rules::registeredNames();
}

// Builds only what was registered as rules pages: the name of some other asset gives null here,
// even if make() knows it.
Clip* makeRules(const QString& name) {
    return rulesNames().contains(name) ? make(name) : nullptr;
}

} // namespace assets
