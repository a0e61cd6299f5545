// The account store under other processes: a copy of the game killed at any moment, and two
// copies writing to one data folder at the same time.

#include "accounts/system_gestion_compte.h"
#include "engine/key_value_store.h"
#include "games/register_games.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::KeyValueStore;

namespace {

const QString kList = QStringLiteral("userList");

QJsonArray zeros(int n) {
    QJsonArray row;
    for (int i = 0; i < n; ++i)
        row.append(0);
    return row;
}

QJsonArray tablesQuizRow(int score) {
    return {"23/12/2026", 10, 25, QJsonArray{2, 3}, 1, "Bien", score};
}

// The first score badge, won with the game: it must never be on disk without the row.
QJsonArray badgesWithFirst() {
    QJsonArray b = zeros(9);
    b[0] = 1;
    b[1] = 1;
    return b;
}

QString pupilKey(int i) {
    return SystemGestionCompte::accountKey("ELEVE", "N" + QString::number(i), "CM1");
}

// What a pupil's session writes: create the account, play one quiz, and now and then delete
// an account made earlier. Every step is reported on `progress` once it has returned.
[[noreturn]] void runPupils(const QString& path, int progress) {
    KeyValueStore kv(path);
    if (!kv.isOpen()) ::_exit(2);
    SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    addGameModes(sgc);
    for (int i = 0;; ++i) {
        sgc.addUser("eleve", "n" + QString::number(i), "cm1", 1 + i % 48, "1234");
        sgc.setCurrentUser(pupilKey(i));
        if (!sgc.updateScoresAndBadges("T", tablesQuizRow(100 + i), badgesWithFirst())) ::_exit(3);
        if (i % 3 == 2) {
            sgc.setCurrentUser(pupilKey(i - 1));
            sgc.deleteCurrentUser();
        }
        if (::write(progress, &i, sizeof i) != sizeof i) ::_exit(4);
    }
}

// Reads the child's progress reports until `timeoutMs` passes without one; the last one seen.
int drainProgress(int fd, int timeoutMs, int last) {
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0) {
        int value = 0;
        if (::read(fd, &value, sizeof value) != sizeof value) break;
        last = value;
    }
    return last;
}

// Every listed account has its whole record, every record is listed, and a game's row and
// its badge are both there or both missing.
void expectWholeAccounts(const QString& path, int reported) {
    KeyValueStore kv(path);
    ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
    EXPECT_TRUE(kv.setAsideFile().isEmpty()) << "the file was found damaged";
    SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    addGameModes(sgc);

    QSet<QString> listed;
    for (const QJsonValue& row : sgc.openUserList()) {
        const QJsonArray r = row.toArray();
        listed.insert(
            SystemGestionCompte::accountKey(r.at(0).toString(), r.at(1).toString(), r.at(2).toString()));
    }
    QSet<QString> records;
    for (const QString& store : kv.storeNames()) {
        if (store != kList) records.insert(store);
    }
    EXPECT_EQ(listed, records) << "listed "
                               << QStringList(listed.begin(), listed.end()).join(' ').toStdString()
                               << "; records "
                               << QStringList(records.begin(), records.end()).join(' ').toStdString();
    for (const QString& key : listed) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(kv.keys(key).size(), 10) << "the record is whole";
        sgc.setCurrentUser(key);
        const qsizetype rows = sgc.getScores("T").size();
        const QJsonValue firstBadge = sgc.getBadges("T").at(1);
        EXPECT_TRUE((rows == 1 && firstBadge == QJsonValue(0)) || (rows == 2 && firstBadge == QJsonValue(1)))
            << rows << " rows, first badge " << firstBadge.toInt();
    }
    // Accounts whose creation had returned before the kill and were never deleted.
    for (int i = 0; i <= reported; ++i) {
        if (i % 3 == 1) continue;
        EXPECT_TRUE(listed.contains(pupilKey(i))) << "account " << i << " was lost";
    }
}

TEST(AccountStoreKilled, KilledWhileCreatingPlayingAndDeletingLeavesWholeAccounts) {
    std::random_device seedSource;
    const unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kills land after a few accounts, anywhere within the work on the next ones.
    std::uniform_int_distribution<int> accountsFirst(1, 4);
    std::uniform_int_distribution<int> thenMicroseconds(0, 20000);
    int roundsKilledMidway = 0;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QTemporaryDir dir;
        const QString path = dir.filePath("kalkora.sqlite");
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            runPupils(path, progress[1]);
        }
        ::close(progress[1]);

        int reported = -1;
        const int wanted = accountsFirst(random);
        pollfd p{progress[0], POLLIN, 0};
        while (reported<wanted&& ::poll(&p, 1, 5000)> 0) {
            int value = 0;
            if (::read(progress[0], &value, sizeof value) != sizeof value) break;
            reported = value;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(thenMicroseconds(random)));
        ::kill(child, SIGKILL);
        reported = drainProgress(progress[0], 200, reported);
        ::close(progress[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, exit code " << WEXITSTATUS(status);
        if (reported >= wanted) ++roundsKilledMidway;
        expectWholeAccounts(path, reported);
        if (::testing::Test::HasFailure()) break;
    }
    // Otherwise the kills never reached the work they are meant to cut short.
    EXPECT_GT(roundsKilledMidway, 20);
}

// Two copies of the game on one data folder, each creating accounts and recording games on a
// shared account at the same moments: both keep everything they wrote.
TEST(AccountStoreTwoCopies, SimultaneousWritesKeepBothCopiesChanges) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kalkora.sqlite");
    const QString shared = SystemGestionCompte::accountKey("PARTAGE", "Classe", "CM1");
    {
        KeyValueStore kv(path);
        SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        addGameModes(sgc);
        sgc.addUser("partage", "classe", "cm1", 1, "1234");
        ASSERT_TRUE(sgc.tryOpenUser("PARTAGE", "Classe", "CM1"));
    }
    constexpr int kEach = 15;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            ::close(go[1]);
            KeyValueStore kv(path);
            if (!kv.isOpen()) ::_exit(2);
            SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
            addGameModes(sgc);
            char start = 0;
            if (::read(go[0], &start, 1) != 1) ::_exit(3);
            const QString copy = c == 0 ? "a" : "b";
            for (int i = 0; i < kEach; ++i) {
                sgc.addUser("copie" + copy, "n" + QString::number(i), "cm1", 1, "1234");
                sgc.setCurrentUser(shared);
                if (!sgc.updateScoresAndBadges("T", tablesQuizRow(c * 1000 + i), zeros(9))) ::_exit(4);
            }
            ::_exit(0);
        }
    }
    ::close(go[0]);
    // Both copies are open and waiting: let them go together.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    KeyValueStore kv(path);
    SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    addGameModes(sgc);
    const QJsonArray rows = sgc.openUserList();
    EXPECT_EQ(rows.size(), 1 + 2 * kEach);
    for (const char* copy : {"COPIEA", "COPIEB"}) {
        for (int i = 0; i < kEach; ++i) {
            EXPECT_TRUE(sgc.tryOpenUser(copy, "N" + QString::number(i), "CM1")) << copy << " " << i;
        }
    }
    sgc.setCurrentUser(shared);
    QSet<int> scores;
    for (const QJsonValue& s : sgc.getOnlyScores("T"))
        scores.insert(s.toInt());
    EXPECT_EQ(scores.size(), 2 * kEach) << "games recorded by both copies";
}

// A pupil playing on and on, reporting each game the store said it kept; stops when `stop`
// says so (and closes the store as a normal quit does).
[[noreturn]] void runPlayer(const QString& path, int progress, int stop) {
    {
        KeyValueStore kv(path);
        if (!kv.isOpen()) ::_exit(2);
        SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        addGameModes(sgc);
        sgc.addUser("joueur", "paul", "cm1", 1, "1234");
        sgc.setCurrentUser(SystemGestionCompte::accountKey("JOUEUR", "Paul", "CM1"));
        for (int i = 0;; ++i) {
            pollfd p{stop, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0) break;
            const bool kept = sgc.updateScoresAndBadges("T", tablesQuizRow(i), zeros(9));
            if (kept && ::write(progress, &i, sizeof i) != sizeof i) ::_exit(4);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ::_exit(0);
}

struct Player {
    pid_t pid = -1;
    int progress = -1, stop = -1;
};

Player startPlayer(const QString& path) {
    int progress[2], stop[2];
    if (::pipe(progress) != 0 || ::pipe(stop) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(progress[0]);
        ::close(stop[1]);
        runPlayer(path, progress[1], stop[0]);
    }
    ::close(progress[1]);
    ::close(stop[0]);
    return {child, progress[0], stop[1]};
}

// Waits for `count` more games kept; the last one reported.
int waitForGames(const Player& p, int count, int last) {
    pollfd fd{p.progress, POLLIN, 0};
    for (int n = 0; n<count&& ::poll(&fd, 1, 5000)> 0; ++n) {
        if (::read(p.progress, &last, sizeof last) != sizeof last) break;
    }
    return last;
}

enum class Ending { QuitAfterNoticing, KilledAfterNoticing, KilledBeforeNoticing };

// Ends the player as `ending` says; the last game it reported kept.
int endPlayer(Player& p, Ending ending, int last) {
    if (ending == Ending::QuitAfterNoticing) {
        EXPECT_EQ(::write(p.stop, "s", 1), 1);
    } else {
        if (ending == Ending::KilledAfterNoticing)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(p.pid, SIGKILL);
    }
    last = drainProgress(p.progress, 300, last);
    int status = 0;
    EXPECT_EQ(::waitpid(p.pid, &status, 0), p.pid);
    if (ending == Ending::QuitAfterNoticing) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    ::close(p.progress);
    ::close(p.stop);
    return last;
}

const char* nameOf(Ending e) {
    return e == Ending::QuitAfterNoticing     ? "quit normally after a refused write"
           : e == Ending::KilledAfterNoticing ? "killed after a refused write"
                                              : "killed before writing again";
}

// A technician copies a backup over the store while a pupil plays: the game writes nothing
// more, and whatever way it ends, the next start opens the copy intact with its pupils.
TEST(AccountStoreRestored, CopyRestoredOverARunningGameOpensIntact) {
    for (const Ending ending :
         {Ending::QuitAfterNoticing, Ending::KilledAfterNoticing, Ending::KilledBeforeNoticing}) {
        SCOPED_TRACE(nameOf(ending));
        QTemporaryDir dir;
        const QString path = dir.filePath("kalkora.sqlite");
        const QString backup = dir.filePath("backup.sqlite");
        {
            KeyValueStore kv(backup);
            SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
            addGameModes(sgc);
            for (int i = 0; i < 3; ++i)
                sgc.addUser("sauve", "n" + QString::number(i), "cm1", 1, "1234");
        }
        Player player = startPlayer(path);
        ASSERT_GT(player.pid, 0);
        int last = waitForGames(player, 20, -1);
        ASSERT_GE(last, 19);
        if (ending == Ending::KilledBeforeNoticing) ::kill(player.pid, SIGSTOP);
        // A copy made beside it, then moved into place: the file at the path is another one.
        ASSERT_TRUE(QFile::copy(backup, path + ".tmp"));
        ASSERT_EQ(::rename(QFile::encodeName(path + ".tmp").constData(), QFile::encodeName(path).constData()),
                  0);
        if (ending != Ending::KilledBeforeNoticing) {
            // The player goes on, and notices at its next write.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        endPlayer(player, ending, last);

        KeyValueStore kv(path);
        ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
        EXPECT_TRUE(kv.setAsideFile().isEmpty()) << "the restored copy was found damaged";
        SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        addGameModes(sgc);
        QStringList names;
        for (const QJsonValue& row : sgc.openUserList())
            names << row.toArray().at(0).toString() + "-" + row.toArray().at(1).toString();
        EXPECT_EQ(names, (QStringList{"SAUVE-N0", "SAUVE-N1", "SAUVE-N2"}));
    }
}

// The journal deleted while a pupil plays, then a crash: every game the store said it kept
// is still there at the next start.
TEST(AccountStoreJournalDeleted, GamesSaidKeptSurviveTheJournalsLossAndACrash) {
    for (const bool withSharedMemory : {false, true}) {
        SCOPED_TRACE(withSharedMemory ? "-wal and -shm deleted" : "-wal deleted");
        QTemporaryDir dir;
        const QString path = dir.filePath("kalkora.sqlite");
        Player player = startPlayer(path);
        ASSERT_GT(player.pid, 0);
        int last = waitForGames(player, 20, -1);
        ASSERT_GE(last, 19);
        ASSERT_TRUE(QFile::remove(path + "-wal"));
        if (withSharedMemory) {
            ASSERT_TRUE(QFile::remove(path + "-shm"));
        }
        // Its next writes are refused: nothing more is said kept.
        last = drainProgress(player.progress, 300, last);
        last = endPlayer(player, Ending::KilledAfterNoticing, last);

        KeyValueStore kv(path);
        ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
        EXPECT_TRUE(kv.setAsideFile().isEmpty());
        SystemGestionCompte sgc(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        addGameModes(sgc);
        sgc.setCurrentUser(SystemGestionCompte::accountKey("JOUEUR", "Paul", "CM1"));
        const QJsonArray scores = sgc.getOnlyScores("T");
        ASSERT_FALSE(scores.isEmpty()) << "every game was lost";
        EXPECT_GE(scores.last().toInt(), last) << "a game said kept was lost";
        EXPECT_EQ(scores.size(), scores.last().toInt() + 1) << "games kept in order, none missing";
    }
}

// Two copies: the first waits on the wizard's last step while the second creates the same
// account and plays; the first one's creation is then refused, and the account stays whole.
TEST(AccountStoreTwoCopies, SecondCreationOfOneAccountIsRefusedAndErasesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kalkora.sqlite");
    KeyValueStore kv(path);
    SystemGestionCompte first(kv, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    addGameModes(first);
    first.openUserList();
    ASSERT_FALSE(first.tryOpenUser("DUPONT", "Jean", "CM1")) << "the wizard's first step finds no account";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore other(path);
        SystemGestionCompte second(other, kList, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        addGameModes(second);
        if (second.addUser("dupont", "jean", "cm1", 7, "2222") != SystemGestionCompte::AddResult::Created)
            ::_exit(2);
        second.setCurrentUser("DUPONT-Jean-CM1");
        if (!second.updateScoresAndBadges("T", tablesQuizRow(300), badgesWithFirst())) ::_exit(3);
        if (!second.updateScoresAndBadges("D", {"23/12/2026", QJsonArray{2}, 12, 3, 80}, zeros(9)))
            ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    EXPECT_EQ(first.addUser("dupont", "jean", "cm1", 3, "1111"),
              SystemGestionCompte::AddResult::AlreadyExists);
    first.setCurrentUser("DUPONT-Jean-CM1");
    EXPECT_EQ(first.getOnlyScores("T"), QJsonArray{300});
    EXPECT_EQ(first.getOnlyScores("D"), QJsonArray{80});
    EXPECT_EQ(first.getBadges("T").at(1), QJsonValue(1));
    EXPECT_EQ(first.getNumImage("DUPONT-Jean-CM1"), 7);
    EXPECT_TRUE(first.checkPassword("DUPONT-Jean-CM1", "2222"));
    EXPECT_FALSE(first.checkPassword("DUPONT-Jean-CM1", "1111"));
    EXPECT_EQ(first.openUserList().size(), 1);
}

} // namespace
