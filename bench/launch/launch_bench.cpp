// Launch to first painted frame of the real game: starts `kalkora` under the
// offscreen platform with KALKORA_FIRST_FRAME_EXIT=1, which makes it print the
// time of its first painted frame and quit; reports the median of the runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = 9;
    std::vector<double> wall;
    QTemporaryDir home;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KALKORA_FIRST_FRAME_EXIT", "1");
        env.insert("XDG_DATA_HOME", home.path());
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(KALKORA_EXE), {QStringLiteral("-qwindowgeometry"), QStringLiteral("1366x768")});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            std::fprintf(stderr, "kalkora did not report a first frame: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        wall.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::printf("launch to first painted frame (process start to exit after the first paint), %d runs:\n", runs);
    std::printf("  median %.1f ms, min %.1f ms, max %.1f ms\n", wall[runs / 2], wall.front(), wall.back());
    return 0;
}
