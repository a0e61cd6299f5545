// Measures of the real executable under the offscreen platform:
// - launch to first painted main menu (the benchmarks' build of the game,
//   kalkora-bench-game --first-frame-exit, leaves after its first paint),
//   median of several runs;
// - CPU time of an idle main menu over 10 s, and its resident memory.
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

// Points the game's data folder at the given directory. All the launches and the idle run get the
// same one, so only the first launch finds it empty.
QProcessEnvironment gameEnv(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", home);
    return env;
}

// utime + stime in seconds, and VmRSS in MB, from /proc.
bool readProc(qint64 pid, double* cpu, double* rssMb) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    QByteArray s = stat.readAll();
    // The process name sits in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last one. With "42 (a b) S 1 ...", close is 7 and the text from 9 starts at
    // "S", field 3; f[0] is field 3, hence f[11] is field 14.
    int close = s.lastIndexOf(')');
    QList<QByteArray> f = s.mid(close + 2).split(' ');
    const double tick = double(sysconf(_SC_CLK_TCK));
    *cpu = (f[11].toLongLong() + f[12].toLongLong()) / tick; // fields 14 and 15
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    // "VmRSS:   51200 kB" gives 51200 / 1024 = 50 MB. Without such a line *rssMb keeps its former
    // value.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) *rssMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = {QStringLiteral("-qwindowgeometry"), QStringLiteral("1366x768")};
    QTemporaryDir home;

    const int runs = 9;
    std::vector<double> wall;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessEnvironment(gameEnv(home.path()));
        QElapsedTimer t;
        // Started before the process, so the figure includes its creation and, through
        // waitForFinished, its exit.
        t.start();
        p.start(QStringLiteral(KALKORA_BENCH_GAME), args + QStringList{QStringLiteral("--first-frame-exit")});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            std::fprintf(stderr, "kalkora did not report a first frame: %s\n",
                         p.readAllStandardError().constData());
            return 1;
        }
        wall.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::printf("launch to first painted main menu (process start to exit after the first paint), %d runs:\n",
                runs);
    // Nine sorted runs put the median at index 4; an even count would take the upper of the two
    // middle values.
    std::printf("  median %.1f ms, min %.1f ms, max %.1f ms (budget <= 100 ms: %s)\n", wall[runs / 2],
                wall.front(), wall.back(), wall[runs / 2] <= 100 ? "holds" : "DOES NOT HOLD");

    QProcess idle;
    idle.setProcessEnvironment(gameEnv(home.path()));
    idle.start(QStringLiteral(KALKORA_BENCH_GAME), args);
    if (!idle.waitForStarted(10000)) return 1;
    QThread::sleep(2); // start-up and the first frames
    double cpu0 = 0, cpu1 = 0, rss = 0;
    if (!readProc(idle.processId(), &cpu0, &rss)) return 1;
    QElapsedTimer t;
    t.start();
    QThread::sleep(10);
    if (!readProc(idle.processId(), &cpu1, &rss)) return 1;
    // The sleep may overrun, so the share is taken over the time measured.
    double seconds = t.nsecsElapsed() / 1e9;
    const double idleShare = 100.0 * (cpu1 - cpu0) / seconds;
    // Exact equality works because equal tick counts divide to equal doubles. At 100 ticks a
    // second, a single tick (0.01 s, about 0.1 %) already breaks the budget.
    std::printf("idle main menu: %.3f s of CPU over %.1f s = %.2f %% of one core (budget 0 %%: %s)\n",
                cpu1 - cpu0, seconds, idleShare, cpu1 == cpu0 ? "holds" : "DOES NOT HOLD");
    std::printf("resident memory on the main menu: %.1f MB (budget <= 60 MB: %s)\n", rss,
                rss <= 60 ? "holds" : "DOES NOT HOLD");
    idle.kill();
    idle.waitForFinished(5000);
    // A missed budget is only printed; status 1 means a measure could not be made.
    return 0;
}
