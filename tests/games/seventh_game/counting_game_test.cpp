#include "games/seventh_game/counting_game.h"

#include "support/fixture_gtest.h"

#include "accounts/my_pages_assets.h"
#include "classroom/class_page.h"
#include "classroom/class_table.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/qr_code_panel.h"
#include "shell/air_scroll.h"
#include "shell/main_menu.h"

#include <memory>

using engine::Clip;

namespace {

class SeventhGameTest : public GameTest {
  protected:
    // The whole registration of a new game: one line.
    void makeWithSeventhGame(const Harness::Config& config = {}, bool pupil = false) {
        make(config);
        h->app().registerGame(std::make_unique<CountingGame>(h->app()), countingGameInfo());
        if (pupil) {
            SystemGestionCompte& sgc = h->app().sgc();
            sgc.addUser("durand", "léa", "cm1", 5, "1234");
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        }
        h->start();
        h->advance(1);
    }
    // From the menu to the round's results, as a pupil plays it.
    void playOneRound() {
        ASSERT_TRUE(h->tap("menu.bt04"));
        h->advance(0.5);
        ASSERT_TRUE(h->tap("countingGame.btFinir"));
        h->advance(1.5);
        ASSERT_TRUE(h->find("BilanS7"));
    }
    QString text(const QString& path) {
        auto* t = qobject_cast<engine::TextField*>(h->find(path));
        return t ? t->text() : QStringLiteral("<no text at %1>").arg(path);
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
    // Two games under one mode would write into one history.
    GameInfo sameMode = countingGameInfo();
    sameMode.scores->mode = QStringLiteral("NC");
    EXPECT_DEATH(app.registerGame(std::make_unique<CountingGame>(app), sameMode),
                 "screen 10 has the mode or number of another game");
    for (auto unsaid :
         {+[](ScoreGame& s) { s.record.fields.clear(); }, +[](ScoreGame& s) { s.badges.labels.removeLast(); },
          +[](ScoreGame& s) { s.scoreColumn = s.historyColumns; }}) {
        GameInfo g = countingGameInfo();
        unsaid(*g.scores);
        EXPECT_DEATH(app.registerGame(std::make_unique<CountingGame>(app), g),
                     "screen 10 keeps scores without saying how");
    }
    // Once started, the accounts are open: a game registered then would find them without its keys.
    h->start();
    EXPECT_DEATH(app.registerGame(std::make_unique<CountingGame>(app), countingGameInfo()),
                 "screen 10 was registered after the start");
}

// Its result is kept and shown as any solo game's: one row in its own
// history with its badge, its QR code read back by the teacher's reader and
// counted in the class table under its own mode.
TEST_F(SeventhGameTest, ARoundIsRecordedWithItsBadgeAndItsCodeReadsBack) {
    makeWithSeventhGame({}, true);
    playOneRound();
    EXPECT_TRUE(counting().recorded);
    SystemGestionCompte& sgc = h->app().sgc();
    const QJsonArray history = sgc.getScores(CountingGame::kMode);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.at(0), QJsonValue(QJsonArray{0, 0, 0})) << "the first row has the game's width";
    EXPECT_EQ(history.at(1), QJsonValue(QJsonArray{h->app().getToday(), QJsonArray{6}, 700}));
    EXPECT_EQ(sgc.getBadges(CountingGame::kMode), (QJsonArray{4, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sgc.getBestScores(CountingGame::kMode).score.toDouble(), 700);
    EXPECT_EQ(sgc.getScores("T").size(), 1) << "the other games' histories stay as they were";
    EXPECT_TRUE(h->find("BilanS7.nouveauBadge1"));

    const QString line = h->app().shared<QrCodePanel>().recordFor("DURAND", "Léa");
    EXPECT_EQ(line, "20;4;DURAND;Léa;" + h->app().getToday() + ";6;700");
    const qr::Reading read = qr::read(line);
    ASSERT_TRUE(read) << read.reason.toStdString();
    EXPECT_EQ(qr::modeOf(*read.record), CountingGame::kNumber);
    EXPECT_EQ(qr::record(*read.record), line);
    EXPECT_FALSE(qr::read("20;4;DURAND;Léa;23/12/2026;1;700")) << "its table is checked as a table";
    EXPECT_FALSE(qr::read("20;4;DURAND;Léa;23/12/2026;6;700;1")) << "its layout says how many fields";

    const QList<classroom::PupilRow> rows = classroom::pupilRows({{line, *read.record, 1}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).game(CountingGame::kNumber).count, 1);
    EXPECT_EQ(rows.at(0).game(CountingGame::kNumber).best, 700);
    EXPECT_EQ(rows.at(0).game(CountingGame::kNumber).lastGrade, "table 6");
    EXPECT_EQ(rows.at(0).game(1).count, 0);
    EXPECT_EQ(classroom::resultLine(*read.record), "DURAND Léa — Compter la table 6 — 700 points");

    // The panel's two buttons act once, like every solo game's.
    ASSERT_TRUE(h->tap("BilanS7.btGoBackMenu"));
    h->advance(1);
    EXPECT_EQ(h->app().currentScreen(), 2);
    EXPECT_FALSE(h->find("BilanS7"));
}

// My scores gives it a fourth card beside the other three, inside the page
// on a 4:3 screen, and its detail lists the round; My badges shows its
// badges, the one won as won.
TEST_F(SeventhGameTest, ItsScoresAndBadgesHaveTheirPlaceOnThePupilsPages) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        makeWithSeventhGame({.size = size}, true);
        playOneRound();
        ASSERT_TRUE(h->tap("BilanS7.btGoBackMenu"));
        h->advance(1);
        ASSERT_TRUE(h->tap("profil"));
        h->advance(1);
        ASSERT_TRUE(h->tap("menuProfil.bt01"));
        h->advance(1);
        ASSERT_TRUE(h->find("MesScores"));

        EXPECT_EQ(text("MesScores.ex4.titre"), "Compter les étoiles");
        EXPECT_EQ(text("MesScores.ex4.tf1"), "1");
        EXPECT_EQ(text("MesScores.ex4.tf3"), "700");
        EXPECT_EQ(text("MesScores.ex1.titre"), "Tables de multiplication");
        EXPECT_FALSE(h->find("MesScores.ex5"));
        const QRectF screen(QPointF(0, 0), QSizeF(size));
        std::vector<QRectF> cards;
        for (int g = 1; g <= 4; ++g) {
            Clip* card = h->find(QStringLiteral("MesScores.ex%1").arg(g));
            ASSERT_TRUE(card) << g;
            cards.push_back(card->stageBounds());
            EXPECT_TRUE(screen.contains(cards.back())) << g;
            for (const QString& part :
                 {QStringLiteral("titre"), QStringLiteral("tf2"), QStringLiteral("lib4")})
                EXPECT_TRUE(cards.back().contains(engine::need(card, part)->stageBounds())) << g;
            EXPECT_TRUE(screen.contains(h->find(QStringLiteral("MesScores.btE%1").arg(g))->stageBounds()));
        }
        for (int g = 0; g < 3; ++g)
            EXPECT_LT(cards[g].right(), cards[g + 1].left()) << g + 1;

        ASSERT_TRUE(h->tap("MesScores.btE4"));
        h->advance(0.6);
        EXPECT_EQ(h->app().myPages().mesScores->currentFrame(), assets::detailFrame(4));
        EXPECT_EQ(text("MesScores.cibleTab.tab4.tf1"), h->app().getToday());
        EXPECT_EQ(text("MesScores.cibleTab.tab4.tf2"), "6");
        EXPECT_EQ(text("MesScores.cibleTab.tab4.tf3"), "700");
        EXPECT_TRUE(h->find("MesScores.titre4")->visibleOnStage());
        EXPECT_FALSE(h->find("MesScores.titre1")->visibleOnStage());

        ASSERT_TRUE(h->tap("MesScores.bt02"));
        h->advance(0.6);
        Clip* won = h->find("MesBadges.listeBadges.s7_1");
        ASSERT_TRUE(won);
        EXPECT_EQ(won->currentFrame(), 5);
        EXPECT_EQ(won->property(assets::kBadgeLabelProperty).toString(), "500 points");
        EXPECT_EQ(h->find("MesBadges.listeBadges.s7_2")->currentFrame(), 2);
        EXPECT_EQ(h->find("MesBadges.listeBadges.badge1")->currentFrame(), 1);
        EXPECT_TRUE(h->app().scroller().installed()) << "four games' badges scroll";
        ASSERT_TRUE(h->tap("MesBadges.btQuitter"));
        h->advance(0.6);
        EXPECT_FALSE(h->app().scroller().installed());
    }
}

// The teacher's table gives it a column of its own beside the other three,
// inside the page, and files its results under it.
TEST_F(SeventhGameTest, TheClassTableHasItsColumn) {
    for (QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        makeWithSeventhGame({.size = size});
        ASSERT_TRUE(h->click("btMenu"));
        h->advance(1);
        ASSERT_TRUE(h->click("panneauL.menuLateral1.btClasse"));
        h->advance(0.5);
        for (int twice = 0; twice < 2; ++twice) {
            for (QChar d : QStringLiteral("1234"))
                ASSERT_TRUE(h->click(QStringLiteral("maClasse.code.clavier.t") + d));
            ASSERT_TRUE(h->click("maClasse.code.clavier.toucheOK"));
            h->advance(0.1);
        }
        auto& page = h->app().shared<classroom::ClassPage>();
        ASSERT_EQ(page.step(), classroom::ClassPage::Step::Class);
        page.importText(
            "20;4;DURAND;Léa;23/12/2026;6;700\n20;1;DURAND;Léa;23/12/2026;10;20;2,5,7;3;07 / 10;830");
        EXPECT_EQ(text("maClasse.classe.jeu4"), "Compter");
        EXPECT_EQ(text("maClasse.classe.liste.eleve_0.c4_1"), "1");
        EXPECT_EQ(text("maClasse.classe.liste.eleve_0.c4_2"), "700");
        EXPECT_EQ(text("maClasse.classe.liste.eleve_0.c1_2"), "830");
        EXPECT_EQ(text("maClasse.classe.liste.eleve_0.c2_1"), "–");
        const QRectF card = h->find("maClasse.fond")->stageBounds();
        for (const char* path :
             {"maClasse.classe.jeu4", "maClasse.classe.triNote_4", "maClasse.classe.liste.eleve_0.c4_4"})
            EXPECT_TRUE(card.contains(h->find(path)->stageBounds())) << path;
        EXPECT_LT(h->find("maClasse.classe.triNote_3")->stageBounds().right(),
                  h->find("maClasse.classe.triNb_4")->stageBounds().left() + 0.5);
        // Sorting on its best score sorts by its column.
        ASSERT_TRUE(h->click("maClasse.classe.triMeilleur_4"));
        EXPECT_EQ(page.rows().size(), 1);
    }
}

// The store learns the new game's keys when it registers, before any account
// is used: a value of the wrong type under them is set aside then, and the
// pupil's history of that game starts again from its first row.
TEST_F(SeventhGameTest, AMistypedValueUnderItsKeysIsSetAsideWhenItRegisters) {
    make();
    App& app = h->app();
    ASSERT_EQ(app.sgc().addUser("durand", "léa", "cm1", 5, "1234"), SystemGestionCompte::AddResult::Created);
    const QString key = SystemGestionCompte::accountKey("DURAND", "Léa", "CM1");
    app.store().put(key, "scoresS7", QJsonValue(QStringLiteral("pas une liste")));
    ASSERT_TRUE(app.store().flush(key));
    EXPECT_EQ(app.sgc().getScores(CountingGame::kMode), (QJsonArray{0, 0})) << "a mode not registered yet";

    app.registerGame(std::make_unique<CountingGame>(app), countingGameInfo());
    const auto aside = app.store().setAsideValues();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside.at(0).store, key);
    EXPECT_EQ(aside.at(0).key, "scoresS7");
    app.sgc().setCurrentUser(key);
    EXPECT_EQ(app.sgc().getScores(CountingGame::kMode), (QJsonArray{QJsonArray{0, 0, 0}}));
    EXPECT_EQ(app.sgc().getBadges(CountingGame::kMode), (QJsonArray{4, 0, 0, 0, 0, 0, 0, 0, 0}));
}
