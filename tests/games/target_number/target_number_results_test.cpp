/*
 * Ends a target number game and checks what the results panel, the banners, the QR code and the
 * history and badges stored under "NC" make of it. The fixture logs in a pupil or leaves a guest,
 * opens the options from the menu, then empties the grid down to one box, so that a single tap
 * finishes the game with a known score. After the results, some tests go back to the options to
 * see the stored game and badges shown there.
 */
#include "support/fixture_gtest.h"

#include "engine/qr_image.h"
#include "engine/text_field.h"
#include "games/target_number/target_number.h"
#include "games/target_number/target_number_rules.h"
#include "shell/app.h"
#include "shell/notifications.h"

#include <QJsonArray>

using engine::Clip;
using engine::TextField;

namespace {

// The helpers build on each other: startAs, then playedBefore if wanted, then openOptions, then
// playToLastBox. Earlier games go in before the options open because that screen displays them.
class TargetNumberResultsTest : public GameTest {
  protected:
    TargetNumber& tn() { return h->app().gameAs<TargetNumber>(5); }

    // A pupil logged in at start-up (MARTIN Zoé), or a guest, on the options screen.
    void startAs(bool pupil, QSize size = {1366, 768}) {
        make({.size = size, .seed = 3});
        if (pupil) {
            // The account has to be there before start(), which logs in the default user.
            auto& sgc = h->app().sgc();
            sgc.addUser("martin", "zoé", "ce2", 3, "1234");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("MARTIN", "Zoé", "CE2");
        }
        h->start();
    }
    // In gtest a failed ASSERT leaves only the helper it stands in, so the calling test goes on
    // after it.
    void openOptions() {
        ASSERT_TRUE(h->click("menu.bt02"));
        h->advance(0.5);
        ASSERT_TRUE(h->find("option2"));
    }
    // Games already played, each of `score` points on 05/12/2026.
    void playedBefore(int games, int score) {
        // A row of zeros that is no game comes first, so nine games make ten rows. A game's row
        // holds date, level, delay as text, and score.
        QJsonArray rows{QJsonArray{0, 0, 0, 0}};
        for (int i = 0; i < games; ++i)
            rows.append(QJsonArray{"05/12/2026", 2, "6 s", score});
        h->app().sgc().updateScores("NC", rows);
    }
    // Starts a game and clears the grid down to box 0 with `scoreBefore`
    // points won; tapping box 0 at once then ends the game with 400 more
    // (level 2, 6 s).
    void playToLastBox(int scoreBefore) {
        ASSERT_TRUE(h->click("option2.btDemarrer"));
        h->ticks(1);
        auto& boxes = tn().arrayBoites;
        ASSERT_EQ(boxes.size(), 100);
        // Box 0 is skipped. The others are marked as used and also hidden, since the state and the
        // picture are set separately.
        for (int i = 1; i < 100; ++i) {
            boxes[i].etat = target_number::kUsed;
            boxes[i].clip->setVisible(false);
        }
        // The boxes were changed directly, so the count of those left is set to match. With 1
        // left, the next tap ends the game.
        tn().boitesRestantes = 1;
        tn().scoreNombreCible = scoreBefore;
        // The target is drawn anew only after the other boxes are used up, so it has to be the
        // value of box 0, which the next line verifies.
        tn().createCible();
        ASSERT_EQ(tn().produitCible, boxes[0].val);
        ASSERT_TRUE(h->click("nombreCible.boite0"));
        h->ticks(1);
        ASSERT_TRUE(h->find("nombreCible.bilan"));
    }
    QString text(const QString& path) {
        auto* t = qobject_cast<TextField*>(h->find(path));
        return t ? t->text() : "<none>";
    }
    QStringList successes() {
        QStringList out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf("Success"))
                out << c->childAs<TextField>("texte")->text();
        return out;
    }
    // Gives each new badge as its kind and the frame it shows, in the order of the panel's
    // children. The results must be open.
    QList<QPair<QString, int>> newBadges() {
        QList<QPair<QString, int>> out;
        for (Clip* c : h->find("nombreCible.bilan")->childClips())
            // BadgeS has eight frames, BadgeP five.
            if (c->name().startsWith("nouveauBadge"))
                out.append({c->totalFrames() == 8 ? "BadgeS" : "BadgeP", c->currentFrame()});
        return out;
    }
};

} // namespace

TEST_F(TargetNumberResultsTest, FirstGameOfAnAccountIsABestScoreAndIsRecorded) {
    startAs(true);
    openOptions();
    EXPECT_EQ(text("option2.lastScore"), "-");
    EXPECT_EQ(text("option2.nbParties"), "-");
    // 1000 points plus 400 for the last box give the 1400 seen on the panel, in the row and in the
    // code.
    playToLastBox(1000);
    EXPECT_EQ(text("nombreCible.bilan.score"), "1400");
    EXPECT_EQ(text("nombreCible.bilan.niv"), "2");
    EXPECT_EQ(text("nombreCible.bilan.delai"), "6 s");
    EXPECT_TRUE(h->find("nombreCible.bilan.highscore")->isVisible());
    EXPECT_TRUE(successes().contains("Nouveau Highscore !"));
    const QJsonArray rows = h->app().sgc().getScores("NC");
    // The row of zeros and this game.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toArray(), (QJsonArray{"23/12/2026", 2, "6 s", 1400}));
    EXPECT_TRUE(newBadges().isEmpty());
    // The code says the same as the panel, in the record's own order.
    auto* code = h->find("nombreCible.bilan.clipQrCode.sp.qr");
    ASSERT_TRUE(qobject_cast<engine::QrClip*>(code));
    EXPECT_EQ(qobject_cast<engine::QrClip*>(code)->text().toStdString(),
              "20;2;MARTIN;Zoé;23/12/2026;2;6 s;1400");

    // Play again: the options show the game just played.
    ASSERT_TRUE(h->click("nombreCible.bilan.btPlayAgain"));
    h->ticks(1);
    EXPECT_FALSE(h->find("nombreCible"));
    EXPECT_EQ(text("option2.lastScore"), "1400");
    EXPECT_EQ(text("option2.dateLastScore"), "23/12/2026");
    EXPECT_EQ(text("option2.bestScore"), "1400");
    EXPECT_EQ(text("option2.nbParties"), "1");
}

TEST_F(TargetNumberResultsTest, ATieIsNoBestScoreAndABetterOneIs) {
    // The game always ends on 1000 + 400 = 1400. Against a best of 1400 that is a tie and no high
    // score; against 1399 it wins by one point.
    for (const auto& [best, mark] : {std::pair{1400, false}, std::pair{1399, true}}) {
        SCOPED_TRACE(best);
        startAs(true);
        playedBefore(2, best);
        openOptions();
        EXPECT_EQ(text("option2.bestScore"), QString::number(best));
        EXPECT_EQ(text("option2.dateBestScore"), "05/12/2026");
        EXPECT_EQ(text("option2.nbParties"), "2");
        playToLastBox(1000);
        EXPECT_EQ(h->find("nombreCible.bilan.highscore")->isVisible(), mark);
        EXPECT_EQ(successes().contains("Nouveau Highscore !"), mark);
        // The row of zeros, two earlier games and this one, which is stored whether or not it is a
        // best.
        EXPECT_EQ(h->app().sgc().getScores("NC").size(), 4);
    }
}

TEST_F(TargetNumberResultsTest, BadgesAreAnnouncedInOrderAndStored) {
    // The final score is scoreBefore + 400, so 23600 ends on 24000 and 4600 on 5000. With nine
    // games before, the game is the tenth and wins badge 5 even with 400 points.
    struct Case {
        const char* what;
        int before, scoreBefore;
        QList<QPair<QString, int>> pictures; // BadgeS frames b + 4, BadgeP frames b - 3
        QString info;
        QList<int> held;
    } cases[] = {
        {"24000 on a fresh account",
         0,
         23600,
         {{"BadgeS", 5}, {"BadgeS", 6}, {"BadgeS", 7}, {"BadgeS", 8}},
         "4 nouveaux badges débloqués !",
         {1, 2, 3, 4}},
        {"the tenth game with 5000",
         9,
         4600,
         {{"BadgeS", 5}, {"BadgeP", 2}},
         "2 nouveaux badges débloqués !",
         {1, 5}},
        {"the tenth game with little", 9, 0, {{"BadgeP", 2}}, "Nouveau badge débloqué !", {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAs(true);
        if (c.before) playedBefore(c.before, 100);
        openOptions();
        playToLastBox(c.scoreBefore);
        // Lets the pictures come in while the banner read below is still on display.
        h->advance(3);
        EXPECT_EQ(newBadges(), c.pictures);
        EXPECT_EQ(text("nombreCible.bilan.infoBadge"), c.info);
        EXPECT_TRUE(successes().contains(c.info));
        const QJsonArray badges = h->app().sgc().getBadges("NC");
        ASSERT_EQ(badges.size(), 9);
        // Element 0 is no badge and holds 2 in this game's list; badges 1 to 8 follow at their own
        // numbers.
        EXPECT_EQ(badges[0].toInt(), 2);
        for (int b = 1; b <= 8; ++b)
            EXPECT_EQ(badges[b].toInt(), c.held.contains(b) ? 1 : 0) << "badge " << b;

        // The options screen's badge row shows them.
        ASSERT_TRUE(h->click("nombreCible.bilan.btPlayAgain"));
        h->ticks(1);
        for (int b = 1; b <= 8; ++b) {
            Clip* pic = h->find(QStringLiteral("option2.badge%1").arg(b));
            const bool won = c.held.contains(b);
            // Score badge 3 shows frame 7 when won and 3 when locked; games badge 5 shows 2 when
            // won and 1 when locked.
            const int frame = b <= 4 ? (won ? b + 4 : b) : (won ? b - 3 : 1);
            EXPECT_EQ(pic->currentFrame(), frame) << "badge " << b;
            // Locked badges carry their own dim look: never faded under 3:1.
            EXPECT_DOUBLE_EQ(pic->alpha(), 1) << "badge " << b;
        }
    }
}

// The 30400 points are more than the 24000 that win a pupil four badges, so their absence here is
// due to being a guest, not to the score.
TEST_F(TargetNumberResultsTest, AGuestSeesTheResultsAndTheQrCodeButNothingIsStored) {
    startAs(false);
    openOptions();
    playToLastBox(30000);
    h->advance(3);
    EXPECT_EQ(text("nombreCible.bilan.score"), "30400");
    EXPECT_FALSE(h->find("nombreCible.bilan.highscore")->isVisible());
    EXPECT_TRUE(successes().isEmpty());
    EXPECT_TRUE(newBadges().isEmpty());
    ASSERT_TRUE(h->find("nombreCible.bilan.clipQrCode"));
    EXPECT_EQ(h->find("nombreCible.bilan.clipQrCode")->currentFrame(), 2); // the guest's request button
    // Finishing a game as a guest must not create an account either.
    EXPECT_TRUE(h->app().sgc().openUserList().isEmpty());
    ASSERT_TRUE(h->click("nombreCible.bilan.btGoBackMenu"));
    h->ticks(1);
    EXPECT_FALSE(h->find("nombreCible"));
    EXPECT_EQ(h->app().currentScreen(), 2);
    EXPECT_TRUE(h->find("menu"));
}
