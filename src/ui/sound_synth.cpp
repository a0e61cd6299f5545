#include "ui/sound_synth.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.8; // headroom under full scale

enum class Wave { Sine, Square, Triangle };

struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05; // seconds / level

    double at(double t, double length) const {
        if (t < 0 || t > length) return 0;
        double level;
        if (t < attack)
            level = t / attack;
        else if (t < attack + decay)
            level = 1 - (1 - sustain) * (t - attack) / decay;
        else
            level = sustain;
        const double untilEnd = length - t;
        if (untilEnd < release) level *= untilEnd / release;
        return level;
    }
};

// A mono buffer that tones and noise are mixed into, then normalised.
class Mix {
  public:
    explicit Mix(double seconds) : samples_(size_t(seconds * kSoundSampleRate) + 1, 0.0) {}

    // A tone gliding exponentially from f0 to f1 Hz; `vibrato` adds a
    // frequency wobble of `vibratoDepth` (ratio) at `vibrato` Hz.
    void tone(double start, double length, double f0, double f1, Wave wave, double amp, const Envelope& env,
              double vibrato = 0, double vibratoDepth = 0) {
        double phase = 0;
        forRange(start, length, [&](size_t i, double t) {
            double f = f0 * std::pow(f1 / f0, t / length);
            if (vibrato > 0) f *= 1 + vibratoDepth * std::sin(2 * kPi * vibrato * t);
            phase += f / kSoundSampleRate;
            phase -= std::floor(phase);
            samples_[i] += amp * env.at(t, length) * shape(wave, phase);
        });
    }

    // White noise through a one-pole low-pass whose cut-off glides from c0
    // to c1 (0..1, fraction of the band kept).
    void noise(double start, double length, double amp, const Envelope& env, double c0, double c1) {
        double state = 0;
        forRange(start, length, [&](size_t i, double t) {
            const double k = c0 + (c1 - c0) * (t / length);
            state += k * (white() - state);
            samples_[i] += amp * env.at(t, length) * state * 2.5;
        });
    }

    QByteArray wav() {
        double peak = 0;
        for (double s : samples_)
            peak = std::max(peak, std::abs(s));
        const double gain = peak > 0 ? kPeak / peak : 0;
        // A few milliseconds of fade at both ends: no click on start or stop.
        const size_t fade = size_t(0.004 * kSoundSampleRate);
        const size_t n = samples_.size();
        QByteArray data(qsizetype(n * 2), Qt::Uninitialized);
        for (size_t i = 0; i < n; ++i) {
            double v = samples_[i] * gain;
            if (i < fade) v *= double(i) / fade;
            if (n - 1 - i < fade) v *= double(n - 1 - i) / fade;
            const auto s = qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
            qToLittleEndian<qint16>(s, data.data() + 2 * i);
        }
        return header(quint32(data.size())) + data;
    }

  private:
    void forRange(double start, double length, const std::function<void(size_t, double)>& f) {
        const size_t first = size_t(std::max(0.0, start) * kSoundSampleRate);
        const size_t count = size_t(length * kSoundSampleRate);
        for (size_t j = 0; j < count && first + j < samples_.size(); ++j)
            f(first + j, double(j) / kSoundSampleRate);
    }

    static double shape(Wave w, double phase) {
        switch (w) {
        case Wave::Sine:
            return std::sin(2 * kPi * phase);
        case Wave::Square:
            // Softened: a pure square is harsh for a child's ears.
            return std::tanh(4 * std::sin(2 * kPi * phase)) * 0.6;
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5) - 1;
        }
        return 0;
    }

    double white() {
        // A fixed LCG: the same sound on every build and run.
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(seed_ >> 11) / double(1ULL << 53) * 2 - 1;
    }

    static QByteArray header(quint32 dataBytes) {
        QByteArray h(44, '\0');
        char* p = h.data();
        auto put32 = [p](int at, quint32 v) { qToLittleEndian<quint32>(v, p + at); };
        auto put16 = [p](int at, quint16 v) { qToLittleEndian<quint16>(v, p + at); };
        std::copy_n("RIFF", 4, p);
        put32(4, 36 + dataBytes);
        std::copy_n("WAVEfmt ", 8, p + 8);
        put32(16, 16);                   // fmt chunk size
        put16(20, 1);                    // PCM
        put16(22, 1);                    // mono
        put32(24, kSoundSampleRate);     // sample rate
        put32(28, kSoundSampleRate * 2); // byte rate
        put16(32, 2);                    // block align
        put16(34, 16);                   // bits per sample
        std::copy_n("data", 4, p + 36);
        put32(40, dataBytes);
        return h;
    }

    std::vector<double> samples_;
    uint64_t seed_ = 0x5EED5EEDULL;
};

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

const Envelope kPluck{0.004, 0.12, 0.35, 0.06};
const Envelope kBeep{0.006, 0.03, 0.8, 0.03};
const Envelope kSwell{0.15, 0.2, 0.8, 0.25};
const Envelope kHit{0.002, 0.25, 0.3, 0.4};

QByteArray juste() {
    // Two bright rising notes: "ding-ding!".
    Mix m(0.42);
    m.tone(0.00, 0.16, note(15), note(15), Wave::Sine, 0.8, kPluck); // C6
    m.tone(0.00, 0.16, note(27), note(27), Wave::Sine, 0.15, kPluck);
    m.tone(0.10, 0.32, note(22), note(22), Wave::Sine, 0.8, kPluck); // G6
    m.tone(0.10, 0.32, note(34), note(34), Wave::Sine, 0.15, kPluck);
    return m.wav();
}

QByteArray faux() {
    // A soft falling "bwom".
    Mix m(0.45);
    m.tone(0.0, 0.45, 220, 140, Wave::Square, 0.7, Envelope{0.01, 0.1, 0.6, 0.15});
    m.tone(0.0, 0.45, 110, 70, Wave::Sine, 0.5, Envelope{0.01, 0.1, 0.6, 0.15});
    return m.wav();
}

QByteArray bonus1() {
    // A quick upward sweep: a spell is cast.
    Mix m(0.5);
    m.tone(0.0, 0.5, 400, 1600, Wave::Triangle, 0.7, Envelope{0.01, 0.1, 0.7, 0.15}, 18, 0.03);
    return m.wav();
}

QByteArray bonus2() {
    // A four-note arpeggio up.
    Mix m(0.6);
    const int steps[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i)
        m.tone(0.11 * i, 0.2, note(steps[i]), note(steps[i]), Wave::Square, 0.5, kPluck);
    return m.wav();
}

QByteArray bonus3() {
    // A wobbling warble.
    Mix m(0.7);
    m.tone(0.0, 0.7, 700, 700, Wave::Sine, 0.8, Envelope{0.02, 0.1, 0.8, 0.2}, 9, 0.15);
    return m.wav();
}

QByteArray bonus4() {
    // A downward zap with a fizz of noise.
    Mix m(0.55);
    m.tone(0.0, 0.55, 1800, 250, Wave::Square, 0.6, Envelope{0.005, 0.1, 0.6, 0.15});
    m.noise(0.0, 0.3, 0.2, Envelope{0.005, 0.1, 0.4, 0.1}, 0.6, 0.2);
    return m.wav();
}

QByteArray end() {
    // A small fanfare: G, C, E, then a held G.
    Mix m(1.1);
    const int steps[] = {-2, 3, 7};
    for (int i = 0; i < 3; ++i)
        m.tone(0.13 * i, 0.18, note(steps[i]), note(steps[i]), Wave::Square, 0.5, kBeep);
    m.tone(0.39, 0.7, note(10), note(10), Wave::Square, 0.5, Envelope{0.01, 0.15, 0.6, 0.35}, 5, 0.006);
    m.tone(0.39, 0.7, note(3), note(3), Wave::Sine, 0.35, Envelope{0.01, 0.15, 0.6, 0.35});
    return m.wav();
}

QByteArray error() {
    // Two low buzzes.
    Mix m(0.42);
    m.tone(0.0, 0.16, 180, 170, Wave::Square, 0.8, kBeep);
    m.tone(0.24, 0.18, 150, 140, Wave::Square, 0.8, kBeep);
    return m.wav();
}

QByteArray alert() {
    // A gentle two-tone call for a question put to the pupil.
    Mix m(0.36);
    m.tone(0.0, 0.14, note(12), note(12), Wave::Triangle, 0.8, kBeep);
    m.tone(0.17, 0.19, note(7), note(7), Wave::Triangle, 0.8, kBeep);
    return m.wav();
}

QByteArray jump() {
    // A springy "boing" upward.
    Mix m(0.32);
    m.tone(0.0, 0.32, 250, 900, Wave::Sine, 0.9, Envelope{0.005, 0.08, 0.6, 0.12}, 25, 0.05);
    return m.wav();
}

QByteArray turn() {
    // A spinning whirr that winds down.
    Mix m(0.75);
    m.tone(0.0, 0.75, 900, 300, Wave::Triangle, 0.7, Envelope{0.02, 0.1, 0.7, 0.25}, 14, 0.2);
    return m.wav();
}

QByteArray boum() {
    // A noise blast over a falling thump.
    Mix m(1.1);
    m.noise(0.0, 1.1, 0.9, kHit, 0.5, 0.02);
    m.tone(0.0, 0.8, 120, 35, Wave::Sine, 0.9, kHit);
    return m.wav();
}

QByteArray goSpace() {
    // Engines start: a rising whoosh and a climbing tone.
    Mix m(1.15);
    m.noise(0.0, 1.15, 0.5, kSwell, 0.03, 0.35);
    m.tone(0.0, 1.15, 110, 660, Wave::Square, 0.35, kSwell, 6, 0.01);
    return m.wav();
}

QByteArray endSpace() {
    // Landing tune: down, then up to a bright held note.
    Mix m(1.1);
    const int steps[] = {10, 7, 3, 7, 15};
    for (int i = 0; i < 4; ++i)
        m.tone(0.12 * i, 0.16, note(steps[i]), note(steps[i]), Wave::Sine, 0.7, kPluck);
    m.tone(0.48, 0.6, note(steps[4]), note(steps[4]), Wave::Triangle, 0.7, Envelope{0.01, 0.1, 0.6, 0.3}, 6,
           0.01);
    return m.wav();
}

struct Entry {
    const char* key;
    QByteArray (*make)();
};

const Entry kSounds[] = {
    {"juste", juste},   {"faux", faux}, {"bonus1", bonus1},   {"bonus2", bonus2},     {"bonus3", bonus3},
    {"bonus4", bonus4}, {"end", end},   {"error", error},     {"alert", alert},       {"jump", jump},
    {"turn", turn},     {"boum", boum}, {"goSpace", goSpace}, {"endSpace", endSpace},
};

} // namespace

QStringList soundKeys() {
    QStringList keys;
    for (const Entry& e : kSounds)
        keys << QString::fromLatin1(e.key);
    return keys;
}

QByteArray synthesize(const QString& key) {
    for (const Entry& e : kSounds)
        if (key == QLatin1String(e.key)) return e.make();
    return {};
}

} // namespace assets
