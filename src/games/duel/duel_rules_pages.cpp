// The rules pages of the two duels. Every figure comes from the duels' rules,
// so a change of points, delays or options reaches the pages by itself.
#include "games/duel/duel_rules_pages.h"

#include "games/common/rules_assets.h"
#include "games/duel/duel_bonus_rules.h"
#include "games/duel/duel_rules.h"
#include "ui/palette.h"

namespace assets {

using namespace rules;

namespace {

// The fewest tables a duel of `nbQuestions` questions starts with.
int tablesNeeded(int nbQuestions) {
    // Asks the options' own validity rule whether n tables are enough for this many questions, so
    // the figure on the page follows that rule when it changes.
    return fewestTables([nbQuestions](int n) { return exercise::optionsValides(n, nbQuestions, {1, 1}); });
}

// The index is the number itself, from 0 to 5; anything else falls back to digits, so 6 gives "6".
// The words are feminine to agree with the nouns they stand before here, "réponses" and "fois".
QString enWords(int n) {
    static const QStringList words{QStringLiteral("Zéro"),  QStringLiteral("Une"),    QStringLiteral("Deux"),
                                   QStringLiteral("Trois"), QStringLiteral("Quatre"), QStringLiteral("Cinq")};
    return n >= 0 && n < words.size() ? words[n] : QString::number(n);
}

QList<SubPage> duelSubPages() {
    QList<AnswerPoints> rows;
    for (const int d : duel::kDelais) {
        const exercise::PointsRow& row = exercise::pointsRowFor(d);
        // pointsFor takes the bar's length from 0 to 1, while the row counts tenths of a second,
        // hence the division: with d = 10, 50 tenths make 50 / 100 = 0.5, half the bar. The 10.0
        // keeps this from being a whole-number division, which would give 0 for every bar that is
        // not full. The lambda copies d because it is kept in the row after the loop has moved on.
        rows << AnswerPoints{d, row.base, row.perTenth,
                             [d](int tenths) { return exercise::pointsFor(d, tenths / (10.0 * d)); }};
    }
    return answerSubPages(rows);
}

// Page 3 of the Duels, which give no badge.
void duelBadges(Stack& s) {
    // Shared by both duels' pages, so the wording must stay true of each. The tie described below
    // matches cupsFor: equal scores give two winner's cups, except at 0 each.
    s.heading(QStringLiteral("Pas de badge en duel"));
    s.paragraph(QStringLiteral("Les duels ne donnent pas de badge, et rien n'est enregistré dans les comptes "
                               "des joueurs."));
    s.space(6);
    s.heading(QStringLiteral("Qui gagne ?"));
    s.bullet(
        QStringLiteral("À la fin, chaque joueur voit ses points, ses réponses justes et fausses, et la liste "
                       "de tous les calculs avec ses réponses."));
    s.bullet(
        QStringLiteral("Le joueur qui a le plus de points gagne la coupe. En cas d'égalité, les deux joueurs "
                       "gagnent la coupe, sauf si personne n'a marqué de point."),
        palette::right);
    s.space(6);
    s.heading(QStringLiteral("Pour gagner des badges"));
    s.paragraph(QStringLiteral("Joue seul avec ton compte : les Tables, le Nombre cible et les Dominos ont "
                               "chacun huit badges à gagner."));
}

void duelPoints(Stack& s) {
    // Also the opening of the bonus duel's points page, which adds its own paragraph after it.
    s.paragraph(QStringLiteral(
        "Une bonne réponse rapporte des points de base, plus des points pour chaque dixième de "
        "seconde qui reste sur ta barre : plus tu réponds vite, plus tu gagnes. Une réponse "
        "fausse ou vide ne rapporte rien."));
}

RulesContent duelPages() {
    // The name given here is the same string the page is registered under at the end of this
    // namespace; change both together.
    RulesContent r{QStringLiteral("RegleDuo1"), 4, QStringLiteral("Duel")};
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral(
            "Deux joueurs jouent en même temps sur le même écran, posé à plat entre eux : chacun "
            "répond de son côté, sur son propre clavier."));
        const QList<int> questions(duel::kNbQuestions.begin(), duel::kNbQuestions.end());
        const QList<int> delais(duel::kDelais.begin(), duel::kDelais.end());
        s.bullet(QStringLiteral("Choisis les tables, le nombre de questions (%1), le temps par question "
                                "(%2 secondes) et le type de calculs.")
                     .arg(enumeration(questions), enumeration(delais)));
        // The sentence below names the four entries one by one, so another number of options in
        // kNbQuestions needs a new sentence as well as a new figure.
        const auto& q = duel::kNbQuestions;
        const int t0 = tablesNeeded(q[0]);
        // Each arg call fills the lowest marker left, so the calls must keep the order of %1 to
        // %8: a table figure, then its question count, four times. The first figure goes through
        // tablesText; the later ones are bare numbers.
        s.bullet(QStringLiteral("Il faut au moins %1 pour %2 questions : %3 tables pour %4, %5 pour %6 et %7 "
                                "pour %8.")
                     .arg(tablesText(t0))
                     .arg(q[0])
                     .arg(tablesNeeded(q[1]))
                     .arg(q[1])
                     .arg(tablesNeeded(q[2]))
                     .arg(q[2])
                     .arg(tablesNeeded(q[3]))
                     .arg(q[3]));
        s.bullet(QStringLiteral("Les deux joueurs ont les mêmes calculs, mais pas dans le même ordre."));
        s.bullet(QStringLiteral(
                     "Tape ta réponse, puis valide-la. Quand ta barre de temps est vide, ta réponse est "
                     "corrigée telle qu'elle est."),
                 palette::wrong);
        s.bullet(QStringLiteral(
                     "Chacun avance à son rythme. Quand tu as fini, attends l'autre joueur : les résultats "
                     "s'affichent quand les deux ont terminé."),
                 palette::right);
    };
    r.points = duelPoints;
    r.sousPages = duelSubPages();
    r.badges = duelBadges;
    return r;
}

RulesContent duelBonusPages() {
    // One width for the four bonus terms, so that they are laid out alike. Being constexpr, it can
    // be used in the lambda without a capture.
    constexpr double kTermW = 196;
    RulesContent r{QStringLiteral("RegleDuo2"), 5, QStringLiteral("Duel bonus")};
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral(
            "C'est un duel : deux joueurs, les mêmes calculs, chacun son clavier et sa barre de "
            "temps."));
        // With kSuitePourBonus at 3 this opens with "Trois bonnes réponses". The sentence is
        // written in the plural, so a run of 1 would need other words.
        s.bullet(
            QStringLiteral("%1 bonnes réponses de suite te donnent un bonus au hasard. Touche ta zone de "
                           "bonus pour le lancer sur l'autre joueur. Il agit jusqu'à son calcul suivant :")
                .arg(enWords(duel_bonus::kSuitePourBonus)),
            palette::right);
        // The factor 2 reads "deux fois plus vite" here and again on the points page, both from
        // kFacteurTempsRapide.
        s.term(QStringLiteral("Temps rapide :"),
               QStringLiteral("son temps passe %1.").arg(foisPlusVite(duel_bonus::kFacteurTempsRapide)),
               palette::highlight, kTermW);
        s.term(QStringLiteral("Clavier mélangé :"),
               QStringLiteral("les chiffres de son clavier changent de place."), palette::highlight, kTermW);
        s.term(QStringLiteral("Calcul caché :"),
               QStringLiteral("son calcul disparaît jusqu'à la correction."), palette::highlight, kTermW);
        s.term(QStringLiteral("Sans validation :"),
               QStringLiteral("sa touche pour valider disparaît, sa réponse est corrigée à la fin du temps."),
               palette::highlight, kTermW);
        s.space(4);
        s.bullet(QStringLiteral(
                     "Tu ne gardes qu'un bonus à la fois : un nouveau bonus remplace l'ancien. Une réponse "
                     "fausse remet ta série à zéro."),
                 palette::wrong);
        s.bullet(QStringLiteral("Quand un joueur a fini, l'autre ne peut plus lui lancer de bonus."));
    };
    r.points = [](Stack& s) {
        // The common rule comes first, then what the faster clock changes: the points are read
        // from the bar, so they drop at the same rate as the time.
        duelPoints(s);
        s.paragraph(
            QStringLiteral("Quand l'autre joueur te lance « Temps rapide », tes points baissent aussi %1.")
                .arg(foisPlusVite(duel_bonus::kFacteurTempsRapide)),
            kBody, palette::secondary);
    };
    r.sousPages = duelSubPages();
    r.badges = duelBadges;
    return r;
}

// Exists for its side effect: the pages are registered while the program's static objects are set
// up, with no call from elsewhere. Because of the &&, the second page is registered only if the
// first registration returns true.
const bool registered = registerRulesPages(QStringLiteral("RegleDuo1"), makeRegleDuo1) &&
                        registerRulesPages(QStringLiteral("RegleDuo2"), makeRegleDuo2);

} // namespace

// The content is put together again at each call, so nothing is shared between two page clips
// built here.
engine::Clip* makeRegleDuo1() {
    return build(duelPages());
}

engine::Clip* makeRegleDuo2() {
    return build(duelBonusPages());
}

QString foisPlusVite(int facteur) {
    // enWords gives a capital for the start of a sentence; this phrase stands inside one, so 2
    // becomes "deux fois plus vite". Above 5 the digits are used: "6 fois plus vite".
    return enWords(facteur).toLower() + QStringLiteral(" fois plus vite");
}

} // namespace assets
