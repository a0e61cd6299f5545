#include "engine/random.h"

#include <algorithm>

namespace engine {

namespace {
quint64 entropySeed() {
    std::random_device rd;
    return (quint64(rd()) << 32) ^ quint64(rd());
}
} // namespace

Random::Random() : gen_(entropySeed()) {}

Random::Random(quint64 seed) : gen_(seed) {}

void Random::seed(quint64 seed) {
    gen_.seed(seed);
}

double Random::next() {
    // The top 53 bits scaled by 2^-53: never 1.0, unlike some
    // uniform_real_distribution implementations.
    return double(gen_() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::below(int n) {
    if (n <= 1) return 0;
    return std::min(int(next() * n), n - 1);
}

} // namespace engine
