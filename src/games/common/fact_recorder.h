#pragma once

#include "games/common/question.h"

#include <QString>

class App;

// Keeps the logged-in pupil's record of the facts he is asked: each answer
// with whether it was right and how long it took. A guest records nothing.
// Shared by the games through app.shared<FactRecorder>().
class FactRecorder {
  public:
    explicit FactRecorder(App& app);

    // A question is on screen from now on.
    void questionShown();
    // Its answer was marked; `given` is what the pupil typed.
    void answered(const Question& q, const QString& given, bool right);

    // Seconds from the last questionShown to now; 0 before any.
    double elapsed() const;

  private:
    App& app_;
    double shownAt_ = -1;
};
