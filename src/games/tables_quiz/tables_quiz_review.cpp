/*
 * Turns the pupil's own record of facts into a Tables quiz. addChoice offers a tick box on the
 * options panel when some facts need work, and toggling it flips quiz_.revisionT and shows a cover
 * over the table boxes. createValeurRevision then picks the facts, finds a small set of tables to
 * ask them in, words each as a question and shuffles them. The outcome goes into the shared
 * TablePanel, as the question list and the table selection. The selection functions take the
 * record as an argument and change nothing outside themselves.
 */
#include "games/tables_quiz/tables_quiz_review.h"

#include "accounts/fact_store.h"
#include "engine/clip.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "shell/app.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <QPainterPath>

#include <algorithm>
#include <set>
#include <tuple>

using engine::Clip;
using engine::TextField;
using facts::Fact;
using facts::State;

namespace tables_quiz::review {

// Facts in other states are passed over, and so are facts the pupil has never seen.
Counts countsOf(const facts::FactRecord& record) {
    Counts c;
    for (const Fact& f : record.seenFacts()) {
        const State s = record.state(f);
        if (s == State::ToLearn) ++c.toLearn;
        if (s == State::Fragile) ++c.fragile;
    }
    return c;
}

// The same test decides whether the choice is offered and whether revisionFacts returns anything,
// so the two agree.
bool hasRevision(const facts::FactRecord& record) {
    const Counts c = countsOf(record);
    return c.toLearn + c.fragile > 0;
}

namespace {

// Whether `t x m` is a question of the tables.
bool asks(int t, int m) {
    return t >= facts::kFirstTable && t <= facts::kLastTable && m >= facts::kFirstFactor &&
           m <= facts::kLastFactor;
}
// A fact can be asked in either order, but the table and factor ranges are checked separately for
// each, since one order may be a question and the other not.
bool asksIn(Fact f, int t) {
    return (f.a == t && asks(f.a, f.b)) || (f.b == t && asks(f.b, f.a));
}

} // namespace

// Greedy choice. Take 7x8, 7x6 and 8x6 as the only facts seen, all still to place, with 6, 7 and 8
// valid as tables and factors. Each table has 2 seen and 2 asked, so the larger, 8, wins and
// removes 7x8 and 8x6. For 7x6, tables 6 and 7 tie again and 7 wins, giving {7, 8}.
std::set<int> tablesFor(const QList<Fact>& facts, const facts::FactRecord& record) {
    const QList<Fact> seen = record.seenFacts();
    auto count = [](const QList<Fact>& list, int t) {
        return int(std::count_if(list.begin(), list.end(), [t](const Fact& f) { return asksIn(f, t); }));
    };
    std::set<int> tables;
    QList<Fact> left = facts;
    while (!left.isEmpty()) {
        int best = 0;
        std::tuple<int, int, int> bestKey{-1, -1, -1};
        for (int t = facts::kFirstTable; t <= facts::kLastTable; ++t) {
            const int asked = count(left, t);
            if (asked == 0) continue;
            // Tuples compare from left to right: facts seen, then facts still to place, then the
            // table number, which settles any tie. The seen count stays fixed while the second
            // shrinks from turn to turn.
            const std::tuple<int, int, int> key{count(seen, t), asked, t};
            if (key > bestKey) {
                bestKey = key;
                best = t;
            }
        }
        // Without this exit the loop would never end. In every other case the chosen table asks at
        // least one fact left, so the list gets shorter.
        if (best == 0) break; // not a fact of the tables: nothing asks it
        tables.insert(best);
        left.removeIf([best](const Fact& f) { return asksIn(f, best); });
    }
    return tables;
}

std::set<int> weakTables(const facts::FactRecord& record) {
    QList<Fact> weak;
    for (const Fact& f : record.seenFacts())
        if (record.state(f) == State::ToLearn || record.state(f) == State::Fragile) weak << f;
    return tablesFor(weak, record);
}

QList<Fact> revisionFacts(const facts::FactRecord& record, int n) {
    auto rank = [](State s) { return s == State::ToLearn ? 0 : s == State::Fragile ? 1 : 2; };
    QList<Fact> round = record.seenFacts();
    // The sort is stable, so facts of equal rank and equal last sighting keep the order of
    // seenFacts.
    std::stable_sort(round.begin(), round.end(), [&](const Fact& x, const Fact& y) {
        const int rx = rank(record.state(x)), ry = rank(record.state(y));
        if (rx != ry) return rx < ry;
        return record.lastSeen(x) < record.lastSeen(y);
    });
    // Past this point at least one fact is waiting, so the round isn't empty and the filling loop
    // below must end.
    if (n <= 0 || !hasRevision(record)) return {};
    for (int t : weakTables(record))
        for (int m = facts::kFirstFactor; m <= facts::kLastFactor; ++m) {
            // A last sighting of 0 marks a fact never seen. The contains test keeps a fact reached
            // from two weak tables from being listed twice.
            const Fact f = facts::factOf(t, m);
            if (record.lastSeen(f) == 0 && !round.contains(f)) round << f;
        }
    QList<Fact> out;
    // With 4 facts and n = 10, the passes add 4, 4 and then 2, so repeats begin again with the
    // most urgent facts.
    while (out.size() < n)
        out << round.mid(0, n - out.size());
    return out;
}

// With a = 7, b = 8 and both tables listed, swap false gives 7 x 8 and swap true gives 8 x 7. With
// only 8 listed, the question is 8 x 7 whatever swap says.
Question questionOf(Fact f, const std::set<int>& tables, bool swap) {
    const bool aFirst = asks(f.a, f.b) && tables.count(f.a), bFirst = asks(f.b, f.a) && tables.count(f.b);
    // Neither in the list (a caller's slip): the larger table, as the quiz would.
    const bool asBigFirst = (aFirst || bFirst) ? bFirst && (!aFirst || swap) : asks(f.b, f.a);
    const int t = asBigFirst ? f.b : f.a, m = asBigFirst ? f.a : f.b;
    return Question{QString::number(t), QString::number(m), t * m};
}

// Zero counts are left out and the plural starts at 2: 3 to learn and 1 fragile give "3 calculs à
// apprendre et 1 calcul fragile". Callers are expected to have something waiting, or the list
// would be blank.
QString coverText(Counts c) {
    auto part = [](int n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n > 1 ? many : one));
    };
    QStringList parts;
    if (c.toLearn > 0) parts << part(c.toLearn, "calcul à apprendre", "calculs à apprendre");
    if (c.fragile > 0) parts << part(c.fragile, "calcul fragile", "calculs fragiles");
    // True whatever the number of questions: the rest, when more are asked,
    // come from the pupil's other calculations.
    return QStringLiteral("Les questions viennent de tes calculs à revoir :\n") +
           parts.join(QStringLiteral(" et ")) +
           QStringLiteral(", puis, s'il en faut plus, d'autres calculs de tes tables.");
}

} // namespace tables_quiz::review

namespace {

// On the options panel: the choice in the header's free middle, between the
// title and the badges button, the cover over the table card (the card of
// the table boxes, in the panel's units).
constexpr double kHeadY = -332, kChoiceW = 330, kChoiceH = 60, kChoiceGap = 14;
// Centred across the panel's origin, from -472 to 472, and running from -290 down to 4.
const QRectF kTablesCard(-472, -290, 944, 294);

Clip* makeChoice(double left, double width) {
    auto* bt = new Clip(QStringLiteral("btRevision"));
    const QRectF r(0, -kChoiceH / 2, width, kChoiceH);
    bt->addRoundedRect(r, kChoiceH / 2, assets::palette::card, QPen(assets::palette::wrong, 2.5));
    auto* coche = bt->addChild(new Clip(QStringLiteral("coche")));
    // Frame 1 is the ticked box and frame 2 the empty one; showState depends on this numbering.
    coche->setTotalFrames(2);
    const QRectF box(-17, -17, 34, 34);
    coche->addRoundedRect(box, 10, assets::palette::wrong, Qt::NoPen, 1);
    QPainterPath tick;
    tick.moveTo(-9, 0);
    tick.lineTo(-3, 7);
    tick.lineTo(10, -7);
    coche->addShape(tick, Qt::NoBrush,
                    QPen(assets::palette::night, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), 1);
    coche->addRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 9, assets::palette::night,
                          QPen(assets::palette::secondary, 3), 2);
    coche->gotoFrame(2);
    coche->setPos(34, 0);
    coche->setMouseEnabled(false);
    auto* t = assets::text(QStringLiteral("label"), QStringLiteral("Mes calculs à revoir"), 22, true,
                           assets::palette::primary, TextField::Anchor::Left);
    t->setVerticalCenter(true);
    // The label starts at 62, so at the full width of 330 it may reach 312 and keeps 18 units
    // clear on the right.
    t->setMaxWidth(width - 80);
    t->setPos(62, 0);
    t->setMouseEnabled(false);
    bt->addChild(t);
    bt->setHitArea(r.adjusted(-4, -4, 4, 4));
    bt->setMouseChildren(false);
    bt->setButtonMode(true);
    bt->setPos(left, kHeadY);
    return bt;
}

Clip* makeCover(const QString& message) {
    auto* c = new Clip(QStringLiteral("coverRevision"));
    // Opaque, and it takes the presses meant for the boxes under it.
    c->addRoundedRect(kTablesCard, 26, assets::palette::night, QPen(assets::palette::wrong, 2.5));
    auto* titre = assets::text(QStringLiteral("titre"), QStringLiteral("Mes calculs à revoir"), 30, true,
                               assets::palette::wrong, TextField::Anchor::Center);
    titre->setVerticalCenter(true);
    titre->setPos(kTablesCard.center().x(), kTablesCard.top() + 70);
    titre->setMouseEnabled(false);
    c->addChild(titre);
    auto* t = assets::text(QStringLiteral("message"), message, 23, false, assets::palette::primary,
                           TextField::Anchor::Center);
    // Leaves 60 units on each side of the card.
    t->setMultiline(true, kTablesCard.width() - 120);
    t->setVerticalCenter(true);
    t->setPos(kTablesCard.center().x(), kTablesCard.center().y() + 30);
    t->setMouseEnabled(false);
    c->addChild(t);
    return c;
}

} // namespace

TablesQuizReview::TablesQuizReview(App& app, TablesQuiz& quiz) : app_(app), quiz_(quiz) {}

TablesQuizReview::~TablesQuizReview() {
    disconnect(link_);
}

void TablesQuizReview::addChoice() {
    // Called again on a new panel, this starts over: the old clips go and the choice is off, even
    // if it was on before.
    removeChoice();
    quiz_.revisionT = false;
    Clip* panel = quiz_.option1;
    if (!panel || app_.session().isGuest()) return;
    const facts::FactRecord record = facts::load(app_.store(), app_.session().currentUser);
    if (!tables_quiz::review::hasRevision(record)) return;
    // Between the title and the badges button, whatever their lengths.
    auto boundsOf = [panel](const char* name) {
        // Bounds are converted to the panel's coordinates so that the two edges can be compared
        // directly.
        Clip* c = engine::need(panel, QLatin1String(name));
        return c->mapRectToParent(c->localBounds());
    };
    const double left = boundsOf("titre").right() + kChoiceGap;
    const double right = boundsOf("btBadges").left() - kChoiceGap;
    // Narrower than 330 when the header is crowded: a title ending at -150 and a badges button
    // starting at 160 leave -136 to 146, a width of 282.
    button_ = panel->addChild(makeChoice(left, std::min(kChoiceW, right - left)));
    cover_ =
        panel->addChild(makeCover(tables_quiz::review::coverText(tables_quiz::review::countsOf(record))));
    link_ = connect(button_.data(), &Clip::clicked, this, [this] { toggleRevision(); });
    // revisionT is false here, so this hides the new cover at once.
    showState();
}

// Leaves revisionT as it is; addChoice is what resets it.
void TablesQuizReview::removeChoice() {
    disconnect(link_);
    link_ = {};
    if (button_) button_->destroy();
    if (cover_) cover_->destroy();
}

void TablesQuizReview::toggleRevision() {
    if (!button_) return;
    quiz_.revisionT = !quiz_.revisionT;
    showState();
}

void TablesQuizReview::showState() {
    if (Clip* coche = button_ ? button_->child(QStringLiteral("coche")) : nullptr)
        coche->gotoFrame(quiz_.revisionT ? 1 : 2);
    if (cover_) cover_->setVisible(quiz_.revisionT);
}

void TablesQuizReview::createValeurRevision() {
    TablePanel& t = TablePanel::of(app_);
    // Cleared before the guest check, so a guest gets no questions rather than those of an earlier
    // quiz.
    t.arraySolo.clear();
    if (app_.session().isGuest()) return;
    const facts::FactRecord record = facts::load(app_.store(), app_.session().currentUser);
    const QList<Fact> chosen = tables_quiz::review::revisionFacts(record, quiz_.nbQuestionsT);
    // The tables named are those the questions are asked in.
    const std::set<int> tables = tables_quiz::review::tablesFor(chosen, record);
    QList<Question> questions;
    // Collects the first factor of each question, so the selection names only tables really asked,
    // once each and in ascending order. The results screen reads it later.
    std::set<int> asked;
    for (const Fact& f : chosen) {
        questions.append(tables_quiz::review::questionOf(f, tables, app_.random().below(2) == 1));
        asked.insert(questions.last().facteur1.toInt());
    }
    // The hardest facts are chosen first but not asked in a block.
    app_.random().shuffle(questions);
    t.arraySolo = questions;
    t.arrayTablesSelection = QList<int>(asked.begin(), asked.end());
}
