// The figures of RegleT against the quiz's own rules: a rule changed in the
// game must change what its pages say.
#include "games/common/rules_page_reader.h"
#include "games/common/solo_badges.h"
#include "games/tables_quiz/tables_quiz_badges.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "games/tables_quiz/tables_quiz_rules.h"

#include <gtest/gtest.h>

using rules_reader::number;
using rules_reader::numbers;
using rules_reader::Page;

namespace {

const QString kAsset = QStringLiteral("RegleT");

QList<int> limitedDelays() {
    QList<int> out;
    for (const auto& row : exercise::kPointsTable)
        if (!exercise::isNoLimit(row.delay)) out << row.delay;
    return out;
}

} // namespace

// One sub-page per delay; each example row is what pointsFor gives at that bar.
TEST(TablesQuizRulesPages, EachDelaysExamplesAreThePointsTheQuizGives) {
    const QList<int> delays = limitedDelays();
    ASSERT_EQ(Page(kAsset, 2).tabs().size(), delays.size());
    for (int k = 1; k <= delays.size(); ++k) {
        const int d = delays[k - 1];
        const Page page(kAsset, 2, k);
        ASSERT_TRUE(page.built());
        SCOPED_TRACE(testing::Message() << d << " s");
        EXPECT_EQ(page.tabs()[k - 1], QStringLiteral("%1 s").arg(d));
        const exercise::PointsRow& rule = exercise::pointsRowFor(d);
        EXPECT_EQ(numbers(page.line(QStringLiteral("points, plus"))),
                  (QList<double>{rule.base, rule.perTenth}));
        for (const rules_reader::AnswerExample& r : rules_reader::kAnswerExamples) {
            const double bar = r.bar(d);
            EXPECT_DOUBLE_EQ(number(page.cellAfter(QString::fromUtf8(r.label))), exercise::pointsFor(d, bar))
                << r.label;
        }
    }
    // Without a time limit every right answer earns the same.
    EXPECT_EQ(number(Page(kAsset, 2).line(QStringLiteral("Sans limite de temps"))),
              exercise::pointsFor(exercise::kNoLimitDelay, 0.3));
}

// Page 1 offers what the options screen offers and asks what it checks.
TEST(TablesQuizRulesPages, RulesPageListsTheOptionsAndTheTablesEachLengthNeeds) {
    const Page page(kAsset, 1);
    QList<double> expected;
    for (int q : tables_quiz::kNbQuestions)
        expected << q;
    for (int d : limitedDelays())
        expected << d;
    EXPECT_EQ(numbers(page.line(QStringLiteral("Choisis les tables à réviser"))), expected);

    // "Il faut au moins une table pour 10 questions : 2 tables pour 20 ..."
    const QString need = page.line(QStringLiteral("Il faut au moins"));
    QList<double> found = numbers(need);
    ASSERT_TRUE(
        need.contains(QStringLiteral("une table pour %1 questions").arg(tables_quiz::kNbQuestions[0])));
    found.prepend(1);
    ASSERT_EQ(found.size(), 2 * int(tables_quiz::kNbQuestions.size()));
    for (int i = 0; i < found.size(); i += 2) {
        const int tables = int(found[i]), questions = int(found[i + 1]);
        SCOPED_TRACE(questions);
        EXPECT_TRUE(exercise::optionsValides(tables, questions, {1, 1}));
        EXPECT_FALSE(exercise::optionsValides(tables - 1, questions, {1, 1}));
    }
}

// Each score badge's line, played at its figures, wins that badge, and one
// short of them does not; the games-played lines name the game that wins.
TEST(TablesQuizRulesPages, BadgesPageQuotesTheThresholdsTheQuizAwards) {
    const Page page(kAsset, 3);
    const QJsonArray none{1, 0, 0, 0, 0, 0, 0, 0, 0};
    tables_quiz::TablesGame game;
    for (int t = 2; t <= 9; ++t)
        game.tables << t;
    game.arrayTypeT = {1, 1};
    const QList<double> tablesNote = numbers(page.line(QStringLiteral("Pour ces quatre badges")));
    ASSERT_EQ(tablesNote.size(), 2);
    EXPECT_EQ(tablesNote, (QList<double>{tables_quiz::kBadgeTablesFrom, tables_quiz::kBadgeTablesTo}));

    for (int b = 1; b <= 4; ++b) {
        const QString line = page.cellAfter(QString::number(b));
        SCOPED_TRACE(line.toStdString());
        const QList<double> n = numbers(line);
        tables_quiz::TablesGame at = game, below = game;
        if (line.contains(QStringLiteral("questions"))) {
            ASSERT_EQ(n.size(), 2);
            at.nbQuestions = below.nbQuestions = int(n[0]);
            at.note = n[1];
            below.note = n[1] - 1;
        } else {
            ASSERT_EQ(n.size(), 1);
            at.nbQuestions = below.nbQuestions = 10;
            at.score = n[0];
            below.score = n[0] - 1;
        }
        EXPECT_TRUE(tables_quiz::nouveauxBadgesT(none, at, 1).contains(b));
        EXPECT_FALSE(tables_quiz::nouveauxBadgesT(none, below, 1).contains(b));
    }
    for (int b = 5; b <= 8; ++b) {
        const int rank = int(number(page.cellAfter(QString::number(b))));
        EXPECT_TRUE(tables_quiz::nouveauxBadgesT(none, {}, rank).contains(b)) << b;
        EXPECT_FALSE(tables_quiz::nouveauxBadgesT(none, {}, rank + 1).contains(b)) << b;
    }
}
