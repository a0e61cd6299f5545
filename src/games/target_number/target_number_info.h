#pragma once

#include "ui/game_info.h"

// How the menu shows this game; handed to the App with the game.
GameInfo targetNumberInfo();
