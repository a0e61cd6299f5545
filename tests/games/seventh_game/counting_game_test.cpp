#include "games/seventh_game/counting_game.h"

#include "support/fixture_gtest.h"

#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/main_menu.h"

#include <memory>

using engine::Clip;

namespace {

class SeventhGameTest : public GameTest {
  protected:
    // The whole registration of a new game: one line.
    void makeWithSeventhGame(const Harness::Config& config = {}) {
        make(config);
        h->app().registerGame(std::make_unique<CountingGame>(h->app()), countingGameInfo());
        h->start();
        h->advance(1);
    }
    CountingGame& counting() { return h->game<CountingGame>(CountingGame::kScreen); }
};

// The title a card shows: the text of its title's current frame.
QString cardTitle(Clip* card) {
    auto* framed = engine::need(card, "titreBouton");
    return engine::need<engine::TextField>(framed, QStringLiteral("texte%1").arg(framed->currentFrame()))
        ->text();
}

} // namespace

// The menu gives the new game a card of its own in the solo column, below the
// other three, and keeps every card inside the menu and apart from the others.
TEST_F(SeventhGameTest, TheMenuShowsItsCardAmongTheOthers) {
    for (QSize size : {QSize(1366, 768), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        makeWithSeventhGame({.size = size});
        Clip* menu = h->find("menu");
        ASSERT_TRUE(menu);
        std::vector<QRectF> cards;
        for (int n = 1; n <= 7; ++n) {
            Clip* card = h->find(QStringLiteral("menu.bt%1").arg(n, 2, 10, QLatin1Char('0')));
            ASSERT_TRUE(card) << n;
            EXPECT_EQ(engine::need(card, "titreBouton")->currentFrame(), n);
            // The card as drawn: 480 x 140 units round its origin (its bounds add the shadow).
            cards.push_back(card->mapRectToScene(QRectF(-240, -70, 480, 140)));
        }
        EXPECT_FALSE(h->find("menu.bt08"));
        EXPECT_EQ(cardTitle(h->find("menu.bt03")), QStringLiteral("Dominos"));
        EXPECT_EQ(cardTitle(h->find("menu.bt04")), QStringLiteral("Compter"));
        EXPECT_EQ(cardTitle(h->find("menu.bt05")), QStringLiteral("Duel"));
        const QRectF screen(QPointF(0, 0), QSizeF(size));
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_TRUE(screen.contains(cards[i])) << i + 1;
            for (size_t j = i + 1; j < cards.size(); ++j)
                EXPECT_FALSE(cards[i].intersects(cards[j])) << i + 1 << " and " << j + 1;
        }
        // Solo cards on the left, the new one last of them; the duo cards on the right.
        for (int n : {1, 2, 3, 4})
            EXPECT_LT(cards[n - 1].right(), cards[4].left()) << n;
        EXPECT_GT(cards[3].top(), cards[2].bottom());
        EXPECT_NEAR(cards[3].left(), cards[0].left(), 0.5);
    }
}

// Its card enters it, and its own way back leads to a menu whose cards still
// open their games: the duo column follows the new card, not the old numbers.
TEST_F(SeventhGameTest, ItsCardEntersItAndTheGameLeadsBack) {
    makeWithSeventhGame();
    ASSERT_TRUE(h->tap("menu.bt04"));
    h->advance(0.5);
    EXPECT_EQ(h->app().currentScreen(), CountingGame::kScreen);
    EXPECT_EQ(counting().entered, 1);
    EXPECT_TRUE(h->find("countingGame"));
    EXPECT_FALSE(h->find("menu"));
    // A second tap where the card was reaches nothing of the menu.
    h->tap("countingGame");
    EXPECT_EQ(counting().entered, 1);

    ASSERT_TRUE(h->tap("countingGame.btRetour"));
    h->advance(1);
    EXPECT_EQ(h->app().currentScreen(), 2);
    EXPECT_FALSE(h->find("countingGame"));
    ASSERT_TRUE(h->find("menu.bt04"));

    ASSERT_TRUE(h->tap("menu.bt05"));
    h->advance(1);
    EXPECT_EQ(h->app().currentScreen(), 7);
    EXPECT_TRUE(h->find("option1"));
}

// A registration the menu could not honour stops the program at once, with a
// message that names the screen, rather than a card that crashes when drawn
// or a game silently replaced.
TEST_F(SeventhGameTest, AWrongRegistrationIsRefusedAtOnce) {
    make();
    App& app = h->app();
    EXPECT_DEATH(app.registerGame(std::make_unique<CountingGame>(app, 2), countingGameInfo()),
                 "screen 2, which is not a game's");
    EXPECT_DEATH(app.registerGame(std::make_unique<CountingGame>(app, 7), countingGameInfo()),
                 "two games were registered for screen 7");
    GameInfo noPicture = countingGameInfo();
    noPicture.fills = nullptr;
    EXPECT_DEATH(app.registerGame(std::make_unique<CountingGame>(app), noPicture),
                 "screen 10 has no picture");
}
