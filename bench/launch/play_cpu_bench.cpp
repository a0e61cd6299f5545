// CPU of the real game in a real X window (Xvfb) during play, each game
// reached through the menu as a pupil reaches it (kalkora-bench-game --play),
// against TuxMath's comets game (its demonstration, which plays the comets
// game by itself) where TuxMath is installed, on the same two cores, the two
// alternated run by run. CPU is every thread's, from the scheduler's own
// count, over 10 s. The Dominoes drag moves the real X pointer at 60 Hz
// through the XTest extension, so that the motion reaches the game as a
// mouse's does (the X server, Qt's event thread, the event loop).
//   kalkora_play_cpu_bench [--game NAME]... [--runs N] [--cores LIST]
//                          [--size WxH] [--no-peer] [--longest-frame] [--exe PATH]
// --perf DIR: records a profile of each game run there (perf, cpu-clock).
// --exe: another build of kalkora-bench-game (to compare before and after).
// --longest-frame: also the longest time the game's GUI thread spent on one
// event (a frame's tick and paint) during the 10 s, with its budget.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr const char* kPeer = "/usr/games/tuxmath";
constexpr double kSeconds = 10.0;
QString g_exe = QStringLiteral(KALKORA_BENCH_GAME);

struct GameInfo {
    const char* name;
    const char* title;
    double budget; // ratio to the comets game
};
const GameInfo kGames[] = {
    {"quiz", "Tables quiz question", 0.7},
    {"target", "Target number grid, points falling", 1.0},
    {"dominoes", "Dominoes drag at 60 Hz", 1.0},
    {"duel", "Duel question", 0.7},
    {"duel-bonus", "Duel with bonuses question", 0.7},
    {"space", "Space race, ships jumping", 1.0},
};
constexpr double kFrameBudgetMs = 8.0;

// CPU time of every thread of the process in seconds (/proc/PID/task/*/schedstat,
// nanoseconds), rather than clock ticks of 10 ms.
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

// Context switches of every thread (how often the process woke up, give or take).
qint64 wakeUps(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    qint64 total = 0;
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

int startXvfb(QProcess& xvfb, const QString& cores, const QString& size) {
    xvfb.start(QStringLiteral("taskset"),
               {QStringLiteral("-c"), cores, QStringLiteral("Xvfb"), QStringLiteral("-displayfd"),
                QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                size + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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

// Reads lines of the game's standard output until one starts with `prefix`.
QByteArray waitForLine(QProcess& p, const QByteArray& prefix, QByteArray& pending, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl);
            pending.remove(0, nl + 1);
            if (line.startsWith(prefix)) return line;
        }
        if (p.state() == QProcess::NotRunning) return {};
        p.waitForReadyRead(200);
        pending += p.readAllStandardOutput();
    }
    return {};
}

// Sleeps the measure's length; while `drag` is set, holds the real pointer's
// button on the domino and moves it round a circle at 60 Hz.
void spend(double seconds, Display* x, const QPoint* drag) {
    QElapsedTimer t;
    t.start();
    if (!drag || !x) {
        QThread::usleep(qint64(seconds * 1e6));
        return;
    }
    const qint64 periodNs = 1000000000 / 60;
    for (qint64 n = 1;; ++n) {
        const double a = n * 2 * M_PI / 120.0; // one turn in 2 s
        XTestFakeMotionEvent(x, -1, drag->x() + int(std::lround(120 * std::sin(a))),
                             drag->y() - 120 + int(std::lround(120 * std::cos(a))), CurrentTime);
        XFlush(x);
        const qint64 next = n * periodNs;
        if (next > qint64(seconds * 1e9)) break;
        const qint64 now = t.nsecsElapsed();
        if (next > now) QThread::usleep((next - now) / 1000);
    }
}

struct Run {
    double share = -1; // % of one core
    double longestMs = -1;
    double wakeUpsPerSecond = -1;
    QByteArray longestWhat;
};
QString g_perfDir; // --perf DIR: a profile of each game run (perf record, cpu-clock)

// One measured run of the game (game != null) or of the comets game.
Run measure(const GameInfo* game, int display, const QString& cores, const QString& size, bool longest) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QStringLiteral(":%1").arg(display));
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("HOME", home.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QStringList args{QStringLiteral("-c"), cores};
    if (game) {
        args << g_exe << QStringLiteral("-qwindowgeometry") << size << QStringLiteral("--play")
             << QString::fromLatin1(game->name);
        if (longest) args << QStringLiteral("--longest-event");
    } else {
        args << QString::fromLatin1(kPeer) << QStringLiteral("--demo") << QStringLiteral("--nosound")
             << QStringLiteral("--fullscreen");
    }
    p.start(QStringLiteral("taskset"), args);
    if (!p.waitForStarted(10000)) return {};

    Display* x = nullptr;
    QPoint dragAt;
    bool dragging = false;
    QByteArray pending;
    if (game) {
        if (!std::strcmp(game->name, "dominoes")) {
            const QList<QByteArray> f = waitForLine(p, "drag ", pending, 30000).split(' ');
            if (f.size() == 3) {
                dragAt = QPoint(f[1].toInt(), f[2].toInt());
                x = XOpenDisplay(qPrintable(QStringLiteral(":%1").arg(display)));
            }
            if (!x) {
                std::fprintf(stderr, "no domino to drag, or no X connection\n");
                p.kill();
                p.waitForFinished(5000);
                return {};
            }
        }
        if (waitForLine(p, "ready", pending, 30000).isEmpty()) {
            std::fprintf(stderr, "the game did not reach %s\n", game->name);
            p.kill();
            p.waitForFinished(5000);
            return {};
        }
        if (x) {
            XTestFakeMotionEvent(x, -1, dragAt.x(), dragAt.y(), CurrentTime);
            XTestFakeButtonEvent(x, 1, True, CurrentTime);
            XFlush(x);
            dragging = true;
        }
        QThread::msleep(500);
    } else {
        QThread::sleep(8); // the title screen's music-less start and the demonstration's first wave
    }
    if (longest) {
        p.write("start\n");
        p.waitForBytesWritten(1000);
    }
    QProcess perf;
    if (game && !g_perfDir.isEmpty()) {
        perf.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        perf.start(QStringLiteral("perf"),
                   {QStringLiteral("record"), QStringLiteral("-q"), QStringLiteral("-e"),
                    QStringLiteral("cpu-clock"), QStringLiteral("-F"), QStringLiteral("4000"),
                    QStringLiteral("-g"), QStringLiteral("-p"), QString::number(p.processId()),
                    QStringLiteral("-o"),
                    QDir(g_perfDir).filePath(QString::fromLatin1(game->name) + QStringLiteral(".data")),
                    QStringLiteral("--"), QStringLiteral("sleep"), QString::number(kSeconds)});
        perf.waitForStarted(5000);
    }
    const double c0 = cpuSeconds(p.processId());
    const qint64 w0 = wakeUps(p.processId());
    QElapsedTimer t;
    t.start();
    spend(kSeconds, x, dragging ? &dragAt : nullptr);
    const double c1 = cpuSeconds(p.processId());
    const qint64 w1 = wakeUps(p.processId());
    const double wall = t.nsecsElapsed() / 1e9;
    if (perf.state() != QProcess::NotRunning) perf.waitForFinished(20000);
    Run r;
    r.wakeUpsPerSecond = (w1 - w0) / wall;
    if (longest) {
        p.write("report\n");
        p.waitForBytesWritten(1000);
        const QByteArray line = waitForLine(p, "longest ", pending, 5000);
        if (!line.isEmpty()) {
            r.longestMs = line.mid(8).split(' ').value(0).toDouble();
            r.longestWhat = line.mid(line.indexOf('(') + 1).chopped(1);
        }
    }
    if (x) {
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XFlush(x);
        XCloseDisplay(x);
    }
    p.kill();
    p.waitForFinished(5000);
    if (c0 < 0 || c1 < 0) {
        std::fprintf(stderr, "the process stopped during the measure\n");
        return {};
    }
    r.share = 100.0 * (c1 - c0) / wall;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString cores = QStringLiteral("2,3");
    QString size = QStringLiteral("1366x768");
    bool peer = QFileInfo::exists(QString::fromLatin1(kPeer));
    bool longest = false;
    std::vector<const GameInfo*> games;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        const bool hasValue = i + 1 < a.size();
        if (a[i] == QLatin1String("--runs") && hasValue)
            runs = std::max(1, a[++i].toInt());
        else if (a[i] == QLatin1String("--cores") && hasValue)
            cores = a[++i];
        else if (a[i] == QLatin1String("--size") && hasValue)
            size = a[++i];
        else if (a[i] == QLatin1String("--perf") && hasValue)
            g_perfDir = a[++i];
        else if (a[i] == QLatin1String("--exe") && hasValue)
            g_exe = a[++i];
        else if (a[i] == QLatin1String("--no-peer"))
            peer = false;
        else if (a[i] == QLatin1String("--longest-frame"))
            longest = true;
        else if (a[i] == QLatin1String("--game") && hasValue) {
            const QString name = a[++i];
            auto it = std::find_if(std::begin(kGames), std::end(kGames),
                                   [&](const GameInfo& g) { return name == QLatin1String(g.name); });
            if (it == std::end(kGames)) {
                std::fprintf(stderr, "unknown game %s\n", qPrintable(name));
                return 2;
            }
            games.push_back(&*it);
        } else {
            std::fprintf(stderr, "usage: kalkora_play_cpu_bench [--game NAME]... [--runs N] [--cores LIST] "
                                 "[--size WxH] [--no-peer] [--longest-frame] [--exe PATH] [--perf DIR]\n");
            return 2;
        }
    }
    if (games.empty())
        for (const GameInfo& g : kGames)
            games.push_back(&g);

    QProcess xvfb;
    const int display = startXvfb(xvfb, cores, size);
    if (display < 0) {
        std::fprintf(stderr, "Xvfb did not start (is it installed?)\n");
        return 1;
    }
    std::printf("real process under Xvfb at %s, every thread's CPU over %.0f s, cores %s (taskset), "
                "%d runs, load average %s at the start\n",
                qPrintable(size), kSeconds, qPrintable(cores), runs, qPrintable(loadAverage()));
    if (!peer)
        std::printf("no comets game to compare with (%s not installed, or --no-peer): the game's own "
                    "figure only\n",
                    kPeer);
    int failures = 0;
    for (const GameInfo* g : games) {
        std::vector<double> own, other, longestMs;
        for (int i = 0; i < runs; ++i) {
            const Run r = measure(g, display, cores, size, longest);
            if (r.share < 0) return 1;
            own.push_back(r.share);
            if (r.longestMs >= 0) longestMs.push_back(r.longestMs);
            std::printf("  %s run %d: %.2f %% (%.0f wake-ups/s)", g->name, i + 1, r.share,
                        r.wakeUpsPerSecond);
            if (r.longestMs >= 0)
                std::printf(", longest event %.2f ms (%s)", r.longestMs, r.longestWhat.constData());
            if (peer) {
                Run c = measure(nullptr, display, cores, size, false);
                if (c.share >= 0 && c.share < 0.1) {
                    // Seen once: the comets game stalled at its start and spent nothing.
                    std::printf(" [comets game idle at %.2f %%, measured again]", c.share);
                    c = measure(nullptr, display, cores, size, false);
                }
                if (c.share < 0) return 1;
                other.push_back(c.share);
                std::printf("; comets %.2f %%", c.share);
            }
            std::printf(" (load average %s)\n", qPrintable(loadAverage()));
            std::fflush(stdout);
        }
        std::printf("%s: median %.2f %% of one core", g->title, median(own));
        if (peer) {
            const double ratio = median(own) / median(other);
            const bool holds = ratio <= g->budget;
            failures += !holds;
            std::printf(", comets game %.2f %%, ratio %.2f (budget <= %.1f: %s)", median(other), ratio,
                        g->budget, holds ? "holds" : "DOES NOT HOLD");
        } else {
            std::printf(" (budget: ratio <= %.1f to TuxMath's comets game, not measured here)", g->budget);
        }
        std::printf("\n");
        if (!longestMs.empty()) {
            const double worst = *std::max_element(longestMs.begin(), longestMs.end());
            const bool holds = worst <= kFrameBudgetMs;
            failures += !holds;
            std::printf("%s: longest event at %s %.2f ms over all runs (budget <= %.0f ms: %s)\n", g->title,
                        qPrintable(size), worst, kFrameBudgetMs, holds ? "holds" : "DOES NOT HOLD");
        }
        std::fflush(stdout);
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return failures ? 3 : 0;
}
