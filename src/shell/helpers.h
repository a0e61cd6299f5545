#pragma once

#include "engine/clock.h"
#include "engine/random.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <concepts>

class App;

namespace engine {
class Clip;
}

// Text, time and random routines shared by the screens: name checks for the
// account forms, the chronometer of the timed games, the day's date and the
// games' draws. The only state is the chronometer's.
class Helpers {
  public:
    explicit Helpers(App& app);
    ~Helpers();
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    // --- text
    static QString firstLetterUpperCase(const QString& text);
    // The message shown under a form field, or "" when the value is valid.
    static QString checkStringIsValide(const QString& label, const QString& value, int minimum);
    // Non-overlapping occurrences, counted from the left; 0 for an empty piece.
    static int countOccurrenceOfLetter(const QString& text, const QString& piece);
    static QString remplaceCharInString(const QString& text, const QString& oldPiece,
                                        const QString& newPiece);
    // Trims the space character only, at both ends.
    static QString deleteSpace(const QString& text);

    // --- chronometer: `container` holds a text field `duree`
    void start_chrono(engine::Clip* container);
    void stop_chrono(engine::Clip* container);
    // The handler that writes the time counted into the container's `duree`.
    engine::Clock::Handler affichage_chrono(engine::Clip* container);
    static QString formatTime(double seconds);

    engine::Clock::Id myTimer = 0;
    int dureeJeu = 0;

    // --- date
    QString getToday() const;

    // --- chance
    // A coin toss shaped like a sort comparison. Never hand it to a sort (a
    // comparison that answers at random breaks the sort's contract): put a
    // list in random order with shuffle() instead.
    int randomize();
    template <class A, class B> int randomize(const A&, const B&) { return randomize(); }
    template <class T> void shuffle(QList<T>& list);

    // The elements written as text one after the other, and the occurrences
    // of the value's text in that (lists of 0 and 1 count right answers).
    template <class T>
    requires std::convertible_to<T, double>
    static int countOccurenceInArray(const QList<T>& list, double value);
    static int countOccurenceInArray(const QJsonArray& list, double value);

    // A draw in [lowest, highest] rounded to the step (halves upward), then to
    // 4 decimals, drawn again while it equals `excluded`.
    double alea(double lowest, double highest, double step, double excluded);

    // A number written as the game writes numbers in texts: whole numbers
    // without decimals, others in their shortest exact form.
    static QString numberText(double v);

  private:
    void cancelChrono();

    App& app_;
    engine::Random& random_; // the App's, so a seeded game replays its draws
};

template <class T> void Helpers::shuffle(QList<T>& list) {
    random_.shuffle(list);
}

template <class T>
requires std::convertible_to<T, double>
int Helpers::countOccurenceInArray(const QList<T>& list, double value) {
    QString joined;
    for (const T& v : list)
        joined += numberText(double(v));
    return countOccurrenceOfLetter(joined, numberText(value));
}
