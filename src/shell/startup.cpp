/*
 * Brings the game up in a fixed order: names and font, options, the App, the caller's hooks, the
 * window, then start(). Each hook is optional and runs at its own point in that sequence.
 */
#include "shell/startup.h"

#include "engine/stage.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

std::unique_ptr<App> startGame(const StartOptions& start) {
    QApplication::setApplicationName(QStringLiteral("kalkora2"));
    QApplication::setOrganizationName(QStringLiteral("kalkora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kalkora 2"));
    QApplication::setFont(QFont(QStringLiteral("Andika")));

    AppOptions options;
    options.size =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1366, 768);
    // A requested size counts only in a window; full screen keeps the primary screen's size, or
    // 1366 x 768 when there is none.
    if (!start.fullScreen && start.windowSize) options.size = *start.windowSize;
    options.fullScreen = start.fullScreen;
    auto game = std::make_unique<App>(options);
    if (start.addGames) start.addGames(*game);
    if (start.beforeStart) start.beforeStart(*game);
    game->stage().setWindowTitle(QStringLiteral("Kalkora 2"));
    if (start.windowAt) game->stage().move(*start.windowAt);
    if (start.beforeShow) start.beforeShow(game->stage());
    // Shown before start-up so that the game lays itself out from the real window size.
    if (options.fullScreen)
        game->stage().showFullScreen();
    else
        game->stage().show();
    // Delivers the pending show and resize events, so that start() sees their effect.
    QCoreApplication::processEvents();
    game->start();
    return game;
}
