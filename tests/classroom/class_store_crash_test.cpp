// The class under a copy of the game killed while it collects: every result it said was taken
// is still there, and each result lands with its place in the order, never one without the other.

#include "classroom/class_store.h"
#include "classroom/importer.h"
#include "engine/key_value_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

// The child writes an index to the pipe only after that result was reported as taken, so the last
// index the parent reads is a lower bound on what must be on disk after the kill.
TEST(ClassStoreCrash, AKilledCollectorLosesNoResultItReportedTaken) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killAfterMs(30, 200);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QTemporaryDir dir;
        const QString path = dir.filePath("kalkora.sqlite");
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        // Forked before the parent opens the database: an SQLite connection must not be carried
        // across a fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            engine::KeyValueStore kv(path);
            classroom::ClassStore store(kv);
            for (int i = 0;; ++i) {
                const QString line = QStringLiteral("20;2;ELEVE;N%1;01/02/2027;1;8 s;%2").arg(i).arg(i);
                // Leaving by _exit skips destructors, so the child's copy of the temporary folder
                // object does not delete the folder the parent still needs.
                if (classroom::offer(store, line).kind != classroom::Outcome::Kind::Taken) ::_exit(3);
                if (::write(progress[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(progress[1]);
        int reported = -1;
        // False on a timeout, an error or the end of the pipe; only a whole int changes
        // `reported`.
        const auto readProgress = [&](int timeoutMs) {
            pollfd fd{progress[0], POLLIN, 0};
            if (::poll(&fd, 1, timeoutMs) <= 0) return false;
            int value = 0;
            if (::read(progress[0], &value, sizeof value) != sizeof value) return false;
            reported = value;
            return true;
        };
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random));
        // The pipe is emptied during the wait, otherwise a full pipe would block the child and it
        // would stop collecting.
        while (std::chrono::steady_clock::now() < deadline)
            readProgress(5);
        ::kill(child, SIGKILL);
        // Indexes written before the kill are still in the pipe. With both write ends closed, the
        // read then returns 0 and the loop ends.
        while (readProgress(500)) {
        }
        ::close(progress[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the collector stopped by itself: " << WEXITSTATUS(status);

        engine::KeyValueStore kv(path);
        ASSERT_TRUE(kv.isOpen());
        classroom::ClassStore store(kv);
        const auto results = store.results();
        // At least, not exactly: the child may die after storing a result and before reporting it.
        // Nothing reported leaves -1, hence a minimum of 0.
        EXPECT_GE(int(results.size()), reported + 1);
        // Results 0..n-1 in their order, each with its own place: nothing half-written.
        for (int i = 0; i < int(results.size()); ++i) {
            EXPECT_EQ(results.at(i).order, i);
            EXPECT_EQ(results.at(i).line.section(';', 3, 3), QStringLiteral("N%1").arg(i));
        }
        // The next place is stored apart from the results: after N0 to N41 it must be 42.
        EXPECT_EQ(kv.get(store.storeName(), "prochain").toInt(), int(results.size()));
    }
}
