/*
 * Runs the registered benchmarks under one Qt application, calling useLargeOffscreenScreen before
 * QApplication exists, and returns 1 on unrecognised arguments.
 */
#include "offscreen_screen.h"

#include <QApplication>
#include <QFont>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    useLargeOffscreenScreen();
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Andika")));
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
