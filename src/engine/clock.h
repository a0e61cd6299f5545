#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>

namespace engine {

class Tweens;

// The virtual time of the whole application. Everything that moves or waits
// is scheduled here, never on the wall clock, so a test can step time exactly.
// Order inside one tick: due timers, tweens, per-tick handlers, then paint.
class Clock : public QObject {
    Q_OBJECT
  public:
    using Id = quint64;
    using Handler = std::function<void()>;

    explicit Clock(QObject* parent = nullptr);
    ~Clock() override;

    // The clock of the running application (the last one built).
    static Clock* instance();

    double now() const { return now_; }
    quint64 tickCount() const { return ticks_; }

    // Per-tick handler: runs once on every tick until removed.
    Id onTick(Handler handler);
    // One-shot timer after `ms` milliseconds of clock time.
    Id after(double ms, Handler handler);
    // Repeating timer; the handler receives the number of times it has fired.
    Id every(double ms, std::function<void(int count)> handler);
    void cancel(Id id);
    bool isPending(Id id) const;
    int repeatCount(Id id) const;

    void setTweens(Tweens* tweens) { tweens_ = tweens; }

    // Moves time on by `seconds` in one tick.
    void advance(double seconds);

    // Real-time driving: a frame timer that advances by the elapsed time and
    // stops by itself whenever nothing is pending. While nothing on screen
    // would change by a visible step, it waits longer between ticks (never
    // past a timer's due time or a tween's start or end).
    void setRealTime(bool on);
    bool realTime() const { return realTime_; }
    bool tickerRunning() const { return frameTimer_.isActive(); }
    // Something new was scheduled: make sure the ticker runs.
    void wake();
    bool hasWork() const;
    // The wait before the next real-time tick, in ms: one frame, or longer
    // while nothing would show it (no per-tick handler, no visible step).
    int nextFrameMs() const;
    // Input is about to be handled: a tick held back by a long wait runs now,
    // so that handlers read the values of this moment.
    void catchUp();

    static constexpr int kFrameMs = 16;
    static constexpr int kMaxQuietMs = 64;

  signals:
    // Emitted after every tick, once handlers have run (the stage repaints then).
    void ticked();
    // Emitted after a tick of the real-time clock: what it changed can be shown now.
    void frameReady();

  private:
    struct Timer {
        double due = 0;
        double interval = 0;
        bool repeat = false;
        int count = 0;
        std::function<void(int)> handler;
    };
    void frame();

    static Clock* instance_;
    double now_ = 0;
    quint64 ticks_ = 0;
    Id nextId_ = 1;
    std::map<Id, Handler> tickHandlers_;
    std::map<Id, Timer> timers_;
    Tweens* tweens_ = nullptr;
    bool realTime_ = false;
    QTimer frameTimer_;
    QElapsedTimer elapsed_;
};

} // namespace engine
