// The driver as a process: killed in the middle of a run, it leaves nothing
// of its own in the temporary folder.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QStringList leftovers(qint64 pid) {
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("*kalkora-offscreen*%1*").arg(pid)}, QDir::Files | QDir::Hidden);
}

} // namespace

// Touch points beyond Qt's default 800 x 800 offscreen screen must find the
// window: the large screen is in place in the test process itself.
TEST(OffscreenScreen, IsLargeEnoughForEveryStageSize) {
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    EXPECT_GE(g.width(), 2560);
    EXPECT_GE(g.height(), 1600);
}

TEST(DriverProcess, KilledMidRunLeavesNoFileBehind) {
    // The driver is built beside the tests, or one folder up.
    const QDir here(QCoreApplication::applicationDirPath());
    QString driver = here.filePath(QStringLiteral("kalkora-driver"));
    if (!QFileInfo(driver).isExecutable()) driver = here.filePath(QStringLiteral("../kalkora-driver"));
    ASSERT_TRUE(QFileInfo(driver).isExecutable())
        << "build the kalkora-driver target: " << qPrintable(driver);
    QProcess p;
    p.setProgram(driver);
    p.setArguments({QStringLiteral("-")});
    // As a run from a shell starts it, not with this process's own screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForStarted(10000));
    // Once it answers, it has made its screen and started the game.
    p.write("screen 2560x1600\nstart\ntap menu.bt01\nwait 1\ntree -\n");
    p.waitForBytesWritten(10000);
    QByteArray out;
    while (!out.contains('\n') && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    ASSERT_TRUE(out.contains("option1")) << out.left(200).constData() << p.readAllStandardError().constData();

    const qint64 pid = p.processId();
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(leftovers(pid).isEmpty()) << qPrintable(leftovers(pid).join(' '));
}
