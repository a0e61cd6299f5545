// kalkora-driver: plays the game headless from a scenario, one command a line,
// read from a file or, as the lines arrive, from standard input ("-").
#include "driver.h"

#include "offscreen_screen.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Comes before QApplication because Qt loads its platform plugin and sets up the screens while
    // that object is built.
    useLargeOffscreenScreen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalkora2"));
    QApplication::setFont(QFont(QStringLiteral("Andika")));

    QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kalkora-driver SCRIPT|-\n");
        // Exit code 2 means the scenario could not be read at all, 1 that one of its lines failed.
        return 2;
    }
    // Declared after app so that the game it holds is destroyed first. One driver serves all
    // lines, since they build on each other.
    Driver driver;
    const QString source = args[1];
    int lineNo = 0;
    auto runLine = [&](const QString& line) {
        // Blank and comment lines count too, so the number matches the one in an editor.
        ++lineNo;
        QString error;
        if (!driver.run(line, &error)) {
            std::fprintf(stderr, "%s:%d: %s\n", qPrintable(source), lineNo, qPrintable(error));
            return false;
        }
        return true;
    };
    if (source == QLatin1String("-")) {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!runLine(QString::fromStdString(line))) return 1;
            // Lets a program at the other end of the pipe see the output before it sends its next
            // line.
            std::fflush(stdout);
        }
    } else {
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "%s: cannot open the scenario: %s\n", qPrintable(source),
                         qPrintable(f.errorString()));
            return 2;
        }
        QTextStream in(&f);
        while (!in.atEnd())
            if (!runLine(in.readLine())) return 1;
    }
    return 0;
}
