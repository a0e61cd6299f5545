#include "games/target_number/target_number.h"

#include "shell/app.h"

TargetNumber::TargetNumber(App& app) : app_(app) {}

TargetNumber::~TargetNumber() {
    if (pointsTick_) app_.clock().cancel(pointsTick_);
}

void TargetNumber::enterScreen() {
    app_.levelNC = 2;
    app_.delaiNumNC = 2;
    addOption2();
}
