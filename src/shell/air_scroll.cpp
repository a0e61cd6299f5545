#include "shell/air_scroll.h"

#include "shell/app.h"

AIRScroll::AIRScroll(App& app) : app_(app) {}
