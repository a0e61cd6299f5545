#pragma once

#include "accounts/fact_record.h"
#include "engine/clock.h"
#include "games/common/question.h"

#include <QMetaObject>
#include <QString>

#include <vector>

class App;

// Keeps the logged-in pupil's record of the facts he is asked: each answer
// with whether it was right and how long it took. A guest records nothing.
// Shared by the games through app.shared<FactRecorder>().
//
// An answer is written once the next frame, the one that shows its
// correction, has been painted: the write ends in an fsync, which a slow disk
// makes last tens of milliseconds, and the correction must not wait for it.
// The write itself is the same (the GUI thread, one transaction, a failure
// said through the store's writeFailed), only later by one frame.
class FactRecorder {
  public:
    explicit FactRecorder(App& app);
    ~FactRecorder(); // writes what is still waiting

    // A question is on screen from now on.
    void questionShown();
    // Its answer was marked; `given` is what the pupil typed.
    void answered(const Question& q, const QString& given, bool right);

    // Seconds from the last questionShown to now; 0 before any.
    double elapsed() const;

    // Writes at once the answers still waiting for their frame; false when
    // one of them could not be written.
    bool writePending();
    bool hasPending() const { return !pending_.empty(); }

  private:
    struct Pending {
        QString account;
        facts::Fact fact;
        bool right = false;
        double seconds = 0;
        QString date, given;
    };
    void writeAfterThisFrame();

    App& app_;
    double shownAt_ = -1;
    std::vector<Pending> pending_;
    engine::Clock::Id nextTick_ = 0;
    QMetaObject::Connection afterPaint_;
};
