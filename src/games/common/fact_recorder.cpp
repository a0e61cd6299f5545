/*
 * Times the question on screen with the app's clock and, once its answer is marked, hands the
 * result to the fact store for a logged-in pupil.
 */
#include "games/common/fact_recorder.h"

#include "accounts/fact_store.h"
#include "shell/app.h"

#include <algorithm>

FactRecorder::FactRecorder(App& app) : app_(app) {}

void FactRecorder::questionShown() {
    shownAt_ = app_.clock().now();
}

double FactRecorder::elapsed() const {
    return shownAt_ < 0 ? 0.0 : std::max(0.0, app_.clock().now() - shownAt_);
}

void FactRecorder::answered(const Question& q, const QString& given, bool right) {
    const double seconds = elapsed();
    // Cleared before the guest test, so a second answer without a new questionShown() counts 0
    // seconds.
    shownAt_ = -1;
    if (app_.session().isGuest()) return;
    const facts::Fact f = facts::factOf(q.facteur1.toInt(), q.facteur2.toInt());
    facts::recordAnswer(app_.store(), app_.session().currentUser, f, right, seconds, app_.getToday(), given);
}
