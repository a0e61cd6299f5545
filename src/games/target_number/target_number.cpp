/*
 * Sets the default level and delay on entry before showing the options card, and on exit takes
 * down listeners, board, quit window and card in that order.
 */
#include "games/target_number/target_number.h"

#include "engine/clip.h"
#include "shell/app.h"

TargetNumber::TargetNumber(App& app) : app_(app), quit_(app) {}

TargetNumber::~TargetNumber() {
    // The points tween's callbacks capture this, so it must not run on after the object.
    if (pointsTween_) app_.tweens().kill(pointsTween_);
}

void TargetNumber::leave() {
    removeListenerOptions2();
    leaveBoard();
    quit_.dismiss();
    if (option2) {
        app_.tweens().killTweensOfTree(option2);
        option2->destroy();
        option2 = nullptr;
    }
}

void TargetNumber::enterScreen() {
    levelNC = 2;
    delaiNumNC = 2;
    addOption2();
}
