#include "games/solo/target_number.h"

#include "shell/app.h"

TargetNumber::TargetNumber(App& app) : app_(app) {}

void TargetNumber::enterScreen() {
    // The game comes with its own change; until then it leads back to the menu.
    app_.gotoScreen(2);
}
