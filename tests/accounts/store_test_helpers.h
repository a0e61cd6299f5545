#pragma once

// Small helpers shared by the store tests: raw file access and ways to make a write fail
// that also work when the tests run as root (where file permissions stop nothing).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace store_test {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Another connection holding the write lock, as a second copy of the game in the middle of a
// write would.
class WriteLock {
  public:
    explicit WriteLock(const QString& databaseFile) {
        if (sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) == SQLITE_OK)
            held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() { release(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return held_; }
    void release() {
        if (db_) {
            if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
            held_ = false;
        }
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// A full disk, as far as this process is concerned: files may not grow past `bytes`.
// The kernel enforces the limit for root too.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

} // namespace store_test
