/*
 * Runs QuestionMaker against a real App, where the lists it works on are held by TablePanel rather
 * than by the maker. A game follows a fixed path: creationProduits() fills the calculations from
 * the chosen tables, supprimeDoublonsDansProduits() may thin them, shuffleCalculs() moves them to
 * the shuffled lists, and createValeurSolo() or createValeurDuo() turns those into questions in
 * arraySolo. As the shuffle empties its source lists, each new game has to start again from
 * creationProduits().
 */
#include "games/common/table_panel.h"
#include "games/tables_quiz/tables_quiz.h"
#include "support/fixture_gtest.h"

#include "games/common/question_maker.h"
#include "games/common/question_rules.h"

#include <QSet>

#include <algorithm>

using exercise::calculText;

namespace {

// SetUp() builds the game before each test, so the selections and lists one test writes do not
// serve as input for the next.
class QuestionMakerTest : public GameTest {
  protected:
    void SetUp() override { make(); }
    App& app() { return h->app(); }
};

} // namespace

TEST_F(QuestionMakerTest, DominoesOrderShufflesTheCalculationsWithoutRepeatedProducts) {
    TablePanel::of(app()).arrayTablesSelection = {2, 4};
    // A leftover entry from an earlier game: the shuffle has to replace the list, since appending
    // would give 16 entries instead of 15.
    TablePanel::of(app()).arrayShuffleCalcul = {"stale"};
    QuestionMaker qm(app());
    qm.creationProduits();
    ASSERT_EQ(TablePanel::of(app()).arrayCalcul.size(), 20);
    qm.supprimeDoublonsDansProduits();
    // 4 × 1 to 4 × 5 give 4, 8, 12, 16 and 20, which table 2 already holds, so five of the twenty
    // go.
    ASSERT_EQ(TablePanel::of(app()).arrayCalcul.size(), 15);
    qm.shuffleCalculs();

    EXPECT_TRUE(TablePanel::of(app()).arrayCalcul.isEmpty());
    EXPECT_TRUE(TablePanel::of(app()).arrayProduit.isEmpty());
    ASSERT_EQ(TablePanel::of(app()).arrayShuffleCalcul.size(), 15);
    ASSERT_EQ(TablePanel::of(app()).arrayShuffleProduit.size(), 15);
    QStringList expected;
    for (int m = 1; m <= 10; ++m)
        expected << calculText(2, m);
    for (int m = 6; m <= 10; ++m)
        expected << calculText(4, m);
    QStringList got = TablePanel::of(app()).arrayShuffleCalcul;
    EXPECT_NE(got, expected); // the order was drawn
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    for (qsizetype i = 0; i < 15; ++i) {
        // toInt() ignores spaces around the digits, so the pieces of the split need no trimming.
        const QStringList f = TablePanel::of(app()).arrayShuffleCalcul[i].split(exercise::kTimes);
        ASSERT_EQ(f.size(), 2);
        EXPECT_EQ(f[0].toInt() * f[1].toInt(), TablePanel::of(app()).arrayShuffleProduit[i]);
    }
}

// The quiz counts its questions with nbQuestionsT, the two-player games with
// nbQuestionsDuo: four tables make 32 questions for 10, 40 for 40.
TEST_F(QuestionMakerTest, SoloAndDuoEachUseTheirOwnNumberOfQuestions) {
    TablePanel::of(app()).arrayTablesSelection = {3, 6, 9, 12};
    app().gameAs<TablesQuiz>(4).nbQuestionsT = 10;
    TablePanel::of(app()).nbQuestionsDuo = 40;
    QuestionMaker qm(app());
    struct Case {
        std::function<void(QuestionMaker&)> create;
        qsizetype size;
    };
    const int nbQuestionsT = app().gameAs<TablesQuiz>(4).nbQuestionsT;
    for (const Case& c : {Case{[&](QuestionMaker& m) { m.createValeurSolo(nbQuestionsT); }, 32},
                          Case{&QuestionMaker::createValeurDuo, 40}}) {
        // Leftover question that must be gone afterwards: it would make the size one too large,
        // and its factor 5 belongs to none of the chosen tables.
        TablePanel::of(app()).arraySolo = {{"5", "5", 25}};
        qm.creationProduits();
        qm.shuffleCalculs();
        c.create(qm);
        ASSERT_EQ(TablePanel::of(app()).arraySolo.size(), c.size);
        for (const Question& q : TablePanel::of(app()).arraySolo) {
            EXPECT_EQ(q.facteur1.toInt() * q.facteur2.toInt(), q.produit);
            EXPECT_TRUE(QList<int>({3, 6, 9, 12}).contains(q.facteur1.toInt()));
        }
    }
}

TEST_F(QuestionMakerTest, TheOrderComesFromTheAppsRandomSource) {
    TablePanel::of(app()).arrayTablesSelection = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    app().gameAs<TablesQuiz>(4).nbQuestionsT = 40;
    QuestionMaker qm(app());
    // Reseeds before the shuffle and rebuilds the calculations, so two calls with one seed differ
    // only if something other than the app's random source decides the order.
    auto game = [&](quint64 seed) {
        app().random().seed(seed);
        qm.creationProduits();
        qm.shuffleCalculs();
        qm.createValeurSolo(app().gameAs<TablesQuiz>(4).nbQuestionsT);
        return TablePanel::of(app()).arraySolo;
    };
    const QList<Question> first = game(5);
    // Twelve tables give 120 calculations; at least 40 + 12 = 52 remain at both steps, so the
    // products by 1 and by 10 go: 120, 108, 96.
    ASSERT_EQ(first.size(), 96);
    EXPECT_EQ(game(5), first);
    EXPECT_NE(game(6), first);
}
