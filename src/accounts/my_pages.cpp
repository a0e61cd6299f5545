#include "accounts/my_pages.h"

#include "shell/app.h"

MyPages::MyPages(App& app) : app_(app) {}

void MyPages::afficheMesScores() {}

void MyPages::afficheMesBadges() {}
