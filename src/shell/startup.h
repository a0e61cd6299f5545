#pragma once

#include "shell/app.h"

#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

struct StartOptions {
    bool fullScreen = true;
    // The window's size when not full screen (the screen's size when not given) and its place.
    std::optional<QSize> windowSize;
    std::optional<QPoint> windowAt;
    // Registers the games with the App: the shell names none of them, the
    // program that starts it does (registerGames).
    std::function<void(App&)> addGames;
    // Runs once the games are registered, before start-up reads the store.
    std::function<void(App&)> beforeStart;
    // Runs on the window once it is placed, before it is shown.
    std::function<void(QWidget&)> beforeShow;
};

// Builds the game as the installed program runs it, once QApplication exists:
// the application's names and font, the App with the games addGames registers,
// its window shown (full screen or at the size asked for), then start-up run. The
// game's own main and the benchmarks' main both start through here, so that
// what is measured is what a pupil runs.
std::unique_ptr<App> startGame(const StartOptions& start);
