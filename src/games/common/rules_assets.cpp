// The rules pages of the five games that have them: what to do, how the
// points are counted, how the badges are won. The figures come from the
// points tables below, so that a page says what the game does.
#include "games/common/rules_assets.h"

#include "ui/common.h"
#include "ui/game_pictures.h"
#include "ui/palette.h"
#include "engine/clip.h"
#include "engine/text_field.h"
#include "ui/assets.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include <cmath>
#include <functional>
#include <set>

namespace assets {

using engine::Clip;
using engine::TextField;

namespace {

// ------------------------------------------------------------------ the rules' figures

// Tables quiz and the Duels: points of a right answer, base + step per tenth of
// a second left on the bar, by delay.
struct AnswerPoints {
    int delai;
    double base;
    double pas;
};
constexpr AnswerPoints kAnswerPoints[] = {{5, 200, 15}, {10, 150, 5}, {15, 100, 2.5}, {20, 50, 1.5}};
constexpr int kNoLimitPoints = 20;

// Target number: points on offer when a target appears, by delay, times the level.
struct TargetPoints {
    int delai;
    int depart;
};
constexpr TargetPoints kTargetPoints[] = {{5, 250}, {6, 200}, {8, 150}, {10, 100}};
constexpr int kTargetFloor = 50;    // times the level
constexpr int kTargetExtraBox = 50; // times the level, per box beyond the first

// Dominoes: points per domino by try (from the fifth try on: none), and the
// time bonus base + perSecond × (pivot − t), never below 0.
constexpr int kTryPoints[] = {500, 400, 300, 200};
struct DominoBonus {
    int n;
    int base;
    int perSecond;
    int pivot;
    QList<int> shownTimes;
};
const DominoBonus kDominoBonus[] = {
    {10, 2000, 50, 50, {20, 40, 60}}, {14, 4000, 75, 85, {30, 60, 100}}, {18, 6000, 100, 120, {40, 80, 120}}};

// Score badges 1 to 4 of each solo game; 5 to 8 come with the 10th, 25th,
// 50th and 75th game.
constexpr int kGamesBadges[] = {10, 25, 50, 75};

double answerPoints(const AnswerPoints& p, int tenthsLeft) {
    return p.base + p.pas * tenthsLeft;
}
int tryPoints(int n, int essai) {
    return essai >= 1 && essai <= 4 ? n * kTryPoints[essai - 1] : 0;
}
int timeBonus(const DominoBonus& b, int t) {
    return std::max(0, b.base + b.perSecond * (b.pivot - t));
}
int timeBonusEnds(const DominoBonus& b) {
    return b.pivot + (b.base + b.perSecond - 1) / b.perSecond;
}

// A number as French writes it: groups of three digits, a decimal comma.
QString nombre(double v) {
    const bool whole = std::abs(v - std::round(v)) < 1e-9;
    const qint64 ent = qint64(std::floor(std::abs(v) + (whole ? 0.5 : 0)));
    QString digits = QString::number(ent);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QChar(0x00A0);
        out += digits[i];
    }
    if (!whole) {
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

// ------------------------------------------------------------------ layout

// The card keeps 24 units of the frame clear above and below, so that on a
// screen the pages fill they never touch its edges.
const QRectF kCard(-462, -360, 924, 720);
constexpr double kLeft = -420, kTextW = 840;
constexpr double kContentTop = -196;
constexpr double kBody = 22;

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}

// Lays pieces out downwards on the frames given (none: every frame).
class Stack {
  public:
    Stack(Clip* parent, std::set<int> frames, double top)
        : parent_(parent), frames_(std::move(frames)), y(top) {}

    Clip* add(Clip* c) {
        parent_->addChild(c);
        if (!frames_.empty()) parent_->setChildFrames(c, frames_);
        c->setMouseEnabled(false);
        return c;
    }

    TextField* paragraph(const QString& s, double px = kBody, const QColor& colour = palette::primary,
                         bool bold = false, double indent = 0, double gapAfter = 12) {
        auto* t = text(QStringLiteral("texte"), QString(), px, bold, colour);
        t->setMultiline(true, kTextW - indent);
        t->setText(s);
        t->setPos(kLeft + indent, y);
        add(t);
        y += t->localBounds().height() + gapAfter;
        return t;
    }

    void heading(const QString& s, const QColor& colour = palette::highlight) {
        paragraph(s, 24, colour, true, 0, 8);
    }

    // A point of colour and its text, for the lines of a list.
    void bullet(const QString& s, const QColor& colour = palette::highlight, double gapAfter = 10) {
        auto* dot = new Clip(QStringLiteral("puce"));
        dot->addEllipse(QRectF(-6, -6, 12, 12), colour);
        dot->setPos(kLeft + 8, y + 16);
        add(dot);
        paragraph(s, kBody, palette::primary, false, 30, gapAfter);
    }

    // "Name : text" under a line of a list: the names bold in a colour, the
    // texts in one column after them.
    void term(const QString& name, const QString& s, const QColor& colour, double nameWidth) {
        const double indent = 40;
        auto* dot = new Clip(QStringLiteral("puce"));
        dot->addRoundedRect(QRectF(-5, -2, 10, 4), 2, colour);
        dot->setPos(kLeft + indent + 8, y + 17);
        add(dot);
        auto* n = text(QStringLiteral("terme"), name, kBody, true, colour);
        n->setPos(kLeft + indent + 24, y);
        add(n);
        auto* t = text(QStringLiteral("texte"), QString(), kBody, false, palette::primary);
        const double column = indent + 24 + nameWidth;
        t->setMultiline(true, kTextW - column);
        t->setText(s);
        t->setPos(kLeft + column, y);
        add(t);
        y += std::max(t->localBounds().height(), n->localBounds().height()) + 6;
    }

    // A bold lead and its text on one line, for the head of a sub-page.
    void lead(const QString& name, const QString& s) {
        auto* n = text(QStringLiteral("terme"), name, kBody, true, palette::primary);
        n->setPos(kLeft, y);
        add(n);
        auto* t = text(QStringLiteral("texte"), QString(), kBody, false, palette::secondary);
        const double column = n->textWidth() + 8;
        t->setMultiline(true, kTextW - column);
        t->setText(s);
        t->setPos(kLeft + column, y);
        add(t);
        y += std::max(t->localBounds().height(), n->localBounds().height()) + 12;
    }

    void space(double h) { y += h; }

    // A table: a header row and rows of cells; the first column is read from
    // the left, the others centred on their share of the width.
    void table(const QList<QStringList>& rows, const QList<double>& columnCentres, double left = kLeft,
               double width = kTextW, double gapAfter = 14) {
        y += tableAt(rows, columnCentres, left, width) + gapAfter;
    }

    double tableAt(const QList<QStringList>& rows, const QList<double>& columnCentres, double left,
                   double width) {
        auto* tab = new Clip(QStringLiteral("tableau"));
        const double rowH = 40;
        for (int r = 0; r < rows.size(); ++r) {
            const QRectF rr(left, y + r * rowH, width, rowH);
            if (r == 0)
                tab->addRoundedRect(rr, 14, withAlpha(palette::highlight, 0.16));
            else if (r % 2 == 0)
                tab->addRoundedRect(rr, 14, withAlpha(palette::night, 0.45));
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

    Clip* parent() const { return parent_; }
    const std::set<int>& frames() const { return frames_; }

  private:
    Clip* parent_;
    std::set<int> frames_;

  public:
    double y;
};

// A badge picture for the list: a disc with the badge's number, star points
// for the score badges, a ring for the games-played badges.
Clip* badgeIcon(int n) {
    auto* b = new Clip(QStringLiteral("icone"));
    const bool score = n <= 4;
    const QColor c = score ? palette::answer : palette::teal;
    if (score) {
        QPolygonF star;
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
    auto* ic = s.add(badgeIcon(n));
    ic->setPos(left + 24, s.y + 22);
    auto* t = text(QStringLiteral("texte"), QString(), kBody, false, palette::primary);
    t->setMultiline(true, width - 64);
    t->setText(what);
    const double h = t->localBounds().height();
    const double line = QFontMetricsF(t->font()).height();
    t->setPos(left + 64, s.y + 22 - line / 2);
    s.add(t);
    return std::max(46.0, h + 22 - line / 2 + 6);
}

void badgeLine(Stack& s, int n, const QString& what) {
    s.y += badgeAt(s, n, what, kLeft, kTextW);
}

// Page 3 of a solo game: four score badges of its own, then the games played.
void soloBadges(Stack& s, const QStringList& scoreBadges, const QString& note) {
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
            const int i = 2 * row + col;
            h = std::max(h, badgeAt(s, i + 5, QStringLiteral("Ta %1 partie").arg(rang(kGamesBadges[i])),
                                    kLeft + col * half, half));
        }
        s.y += h;
    }
}

// Page 3 of the Duels, which give no badge.
void duelBadges(Stack& s) {
    s.heading(QStringLiteral("Pas de badge en duel"));
    s.paragraph(QStringLiteral("Les duels ne donnent pas de badge, et rien n'est enregistré dans les comptes "
                               "des joueurs."));
    s.space(6);
    s.heading(QStringLiteral("Qui gagne ?"));
    s.bullet(
        QStringLiteral("À la fin, chaque joueur voit ses points, ses réponses justes et fausses, et la liste "
                       "de tous les calculs avec ses réponses."));
    s.bullet(
        QStringLiteral("Le joueur qui a le plus de points gagne la coupe. En cas d'égalité, les deux joueurs "
                       "gagnent la coupe, sauf si personne n'a marqué de point."),
        palette::right);
    s.space(6);
    s.heading(QStringLiteral("Pour gagner des badges"));
    s.paragraph(QStringLiteral("Joue seul avec ton compte : les Tables, le Nombre cible et les Dominos ont "
                               "chacun huit badges à gagner."));
}

// Page 2 of the Tables quiz and of the Duels: one sub-page per delay.
void answerPointsPage(Stack& s, const AnswerPoints& p) {
    s.lead(QStringLiteral("%1 secondes par question :").arg(p.delai),
           QStringLiteral("%1 points, plus %2 par dixième de seconde restant")
               .arg(nombre(p.base), nombre(p.pas)));
    const int full = p.delai * 10;
    s.table({{QStringLiteral("Bonne réponse"), QStringLiteral("Points")},
             {QStringLiteral("La barre est encore pleine"), nombre(answerPoints(p, full))},
             {QStringLiteral("Il reste 4 secondes"), nombre(answerPoints(p, 40))},
             {QStringLiteral("Il reste 1 seconde"), nombre(answerPoints(p, 10))},
             {QStringLiteral("Temps écoulé, réponse déjà tapée"), nombre(answerPoints(p, 0))}},
            {0, 0.84});
}

void dominoPointsPage(Stack& s, const DominoBonus& b) {
    const double half = (kTextW - 30) / 2;
    const double top = s.y;
    QList<QStringList> essais{{QStringLiteral("Essai"), QStringLiteral("Points")}};
    for (int e = 1; e <= 4; ++e)
        essais << QStringList{QStringLiteral("%1 essai").arg(rang(e)), nombre(tryPoints(b.n, e))};
    essais << QStringList{QStringLiteral("5e essai et plus"), nombre(0)};
    QList<QStringList> temps{{QStringLiteral("Temps de jeu"), QStringLiteral("Bonus")}};
    for (int t : b.shownTimes)
        temps << QStringList{QStringLiteral("en %1 s").arg(t), nombre(timeBonus(b, t))};
    temps << QStringList{QStringLiteral("en %1 s ou plus").arg(timeBonusEnds(b)), nombre(0)};
    s.y = top;
    const double h = std::max(s.tableAt(essais, {0, 0.78}, kLeft, half),
                              s.tableAt(temps, {0, 0.78}, kLeft + half + 30, half));
    s.y += h + 14;
    s.paragraph(QStringLiteral("Bonus de temps : %1 points, moins %2 par seconde (jamais moins de 0).")
                    .arg(nombre(timeBonus(b, 0)), nombre(b.perSecond)),
                kBody, palette::secondary, false, 0, 8);
    const int essai = b.n == 10 ? 1 : 2, t = b.n == 10 ? 40 : 60;
    s.paragraph(QStringLiteral("Exemple : juste au %1 essai en %2 s, %3 + %4 = %5 points.")
                    .arg(rang(essai))
                    .arg(t)
                    .arg(nombre(tryPoints(b.n, essai)), nombre(timeBonus(b, t)),
                         nombre(tryPoints(b.n, essai) + timeBonus(b, t))),
                kBody, palette::primary);
}

// ------------------------------------------------------------------ the pieces of every rules asset

constexpr double kHeadY = -316, kTabY = -250, kTabH = 64, kTabW = 270, kTabGap = 15;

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
    c->setMouseEnabled(false);
    return c;
}

Clip* closeButton() {
    auto* bt = new Clip(QStringLiteral("btFermer"));
    const double d = 64;
    bt->addEllipse(QRectF(-d / 2, -d / 2 + 4, d, d), withAlpha(palette::night, 0.55));
    bt->addEllipse(QRectF(-d / 2, -d / 2, d, d), palette::card, QPen(palette::outline, 2));
    QPainterPath x;
    x.moveTo(-11, -11);
    x.lineTo(11, 11);
    x.moveTo(11, -11);
    x.lineTo(-11, 11);
    bt->addShape(x, Qt::NoBrush, QPen(palette::primary, 5, Qt::SolidLine, Qt::RoundCap));
    bt->setButtonMode(true);
    bt->setMouseChildren(false);
    return bt;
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
        std::set<int> others;
        for (int f = 1; f <= n; ++f)
            if (f != k) others.insert(f);
        cb->setChildFrames(on, {k});
        cb->setChildFrames(off, others);
    }
    for (int k = 1; k <= n; ++k) {
        auto* bt = new Clip(QStringLiteral("bt%1").arg(k));
        bt->addRoundedRect(QRectF(kLeft + (k - 1) * (w + gap), 0, w, h), h / 2, Qt::transparent);
        bt->setButtonMode(true);
        cb->addChild(bt);
    }
    return cb;
}

struct SubPage {
    QString tab;
    std::function<void(Stack&)> build;
};

struct RulesContent {
    QString asset;
    int picture = 1; // the game's picture, as on its menu card
    QString titre;
    std::function<void(Stack&)> regles;
    std::function<void(Stack&)> points; // page 2, above the tabs when there are some
    QList<SubPage> sousPages;
    std::function<void(Stack&)> badges;
};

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

    for (int k = 1; k <= 3; ++k)
        c->setChildFrames(c->addChild(currentTab(k)), {k});
    c->setChildFrames(c->addChild(navButton(QStringLiteral("btRegleJeu"), 1)), {2, 3});
    c->setChildFrames(c->addChild(navButton(QStringLiteral("btCalculScores"), 2)), {1, 3});
    c->setChildFrames(c->addChild(navButton(QStringLiteral("btObtenirbadges"), 3)), {1, 2});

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
        cb->setPos(0, p2.y + 4);
        for (int k = 1; k <= int(content.sousPages.size()); ++k) {
            Stack sp(cb, {k}, 82);
            content.sousPages[k - 1].build(sp);
        }
        cb->gotoFrame(1);
    }
    Stack p3(c, {3}, kContentTop);
    content.badges(p3);

    auto* fermer = c->addChild(closeButton());
    fermer->setPos(kCard.right() - 56, kHeadY);
    c->gotoFrame(1);
    return c;
}

QList<SubPage> answerSubPages() {
    QList<SubPage> out;
    for (const auto& p : kAnswerPoints)
        out << SubPage{QStringLiteral("%1 s").arg(p.delai), [p](Stack& s) { answerPointsPage(s, p); }};
    return out;
}

// ------------------------------------------------------------------ the five games

RulesContent tablesQuiz() {
    RulesContent r;
    r.asset = QStringLiteral("RegleT");
    r.picture = 1;
    r.titre = QStringLiteral("Tables");
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral(
            "Choisis les tables à réviser, le nombre de questions (10, 20, 30 ou 40) et le temps "
            "pour chaque question : 5, 10, 15 ou 20 secondes, ou sans limite."));
        s.bullet(QStringLiteral(
            "Il faut au moins une table pour 10 questions : 2 tables pour 20 questions, 3 tables "
            "pour 30 et 4 tables pour 40."));
        s.bullet(QStringLiteral(
            "Choisis le type de calculs : directs (7 × 8 = ?), à trous (7 × ? = 56 ou ? × 8 = 56), "
            "ou les deux à la fois."));
        s.bullet(QStringLiteral(
            "Les calculs arrivent un par un. Tape ta réponse sur le clavier, puis valide-la. La "
            "touche d'effacement retire le dernier chiffre."));
        s.bullet(QStringLiteral(
                     "La barre de temps rétrécit : quand elle est vide, ta réponse est corrigée avec les "
                     "chiffres que tu as déjà tapés."),
                 palette::wrong);
        s.bullet(QStringLiteral(
                     "Après chaque correction, touche l'écran pour passer au calcul suivant. À la fin, tu "
                     "vois ta note et tes points."),
                 palette::right);
    };
    r.points = [](Stack& s) {
        s.paragraph(QStringLiteral(
            "Une bonne réponse rapporte des points de base, plus des points pour chaque dixième "
            "de seconde qui reste sur la barre : plus tu réponds vite, plus tu gagnes."));
        s.paragraph(
            QStringLiteral("Une réponse fausse ou vide ne rapporte rien. Sans limite de temps, chaque bonne "
                           "réponse rapporte %1 points.")
                .arg(kNoLimitPoints),
            kBody, palette::secondary);
    };
    r.sousPages = answerSubPages();
    r.badges = [](Stack& s) {
        soloBadges(
            s,
            {QStringLiteral("20 questions et au moins 19 bonnes réponses"),
             QStringLiteral("40 questions et au moins 38 bonnes réponses"),
             QStringLiteral("Au moins %1 points avec les calculs directs et à trous").arg(nombre(20000)),
             QStringLiteral("Au moins %1 points avec les calculs directs et à trous").arg(nombre(30000))},
            QStringLiteral("Pour ces quatre badges, choisis au moins les tables de 2 à 9 (tu peux en ajouter "
                           "d'autres)."));
    };
    return r;
}

RulesContent targetNumber() {
    RulesContent r;
    r.asset = QStringLiteral("regleNC");
    r.picture = 2;
    r.titre = QStringLiteral("Nombre cible");
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral("La grille a 100 cases. Chaque case porte un nombre de 2 à 9."));
        s.bullet(QStringLiteral(
            "Touche des cases dont les nombres, multipliés entre eux, donnent le nombre cible. "
            "Pour 24, tu peux toucher 3 et 8, ou bien 2, 3 et 4."));
        s.bullet(
            QStringLiteral("Quand le produit est égal au nombre cible, ces cases disparaissent et un nouveau "
                           "nombre cible apparaît. Touche une case choisie pour la libérer."),
            palette::right);
        s.bullet(QStringLiteral(
                     "Si le produit dépasse le nombre cible, les cases choisies sont libérées : cherche une "
                     "autre solution."),
                 palette::wrong);
        s.bullet(QStringLiteral(
            "Niveau 1 : les nombres cibles ne dépassent pas 50. Niveau 2 : chaque nombre cible est "
            "le produit de deux cases, jusqu'à 81."));
        s.bullet(QStringLiteral(
            "Le temps choisi (5, 6, 8 ou 10 secondes) règle la baisse des points. La partie se "
            "termine quand les 100 cases ont disparu."));
    };
    r.points = [](Stack& s) {
        s.paragraph(QStringLiteral(
            "Pour chaque nombre cible, des points sont en jeu. Ils restent au plus haut pendant "
            "une seconde, puis baissent pendant le temps choisi jusqu'au minimum : trouve vite "
            "pour gagner plus !"));
        QList<QStringList> rows{
            {QStringLiteral("Temps choisi"), QStringLiteral("Niveau 1"), QStringLiteral("Niveau 2")}};
        for (const auto& p : kTargetPoints)
            rows << QStringList{
                QStringLiteral("%1 s").arg(p.delai),
                QStringLiteral("de %1 à %2").arg(nombre(p.depart), nombre(kTargetFloor)),
                QStringLiteral("de %1 à %2").arg(nombre(2 * p.depart), nombre(2 * kTargetFloor))};
        s.table(rows, {0, 0.5, 0.8});
        s.bullet(
            QStringLiteral("Chaque case en plus de la première ajoute %1 points au niveau 1 et %2 points au "
                           "niveau 2.")
                .arg(kTargetExtraBox)
                .arg(2 * kTargetExtraBox),
            palette::right);
        const TargetPoints& p5 = kTargetPoints[0];
        s.bullet(
            QStringLiteral("Exemple au niveau 1 avec %1 s : 24 trouvé tout de suite avec 2, 3 et 4 rapporte "
                           "%2 + 2 × %3 = %4 points.")
                .arg(p5.delai)
                .arg(nombre(p5.depart), nombre(kTargetExtraBox), nombre(p5.depart + 2 * kTargetExtraBox)));
        s.bullet(QStringLiteral("Un produit trop grand ne fait pas perdre de points, seulement du temps."),
                 palette::wrong);
    };
    r.badges = [](Stack& s) {
        QStringList b;
        for (int pts : {5000, 12000, 18000, 24000})
            b << QStringLiteral("Au moins %1 points en une partie").arg(nombre(pts));
        soloBadges(s, b, QString());
    };
    return r;
}

RulesContent dominoes() {
    RulesContent r;
    r.asset = QStringLiteral("regleD");
    r.picture = 3;
    r.titre = QStringLiteral("Dominos");
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral(
            "Chaque domino porte un résultat d'un côté et un calcul de l'autre. Chaque résultat "
            "n'apparaît qu'une fois."));
        s.bullet(QStringLiteral(
            "Fais glisser les dominos sur la piste : chaque calcul doit toucher son résultat, sur "
            "le domino suivant. La piste fait une boucle, tu peux commencer où tu veux."));
        s.bullet(QStringLiteral(
            "Choisis les tables et le nombre de dominos : 10 dominos demandent au moins 1 table, "
            "14 dominos au moins 2 tables et 18 dominos au moins 3 tables."));
        s.bullet(QStringLiteral(
                     "Quand chaque place de la piste porte un domino, le bouton de vérification apparaît."),
                 palette::right);
        s.bullet(QStringLiteral(
                     "Si la chaîne n'est pas juste, un nouvel essai commence : les dominos restent où tu "
                     "les as posés. Le bouton de rangement remet tous les dominos au départ."),
                 palette::wrong);
    };
    r.points = [](Stack& s) {
        s.paragraph(
            QStringLiteral("Ton score additionne les points de l'essai réussi et un bonus de temps. Le "
                           "chronomètre tourne aussi pendant les messages d'erreur."));
    };
    for (const auto& b : kDominoBonus)
        r.sousPages << SubPage{QStringLiteral("%1 dominos").arg(b.n),
                               [b](Stack& s) { dominoPointsPage(s, b); }};
    r.badges = [](Stack& s) {
        soloBadges(s,
                   {QStringLiteral("Au moins %1 points en une partie").arg(nombre(15000)),
                    QStringLiteral("Au moins %1 points en une partie").arg(nombre(18000)),
                    QStringLiteral("14 dominos en 30 secondes ou moins, avec les douze tables"),
                    QStringLiteral("18 dominos en 50 secondes ou moins, avec les douze tables")},
                   QString());
    };
    return r;
}

void duelPoints(Stack& s) {
    s.paragraph(QStringLiteral(
        "Une bonne réponse rapporte des points de base, plus des points pour chaque dixième de "
        "seconde qui reste sur ta barre : plus tu réponds vite, plus tu gagnes. Une réponse "
        "fausse ou vide ne rapporte rien."));
}

RulesContent duel() {
    RulesContent r;
    r.asset = QStringLiteral("RegleDuo1");
    r.picture = 4;
    r.titre = QStringLiteral("Duel");
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral(
            "Deux joueurs jouent en même temps sur le même écran, posé à plat entre eux : chacun "
            "répond de son côté, sur son propre clavier."));
        s.bullet(QStringLiteral(
            "Choisis les tables, le nombre de questions (10, 20, 30 ou 40), le temps par question "
            "(5, 10, 15 ou 20 secondes) et le type de calculs."));
        s.bullet(QStringLiteral(
            "Il faut au moins une table pour 10 questions : 2 tables pour 20, 3 pour 30 et 4 pour "
            "40."));
        s.bullet(QStringLiteral("Les deux joueurs ont les mêmes calculs, mais pas dans le même ordre."));
        s.bullet(QStringLiteral(
                     "Tape ta réponse, puis valide-la. Quand ta barre de temps est vide, ta réponse est "
                     "corrigée telle qu'elle est."),
                 palette::wrong);
        s.bullet(QStringLiteral(
                     "Chacun avance à son rythme. Quand tu as fini, attends l'autre joueur : les résultats "
                     "s'affichent quand les deux ont terminé."),
                 palette::right);
    };
    r.points = duelPoints;
    r.sousPages = answerSubPages();
    r.badges = duelBadges;
    return r;
}

RulesContent duelBonus() {
    constexpr double kTermW = 196;
    RulesContent r;
    r.asset = QStringLiteral("RegleDuo2");
    r.picture = 5;
    r.titre = QStringLiteral("Duel bonus");
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral(
            "C'est un duel : deux joueurs, les mêmes calculs, chacun son clavier et sa barre de "
            "temps."));
        s.bullet(QStringLiteral(
                     "Trois bonnes réponses de suite te donnent un bonus au hasard. Touche ta zone de bonus "
                     "pour le lancer sur l'autre joueur. Il agit jusqu'à son calcul suivant :"),
                 palette::right);
        s.term(QStringLiteral("Temps rapide :"), QStringLiteral("son temps passe deux fois plus vite."),
               palette::highlight, kTermW);
        s.term(QStringLiteral("Clavier mélangé :"),
               QStringLiteral("les chiffres de son clavier changent de place."), palette::highlight, kTermW);
        s.term(QStringLiteral("Calcul caché :"),
               QStringLiteral("son calcul disparaît jusqu'à la correction."), palette::highlight, kTermW);
        s.term(QStringLiteral("Sans validation :"),
               QStringLiteral("sa touche pour valider disparaît, sa réponse est corrigée à la fin du temps."),
               palette::highlight, kTermW);
        s.space(4);
        s.bullet(QStringLiteral(
                     "Tu ne gardes qu'un bonus à la fois : un nouveau bonus remplace l'ancien. Une réponse "
                     "fausse remet ta série à zéro."),
                 palette::wrong);
        s.bullet(QStringLiteral("Quand un joueur a fini, l'autre ne peut plus lui lancer de bonus."));
    };
    r.points = [](Stack& s) {
        duelPoints(s);
        s.paragraph(QStringLiteral(
                        "Quand l'autre joueur te lance « Temps rapide », tes points baissent aussi deux fois "
                        "plus vite."),
                    kBody, palette::secondary);
    };
    r.sousPages = answerSubPages();
    r.badges = duelBadges;
    return r;
}

} // namespace

QRectF rulesCard() {
    return kCard;
}

Clip* makeRegleT() {
    return build(tablesQuiz());
}
Clip* makeRegleNC() {
    return build(targetNumber());
}
Clip* makeRegleD() {
    return build(dominoes());
}
Clip* makeRegleDuo1() {
    return build(duel());
}
Clip* makeRegleDuo2() {
    return build(duelBonus());
}

QStringList rulesNames() {
    return {QStringLiteral("RegleT"), QStringLiteral("regleNC"), QStringLiteral("regleD"),
            QStringLiteral("RegleDuo1"), QStringLiteral("RegleDuo2")};
}

Clip* makeRules(const QString& name) {
    if (name == QLatin1String("RegleT")) return makeRegleT();
    if (name == QLatin1String("regleNC")) return makeRegleNC();
    if (name == QLatin1String("regleD")) return makeRegleD();
    if (name == QLatin1String("RegleDuo1")) return makeRegleDuo1();
    if (name == QLatin1String("RegleDuo2")) return makeRegleDuo2();
    return nullptr;
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("RegleT"), makeRegleT},
    {QStringLiteral("regleNC"), makeRegleNC},
    {QStringLiteral("regleD"), makeRegleD},
    {QStringLiteral("RegleDuo1"), makeRegleDuo1},
    {QStringLiteral("RegleDuo2"), makeRegleDuo2},
});
} // namespace

} // namespace assets
