/*
 * Drives the rules pages through clicks and simulated time, first from the real options of the
 * tables quiz, then over a plain clip standing for the options of the other games, and last checks
 * the rules assets on their own. Opening the rules puts a shade, App::cache, over the options and
 * stops their periodic check; pressing btFermer restarts the check at once, while the pages and
 * the shade go only when the closing move ends. Tests therefore look at the state right after a
 * press and again after advancing a little more than RulesPages::kSeconds.
 */
#include "games/tables_quiz/tables_quiz.h"
#include "support/fixture_gtest.h"

#include "engine/text_field.h"
#include "games/common/rules_assets.h"
#include "games/common/rules_pages.h"
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "ui/palette.h"

#include <functional>

using engine::Clip;

namespace {

// googletest allows ASSERT_ macros only in functions returning void, which is why helpers that
// assert return nothing.
class RulesPagesTest : public GameTest {
  protected:
    // Builds a new game at the given stage size and goes through the menu, so it can be called
    // several times in one test. Clips found before a call belong to the earlier game.
    void enterQuiz(QSize size = {1366, 768}) {
        make({.size = size});
        h->start();
        ASSERT_TRUE(h->click("menu.bt01"));
        h->ticks(1);
        ASSERT_NE(h->find("option1"), nullptr);
    }
    App& app() { return h->app(); }
    RulesPages& rules() { return app().shared<RulesPages>(); }
    void click(const QString& path) { ASSERT_TRUE(h->click(path)) << path.toStdString(); }
    int page() { return h->find("regle")->currentFrame(); }
    bool shown(const QString& path) {
        Clip* c = h->find(path);
        return c && c->visibleOnStage();
    }
    void open() {
        click("option1.btRegle");
        h->advance(RulesPages::kSeconds + 0.05);
        ASSERT_NE(h->find("regle"), nullptr);
    }
    void close() {
        click("regle.btFermer");
        h->advance(RulesPages::kSeconds + 0.05);
    }
};

// The options of the quiz as a pupil left them: frames, fields and tables.
struct QuizState {
    int nbQuestions, delai;
    QList<int> types, tables;
    int questionsFrame, delaiFrame, directFrame, indirectFrame;
    bool startDisabled;
    // Compares all the fields, so a single EXPECT_EQ covers values, switch frames, tables and the
    // start cover together.
    bool operator==(const QuizState&) const = default;
};

// Takes both the stored values and the frames on screen, so a switch that shows one choice while
// the quiz holds another makes two states differ.
QuizState quizState(Harness& h) {
    App& a = h.app();
    TablesQuiz& quiz = a.gameAs<TablesQuiz>(4);
    // Must come before the return, which copies arrayTablesSelection.
    TablePanel::of(a).compteTablesSelection();
    // The values fill QuizState by position, so this order must follow its declaration: two
    // swapped ints would still compile.
    return {quiz.nbQuestionsT,
            quiz.delaiT,
            quiz.arrayTypeT,
            TablePanel::of(a).arrayTablesSelection,
            h.find("option1.switchNbQuestions")->currentFrame(),
            h.find("option1.switchDelaiT")->currentFrame(),
            h.find("option1.selectType.direct")->currentFrame(),
            h.find("option1.selectType.indirect")->currentFrame(),
            h.find("option1.btDisabled")->visible()};
}

TEST_F(RulesPagesTest, RulesSuspendTheCheckAndKeepTheOptionsAsTheyWere) {
    enterQuiz();
    click("option1.switchNbQuestions.bt03");
    click("option1.switchDelaiT.bt03");
    click("option1.selectType.bt01");
    for (int t : {3, 5, 7})
        click(QStringLiteral("option1.coche%1").arg(t));
    // Gives the check time to run on the new choices and lift the cover from the start button; the
    // snapshot below is only of use in that state.
    h->advance(0.4);
    const QuizState before = quizState(*h);
    ASSERT_FALSE(before.startDisabled);
    // Where a finger would land on the options under the rules.
    QList<QPointF> under;
    // The points are taken before the rules open, then pressed as bare stage positions, so each
    // press goes to whatever lies on top there and not to the option by name.
    for (const char* p :
         {"option1.coche9", "option1.coche3", "option1.switchNbQuestions.bt01", "option1.switchDelaiT.bt05",
          "option1.selectType.bt02", "option1.btNo", "option1.btBack"})
        under << h->centreOf(h->find(p));

    click("option1.btRegle");
    // No time has passed since the press: the check must stop at once, not when the pages have
    // settled.
    EXPECT_FALSE(app().gameAs<TablesQuiz>(4).options().checkvalideTRunning());
    ASSERT_NE(app().cache, nullptr);
    h->advance(RulesPages::kSeconds + 0.05);
    for (const QPointF& p : under)
        h->clickAt(p);
    // The check sleeps: a table taken away behind the rules does not reach the cover.
    TablePanel::of(app()).eteindCase(app().gameAs<TablesQuiz>(4).option1, 5);
    // Longer than the 0.4 seconds the check was given earlier to lift the cover, so a check still
    // running would have had time to show it again.
    h->advance(0.5);
    EXPECT_FALSE(h->find("option1.btDisabled")->visible());

    click("regle.btFermer");
    EXPECT_TRUE(app().gameAs<TablesQuiz>(4).options().checkvalideTRunning())
        << "resumes at the press, not after the move";
    // One tick is enough for the check to see that table 5 is missing, well before the closing
    // move is over.
    h->ticks(1);
    EXPECT_TRUE(h->find("option1.btDisabled")->visible());
    // Puts table 5 back, as the final state is compared with the snapshot taken while it was lit.
    TablePanel::of(app()).allumeCase(app().gameAs<TablesQuiz>(4).option1, 5);
    h->advance(RulesPages::kSeconds + 0.05);
    // The clips must have left the stage and the pointers to them must be cleared; a pointer left
    // behind would make the rules look open.
    EXPECT_EQ(h->find("regle"), nullptr);
    EXPECT_EQ(h->find("cache"), nullptr);
    EXPECT_EQ(app().cache, nullptr);
    EXPECT_EQ(rules().regle, nullptr);
    // Also proves that the presses made over the options while the rules were up changed nothing.
    EXPECT_EQ(quizState(*h), before);
    EXPECT_EQ(app().currentScreen(), 4);
    // The options answer again once the shade has gone.
    click("option1.switchNbQuestions.bt01");
    EXPECT_EQ(app().gameAs<TablesQuiz>(4).nbQuestionsT, 10);
}

TEST_F(RulesPagesTest, PagesRiseFrom150BelowTheCentreAndFollowTheOptionsHeight) {
    double heights[2] = {};
    int i = 0;
    // The second stage is twice the first in both directions, so the page heights can be compared
    // by a plain factor of 2 at the end.
    for (QSize size : {QSize(1024, 768), QSize(2048, 1536)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        enterQuiz(size);
        const double W = size.width(), H = size.height();
        click("option1.btRegle");
        Clip* regle = h->find("regle");
        ASSERT_NE(regle, nullptr);
        // Measured before any time passes. The 150 is in stage pixels and does not grow with the
        // stage: the centre starts at 534 for a height of 768 and at 918 for 1536.
        EXPECT_NEAR(regle->stageBounds().center().y(), H / 2 + 150, 0.5);
        EXPECT_NEAR(regle->stageBounds().center().x(), W / 2, 0.5);
        EXPECT_DOUBLE_EQ(regle->alpha(), 0.5);
        EXPECT_NEAR(regle->height(), h->find("option1")->height(), 0.5);
        h->advance(RulesPages::kSeconds + 0.05);
        EXPECT_NEAR(regle->stageBounds().center().y(), H / 2, 0.5);
        EXPECT_DOUBLE_EQ(regle->alpha(), 1);
        EXPECT_DOUBLE_EQ(app().cache->alpha(), 1);
        EXPECT_LE(regle->width(), W + 0.5);
        // Read while the pages are open, because the clip is gone once the closing move ends.
        heights[i++] = regle->height();
        // Closing sinks them back while they fade.
        click("regle.btFermer");
        // Stops halfway through the closing move, where the clip still exists and can be measured.
        h->advance(RulesPages::kSeconds / 2);
        // The right side is the y that puts the middle of the clip at half the stage height,
        // allowing for an origin that is not its centre. A larger y means it has sunk below that
        // place.
        EXPECT_GT(regle->y(), H / 2 - regle->localBounds().center().y() * regle->scaleY());
        EXPECT_LT(regle->alpha(), 1);
        h->advance(RulesPages::kSeconds);
        EXPECT_EQ(h->find("regle"), nullptr);
    }
    EXPECT_NEAR(heights[1], 2 * heights[0], 1);
}

// What a game's options screen hands over: the opening routine with its
// options screen, and how many tabs page 2 of its rules has.
struct Opener {
    // Serves only to name the case in a failure message; the routine in open decides which rules
    // appear.
    const char* asset;
    int tabs; // 0: no clipBonus
    std::function<void(RulesPages&, Clip*, const RulesPages::Check&)> open;
    // False when the opening routine takes no check, in which case neither callback may be
    // counted.
    bool hasCheck;
};

// The lambdas give four routines one signature, so a single loop can run them. The first ignores
// its check because afficheRegle() takes only the options clip.
const Opener kOpeners[] = {
    {"regleNC", 0, [](RulesPages& r, Clip* o, const RulesPages::Check&) { r.afficheRegle(o); }, false},
    {"regleD", 3, [](RulesPages& r, Clip* o, const RulesPages::Check& c) { r.afficheRegle3(o, c); }, true},
    {"RegleDuo1", 4, [](RulesPages& r, Clip* o, const RulesPages::Check& c) { r.afficheRegleDuo1(o, c); },
     true},
    {"RegleDuo2", 4, [](RulesPages& r, Clip* o, const RulesPages::Check& c) { r.afficheRegleDuo2(o, c); },
     true},
};

// Every page is reached from the others, page 3 straight from page 1 and back,
// and the tabs of page 2 change only the sub-page.
void walkPages(Harness& h, int tabs) {
    // A clip that is missing and one that is hidden both count as not shown, so the walk does not
    // depend on how a page leaves out a button.
    auto shown = [&h](const char* path) {
        Clip* c = h.find(QStringLiteral("regle.") + path);
        return c && c->visibleOnStage();
    };
    auto click = [&h](const char* path) { ASSERT_TRUE(h.click(QStringLiteral("regle.") + path)) << path; };
    auto page = [&h] { return h.find("regle")->currentFrame(); };
    // Lets the opening move finish before the first press. The caller must have opened the rules
    // already, and gets them back still open, on page 1.
    h.advance(RulesPages::kSeconds + 0.05);

    ASSERT_EQ(page(), 1);
    EXPECT_TRUE(shown("btCalculScores"));
    EXPECT_TRUE(shown("btObtenirbadges"));
    // A page does not offer the button that leads to itself: btRegleJeu is missing here,
    // btObtenirbadges on page 3 and btCalculScores on page 2.
    EXPECT_FALSE(shown("btRegleJeu"));
    EXPECT_TRUE(shown("btFermer"));
    click("btObtenirbadges");
    EXPECT_EQ(page(), 3);
    EXPECT_FALSE(shown("btObtenirbadges"));
    EXPECT_TRUE(shown("btCalculScores"));
    click("btRegleJeu");
    EXPECT_EQ(page(), 1);
    click("btCalculScores");
    ASSERT_EQ(page(), 2);
    EXPECT_TRUE(shown("btRegleJeu"));
    EXPECT_FALSE(shown("btCalculScores"));

    Clip* bonus = h.find("regle.clipBonus");
    if (tabs == 0) {
        EXPECT_EQ(bonus, nullptr);
    } else {
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->totalFrames(), tabs);
        EXPECT_TRUE(bonus->visibleOnStage());
        // One button past the last tab must not exist, so a tab without a sub-page of its own is
        // caught too.
        EXPECT_EQ(h.find(QStringLiteral("regle.clipBonus.bt%1").arg(tabs + 1)), nullptr);
        // Going down means bt1 is pressed while sub-page 2 is up, so reaching frame 1 takes a
        // working button.
        for (int k = tabs; k >= 1; --k) {
            // The temporary byte array lives until the end of this statement, so the pointer stays
            // valid for the whole call; storing the pointer first would leave it dangling.
            click(QStringLiteral("clipBonus.bt%1").arg(k).toLatin1().constData());
            EXPECT_EQ(bonus->currentFrame(), k);
            EXPECT_EQ(page(), 2);
        }
        // Picks a tab other than the first, then leaves page 2 and returns: the same clip must
        // still be on frame 2, so changing pages hides the tabs without resetting them.
        click("clipBonus.bt2");
        click("btObtenirbadges");
        EXPECT_FALSE(bonus->visibleOnStage()) << "the tabs belong to page 2";
        click("btCalculScores");
        EXPECT_EQ(bonus->currentFrame(), 2);
    }
    click("btObtenirbadges");
    click("btCalculScores");
    click("btRegleJeu");
    EXPECT_EQ(page(), 1);
}

// Goes through the real options button, whereas the other games' routines are called directly in
// the next test.
TEST_F(RulesPagesTest, TablesQuizRulesOpenOnPageOneAndEveryPageIsReached) {
    enterQuiz();
    click("option1.btRegle");
    walkPages(*h, 4);
    EXPECT_EQ(h->find("regle.clipBonus")->totalFrames(), 4);
}

// The four other games, opened over a stand-in for their options screen.
TEST_F(RulesPagesTest, EachGamesRulesOpenOverItsOptionsAndSuspendItsCheck) {
    make();
    h->start();
    for (const Opener& o : kOpeners) {
        SCOPED_TRACE(o.asset);
        Clip* options = app().root()->addChild(new Clip("options"));
        options->addRect(QRectF(0, 0, 1000, 700), assets::palette::card);
        // Scaled on purpose: 700 × 0.9 gives the height of 630 expected below, so rules that took
        // the unscaled height would fail.
        options->setScaleXY(0.9);
        // Declared inside the loop and captured by reference, so the rules must be closed before
        // the round ends or their callbacks would point to dead counters.
        int stops = 0, starts = 0;
        RulesPages::Check check;
        // The order matters: the first callback suspends the check on opening, the second resumes
        // it on closing.
        if (o.hasCheck) check = {[&] { ++stops; }, [&] { ++starts; }};

        o.open(rules(), options, check);
        ASSERT_NE(rules().regle, nullptr);
        EXPECT_EQ(rules().regle->currentFrame(), 1);
        EXPECT_NEAR(rules().regle->height(), 630, 0.5);
        // Counted right after opening, with no time passed, so the check is already suspended when
        // the pages start to rise.
        EXPECT_EQ(stops, o.hasCheck ? 1 : 0);
        walkPages(*h, o.tabs);
        // The shade keeps the presses from the options screen under it.
        EXPECT_EQ(h->stage().hitTest(QPointF(20, 20)), app().cache.data());

        click("regle.btFermer");
        EXPECT_EQ(starts, o.hasCheck ? 1 : 0);
        click("regle.btFermer"); // a second press while it goes changes nothing
        h->advance(RulesPages::kSeconds + 0.05);
        // Counted again after the move has ended: the check must resume once per opening, neither
        // for the second press nor when the clip goes.
        EXPECT_EQ(starts, o.hasCheck ? 1 : 0);
        EXPECT_EQ(h->find("regle"), nullptr);
        EXPECT_EQ(h->find("cache"), nullptr);
        EXPECT_EQ(rules().regle, nullptr);
        options->destroy();
        h->ticks(1);
    }
}

// On every page and sub-page, each text lies on the card and crosses no other.
TEST(RulesAssets, EveryTextFitsItsPageWithoutOverlapping) {
    // Ten units are taken off each side, so a text touching the edge of the card fails as well as
    // one that leaves it.
    const QRectF card = assets::rulesCard().adjusted(10, 10, -10, -10);
    for (const QString& name : assets::rulesNames()) {
        std::unique_ptr<Clip> asset(assets::makeRules(name));
        ASSERT_NE(asset, nullptr) << name.toStdString();
        EXPECT_EQ(asset->totalFrames(), 3);
        for (int p = 1; p <= 3; ++p) {
            asset->gotoFrame(p);
            Clip* bonus = asset->child("clipBonus");
            // Only page 2 shows the tabs, so the other pages and assets without clipBonus are
            // measured once.
            const int subPages = p == 2 && bonus ? bonus->totalFrames() : 1;
            for (int k = 1; k <= subPages; ++k) {
                if (bonus) bonus->gotoFrame(k);
                SCOPED_TRACE(testing::Message() << name.toStdString() << " page " << p << "." << k);
                QList<QPair<QString, QRectF>> boxes;
                // A std::function, because the lambda calls itself by name. It stops at a hidden
                // clip and leaves out all its children, so texts of other pages or tabs are not
                // taken for overlaps. The path only serves the failure messages.
                std::function<void(Clip*, QString)> walk = [&](Clip* c, QString path) {
                    if (!c->isVisible()) return;
                    if (auto* t = qobject_cast<engine::TextField*>(c); t && !t->text().isEmpty()) {
                        // Each box is brought into the asset's own coordinates; rectangles left in
                        // those of their text fields could be compared neither with each other nor
                        // with the card.
                        boxes.append({path + " \"" + t->text().left(30) + "\"",
                                      t->mapRectToItem(asset.get(), t->contentRect())});
                        // Andika at 18 px or more once the page is 768 pixels high.
                        EXPECT_GE(t->font().pixelSize(), 18) << t->text().toStdString();
                    }
                    for (Clip* kid : c->childClips())
                        walk(kid, path + "." + kid->name());
                };
                walk(asset.get(), name);
                // Without this a page whose texts were not found would pass, as the loops below
                // would have nothing to compare.
                ASSERT_GT(boxes.size(), 6);
                for (int i = 0; i < boxes.size(); ++i) {
                    EXPECT_TRUE(card.contains(boxes[i].second))
                        << boxes[i].first.toStdString() << " bottom " << boxes[i].second.bottom();
                    // Starting at i + 1 takes each pair once and never compares a text with
                    // itself.
                    for (int j = i + 1; j < boxes.size(); ++j) {
                        const QRectF x = boxes[i].second.intersected(boxes[j].second);
                        // The limit is an area, so boxes that touch or cross by a rounding error
                        // pass: 200 × 0.004 gives 0.8. Rectangles that do not meet give an empty
                        // one, of area 0.
                        EXPECT_LT(x.width() * x.height(), 1)
                            << boxes[i].first.toStdString() << " crosses " << boxes[j].first.toStdString();
                    }
                }
            }
        }
    }
}

// The figures on the pages come from the rules of each game.
TEST(RulesAssets, PagesQuoteTheGamesFigures) {
    struct Case {
        const char* asset;
        int page, subPage;
        const char* text;
    };
    // The texts are matched character by character, so the thousands need their no-break space and
    // the decimals their comma. The sub-page has no effect for an asset without clipBonus, such as
    // regleNC.
    const Case cases[] = {
        {"RegleT", 2, 1, "950"},                  // 5 s, answered at once: 200 + 15 × 50
        {"RegleT", 2, 2, "650"},                  // 10 s: 150 + 5 × 100
        {"RegleT", 2, 3, "475"},                  // 15 s: 100 + 2,5 × 150
        {"RegleT", 2, 4, "350"},                  // 20 s: 50 + 1,5 × 200
        {"RegleT", 2, 3, "plus 2,5 par dixième"}, // the step of 15 s
        {"RegleDuo2", 2, 4, "350"},
        {"regleD", 2, 1, "7\u00A0500"}, // 10 dominoes, first try, 40 s: 5000 + 2500
        {"regleD", 2, 2, "en 139 s ou plus"},
        {"regleD", 2, 3, "19\u00A0200"}, // 18 dominoes, second try, 60 s: 7200 + 12000
        {"regleNC", 2, 1, "de 500 à 100"},
        {"RegleT", 3, 1, "30\u00A0000"},
        {"regleNC", 3, 1, "24\u00A0000"},
        {"regleD", 3, 1, "18 dominos en 50 secondes"},
        {"regleD", 3, 1, "Ta 75e partie"},
        {"RegleDuo1", 3, 1, "Pas de badge en duel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.asset << " page " << c.page << "." << c.subPage << " " << c.text);
        // A new asset for each case, so the page and tab chosen by one case do not carry over to
        // the next.
        std::unique_ptr<Clip> asset(assets::makeRules(c.asset));
        asset->gotoFrame(c.page);
        if (Clip* bonus = asset->child("clipBonus")) bonus->gotoFrame(c.subPage);
        bool found = false;
        // Hidden clips are skipped with their children, so a figure counts only if it stands on
        // the page and tab named by the case, not somewhere else in the asset.
        std::function<void(Clip*)> walk = [&](Clip* k) {
            if (!k->isVisible()) return;
            if (auto* t = qobject_cast<engine::TextField*>(k);
                t && t->text().contains(QString::fromUtf8(c.text)))
                found = true;
            for (Clip* kid : k->childClips())
                walk(kid);
        };
        walk(asset.get());
        EXPECT_TRUE(found);
    }
}

} // namespace
