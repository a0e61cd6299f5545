/*
 * Shows a signed-in pupil's multiplication facts as a grid, with a count for each state and the
 * last answers to the cell tapped. chargeMesProgres builds the page, connects its buttons and
 * loads the record, from which showCells, showLegend and showDetail then draw. A tap goes through
 * selectFait, which redraws the cells and the detail but not the counts. The page's buttons leave
 * it through fermeProgres, which drops the handlers and the clip before another page or the menu
 * opens. The myprogress functions put states and answers into words.
 */
#include "accounts/my_progress.h"

#include "accounts/fact_store.h"
#include "accounts/my_account.h"
#include "accounts/my_pages.h"
#include "accounts/my_progress_assets.h"
#include "engine/clip.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/app.h"
#include "ui/palette.h"

#include <QRegularExpression>

#include <algorithm>

using engine::Clip;
using engine::TextField;
using facts::Fact;
using facts::State;

namespace myprogress {

QString stateName(State s) {
    switch (s) {
    case State::ToLearn:
        return QStringLiteral("À apprendre");
    case State::Fragile:
        return QStringLiteral("Fragile");
    case State::Known:
        return QStringLiteral("Je sais");
    case State::NotSeen:
        break;
    }
    return QStringLiteral("Pas encore vu");
}

QString stateReason(const QList<facts::Answer>& answers) {
    switch (facts::stateOf(answers)) {
    case State::ToLearn:
        return QStringLiteral("une erreur récente");
    case State::Known:
        return QStringLiteral("juste et rapide");
    case State::Fragile: {
        // With fewer answers than kKnownRun the subtraction goes negative, so it is held at 0 and
        // all of them are looked at. One slow answer among them is enough for "lentement".
        const QList<facts::Answer> newest =
            answers.mid(std::max<qsizetype>(0, answers.size() - facts::kKnownRun));
        const bool slow = std::any_of(newest.begin(), newest.end(),
                                      [](const facts::Answer& a) { return a.seconds > facts::kSlowSeconds; });
        return slow ? QStringLiteral("juste, mais lentement") : QStringLiteral("juste une seule fois");
    }
    case State::NotSeen:
        break;
    }
    return {};
}

QString factTitle(int table, int factor) {
    return QStringLiteral("%1 × %2 = %3").arg(table).arg(factor).arg(table * factor);
}

namespace {

// An answer's line, the wrong answer shown as `shown`.
QString lineOf(const facts::Answer& a, const QString& shown) {
    // A date that does not start with two digits, a slash and two digits is dropped together with
    // its separator.
    static const QRegularExpression kDay(QStringLiteral("^\\d\\d/\\d\\d"));
    const QString day = kDay.match(a.date).hasMatch() ? a.date.left(5) : QString();
    // QString::number writes a decimal point, which is swapped for the French comma: 2.4 gives
    // "2,4 s".
    const QString seconds =
        a.seconds >= 60 ? QStringLiteral("plus d'1 min")
                        : QString::number(a.seconds, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
                              QStringLiteral(" s");
    const QString prefix = day.isEmpty() ? QString() : day + QStringLiteral(" · ");
    if (a.right) return prefix + QStringLiteral("juste · ") + seconds;
    if (shown.isEmpty() || shown == QLatin1String("?")) return prefix + QStringLiteral("sans réponse");
    return prefix + shown + QStringLiteral(" · ") + seconds;
}

} // namespace

QString answerLine(const facts::Answer& a) {
    // The game keeps three characters of an answer; a store written otherwise may hold more.
    return lineOf(a, a.given.left(3));
}

// For 7 × 8, a 9 typed for the 7 is kept as "<9" and one typed for the 8 as ">9". The two-argument
// answerLine reads the mark back, so change them together. In a square the mark is "<".
QString gapAnswer(Fact f, int missing, const QString& typed) {
    // Three digits have no room for the mark: they are kept as typed.
    if (typed.isEmpty() || typed == QLatin1String("?") || typed.size() > 2) return typed;
    return (missing == f.a ? QStringLiteral("<") : QStringLiteral(">")) + typed;
}

QString answerLine(const facts::Answer& a, Fact f) {
    // For 7 × 8, "<9" reads as 9 × 8 and ">9" as 7 × 9. The empty case is tested first because
    // front() must not be called on an empty string.
    const QChar mark = a.given.isEmpty() ? QChar() : a.given.front();
    if (mark != u'<' && mark != u'>') return answerLine(a);
    // The factor typed, beside the one the question showed.
    const QString typed = a.given.mid(1, 2), other = QString::number(mark == u'<' ? f.b : f.a);
    return lineOf(a, mark == u'<' ? typed + QStringLiteral(" × ") + other
                                  : other + QStringLiteral(" × ") + typed);
}

std::array<int, 4> stateCounts(const facts::FactRecord& record) {
    std::array<int, 4> counts{};
    // The state's number is the index into the array, so the states must stay numbered 0 to 3.
    for (int t = facts::kFirstTable; t <= facts::kLastTable; ++t)
        for (int m = facts::kFirstFactor; m <= facts::kLastFactor; ++m)
            ++counts[size_t(record.state(facts::factOf(t, m)))];
    return counts;
}

} // namespace myprogress

namespace {

TextField* field(Clip* page, const QString& path) {
    return page ? page->childAs<TextField>(path) : nullptr;
}

// Must match the names given in makeGrid and makeCell: table 7, factor 8 is "grille.c7_8".
QString cellName(int t, int m) {
    return QStringLiteral("grille.c%1_%2").arg(t).arg(m);
}

} // namespace

MyProgress::MyProgress(App& app) : app_(app) {}

MyProgress::~MyProgress() {
    release();
}

void MyProgress::afficheMesProgres() {
    app_.leaveMenu();
    chargeMesProgres();
}

void MyProgress::chargeMesProgres() {
    if (!app_.session().currentUserExist) {
        // A guest has no record: back to a menu rather than an empty screen.
        if (!app_.menuClip()) exitMesProgres();
        return;
    }
    if (mesProgres) fermeProgres(); // never two pages at once
    Clip* page = assets::makeMesProgres();
    mesProgres = page;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The smaller ratio keeps the whole page in view: on 1024 x 768 it is 768 / 800 = 0.96,
    // against about 0.966 for the width.
    page->setScaleXY(std::min(H / assets::kMesProgresH, W / assets::kMesProgresW));
    page->setPos(W / 2, H / 2);
    app_.root()->addChild(page);

    // Each connection is kept so that release can undo it; a null clip is passed over.
    auto on = [&](Clip* bt, auto fn) {
        if (bt) connections_.push_back(connect(bt, &Clip::clicked, this, fn));
    };
    on(engine::need(page, QStringLiteral("bt01")), [this] {
        fermeProgres();
        app_.myPages().chargeMesScores();
    });
    on(engine::need(page, QStringLiteral("bt02")), [this] {
        fermeProgres();
        app_.myPages().chargeMesBadges();
    });
    on(engine::need(page, QStringLiteral("bt03")), [this] {
        fermeProgres();
        app_.myAccount().chargeMonCompte();
    });
    on(engine::need(page, QStringLiteral("btQuitter")), [this] { exitMesProgres(); });
    if (Clip* h = page->child(QStringLiteral("clipProgres"))) h->gotoFrame(2);

    // Loaded before the three show calls below, which draw from it. With the selection cleared,
    // the page opens with no ring and the hint showing.
    record = facts::load(app_.store(), app_.session().currentUser);
    selected.reset();
    for (int t = facts::kFirstTable; t <= facts::kLastTable; ++t)
        for (int m = facts::kFirstFactor; m <= facts::kLastFactor; ++m)
            on(page->child(cellName(t, m)), [this, t, m] { selectFait(t, m); });
    showCells();
    showLegend();
    showDetail();
}

void MyProgress::showCells() {
    if (!mesProgres) return;
    for (int t = facts::kFirstTable; t <= facts::kLastTable; ++t)
        for (int m = facts::kFirstFactor; m <= facts::kLastFactor; ++m) {
            Clip* cell = mesProgres->child(cellName(t, m));
            if (!cell) continue;
            const Fact f = facts::factOf(t, m);
            // Frames count from 1 and states from 0, so Fragile, state 2, shows frame 3.
            cell->gotoFrame(int(record.state(f)) + 1);
            // factOf gives 7 × 8 and 8 × 7 the same fact, so both rings show. With nothing
            // selected the comparison is false and the rings are hidden.
            if (Clip* ring = cell->child(QStringLiteral("selection"))) ring->setVisible(selected == f);
        }
}

void MyProgress::showLegend() {
    const auto counts = myprogress::stateCounts(record);
    for (int s = 0; s < 4; ++s)
        if (auto* n = field(mesProgres, QStringLiteral("legende.etat%1.nombre").arg(s + 1)))
            n->setText(QString::number(counts[size_t(s)]));
}

void MyProgress::showDetail() {
    Clip* page = mesProgres;
    if (!page) return;
    // A default QColor is not valid, so a call without a colour leaves the field's colour as it
    // was.
    auto set = [&](const QString& name, const QString& text, const QColor& colour = QColor()) {
        if (auto* t = field(page, QStringLiteral("detail.") + name)) {
            t->setText(text);
            if (colour.isValid()) t->setColor(colour);
        }
    };
    // The hint and the reason stand at the same place in the panel, so the hint must go once a
    // cell is selected.
    if (auto* aide = page->child(QStringLiteral("detail.aide"))) aide->setVisible(!selected);
    if (!selected) {
        set(QStringLiteral("titre"), QString());
        set(QStringLiteral("etat"), QString());
        set(QStringLiteral("raison"), QString());
        for (int i = 1; i <= assets::kShownAnswers; ++i)
            set(QStringLiteral("reponse%1").arg(i), QString());
        return;
    }
    const Fact f = *selected;
    const State s = record.state(f);
    set(QStringLiteral("titre"), myprogress::factTitle(tappedTable_, tappedFactor_));
    set(QStringLiteral("etat"), myprogress::stateName(s),
        s == State::NotSeen ? assets::palette::secondary : assets::factStateColour(int(s)));
    const QList<facts::Answer> answers = record.answers(f);
    set(QStringLiteral("raison"), myprogress::stateReason(answers));
    for (int i = 1; i <= assets::kShownAnswers; ++i) {
        const qsizetype k = answers.size() - i; // newest first
        if (k < 0) {
            set(QStringLiteral("reponse%1").arg(i),
                i == 1 ? QStringLiteral("Pas encore de réponse.") : QString(), assets::palette::secondary);
            continue;
        }
        const facts::Answer& a = answers[k];
        set(QStringLiteral("reponse%1").arg(i), myprogress::answerLine(a, f),
            a.right ? assets::palette::right : assets::palette::wrongText);
    }
}

// The order tapped is kept beside the fact, which has one order for both twins: a tap on 8 × 7
// must be titled 8 × 7. A pair that is no fact returns before the selection changes.
void MyProgress::selectFait(int table, int factor) {
    if (!mesProgres) return;
    const Fact f = facts::factOf(table, factor);
    if (!facts::isFact(f)) return;
    selected.emplace(f); // not "= f": GCC 12 sees a dangling pointer in that assignment at -O2
    tappedTable_ = table;
    tappedFactor_ = factor;
    showCells();
    showDetail();
}

void MyProgress::release() {
    for (auto& c : connections_)
        disconnect(c);
    connections_.clear();
}

// Can be called with no page open: the list of connections is then empty and destroy is skipped.
void MyProgress::fermeProgres() {
    release();
    if (mesProgres) mesProgres->destroy();
    mesProgres = nullptr;
    selected.reset();
}

void MyProgress::exitMesProgres() {
    fermeProgres();
    app_.rebuildMenu();
}
