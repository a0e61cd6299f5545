#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "games/tables_quiz/tables_quiz_play.h"
#include "games/tables_quiz/tables_quiz_rules.h"
#include "shell/main_menu.h"
#include "ui/palette.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <algorithm>
#include <map>

using engine::Clip;
using engine::TextField;
namespace palette = assets::palette;

namespace {

struct QuizSetup {
    QList<int> tables{7};
    int questions = 10;
    int delay = 10;
    QList<int> kinds{1, 1};
    QSize size{1366, 768};
};

enum class Input { Screen, Keyboard };

const QColor kNoTint(Qt::black);

class TablesQuizPlayTest : public GameTest {
  protected:
    App& app() { return h->app(); }

    // The quiz as the options screen starts it, over a cleared screen; it
    // returns with the keypad in and the countdown still in its 0.6 s pause.
    void startQuiz(const QuizSetup& s = {}) {
        make({.size = s.size});
        h->start();
        app().mainMenu().nettoyageMain();
        quizStart_ = app().clock().now();
        TablePanel::of(app()).arrayTablesSelection = s.tables;
        app().gameAs<TablesQuiz>(4).nbQuestionsT = s.questions;
        app().gameAs<TablesQuiz>(4).delaiT = s.delay;
        app().gameAs<TablesQuiz>(4).arrayTypeT = s.kinds;
        app().gameAs<TablesQuiz>(4).play().addjeu1();
        h->advance(0.3);
    }

    QString text(const QString& path) {
        auto* t = qobject_cast<TextField*>(h->find(path));
        EXPECT_NE(t, nullptr) << path.toStdString();
        return t ? t->text() : QStringLiteral("<absent>");
    }
    QString rep() { return text("exoTables.rep"); }
    Clip* node(const QString& path) {
        Clip* c = h->find(path);
        EXPECT_NE(c, nullptr) << path.toStdString();
        return c;
    }
    QColor fondColour(const QString& key) {
        return node("exoTables.clavier." + key + ".fond")->paintColor(kNoTint);
    }
    int plays(const char* key) { return app().sounds().playCount(QString::fromLatin1(key)); }
    int marks() { return plays("juste") + plays("faux"); }

    // A key of the solo keypad ("t7", "tDelete", "btValider"), on screen or on the keyboard.
    void key(const QString& name, Input in = Input::Screen) {
        if (in == Input::Screen) {
            h->click("exoTables.clavier." + name);
            return;
        }
        if (name == "tDelete")
            h->key(Qt::Key_Backspace);
        else if (name == "btValider")
            h->key(Qt::Key_Return);
        else
            h->key(Qt::Key_0 + name.mid(1).toInt(), name.mid(1));
    }
    void type(const QString& digits, Input in = Input::Screen) {
        for (QChar c : digits)
            key(QStringLiteral("t") + c, in);
    }
    void validate(Input in = Input::Screen) { key("btValider", in); }
    // Moves the clock to `t` seconds after the quiz began.
    void advanceToQuizTime(double t) { h->advance(t - (app().clock().now() - quizStart_)); }
    double quizStart_ = 0;

    // A press on the background, away from every button.
    void pressAnywhere() { h->clickAt(QPointF(3, 3)); }
    // After a marking: the press that closes the correction (heard once it
    // has been open 0.3 s), then the next question's keypad slide.
    void toNextQuestion() {
        h->advance(tables_quiz::kCorrectionDeafSeconds);
        pressAnywhere();
        h->advance(0.35);
        h->advance(0.3);
    }
    // Seconds since the countdown began (startQuiz leaves it 0.3 s in).
    void advanceToSecondsLeft(double left) { h->advance(0.3 + app().gameAs<TablesQuiz>(4).delaiT - left); }

    // The calculation's centre, in the panel's units.
    double calculationCentre() {
        double left = 1e9, right = -1e9;
        for (const char* n : {"val1", "val2", "rep"}) {
            QRectF b = node(QStringLiteral("exoTables.") + n)->boundsInParent();
            left = std::min(left, b.left());
            right = std::max(right, b.right());
        }
        return (left + right) / 2;
    }
    // The pieces of the calculation from left to right.
    QString order() {
        QList<std::pair<double, QString>> xs;
        for (const char* n : {"val1", "val2", "rep"})
            xs.push_back({node(QStringLiteral("exoTables.") + n)->x(), QString::fromLatin1(n)});
        std::sort(xs.begin(), xs.end());
        return xs[0].second + " " + xs[1].second + " " + xs[2].second;
    }
};

} // namespace

TEST_F(TablesQuizPlayTest, StartShowsTheFirstQuestionWithItsCountersAndKeypad) {
    startQuiz({.tables = {2, 3}, .questions = 20});
    EXPECT_EQ(text("exoTables.numQuestion"), "01 sur 20");
    EXPECT_EQ(text("exoTables.score"), "0");
    EXPECT_EQ(text("exoTables.tf_note"), "00 / 20");
    EXPECT_EQ(rep(), "?");
    EXPECT_EQ(TablePanel::of(app()).arraySolo.size(), 20);
    EXPECT_EQ(node("exoTables.correction")->alpha(), 0);
    h->advance(0.05);
    EXPECT_DOUBLE_EQ(node("exoTables.clavier")->y(), 250);
    EXPECT_DOUBLE_EQ(node("exoTables.clavier")->alpha(), 1);
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(text(QStringLiteral("exoTables.clavier.t%1.val").arg(d)), QString::number(d));
    EXPECT_EQ(node("exoTables.clipTime")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(node("exoTables.clipTime")->scaleX(), 1);
}

// The screen shows each kind's questions in their order, with the answer expected.
TEST_F(TablesQuizPlayTest, QuestionFormsFollowTheKindsInOrder) {
    enum Ask { Table, Multiplier, Product };
    struct Step {
        Ask ask;
        const char* order;
    };
    struct Case {
        QList<int> kinds;
        std::vector<Step> steps;
    } cases[] = {
        {{0, 1},
         {{Multiplier, "val1 rep val2"},
          {Table, "rep val1 val2"},
          {Multiplier, "val1 rep val2"},
          {Table, "rep val1 val2"}}},
        {{1, 1},
         {{Multiplier, "val1 rep val2"},
          {Product, "val1 val2 rep"},
          {Table, "rep val1 val2"},
          {Product, "val1 val2 rep"},
          {Multiplier, "val1 rep val2"}}},
        {{1, 0}, {{Product, "val1 val2 rep"}, {Product, "val1 val2 rep"}}},
    };
    for (const auto& c : cases) {
        startQuiz({.tables = {6, 8}, .kinds = c.kinds});
        for (size_t q = 0; q < c.steps.size(); ++q) {
            SCOPED_TRACE(testing::Message() << "kinds " << c.kinds[0] << c.kinds[1] << ", question " << q);
            const Question& question = TablePanel::of(app()).arraySolo[int(q)];
            const QString p = QString::number(question.produit);
            switch (c.steps[q].ask) {
            case Table:
                EXPECT_EQ(app().gameAs<TablesQuiz>(4).reponseT, question.facteur1);
                EXPECT_EQ(text("exoTables.val1"), " × " + question.facteur2);
                EXPECT_EQ(text("exoTables.val2"), " = " + p);
                break;
            case Multiplier:
                EXPECT_EQ(app().gameAs<TablesQuiz>(4).reponseT, question.facteur2);
                EXPECT_EQ(text("exoTables.val1"), question.facteur1 + " × ");
                EXPECT_EQ(text("exoTables.val2"), " = " + p);
                break;
            case Product:
                EXPECT_EQ(app().gameAs<TablesQuiz>(4).reponseT, p);
                EXPECT_EQ(text("exoTables.val1"), question.facteur1 + " × ");
                EXPECT_EQ(text("exoTables.val2"), question.facteur2 + " = ");
                break;
            }
            EXPECT_EQ(order(), c.steps[q].order);
            EXPECT_NEAR(calculationCentre(), 0, 0.01);
            validate();
            toNextQuestion();
        }
    }
}

TEST_F(TablesQuizPlayTest, PointsOfARightAnswerGrowWithTheTimeLeftAndCountUpOverOneSecond) {
    struct Case {
        int delay;
        double secondsLeft; // < 0: answered during the pause before the countdown
        double score;
    } cases[] = {
        {10, -1, 650}, {10, 4.37, 370}, {15, 4.3, 208}, {5, -1, 950}, {20, 0.05, 50}, {25, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s, " << c.secondsLeft << " s left");
        startQuiz({.delay = c.delay});
        type(app().gameAs<TablesQuiz>(4).reponseT);
        if (c.delay == 25)
            h->advance(60); // no limit: the question waits for the validate button
        else if (c.secondsLeft >= 0)
            advanceToSecondsLeft(c.secondsLeft);
        EXPECT_EQ(marks(), 0);
        validate();
        EXPECT_EQ(plays("juste"), 1);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).scoreT, c.score);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).noteT, 1);
        EXPECT_EQ(text("exoTables.tf_note"), "01 / 10");
        h->advance(0.5);
        const double shown = text("exoTables.score").toDouble();
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, c.score);
        h->advance(0.55);
        EXPECT_EQ(text("exoTables.score"), QString::number(c.score));
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).arrayPoints.value(0), c.score);
    }
}

// The seconds left are written beside the bar, rounded up, and follow it down.
TEST_F(TablesQuizPlayTest, TheSecondsLeftAreWrittenBesideTheBar) {
    struct Case {
        int delay;
        double secondsLeft; // < 0: still in the pause before the countdown
        const char* shown;
    } cases[] = {
        {10, -1, "10 s"}, {10, 9.5, "10 s"}, {10, 6.2, "7 s"}, {5, 1.0, "1 s"}, {5, 0.3, "1 s"}, {25, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s, " << c.secondsLeft << " s left");
        startQuiz({.delay = c.delay});
        if (c.secondsLeft >= 0) advanceToSecondsLeft(c.secondsLeft);
        EXPECT_EQ(text("exoTables.tempsRestant"), c.shown);
    }
    EXPECT_EQ(tables_quiz::secondsLeftText(0), "0 s");
    EXPECT_EQ(tables_quiz::secondsLeftText(3.0000001), "3 s");
}

TEST_F(TablesQuizPlayTest, WithoutTimeLimitTheBarShowsItsOwnFrameAndTheQuestionWaits) {
    startQuiz({.delay = 25});
    auto* bar = node("exoTables.clipTime");
    EXPECT_EQ(bar->currentFrame(), 2);
    h->advance(120);
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(bar->scaleX(), 1);
    EXPECT_TRUE(app().gameAs<TablesQuiz>(4).play().clavierActif());
    type("1");
    EXPECT_EQ(rep(), "1");
}

// The countdown's end marks what the field holds; the validate button the same.
TEST_F(TablesQuizPlayTest, MarkingComparesTheFieldExactlyAndShowsTheCorrection) {
    enum Typed { Nothing, Right, LeadingZero, WrongDigits };
    struct Case {
        Typed typed;
        bool byTimeOut;
        int frame;
        double score;
    } cases[] = {
        {Nothing, true, 3, 0},  {Right, true, 1, 150},      {LeadingZero, false, 2, 0},
        {Nothing, false, 3, 0}, {WrongDigits, false, 2, 0}, {LeadingZero, true, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "case " << int(c.typed) << (c.byTimeOut ? " by time-out" : " validated"));
        startQuiz({.kinds = {1, 0}});
        const QString right = app().gameAs<TablesQuiz>(4).reponseT;
        switch (c.typed) {
        case Nothing:
            break;
        case Right:
            type(right);
            break;
        case LeadingZero:
            type("0" + right);
            break;
        case WrongDigits:
            type(QString::number(right.toInt() + 1));
            break;
        }
        if (c.byTimeOut) {
            advanceToSecondsLeft(0.2);
            EXPECT_EQ(marks(), 0);
            h->advance(0.25);
        } else {
            validate();
        }
        EXPECT_EQ(marks(), 1);
        const bool isRight = c.frame == 1;
        EXPECT_EQ(plays(isRight ? "juste" : "faux"), 1);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).noteT, isRight ? 1 : 0);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).scoreT, c.score);
        auto* correction = node("exoTables.correction");
        EXPECT_EQ(correction->currentFrame(), c.frame);
        h->advance(0.35);
        EXPECT_DOUBLE_EQ(correction->alpha(), 1);
        EXPECT_DOUBLE_EQ(correction->y(), 0);
        EXPECT_EQ(node("exoTables.rep")->paintColor(kNoTint), isRight ? palette::right : palette::wrong);
        auto* valeur = node("exoTables.correction.valeur");
        EXPECT_EQ(valeur->visibleOnStage(), !isRight);
        if (!isRight) {
            EXPECT_EQ(text("exoTables.correction.valeur"),
                      tables_quiz::correctionText(TablePanel::of(app()).arraySolo[0]));
        }
        // The countdown is over for this question: nothing more is marked.
        h->advance(15);
        EXPECT_EQ(marks(), 1);
    }
}

TEST_F(TablesQuizPlayTest, KeypadRulesAndFlashesAreTheSameOnScreenAndOnTheKeyboard) {
    struct Step {
        const char* key;
        const char* rep;
        QColor flash;
    } steps[] = {
        {"tDelete", "?", palette::wrong}, {"t1", "1", palette::answer},     {"t2", "12", palette::answer},
        {"t3", "123", palette::answer},   {"t4", "123", palette::wrong},    {"tDelete", "12", palette::right},
        {"tDelete", "1", palette::right}, {"tDelete", "?", palette::right}, {"tDelete", "?", palette::wrong},
        {"t0", "0", palette::answer},     {"t7", "07", palette::answer},
    };
    for (Input in : {Input::Screen, Input::Keyboard}) {
        startQuiz({.delay = 20, .kinds = {1, 0}});
        for (const auto& s : steps) {
            SCOPED_TRACE(testing::Message() << (in == Input::Screen ? "screen " : "keyboard ") << s.key);
            key(s.key, in);
            EXPECT_EQ(rep(), s.rep);
            EXPECT_EQ(fondColour(s.key), s.flash);
            // The answer grows to the right and the calculation stays centred.
            EXPECT_NEAR(calculationCentre(), 0, 0.01);
        }
        h->advance(0.15);
        EXPECT_EQ(fondColour("t7"), palette::answer);
        h->advance(0.4);
        EXPECT_EQ(fondColour("t7"), kNoTint);
        EXPECT_EQ(fondColour("tDelete"), kNoTint);
        EXPECT_EQ(marks(), 0);
        validate(in);
        EXPECT_EQ(plays("faux"), 1); // 07 is not 7 × something
    }
}

TEST_F(TablesQuizPlayTest, NumericKeypadDigitsTypeLikeTheTopRow) {
    startQuiz();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::KeypadModifier, QStringLiteral("4"));
    QApplication::sendEvent(&h->stage(), &press);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::sendEvent(&h->stage(), &enter);
    EXPECT_EQ(rep(), "4");
    EXPECT_EQ(marks(), 1);
}

// A validate press and the countdown's end falling in one tick, in either
// order, or a double press: the question is marked once.
TEST_F(TablesQuizPlayTest, AQuestionIsMarkedOnceWhateverComesTogether) {
    enum When { JustBeforeTheEnd, JustAfterTheEnd, DoublePress, EnterAndClick };
    for (When w : {JustBeforeTheEnd, JustAfterTheEnd, DoublePress, EnterAndClick}) {
        SCOPED_TRACE(int(w));
        startQuiz({.kinds = {1, 0}});
        type(app().gameAs<TablesQuiz>(4).reponseT);
        switch (w) {
        case JustBeforeTheEnd:
            advanceToSecondsLeft(1.0 / 120);
            validate();
            h->ticks(1);
            break;
        case JustAfterTheEnd:
            advanceToSecondsLeft(0);
            h->ticks(1);
            validate();
            break;
        case DoublePress:
            validate();
            validate();
            break;
        case EnterAndClick:
            validate(Input::Keyboard);
            validate();
            validate(Input::Keyboard);
            break;
        }
        EXPECT_EQ(marks(), 1);
        // Past the first question's countdown end, before any second question's.
        advanceToQuizTime(0.6 + 10 + 0.4);
        EXPECT_EQ(plays("juste"), 1);
        EXPECT_EQ(plays("faux"), 0);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).noteT, 1);
        EXPECT_EQ(text("exoTables.tf_note"), "01 / 10");
        const double expected = (w == JustBeforeTheEnd || w == JustAfterTheEnd) ? 150 : 650;
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).scoreT, expected);
        h->advance(1.05);
        EXPECT_EQ(text("exoTables.score"), QString::number(expected));
    }
}

// A double tap on validate: the first tap marks, the second falls on the
// correction just opened and must not close it before the pupil could read it.
TEST_F(TablesQuizPlayTest, ADoubleTapOnValidateLeavesTheCorrectionOpen) {
    struct Case {
        const char* name;
        Input first, second;
        double gap; // seconds between the taps
    };
    const Case cases[] = {
        {"two taps", Input::Screen, Input::Screen, 0.05},
        {"two Enters", Input::Keyboard, Input::Keyboard, 0.05},
        {"Enter then a tap", Input::Keyboard, Input::Screen, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startQuiz();
        validate(c.first);
        h->advance(c.gap);
        if (c.second == Input::Screen)
            pressAnywhere();
        else
            validate(Input::Keyboard);
        h->advance(0.5);
        EXPECT_EQ(marks(), 1);
        EXPECT_EQ(text("exoTables.numQuestion"), "01 sur 10");
        EXPECT_DOUBLE_EQ(node("exoTables.correction")->alpha(), 1);
        // From 0.3 s after it opened, a press closes it.
        pressAnywhere();
        h->advance(0.35);
        EXPECT_EQ(text("exoTables.numQuestion"), "02 sur 10");
    }
}

TEST_F(TablesQuizPlayTest, KeypadIsInertFromMarkingUntilTheNextQuestion) {
    startQuiz();
    validate();
    ASSERT_EQ(marks(), 1);
    EXPECT_FALSE(app().gameAs<TablesQuiz>(4).play().clavierActif());
    h->advance(0.35);
    EXPECT_DOUBLE_EQ(node("exoTables.clavier")->y(), 500);
    EXPECT_DOUBLE_EQ(node("exoTables.clavier")->alpha(), 0);

    // Keyboard digits, delete and validate change nothing while the correction waits.
    for (const char* k : {"t5", "tDelete", "t1"}) {
        key(k, Input::Keyboard);
        EXPECT_EQ(rep(), "?");
        EXPECT_EQ(fondColour(k), kNoTint) << k;
    }
    // A press on a key is the press that moves on, not a digit.
    key("t5");
    EXPECT_EQ(rep(), "?");
    EXPECT_EQ(fondColour("t5"), kNoTint);
    key("t5", Input::Keyboard);
    validate();
    EXPECT_EQ(rep(), "?");
    EXPECT_EQ(marks(), 1);
    h->advance(0.35);
    EXPECT_EQ(text("exoTables.numQuestion"), "02 sur 10");
    EXPECT_TRUE(app().gameAs<TablesQuiz>(4).play().clavierActif());
    key("t5", Input::Keyboard);
    EXPECT_EQ(rep(), "5");
    EXPECT_EQ(fondColour("t5"), palette::answer);
}

TEST_F(TablesQuizPlayTest, EnterMovesOnFromTheCorrectionWithoutMarkingTheNextQuestion) {
    startQuiz();
    type(app().gameAs<TablesQuiz>(4).reponseT, Input::Keyboard);
    validate(Input::Keyboard);
    ASSERT_EQ(plays("juste"), 1);
    h->advance(0.35);
    h->key(Qt::Key_Return);
    h->advance(0.35);
    EXPECT_EQ(text("exoTables.numQuestion"), "02 sur 10");
    EXPECT_EQ(marks(), 1);
    EXPECT_EQ(rep(), "?");
}

TEST_F(TablesQuizPlayTest, CountdownRunsOnBehindTheQuitWindow) {
    startQuiz();
    h->click("exoTables.btQuitter");
    EXPECT_EQ(plays("alert"), 1);
    h->advance(0.35);
    ASSERT_NE(app().gameAs<TablesQuiz>(4).play().quitWindow().window(), nullptr);
    ASSERT_NE(app().cache, nullptr);
    EXPECT_DOUBLE_EQ(app().cache->alpha(), 1);
    EXPECT_NEAR(app().gameAs<TablesQuiz>(4).play().quitWindow().window()->height(), 768 / 4.0, 0.5);
    // The shade covers the keypad: neither presses nor keys reach it.
    key("t3");
    key("t3", Input::Keyboard);
    EXPECT_EQ(rep(), "?");
    EXPECT_EQ(fondColour("t3"), kNoTint);

    h->advance(10);
    EXPECT_EQ(plays("faux"), 1);
    EXPECT_EQ(node("exoTables.correction")->currentFrame(), 3);
    ASSERT_NE(h->find("fenExit"), nullptr);
    // The keyboard waits with the window: Enter does not leave the correction behind it.
    h->key(Qt::Key_Return);
    h->advance(0.35);
    EXPECT_EQ(text("exoTables.numQuestion"), "01 sur 10");
    EXPECT_DOUBLE_EQ(node("exoTables.correction")->alpha(), 1);

    h->click("fenExit.btContinuer");
    h->advance(0.35);
    EXPECT_EQ(h->find("fenExit"), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    ASSERT_NE(h->find("exoTables"), nullptr);
    // That press was the one the correction waited for.
    h->advance(0.35);
    EXPECT_EQ(text("exoTables.numQuestion"), "02 sur 10");
    type("4");
    EXPECT_EQ(rep(), "4");
}

// Leaving through the quit window at any moment goes back to the main menu,
// and nothing of the quiz moves or sounds afterwards.
TEST_F(TablesQuizPlayTest, QuittingLeadsToTheMainMenuAndLeavesNothingRunning) {
    enum Moment { MidQuestion, RightAnswerCounting, CorrectionClosing, DuringThePause };
    for (Moment m : {MidQuestion, RightAnswerCounting, CorrectionClosing, DuringThePause}) {
        SCOPED_TRACE(int(m));
        startQuiz();
        switch (m) {
        case MidQuestion: // a flash pending, the countdown running
            h->advance(2);
            type("4");
            break;
        case RightAnswerCounting:
            type(app().gameAs<TablesQuiz>(4).reponseT);
            validate();
            break;
        case CorrectionClosing:
            validate();
            h->advance(0.35);
            pressAnywhere();
            break;
        case DuringThePause:
            break;
        }
        const int sounds = marks();
        h->click("exoTables.btQuitter");
        h->advance(0.35);
        ASSERT_NE(h->find("fenExit.btQuitter"), nullptr);
        h->click("fenExit.btQuitter");
        h->advance(0.35);
        EXPECT_EQ(app().currentScreen(), 2);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).exoTables, nullptr);
        EXPECT_EQ(h->find("exoTables"), nullptr);
        EXPECT_EQ(h->find("fenExit"), nullptr);
        EXPECT_EQ(h->find("cache"), nullptr);
        EXPECT_NE(h->find("menu"), nullptr);
        // The keyboard and the clock reach no removed piece.
        h->key(Qt::Key_5, "5");
        h->key(Qt::Key_Return);
        h->advance(20);
        EXPECT_EQ(marks(), sounds);
        EXPECT_EQ(plays("end"), 0);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).bilan, nullptr);
    }
}

// The last question marked behind the quit window: the press on its quit
// button also closes the correction, and the quiz must not end on the results.
TEST_F(TablesQuizPlayTest, QuittingOverTheLastCorrectionDoesNotOpenTheResults) {
    startQuiz({.questions = 1});
    h->click("exoTables.btQuitter");
    h->advance(12);
    ASSERT_EQ(plays("faux"), 1);
    h->click("fenExit.btQuitter");
    h->advance(1);
    EXPECT_EQ(plays("end"), 0);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).bilan, nullptr);
    EXPECT_EQ(app().currentScreen(), 2);
    EXPECT_EQ(h->find("exoTables"), nullptr);
}

TEST_F(TablesQuizPlayTest, TheQuitButtonDoesNothingOnceTheLastCorrectionIsLeft) {
    startQuiz({.questions = 1});
    validate();
    h->advance(0.35);
    h->click("exoTables.btQuitter"); // its press also closes the last correction
    h->advance(0.35);
    EXPECT_EQ(h->find("fenExit"), nullptr);
    EXPECT_EQ(plays("alert"), 0);
    EXPECT_EQ(plays("end"), 1);
}

// Whole games, every answer right at once, half of them on the keyboard.
TEST_F(TablesQuizPlayTest, AWholeGameEndsWithEndAndTheResults) {
    struct Case {
        int questions;
        std::map<int, QString> counters; // question number -> counter text
    } cases[] = {
        {10, {{1, "01 sur 10"}, {9, "09 sur 10"}, {10, "10 sur 10"}}},
        {20, {{1, "01 sur 20"}, {9, "09 sur 20"}, {10, "10 sur 20"}, {20, "20 sur 20"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questions);
        startQuiz({.tables = {2, 3, 4}, .questions = c.questions});
        for (int n = 1; n <= c.questions; ++n) {
            if (c.counters.count(n)) {
                EXPECT_EQ(text("exoTables.numQuestion"), c.counters.at(n));
            }
            const Input in = n % 2 ? Input::Screen : Input::Keyboard;
            type(app().gameAs<TablesQuiz>(4).reponseT, in);
            validate(in);
            EXPECT_EQ(app().gameAs<TablesQuiz>(4).scoreT, 650 * n);
            EXPECT_EQ(text("exoTables.tf_note"), tables_quiz::noteText(n, c.questions));
            EXPECT_EQ(plays("end"), 0);
            h->advance(1.05); // the score counts up meanwhile
            EXPECT_EQ(text("exoTables.score"), QString::number(650 * n));
            toNextQuestion();
        }
        EXPECT_EQ(plays("juste"), c.questions);
        EXPECT_EQ(plays("faux"), 0);
        EXPECT_EQ(plays("end"), 1);
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).noteT, c.questions);
        if (app().gameAs<TablesQuiz>(4).bilan) {
            // The results lie over the quiz until they are left.
            EXPECT_NE(h->find("exoTables"), nullptr);
        } else {
            // No results screen to show: the quiz is gone for the options screen.
            EXPECT_EQ(h->find("exoTables"), nullptr);
            EXPECT_NE(h->find("option1"), nullptr);
        }
        h->advance(5);
        EXPECT_EQ(plays("end"), 1);
    }
}

// Never from a valid options screen, but a quiz short of tables must not
// ask questions it does not have.
TEST_F(TablesQuizPlayTest, TooFewTablesAskTheQuestionsThereAreAndNoTableAsksNone) {
    startQuiz({.tables = {7}, .questions = 20});
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).nbQuestionsT, 10);
    EXPECT_EQ(text("exoTables.numQuestion"), "01 sur 10");
    EXPECT_EQ(text("exoTables.tf_note"), "00 / 10");

    startQuiz({.tables = {}, .questions = 10});
    EXPECT_EQ(h->find("exoTables"), nullptr);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).exoTables, nullptr);
    h->key(Qt::Key_5, "5");
    h->advance(15);
    EXPECT_EQ(marks(), 0);
}

TEST_F(TablesQuizPlayTest, ANewQuizReplacesOneLeftOnDisplay) {
    startQuiz();
    type("5");
    app().gameAs<TablesQuiz>(4).play().addjeu1();
    h->advance(0.35);
    int panels = 0;
    for (auto* c : app().root()->childClips())
        panels += c->name() == QLatin1String("exoTables");
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(rep(), "?");
    key("t5");
    EXPECT_EQ(rep(), "5"); // one handler per key: a single digit
    h->advance(15);
    EXPECT_EQ(marks(), 1);
}

// The panel fits every screen, the calculation stays centred as the answer
// grows, keys stay finger-sized. With KALKORA_SHOTS set to a folder, the
// question, the two corrections and the quit window are saved there.
TEST_F(TablesQuizPlayTest, LayoutFitsTheScreenAtEverySize) {
    const QString shots = qEnvironmentVariable("KALKORA_SHOTS");
    for (QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 768), QSize(2560, 1600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const double W = size.width(), H = size.height();
        auto shot = [&](const char* what) {
            if (!shots.isEmpty())
                h->screenshot(
                    QDir(shots).filePath(QStringLiteral("quiz-%1x%2-%3.png").arg(W).arg(H).arg(what)));
        };
        startQuiz({.tables = {12, 13}, .questions = 10, .kinds = {1, 0}, .size = size});
        h->advance(0.1);
        const QRectF screen(0, 0, W, H);
        auto* panel = node("exoTables");
        EXPECT_DOUBLE_EQ(panel->scaleX(), std::min(H / 768, W / 1024));
        EXPECT_TRUE(screen.adjusted(-1, -1, 1, 1).contains(panel->stageBounds()));
        for (const char* k : {"t0", "t9", "tDelete", "btValider"})
            EXPECT_GE(node(QStringLiteral("exoTables.clavier.") + k)->stageBounds().height(), 56 * H / 768)
                << k;
        EXPECT_GE(node("exoTables.btQuitter")->stageBounds().height(), 56 * H / 768);
        const QString answer = app().gameAs<TablesQuiz>(4).reponseT;
        for (int i = 1; i <= answer.size(); ++i) {
            type(answer.mid(i - 1, 1));
            EXPECT_NEAR(node("exoTables.rep")->stageBounds().right() +
                            node("exoTables.val1")->stageBounds().left(),
                        W, 1.0);
        }
        advanceToSecondsLeft(6);
        shot("question");
        validate();
        h->advance(1.1);
        shot("right");
        auto* correction = node("exoTables.correction");
        EXPECT_TRUE(screen.contains(correction->stageBounds()));
        toNextQuestion();
        type("9");
        validate();
        h->advance(0.4);
        EXPECT_TRUE(screen.contains(correction->stageBounds()));
        EXPECT_LE(node("exoTables.correction.valeur")->stageBounds().width(),
                  correction->stageBounds().width());
        shot("wrong");
        toNextQuestion();
        advanceToSecondsLeft(0);
        h->advance(0.4);
        shot("noanswer");
        toNextQuestion();
        h->click("exoTables.btQuitter");
        h->advance(0.4);
        auto* win = node("fenExit");
        EXPECT_NEAR(win->stageBounds().height(), H / 4, 1.0);
        EXPECT_NEAR(win->stageBounds().center().x(), W / 2, 1.0);
        EXPECT_GE(node("fenExit.btQuitter")->stageBounds().height(), 56 * H / 768);
        shot("quit");
    }
}
