#include "games/common/fact_recorder.h"

#include "accounts/fact_store.h"
#include "shell/app.h"

#include <algorithm>

FactRecorder::FactRecorder(App& app) : app_(app) {}

FactRecorder::~FactRecorder() {
    if (nextTick_) app_.clock().cancel(nextTick_);
    QObject::disconnect(afterPaint_);
    writePending();
}

void FactRecorder::questionShown() {
    shownAt_ = app_.clock().now();
}

double FactRecorder::elapsed() const {
    return shownAt_ < 0 ? 0.0 : std::max(0.0, app_.clock().now() - shownAt_);
}

void FactRecorder::answered(const Question& q, const QString& given, bool right) {
    const double seconds = elapsed();
    shownAt_ = -1;
    if (app_.session().isGuest()) return;
    // Who answered and when are taken now: the write may come after a logout.
    pending_.push_back({app_.session().currentUser, facts::factOf(q.facteur1.toInt(), q.facteur2.toInt()),
                        right, seconds, app_.getToday(), given});
    if (nextTick_ || afterPaint_) return;
    nextTick_ = app_.clock().after(0, [this] {
        nextTick_ = 0;
        writeAfterThisFrame();
    });
}

// Runs inside the tick that draws the correction's first frame: with the
// real-time clock that frame is painted once the tick is over (frameReady),
// and the answers are written right after it; a clock driven step by step
// paints nothing of its own, so they are written in the tick.
void FactRecorder::writeAfterThisFrame() {
    engine::Clock& clock = app_.clock();
    if (!clock.realTime()) {
        writePending();
        return;
    }
    afterPaint_ = QObject::connect(&clock, &engine::Clock::frameReady, &clock, [this] {
        QObject::disconnect(afterPaint_);
        afterPaint_ = {};
        writePending();
    });
}

bool FactRecorder::writePending() {
    bool ok = true;
    std::vector<Pending> todo;
    todo.swap(pending_);
    for (const Pending& p : todo)
        ok = facts::recordAnswer(app_.store(), p.account, p.fact, p.right, p.seconds, p.date, p.given) && ok;
    return ok;
}
