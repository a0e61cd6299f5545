// The Dominoes' rules pages. Every figure comes from the game's rules, so a
// change of points, bonuses or badges reaches the pages by itself.
#include "games/dominoes/dominoes_rules_pages.h"

#include "games/common/rules_assets.h"
#include "games/dominoes/dominoes_rules.h"
#include "ui/palette.h"

namespace assets {

using namespace rules;

namespace {

// The fewest tables a game of `n` dominoes starts with.
int tablesNeeded(int n) {
    // Asks the game's own start rule, with n fixed, so the number printed on the page is the
    // number that really lets a game start: by that rule 14 dominoes give two.
    return fewestTables([n](int t) { return dominoes::startAvailable(t, n); });
}

// The first whole second from which the time bonus is gone.
int timeBonusEnds(int n) {
    // Tries the seconds one after the other from 0. Nothing else bounds the loop, so it relies on
    // the bonus of every track length reaching zero at some time.
    int t = 0;
    while (dominoes::timeBonus(n, t) > 0)
        ++t;
    return t;
}

// The times the table of a track shows; the examples, a try and a time.
struct TrackPage {
    int n;
    QList<int> shownTimes;
    int exampleTry, exampleTime;
};
// One row for each size in kNbDominos; a new size needs its row here too. The shown times stay
// below timeBonusEnds(n), because the table of times closes with its own row for that second and a
// bonus of 0.
const TrackPage kTrackPages[] = {
    {10, {20, 40, 60}, 1, 40}, {14, {30, 60, 100}, 2, 60}, {18, {40, 80, 120}, 2, 60}};

// Returns a reference into the static table, so it stays valid for the whole run. A size without a
// row gets the row of 10 dominoes instead of an error.
const TrackPage& trackPage(int n) {
    for (const TrackPage& p : kTrackPages)
        if (p.n == n) return p;
    return kTrackPages[0];
}

// Puts the tries and the times in two tables side by side, then states the bonus as a formula and
// works one example through scoreD. Only the choice of times and of the example comes from
// kTrackPages; the points are asked of the rules on each call.
void dominoPointsPage(Stack& s, int n) {
    const TrackPage& page = trackPage(n);
    // Two equal columns with a gap of 30 between them, which is why the second table starts at
    // kLeft + half + 30.
    const double half = (kTextW - 30) / 2;
    const double top = s.y;
    QList<QStringList> essais{{QStringLiteral("Essai"), QStringLiteral("Points")}};
    // Declared outside the loop because its final value is needed below: it is the first try that
    // earns nothing, and it opens the closing "et plus" row.
    int e = 1;
    for (; dominoes::tryPoints(n, e) > 0; ++e)
        essais << QStringList{QStringLiteral("%1 essai").arg(rang(e)), nombre(dominoes::tryPoints(n, e))};
    essais << QStringList{QStringLiteral("%1 essai et plus").arg(rang(e)), nombre(0)};
    QList<QStringList> temps{{QStringLiteral("Temps de jeu"), QStringLiteral("Bonus")}};
    for (int t : page.shownTimes)
        temps << QStringList{QStringLiteral("en %1 s").arg(t), nombre(dominoes::timeBonus(n, t))};
    temps << QStringList{QStringLiteral("en %1 s ou plus").arg(timeBonusEnds(n)), nombre(0)};
    s.y = top;
    const double h = std::max(s.tableAt(essais, {0, 0.78}, kLeft, half),
                              s.tableAt(temps, {0, 0.78}, kLeft + half + 30, half));
    // The taller table decides how far the text moves down, so the paragraph clears both,
    // whichever has more rows.
    s.y += h + 14;
    // The loss per second is measured between seconds 0 and 1 only. The sentence therefore holds
    // as long as the bonus falls by the same amount each second until it reaches 0.
    const int start = dominoes::timeBonus(n, 0), perSecond = start - dominoes::timeBonus(n, 1);
    s.paragraph(QStringLiteral("Bonus de temps : %1 points, moins %2 par seconde (jamais moins de 0).")
                    .arg(nombre(start), nombre(perSecond)),
                kBody, palette::secondary, false, 0, 8);
    const int essai = page.exampleTry, t = page.exampleTime;
    // The first two calls fill %1 and %2 in turn; the last one fills %3, %4 and %5 together.
    s.paragraph(QStringLiteral("Exemple : juste au %1 essai en %2 s, %3 + %4 = %5 points.")
                    .arg(rang(essai))
                    .arg(t)
                    .arg(nombre(dominoes::tryPoints(n, essai)), nombre(dominoes::timeBonus(n, t)),
                         nombre(dominoes::scoreD(n, essai, t))),
                kBody, palette::primary);
}

QString tablesCount(int n) {
    return n == 12 ? QStringLiteral("douze") : QString::number(n);
}

RulesContent dominoesPages() {
    RulesContent r{QStringLiteral("regleD"), 3, QStringLiteral("Dominos")};
    r.regles = [](Stack& s) {
        s.bullet(QStringLiteral(
            "Chaque domino porte un résultat d'un côté et un calcul de l'autre. Chaque résultat "
            "n'apparaît qu'une fois."));
        s.bullet(QStringLiteral(
            "Fais glisser les dominos sur la piste : chaque calcul doit toucher son résultat, sur "
            "le domino suivant. La piste fait une boucle, tu peux commencer où tu veux."));
        // The sentence has three fixed places, filled by position. "table" is singular after the
        // first count and plural after the others, which fits a rule where 10 dominoes need one
        // table.
        const auto& n = dominoes::kNbDominos;
        s.bullet(
            QStringLiteral("Choisis les tables et le nombre de dominos : %1 dominos demandent au moins %2 "
                           "table, %3 dominos au moins %4 tables et %5 dominos au moins %6 tables.")
                .arg(n[0])
                .arg(tablesNeeded(n[0]))
                .arg(n[1])
                .arg(tablesNeeded(n[1]))
                .arg(n[2])
                .arg(tablesNeeded(n[2])));
        s.bullet(QStringLiteral(
                     "Quand chaque place de la piste porte un domino, le bouton de vérification apparaît."),
                 palette::right);
        s.bullet(QStringLiteral(
                     "Si la chaîne n'est pas juste, un nouvel essai commence : les dominos restent où tu "
                     "les as posés. Le bouton de rangement remet tous les dominos au départ."),
                 palette::wrong);
    };
    r.points = [](Stack& s) {
        s.paragraph(
            QStringLiteral("Ton score additionne les points de l'essai réussi et un bonus de temps. Le "
                           "chronomètre tourne aussi pendant les messages d'erreur."));
    };
    // n is captured by value because the loop variable is gone by the time a page stored in the
    // content is drawn later.
    for (int n : dominoes::kNbDominos)
        r.sousPages << SubPage{QStringLiteral("%1 dominos").arg(n),
                               [n](Stack& s) { dominoPointsPage(s, n); }};
    r.badges = [](Stack& s) {
        QStringList b{QStringLiteral("Au moins %1 points en une partie").arg(nombre(dominoes::kBadgeScore1)),
                      QStringLiteral("Au moins %1 points en une partie").arg(nombre(dominoes::kBadgeScore2))};
        // The badge field isn't read here: the texts take their rank from their place in the list.
        // The two scores come first, so kFastBadges has to stay in the order 3, 4, just before the
        // ranks for games played.
        for (const dominoes::FastBadge& f : dominoes::kFastBadges)
            b << QStringLiteral("%1 dominos en %2 secondes ou moins, avec les %3 tables")
                     .arg(f.nbDominos)
                     .arg(f.maxSeconds)
                     .arg(tablesCount(dominoes::kAllTables));
        soloBadges(s, b, QString(), gamesRanks(dominoes::kGamesPlayedD));
    };
    return r;
}

// Its initialiser runs at program start, which puts the maker under the name "regleD" without a
// call from elsewhere. The value itself is not used afterwards.
const bool registered = registerRulesPages(QStringLiteral("regleD"), makeRegleD);

} // namespace

engine::Clip* makeRegleD() {
    return build(dominoesPages());
}

} // namespace assets
