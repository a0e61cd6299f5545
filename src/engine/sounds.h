#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QSoundEffect;
class QTemporaryDir;

namespace engine {

// Short sounds played by key. Each key has a small pool of players so that
// the same sound can overlap itself (two right answers in quick succession).
// Without an audio output (a headless machine, a test run) nothing is
// created and plays are only counted, so nothing can block or fail.
class Sounds : public QObject {
    Q_OBJECT
  public:
    enum class Output { Auto, Muted };

    explicit Sounds(QObject* parent = nullptr, Output output = Output::Auto, int voicesPerKey = 4);
    ~Sounds() override;

    // Registers 16-bit PCM WAV data under `key`, replacing an earlier sound.
    // False (and nothing registered) when the data is not such a WAV.
    bool load(const QString& key, const QByteArray& wavData);
    bool loadFile(const QString& key, const QString& path);
    bool has(const QString& key) const { return sounds_.contains(key); }
    QStringList keys() const;

    // Starts the key's sound from its beginning over anything still playing.
    // An unknown key plays nothing and is not counted.
    void play(const QString& key);
    int playCount(const QString& key) const { return counts_.value(key, 0); }
    int totalPlays() const;

    bool muted() const { return muted_; }
    int voicesPerKey() const { return voices_; }

    // Whether `data` is a RIFF/WAVE file of PCM samples that QSoundEffect plays.
    static bool isPlayableWav(const QByteArray& data);

  private:
    struct Sound {
        QString file;
        std::vector<QSoundEffect*> voices; // created on first play
        int next = 0;
    };
    QSoundEffect* voiceFor(Sound& sound);

    QHash<QString, Sound> sounds_;
    QHash<QString, int> counts_;
    std::unique_ptr<QTemporaryDir> dir_;
    int fileSerial_ = 0;
    int voices_ = 4;
    bool muted_ = true;
};

} // namespace engine
