// CPU of the real executable in a real X window (Xvfb) while a Tables quiz
// question runs with its time bar shrinking: the game starts straight into a
// quiz with 20 s a question (KALKORA_START_QUIZ), and the process's CPU time
// is read from /proc over 10 s of the first question. Median of several runs.
//   kalkora_quiz_cpu_bench [RUNS]        (KALKORA_NODE_CACHE_OFF=1 to compare)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
    return (f[11].toLongLong() + f[12].toLongLong()) / double(sysconf(_SC_CLK_TCK)); // utime + stime
}

// Starts Xvfb on a free display and returns its number (-1 on failure).
int startXvfb(QProcess& xvfb) {
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000)) return -1;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains('\n') && t.elapsed() < 10000) {
        xvfb.waitForReadyRead(500);
        out += xvfb.readAllStandardOutput();
    }
    bool ok = false;
    const int display = out.trimmed().toInt(&ok);
    return ok ? display : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QProcess xvfb;
    const int display = startXvfb(xvfb);
    if (display < 0) {
        std::fprintf(stderr, "Xvfb did not start (is it installed?)\n");
        return 1;
    }
    std::vector<double> shares;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", QStringLiteral(":%1").arg(display));
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("KALKORA_START_QUIZ", "1");
        QProcess game;
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(QStringLiteral(KALKORA_EXE),
                   {QStringLiteral("-qwindowgeometry"), QStringLiteral("1366x768")});
        if (!game.waitForStarted(10000)) {
            std::fprintf(stderr, "kalkora did not start\n");
            return 1;
        }
        QThread::sleep(3); // start-up and the quiz's opening; the question runs from here
        const double c0 = cpuSeconds(game.processId());
        QElapsedTimer t;
        t.start();
        QThread::sleep(10);
        const double c1 = cpuSeconds(game.processId());
        const double wall = t.nsecsElapsed() / 1e9;
        game.kill();
        game.waitForFinished(5000);
        if (c0 < 0 || c1 < 0) {
            std::fprintf(stderr, "kalkora stopped during the measure\n");
            return 1;
        }
        shares.push_back(100.0 * (c1 - c0) / wall);
        std::printf("  run %d: %.2f %% of one core\n", i + 1, shares.back());
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    std::sort(shares.begin(), shares.end());
    std::printf(
        "Tables quiz question under Xvfb at 1366x768, 20 s delay, %d runs: median %.2f %% of one core "
        "(min %.2f, max %.2f)\n",
        runs, shares[shares.size() / 2], shares.front(), shares.back());
    return 0;
}
