// CPU of the real executable in a real X window (Xvfb) while a Tables quiz
// question runs with its time bar shrinking: the game starts straight into a
// quiz with 20 s a question (KALKORA_START_QUIZ), and the process's CPU time
// is read from /proc over 10 s of the first question. Median of several runs.
//   kalkora_quiz_cpu_bench [RUNS]        (KALKORA_NODE_CACHE_OFF=1 to compare)
#include <QCoreApplication>
#include <QDir>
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

// CPU time of every thread of the process in nanoseconds (the scheduler's
// own count, /proc/PID/task/*/schedstat), rather than clock ticks of 10 ms
// that make a 10 s window read in steps of 0.1 %.
double cpuSeconds(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (!tasks.exists()) return -1;
    double total = 0;
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!stat.open(QIODevice::ReadOnly)) continue; // a thread that just ended
        total += stat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return total;
}

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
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
        std::printf("  run %d: %.2f %% of one core (load average %s)\n", i + 1, shares.back(),
                    qPrintable(loadAverage()));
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
