#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace offscreen_detail {

inline constexpr char kScreens[] =
    "{\"screens\": [{\"name\": \"stage\", \"x\": 0, \"y\": 0, \"width\": 3840, \"height\": 2400, "
    "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
inline constexpr char kPrefix[] = "offscreen:configfile=";
inline constexpr char kOwnFd[] = "offscreen:configfile=/proc/self/fd/";

// Earlier builds wrote the screen to /tmp/kalkora-offscreen-PID.json and left
// it there when killed; clear those whose process is gone.
inline void removeFilesOfDeadProcesses() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it("/tmp", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string head = "kalkora-offscreen-", tail = ".json";
        if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = pid_t(std::stol(digits));
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove(it->path(), ec), ec.clear();
    }
}

} // namespace offscreen_detail

// Headless runs use Qt's offscreen platform, whose screen is 800 x 800 by
// default: touch points beyond it find no window. Give it a screen large
// enough for every stage size we test (2560 x 1600 and more). On Linux the
// description lives in an anonymous memory file that goes with the process,
// however it ends, so a killed run leaves nothing in the temporary folder.
inline void useLargeOffscreenScreen() {
    using namespace offscreen_detail;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A value inherited from a parent run names the parent's own memory file,
    // which this process does not have: it gets its own.
    if (!platform.isEmpty() && platform != "offscreen" && !platform.startsWith(kOwnFd)) return;
    removeFilesOfDeadProcesses();
#ifdef __linux__
    const int fd = ::memfd_create("kalkora-offscreen", MFD_CLOEXEC);
    if (fd >= 0) {
        const size_t size = sizeof(kScreens) - 1;
        if (::write(fd, kScreens, size) == ssize_t(size)) {
            qputenv("QT_QPA_PLATFORM", QByteArray(kOwnFd) + QByteArray::number(fd));
            return; // kept open for the life of the process: Qt reads it when the application starts
        }
        ::close(fd);
    }
#endif
    static std::string file = "/tmp/kalkora-offscreen-" + std::to_string(::getpid()) + ".json";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(kScreens, f);
        std::fclose(f);
        qputenv("QT_QPA_PLATFORM", QByteArray(kPrefix) + file.c_str());
        static struct Cleanup {
            ~Cleanup() { std::remove(file.c_str()); }
        } cleanup;
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
