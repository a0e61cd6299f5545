#include "shell/side_panel.h"

#include "shell/app.h"

SidePanel::SidePanel(App& app) : app_(app) {}

void SidePanel::openPanneauL() {}

void SidePanel::openMenuProfil() {}
