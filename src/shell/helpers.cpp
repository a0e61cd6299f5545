/*
 * Checks and formats names, counts the seconds of timed games, and draws and counts numbers. The
 * text and counting routines are static and keep nothing, while the draws share the App's random
 * source. start_chrono replaces the running timer and gives the new one the handler from
 * affichage_chrono, which writes the timer's count through formatTime. stop_chrono must read that
 * count before cancelChrono clears the timer's id.
 */
#include "shell/helpers.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "shell/app.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {
const QChar kSpace(u' ');

// Halves go upward, as on the game's other rounded figures.
double roundHalfUp(double v) {
    // 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
    return std::floor(v + 0.5);
}

double roundToStep(double v, double step) {
    // The step is a divisor and must not be zero. With a step of 0.25, 0.37 is 1.48 steps, so
    // 0.25.
    double r = roundHalfUp(v / step) * step;
    // Multiplying back can leave binary noise (3 * 0.1 is slightly above 0.3); this rounding lets
    // alea compare the result with == .
    return roundHalfUp(r * 10000.0) / 10000.0;
}
} // namespace

Helpers::Helpers(App& app) : app_(app), random_(app.random()) {}

Helpers::~Helpers() {
    // The timer's handler holds this object's address, so the timer must not outlive it.
    cancelChrono();
}

// ------------------------------------------------------------------ text

QString Helpers::firstLetterUpperCase(const QString& text) {
    QStringList pieces = text.toLower().split(kSpace);
    // Two spaces in a row give an empty piece, which the join turns back into a space.
    for (QString& p : pieces)
        if (!p.isEmpty()) p = p.left(1).toUpper() + p.mid(1);
    return pieces.join(kSpace);
}

QString Helpers::checkStringIsValide(const QString& label, const QString& value, int minimum) {
    const int spaces = countOccurrenceOfLetter(value, QString(kSpace));
    const bool tooManySpaces = spaces > 3;
    // Spaces do not count toward the minimum: "Al Bo" has 4 characters here.
    if (value.size() - spaces < minimum) {
        QString msg = label + QStringLiteral(" : Il faut ") + QString::number(minimum) +
                      QStringLiteral(" caractères minimum");
        if (tooManySpaces) msg += QStringLiteral(" (et il y a trop d'espaces !).");
        return msg;
    }
    if (tooManySpaces) return label + QStringLiteral(" : Il y a trop d'espaces !");
    return QString();
}

int Helpers::countOccurrenceOfLetter(const QString& text, const QString& piece) {
    // An empty piece would be found again at the same place, and the loop would not end.
    if (piece.isEmpty()) return 0;
    int n = 0;
    for (qsizetype at = text.indexOf(piece); at >= 0; at = text.indexOf(piece, at + piece.size()))
        ++n;
    return n;
}

QString Helpers::remplaceCharInString(const QString& text, const QString& oldPiece, const QString& newPiece) {
    if (oldPiece.isEmpty()) return text;
    QString out = text;
    return out.replace(oldPiece, newPiece);
}

QString Helpers::deleteSpace(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == kSpace)
        ++from;
    while (to > from && text[to - 1] == kSpace)
        --to;
    return text.mid(from, to - from);
}

// ------------------------------------------------------------ chronometer

void Helpers::start_chrono(engine::Clip* container) {
    // One chronometer at a time: a new start replaces the running one.
    cancelChrono();
    // Written when the count changes, by the timer itself: a per-tick handler
    // would keep the clock at full rate for a text that moves once a second.
    const engine::Clock::Handler show = affichage_chrono(container);
    myTimer = app_.clock().every(1000, [show](int) { show(); });
    // Shows the starting count without waiting a second. The handler reads myTimer, so it must be
    // set first.
    show();
}

// With no chronometer running, dureeJeu keeps its previous value.
void Helpers::stop_chrono(engine::Clip*) {
    // Only one chronometer runs, so stopping needs no match on the container.
    if (myTimer) dureeJeu = app_.clock().repeatCount(myTimer);
    cancelChrono();
}

engine::Clock::Handler Helpers::affichage_chrono(engine::Clip* container) {
    // The container may be destroyed while the timer runs; the handler then writes nothing.
    QPointer<engine::Clip> target(container);
    return [this, target] {
        if (!target) return;
        if (auto* duree = target->childAs<engine::TextField>(QStringLiteral("duree")))
            duree->setText(formatTime(app_.clock().repeatCount(myTimer)));
    };
}

void Helpers::cancelChrono() {
    app_.clock().cancel(myTimer);
    myTimer = 0;
}

QString Helpers::formatTime(double seconds) {
    // Tested before the cast, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(seconds) || seconds < 0) return QStringLiteral("00:00");
    const auto n = static_cast<long long>(std::floor(seconds));
    auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    // 3725 gives 01:02:05 and 75.9 gives 01:15.
    const long long h = n / 3600, m = (n % 3600) / 60, s = n % 60;
    if (h > 0) return two(h) + u':' + two(m) + u':' + two(s);
    return two(m) + u':' + two(s);
}

// ------------------------------------------------------------------- date

QString Helpers::getToday() const {
    return app_.today().format(QStringLiteral("dd/MM/yyyy"), QLocale(QLocale::French, QLocale::France));
}

// ----------------------------------------------------------------- chance

int Helpers::randomize() {
    return random_.next() > 0.5 ? 1 : -1;
}

int Helpers::countOccurenceInArray(const QJsonArray& list, double value) {
    QString joined;
    // Null, array and object elements add no text. [1, 0, 1] becomes "101", where 1 is found
    // twice.
    for (const QJsonValue& v : list) {
        if (v.isDouble())
            joined += numberText(v.toDouble());
        else if (v.isString())
            joined += v.toString();
        else if (v.isBool())
            joined += v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return countOccurrenceOfLetter(joined, numberText(value));
}

double Helpers::alea(double lowest, double highest, double step, double excluded) {
    // When the range rounds to the excluded value alone, drawing again would
    // never end: that one value is the only answer there is.
    const double largestDraw = lowest + (1.0 - 0x1p-53) * (highest - lowest);
    // Rounding keeps order, so when both ends round to the excluded value, the draws between them
    // do too: alea(3, 3, 1, 3) returns 3.
    const bool onlyExcluded =
        roundToStep(lowest, step) == excluded && roundToStep(largestDraw, step) == excluded;
    for (;;) {
        const double v = roundToStep(lowest + random_.next() * (highest - lowest), step);
        if (v != excluded || onlyExcluded) return v;
    }
}

QString Helpers::numberText(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (v == 0) return QStringLiteral("0"); // -0 too
    if (v == std::floor(v) && std::abs(v) < 1e21) return QString::number(v, 'f', 0);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
