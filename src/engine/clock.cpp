#include "engine/clock.h"

#include "engine/tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Clock* Clock::instance_ = nullptr;

Clock::Clock(QObject* parent) : QObject(parent) {
    instance_ = this;
    // Each tick plans the next one; a wait like the last keeps the timer as it
    // runs rather than stopping and starting it again.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] {
        frame();
        // A catch-up before input shows nothing yet: the input's own changes follow.
        emit frameReady();
    });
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

int Clock::nextFrameMs() const {
    if (!tickHandlers_.empty()) return kFrameMs;
    double quiet = kMaxQuietMs / 1000.0;
    for (const auto& [id, t] : timers_)
        quiet = std::min(quiet, t.due - now_);
    if (tweens_) quiet = tweens_->quietFor(quiet);
    const int ms = int(std::ceil(quiet * 1000 - 1e-6));
    return std::clamp(ms, kFrameMs, kMaxQuietMs);
}

void Clock::wake() {
    if (!realTime_ || !hasWork()) return;
    if (!frameTimer_.isActive()) {
        elapsed_.start();
        frameTimer_.start(kFrameMs);
        return;
    }
    // Something new may move at once: a long wait ends one frame after the last tick.
    if (frameTimer_.interval() > kFrameMs) frameTimer_.start(std::max(0, kFrameMs - int(elapsed_.elapsed())));
}

void Clock::catchUp() {
    if (realTime_ && frameTimer_.isActive() && frameTimer_.interval() > kFrameMs && elapsed_.elapsed() >= 1)
        frame();
}

void Clock::frame() {
    // Nanoseconds: whole milliseconds would drop up to one a tick, and game time would fall behind.
    double dt = elapsed_.nsecsElapsed() / 1e9;
    elapsed_.start();
    // A stalled machine must not make the game jump by seconds at once.
    if (dt > 0.25) dt = 0.25;
    advance(dt);
    if (!hasWork()) {
        frameTimer_.stop();
        return;
    }
    const int next = nextFrameMs();
    if (!frameTimer_.isActive() || frameTimer_.interval() != next) frameTimer_.start(next);
}

} // namespace engine
