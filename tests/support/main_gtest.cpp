/*
 * Runs all the linked GoogleTest cases under one QApplication. The offscreen screen is set up
 * first because Qt reads QT_QPA_PLATFORM when the application is constructed.
 */
#include "offscreen_screen.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    useLargeOffscreenScreen();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Andika")));
    return RUN_ALL_TESTS();
}
