/*
 * Checks the synthesised sound effects through two functions: soundKeys lists the keys and
 * synthesize turns one key into the bytes of a WAV file. The helpers read the little-endian header
 * and samples straight out of those bytes, so the tests cover the format, length, loudness,
 * uniqueness and repeatability without playing anything.
 */
#include "ui/sound_synth.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QtEndian>

#include <cmath>

namespace {

quint32 u32(const QByteArray& d, int at) {
    return qFromLittleEndian<quint32>(d.constData() + at);
}
quint16 u16(const QByteArray& d, int at) {
    return qFromLittleEndian<quint16>(d.constData() + at);
}
// Samples are 16-bit mono behind a 44-byte header, so sample 3 starts at byte 50.
qint16 sample(const QByteArray& d, int i) {
    return qFromLittleEndian<qint16>(d.constData() + 44 + 2 * i);
}

} // namespace

TEST(SoundSynth, HasTheFourteenKeysOfTheGame) {
    const QStringList expected{"juste", "faux",  "bonus1", "bonus2", "bonus3", "bonus4",  "end",
                               "error", "alert", "jump",   "turn",   "boum",   "goSpace", "endSpace"};
    EXPECT_EQ(assets::soundKeys(), expected);
}

TEST(SoundSynth, EveryKeyIsAShortValidAudibleWav) {
    for (const QString& key : assets::soundKeys()) {
        SCOPED_TRACE(key.toStdString());
        const QByteArray w = assets::synthesize(key);
        // The reads below use fixed offsets, so a shorter result must end the test here.
        ASSERT_GE(w.size(), 44);
        EXPECT_EQ(w.left(4), "RIFF");
        // The RIFF size leaves out its own field and the tag before it, 8 bytes in all.
        EXPECT_EQ(u32(w, 4), quint32(w.size() - 8));
        EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32(w, 16), 16u);
        EXPECT_EQ(u16(w, 20), 1); // PCM
        EXPECT_EQ(u16(w, 22), 1); // mono
        const quint32 rate = u32(w, 24);
        EXPECT_TRUE(rate == 22050 || rate == 44100);
        // Bytes per second: one channel of two bytes, so 22050 Hz gives 44100.
        EXPECT_EQ(u32(w, 28), rate * 2);
        EXPECT_EQ(u16(w, 32), 2);
        EXPECT_EQ(u16(w, 34), 16);
        EXPECT_EQ(w.mid(36, 4), "data");
        ASSERT_EQ(u32(w, 40), quint32(w.size() - 44));

        const int n = (w.size() - 44) / 2;
        const double seconds = double(n) / rate;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LE(seconds, 1.2);

        double sumSq = 0;
        int peak = 0;
        for (int i = 0; i < n; ++i) {
            const int s = sample(w, i);
            sumSq += double(s) * s;
            peak = std::max(peak, std::abs(s));
        }
        const double rms = std::sqrt(sumSq / n) / 32768;
        // On the 16-bit scale 0.05 is about 1638.
        EXPECT_GT(rms, 0.05) << "too quiet";
        EXPECT_LT(peak, 32000) << "clipped";
        EXPECT_GT(peak, 16000) << "not normalised";
        // No click when the sound starts or stops.
        EXPECT_LT(std::abs(sample(w, 0)), 200);
        EXPECT_LT(std::abs(sample(w, n - 1)), 200);
    }
}

TEST(SoundSynth, KeysHaveDistinctSoundsAndAreStable) {
    QSet<QByteArray> seen;
    for (const QString& key : assets::soundKeys()) {
        const QByteArray w = assets::synthesize(key);
        EXPECT_FALSE(seen.contains(w)) << key.toStdString() << " sounds like another key";
        seen.insert(w);
        EXPECT_EQ(assets::synthesize(key), w) << key.toStdString() << " changes between calls";
    }
}

TEST(SoundSynth, UnknownKeysGiveNothing) {
    // Lookup is exact: a capital or a trailing space makes an unknown key.
    for (const char* key : {"", "Juste", "soundCorrect", "bonus5", "juste "})
        EXPECT_TRUE(assets::synthesize(key).isEmpty()) << key;
}
