/*
 * Binds the App by reference, so the App must outlive this object.
 */
#include "games/solo/rules_pages.h"

#include "shell/app.h"

RulesPages::RulesPages(App& app) : app_(app) {}
