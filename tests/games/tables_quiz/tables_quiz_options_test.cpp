/*
 * Drives the quiz's options panel the way a pupil does, by clicking named clips, letting ticks or
 * seconds pass, and then reading back the quiz's fields, the clips' frames and the shared table
 * selection. Most tests enter through the main menu and follow one thread: the switches and boxes
 * set the choices, a check made on the ticks shows or hides a cover over the start button, and
 * pressing start removes the panel and draws the questions. Because the cover follows on a tick, a
 * test must let one pass between a click and a look at it. The last test builds the panel alone
 * and measures its texts.
 */
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "support/fixture_gtest.h"
#include "ui/common.h"

#include "engine/text_field.h"
#include "games/common/option1.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "ui/palette.h"

#include <QSet>

using engine::Clip;

namespace {

// Screen 4 entered from the main menu, as a pupil gets there.
class TablesQuizOptionsTest : public GameTest {
  protected:
    // Each call builds a fresh app at the given size, so a test may call it in a loop. A failed
    // ASSERT in here returns from this helper only, not from the test that called it.
    void enter(QSize size = {1366, 768}) {
        make({.size = size});
        h->start();
        ASSERT_TRUE(h->click("menu.bt01"));
        h->ticks(1);
        ASSERT_NE(h->find("option1"), nullptr);
    }
    App& app() { return h->app(); }
    // Reached through the game rather than through the panel's clip, so it still answers after the
    // panel has been removed.
    TablesQuizOptions& options() { return app().gameAs<TablesQuiz>(4).options(); }
    void click(const QString& path) { ASSERT_TRUE(h->click("option1." + path)) << path.toStdString(); }
    void clickBox(int t) { click(QStringLiteral("coche%1").arg(t)); }
    // Also gives false when there is no cover at all, so a false result alone does not prove that
    // the panel is on display.
    bool startDisabled() {
        Clip* cover = h->find("option1.btDisabled");
        return cover && cover->visible();
    }
    // The path must name a clip that exists, as the result of the lookup is used unchecked.
    int frameOf(const QString& path) { return h->find("option1." + path)->currentFrame(); }
    // The looks are 0.3 s moves; a little more lets them land.
    void settle() { h->advance(0.35); }
    QColor pulseColour() { return h->find("option1.selectType.pulse")->paintColor(Qt::white); }
};

TEST_F(TablesQuizOptionsTest, EntryShowsTheDefaultsWithNoTableAndStartDisabled) {
    enter();
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).nbQuestionsT, 20);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).delaiT, 10);
    // The first entry goes with selectType.bt01 and the second with bt02; 1 means the kind is
    // asked, 0 that it is not.
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).arrayTypeT, (QList<int>{1, 1}));
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).numQuestionsT, 0);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).scoreT, 0);
    // A switch's frame is the number of its chosen button: 20 questions is button 2 of 10, 20, 30,
    // 40, and 10 s is button 2 of 5, 10, 15, 20, 25.
    EXPECT_EQ(frameOf("switchNbQuestions"), 2);
    EXPECT_EQ(frameOf("alertNBTables"), 2);
    EXPECT_EQ(frameOf("switchDelaiT"), 2);
    EXPECT_EQ(frameOf("selectType.direct"), 1);
    EXPECT_EQ(frameOf("selectType.indirect"), 1);
    EXPECT_TRUE(TablePanel::of(app()).arrayTablesSelection.isEmpty());
    EXPECT_TRUE(startDisabled());
    EXPECT_TRUE(options().checkvalideTRunning());
    // Both wheels turn once on entry, then rest.
    EXPECT_TRUE(h->find("option1.switchNbQuestions.roue")->isPlaying());
    h->advance(1);
    EXPECT_FALSE(h->find("option1.switchDelaiT.roue")->isPlaying());
    EXPECT_EQ(h->find("option1.switchDelaiT.roue")->currentFrame(), assets::kRoueFrames);
    // The pulse follows the kinds alone: it has the right colour here although start is disabled
    // for want of tables.
    EXPECT_EQ(pulseColour(), assets::palette::right);
}

TEST_F(TablesQuizOptionsTest, PanelIsFittedAndCentredOnEverySize) {
    for (QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 768), QSize(2560, 1600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        enter(size);
        const QRectF b = h->find("option1")->stageBounds();
        EXPECT_NEAR(b.center().x(), size.width() / 2.0, 0.5);
        EXPECT_NEAR(b.center().y(), size.height() / 2.0, 0.5);
        EXPECT_LE(b.width(), size.width() + 0.5);
        EXPECT_LE(b.height(), size.height() + 0.5);
        // One side must fill the stage; without this check a panel that is merely small would pass
        // the two limits above.
        EXPECT_TRUE(std::abs(b.width() - size.width()) < 0.5 || std::abs(b.height() - size.height()) < 0.5);
        // Fingers need 56 px at a height of 768, and more on taller screens.
        const double minPx = 56.0 * size.height() / 768;
        // On a stage 1080 high the minimum is 56 × 1080 / 768 = 78.75 px, and half a pixel less is
        // tolerated.
        for (const char* bt :
             {"btDemarrer", "btBack", "btRegle", "btBadges", "switchNbQuestions.bt01", "switchDelaiT.bt05",
              "selectType.bt01", "selectType.bt02", "coche13", "btAlea"})
            EXPECT_GE(h->find(QStringLiteral("option1.") + bt)->stageBounds().height(), minPx - 0.5) << bt;
    }
}

TEST_F(TablesQuizOptionsTest, DisabledCoverTakesThePressMeantForStart) {
    enter();
    h->ticks(1);
    ASSERT_TRUE(startDisabled());
    // The press at the start button's place lands on the cover.
    click("btDemarrer");
    h->ticks(2);
    ASSERT_NE(h->find("option1"), nullptr);
    // No question has been drawn, so the press did not start a quiz behind the panel either.
    EXPECT_TRUE(TablePanel::of(app()).arraySolo.isEmpty());

    // Two tables are just enough for the default of 20 questions.
    clickBox(3);
    clickBox(12);
    h->ticks(1);
    ASSERT_FALSE(startDisabled());
    click("btDemarrer");
    h->ticks(1);
    EXPECT_EQ(h->find("option1"), nullptr);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).option1, nullptr);
    EXPECT_FALSE(options().checkvalideTRunning());
    // The quiz gets its questions from the two tables, 20 of them at least.
    EXPECT_EQ(TablePanel::of(app()).arrayTablesSelection, (QList<int>{3, 12}));
    ASSERT_GE(TablePanel::of(app()).arraySolo.size(), 20);
    // A set drops the repeats, so comparing it shows both that each chosen table is asked and that
    // no other one is.
    QSet<QString> tables;
    for (const auto& q : TablePanel::of(app()).arraySolo)
        tables.insert(q.facteur1);
    EXPECT_EQ(tables, (QSet<QString>{"3", "12"}));
}

// Button n of the number of questions asks for n tables: n - 1 leave the start
// disabled, the n-th enables it.
TEST_F(TablesQuizOptionsTest, TablesNeededFollowTheNumberOfQuestions) {
    enter();
    const int boxes[] = {2, 5, 9, 13};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(testing::Message() << 10 * n << " questions");
        click("btNo");
        settle(); // a box reads its state from its look
        click(QStringLiteral("switchNbQuestions.bt0%1").arg(n));
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).nbQuestionsT, 10 * n);
        EXPECT_EQ(frameOf("switchNbQuestions"), n);
        EXPECT_EQ(frameOf("alertNBTables"), n);
        // With n = 1 this loop ticks nothing, so start must be disabled with no table at all; with
        // n = 3 it ticks 2 and 5, and 9 then completes the count.
        for (int i = 0; i < n - 1; ++i)
            clickBox(boxes[i]);
        h->ticks(1);
        EXPECT_TRUE(startDisabled());
        clickBox(boxes[n - 1]);
        h->ticks(1);
        EXPECT_FALSE(startDisabled());
        // The last box must finish its move before btNo opens the next round.
        settle();
    }
    // Back to 40 with three tables: disabled again at the next tick.
    click("btNo");
    settle();
    for (int t : {2, 3, 4})
        clickBox(t);
    h->ticks(1);
    EXPECT_TRUE(startDisabled());
    // The boxes are left alone: the same three tables are enough once 30 questions are asked
    // instead of 40.
    click("switchNbQuestions.bt03");
    h->ticks(1);
    EXPECT_FALSE(startDisabled());
}

TEST_F(TablesQuizOptionsTest, BothKindsOffTurnThePulsePinkAndDisableStart) {
    enter();
    // With every table ticked, a shortage of tables can't be what disables start later on, which
    // leaves only the kinds.
    click("btAll");
    h->ticks(1);
    ASSERT_FALSE(startDisabled());

    click("selectType.bt01");
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).arrayTypeT, (QList<int>{0, 1}));
    EXPECT_EQ(frameOf("selectType.direct"), 2);
    settle();
    EXPECT_FALSE(startDisabled());
    EXPECT_EQ(pulseColour(), assets::palette::right);

    click("selectType.bt02");
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).arrayTypeT, (QList<int>{0, 0}));
    EXPECT_EQ(frameOf("selectType.indirect"), 2);
    // The cover needs one tick, but the colour is a timed move, so it is read only after settle().
    h->ticks(1);
    EXPECT_TRUE(startDisabled()) << "all twelve tables, but no kind";
    settle();
    EXPECT_EQ(pulseColour(), assets::palette::wrong);
    click("btDemarrer");
    h->ticks(1);
    EXPECT_NE(h->find("option1"), nullptr);

    click("selectType.bt02");
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).arrayTypeT, (QList<int>{0, 1}));
    EXPECT_EQ(frameOf("selectType.indirect"), 1);
    settle();
    EXPECT_FALSE(startDisabled());
    EXPECT_EQ(pulseColour(), assets::palette::right);
}

TEST_F(TablesQuizOptionsTest, DelaySwitchSetsItsSecondsAndTurnsTheWheel) {
    enter();
    const int expected[] = {5, 10, 15, 20, 25};
    // Button 5 comes twice to press a position that is already shown.
    for (int n : {1, 2, 3, 4, 5, 5}) {
        SCOPED_TRACE(testing::Message() << "button " << n);
        h->advance(1); // the wheel has come to rest
        click(QStringLiteral("switchDelaiT.bt0%1").arg(n));
        EXPECT_EQ(app().gameAs<TablesQuiz>(4).delaiT, expected[n - 1]);
        EXPECT_EQ(frameOf("switchDelaiT"), n);
        Clip* roue = h->find("option1.switchDelaiT.roue");
        EXPECT_TRUE(roue->isPlaying()) << "also when the position was already shown";
        // Read with no tick after the click, so the turn has to restart from its first frame at
        // once.
        EXPECT_EQ(roue->currentFrame(), 1);
    }
}

// The play-again button of the results shows the panel again: defaults, no table.
TEST_F(TablesQuizOptionsTest, ShowingThePanelAgainStartsFromTheDefaults) {
    enter();
    // Each choice is moved off its default, so that a value left over would show below. Asking 40
    // questions takes four tables, which btAll provides.
    click("switchNbQuestions.bt04");
    click("switchDelaiT.bt01");
    click("selectType.bt02");
    click("btAll");
    h->ticks(1);
    click("btDemarrer");
    h->ticks(1);
    ASSERT_EQ(h->find("option1"), nullptr);
    // The choices outlive the panel once the quiz starts; it is showing the panel again that
    // resets them.
    ASSERT_EQ(app().gameAs<TablesQuiz>(4).nbQuestionsT, 40);

    // Set by hand, as no question has been answered and the score would otherwise not show a
    // reset.
    app().gameAs<TablesQuiz>(4).scoreT = 12345;
    options().addOption1();
    h->ticks(1);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).nbQuestionsT, 20);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).delaiT, 10);
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).arrayTypeT, (QList<int>{1, 1}));
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).scoreT, 0);
    EXPECT_EQ(frameOf("switchNbQuestions"), 2);
    EXPECT_EQ(frameOf("switchDelaiT"), 2);
    EXPECT_EQ(frameOf("selectType.indirect"), 1);
    EXPECT_TRUE(TablePanel::of(app()).arrayTablesSelection.isEmpty());
    EXPECT_TRUE(startDisabled());
    // The new panel's boxes answer again.
    clickBox(4);
    clickBox(6);
    h->ticks(1);
    EXPECT_FALSE(startDisabled());
}

// Two fingers: one unticks a table, the other presses start before any tick.
TEST_F(TablesQuizOptionsTest, StartPressedAsATableIsUntickedDoesNotStartShortOfTables) {
    enter();
    clickBox(2);
    clickBox(3);
    // Box 3 must have landed before it is pressed again, or its second press would not read it as
    // ticked.
    settle();
    ASSERT_FALSE(startDisabled());
    // No tick comes between these two presses, so the cover is still hidden from the last one and
    // start itself has to count the tables again.
    clickBox(3);
    click("btDemarrer");
    ASSERT_NE(h->find("option1"), nullptr);
    EXPECT_TRUE(startDisabled());
    EXPECT_TRUE(TablePanel::of(app()).arraySolo.isEmpty());
}

TEST_F(TablesQuizOptionsTest, BackLeadsToTheMenuAndLeavesNothingBehind) {
    enter();
    // Ticked without settling, so that its move is still under way when the panel is removed.
    clickBox(5);
    click("btBack");
    h->ticks(1);
    EXPECT_EQ(app().currentScreen(), 2);
    EXPECT_EQ(h->find("option1"), nullptr);
    EXPECT_NE(h->find("menu"), nullptr);
    EXPECT_FALSE(options().checkvalideTRunning());
    h->advance(1); // the box's look was still moving when its panel went
    // And the quiz can be entered again, fresh.
    ASSERT_TRUE(h->click("menu.bt01"));
    h->ticks(1);
    EXPECT_TRUE(TablePanel::of(app()).arrayTablesSelection.isEmpty());
    EXPECT_TRUE(startDisabled());
}

// Every text of the panel lies on its card, and no two texts cross.
TEST(Option1Asset, TextsStayOnTheCardWithoutOverlapping) {
    std::unique_ptr<Clip> panel(assets::makeOption1());
    // The cover lies over the start button on purpose: look at the button.
    panel->child("btDisabled")->setVisible(false);
    const QRectF card = assets::option1Card().adjusted(8, 8, -8, -8);
    // The texts change with the switches, so each position is measured. The delay runs one frame
    // ahead and reaches its fifth when the others are at their fourth.
    for (int f = 1; f <= assets::kNbQuestionsPositions; ++f) {
        panel->child("switchNbQuestions")->gotoFrame(f);
        panel->child("alertNBTables")->gotoFrame(f);
        panel->child("switchDelaiT")->gotoFrame(f + 1);
        QList<QPair<QString, QRectF>> boxes;
        // A std::function rather than auto, because the lambda calls itself by name.
        std::function<void(Clip*, QString)> walk = [&](Clip* c, QString path) {
            // Returning here skips the whole branch below a hidden clip, not just the clip.
            if (!c->isVisible()) return;
            // An empty field shows nothing, so its box could only raise false crossings.
            if (auto* t = qobject_cast<engine::TextField*>(c); t && !t->text().isEmpty())
                boxes.append({path, t->mapRectToItem(panel.get(), t->contentRect())});
            for (Clip* k : c->childClips())
                walk(k, path + "." + k->name());
        };
        walk(panel.get(), "option1");
        // Guards the loops below, which would pass without checking anything if the walk found no
        // texts.
        ASSERT_GT(boxes.size(), 20);
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(card.contains(boxes[i].second)) << boxes[i].first.toStdString();
            // Starting at i + 1 takes each pair once and never compares a text with itself.
            for (int j = i + 1; j < boxes.size(); ++j) {
                const QRectF x = boxes[i].second.intersected(boxes[j].second);
                // Less than one square unit of overlap is allowed: boxes that only touch give 0,
                // and a strip 10 wide and 0.05 high gives 0.5 and passes.
                EXPECT_TRUE(x.width() * x.height() < 1)
                    << boxes[i].first.toStdString() << " crosses " << boxes[j].first.toStdString();
            }
        }
    }
}

} // namespace
