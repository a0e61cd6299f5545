#include "support/fixture_gtest.h"

#include "engine/stage.h"
#include "games/tables_quiz/tables_quiz.h"
#include "games/tables_quiz/tables_quiz_info.h"
#include "shell/app.h"
#include "shell/main_menu.h"

#include <QPointer>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

using engine::Clip;

namespace {

class GameRegistryTest : public GameTest {};

// How each game is opened and started: its options screen's piece, the
// presses that start a game, and the piece then in play.
struct GameCase {
    const char* options;
    std::vector<const char*> start;
    const char* play;
};
const std::map<int, GameCase> kGames = {
    {4, {"option1", {"option1.btAll", "option1.btDemarrer"}, "exoTables"}},
    {5, {"option2", {"option2.btDemarrer"}, "nombreCible"}},
    {6, {"option3", {"option3.btAll", "option3.btDemarrer"}, "dominoTables"}},
    {7, {"option1", {"option1.btAll", "option1.btDemarrer", "players.btGo"}, "zone1"}},
    {8, {"option1", {"option1.btAll", "option1.btDemarrer", "players.btGo"}, "zone1"}},
    {9, {"optionDuo3", {"optionDuo3.btAll", "optionDuo3.btDemarrer"}, "spaceGame"}},
};

std::vector<int> registeredScreens(App& app) {
    std::vector<int> out;
    for (int n = 0; n < 32; ++n)
        if (app.game(n)) out.push_back(n);
    return out;
}

void collect(Clip* c, std::vector<QPointer<Clip>>& out) {
    for (Clip* child : c->childClips()) {
        out.emplace_back(child);
        collect(child, out);
    }
}

bool onStage(const Clip* c, const Clip* root) {
    for (; c; c = c->parentClip())
        if (c == root) return true;
    return false;
}

// A press that reaches the node: found, and the topmost thing under its centre.
bool pressReaches(Harness& h, const QString& path) {
    Clip* c = h.find(path);
    if (!c) return false;
    for (Clip* hit = h.stage().hitTest(h.centreOf(c)); hit; hit = hit->parentClip())
        if (hit == c) return h.click(path);
    return false;
}

} // namespace

// Each registered game opens on its options screen; started and then left for
// another game, it leaves nothing of it on the stage, nor anything that still
// moves what it made.
TEST_F(GameRegistryTest, EachGameOpensOnItsOptionsAndLeavesNothingBehind) {
    make();
    h->start();
    const std::vector<int> screens = registeredScreens(h->app());
    std::vector<int> described;
    for (const auto& [n, g] : kGames)
        described.push_back(n);
    ASSERT_EQ(screens, described) << "a registered game needs its row here";

    for (size_t i = 0; i < screens.size(); ++i) {
        const int screen = screens[i];
        const GameCase& g = kGames.at(screen);
        SCOPED_TRACE(screen);
        make();
        h->start();
        h->advance(1);
        h->app().mainMenu().nettoyageMain();
        h->advance(1);
        std::vector<QPointer<Clip>> before;
        collect(h->app().root(), before);

        h->openGame(screen);
        ASSERT_NE(h->app().game(screen), nullptr);
        EXPECT_EQ(h->app().currentScreen(), screen);
        ASSERT_TRUE(h->find(g.options)) << g.options;
        EXPECT_FALSE(h->find("menu"));
        for (const char* press : g.start) {
            EXPECT_TRUE(pressReaches(*h, press)) << "nothing to press at " << press;
            h->advance(0.5);
        }
        h->advance(6); // the duels' countdown
        ASSERT_TRUE(h->find(g.play)) << g.play;

        std::vector<QPointer<Clip>> all;
        collect(h->app().root(), all);
        std::vector<QPointer<Clip>> made;
        for (const QPointer<Clip>& c : all)
            if (std::find(before.begin(), before.end(), c) == before.end()) made.push_back(c);
        ASSERT_FALSE(made.empty());

        const int other = screens[(i + 1) % screens.size()];
        h->app().gotoScreen(other);
        h->advance(1);
        EXPECT_EQ(h->app().currentScreen(), other);
        QStringList shown, moved;
        for (const QPointer<Clip>& c : made) {
            if (c && onStage(c, h->app().root())) shown << c->name();
            if (c && h->app().tweens().hasTweensOf(c)) moved << c->name();
        }
        EXPECT_TRUE(shown.isEmpty()) << "still shown: " << qPrintable(shown.join(' '));
        EXPECT_TRUE(moved.isEmpty()) << "still moved: " << qPrintable(moved.join(' '));
        // The other game left too: what either started is over, and time
        // moving on finds nothing of theirs to run.
        h->app().game(other)->leave();
        h->advance(12, 0.25);
        EXPECT_EQ(h->app().tweens().count(), 0);
        EXPECT_FALSE(h->app().clock().hasWork());
    }
}

// A screen with no game registered leads back to the menu: every screen has
// one in the game, so this App registers only the Tables quiz.
TEST(GameRegistry, AScreenWithoutAGameLeadsBackToTheMenu) {
    QTemporaryDir dir;
    AppOptions o;
    o.dataDir = dir.path();
    o.seed = 1;
    o.realTime = false;
    o.lowCostPasswords = true;
    App app(o);
    app.registerGame(std::make_unique<TablesQuiz>(app), tablesQuizInfo());
    app.start();
    for (int screen : {5, 8}) {
        app.mainMenu().nettoyageMain();
        app.gotoScreen(screen);
        EXPECT_EQ(app.currentScreen(), 2) << screen;
        EXPECT_NE(app.root()->child("menu"), nullptr) << screen;
    }
    app.gotoScreen(4);
    EXPECT_EQ(app.currentScreen(), 4);
    EXPECT_NE(app.root()->child("option1"), nullptr);
}
