/*
 * Holds the dominoes game's rules as functions that work only on their arguments and constants,
 * with no clip or clock. The board first takes the track's scale and centre from here, then passes
 * the drawn track's measured bounds back to get the reserve positions. makeChain deals the
 * dominoes; layoutComplete then tells when each slot is filled, and chainRight whether the order
 * is right. Score, badges and the saved row are worked out from the finished game's figures.
 */
#include "games/dominoes/dominoes_rules.h"

#include <QRectF>
#include <QStringList>

#include "ui/badges.h"
#include <algorithm>

namespace dominoes {

// Positions count from 1; one outside the list falls back to the first size instead of reading
// past the end.
int nbDominosAt(int position) {
    if (position < 1 || position > int(kNbDominos.size())) return kNbDominos[0];
    return kNbDominos[position - 1];
}

int positionOf(int nbDominos) {
    for (int p = 1; p <= int(kNbDominos.size()); ++p)
        if (kNbDominos[p - 1] == nbDominos) return p;
    return 1;
}

// Fewer tables give fewer different products, and makeChain deals nothing when it gets less than n
// of them. With three tables or more the domino count is not looked at.
bool startAvailable(int nbTables, int nbDominos) {
    if (nbTables > 2) return true;
    if (nbTables == 2) return nbDominos == 10 || nbDominos == 14;
    if (nbTables == 1) return nbDominos == 10;
    return false;
}

// ------------------------------------------------------------------ tracks

namespace {

// Slot centres in units (1 unit = a domino's thickness), measured from the
// top-left slot's row; a horizontal domino spans 2 units, a vertical one 1.
// Every side runs end to end; at each corner the turning domino lies against
// the calc half of the one before it.
struct RawSlot {
    double x, y;
    // Clockwise degrees, y growing downwards. The calc half faces right at 0, down at 90, left at
    // 180 and up at 270, so it points along the track towards the next slot.
    int tourne;
};
// The list order is the slot numbering, clockwise round the loop, and it must stay so because
// chainRight reads the slots in that order. In t10 slot 3 at (7, 0) covers x 6 to 8, and slot 4 at
// (7.5, 1.5), turned 90, hangs under its calc half, x 7 to 8. Any n other than 14 or 18 gets t10.
const QList<RawSlot>& raw(int n) {
    static const QList<RawSlot> t10 = {{3, 0, 0},   {5, 0, 0},   {7, 0, 0},   {7.5, 1.5, 90},  {7, 3, 180},
                                       {5, 3, 180}, {3, 3, 180}, {1, 3, 180}, {0.5, 1.5, 270}, {1, 0, 0}};
    static const QList<RawSlot> t14 = {
        {1, 0, 0},   {3, 0, 0},   {5, 0, 0},   {7, 0, 0},   {9, 0, 0},   {9.5, 1.5, 90},  {9.5, 3.5, 90},
        {9, 5, 180}, {7, 5, 180}, {5, 5, 180}, {3, 5, 180}, {1, 5, 180}, {0.5, 3.5, 270}, {0.5, 1.5, 270}};
    // The top side dips in the middle: a notch where four dominoes wait.
    static const QList<RawSlot> t18 = {
        {1, 0, 0},   {3, 0, 0},   {3.5, 1.5, 90},  {5, 2, 0},       {7, 2, 0},       {8.5, 1.5, 270},
        {9, 0, 0},   {11, 0, 0},  {11.5, 1.5, 90}, {11.5, 3.5, 90}, {11, 5, 180},    {9, 5, 180},
        {7, 5, 180}, {5, 5, 180}, {3, 5, 180},     {1, 5, 180},     {0.5, 3.5, 270}, {0.5, 1.5, 270}};
    if (n == 14) return t14;
    if (n == 18) return t18;
    return t10;
}

// Gives 8 x 4 units for 10 dominoes, 10 x 6 for 14 and 12 x 6 for 18. The fractions in
// reservePositions rest on these sizes.
QRectF rawBounds(int n) {
    QRectF r;
    for (const RawSlot& s : raw(n)) {
        const bool vertical = s.tourne == 90 || s.tourne == 270;
        const double hw = vertical ? 0.5 : 1.0, hh = vertical ? 1.0 : 0.5;
        const QRectF b(s.x - hw, s.y - hh, 2 * hw, 2 * hh);
        r = r.isNull() ? b : r.united(b);
    }
    return r;
}

} // namespace

QList<Slot> trackSlots(int n) {
    // Moves the origin from the top-left row to the track's centre: for 10 the centre is (4, 1.5),
    // so slot 1 at (3, 0) becomes (-1, -1.5) units.
    const QPointF c = rawBounds(n).center();
    QList<Slot> out;
    for (const RawSlot& s : raw(n))
        out.push_back({(s.x - c.x()) * kUnit, (s.y - c.y()) * kUnit, s.tourne});
    return out;
}

QSizeF trackSize(int n) {
    return rawBounds(n).size() * kUnit;
}

// The smaller of two fits, 88% of the height and 95% of the board's width. The 10 track is counted
// a quarter taller than it is, which leaves room for the reserve row above it. With H 768 and a
// board 1024 wide, its 4 units count as 5: height allows 135 pixels a unit, width 121.6, so width
// decides.
double coeffDomino(int n, double H, double boardWidth) {
    const QSizeF native = trackSize(n);
    const double byHeight = n == 10 ? 0.88 * H / (1.25 * native.height()) : 0.88 * H / native.height();
    return std::min(byHeight, 0.95 * boardWidth / native.width());
}

QPointF trackCentre(int n, double W, double H) {
    return {W / 2, (n == 10 ? 0.59 : 0.56) * H};
}

// Each layout takes the free space left by the dominoes and shares it out as gaps. For an n
// without a layout all points stay at (0, 0).
QList<QPointF> reservePositions(int n, const ReserveFrame& f) {
    const double X = f.X, Y = f.Y, TW = f.TW, TH = f.TH, w = f.w, h = f.h, H = f.H;
    QList<QPointF> p(n);
    if (n == 10) {
        const double A = TW - 4 * w;
        const double x0 = X - TW / 2 + w / 2;
        // Halfway between 0.12 H and the track's top edge. The 0.47 is trackCentre's 0.59 less
        // 0.12, so the two must change together.
        const double top = (0.47 * H - TH / 2) / 2 + 0.12 * H;
        for (int k = 0; k < 4; ++k)
            p[k] = {x0 + k * (w + A / 3), top};
        // The inside of this track is 3/4 of its width and half its height. Three columns leave
        // four gaps of B / 4, and two rows leave three gaps of C / 3.
        const double B = 0.75 * TW - 3 * w;
        const double x4 = X - 3 * TW / 8 + w / 2 + B / 4;
        const double C = 0.5 * TH - 2 * h;
        for (int k = 0; k < 3; ++k) {
            const double x = x4 + k * (w + B / 4);
            p[4 + k] = {x, Y - C / 6 - h / 2};
            p[7 + k] = {x, Y + C / 6 + h / 2};
        }
    } else if (n == 14) {
        // Inside a one-unit border, 0.8 of the width and 2/3 of the height remain: four columns
        // and four rows with five equal gaps each way. The two middle columns hold one domino, at
        // rm, between their full top and bottom rows, which makes 14.
        const double V = 2 * TH / 3 - 4 * h, A = 0.8 * TW - 4 * w;
        double c[4], r[4];
        c[0] = X - 0.4 * TW + A / 5 + w / 2;
        r[0] = Y - V / 2 - 1.5 * h + V / 5;
        for (int i = 1; i < 4; ++i) {
            c[i] = c[i - 1] + w + A / 5;
            r[i] = r[i - 1] + h + V / 5;
        }
        const double rm = (r[1] + r[2]) / 2;
        for (int i = 0; i < 4; ++i) {
            p[i] = {c[i], r[0]};
            p[10 + i] = {c[i], r[3]};
        }
        p[4] = {c[0], r[1]};
        p[7] = {c[3], r[1]};
        p[5] = {c[1], rm};
        p[6] = {c[2], rm};
        p[8] = {c[0], r[2]};
        p[9] = {c[3], r[2]};
    } else if (n == 18) {
        // V1 and A1 space the four dominoes in the dip, 4 units wide and 2 deep; A2 centres the
        // side columns in strips of 2 units; V2 separates the side rows; A3 spaces the three
        // middle columns.
        const double V1 = TH / 3 - 2 * h, A1 = (TW / 3 - 2 * w) / 3, V2 = (2 * TH / 3 - 4.25 * h) / 5;
        const double A2 = (TW / 6 - w) / 2, A3 = (TW / 2 - 3 * w) / 4;
        const double t0 = Y - TH / 2 + 0.4 * h, t1 = t0 + h + V1 / 2;
        const double p0 = X - w / 2 - A1 / 2, p1 = p0 + w + A1;
        const double L = X - TW / 2 + TW / 12 + A2 + w / 2, R = X + TW / 2 - TW / 12 - A2 - w / 2;
        double s[4];
        s[0] = t1;
        for (int i = 1; i < 4; ++i)
            s[i] = s[i - 1] + h + V2;
        const double m0 = X - TW / 2 + 1.5 * TW / 6 + A3 + w / 2, m1 = m0 + w + A3, m2 = m1 + w + A3;
        p[0] = {p0, t0};
        p[1] = {p1, t0};
        p[3] = {p0, t1};
        p[4] = {p1, t1};
        // Side columns use all four rows, the middle ones only the lower two, beneath the dip: 4 +
        // 8 + 6 = 18.
        const int left[] = {2, 6, 8, 13}, right[] = {5, 7, 12, 17};
        for (int i = 0; i < 4; ++i) {
            p[left[i]] = {L, s[i]};
            p[right[i]] = {R, s[i]};
        }
        const double m[] = {m0, m1, m2};
        for (int i = 0; i < 3; ++i) {
            p[9 + i] = {m[i], s[2]};
            p[14 + i] = {m[i], s[3]};
        }
    }
    return p;
}

QPointF startPoint(int n, double W, double H, double h) {
    return {W / 2, n == 18 ? H / 2 + 1.5 * h : H / 2};
}

// ------------------------------------------------------------------ chain

QList<Piece> makeChain(const QStringList& calculs, const QList<int>& produits, int n) {
    // Domino i carries result i and the calculation of result i + 1; the last takes calculation 0
    // and closes the loop. With results 6, 20, 56 the first domino reads 6 and the calculation for
    // 20. Both lists must run in step, and results must differ, since chainRight accepts one
    // cyclic order only.
    QList<Piece> out;
    if (n <= 0 || calculs.size() < n || produits.size() < n) return out;
    for (int i = 0; i < n; ++i)
        out.push_back({i, produits[i], calculs[i == n - 1 ? 0 : i + 1]});
    return out;
}

// The list is a copy, so sorting leaves the caller's order alone. For n = 3, {2, 3, 1} passes; {0,
// 1, 2} fails for a domino off the track and {1, 1, 3} for two on one slot.
bool layoutComplete(QList<int> dominoPlace, int n) {
    if (dominoPlace.size() != n) return false;
    std::sort(dominoPlace.begin(), dominoPlace.end());
    for (int i = 0; i < n; ++i)
        if (dominoPlace[i] != i + 1) return false;
    return true;
}

QList<int> rotatedToZero(QList<int> list) {
    // Without this test the loop below would never end on a list that has no 0.
    if (!list.contains(0)) return list;
    while (list.first() != 0)
        list.push_back(list.takeFirst());
    return list;
}

// The chain may start at any slot: {2, 0, 1} turns into {0, 1, 2} and is right, {2, 1, 0} turns
// into {0, 2, 1} and is wrong. An empty slot's -1 fails too.
bool chainRight(const QList<int>& numsBySlot) {
    if (!numsBySlot.contains(0)) return false;
    const QList<int> r = rotatedToZero(numsBySlot);
    for (int i = 0; i < r.size(); ++i)
        if (r[i] != i) return false;
    return !r.isEmpty();
}

// ------------------------------------------------------------------ score

namespace {
// A game of exactly pivot seconds earns base; each second less adds perSecond and each second more
// takes it off.
struct TimeRule {
    int n, base, perSecond, pivot;
};
constexpr TimeRule kTimeRules[] = {{10, 2000, 50, 50}, {14, 4000, 75, 85}, {18, 6000, 100, 120}};
constexpr int kPointsPerTry[] = {500, 400, 300, 200}; // tries 1 to 4; none after
} // namespace

int tryPoints(int n, int essais) {
    if (essais < 1 || essais > int(std::size(kPointsPerTry))) return 0;
    return n * kPointsPerTry[essais - 1];
}

// Never negative: for 10 dominoes, 50 s gives 2000 and 90 s or more gives 0.
int timeBonus(int n, int seconds) {
    for (const TimeRule& r : kTimeRules)
        if (r.n == n) return std::max(0, r.base + r.perSecond * (r.pivot - seconds));
    return 0;
}

// For example 14 dominoes, second try, 60 s: 14 x 400 + 4000 + 75 x 25 = 11475.
int scoreD(int n, int essais, int seconds) {
    return tryPoints(n, essais) + timeBonus(n, seconds);
}

// ------------------------------------------------------------------ badges

namespace {
// The badge number is the index itself; an array too short counts as not held.
bool held(const QJsonArray& badges, int b) {
    return b < badges.size() && badges.at(b).toInt() == 1;
}
} // namespace

// One game can win several badges, both score badges included. A fast badge also needs all the
// tables, and its time limit is inclusive.
QList<int> nouveauxBadgesD(const QJsonArray& badges, const Game& g, int historyRows) {
    QList<int> won;
    if (g.score >= kBadgeScore1 && !held(badges, 1)) won << 1;
    if (g.score >= kBadgeScore2 && !held(badges, 2)) won << 2;
    for (const FastBadge& f : kFastBadges)
        if (g.nbDominos == f.nbDominos && g.duree <= f.maxSeconds && g.nbTables == kAllTables &&
            !held(badges, f.badge))
            won << f.badge;
    // Each count of rows comes once in an account's life: no test of held.
    for (const GamesPlayedRule& r : kGamesPlayedD)
        if (historyRows == r.rowsBefore) won << r.badge;
    return won;
}

// The order is a stored format: scoreGameD reads these five values by index. The tables stay a
// nested array in the second place.
QJsonArray scoreRowD(const QString& date, const QList<int>& tables, int nbDominos, int nbEssais, int score) {
    QJsonArray t;
    for (int v : tables)
        t.append(v);
    return QJsonArray{date, t, nbDominos, nbEssais, score};
}

QString tablesText(const QList<int>& tables) {
    QStringList parts;
    for (int v : tables)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

QStringList scoreBadgeLabelsD() {
    QStringList out{assets::thresholdLabel(kBadgeScore1), assets::thresholdLabel(kBadgeScore2)};
    for (const FastBadge& b : kFastBadges)
        out << QStringLiteral("%1 dominos").arg(b.nbDominos);
    return out;
}

// Begins in the order of scoreBadgeLabelsD, scores then fast games, and adds the games-played
// goals, which have no label there.
QStringList badgeGoalsD() {
    QStringList out;
    for (int points : {kBadgeScore1, kBadgeScore2})
        out << QStringLiteral("Fais %1 points").arg(assets::groupedNumber(points));
    // No-break spaces keep "30 s" on one line.
    for (const FastBadge& b : kFastBadges)
        out << QStringLiteral("%1 dominos en %2\u00A0s").arg(b.nbDominos).arg(b.maxSeconds);
    for (const GamesPlayedRule& r : kGamesPlayedD)
        out << assets::gamesPlayedGoal(r.rowsBefore);
    return out;
}

// States the condition that nouveauxBadgesD puts on the fast badges, from the same constant.
QString badgeGoalsNoteD() {
    return QStringLiteral("Pour les dominos rapides : avec les %1 tables").arg(kAllTables);
}

} // namespace dominoes
