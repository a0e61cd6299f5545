// The Tables quiz's rules pages. Every figure comes from the quiz's rules, so
// a change of points, delays or badges reaches the pages by itself.
#include "games/tables_quiz/tables_quiz_rules_pages.h"

#include "games/common/rules_assets.h"
#include "games/common/solo_badges.h"
#include "games/tables_quiz/tables_quiz_badges.h"
#include "games/tables_quiz/tables_quiz_options.h"
#include "games/tables_quiz/tables_quiz_rules.h"
#include "ui/palette.h"

namespace assets {

using namespace rules;

namespace {

// The no-limit entry is left out because the sentence that uses this list names that choice in
// words, after the seconds. The order of kDelais is kept.
QList<int> delaysWithLimit() {
    QList<int> out;
    for (int d : tables_quiz::kDelais)
        if (!exercise::isNoLimit(d)) out << d;
    return out;
}

// The fewest tables a quiz of `nbQuestions` questions starts with.
int tablesNeeded(int nbQuestions) {
    // The search asks optionsValides, the quiz's own check, instead of repeating its formula, so
    // the number printed follows that check.
    return fewestTables([nbQuestions](int n) { return exercise::optionsValides(n, nbQuestions, {1, 1}); });
}

// One row for each delay that has a limit. The row without a limit is skipped here; its points are
// given by a sentence on the points page.
QList<AnswerPoints> answerRows() {
    QList<AnswerPoints> out;
    for (const exercise::PointsRow& row : exercise::kPointsTable) {
        if (exercise::isNoLimit(row.delay)) continue;
        const int d = row.delay;
        // The function turns tenths of a second into a share of the whole delay: for d = 10, 50
        // tenths give 50 / (10.0 * 10) = 0.5. The 10.0 keeps the division from truncating to an
        // integer, and d is captured by value because the function outlives this turn of the loop.
        out << AnswerPoints{d, row.base, row.perTenth,
                            [d](int tenths) { return exercise::pointsFor(d, tenths / (10.0 * d)); }};
    }
    return out;
}

QString scoreBadgeText(const tables_quiz::ScoreBadgeRule& rule) {
    // A non-zero nbQuestions marks a badge won by right answers; minScore and bothKinds are then
    // not read. With zero, the badge depends on the score.
    if (rule.nbQuestions)
        return QStringLiteral("%1 questions et au moins %2 bonnes réponses")
            .arg(rule.nbQuestions)
            .arg(rule.minRight);
    QString s = QStringLiteral("Au moins %1 points").arg(nombre(rule.minScore));
    if (rule.bothKinds) s += QStringLiteral(" avec les calculs directs et à trous");
    return s;
}

RulesContent tablesQuiz() {
    RulesContent r{QStringLiteral("RegleT"), 1, QStringLiteral("Tables")};
    // The page bodies are stored as functions that write into the Stack they are given. They
    // capture nothing, so they stay valid after this function returns.
    r.regles = [](Stack& s) {
        QList<int> questions(tables_quiz::kNbQuestions.begin(), tables_quiz::kNbQuestions.end());
        s.bullet(QStringLiteral("Choisis les tables à réviser, le nombre de questions (%1) et le temps "
                                "pour chaque question : %2 secondes, ou sans limite.")
                     .arg(enumeration(questions), enumeration(delaysWithLimit())));
        const auto& q = tables_quiz::kNbQuestions;
        // Reads entries 0 to 3, so kNbQuestions must have at least four. Each arg() fills the
        // lowest marker left, so the calls must keep the order of the markers: tables text, then
        // question count.
        s.bullet(QStringLiteral("Il faut au moins %1 pour %2 questions : %3 pour %4 questions, %5 "
                                "pour %6 et %7 pour %8.")
                     .arg(tablesText(tablesNeeded(q[0])))
                     .arg(q[0])
                     .arg(tablesText(tablesNeeded(q[1])))
                     .arg(q[1])
                     .arg(tablesText(tablesNeeded(q[2])))
                     .arg(q[2])
                     .arg(tablesText(tablesNeeded(q[3])))
                     .arg(q[3]));
        s.bullet(QStringLiteral(
            "Choisis le type de calculs : directs (7 × 8 = ?), à trous (7 × ? = 56 ou ? × 8 = 56), "
            "ou les deux à la fois."));
        s.bullet(QStringLiteral(
            "Les calculs arrivent un par un. Tape ta réponse sur le clavier, puis valide-la. La "
            "touche d'effacement retire le dernier chiffre."));
        s.bullet(QStringLiteral(
                     "La barre de temps rétrécit : quand elle est vide, ta réponse est corrigée avec les "
                     "chiffres que tu as déjà tapés."),
                 palette::wrong);
        s.bullet(QStringLiteral(
                     "Après chaque correction, touche l'écran pour passer au calcul suivant. À la fin, tu "
                     "vois ta note et tes points."),
                 palette::right);
    };
    r.points = [](Stack& s) {
        s.paragraph(QStringLiteral(
            "Une bonne réponse rapporte des points de base, plus des points pour chaque dixième "
            "de seconde qui reste sur la barre : plus tu réponds vite, plus tu gagnes."));
        // The share passed is 1, the full delay, since no time runs down without a limit. The
        // figure comes from the same pointsFor as the timed rows.
        s.paragraph(
            QStringLiteral("Une réponse fausse ou vide ne rapporte rien. Sans limite de temps, chaque bonne "
                           "réponse rapporte %1 points.")
                .arg(nombre(exercise::pointsFor(exercise::kNoLimitDelay, 1))),
            kBody, palette::secondary);
    };
    r.sousPages = answerSubPages(answerRows());
    r.badges = [](Stack& s) {
        QStringList scoreBadges;
        for (const tables_quiz::ScoreBadgeRule& rule : tables_quiz::kScoreBadgesT)
            scoreBadges << scoreBadgeText(rule);
        soloBadges(
            s, scoreBadges,
            QStringLiteral("Pour ces quatre badges, choisis au moins les tables de %1 à %2 (tu peux en "
                           "ajouter d'autres).")
                .arg(tables_quiz::kBadgeTablesFrom)
                .arg(tables_quiz::kBadgeTablesTo),
            gamesRanks(results::kGamesPlayedBadges));
    };
    return r;
}

// Initialising this constant registers the maker. The name is the same one that tablesQuiz puts in
// its RulesContent.
const bool registered = registerRulesPages(QStringLiteral("RegleT"), makeRegleT);

} // namespace

engine::Clip* makeRegleT() {
    return build(tablesQuiz());
}

} // namespace assets
