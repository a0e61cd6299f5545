// The figures of regleNC against the Target number's own rules.
#include "games/common/rules_page_reader.h"
#include "games/target_number/target_number_rules.h"

#include <gtest/gtest.h>

using rules_reader::number;
using rules_reader::numbers;
using rules_reader::Page;

namespace {
const QString kAsset = QStringLiteral("regleNC");
} // namespace

// Each delay's row: the points on offer at the start and once they have
// fallen, at both levels, as the game counts them while a target waits.
TEST(TargetNumberRulesPages, PointsTableIsWhatATargetOffersAtEachDelayAndLevel) {
    const Page page(kAsset, 2);
    ASSERT_TRUE(page.built());
    for (int pos = 1; pos <= int(target_number::kDelays.size()); ++pos) {
        const int d = target_number::getDelai(pos);
        SCOPED_TRACE(testing::Message() << d << " s");
        const QString label = QStringLiteral("%1 s").arg(d);
        ASSERT_TRUE(page.texts().contains(label));
        const qsizetype i = page.texts().indexOf(label);
        for (int level : {1, 2}) {
            const QList<double> n = numbers(page.texts().value(i + level));
            ASSERT_EQ(n.size(), 2) << level;
            EXPECT_EQ(n[0], target_number::roundHalfUp(target_number::pointsOnOffer(0, pos, level)))
                << "level " << level;
            EXPECT_EQ(n[1], target_number::roundHalfUp(target_number::pointsOnOffer(
                                d + target_number::kWaitSeconds + 5, pos, level)))
                << "level " << level;
        }
    }
    // What a box beyond the first adds, at levels 1 and 2.
    // "... ajoute 50 points au niveau 1 et 100 points au niveau 2."
    QList<double> extra;
    for (int level : {1, 2})
        extra << target_number::bonusCourant(100, 3, level) - target_number::bonusCourant(100, 2, level)
              << level;
    EXPECT_EQ(numbers(page.line(QStringLiteral("Chaque case en plus"))), extra);
    // The worked example: three boxes at once at the first delay, level 1.
    const QList<double> ex = numbers(page.line(QStringLiteral("Exemple au niveau 1")));
    // "... niveau 1 avec 5 s : 24 trouvé tout de suite avec 2, 3 et 4 rapporte 250 + 2 × 50 = 350 points."
    ASSERT_EQ(ex.size(), 10);
    EXPECT_EQ(ex[1], target_number::getDelai(1));
    EXPECT_EQ(ex[2], target_number::produit({int(ex[3]), int(ex[4]), int(ex[5])}, {0, 1, 2}));
    EXPECT_EQ(ex[6], target_number::roundHalfUp(target_number::pointsOnOffer(0, 1, 1)));
    EXPECT_EQ(ex.back(), target_number::bonusCourant(int(ex[6]), 3, 1));
}

TEST(TargetNumberRulesPages, RulesPageGivesTheGridTheLevelsAndTheDelays) {
    const Page page(kAsset, 1);
    EXPECT_EQ(numbers(page.line(QStringLiteral("La grille a"))),
              (QList<double>{target_number::kBoxCount, target_number::kMinValue, target_number::kMaxValue}));
    EXPECT_EQ(numbers(page.line(QStringLiteral("Niveau 1 :"))),
              (QList<double>{1, target_number::kLevel1MaxTarget, 2,
                             target_number::kMaxValue * target_number::kMaxValue}));
    QList<double> delays;
    for (int pos = 1; pos <= int(target_number::kDelays.size()); ++pos)
        delays << target_number::getDelai(pos);
    delays << target_number::kBoxCount;
    EXPECT_EQ(numbers(page.line(QStringLiteral("Le temps choisi"))), delays);
}

// A game with the score a line quotes wins its badge, one point less does not;
// the games-played lines name the game that wins theirs.
TEST(TargetNumberRulesPages, BadgesPageQuotesTheThresholdsTheGameAwards) {
    const Page page(kAsset, 3);
    const QJsonArray none{2, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int b = 1; b <= 4; ++b) {
        const double score = number(page.cellAfter(QString::number(b)));
        SCOPED_TRACE(score);
        EXPECT_TRUE(target_number::nouveauxBadgesNC(none, int(score), 2).contains(b)) << b;
        EXPECT_FALSE(target_number::nouveauxBadgesNC(none, int(score) - 1, 2).contains(b)) << b;
    }
    for (int b = 5; b <= 8; ++b) {
        const int rank = int(number(page.cellAfter(QString::number(b))));
        EXPECT_TRUE(target_number::nouveauxBadgesNC(none, 0, rank).contains(b)) << b;
        EXPECT_FALSE(target_number::nouveauxBadgesNC(none, 0, rank + 1).contains(b)) << b;
    }
}
