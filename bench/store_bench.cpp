// Account store figures. Budgets on a 2-core machine: openUserList with 1,000 accounts
// <= 20 ms; a results write (getScores + one row + updateScores) on a 1,000-row history
// <= 10 ms. checkPassword runs at the game's own digest cost, for reference.

#include "accounts/fact_store.h"
#include "accounts/login_window.h"
#include "accounts/my_pages.h"
#include "accounts/session.h"
#include "accounts/system_gestion_compte.h"
#include "engine/key_value_store.h"
#include "games/register_games.h"
#include "harness.h"
#include "shell/app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

QJsonArray zeros(int n) {
    QJsonArray row;
    for (int i = 0; i < n; ++i)
        row.append(0);
    return row;
}

// Derives its varying fields from the game number, so a number gives the same row again: game 1000
// has day 21, 2 in the fifth field and 300 in the last.
QJsonArray tablesQuizRow(int game) {
    return {QStringLiteral("%1/03/2026").arg(1 + game % 28, 2, 10, QLatin1Char('0')),
            20,
            25,
            QJsonArray{2, 3, 4, 7, 9},
            1 + game % 3,
            QStringLiteral("Très bien !"),
            300 + game % 500};
}

QJsonArray historyOf(int games) {
    QJsonArray history{zeros(7)};
    for (int i = 0; i < games; ++i)
        history.append(tablesQuizRow(i));
    return history;
}

void BM_openUserList_1000Accounts(benchmark::State& state) {
    // Destruction runs backwards, so the store is gone before the directory that holds its file.
    QTemporaryDir dir;
    engine::KeyValueStore kv(dir.filePath("kalkora.db"));
    SystemGestionCompte sgc(kv, "userList", crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);

    // Rows written straight into the list (one digest for all: making 1,000 is not the point),
    // in shuffled order so that the sort has work to do.
    char digest[crypto_pwhash_STRBYTES];
    // crypto_pwhash_str returns non-zero when it cannot get its memory; the case then ends with an
    // error instead of timing rows built on an unset digest.
    if (crypto_pwhash_str(digest, "1234", 4, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0) {
        state.SkipWithError("no digest");
        return;
    }
    std::vector<int> order(1000);
    for (int i = 0; i < 1000; ++i)
        order[size_t(i)] = i;
    // The fixed seed gives the same order on each run of a build, so timings can be compared.
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    QJsonArray rows;
    for (int i : order) {
        // Three neighbours share a surname, as 0, 1 and 2 all give NOM0000, so the surname alone
        // does not settle the order; the classes alternate between CM1 and CM2.
        rows.append(QJsonArray{QStringLiteral("NOM%1").arg(i / 3, 4, 10, QLatin1Char('0')),
                               QStringLiteral("Prenom%1").arg(i), QStringLiteral("CM%1").arg(1 + i % 2),
                               QString::fromLatin1(digest), QString()});
    }
    kv.put("userList", "liste", rows);
    if (!kv.flush("userList")) {
        state.SkipWithError("the list could not be written");
        return;
    }

    for (auto _ : state) {
        const QJsonArray list = sgc.openUserList();
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_openUserList_1000Accounts)->Unit(benchmark::kMillisecond);

void BM_resultsWrite_1000RowHistory(benchmark::State& state) {
    QTemporaryDir dir;
    engine::KeyValueStore kv(dir.filePath("kalkora.db"));
    SystemGestionCompte sgc(kv, "userList", crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    addGameModes(sgc);
    sgc.addUser("dupont", "jean", "cm2", 1, "1234");
    const QString key = SystemGestionCompte::accountKey("DUPONT", "Jean", "CM2");
    sgc.setCurrentUser(key);
    const QJsonArray start = historyOf(1000);
    sgc.updateScores("T", start);

    int game = 1000;
    for (auto _ : state) {
        QJsonArray history = sgc.getScores("T");
        history.append(tablesQuizRow(game++));
        sgc.updateScores("T", history);

        // Each write starts again from 1,000 rows.
        state.PauseTiming();
        kv.put(key, "scoresT", start);
        kv.flush(key);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_resultsWrite_1000RowHistory)->Unit(benchmark::kMillisecond);

void BM_checkPassword_interactiveCost(benchmark::State& state) {
    QTemporaryDir dir;
    engine::KeyValueStore kv(dir.filePath("kalkora.db"));
    // Without cost arguments the constructor falls back on its own defaults, unlike the two cases
    // above that ask for the minimum.
    SystemGestionCompte sgc(kv, "userList");
    sgc.addUser("dupont", "jean", "cm2", 1, "1234");
    const QString key = SystemGestionCompte::accountKey("DUPONT", "Jean", "CM2");
    for (auto _ : state) {
        if (!sgc.checkPassword(key, "1234")) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the code was refused");
            break;
        }
    }
}
BENCHMARK(BM_checkPassword_interactiveCost)->Unit(benchmark::kMillisecond);

} // namespace

// One answer of the quiz written to the pupil's record, as the game writes it after each
// question, on the disk of the working folder (a temporary folder may live in memory): the
// commit's own flush to disk is most of it. The median of 100 writes is the figure to read.
void BM_oneAnswerWrite_realDisk(benchmark::State& state) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/store-bench-XXXXXX"));
    engine::KeyValueStore kv(dir.filePath("kalkora.sqlite"));
    SystemGestionCompte sgc(kv, "userList", crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    sgc.addUser("dupont", "jean", "cm2", 1, "1234");
    const QString key = SystemGestionCompte::accountKey("DUPONT", "Jean", "CM2");
    std::vector<double> ms;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool written = facts::recordAnswer(kv, key, facts::factOf(2 + n % 12, 1 + n % 10), n % 3 != 0,
                                                 2.5, QStringLiteral("01/03/2026"), QStringLiteral("42"));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        ++n;
        if (!written) {
            state.SkipWithError("not written");
            return;
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_oneAnswerWrite_realDisk)->Iterations(100)->Unit(benchmark::kMillisecond);

namespace {

// A store crafted beyond anything the game writes: a 10 MB name in the list, a 10 MB answer
// text in a pupil's facts record and 100,000 rows in his Tables quiz history.
QString craftedStore(QTemporaryDir& dir) {
    engine::KeyValueStore kv(dir.filePath("kalkora.sqlite"));
    SystemGestionCompte sgc(kv, "userList", crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    addGameModes(sgc);
    sgc.addUser("dupont", "jean", "cm2", 1, "1234");
    sgc.addUser("martin", "lea", "cp", 2, "1234");
    const QString key = SystemGestionCompte::accountKey("DUPONT", "Jean", "CM2");
    QJsonArray rows = kv.get("userList", "liste").toArray();
    QJsonArray first = rows.at(0).toArray();
    first[1] = QString(10 << 20, QLatin1Char('A'));
    rows.append(QJsonArray{"ZOLA", first.at(1), "CE1", first.at(3), QString()});
    kv.put("userList", "liste", rows);
    kv.flush("userList");
    kv.put(key, "scoresT", historyOf(100000));
    kv.put(key, "faitsT",
           QJsonObject{
               {"seq", 1},
               {"faits", QJsonObject{{"7x8", QJsonArray{QJsonArray{1, 2.0, 1, "01/01/2026",
                                                                   QString(10 << 20, QLatin1Char('9'))}}}}}});
    kv.flush(key);
    return key;
}

} // namespace

// The time each screen takes to open on the crafted store, from the tap to its first frame.
void BM_screensOnCraftedStore(benchmark::State& state) {
    QTemporaryDir dir;
    const QString key = craftedStore(dir);
    for (auto _ : state) {
        Harness::Config cfg;
        cfg.dataDir = dir.path();
        QElapsedTimer timer;
        timer.start();
        Harness h(cfg);
        h.start();
        h.advance(1.0 / 60);
        state.counters["start_up_ms"] = double(timer.nsecsElapsed()) / 1e6;
        h.advance(0.1);
        timer.restart();
        h.click("profil.bt01");
        h.advance(1.0 / 60);
        state.counters["login_window_ms"] = double(timer.nsecsElapsed()) / 1e6;
        h.app().loginWindow().closeWindowLogin();
        h.advance(0.5);
        h.app().session().logIn(key);
        timer.restart();
        h.app().myPages().afficheMesScores();
        h.advance(1.0 / 60);
        state.counters["my_scores_ms"] = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        facts::recordAnswer(h.app().store(), key, facts::factOf(7, 8), true, 2.0, "01/01/2026", "56");
        state.counters["answer_write_ms"] = double(timer.nsecsElapsed()) / 1e6;
        // The answer that follows finds the record cut to the game's own sizes.
        timer.restart();
        facts::recordAnswer(h.app().store(), key, facts::factOf(6, 7), true, 2.0, "01/01/2026", "42");
        state.counters["next_answer_write_ms"] = double(timer.nsecsElapsed()) / 1e6;
    }
}
BENCHMARK(BM_screensOnCraftedStore)->Iterations(1)->Unit(benchmark::kMillisecond);
