/*
 * Ends a Tables quiz and shows the pupil's standing. afficheBilanT lays a panel over the finished
 * quiz, fills it from the quiz's totals, then has the game compared with the stored record and
 * published. Its two buttons meet in fermeBilanT, which destroys the panel, its shade and the
 * quiz's clip before the next screen opens. A second panel, opened over the options, reads the
 * stored history and badges afresh. Both panels work through delayed tween callbacks, so the clips
 * are held in QPointers and checked again when a callback runs.
 */
#include "games/tables_quiz/tables_quiz_results.h"
#include "games/tables_quiz/tables_quiz_info.h"

#include "accounts/session.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/qr_code_panel.h"
#include "games/common/qr_record.h"
#include "games/common/results_window.h"
#include "games/common/solo_results.h"
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_assets.h"
#include "games/tables_quiz/tables_quiz_badges.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "shell/app.h"
#include "ui/badges.h"

#include <QJsonArray>

using engine::Clip;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

namespace {

// The same key reads the record before a game and fetches the history and badges for the scores
// panel, so both show one set of data.
const QString kModeT = QStringLiteral("T");
constexpr int kGameNumberT = 1;
// Cells 0 to 6 of a history row; gestionBadgesScoresT relies on the date in 0, the note in 5 and
// the score in 6.
constexpr int kHistoryColumnsT = 7;

// Does nothing when the panel is null or the text field isn't found, so a missing field leaves the
// rest of the panel filled.
void setText(Clip* panel, const QString& field, const QString& value) {
    if (auto* t = panel ? panel->childAs<TextField>(field) : nullptr) t->setText(value);
}

// A cell of a stored row as the screens write it; a date that was never set
// (the number 0 of the first row) shows nothing.
QString cellText(const QJsonValue& v, bool date = false) {
    // Anything that is neither text nor number gives an empty string. That includes a cell past
    // the end of a short row, since QJsonArray::at returns an undefined value there.
    if (v.isString()) return v.toString();
    if (v.isDouble()) return date && v.toDouble() == 0 ? QString() : qr::numberText(v.toDouble());
    return QString();
}

// Gathers the finished game for the badge rules and the history row. The tables come from the
// shared panel, where a revision quiz has put the tables it really asked, so both kinds of quiz
// are recorded alike.
tables_quiz::TablesGame gameOf(App& app, const TablesQuiz& q) {
    return tables_quiz::TablesGame{q.nbQuestionsT, q.delaiT, TablePanel::of(app).arrayTablesSelection,
                                   q.arrayTypeT,   q.noteT,  q.scoreT};
}

} // namespace

TablesQuizResults::TablesQuizResults(App& app, TablesQuiz& quiz) : app_(app), quiz_(quiz) {}

// ------------------------------------------------------------------ results screen

void TablesQuizResults::afficheBilanT() {
    // Results still shown from an earlier call go, with their shade.
    if (quiz_.bilan) quiz_.bilan->destroy();
    if (shadeBilan_) shadeBilan_->destroy();
    // The buttons stay detached until the new panel has finished opening.
    detachBilanButtons();
    leaving_ = false;

    auto* shade = app_.addCache();
    shadeBilan_ = shade;
    app_.tweens().to(shade, kOpenSeconds, TweenProps().setAlpha(1));

    auto* panel = assets::makeBilanT();
    panel->setName(QStringLiteral("bilan"));
    panel->setAlpha(0.5);
    app_.root()->addChild(panel);
    const double fullScale =
        results::centreOnScreen(app_, panel, assets::kBilanSide, results::windowSide(app_));
    // Opens from half size; fermeBilanT shrinks it back by the same factor.
    panel->setScaleXY(fullScale / 2);
    results::hideBehind(app_, {quiz_.exoTables}, kOpenSeconds);
    quiz_.bilan = panel;
    TweenOptions open;
    open.ease = engine::Ease::BackOut;
    // A tap meant for the last question must not land on a button of the growing panel.
    open.onComplete = [this, p = QPointer<Clip>(panel)] {
        // Compares with quiz_.bilan because another call may have replaced the panel during the
        // 0.4 s opening; an outdated callback must not attach buttons.
        if (p && p == quiz_.bilan && !leaving_) attachBilanButtons();
    };
    app_.tweens().to(panel, kOpenSeconds, TweenProps().setScale(fullScale).setAlpha(1), open);

    setText(panel, QStringLiteral("delai"), tables_quiz::delaiText(quiz_.delaiT));
    setText(panel, QStringLiteral("score"), qr::numberText(quiz_.scoreT));
    setText(panel, QStringLiteral("note"), tables_quiz::noteText(quiz_.noteT, quiz_.nbQuestionsT));
    setText(panel, QStringLiteral("tablesUtil"), qr::tablesText(TablePanel::of(app_).arrayTablesSelection));
    setText(panel, QStringLiteral("nbQ"), QString::number(quiz_.nbQuestionsT));
    setText(panel, QStringLiteral("typeC"), tables_quiz::typeCText(qr::calculationKind(quiz_.arrayTypeT)));
    if (auto* best = panel->child(QStringLiteral("highscore"))) best->setVisible(false);

    // The QR code, and for a pupil the record, the best score and the badges.
    if (app_.session().currentUserExist) checkBadgesScoresT();
    updateBadgesScoresT();
}

void TablesQuizResults::checkBadgesScoresT() {
    // Read before this game is published, so the best score and the row count describe the time
    // before it.
    const SoloResults::Record before = app_.shared<SoloResults>().readRecord(kModeT, kHistoryColumnsT);
    quiz_.arrayBestT = before.best;
    quiz_.badgesT = before.badges;
    quiz_.scoresT = before.scores;
    newBadges_ = tables_quiz::nouveauxBadgesT(quiz_.badgesT, gameOf(app_, quiz_), int(quiz_.scoresT.size()));
}

void TablesQuizResults::updateBadgesScoresT() {
    const tables_quiz::TablesGame game = gameOf(app_, quiz_);
    results::SoloResult r;
    r.mode = kModeT;
    r.gameNumber = kGameNumberT;
    r.score = quiz_.scoreT;
    // Gives 0 when no numeric best score is stored.
    r.bestBefore = quiz_.arrayBestT.score.toDouble();
    r.badgesBefore = quiz_.badgesT;
    r.row = tables_quiz::historyRowT(app_.getToday(), game);
    r.badgesWon = newBadges_;
    r.record = tables_quiz::qrRecordT(quiz_.nbQuestionsT, quiz_.delaiT, game.tables, quiz_.arrayTypeT,
                                      tables_quiz::noteText(quiz_.noteT, quiz_.nbQuestionsT), quiz_.scoreT);
    // The copies held by the quiz take in the new row and badges only when publish returns true,
    // so they don't run ahead of it.
    if (app_.shared<SoloResults>().publish(quiz_.bilan, r)) {
        quiz_.scoresT.append(r.row);
        quiz_.badgesT = results::withBadges(quiz_.badgesT, r.badgesWon, kGameNumberT);
    }
    // Emptied so that a later publication can't award the same badges again.
    newBadges_.clear();
}

void TablesQuizResults::attachBilanButtons() {
    app_.shared<SoloResults>().attachButtons(
        quiz_.bilan, [this] { goBackMenuT(); }, [this] { playAgainT(); });
}

void TablesQuizResults::detachBilanButtons() {
    app_.shared<SoloResults>().detachButtons();
}

void TablesQuizResults::goBackMenuT() {
    fermeBilanT(false);
}

void TablesQuizResults::playAgainT() {
    fermeBilanT(true);
}

void TablesQuizResults::fermeBilanT(bool playAgain) {
    // leaving_ stays true for the whole closing animation, so a second press, on either button, is
    // ignored.
    if (leaving_ || !quiz_.bilan) return;
    leaving_ = true;
    detachBilanButtons();
    // The play's listeners go first, because the callback below destroys the clip they belong to.
    quiz_.play().removeListenersJeuT();

    QPointer<Clip> panel = quiz_.bilan;
    QPointer<Clip> shade = shadeBilan_;
    // The opening tween could still be driving scale and alpha, which the closing tween is about
    // to animate the other way.
    app_.tweens().killTweensOf(panel);
    if (shade) app_.tweens().to(shade, kCloseSeconds, TweenProps().setAlpha(0));
    TweenOptions close;
    close.ease = engine::Ease::BackIn;
    close.onComplete = [this, panel, shade, playAgain] {
        if (panel) panel->destroy();
        if (shade) shade->destroy();
        if (quiz_.exoTables) quiz_.exoTables->destroy();
        quiz_.bilan = nullptr;
        // Cleared only if it is still this shade; one added since then stays registered.
        if (app_.cache == shade) app_.cache = nullptr;
        quiz_.exoTables = nullptr;
        leaving_ = false;
        // The screen change comes last, once the old clips are gone and leaving_ is down, so a new
        // quiz starts from a clean state.
        if (playAgain)
            quiz_.options().addOption1();
        else
            app_.gotoScreen(2);
    };
    app_.tweens().to(panel, kCloseSeconds, TweenProps().setScale(panel->scaleX() / 2).setAlpha(0), close);
}

// ------------------------------------------------------------------ scores and badges panel

void TablesQuizResults::afficheScoreT() {
    // clipScoreT stays set until the closing animation ends, so a press during it opens nothing.
    if (quiz_.clipScoreT) return;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // Paired with startCheckvalideT in fermeScoreT: the options' check is stopped while this panel
    // covers them.
    quiz_.options().stopCheckvalideT();

    auto* shade = app_.addCache();
    shadeScores_ = shade;
    app_.tweens().to(shade, kScoresSeconds, TweenProps().setAlpha(1));

    auto* panel = assets::makeScoreBadgesT();
    panel->setName(QStringLiteral("clipScoreT"));
    // The options panel's height, with a margin kept round the card on a screen
    // the options fill, and narrowed on a screen too narrow for its width.
    const double height = std::min(quiz_.option1 ? quiz_.option1->height() : H, kScoresFill * H);
    // The smaller ratio wins, so the card fits both ways. On a screen 1000 high, an options panel
    // of 980 is capped to 960, while one of 700 leaves the height at 700.
    panel->setScaleXY(std::min(height / assets::kScoreBadgesH, kScoresFill * W / assets::kScoreBadgesW));
    panel->setPos(W / 2, H / 2 + kScoresDrop);
    panel->setAlpha(0.5);
    app_.root()->addChild(panel);
    quiz_.clipScoreT = panel;
    gestionBadgesScoresT();

    TweenOptions rise;
    rise.ease = engine::Ease::QuadOut;
    rise.onComplete = [this, p = QPointer<Clip>(panel)] {
        // The close button answers only once the panel has risen. Dropping the former connection
        // first keeps one click from closing twice.
        if (!p || p != quiz_.clipScoreT) return;
        disconnect(fermer_);
        if (auto* bt = p->child(QStringLiteral("btFermer")))
            fermer_ = connect(bt, &Clip::clicked, this, [this] { fermeScoreT(); });
    };
    app_.tweens().to(panel, kScoresSeconds, TweenProps().setY(H / 2).setAlpha(1), rise);
}

void TablesQuizResults::fermeScoreT() {
    disconnect(fermer_);
    QPointer<Clip> panel = quiz_.clipScoreT;
    // Returns before restarting the options' check, which was stopped only if a panel was opened.
    if (!panel) return;
    quiz_.options().startCheckvalideT();
    QPointer<Clip> shade = shadeScores_;
    if (shade) app_.tweens().to(shade, kScoresSeconds, TweenProps().setAlpha(0));
    TweenOptions drop;
    drop.onComplete = [this, panel, shade] {
        if (panel) panel->destroy();
        if (shade) shade->destroy();
        if (quiz_.clipScoreT == panel) quiz_.clipScoreT = nullptr;
        if (app_.cache == shade) app_.cache = nullptr;
    };
    app_.tweens().to(panel, kScoresSeconds,
                     TweenProps().setY(app_.hauteurScene / 2 + kScoresDrop).setAlpha(0), drop);
}

void TablesQuizResults::gestionBadgesScoresT() {
    Clip* panel = quiz_.clipScoreT;
    if (!panel) return;
    QJsonArray badges, history;
    // For a guest both arrays stay empty, which leads to the dashes and to badges tested against
    // an empty list.
    if (app_.session().currentUserExist) {
        badges = app_.sgc().getBadges(kModeT);
        history = app_.sgc().getScores(kModeT);
    }
    // The first stored row is not a game, so a history of one row or none means nothing has been
    // played yet.
    if (history.size() <= 1) {
        for (const char* f : {"lastScore", "bestScore", "nbParties"})
            setText(panel, QString::fromLatin1(f), "-");
        for (const char* f : {"dateLastScore", "dateBestScore"})
            setText(panel, QString::fromLatin1(f), QString());
    } else {
        const QJsonArray last = history.last().toArray();
        // A score shown as 340 with the note 07 / 20 reads "340 (Note : 07 / 20)".
        setText(panel, QStringLiteral("lastScore"),
                cellText(last.at(6)) + QStringLiteral(" (Note : ") + cellText(last.at(5)) +
                    QStringLiteral(")"));
        setText(panel, QStringLiteral("dateLastScore"), cellText(last.at(0), true));
        // The first row is left out of the count: 5 rows stand for 4 games.
        setText(panel, QStringLiteral("nbParties"), QString::number(history.size() - 1));
        const ScoreAndDate best = app_.sgc().getBestScores(kModeT);
        setText(panel, QStringLiteral("bestScore"), cellText(best.score));
        setText(panel, QStringLiteral("dateBestScore"), cellText(best.date, true));
    }
    // Badges are numbered from 1, in the clip names as well as in the lookup.
    for (int i = 1; i <= results::kBadgeCount; ++i)
        assets::showBadge(engine::need(panel, QStringLiteral("badge%1").arg(i)), i,
                          results::badgeWon(badges, i));
}
