// The figures of RegleDuo1 and RegleDuo2 against the duels' own rules.
#include "engine/need.h"
#include "engine/text_field.h"
#include "games/common/rules_page_reader.h"
#include "games/duel/duel_bonus_assets.h"
#include "games/duel/duel_bonus_rules.h"
#include "games/duel/duel_rules.h"

#include <gtest/gtest.h>

#include <memory>

using rules_reader::number;
using rules_reader::numbers;
using rules_reader::Page;

// Both duels count a right answer the same way: one sub-page per delay whose
// examples are what pointsFor gives at that bar.
TEST(DuelRulesPages, EachDelaysExamplesAreThePointsTheDuelGives) {
    for (const char* asset : {"RegleDuo1", "RegleDuo2"}) {
        ASSERT_EQ(Page(asset, 2).tabs().size(), int(duel::kDelais.size())) << asset;
        for (int k = 1; k <= int(duel::kDelais.size()); ++k) {
            const int d = duel::kDelais[k - 1];
            const exercise::PointsRow& rule = exercise::pointsRowFor(d);
            SCOPED_TRACE(testing::Message() << asset << " " << d << " s");
            const Page page(asset, 2, k);
            EXPECT_EQ(page.tabs()[k - 1], QStringLiteral("%1 s").arg(d));
            EXPECT_EQ(numbers(page.line(QStringLiteral("points, plus"))),
                      (QList<double>{rule.base, rule.perTenth}));
            for (const rules_reader::AnswerExample& r : rules_reader::kAnswerExamples) {
                const double bar = r.bar(d);
                EXPECT_DOUBLE_EQ(number(page.cellAfter(QString::fromUtf8(r.label))),
                                 exercise::pointsFor(d, bar))
                    << r.label;
            }
        }
    }
}

TEST(DuelRulesPages, RulesPagesGiveTheOptionsTheTablesNeededAndTheRunForABonus) {
    const Page page(QStringLiteral("RegleDuo1"), 1);
    QList<double> options;
    for (int q : duel::kNbQuestions)
        options << q;
    for (int d : duel::kDelais)
        options << d;
    EXPECT_EQ(numbers(page.line(QStringLiteral("Choisis les tables"))), options);

    // "Il faut au moins une table pour 10 questions : 2 tables pour 20, 3 pour 30 et 4 pour 40."
    const QString need = page.line(QStringLiteral("Il faut au moins"));
    ASSERT_TRUE(need.contains(QStringLiteral("une table pour %1 questions").arg(duel::kNbQuestions[0])));
    QList<double> n = numbers(need);
    n.prepend(1);
    ASSERT_EQ(n.size(), 2 * int(duel::kNbQuestions.size()));
    for (int i = 0; i < n.size(); i += 2) {
        SCOPED_TRACE(n[i + 1]);
        EXPECT_TRUE(exercise::optionsValides(int(n[i]), int(n[i + 1]), {1, 1}));
        EXPECT_FALSE(exercise::optionsValides(int(n[i]) - 1, int(n[i + 1]), {1, 1}));
    }

    // The run of right answers that earns a bonus, in words.
    const QString run = Page(QStringLiteral("RegleDuo2"), 1).line(QStringLiteral("bonnes réponses de suite"));
    ASSERT_FALSE(run.isEmpty());
    duel_bonus::Suite s;
    int answers = 0;
    do {
        s = duel_bonus::suiteApres(s.suite, true);
        ++answers;
    } while (!s.bonus && answers < 10);
    const QStringList words{"Zéro", "Une", "Deux", "Trois", "Quatre", "Cinq"};
    EXPECT_TRUE(run.startsWith(words.value(answers) + QLatin1Char(' '))) << run.toStdString();
}

// The faster clock's factor, in words on both pages that name it, is the one the game runs.
TEST(DuelRulesPages, TheFasterClockIsAsManyTimesFasterAsThePagesSay) {
    const int facteur = duel_bonus::kFacteurTempsRapide;
    const duel_bonus::TempsRapide t = duel_bonus::tempsRapide(10, 0.6);
    EXPECT_DOUBLE_EQ(t.restant, facteur * t.duree);

    const QStringList words{"zéro", "une", "deux", "trois", "quatre", "cinq"};
    ASSERT_LT(facteur, words.size());
    const QString fast = words[facteur] + QStringLiteral(" fois plus vite");
    EXPECT_EQ(Page(QStringLiteral("RegleDuo2"), 1).line(QStringLiteral("son temps passe")),
              QStringLiteral("son temps passe %1.").arg(fast));
    const QString points = Page(QStringLiteral("RegleDuo2"), 2).line(QStringLiteral("tes points baissent"));
    EXPECT_TRUE(points.endsWith(QStringLiteral("tes points baissent aussi %1.").arg(fast)))
        << points.toStdString();
}

// The sign a pupil reads when a bonus hits him names it as the rules do.
TEST(DuelRulesPages, TheSignNamesEachBonusAsTheRulesPageDoes) {
    const Page rules(QStringLiteral("RegleDuo2"), 1);
    for (int b = 1; b <= duel_bonus::kNbBonus; ++b) {
        const std::unique_ptr<engine::Clip> sign(assets::makeAnnonceBonus(b));
        const QString titre = engine::need<engine::TextField>(sign.get(), QStringLiteral("titre"))->text();
        ASSERT_TRUE(titre.endsWith(QString::fromUtf8("\u00a0!"))) << b;
        const QString name = titre.chopped(2);
        EXPECT_EQ(rules.line(name + QStringLiteral(" :")), name + QStringLiteral(" :")) << name.toStdString();
    }
}
