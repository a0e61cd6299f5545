#include "engine/clock.h"

#include "engine/tweens.h"

#include <vector>

namespace engine {

Clock* Clock::instance_ = nullptr;

Clock::Clock(QObject* parent) : QObject(parent) {
    instance_ = this;
    frameTimer_.setInterval(kFrameMs);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &Clock::frame);
}

Clock::~Clock() {
    if (instance_ == this) instance_ = nullptr;
}

Clock* Clock::instance() {
    return instance_;
}

Clock::Id Clock::onTick(Handler handler) {
    Id id = nextId_++;
    tickHandlers_.emplace(id, std::move(handler));
    wake();
    return id;
}

Clock::Id Clock::after(double ms, Handler handler) {
    Id id = nextId_++;
    Timer t;
    t.due = now_ + ms / 1000.0;
    t.handler = [h = std::move(handler)](int) { h(); };
    timers_.emplace(id, std::move(t));
    wake();
    return id;
}

Clock::Id Clock::every(double ms, std::function<void(int)> handler) {
    Id id = nextId_++;
    Timer t;
    t.interval = ms / 1000.0;
    t.due = now_ + t.interval;
    t.repeat = true;
    t.handler = std::move(handler);
    timers_.emplace(id, std::move(t));
    wake();
    return id;
}

void Clock::cancel(Id id) {
    tickHandlers_.erase(id);
    timers_.erase(id);
}

bool Clock::isPending(Id id) const {
    return tickHandlers_.count(id) || timers_.count(id);
}

int Clock::repeatCount(Id id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.count;
}

bool Clock::hasWork() const {
    return !tickHandlers_.empty() || !timers_.empty() || (tweens_ && tweens_->active());
}

void Clock::advance(double seconds) {
    if (seconds < 0) seconds = 0;
    now_ += seconds;
    ++ticks_;

    // Timers fire in due order; a long step fires a repeating timer as often
    // as it fell due. Handlers may add or cancel timers while this runs.
    const double epsilon = 1e-9;
    for (;;) {
        Id bestId = 0;
        double bestDue = 0;
        for (const auto& [id, t] : timers_) {
            if (t.due <= now_ + epsilon && (bestId == 0 || t.due < bestDue)) {
                bestId = id;
                bestDue = t.due;
            }
        }
        if (bestId == 0) break;
        auto it = timers_.find(bestId);
        Timer& t = it->second;
        ++t.count;
        int count = t.count;
        auto handler = t.handler;
        if (t.repeat) {
            t.due += t.interval > 0 ? t.interval : 1e-3;
        } else {
            timers_.erase(it);
        }
        handler(count);
    }

    if (tweens_) tweens_->step(seconds);

    // Copy the ids so a handler may remove itself or another one.
    std::vector<Id> ids;
    ids.reserve(tickHandlers_.size());
    for (const auto& kv : tickHandlers_)
        ids.push_back(kv.first);
    for (Id id : ids) {
        auto it = tickHandlers_.find(id);
        if (it == tickHandlers_.end()) continue;
        auto handler = it->second;
        handler();
    }
    emit ticked();
}

void Clock::setRealTime(bool on) {
    realTime_ = on;
    if (on)
        wake();
    else
        frameTimer_.stop();
}

void Clock::wake() {
    if (!realTime_ || frameTimer_.isActive() || !hasWork()) return;
    elapsed_.start();
    frameTimer_.start();
}

void Clock::frame() {
    double dt = elapsed_.restart() / 1000.0;
    // A stalled machine must not make the game jump by seconds at once.
    if (dt > 0.25) dt = 0.25;
    advance(dt);
    if (!hasWork()) frameTimer_.stop();
}

} // namespace engine
