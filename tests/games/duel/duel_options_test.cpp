/*
 * Drives the options screen by clicks and compares three things: the values the Duel holds, the
 * frames of the switches and boxes, and the cover that blocks the start button. Each test opens
 * the screen anew, changes choices, then lets some time pass, because the cover follows a
 * repeating check and not the click itself. The later tests leave the screen through the players
 * box, the rules or the menu, and look at what remains of the choices and of that check.
 */
#include "duel_fixture.h"
#include "games/common/table_panel.h"

#include "ui/palette.h"

using engine::Clip;
namespace palette = assets::palette;

class DuelOptionsTest : public DuelTest {
  protected:
    void click(const QString& path) { ASSERT_TRUE(h->click("option1." + path)) << path.toStdString(); }
    // Steps one tick before it reads the cover, so that the choices just clicked have been
    // checked. Option1 must be on the stage, since the clip found is used without a null test.
    bool startDisabled() {
        h->ticks(1);
        return h->find("option1.btDisabled")->visibleOnStage();
    }
};

TEST_F(DuelOptionsTest, StartNeedsATablePerTenQuestions) {
    open({});
    struct Case {
        QList<int> tables;
        int position; // 10, 20, 30 or 40 questions
        bool valid;
    } cases[] = {
        {{}, 1, false},       {{7}, 1, true},          {{7}, 2, false},           {{7, 8, 9}, 4, false},
        {{7, 8, 9}, 3, true}, {{2, 3, 4, 5}, 4, true}, {{2, 3, 4, 5, 6}, 1, true}};
    // All cases share one screen, so btNo first clears the boxes ticked by the case before.
    for (const Case& c : cases) {
        click("btNo");
        h->advance(0.4); // a box answers to its look, which fades out
        for (int t : c.tables)
            click(QStringLiteral("coche%1").arg(t));
        click(QStringLiteral("switchNbQuestions.bt0%1").arg(c.position));
        EXPECT_EQ(startDisabled(), !c.valid) << c.tables.size() << " tables, position " << c.position;
        // The alert's frame follows the switch position whether or not the tables suffice, so it
        // is compared in the valid cases too.
        EXPECT_EQ(h->find("option1.alertNBTables")->currentFrame(), c.position);
    }
    // The cover takes the press meant for start.
    click("btNo");
    EXPECT_TRUE(startDisabled());
    click("btDemarrer");
    h->advance(0.1);
    EXPECT_EQ(h->find("players"), nullptr);
}

TEST_F(DuelOptionsTest, BothKindsOffDisableStartAndTurnTheStripPink) {
    open({});
    // With all tables ticked, the cover can come back only because of the kinds.
    click("btAll");
    EXPECT_FALSE(startDisabled());
    click("selectType.bt01");
    click("selectType.bt02");
    EXPECT_EQ(duel().arrayTypeDuo, (QList<int>{0, 0}));
    EXPECT_TRUE(startDisabled());
    h->advance(0.4);
    EXPECT_EQ(h->find("option1.selectType.pulse")->paintColor(Qt::black), palette::wrong);
    // A second click turns the kind on again, and one kind is enough to start.
    click("selectType.bt02");
    EXPECT_FALSE(startDisabled());
    EXPECT_EQ(h->find("option1.selectType.indirect")->currentFrame(), 1);
}

TEST_F(DuelOptionsTest, SwitchesSetTheDelayAndTheQuestions) {
    open({});
    for (int n = 1; n <= 4; ++n) {
        click(QStringLiteral("switchDelaiT.bt0%1").arg(n));
        click(QStringLiteral("switchNbQuestions.bt0%1").arg(n));
        EXPECT_EQ(duel().delaiDuo, 5 * n);
        EXPECT_EQ(duel().nbQuestionsDuo, 10 * n);
        EXPECT_EQ(h->find("option1.switchDelaiT")->currentFrame(), n);
    }
    EXPECT_EQ(h->find("option1.switchDelaiT.bt05"), nullptr); // no "no time limit" in a duel
}

TEST_F(DuelOptionsTest, CancellingThePlayersBringsFreshOptions) {
    open({});
    // Two tables are what the default 20 questions need, so start is accepted; the delay and the
    // kinds are moved off their defaults to make the reset visible.
    click("coche7");
    click("coche8");
    click("switchDelaiT.bt04");
    click("selectType.bt01");
    h->advance(0.1);
    click("btDemarrer");
    h->advance(0.1);
    ASSERT_NE(h->find("players"), nullptr);
    EXPECT_EQ(h->find("option1"), nullptr);
    ASSERT_TRUE(h->tap("players.btAnnuler"));
    h->advance(0.1);
    ASSERT_NE(h->find("option1"), nullptr);
    EXPECT_EQ(h->find("players"), nullptr);
    EXPECT_EQ(duel().nbQuestionsDuo, 20);
    EXPECT_EQ(duel().delaiDuo, 10);
    EXPECT_EQ(duel().arrayTypeDuo, (QList<int>{1, 1}));
    EXPECT_TRUE(startDisabled());
    EXPECT_TRUE(TablePanel::of(app()).arrayTablesSelection.isEmpty());
}

TEST_F(DuelOptionsTest, AGuestPlaysAgainstAGuestWithAnotherPicture) {
    // One seed could give two different pictures by luck, hence twelve fresh games.
    for (quint64 seed = 1; seed <= 12; ++seed) {
        open({.seed = seed});
        click("coche7");
        click("switchNbQuestions.bt01");
        h->advance(0.1);
        click("btDemarrer");
        h->advance(0.1);
        EXPECT_EQ(text("players.tf_p1_prenom"), "Invité");
        EXPECT_EQ(text("players.tf_p2_prenom"), "Invité");
        const int img1 = h->find("players.img1")->currentFrame(),
                  img2 = h->find("players.img2")->currentFrame();
        EXPECT_NE(img1, img2) << seed;
        EXPECT_GE(std::min(img1, img2), 1);
        EXPECT_LE(std::max(img1, img2), 46);
    }
}

TEST_F(DuelOptionsTest, RulesStopTheCheckUntilTheyClose) {
    open({});
    click("btRegle");
    h->advance(0.4);
    ASSERT_NE(h->find("regle"), nullptr);
    EXPECT_FALSE(duel().checkvalideDuoRunning());
    ASSERT_TRUE(h->click("regle.btFermer"));
    // The check is running again at the click, before the rules have faded out.
    EXPECT_TRUE(duel().checkvalideDuoRunning());
    h->advance(0.4);
    EXPECT_EQ(h->find("regle"), nullptr);
}

TEST_F(DuelOptionsTest, BackLeadsToTheMenu) {
    open({});
    click("btBack");
    h->advance(0.5);
    EXPECT_NE(h->find("menu"), nullptr);
    EXPECT_EQ(h->find("option1"), nullptr);
    EXPECT_FALSE(duel().checkvalideDuoRunning());
}
