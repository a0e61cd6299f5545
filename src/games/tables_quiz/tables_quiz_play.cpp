/*
 * Runs a solo quiz from the building of its panel to the results or the way out. addQuestionT
 * shows a calculation, opens the keypad and starts the countdown; the validate button, Enter or
 * the end of the countdown then leads to validationReponseT, which marks once and opens the
 * correction. The next press goes through closeCorrection to nextQuestionT, which loops or ends
 * the game. The flags keypadOn_, marked_ and over_ decide which inputs still count. Callbacks
 * reach into the panel, so removeListenersJeuT must run before the panel is destroyed.
 */
#include "games/tables_quiz/tables_quiz_play.h"
#include "games/common/quit_window.h"

#include "accounts/my_progress.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/fact_recorder.h"
#include "games/common/question_maker.h"
#include "games/common/table_panel.h"
#include "games/tables_quiz/exo_tables.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "games/tables_quiz/tables_quiz_results.h"
#include "games/tables_quiz/tables_quiz_review.h"
#include "shell/app.h"
#include "ui/keypad_keys.h"
#include "ui/palette.h"

#include <algorithm>
#include <functional>

using engine::Clip;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;
using namespace tables_quiz;
using exercise::Piece;

namespace {

// The timings and places of the quiz, in seconds and in the panel's units.
constexpr double kSlideSeconds = 0.3;
// Y grows downwards here: the hidden keypad sits 250 units below its shown place, and the
// correction rises 100 units as it appears.
constexpr double kKeypadShownY = 250, kKeypadHiddenY = 500;
constexpr double kCorrectionShownY = 0, kCorrectionHiddenY = 100;
// Shared by the countdown number and the time bar, so that both start together after the question
// has slid in.
constexpr double kCountdownPause = 0.6;
constexpr double kCountUpSeconds = 1.0;

const QString kVal1 = QStringLiteral("val1"), kVal2 = QStringLiteral("val2"), kRep = QStringLiteral("rep");

QString keyName(int digit) {
    return QStringLiteral("clavier.t%1").arg(digit);
}

} // namespace

TablesQuizPlay::TablesQuizPlay(App& app, TablesQuiz& quiz) : app_(app), quiz_(quiz), quit_(app) {}

// Ticks, tweens and links capture this object, so they are cut before it goes.
TablesQuizPlay::~TablesQuizPlay() {
    removeListenersJeuT();
    quit_.dismiss();
}

// ------------------------------------------------------------------ pieces

Clip* TablesQuizPlay::piece(const QString& name) const {
    // Gives null when no panel is up. A dotted name reaches inside a piece, as "clavier.t5" does
    // for the 5 key.
    return quiz_.exoTables ? quiz_.exoTables->child(name) : nullptr;
}

TextField* TablesQuizPlay::field(const QString& name) const {
    return quiz_.exoTables ? engine::need<TextField>(quiz_.exoTables, name) : nullptr;
}

Clip* TablesQuizPlay::pieceOf(Piece p) const {
    switch (p) {
    case Piece::Val1:
        return piece(kVal1);
    case Piece::Val2:
        return piece(kVal2);
    case Piece::Rep:
        // The answer leaves the switch for the return below, which also gives the function a
        // result after the last case.
        break;
    }
    return piece(kRep);
}

// ------------------------------------------------------------------ start

void TablesQuizPlay::addjeu1() {
    // A quiz still on display (never left properly) goes first.
    if (quiz_.exoTables) {
        // The listeners go first, while the pieces they animate still exist; the pointer is then
        // cleared because piece() and field() test it.
        removeListenersJeuT();
        quiz_.exoTables->destroy();
        quiz_.exoTables = nullptr;
    }

    auto* panel = assets::makeExoTables();
    panel->setName(QStringLiteral("exoTables"));
    app_.root()->addChild(panel);
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The smaller of the two ratios keeps the whole panel inside the scene, whichever side is the
    // tighter.
    panel->setScaleXY(std::min(H / assets::kExoTablesHeight, W / assets::kExoTablesWidth));
    panel->setPos(W / 2, H / 2);
    quiz_.exoTables = panel;

    // Linked before the question list is known, which is why the empty-list exit below also has to
    // remove listeners.
    quitLink_ = connect(engine::need(panel, QStringLiteral("btQuitter")), &Clip::clicked, this,
                        [this] { confirmeQuitte1(); });
    piece(QStringLiteral("correction"))->setAlpha(0);

    // Either branch has to fill arraySolo, the list that the checks below and the questions read.
    if (quiz_.revisionT) {
        quiz_.review().createValeurRevision();
    } else {
        QuestionMaker maker(app_);
        maker.creationProduits();
        maker.shuffleCalculs();
        maker.createValeurSolo(quiz_.nbQuestionsT);
    }
    if (TablePanel::of(app_).arraySolo.isEmpty() || quiz_.nbQuestionsT <= 0) {
        // Nothing to ask (no table chosen): back to the options rather than an empty quiz.
        removeListenersJeuT();
        panel->destroy();
        quiz_.exoTables = nullptr;
        quiz_.options().addOption1();
        return;
    }
    // Fewer questions than asked only with too few tables; the game and its
    // results then count the questions really asked.
    quiz_.nbQuestionsT = std::min(quiz_.nbQuestionsT, int(TablePanel::of(app_).arraySolo.size()));

    quiz_.scoreT = 0;
    quiz_.noteT = 0;
    // Read after the reduction just above, so the counter and the grade show the questions really
    // asked.
    const int N = quiz_.nbQuestionsT;
    field(QStringLiteral("numQuestion"))->setText(counterText(1, N));
    field(QStringLiteral("score"))->setText(QStringLiteral("0"));
    field(QStringLiteral("tf_note"))->setText(noteText(0, N));

    initClavierSOLO();
    auto* clavier = piece(QStringLiteral("clavier"));
    clavier->setY(kKeypadHiddenY);
    clavier->setAlpha(0);
    validerLink_ = connect(piece(QStringLiteral("clavier.btValider")), &Clip::clicked, this,
                           [this] { validerReponseT(); });
    keyboardLink_ = connect(&app_.stage(), &engine::Stage::keyPressed, this,
                            [this](int key, const QString&) { onKey(key); });

    // removeListenersJeuT leaves this flag true, and marking and moving on both refuse to run
    // while it is. It is therefore cleared before the first question.
    over_ = false;
    quiz_.numQuestionsT = 0;
    addQuestionT();
}

// ------------------------------------------------------------------ questions

void TablesQuizPlay::addQuestionT() {
    // addCalcul clears the mark of the previous question, so it comes before the keypad and the
    // countdown, either of which can ask for marking. The recorder is told last, once the question
    // is set up.
    addCalcul();
    setClavierOn();
    setTimerT();
    app_.shared<FactRecorder>().questionShown();
}

void TablesQuizPlay::addCalcul() {
    const int q = quiz_.numQuestionsT;
    if (!quiz_.exoTables || q < 0 || q >= TablePanel::of(app_).arraySolo.size()) return;
    marked_ = false;
    leavingQuestion_ = false;

    auto* correction = piece(QStringLiteral("correction"));
    // A slide still running on the correction would fight the values set next, so it is stopped
    // before the piece is put back to its hidden state.
    app_.tweens().killTweensOf(correction);
    correction->setAlpha(0);
    correction->setY(kCorrectionHiddenY);

    auto* rep = field(kRep);
    rep->setText(kEmptyAnswer);
    app_.tweens().to(rep, kSlideSeconds, TweenProps().tint(assets::palette::answer));

    // The two flags, the question's index and its factors go in; out come the texts of both
    // values, the expected answer and the order of the pieces. The flags read as 0 when missing.
    form_ = exercise::formFor(quiz_.arrayTypeT.value(0, 0), quiz_.arrayTypeT.value(1, 0), q,
                              TablePanel::of(app_).arraySolo[q]);
    quiz_.reponseT = form_.answer;
    field(kVal1)->setText(form_.val1);
    field(kVal2)->setText(form_.val2);
    updatePositionChamps();

    for (const QString& name : {kVal1, kVal2, kRep}) {
        auto* c = piece(name);
        c->setAlpha(0);
        app_.tweens().to(c, kSlideSeconds, TweenProps().setAlpha(1));
    }
}

// Lays the pieces end to end, centred on x = 0. With widths 40, 20 and 60 the total is 120, so
// they start at -60, -20 and 0 and the last ends at 60. It has to run again whenever the answer's
// text changes width.
void TablesQuizPlay::updatePositionChamps() {
    if (!quiz_.exoTables) return;
    double w = 0;
    for (Piece p : form_.order)
        w += pieceOf(p)->width();
    double x = -w / 2;
    for (Piece p : form_.order) {
        auto* c = pieceOf(p);
        c->setX(x);
        x += c->width();
    }
}

void TablesQuizPlay::nextQuestionT() {
    // Reached from the end of the correction's slide, by which time the quiz may have been closed.
    if (over_ || !quiz_.exoTables) return;
    const int N = quiz_.nbQuestionsT;
    // Indexes start at 0 and the counter at 1: with 20 questions the quiz moves on up to index 19,
    // shown as question 20, and ends after it.
    if (quiz_.numQuestionsT < N - 1 && quiz_.numQuestionsT + 1 < TablePanel::of(app_).arraySolo.size()) {
        ++quiz_.numQuestionsT;
        field(QStringLiteral("numQuestion"))->setText(counterText(quiz_.numQuestionsT + 1, N));
        addQuestionT();
        return;
    }
    endGame();
}

void TablesQuizPlay::endGame() {
    // Set before the results open, so that a late validation or quit request is ignored.
    over_ = true;
    keypadOn_ = false;
    app_.playSound(QStringLiteral("end"));
    quiz_.results().afficheBilanT();
    // The results call is expected to set this pointer; null means that nothing opened.
    if (!quiz_.bilan) {
        // No results screen to open over the quiz: leave it for the options.
        removeListenersJeuT();
        if (quiz_.exoTables) quiz_.exoTables->destroy();
        quiz_.exoTables = nullptr;
        quiz_.options().addOption1();
    }
}

// ------------------------------------------------------------------ keypad in and out

void TablesQuizPlay::setClavierOn() {
    // Input counts from this moment, while the keypad is still sliding in. setClavierOff likewise
    // refuses it before the slide out has ended.
    keypadOn_ = true;
    TweenOptions o;
    o.ease = engine::Ease::BackOut;
    app_.tweens().to(piece(QStringLiteral("clavier")), kSlideSeconds,
                     TweenProps().setY(kKeypadShownY).setAlpha(1), o);
}

void TablesQuizPlay::setClavierOff() {
    keypadOn_ = false;
    TweenOptions o;
    o.ease = engine::Ease::BackOut;
    app_.tweens().to(piece(QStringLiteral("clavier")), kSlideSeconds,
                     TweenProps().setY(kKeypadHiddenY).setAlpha(0), o);
}

// ------------------------------------------------------------------ countdown

void TablesQuizPlay::setTimerT() {
    // One countdown at a time: the old number and the bar's tween are stopped before the bar is
    // put back to full width, or the old tween could go on shrinking it.
    stopCountdown();
    auto* bar = piece(QStringLiteral("clipTime"));
    if (!bar) return;
    bar->setScaleX(1);
    bar->clearTint();
    const int delay = quiz_.delaiT;
    auto* left = field(QStringLiteral("tempsRestant"));
    // Without a limit no tween is started, so finDelai is not called and the bar keeps its full
    // scale, which calculePointsT later passes on.
    if (exercise::isNoLimit(delay)) {
        bar->gotoFrame(2);
        if (left) left->setText(QString());
        return;
    }
    if (left) left->setText(secondsLeftText(delay));
    bar->gotoFrame(1);
    if (quiz_.arrayDureeT.isEmpty()) quiz_.arrayDureeT.append(0);
    quiz_.arrayDureeT[0] = delay;

    TweenOptions count;
    count.delay = kCountdownPause;
    count.onComplete = [this] {
        // The id is forgotten before marking starts, since marking calls stopCountdown and this
        // tween is already over.
        countdownTween_ = 0;
        finDelai();
    };
    // Looked up once: the count runs on every frame of the question.
    QPointer<TextField> secondsLeft = left;
    // With a delay of 10 the value runs from 10 to 0 in 10 seconds after the 0.6 second pause, so
    // time is up 10.6 seconds after the start.
    countdownTween_ = app_.tweens().number(
        delay, 0, delay,
        [this, secondsLeft](double v) {
            if (!quiz_.arrayDureeT.isEmpty()) quiz_.arrayDureeT[0] = v;
            if (secondsLeft) secondsLeft->setText(secondsLeftText(v));
        },
        count, quiz_.exoTables);
    TweenOptions shrink;
    shrink.delay = kCountdownPause;
    // Same pause and length as the number, so both end together. The bar is more than decoration:
    // its scale goes into the points.
    app_.tweens().to(bar, delay, TweenProps().setScaleX(0).tint(assets::palette::wrong), shrink);
}

void TablesQuizPlay::finDelai() {
    validationReponseT();
}

void TablesQuizPlay::stopCountdown() {
    // The number is killed by its id and the bar by its piece, as they are two separate tweens.
    // Called when no countdown runs, this leaves the id at 0.
    if (countdownTween_) app_.tweens().kill(countdownTween_);
    countdownTween_ = 0;
    if (auto* bar = piece(QStringLiteral("clipTime"))) app_.tweens().killTweensOf(bar);
}

// ------------------------------------------------------------------ marking

void TablesQuizPlay::validerReponseT() {
    // The button and Enter obey the keypad; the countdown's end skips this test and marks whatever
    // has been typed so far.
    if (!keypadOn_) return;
    validationReponseT();
}

void TablesQuizPlay::validationReponseT() {
    // The countdown's end and the validate button may both ask: the first marks.
    if (marked_ || over_ || !quiz_.exoTables) return;
    const int q = quiz_.numQuestionsT;
    if (q < 0 || q >= TablePanel::of(app_).arraySolo.size()) return;
    // Set before anything else happens, so a second request finds the question already marked. The
    // countdown is stopped next, which must come before the points are worked out from the bar's
    // scale.
    marked_ = true;
    stopCountdown();
    setClavierOff();

    auto* rep = field(kRep);
    auto* correction = piece(QStringLiteral("correction"));
    const QString answer = rep->text();
    const Question& asked = TablePanel::of(app_).arraySolo[q];
    // An answer typed in place of a factor is kept as such, so that the
    // pupil's page can show the calculation he made.
    const facts::Fact fact = facts::factOf(asked.facteur1.toInt(), asked.facteur2.toInt());
    // An expected answer other than the product means a factor was asked: for 6 x 7 with "7"
    // expected, "7" differs from "42", so the answer goes through gapAnswer. With "42" expected it
    // is kept as typed.
    const bool gap = quiz_.reponseT != QString::number(asked.produit);
    const QString kept = gap ? myprogress::gapAnswer(fact, quiz_.reponseT.toInt(), answer) : answer;
    app_.shared<FactRecorder>().answered(asked, kept, answer == quiz_.reponseT);
    if (answer == quiz_.reponseT) {
        app_.playSound(QStringLiteral("juste"));
        app_.tweens().to(rep, kSlideSeconds, TweenProps().tint(assets::palette::right));
        correction->gotoFrame(1);
        // The grade goes up by one here, while the points depend on the delay and the bar.
        quiz_.noteT += 1;
        field(QStringLiteral("tf_note"))->setText(noteText(int(quiz_.noteT), quiz_.nbQuestionsT));
        updatePoints(calculePointsT());
    } else {
        app_.playSound(QStringLiteral("faux"));
        app_.tweens().to(rep, kSlideSeconds, TweenProps().tint(assets::palette::wrong));
        // Frame 1 is the right answer, 2 a wrong one and 3 an answer still empty when it was
        // marked.
        correction->gotoFrame(answer == kEmptyAnswer ? 3 : 2);
        field(QStringLiteral("correction.valeur"))
            ->setText(correctionText(TablePanel::of(app_).arraySolo[q]));
    }
    app_.tweens().to(correction, kSlideSeconds, TweenProps().setAlpha(1).setY(kCorrectionShownY));
    waitForNextPress();
}

double TablesQuizPlay::calculePointsT() const {
    auto* bar = piece(QStringLiteral("clipTime"));
    // Needs the bar as the countdown left it, so it must run before setTimerT restores the full
    // width for the next question. Without a bar the scale counts as 0.
    return exercise::pointsFor(quiz_.delaiT, bar ? bar->scaleX() : 0.0);
}

void TablesQuizPlay::updatePoints(double points) {
    stopCountdown();
    stopPointsCount();
    // arrayPoints holds the figure on display and scoreT the true total. The total takes the
    // points at once, while the display climbs to it from the old total within a second, so
    // results opened early still read the full score.
    quiz_.arrayPoints = {quiz_.scoreT};
    quiz_.scoreT = addPoints(quiz_.scoreT, points);
    pointsTick_ = app_.clock().onTick([this] { affichePointsT(); });
    TweenOptions o;
    o.onComplete = [this] {
        // Ends the per-tick display and writes the total itself, so the last figure shown does not
        // depend on when the final tick fell.
        pointsTween_ = 0;
        app_.clock().cancel(pointsTick_);
        pointsTick_ = 0;
        if (auto* score = field(QStringLiteral("score")))
            score->setText(QString::number(qint64(quiz_.scoreT)));
    };
    pointsTween_ = app_.tweens().number(
        quiz_.arrayPoints[0], quiz_.scoreT, kCountUpSeconds,
        [this](double v) {
            if (!quiz_.arrayPoints.isEmpty()) quiz_.arrayPoints[0] = v;
        },
        o, quiz_.exoTables);
}

void TablesQuizPlay::affichePointsT() {
    auto* score = field(QStringLiteral("score"));
    if (!score || quiz_.arrayPoints.isEmpty()) return;
    // Adding 0 passes the moving figure through the same function as the total before its decimals
    // are cut.
    score->setText(QString::number(qint64(addPoints(quiz_.arrayPoints[0], 0))));
}

void TablesQuizPlay::stopPointsCount() {
    // Stops the tween that moves the figure and the tick that prints it. updatePoints calls this
    // first, so two counts do not write the score together.
    if (pointsTween_) app_.tweens().kill(pointsTween_);
    pointsTween_ = 0;
    if (pointsTick_) app_.clock().cancel(pointsTick_);
    pointsTick_ = 0;
}

// The correction stays until the pupil presses anywhere (or Enter).
void TablesQuizPlay::waitForNextPress() {
    stopWaiting();
    // The opening time lets closeCorrection ignore a press that follows too closely, such as a
    // double press on the validate button.
    correctionOpenedAt_ = app_.clock().now();
    waitLink_ = connect(&app_.stage(), &engine::Stage::pointerPressed, this, [this] { closeCorrection(); });
}

void TablesQuizPlay::stopWaiting() {
    disconnect(waitLink_);
    waitLink_ = {};
}

void TablesQuizPlay::closeCorrection() {
    if (!waitLink_) return;
    // A small margin keeps a press 0.3 s later from falling short by rounding.
    if (app_.clock().now() - correctionOpenedAt_ < kCorrectionDeafSeconds - 1e-9) return;
    // The link is cut before the slide starts: a second press during it would otherwise call for
    // the next question twice.
    stopWaiting();
    // Tells confirmeQuitte1 that this question is finished, although its index does not move until
    // the slide ends.
    leavingQuestion_ = true;
    TweenOptions o;
    o.onComplete = [this] { nextQuestionT(); };
    app_.tweens().to(piece(QStringLiteral("correction")), kSlideSeconds,
                     TweenProps().setAlpha(0).setY(kCorrectionHiddenY), o);
    for (const QString& name : {kVal1, kVal2, kRep})
        app_.tweens().to(piece(name), kSlideSeconds, TweenProps().setAlpha(0));
}

// ------------------------------------------------------------------ solo keypad

void TablesQuizPlay::initClavierSOLO() {
    // Links from an earlier call are dropped first, or one press would type its digit twice.
    desactiveClavierSOLO();
    for (int d = 0; d <= 9; ++d) {
        auto* key = piece(keyName(d));
        if (!key) continue;
        if (auto* val = key->childAs<TextField>(QStringLiteral("val"))) val->setText(QString::number(d));
        keypadLinks_ << connect(key, &Clip::pressed, this, [this, d] { appuieToucheSolo(d); });
    }
    if (auto* del = piece(QStringLiteral("clavier.tDelete")))
        keypadLinks_ << connect(del, &Clip::pressed, this, [this] { appuieBackSolo(); });
}

void TablesQuizPlay::desactiveClavierSOLO() {
    for (const auto& link : keypadLinks_)
        disconnect(link);
    keypadLinks_.clear();
}

void TablesQuizPlay::appuieToucheSolo(int digit) {
    if (!keypadOn_) return;
    auto* key = piece(keyName(digit));
    auto* rep = field(kRep);
    if (!key || !rep) return;
    // An empty result means the digit is refused: the key flashes in the wrong-answer colour and
    // the text stays. An accepted digit changes the answer's width, hence the new layout below.
    const auto typed = typeDigit(rep->text(), digit);
    if (!typed) {
        assets::keys::flash(app_.tweens(), key, assets::palette::wrong);
        return;
    }
    assets::keys::flash(app_.tweens(), key, assets::palette::answer);
    rep->setText(*typed);
    updatePositionChamps();
}

void TablesQuizPlay::appuieBackSolo() {
    if (!keypadOn_) return;
    auto* key = piece(QStringLiteral("clavier.tDelete"));
    auto* rep = field(kRep);
    if (!key || !rep) return;
    // Empty when there is nothing to take away; the answer and the layout then stay as they are.
    const auto left = deleteDigit(rep->text());
    if (!left) {
        assets::keys::flash(app_.tweens(), key, assets::palette::wrong);
        return;
    }
    assets::keys::flash(app_.tweens(), key, assets::palette::right);
    rep->setText(*left);
    updatePositionChamps();
}

// Asks the stage what lies at the key's centre. The key takes the press if the hit is the key or
// something inside it; if an overlay covers it, the hit is another clip and the keyboard is
// refused just as a finger would be.
bool TablesQuizPlay::keyTakesPress(Clip* key) const {
    if (!keypadOn_ || !key || !key->visibleOnStage()) return false;
    Clip* hit = app_.stage().hitTest(key->stageBounds().center());
    return hit && (hit == key || key->isAncestorOf(hit));
}

// The keyboard acts as the on-screen keys, and only when they would take a press.
void TablesQuizPlay::onKey(int key) {
    // The quit window waits for one of its own buttons.
    if (quit_.isOpen()) return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // While a correction waits, Enter and Space close it, and the return keeps the same Enter from
    // also reaching the validate button.
    if (waitLink_ && (enter || key == Qt::Key_Space)) {
        closeCorrection();
        return;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt numbers the digit keys in sequence, so Key_7 minus Key_0 is 7.
        const int digit = key - Qt::Key_0;
        if (keyTakesPress(piece(keyName(digit)))) appuieToucheSolo(digit);
    } else if (key == Qt::Key_Backspace) {
        if (keyTakesPress(piece(QStringLiteral("clavier.tDelete")))) appuieBackSolo();
    } else if (enter) {
        if (keyTakesPress(piece(QStringLiteral("clavier.btValider")))) validerReponseT();
    }
}

// ------------------------------------------------------------------ quitting

void TablesQuizPlay::confirmeQuitte1() {
    // Once the last answer is behind, the results are on their way.
    if (over_ || quit_.isOpen() || !quiz_.exoTables) return;
    // With 20 questions, quitting is refused once the correction of index 19 has been closed.
    // Between earlier questions it is still allowed.
    if (leavingQuestion_ && quiz_.numQuestionsT >= quiz_.nbQuestionsT - 1) return;
    // The countdown runs on behind the window; a correction closed by the
    // press on "Quitter" must not move on to another question or the results.
    QuitWindow::Callbacks c;
    // The quiz is silenced as soon as quitting is chosen; the second callback then destroys the
    // panel and changes screen. Both remove the listeners, which may be repeated because ids and
    // link lists are emptied the first time.
    c.quitChosen = [this] { removeListenersJeuT(); };
    c.quit = [this] {
        removeListenersJeuT();
        if (quiz_.exoTables) quiz_.exoTables->destroy();
        quiz_.exoTables = nullptr;
        app_.gotoScreen(2);
    };
    quit_.open(std::move(c));
}

// ------------------------------------------------------------------ teardown

void TablesQuizPlay::killQuizTweens() {
    app_.tweens().killTweensOfTree(quiz_.exoTables);
}

// Cuts whatever could still call back into the quiz, and leaves the panel itself to the caller,
// who destroys it afterwards. The tweens go too, including the correction's slide, whose end would
// ask for the next question.
void TablesQuizPlay::removeListenersJeuT() {
    stopPointsCount();
    stopCountdown();
    // Only the quiz's own animations: a notification sliding in meanwhile keeps going.
    killQuizTweens();
    desactiveClavierSOLO();
    disconnect(validerLink_);
    disconnect(quitLink_);
    disconnect(keyboardLink_);
    stopWaiting();
    keypadOn_ = false;
    // Stays true until addjeu1 starts another quiz, so any marking or quit request in between
    // returns at once.
    over_ = true;
}
