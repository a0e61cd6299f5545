/*
 * Tests what happens when a tables game ends, first in the plain functions that decide badges,
 * texts and the history row, then on the results and scores panels of a running App. For the
 * panels, finish() writes a game's settings and outcome straight into the TablesQuiz object and
 * opens the results, so no quiz has to be played; one test does play a quiz through by clicks. The
 * same game is then read back from the panel's fields, from the scores and badges stored under
 * "T", and from the text of the QR code. Time moves through h->advance(), so a value checked
 * between two calls depends on the sum of the advances before it.
 */
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "support/fixture_gtest.h"
#include "ui/badges.h"

#include "engine/qr_image.h"
#include "engine/text_field.h"
#include "games/common/qr_code_panel.h"
#include "games/common/qr_record.h"
#include "games/tables_quiz/tables_quiz_assets.h"
#include "games/tables_quiz/tables_quiz_badges.h"
#include "games/tables_quiz/tables_quiz_results.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"

#include <QGraphicsScene>
#include <QJsonDocument>
#include <QPainter>
#include <QSignalSpy>

using engine::Clip;
using engine::TextField;

namespace {

// Enough tables for a score badge. In the cases below, 2 to 9 with 11 added still wins badge 1,
// while 2 to 8 does not.
const QList<int> kTwoToNine{2, 3, 4, 5, 6, 7, 8, 9};

// Builds a badge list as it is stored: element 0 is a leading 1 and no badge, elements 1 to 8 hold
// 1 for a badge won, so a badge's number is its index. badgeList({1, 5}) gives 1, 1, 0, 0, 0, 1,
// 0, 0, 0. The numbers passed must stay within 1 to 8.
QJsonArray badgeList(std::initializer_list<int> won) {
    QJsonArray b{1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i : won)
        b[i] = 1;
    return b;
}

} // namespace

// ------------------------------------------------------------------ rules

TEST(TablesQuizBadges, WhatAGameWins) {
    const QList<int> with11 = kTwoToNine + QList<int>{11};
    const QList<int> twoToEight{2, 3, 4, 5, 6, 7, 8};
    // A game reads: questions, delay, tables, the flags {direct, gaps}, right answers, score. Most
    // cases come in pairs on both sides of a limit, such as 38 and 37 of 40, or 20000 and 19999
    // points.
    struct Case {
        const char* what;
        tables_quiz::TablesGame game;
        QJsonArray held;
        // The first row is no game, so 10 rows mean nine games played and the game under test is
        // the tenth.
        int rows; // of the history before the game, first row included
        QList<int> expected;
    } cases[] = {
        {"19 of 20 on 2 to 9 and 11", {20, 10, with11, {1, 1}, 19, 9000}, badgeList({}), 3, {1}},
        {"19 of 20 on 2 to 8 only", {20, 10, twoToEight, {1, 1}, 19, 9000}, badgeList({}), 3, {}},
        {"18 of 20", {20, 10, kTwoToNine, {1, 1}, 18, 9000}, badgeList({}), 3, {}},
        {"19 of 30 is not 19 of 20", {30, 10, kTwoToNine, {1, 1}, 19, 9000}, badgeList({}), 3, {}},
        {"badge 1 held already", {20, 10, kTwoToNine, {1, 1}, 20, 9000}, badgeList({1}), 3, {}},
        {"38 of 40", {40, 20, kTwoToNine, {1, 0}, 38, 9000}, badgeList({}), 3, {2}},
        {"37 of 40", {40, 20, kTwoToNine, {1, 0}, 37, 9000}, badgeList({}), 3, {}},
        {"20000 points, both kinds", {40, 5, kTwoToNine, {1, 1}, 30, 20000}, badgeList({}), 3, {3}},
        {"19999 points", {40, 5, kTwoToNine, {1, 1}, 30, 19999}, badgeList({}), 3, {}},
        {"20000 points, direct only", {40, 5, kTwoToNine, {1, 0}, 30, 25000}, badgeList({}), 3, {}},
        {"20000 points, gaps only", {40, 5, kTwoToNine, {0, 1}, 30, 25000}, badgeList({}), 3, {}},
        {"30000 points and 38 of 40", {40, 5, kTwoToNine, {1, 1}, 39, 33000}, badgeList({}), 3, {2, 3, 4}},
        {"30000 points, badge 3 held", {40, 5, kTwoToNine, {1, 1}, 30, 30000}, badgeList({3}), 3, {4}},
        {"the 10th game, whatever its score", {10, 25, {7}, {1, 0}, 0, 0}, badgeList({}), 10, {5}},
        {"the 11th game", {10, 25, {7}, {1, 0}, 0, 0}, badgeList({5}), 11, {}},
        {"the 9th game", {10, 25, {7}, {1, 0}, 0, 0}, badgeList({}), 9, {}},
        {"the 25th", {10, 25, {7}, {1, 0}, 0, 0}, badgeList({5}), 25, {6}},
        {"the 50th", {10, 25, {7}, {1, 0}, 0, 0}, badgeList({5, 6}), 50, {7}},
        {"the 75th", {10, 25, {7}, {1, 0}, 0, 0}, badgeList({5, 6, 7}), 75, {8}},
        {"a score badge comes before the games badge",
         {20, 10, with11, {1, 1}, 19, 9000},
         badgeList({}),
         10,
         {1, 5}},
    };
    // The expected lists are compared in order, so they also fix the order in which badges are
    // announced. The case's text names the one that fails.
    for (const auto& c : cases)
        EXPECT_EQ(tables_quiz::nouveauxBadgesT(c.held, c.game, c.rows), c.expected) << c.what;
}

// withBadges merges the new badges into those held: 2 was held, 1 and 5 are won, and all three
// stand in the result.
TEST(TablesQuizBadges, BadgeListKeepsItsShapeAndWhatWasWon) {
    EXPECT_EQ(results::withBadges(badgeList({2}), {1, 5}, 1), badgeList({1, 2, 5}));
    // A list that lost elements is made whole again, never shortened.
    EXPECT_EQ(results::withBadges(QJsonArray{1, 1}, {8}, 1), QJsonArray({1, 1, 0, 0, 0, 0, 0, 0, 1}));
}

// The grade pads the right answers to two digits, and a delay of 25 reads as no limit. The type is
// a number here: 1 for direct, 2 for gaps, 3 for both.
TEST(TablesQuizBadges, PanelTextsAndHistoryRow) {
    EXPECT_EQ(tables_quiz::noteText(7, 20), "07 / 20");
    EXPECT_EQ(tables_quiz::noteText(0, 10), "00 / 10");
    EXPECT_EQ(tables_quiz::noteText(10, 40), "10 / 40");
    EXPECT_EQ(tables_quiz::delaiText(5), "5 s");
    EXPECT_EQ(tables_quiz::delaiText(20), "20 s");
    EXPECT_EQ(tables_quiz::delaiText(25), "Aucun");
    EXPECT_EQ(tables_quiz::typeCText(1), "calculs directs");
    EXPECT_EQ(tables_quiz::typeCText(2), "calculs à trous");
    EXPECT_EQ(tables_quiz::typeCText(3), "calculs directs / à trous");
    // historyRowT sorts the tables, so 7, 2, 5 is stored as 2, 5, 7, and turns the flags {0, 1}
    // into type 2. The delay stays the number 25; only the displayed text says "Aucun".
    const QJsonArray row =
        tables_quiz::historyRowT("23/12/2026", tables_quiz::TablesGame{20, 25, {7, 2, 5}, {0, 1}, 7, 140});
    EXPECT_EQ(row, QJsonArray({"23/12/2026", 20, 25, QJsonArray{2, 5, 7}, 2, "07 / 20", 140}));
}

// Neighbours stand 121 apart around x = 0, so badge i of n is at (i - (n - 1) / 2) * 121. The
// first of two lands at -60.5 and the last of three at 121.
TEST(TablesQuizBadges, NewBadgesRowIsCentredOnThePanel) {
    EXPECT_EQ(results::infoNouveauxBadges(1), "Nouveau badge débloqué !");
    EXPECT_EQ(results::infoNouveauxBadges(3), "3 nouveaux badges débloqués !");
    EXPECT_EQ(results::infoNouveauxBadges(0), "Pas de badge débloqué cette fois-ci...\nEssaie encore !");
    EXPECT_EQ(results::nouveauBadgePos(0, 1), QPointF(0, 130));
    EXPECT_EQ(results::nouveauBadgePos(0, 2), QPointF(-60.5, 130));
    EXPECT_EQ(results::nouveauBadgePos(1, 2), QPointF(60.5, 130));
    EXPECT_EQ(results::nouveauBadgePos(2, 3), QPointF(121, 130));
}

// The tests further down reach these pieces by name, with dots for nested children, so a renamed
// child breaks those lookups too.
TEST(ResultsAssets, PiecesHaveTheirNamedChildrenAndFrames) {
    std::unique_ptr<Clip> bilan(assets::makeBilanT());
    for (const char* name : {"delai", "score", "note", "tablesUtil", "nbQ", "typeC", "infoBadge"})
        EXPECT_NE(bilan->childAs<TextField>(name), nullptr) << name;
    for (const char* name :
         {"highscore", "btGoBackMenu", "btPlayAgain", "clipQrCode.cible", "clipQrCode.btQrcode",
          "clipQrCode.btAnnuler", "clipQrCode.btValider", "clipQrCode.btEdit"})
        EXPECT_NE(bilan->child(name), nullptr) << name;
    EXPECT_NE(bilan->childAs<engine::EditField>("clipQrCode.qrNom"), nullptr);
    EXPECT_NE(bilan->childAs<engine::EditField>("clipQrCode.qrPrenom"), nullptr);
    EXPECT_EQ(bilan->child("clipQrCode")->totalFrames(), 4);
    // Square, so that it can be shown at any side.
    EXPECT_NEAR(bilan->localBounds().width(), bilan->localBounds().height(), 1e-6);

    std::unique_ptr<Clip> scores(assets::makeScoreBadgesT());
    for (const char* name : {"lastScore", "dateLastScore", "bestScore", "dateBestScore", "nbParties"})
        EXPECT_NE(scores->childAs<TextField>(name), nullptr) << name;
    EXPECT_NE(scores->child("btFermer"), nullptr);
    for (int b = 1; b <= 8; ++b) {
        Clip* badge = scores->child(QStringLiteral("badge%1").arg(b));
        ASSERT_NE(badge, nullptr) << b;
        // Badges 1 to 4 have a locked frame b and a won frame b + 4, hence eight frames. Badges 5
        // to 8 share one locked frame, 1, and are won at b - 3, hence five.
        EXPECT_EQ(badge->totalFrames(), b <= 4 ? 8 : 5) << b;
    }
}

// A pupil must tell won badges from locked ones by their look, so a won frame has to be more than
// 1.3 times as bright as its locked one.
TEST(ResultsAssets, BadgesNotWonArePlainlyDimmer) {
    // The mean brightness of a badge's painted pixels at one frame.
    auto brightness = [](Clip* badge, int frame) {
        badge->gotoFrame(frame);
        QGraphicsScene scene;
        scene.addItem(badge);
        QImage img(120, 120, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        // Draws the 120 by 120 area around the badge's origin at its own size, one scene unit to
        // one pixel.
        scene.render(&p, QRectF(0, 0, 120, 120), QRectF(-60, -56, 120, 120));
        p.end();
        // A QGraphicsScene deletes the items it still holds when it is destroyed. Taking the badge
        // out first leaves the caller's unique_ptr as its only owner; otherwise it would be
        // deleted twice.
        scene.removeItem(badge);
        double sum = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Skips the empty background and the soft edges, whose colour says little about
                // the badge itself.
                if (c.alpha() < 250) continue;
                // The weights add up to 1, so white counts as 1 and black as 0, with green
                // weighing most as it does for the eye.
                sum += 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
                ++n;
            }
        // A frame with hardly anything painted measures 0, which also avoids dividing by zero when
        // no pixel counted.
        return n > 1000 ? sum / n : 0.0;
    };
    std::unique_ptr<Clip> s(assets::makeBadgeS()), p(assets::makeBadgeP());
    const double lockedS = brightness(s.get(), 1), lockedP = brightness(p.get(), 1);
    // Were a locked frame measured as 0, 1.3 times it would be 0 as well and a won frame would
    // pass by merely being painted.
    ASSERT_GT(lockedS, 0);
    ASSERT_GT(lockedP, 0);
    for (int b = 1; b <= 4; ++b) {
        // Each score badge is compared with its own locked frame: frame 5 with 1, up to frame 8
        // with 4.
        EXPECT_GT(brightness(s.get(), b + 4), 1.3 * brightness(s.get(), b)) << "score badge " << b;
    }
    for (int f = 2; f <= 5; ++f)
        EXPECT_GT(brightness(p.get(), f), 1.3 * lockedP) << "frame " << f;
}

// ------------------------------------------------------------------ the results screen

namespace {

// Runs the results and scores panels in a real App. A test calls startAs first, since that creates
// the harness h, then optionally playedBefore, and then finish or afficheScoreT.
class TablesQuizResultsTest : public GameTest {
  protected:
    // A finished game, with defaults that earn no score badge: 7 of 20 on three tables. Tests name
    // just the fields they change, and designated initialisers must keep the order of declaration.
    // The default score of 830 equals that of playedBefore, so the two together make a tie.
    struct Game {
        int n = 20;
        int delai = 10;
        QList<int> tables{2, 5, 7};
        QList<int> type{1, 1};
        double note = 7;
        double score = 830;
    };

    // A pupil logged in at start-up (DURAND Léa), or a guest.
    void startAs(bool pupil, QSize size = {1366, 768}) {
        make({.size = size});
        if (pupil) {
            auto& sgc = h->app().sgc();
            // The account must exist before start(), where the default user is logged in. It is
            // entered in lower case but chosen, and later printed in the QR code, as DURAND Léa.
            sgc.addUser("durand", "léa", "cm1", 5, "1234");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        }
        h->start();
        h->app().mainMenu().nettoyageMain();
    }
    // The App as the quiz leaves it after its last question; the quiz panel a plain piece.
    void finish(const Game& g) {
        // The settings and the outcome have to be in place before the results open, because the
        // panel, the history row and the badges are all made from them.
        App& app = h->app();
        app.gameAs<TablesQuiz>(4).nbQuestionsT = g.n;
        app.gameAs<TablesQuiz>(4).delaiT = g.delai;
        // The chosen tables are kept in the TablePanel, not in the quiz object like the other
        // values.
        TablePanel::of(app).arrayTablesSelection = g.tables;
        app.gameAs<TablesQuiz>(4).arrayTypeT = g.type;
        app.gameAs<TablesQuiz>(4).noteT = g.note;
        app.gameAs<TablesQuiz>(4).scoreT = g.score;
        // Named and registered like the quiz's own panel, so that tests can check that leaving the
        // results removes it.
        auto* quiz = new Clip("exoTables");
        quiz->addRect(QRectF(0, 0, 100, 100), Qt::gray);
        app.root()->addChild(quiz);
        app.gameAs<TablesQuiz>(4).exoTables = quiz;
        // Opens the panel and, for a pupil, stores the row and the badges at once: tests read them
        // back without advancing time.
        app.gameAs<TablesQuiz>(4).results().afficheBilanT();
    }
    // Games already played: rows of 830 points on 05/12/2026.
    void playedBefore(int games, double score = 830) {
        // The history starts with a row of zeros that is no game, so nine games make ten rows and
        // the next game is the tenth. updateScores is given the whole history, this row included.
        QJsonArray rows{QJsonArray{0, 0, 0, 0, 0, 0, 0}};
        for (int i = 0; i < games; ++i)
            rows.append(QJsonArray{"05/12/2026", 20, 10, QJsonArray{2, 3}, 3, "12 / 20", score});
        h->app().sgc().updateScores("T", rows);
    }
    QString text(const QString& path) {
        auto* t = qobject_cast<TextField*>(h->find(path));
        return t ? t->text() : "<none>";
    }
    // The messages of the "Success" banners on display.
    QStringList successes() {
        // Banners are children of the root named "Notify", and the frame they show tells their
        // kind. One that has left is no longer listed.
        QStringList out;
        for (Clip* c : h->app().root()->childClips())
            if (c->name() == "Notify" && c->currentFrame() == Notifications::lookOf("Success"))
                out << c->childAs<TextField>("texte")->text();
        return out;
    }
    // The pictures of the badges just won, in the order of the panel's children, which tests take
    // as the order of announcement. The results must be open, as "bilan" is used unchecked.
    QList<Clip*> newBadges() {
        QList<Clip*> out;
        for (Clip* c : h->find("bilan")->childClips())
            if (c->name().startsWith("nouveauBadge")) out << c;
        return out;
    }
    // The text held by the QR code on the results panel, or an empty string when there is no panel
    // or no code on it.
    QString qrText() {
        auto* image = h->app().gameAs<TablesQuiz>(4).bilan
                          ? h->app().gameAs<TablesQuiz>(4).bilan->childAs<engine::QrClip>("clipQrCode.sp.qr")
                          : nullptr;
        return image ? image->text() : QString();
    }
};

} // namespace

// On a screen 768 high the panel opens at 0.4 * 768 = 307.2 and half transparent, and within 0.4 s
// reaches 0.8 * 768 = 614.4 and full opacity. The tables are given out of order to show that the
// panel sorts them.
TEST_F(TablesQuizResultsTest, PanelGrowsOnTheShadeAndShowsTheGame) {
    startAs(false, {1024, 768});
    finish({.n = 30, .delai = 15, .tables = {13, 2, 9}, .type = {0, 1}, .note = 12, .score = 2415});
    Clip* bilan = h->find("bilan");
    ASSERT_NE(bilan, nullptr);
    EXPECT_NEAR(bilan->width(), 0.4 * 768, 0.5);
    EXPECT_DOUBLE_EQ(bilan->alpha(), 0.5);
    h->advance(0.4);
    EXPECT_NEAR(bilan->width(), 0.8 * 768, 0.5);
    EXPECT_NEAR(bilan->height(), 0.8 * 768, 0.5);
    EXPECT_NEAR(bilan->x(), 512, 1e-9);
    EXPECT_NEAR(bilan->y(), 384, 1e-9);
    EXPECT_DOUBLE_EQ(bilan->alpha(), 1);
    EXPECT_DOUBLE_EQ(h->find("cache")->alpha(), 1);
    EXPECT_EQ(text("bilan.delai"), "15 s");
    EXPECT_EQ(text("bilan.score"), "2415");
    EXPECT_EQ(text("bilan.note"), "12 / 30");
    EXPECT_EQ(text("bilan.tablesUtil"), "2,9,13");
    EXPECT_EQ(text("bilan.nbQ"), "30");
    EXPECT_EQ(text("bilan.typeC"), "calculs à trous");
    // Everything of the panel stays on the screen.
    const QRectF all = bilan->stageBounds();
    EXPECT_GE(all.left(), 0);
    EXPECT_LE(all.right(), 1024);
    EXPECT_GE(all.top(), 0);
    EXPECT_LE(all.bottom(), 768);
}

TEST_F(TablesQuizResultsTest, GuestSeesTheRequestButtonAndNothingIsStored) {
    startAs(false);
    // Compared with a second dump at the end, so that a change anywhere in it is noticed, not just
    // in scores or badges.
    const QJsonObject before = h->dump();
    finish({});
    // Long enough for a badge or a banner to have appeared, if the guest had been given one.
    h->advance(3);
    EXPECT_FALSE(h->find("bilan.highscore")->visible());
    EXPECT_EQ(h->find("bilan.clipQrCode")->currentFrame(), 2);
    EXPECT_TRUE(h->find("bilan.clipQrCode.btQrcode")->visibleOnStage());
    EXPECT_TRUE(newBadges().isEmpty());
    EXPECT_TRUE(successes().isEmpty());
    // A newly made panel supplies the original text: for a guest the badge message has to stay as
    // the asset has it.
    std::unique_ptr<Clip> fresh(assets::makeBilanT());
    EXPECT_EQ(text("bilan.infoBadge"), fresh->childAs<TextField>("infoBadge")->text());
    EXPECT_EQ(h->dump(), before);
}

// The same game is finished twice. The first 830 has nothing to beat but zero and is a high score;
// the second only equals it and is not, yet both are stored.
TEST_F(TablesQuizResultsTest, FirstGameAboveZeroIsAHighScoreAndATieIsNot) {
    startAs(true);
    auto& sgc = h->app().sgc();
    finish({.note = 7, .score = 830});
    EXPECT_TRUE(h->find("bilan.highscore")->visible());
    h->advance(0.5);
    EXPECT_TRUE(successes().contains("Nouveau Highscore !"));
    const QJsonArray history = sgc.getScores("T");
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.at(1).toArray(),
              QJsonArray({"23/12/2026", 20, 10, QJsonArray{2, 5, 7}, 3, "07 / 20", 830}));
    EXPECT_EQ(sgc.getBadges("T"), badgeList({}));
    EXPECT_EQ(text("bilan.infoBadge"), "Pas de badge débloqué cette fois-ci...\nEssaie encore !");

    ASSERT_TRUE(h->click("bilan.btGoBackMenu"));
    h->advance(6); // the banners leave
    // A banner left over from the first game would be taken for one of the second in the check
    // below.
    ASSERT_TRUE(successes().isEmpty());
    finish({.note = 7, .score = 830});
    h->advance(0.5);
    EXPECT_FALSE(h->find("bilan.highscore")->visible());
    EXPECT_FALSE(successes().contains("Nouveau Highscore !"));
    // The row of zeros and two games.
    EXPECT_EQ(sgc.getScores("T").size(), 3);
}

// The score must be above the best so far, which is 0 without games, so 0 points earn neither mark
// nor banner. The game still gets its row.
TEST_F(TablesQuizResultsTest, AGameOfZeroPointsIsNoHighScore) {
    startAs(true);
    finish({.note = 0, .score = 0});
    h->advance(0.5);
    EXPECT_FALSE(h->find("bilan.highscore")->visible());
    EXPECT_TRUE(successes().isEmpty());
    EXPECT_EQ(h->app().sgc().getScores("T").size(), 2);
}

// Nine earlier games make this the tenth. Its 0 points cannot win a score badge, so badge 5 comes
// from the count of games alone.
TEST_F(TablesQuizResultsTest, TenthGameWinsBadgeFiveWhateverItsScoreTheEleventhDoesNot) {
    startAs(true);
    auto& sgc = h->app().sgc();
    playedBefore(9, 5000);
    finish({.n = 10, .delai = 25, .tables = {3}, .type = {1, 0}, .note = 0, .score = 0});
    EXPECT_EQ(sgc.getBadges("T"), badgeList({5}));
    EXPECT_EQ(text("bilan.infoBadge"), "Nouveau badge débloqué !");
    EXPECT_DOUBLE_EQ(h->find("bilan.infoBadge")->y(), 52);
    ASSERT_EQ(newBadges().size(), 1);
    // Badge 5 is shown as won at frame 5 - 3 = 2.
    EXPECT_EQ(newBadges()[0]->currentFrame(), 2);
    h->advance(0.5);
    EXPECT_TRUE(successes().contains("Nouveau badge débloqué !"));

    h->click("bilan.btGoBackMenu");
    h->advance(0.5);
    finish({.n = 10, .delai = 25, .tables = {3}, .type = {1, 0}, .note = 0, .score = 0});
    EXPECT_EQ(sgc.getBadges("T"), badgeList({5}));
    EXPECT_TRUE(newBadges().isEmpty());
    // The row of zeros, nine earlier games and the two played here.
    EXPECT_EQ(sgc.getScores("T").size(), 12);
}

// 19 of 20 on enough tables wins badge 1 and the tenth game wins badge 5. Their pictures start at
// 0.5 s and 1 s, and each takes less than half a second to grow.
TEST_F(TablesQuizResultsTest, TwoNewBadgesPopInHalfASecondApartScoreBadgeFirst) {
    startAs(true);
    playedBefore(9, 20000); // the best stays above this game
    finish({.n = 20, .tables = kTwoToNine + QList<int>{11}, .note = 19, .score = 9500});
    EXPECT_EQ(h->app().sgc().getBadges("T"), badgeList({1, 5}));
    EXPECT_EQ(text("bilan.infoBadge"), "2 nouveaux badges débloqués !");
    const QList<Clip*> pics = newBadges();
    ASSERT_EQ(pics.size(), 2);
    EXPECT_EQ(pics[0]->totalFrames(), 8); // BadgeS
    EXPECT_EQ(pics[0]->currentFrame(), 5);
    EXPECT_EQ(pics[1]->totalFrames(), 5); // BadgeP
    EXPECT_EQ(pics[1]->currentFrame(), 2);
    EXPECT_EQ(pics[0]->pos(), QPointF(-60.5, 130));
    EXPECT_EQ(pics[1]->pos(), QPointF(60.5, 130));

    // The advances add up to 0.45, 0.55, 0.95, 1.05 and 1.55 s, just before or after each start.
    // Changing one shifts all the checks after it.
    h->advance(0.45);
    EXPECT_EQ(pics[0]->scaleX(), 0);
    EXPECT_EQ(pics[0]->alpha(), 0);
    h->advance(0.1); // 0.55 s: the first grows
    EXPECT_GT(pics[0]->scaleX(), 0);
    EXPECT_EQ(pics[1]->scaleX(), 0);
    h->advance(0.4); // 0.95 s: the second still waits
    EXPECT_EQ(pics[1]->scaleX(), 0);
    h->advance(0.1); // 1.05 s: the first is in, the second grows
    EXPECT_NEAR(pics[0]->scaleX(), 1, 1e-9);
    EXPECT_DOUBLE_EQ(pics[0]->alpha(), 1);
    EXPECT_GT(pics[1]->scaleX(), 0);
    h->advance(0.5);
    EXPECT_NEAR(pics[1]->scaleX(), 1, 1e-9);
    EXPECT_DOUBLE_EQ(pics[1]->alpha(), 1);
    EXPECT_TRUE(successes().contains("2 nouveaux badges débloqués !"));
    // 9500 points stay below the earlier 20000, so the badge message is not joined by a high
    // score.
    EXPECT_FALSE(successes().contains("Nouveau Highscore !"));
}

// A delay of 25 is the case where the forms differ: the panel says "Aucun", while the row and the
// code keep the number. The grade "07 / 20" is the same text in all three.
TEST_F(TablesQuizResultsTest, GradeAndDelayReadTheSameOnPanelHistoryAndCode) {
    startAs(true);
    finish({.n = 20, .delai = 25, .note = 7, .score = 140});
    EXPECT_EQ(text("bilan.note"), "07 / 20");
    EXPECT_EQ(text("bilan.delai"), "Aucun");
    const QJsonArray row = h->app().sgc().getScores("T").last().toArray();
    EXPECT_EQ(row.at(5).toString(), "07 / 20");
    EXPECT_EQ(row.at(2).toInt(), 25);
    // After two leading numbers come the pupil's names, then the values of the history row in its
    // own order, with the tables joined by commas.
    EXPECT_EQ(qrText().toStdString(), "20;1;DURAND;Léa;23/12/2026;20;25;2,5,7;3;07 / 20;140");
}

TEST_F(TablesQuizResultsTest, ButtonsTakePressesOnceTheyAreOpenAndLeaveOnce) {
    startAs(false);
    // Created after startAs, so the spy counts only the screens entered from here on.
    QSignalSpy entered(&h->app(), &App::screenEntered);
    finish({});
    // A tap while the panel grows does nothing.
    h->advance(0.2);
    h->click("bilan.btGoBackMenu");
    // Now 0.7 s after opening: the early tap was dropped and not kept for later, or the panel
    // would be gone.
    h->advance(0.5);
    ASSERT_NE(h->find("bilan"), nullptr);
    EXPECT_EQ(entered.count(), 0);

    // Three quick taps, in the same instant: the first one leaves.
    const QPointF menu = h->centreOf(h->find("bilan.btGoBackMenu"));
    const QPointF again = h->centreOf(h->find("bilan.btPlayAgain"));
    h->clickAt(menu);
    h->clickAt(again);
    h->clickAt(menu);
    // The panel is still fading at 0.25 s and removed by 0.35 s, together with the shade and the
    // quiz.
    h->advance(0.25);
    EXPECT_LT(h->find("bilan")->alpha(), 1);
    h->advance(0.1);
    EXPECT_EQ(h->find("bilan"), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    EXPECT_EQ(h->find("exoTables"), nullptr);
    EXPECT_EQ(h->app().gameAs<TablesQuiz>(4).bilan, nullptr);
    // Exactly one entry shows that the two later taps were ignored. It must be an ASSERT, since
    // at(0) below needs an element.
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).toInt(), 2);
    EXPECT_EQ(h->app().currentScreen(), 2);
    EXPECT_NE(h->find("menu"), nullptr);
}

TEST_F(TablesQuizResultsTest, PlayAgainRemovesResultsAndQuizAndShowsTheOptions) {
    startAs(true);
    QSignalSpy entered(&h->app(), &App::screenEntered);
    finish({});
    h->advance(0.4);
    ASSERT_TRUE(h->click("bilan.btPlayAgain"));
    h->advance(0.4);
    EXPECT_EQ(h->find("bilan"), nullptr);
    EXPECT_EQ(h->find("exoTables"), nullptr);
    EXPECT_EQ(h->app().sgc().getScores("T").size(), 2) << "stored once, when the results opened";
    EXPECT_NE(h->app().gameAs<TablesQuiz>(4).option1, nullptr);
    // Screen 2 is the main menu. Playing again must go to the options without passing through it.
    for (const QList<QVariant>& e : entered)
        EXPECT_NE(e.at(0).toInt(), 2);
}

// 20 of 20 on 2 to 9 and the tenth game win two badges. The panel is left at 0.45 s, before either
// picture has begun to grow.
TEST_F(TablesQuizResultsTest, LeavingWhileBadgesPopInTouchesNothingGone) {
    startAs(true);
    playedBefore(9);
    finish({.n = 20, .tables = kTwoToNine, .note = 20, .score = 9500});
    h->advance(0.45);
    ASSERT_EQ(newBadges().size(), 2);
    h->click("bilan.btGoBackMenu");
    // Runs well past 0.5 s and 1 s, when the pictures would have started, so an animation still
    // pending would act on a removed panel here.
    h->advance(3);
    EXPECT_EQ(h->find("bilan"), nullptr);
    EXPECT_EQ(h->app().sgc().getScores("T").size(), 11);
}

// The one test in which the quiz itself, not finish(), fills in the fields that the results read.
TEST_F(TablesQuizResultsTest, AWholeQuizPlayedFromTheOptionsStoresOneRow) {
    startAs(true);
    App& app = h->app();
    app.gotoScreen(4);
    h->advance(0.5);
    ASSERT_TRUE(h->click("option1.coche4"));
    ASSERT_TRUE(h->click("option1.coche6"));
    h->advance(0.5);
    ASSERT_TRUE(h->click("option1.btDemarrer"));
    h->advance(0.7);
    ASSERT_NE(app.gameAs<TablesQuiz>(4).exoTables, nullptr);
    const int questions = app.gameAs<TablesQuiz>(4).nbQuestionsT;
    // The answer is read from reponseT for each new question and typed digit by digit on the pad:
    // 48 clicks t4, then t8.
    for (int q = 0; q < questions; ++q) {
        // Every other answer is right.
        const QString answer = q % 2 ? QStringLiteral("0") : app.gameAs<TablesQuiz>(4).reponseT;
        for (QChar d : answer)
            ASSERT_TRUE(h->click(QStringLiteral("exoTables.clavier.t") + d));
        ASSERT_TRUE(h->click("exoTables.clavier.btValider"));
        h->advance(0.5);
        h->clickAt(QPointF(3, 3));
        // The next round types at once, so the following question, or after the last one the
        // results, must be up when this wait ends.
        h->advance(0.7);
    }
    ASSERT_NE(app.gameAs<TablesQuiz>(4).bilan, nullptr);
    h->advance(0.5);
    const QJsonArray history = app.sgc().getScores("T");
    ASSERT_EQ(history.size(), 2);
    const QJsonArray row = history.at(1).toArray();
    EXPECT_EQ(row.at(0).toString(), "23/12/2026");
    EXPECT_EQ(row.at(1).toInt(), questions);
    EXPECT_EQ(row.at(3).toArray(), QJsonArray({4, 6}));
    // The right answers are those at q = 0, 2, 4 and so on, which is exactly half of an even
    // number of questions: 10 of 20.
    EXPECT_EQ(row.at(5).toString(), tables_quiz::noteText(questions / 2, questions));
    EXPECT_EQ(row.at(6).toDouble(), app.gameAs<TablesQuiz>(4).scoreT);
    EXPECT_GT(app.gameAs<TablesQuiz>(4).scoreT, 0);
    EXPECT_EQ(text("bilan.score"), qr::numberText(app.gameAs<TablesQuiz>(4).scoreT));
    EXPECT_TRUE(successes().contains("Nouveau Highscore !"));
    EXPECT_TRUE(qrText().startsWith("20;1;DURAND;Léa;23/12/2026;"));

    ASSERT_TRUE(h->click("bilan.btGoBackMenu"));
    h->advance(0.5);
    EXPECT_EQ(app.currentScreen(), 2);
    EXPECT_EQ(h->find("exoTables"), nullptr);
    // Leaving adds no second row; the game was stored when the results opened.
    EXPECT_EQ(app.sgc().getScores("T").size(), 2);
}

// ------------------------------------------------------------------ scores and badges panel

TEST_F(TablesQuizResultsTest, ScoresPanelOfAPupilWithThreeGames) {
    startAs(true);
    // The best game (3100) is the second and the last one (2900) the third, so a panel that mixed
    // up best and last would show.
    h->app().sgc().updateScores(
        "T", QJsonArray{QJsonArray{0, 0, 0, 0, 0, 0, 0},
                        QJsonArray{"01/12/2026", 20, 10, QJsonArray{2}, 3, "12 / 20", 2000},
                        QJsonArray{"02/12/2026", 20, 10, QJsonArray{2}, 3, "15 / 20", 3100},
                        QJsonArray{"03/12/2026", 10, 5, QJsonArray{2}, 1, "07 / 10", 2900}});
    h->app().sgc().updateBadges("T", badgeList({2, 6}));
    h->app().gameAs<TablesQuiz>(4).results().afficheScoreT();
    Clip* panel = h->find("clipScoreT");
    ASSERT_NE(panel, nullptr);
    // The panel starts 150 below the middle, at 534, and rises to 384 while it becomes opaque.
    EXPECT_DOUBLE_EQ(panel->y(), 768 / 2 + 150);
    EXPECT_DOUBLE_EQ(panel->alpha(), 0.5);
    h->advance(0.3);
    EXPECT_DOUBLE_EQ(panel->y(), 768 / 2);
    EXPECT_DOUBLE_EQ(panel->alpha(), 1);
    EXPECT_EQ(text("clipScoreT.nbParties"), "3");
    EXPECT_EQ(text("clipScoreT.lastScore"), "2900 (Note : 07 / 10)");
    EXPECT_EQ(text("clipScoreT.dateLastScore"), "03/12/2026");
    EXPECT_EQ(text("clipScoreT.bestScore"), "3100");
    EXPECT_EQ(text("clipScoreT.dateBestScore"), "02/12/2026");
    // Indexed by badge number, so element 0 is only a filler. Badges 2 and 6 are held: 2 shows
    // frame 2 + 4 = 6 and 6 shows frame 6 - 3 = 3, while the others show their locked frames.
    struct Look {
        int frame;
        double alpha;
    } looks[] = {{0, 0}, {1, 1}, {6, 1}, {3, 1}, {4, 1},
                 {1, 1}, {3, 1}, {1, 1}, {1, 1}}; // locked: never faded
    for (int b = 1; b <= 8; ++b) {
        Clip* badge = h->find(QStringLiteral("clipScoreT.badge%1").arg(b));
        EXPECT_EQ(badge->currentFrame(), looks[b].frame) << "badge " << b;
        EXPECT_DOUBLE_EQ(badge->alpha(), looks[b].alpha) << "badge " << b;
    }
    // The panel fits the screen.
    const QRectF all = panel->stageBounds();
    EXPECT_GE(all.left(), 0);
    EXPECT_LE(all.right(), 1366);

    ASSERT_TRUE(h->click("clipScoreT.btFermer"));
    // The panel pointer may still be used here, halfway through the fade. After the next advance
    // the panel is looked up by name instead.
    h->advance(0.15);
    EXPECT_LT(panel->alpha(), 1);
    h->advance(0.2);
    EXPECT_EQ(h->find("clipScoreT"), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    EXPECT_EQ(h->app().gameAs<TablesQuiz>(4).clipScoreT, nullptr);
}

TEST_F(TablesQuizResultsTest, ScoresPanelWithoutGamesOrForAGuest) {
    // Both cases must read alike: a dash for scores and count, and empty dates. Only the badges
    // differ, since the pupil holds 1 and 5.
    for (bool pupil : {true, false}) {
        startAs(pupil);
        if (pupil) h->app().sgc().updateBadges("T", badgeList({1, 5}));
        h->app().gameAs<TablesQuiz>(4).results().afficheScoreT();
        for (const char* f : {"lastScore", "bestScore", "nbParties"})
            EXPECT_EQ(text(QStringLiteral("clipScoreT.") + f), "-") << f << " pupil " << pupil;
        for (const char* f : {"dateLastScore", "dateBestScore"})
            EXPECT_EQ(text(QStringLiteral("clipScoreT.") + f), "") << f;
        // A guest wins nothing; the pupil's badges show even before his first game.
        EXPECT_EQ(h->find("clipScoreT.badge1")->currentFrame(), pupil ? 5 : 1);
        EXPECT_EQ(h->find("clipScoreT.badge5")->currentFrame(), pupil ? 2 : 1);
    }
}
