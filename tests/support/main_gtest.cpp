#include "offscreen_screen.h"

#include "games/register_games.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    useLargeOffscreenScreen();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Andika")));
    // The results records' reader is tested on its own too, without an App.
    describeGames();
    return RUN_ALL_TESTS();
}
