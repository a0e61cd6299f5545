#pragma once

#include "engine/clock.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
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
    // How many banners are on display, leaving ones aside.
    int shown() const { return shown_; }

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
    // Where the first banner of the column stands (its right edge and top) so
    // that it covers no control that takes presses (a close button, the login
    // buttons): at the top right, else just below the controls there, else to
    // their left. Looked at again while a banner shows, since the screen under
    // it may change (one told before the menu was built).
    struct Place {
        double right = 0, top = 0;
    };
    Place clearPlace(double W, double H, double width, double height) const;
    static constexpr int kRecheckTicks = 15;
    static constexpr double kBarStep = 3;    // units of the banner per tick
    static constexpr double kBarFull = 418;  // the bar's full length
    static constexpr double kAboveAll = 1e9; // z under the root

  private:
    struct Banner {
        QPointer<engine::Clip> clip;
        engine::Clock::Id tickId = 0;
        QMetaObject::Connection press;
        double height = 0;              // on screen
        double W = 0, H = 0, width = 0; // the screen and the banner's width on it
        int slot = 1;
        QPointF shown; // where its centre stands once in
        int ticks = 0;
        double bar = 0;
        bool leaving = false;
    };
    void fill(quint64 id);
    void leave(quint64 id);
    void keepClear(quint64 id);
    QPointF shownAt(const Banner& b) const;
    static void writeMessage(engine::TextField* texte, const QString& message);

    App& app_;
    SoundPlayer player_;
    std::map<quint64, Banner> banners_;
    quint64 nextId_ = 1;
    double raise_ = 0;
    int shown_ = 0;
};
