#include "shell/startup.h"

#include "engine/stage.h"
#include "games/register_games.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

std::unique_ptr<App> startGame(bool fullScreen, const std::function<void(App&)>& beforeStart) {
    QApplication::setApplicationName(QStringLiteral("kalkora2"));
    QApplication::setOrganizationName(QStringLiteral("kalkora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kalkora 2"));
    QApplication::setFont(QFont(QStringLiteral("Andika")));

    AppOptions options;
    options.size =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1366, 768);
    options.fullScreen = fullScreen;
    auto game = std::make_unique<App>(options);
    registerGames(*game);
    if (beforeStart) beforeStart(*game);
    game->stage().setWindowTitle(QStringLiteral("Kalkora 2"));
    // Shown before start-up so that the game lays itself out from the real window size.
    if (options.fullScreen)
        game->stage().showFullScreen();
    else
        game->stage().show();
    QCoreApplication::processEvents();
    game->start();
    return game;
}
