#pragma once

#include "shell/app.h"

#include <functional>
#include <memory>

// Builds the game as the installed program runs it, once QApplication exists:
// the application's names and font, the App with every game registered, its
// window shown (full screen or at the size asked for), then start-up run. The
// game's own main and the benchmarks' main both start through here, so that
// what is measured is what a pupil runs.
// `beforeStart` runs once the games are registered, before start-up reads the store.
std::unique_ptr<App> startGame(bool fullScreen, const std::function<void(App&)>& beforeStart = {});
