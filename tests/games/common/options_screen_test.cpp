// The options screens with rules, driven through their own buttons: what
// every one of them must do the same way.
#include "games/common/rules_pages.h"
#include "games/dominoes/dominoes.h"
#include "games/duel/duel_bonus.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "shell/app.h"
#include "support/fixture_gtest.h"

#include <QPointer>

#include <functional>

using engine::Clip;

namespace {

struct Screen {
    const char* menuButton;
    const char* panel;
    int screen;
    const char* rules;
    // The game's own rules routine, called as a second tap would call it.
    std::function<void(App&)> openRules;
};

const Screen kScreens[] = {
    {"menu.bt01", "option1", 4, "option1.btRegle",
     [](App& a) { a.gameAs<TablesQuiz>(4).options().afficheRegle1(); }},
    {"menu.bt03", "option3", 6, "option3.btRegle", [](App& a) { a.gameAs<Dominoes>(6).afficheRegle3(); }},
    {"menu.bt04", "option1", 7, "option1.btRegle", [](App& a) { a.gameAs<Duel>(7).afficheRegleDuo1(); }},
    {"menu.bt05", "option1", 8, "option1.btRegle", [](App& a) { a.gameAs<DuelBonus>(8).afficheRegleDuo2(); }},
};

class OptionsScreenTest : public GameTest {
  protected:
    void enter(const Screen& s) {
        make({});
        h->start();
        ASSERT_TRUE(h->click(s.menuButton));
        h->ticks(1);
        ASSERT_NE(h->find(s.panel), nullptr) << s.panel;
    }
    QString path(const Screen& s, const char* child) { return QString::fromLatin1(s.panel) + '.' + child; }
};

// The rules come once: a second call while they open keeps the pages up, and
// closing them gives the check back.
TEST_F(OptionsScreenTest, TheRulesOpenOnceAndGiveTheCheckBackWhenTheyClose) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.screen);
        enter(s);
        ASSERT_TRUE(h->click(s.rules));
        auto& pages = h->app().shared<RulesPages>();
        const QPointer<Clip> first = pages.regle;
        ASSERT_NE(first, nullptr);
        // The shade takes the second tap; the routine itself refuses it too.
        ASSERT_TRUE(h->click(s.rules));
        s.openRules(h->app());
        h->advance(0.05);
        EXPECT_EQ(pages.regle, first);
        int pagesUp = 0;
        for (Clip* c : h->app().root()->childClips())
            pagesUp += c->name() == QLatin1String("regle");
        EXPECT_EQ(pagesUp, 1);
        h->advance(RulesPages::kSeconds);
        ASSERT_TRUE(h->click("regle.btFermer"));
        h->advance(RulesPages::kSeconds + 0.05);
        EXPECT_EQ(pages.regle, nullptr);
        // The check runs again: one table ticked is seen at the next tick.
        ASSERT_TRUE(h->click(path(s, "btAll")));
        h->ticks(1);
        EXPECT_FALSE(h->find(path(s, "btDisabled"))->visible());
    }
}

// The Dominoes' badges button shows the badges page of the rules; pressed
// again while the rules stand, it leaves the page the pupil is reading.
TEST_F(OptionsScreenTest, TheDominoesBadgesButtonDoesNotTurnThePagesOfOpenRules) {
    enter(kScreens[1]);
    ASSERT_TRUE(h->click("option3.btRegle"));
    h->advance(RulesPages::kSeconds + 0.05);
    Clip* regle = h->find("regle");
    ASSERT_NE(regle, nullptr);
    EXPECT_EQ(regle->currentFrame(), 1);
    h->app().gameAs<Dominoes>(Dominoes::kScreen).afficheBadges3();
    EXPECT_EQ(h->find("regle"), regle);
    EXPECT_EQ(regle->currentFrame(), 1);
}

} // namespace
