#pragma once

#include <QList>
#include <QtGlobal>

#include <random>

namespace engine {

// The one source of chance of the game. Seeded in tests so that a shuffle or
// a draw can be replayed exactly; never a global generator.
class Random {
  public:
    // Seeds from the system's entropy source.
    Random();
    explicit Random(quint64 seed);

    void seed(quint64 seed);

    // Uniform in [0, 1), with the 53 bits of a double.
    double next();
    // Uniform whole number in 0 .. n-1; 0 when n <= 1.
    int below(int n);

    // Fisher-Yates driven by next(): every order equally likely.
    template <class T> void shuffle(QList<T>& list) {
        for (qsizetype i = list.size() - 1; i > 0; --i) {
            const qsizetype j = below(int(i + 1));
            if (j != i) list.swapItemsAt(i, j);
        }
    }

  private:
    std::mt19937_64 gen_;
};

} // namespace engine
