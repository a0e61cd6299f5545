/*
 * Checks which bytes the sound player accepts as a WAV, and that it counts plays by key whether or
 * not anything is heard. The sounds are tones built in memory, so no recorded file is needed. Most
 * players here are muted, which makes the counts independent of the machine, and only the last
 * test takes the default output.
 */
#include "engine/sounds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

using engine::Sounds;

namespace {

// A 16-bit mono PCM WAV of a short tone.
QByteArray tone(int samples = 2205) {
    // Two bytes a sample: the default 2205 samples make 4410 bytes, a tenth of a second at 22050
    // samples a second.
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(i * 0.1)), data.data() + 2 * i);
    QByteArray h(44, '\0');
    auto p32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, h.data() + at); };
    auto p16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, h.data() + at); };
    h.replace(0, 4, "RIFF");
    // The RIFF size leaves out the first eight bytes of the file: 4446 for the default tone, whose
    // whole length is 4454.
    p32(4, 36 + data.size());
    h.replace(8, 8, "WAVEfmt ");
    p32(16, 16);
    p16(20, 1);
    p16(22, 1);
    p32(24, 22050);
    // Bytes a second: 22050 samples of two bytes each.
    p32(28, 44100);
    p16(32, 2);
    p16(34, 16);
    h.replace(36, 4, "data");
    p32(40, data.size());
    return h + data;
}

} // namespace

TEST(Sounds, RecognisesPlayableWavData) {
    const QByteArray good = tone();
    QByteArray notPcm = good;
    qToLittleEndian<quint16>(3, notPcm.data() + 20); // float samples
    // The header still announces 4410 bytes of samples but only 4400 follow.
    QByteArray truncated = good.left(good.size() - 10);
    // The cut falls just before the name of the data chunk, so the format is complete and nothing
    // comes after it.
    QByteArray noData = good.left(36);
    QByteArray notWave = good;
    notWave.replace(8, 4, "AVI ");

    struct Case {
        const char* what;
        QByteArray data;
        bool ok;
    };
    const Case cases[] = {
        {"PCM 16-bit mono", good, true},
        {"empty", {}, false},
        {"float format", notPcm, false},
        {"data chunk cut short", truncated, false},
        {"no data chunk", noData, false},
        {"not WAVE", notWave, false},
        {"text", QByteArray("hello, this is not a sound file at all, really not at all"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sounds::isPlayableWav(c.data), c.ok) << c.what;
}

TEST(Sounds, CountsPlaysOfKnownKeysAndIgnoresUnknownOnes) {
    Sounds sounds(nullptr, Sounds::Output::Muted);
    EXPECT_TRUE(sounds.muted());
    EXPECT_TRUE(sounds.load("juste", tone()));
    EXPECT_TRUE(sounds.load("faux", tone(1000)));
    EXPECT_FALSE(sounds.load("bad", QByteArray("junk")));
    EXPECT_FALSE(sounds.load("", tone()));
    // "juste" was loaded first, so the keys come back sorted and not in the order of loading. The
    // two refused loads leave no key behind.
    EXPECT_EQ(sounds.keys(), (QStringList{"faux", "juste"}));

    sounds.play("juste");
    sounds.play("juste"); // overlapping right answers
    sounds.play("faux");
    sounds.play("nope");
    sounds.play("bad");
    EXPECT_EQ(sounds.playCount("juste"), 2);
    EXPECT_EQ(sounds.playCount("faux"), 1);
    EXPECT_EQ(sounds.playCount("nope"), 0);
    EXPECT_EQ(sounds.playCount("bad"), 0);
    EXPECT_EQ(sounds.totalPlays(), 3);

    // Replacing a sound keeps its count.
    EXPECT_TRUE(sounds.load("juste", tone(500)));
    sounds.play("juste");
    EXPECT_EQ(sounds.playCount("juste"), 3);
}

TEST(Sounds, LoadsFromFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.wav");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tone());
    // Closing writes out what is still buffered; without it `loadFile` could find a file with its
    // end missing.
    f.close();
    Sounds sounds(nullptr, Sounds::Output::Muted);
    EXPECT_TRUE(sounds.loadFile("end", path));
    EXPECT_FALSE(sounds.loadFile("boum", dir.filePath("missing.wav")));
    EXPECT_TRUE(sounds.has("end"));
    EXPECT_FALSE(sounds.has("boum"));
}

TEST(Sounds, AutomaticOutputPlaysMoreThanThePoolHolds) {
    // Headless machines have no audio output and only count; with a sound
    // card the players of the pool are reused, the oldest first.
    Sounds sounds;
    ASSERT_TRUE(sounds.load("juste", tone()));
    // Ten plays in a row exceed the four voices of the key, and all ten must still be counted.
    for (int i = 0; i < 10; ++i)
        sounds.play("juste");
    EXPECT_EQ(sounds.playCount("juste"), 10);
    EXPECT_EQ(sounds.voicesPerKey(), 4);
}
