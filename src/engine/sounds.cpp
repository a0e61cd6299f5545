/*
 * Keeps short WAV sounds by key and plays each through a small pool of QSoundEffect players.
 * load() checks the bytes and writes them to a numbered file in a temporary folder, because the
 * players read from a URL; play() counts the call and takes a player from voiceFor(), which
 * creates the pool on first use. The muted state is settled once in the constructor, and when it
 * is set both the files and the players are skipped while keys and counts work as usual.
 */
#include "engine/sounds.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

namespace engine {

namespace {
// No bounds check here: the caller makes sure that the bytes from `at` on exist.
quint32 le32(const QByteArray& d, int at) {
    return qFromLittleEndian<quint32>(d.constData() + at);
}
quint16 le16(const QByteArray& d, int at) {
    return qFromLittleEndian<quint16>(d.constData() + at);
}
} // namespace

Sounds::Sounds(QObject* parent, Output output, int voicesPerKey)
    : QObject(parent), voices_(std::max(1, voicesPerKey)) {
    muted_ = output == Output::Muted || QMediaDevices::audioOutputs().isEmpty();
}

Sounds::~Sounds() {
    // The players read their files: stop and delete them before the folder goes.
    for (Sound& s : sounds_)
        for (QSoundEffect* v : s.voices)
            delete v;
}

bool Sounds::isPlayableWav(const QByteArray& d) {
    // 44 bytes is the smallest useful file: 12 of RIFF header, 24 of "fmt " chunk, 8 of "data"
    // header.
    if (d.size() < 44 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return false;
    // Walk the chunks: a "fmt " of PCM, then a non-empty "data".
    bool pcm = false;
    qsizetype at = 12;
    while (at + 8 <= d.size()) {
        const QByteArray id = d.mid(at, 4);
        const quint32 len = le32(d, int(at + 4));
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (len < 16 || body + 16 > d.size()) return false;
            const quint16 format = le16(d, int(body));
            const quint16 channels = le16(d, int(body + 2));
            const quint16 bits = le16(d, int(body + 14));
            // Format 1 is plain PCM; mono or stereo at 8 or 16 bits passes.
            pcm = format == 1 && channels >= 1 && channels <= 2 && (bits == 8 || bits == 16);
        } else if (id == "data") {
            // The first "data" chunk decides. One that comes before "fmt " fails, as does one
            // whose stated length runs past the end of a truncated file.
            return pcm && len > 0 && body + qsizetype(len) <= d.size();
        }
        // Chunks are padded to an even length: a body at 44 with 5 bytes puts the next chunk at 44
        // + 5 + 1 = 50.
        at = body + qsizetype(len) + (len & 1);
    }
    return false;
}

bool Sounds::load(const QString& key, const QByteArray& wavData) {
    if (key.isEmpty() || !isPlayableWav(wavData)) return false;
    Sound sound;
    if (!muted_) {
        if (!dir_) dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid()) return false;
        // Files are numbered: keys never become file names.
        sound.file = dir_->filePath(QStringLiteral("sound%1.wav").arg(++fileSerial_));
        QFile f(sound.file);
        // Every failure returns before the map is touched, so an earlier sound under this key
        // stays playable.
        if (!f.open(QIODevice::WriteOnly) || f.write(wavData) != wavData.size()) return false;
    }
    auto it = sounds_.find(key);
    if (it != sounds_.end())
        for (QSoundEffect* v : it->voices)
            delete v;
    // The new entry has no players yet, so the next play builds them on the new file. The key's
    // play count carries on.
    sounds_.insert(key, sound);
    return true;
}

bool Sounds::loadFile(const QString& key, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return load(key, f.readAll());
}

QStringList Sounds::keys() const {
    QStringList k = sounds_.keys();
    k.sort();
    return k;
}

int Sounds::totalPlays() const {
    int n = 0;
    for (int c : counts_)
        n += c;
    return n;
}

void Sounds::play(const QString& key) {
    auto it = sounds_.find(key);
    if (it == sounds_.end()) return;
    ++counts_[key];
    if (muted_) return;
    if (QSoundEffect* v = voiceFor(*it)) {
        // Stopping first makes a player that is still busy start again from the beginning.
        v->stop();
        v->play();
    }
}

QSoundEffect* Sounds::voiceFor(Sound& sound) {
    if (sound.voices.empty()) {
        for (int i = 0; i < voices_; ++i) {
            auto* v = new QSoundEffect(this);
            v->setSource(QUrl::fromLocalFile(sound.file));
            sound.voices.push_back(v);
        }
    }
    // A free player if there is one, else the one started longest ago.
    for (size_t i = 0; i < sound.voices.size(); ++i) {
        // The search starts at `next` and wraps: with 4 players and next = 2 it tries 2, 3, 0, 1.
        const int idx = (sound.next + int(i)) % int(sound.voices.size());
        if (!sound.voices[idx]->isPlaying()) {
            sound.next = (idx + 1) % int(sound.voices.size());
            return sound.voices[idx];
        }
    }
    QSoundEffect* v = sound.voices[sound.next];
    sound.next = (sound.next + 1) % int(sound.voices.size());
    return v;
}

} // namespace engine
