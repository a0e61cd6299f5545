/*
 * Checks on a 1024 x 768 screen that the badges page, the score details and the rules cards of
 * five games stay at least 24 pixels inside the screen. A test logs a pupil in, reaches a page by
 * clicking clip paths, advances time so the page can settle, then compares bounds in stage
 * coordinates with the margins.
 */
#include "support/fixture_gtest.h"

#include "accounts/my_pages.h"
#include "games/common/rules_assets.h"
#include "shell/app.h"

#include <functional>

using engine::Clip;

namespace {

// At 1024 x 768 the full pages keep 24 pixels from every edge of the screen.
class PageMarginsTest : public GameTest {
  protected:
    void startPupil() {
        make({.size = {1024, 768}, .seed = 2});
        auto& sgc = h->app().sgc();
        // The account is added and made the default before start(), which logs the default one in.
        // It is asked for in its normalised spelling: martin, zoé, ce2 becomes MARTIN, Zoé, CE2.
        sgc.addUser("martin", "zoé", "ce2", 3, "1234");
        sgc.deleteDefaultUser();
        sgc.setDefaultUserByName("MARTIN", "Zoé", "CE2");
        h->start();
    }
    void expectMargins(const QString& path) {
        Clip* page = h->find(path);
        // A failed ASSERT leaves only this helper, so a null page is not read, but the calling
        // test goes on.
        ASSERT_TRUE(page) << path.toStdString();
        const QRectF b = page->stageBounds();
        EXPECT_GE(b.left(), 24) << path.toStdString();
        EXPECT_GE(b.top(), 24) << path.toStdString();
        EXPECT_LE(b.right(), 1024 - 24) << path.toStdString();
        EXPECT_LE(b.bottom(), 768 - 24) << path.toStdString();
    }
};

} // namespace

TEST_F(PageMarginsTest, MyBadgesAndMyScoresDetailsKeepTheirMargins) {
    startPupil();
    h->app().myPages().afficheMesBadges();
    h->advance(1);
    expectMargins("MesBadges.fond");
    ASSERT_TRUE(h->click("MesBadges.bt01"));
    h->advance(1);
    ASSERT_TRUE(h->click("MesScores.btE1"));
    h->advance(1);
    expectMargins("MesScores.fond");
}

TEST_F(PageMarginsTest, TheRulesPagesOfEveryGameKeepTheirMargins) {
    struct Case {
        int screen;
        const char* options;
    };
    for (const Case c : {Case{4, "option1"}, Case{5, "option2"}, Case{6, "option3"}, Case{7, "option1"},
                         Case{8, "option1"}}) {
        SCOPED_TRACE(c.screen);
        startPupil();
        h->openGame(c.screen);
        ASSERT_TRUE(h->click(QString::fromLatin1(c.options) + ".btRegle"));
        h->advance(0.5);
        // The card, not its clear frame, is what the pupil sees.
        Clip* regle = h->find("regle");
        ASSERT_TRUE(regle);
        const QRectF card = regle->mapRectToScene(assets::rulesCard());
        EXPECT_GE(card.top(), 24);
        EXPECT_LE(card.bottom(), 768 - 24);
        EXPECT_GE(card.left(), 24);
        EXPECT_LE(card.right(), 1024 - 24);
        // Every text of every page lies inside the card.
        for (int page = 1; page <= 3; ++page) {
            regle->gotoFrame(page);
            // A std::function can call itself by name, which the recursion needs. It goes on below
            // hidden or differently named clips too, so nested texts are reached.
            std::function<void(Clip*)> walk = [&](Clip* c) {
                for (Clip* t : c->childClips()) {
                    if (t->visibleOnStage() && t->name() == QLatin1String("texte")) {
                        EXPECT_TRUE(card.contains(t->stageBounds())) << page;
                    }
                    walk(t);
                }
            };
            walk(regle);
        }
    }
}
