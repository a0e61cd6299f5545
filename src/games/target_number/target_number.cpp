#include "games/target_number/target_number.h"

#include "engine/clip.h"
#include "shell/app.h"

TargetNumber::TargetNumber(App& app) : app_(app) {}

TargetNumber::~TargetNumber() {
    if (pointsTick_) app_.clock().cancel(pointsTick_);
}

void TargetNumber::leave() {
    removeListenerOptions2();
    leaveBoard();
    for (QPointer<engine::Clip>* piece : {&option2, &fenExit, &fenExit_, &shadeExit_}) {
        if (!*piece) continue;
        app_.tweens().killTweensOfTree(*piece);
        (*piece)->destroy();
        *piece = nullptr;
    }
}

void TargetNumber::enterScreen() {
    levelNC = 2;
    delaiNumNC = 2;
    addOption2();
}
