#pragma once

#include "engine/clock.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class App;

namespace engine {
class Clip;
class TextField;
} // namespace engine

// The banners that slide in at the top right and leave by themselves or when
// pressed, and the game's sounds played by key.
class Notifications : public QObject {
    Q_OBJECT
  public:
    using SoundPlayer = std::function<void(const QString& key)>;

    explicit Notifications(App& app, QObject* parent = nullptr);
    ~Notifications() override;

    // Kinds "Success", "Error" and "Info" have their own look; any other
    // text shows the neutral one. Returns at once.
    void setNotification(const QString& kind, const QString& message);
    static int lookOf(const QString& kind);

    // Plays the key's sound over anything still playing; a key outside the
    // game's fourteen plays nothing.
    void playSound(const QString& key);
    static bool isSoundKey(const QString& key);
    void setSoundPlayer(SoundPlayer player);
    // The key of the sound last started.
    QString channel;

    // How the banners move, in the units the rules give them.
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kSlotDelaySeconds = 0.4;
    static constexpr double kMargin = 10;
    // The top of the banners' column, below any node that must stay clear.
    double clearTop(const QRectF& column) const;
    static constexpr double kBarStep = 3;    // units of the banner per tick
    static constexpr double kBarFull = 418;  // the bar's full length
    static constexpr double kAboveAll = 1e9; // z under the root

  private:
    struct Banner {
        QPointer<engine::Clip> clip;
        engine::Clock::Id tickId = 0;
        QMetaObject::Connection press;
        double height = 0; // on screen
        double bar = 0;
        bool leaving = false;
    };
    void fill(quint64 id);
    void leave(quint64 id);
    static void writeMessage(engine::TextField* texte, const QString& message);

    App& app_;
    SoundPlayer player_;
    std::map<quint64, Banner> banners_;
    quint64 nextId_ = 1;
    double raise_ = 0;
};
