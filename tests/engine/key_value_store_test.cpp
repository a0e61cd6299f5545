/*
 * Runs the key-value store against real SQLite files in temporary folders and checks what is on
 * disk after normal use, damage, refused writes and a killed process. Values are staged with put,
 * reach the file with flush, and are then read through a second store on the same path, which
 * cannot see the first one's staged values. Many tests open the first store in an inner scope,
 * because leaving the scope closes it before the file is reopened or tampered with. States the
 * store would not produce itself are made behind its back, with raw SQLite calls, plain file
 * writes, changed permissions, or files removed and renamed. Failed writes are followed through
 * the writeFailed signal as well as the returned bool.
 */
#include "engine/key_value_store.h"

#include "accounts/store_test_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <poll.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::KeyValueStore;
using namespace store_test;

namespace {

// QJsonDocument takes only an array or an object at its top, so the value is wrapped in a
// one-element array: 3 prints as [3].
QString describe(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// Equal values of equal types, integers told apart from reals at every depth.
bool sameExactly(const QJsonValue& a, const QJsonValue& b) {
    if (a.type() != b.type()) return false;
    // isDouble is true for integers and reals alike, so the variant's type tells them apart. The
    // type ids are compared first because QVariant's own comparison converts between numeric types
    // and would call an integer 1 and a real 1.0 equal.
    if (a.isDouble()) {
        const QVariant va = a.toVariant(), vb = b.toVariant();
        return va.typeId() == vb.typeId() && va == vb;
    }
    if (a.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size()) return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameExactly(x.at(i), y.at(i))) return false;
        }
        return true;
    }
    if (a.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        // keys() comes back sorted, so the order of insertion does not matter. Equal key lists
        // also ensure that each value(k) below finds a member on both sides.
        if (x.keys() != y.keys()) return false;
        for (const QString& k : x.keys()) {
            if (!sameExactly(x.value(k), y.value(k))) return false;
        }
        return true;
    }
    // What is left is null, booleans, text and undefined, where the plain comparison is exact.
    return a == b;
}

// Counts emissions and keeps the latest reason, so a test can ask for exactly one signal per
// refused write and not merely for some signal.
struct CountedSignal {
    int count = 0;
    QString last;
};

// The connection has no receiver object, so it lasts as long as the store does. The lambda holds
// the counter by reference, so the counter must be alive whenever the store can emit.
void countWriteFailures(KeyValueStore& kv, CountedSignal& counter) {
    QObject::connect(&kv, &KeyValueStore::writeFailed, [&counter](const QString& reason) {
        ++counter.count;
        counter.last = reason;
    });
}

class KeyValueStoreTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an unusable
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The data folder is not made here: opening the store at this path has to make it.
    QString dbPath() const { return dir.filePath("data/kalkora.db"); }

    // gtest builds a new fixture object for each test, so each one gets its own empty folder,
    // deleted with the object.
    QTemporaryDir dir;
};

TEST_F(KeyValueStoreTest, ValuesComeBackExactlyAfterReopen) {
    const QJsonArray tablesQuizRow{"23/12/2026", 10, 25, QJsonArray{2, 3, 7}, 1, "Très bien !", 480};
    // Values that a careless encoding would change. 9007199254740993 is 2^53 + 1, which a double
    // rounds to 9007199254740992. The text 0042 must not turn into the number 42, nor a stored
    // null into an absent key. The last case puts SQL text in the key itself.
    const struct {
        const char* key;
        QJsonValue value;
    } cases[] = {
        {"small integer", 3},
        {"zero", 0},
        {"negative integer", -42},
        {"integer beyond double precision", QJsonValue(qint64(9007199254740993LL))},
        {"real", 2.5},
        {"real without short form", 0.1},
        {"tiny real", 1e-7},
        {"empty text", ""},
        {"text of digits", "0042"},
        {"text with quotes and accents", QString::fromUtf8("l'élève \"Zoé\" \\ 😀\n")},
        {"true", true},
        {"null", QJsonValue(QJsonValue::Null)},
        {"empty list", QJsonArray()},
        {"mixed list", QJsonArray{1, 2.5, "a", QJsonArray()}},
        {"history", QJsonArray{QJsonArray{0, 0, 0, 0, 0, 0, 0}, tablesQuizRow}},
        {"object", QJsonObject{{"v", QJsonArray{1, 1.5}}}},
        {"'; DROP TABLE kv; --", "bound, never pasted"},
    };
    // A store name that would break SQL pasted together from text.
    const QString store = QStringLiteral("O'Brien\"-store");
    {
        // The inner scope closes this store before the next one opens, so the values compared
        // below come from the file and not from staged memory.
        KeyValueStore kv(dbPath());
        ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
        for (const auto& c : cases)
            kv.put(store, c.key, c.value);
        ASSERT_TRUE(kv.flush(store)) << kv.lastError().toStdString();
    }
    KeyValueStore kv(dbPath());
    ASSERT_TRUE(kv.isOpen());
    EXPECT_TRUE(kv.setAsideFile().isEmpty());
    for (const auto& c : cases) {
        const QJsonValue back = kv.get(store, c.key);
        EXPECT_TRUE(sameExactly(back, c.value)) << c.key << ": put " << describe(c.value).toStdString()
                                                << ", got " << describe(back).toStdString();
    }
    // The case names are all different and serve as keys, so the count shows that none was lost or
    // merged and that the null value still counts as a key.
    EXPECT_EQ(kv.keys(store).size(), qsizetype(std::size(cases)));
    // Absence is told by undefined, which is distinct from the null stored under the key "null"
    // above.
    EXPECT_TRUE(kv.get(store, "never put").isUndefined());
    EXPECT_TRUE(kv.get("no such store", "small integer").isUndefined());
}

TEST_F(KeyValueStoreTest, StagedValuesAreReadBackButReachTheDiskOnlyAtFlush) {
    KeyValueStore writer(dbPath());
    KeyValueStore other(dbPath()); // a second connection, as a second copy of the game
    ASSERT_TRUE(writer.isOpen());
    ASSERT_TRUE(other.isOpen());

    writer.put("rec", "a", 1);
    writer.put("rec", "b", QJsonArray{1, 2});
    writer.put("elsewhere", "c", 3);
    // The writer sees its own staged value at once, while the other connection sees neither the
    // value nor the store until the flush.
    EXPECT_EQ(writer.get("rec", "a"), QJsonValue(1));
    EXPECT_TRUE(other.get("rec", "a").isUndefined());
    EXPECT_FALSE(other.exists("rec"));

    ASSERT_TRUE(writer.flush("rec"));
    EXPECT_EQ(other.get("rec", "a"), QJsonValue(1));
    EXPECT_EQ(other.get("rec", "b"), QJsonValue(QJsonArray{1, 2}));
    // Flushing one store leaves the staged values of another where they are.
    EXPECT_TRUE(other.get("elsewhere", "c").isUndefined());
    EXPECT_EQ(writer.get("elsewhere", "c"), QJsonValue(3));
    // The writer lists "elsewhere" although it exists only as a staged value; the other connection
    // knows only the flushed store. The expected list is in alphabetical order, not the order of
    // the puts.
    EXPECT_EQ(other.storeNames(), QStringList{"rec"});
    EXPECT_EQ(writer.storeNames(), (QStringList{"elsewhere", "rec"}));

    // Putting an undefined value removes the key at the next flush.
    writer.put("rec", "a", QJsonValue(QJsonValue::Undefined));
    // The writer's key list already leaves out a key whose removal is only staged.
    EXPECT_EQ(writer.keys("rec"), QStringList{"b"});
    ASSERT_TRUE(writer.flush("rec"));
    EXPECT_TRUE(other.get("rec", "a").isUndefined());
    EXPECT_EQ(other.keys("rec"), QStringList{"b"});
}

TEST_F(KeyValueStoreTest, EraseRemovesOneStoreAtOnce) {
    {
        KeyValueStore kv(dbPath());
        for (const char* store : {"DUPONT-Jean-CM2", "DURAND-Anne-CM1", "userList"}) {
            kv.put(store, "numImage", 4);
            kv.put(store, "badgesT", QJsonArray{1, 0, 0, 0, 0, 0, 0, 0, 0});
            ASSERT_TRUE(kv.flush(store));
        }
        // Staged after the last flush, so this value exists in memory only. Erase has to drop it
        // together with the rows on disk, or a later flush would bring the store back.
        kv.put("DUPONT-Jean-CM2", "staged only", 1);
        ASSERT_TRUE(kv.erase("DUPONT-Jean-CM2"));
        EXPECT_FALSE(kv.exists("DUPONT-Jean-CM2"));
        EXPECT_TRUE(kv.get("DUPONT-Jean-CM2", "staged only").isUndefined());
        // Erasing a store that does not exist counts as success, since the wanted state already
        // holds.
        EXPECT_TRUE(kv.erase("never existed"));
    }
    // A new connection shows that the erase reached the disk without a flush, and that the
    // neighbouring stores kept their rows.
    KeyValueStore kv(dbPath());
    EXPECT_FALSE(kv.exists("DUPONT-Jean-CM2"));
    EXPECT_TRUE(kv.keys("DUPONT-Jean-CM2").isEmpty());
    EXPECT_EQ(kv.storeNames(), (QStringList{"DURAND-Anne-CM1", "userList"}));
    EXPECT_EQ(kv.get("DURAND-Anne-CM1", "numImage"), QJsonValue(4));
}

TEST_F(KeyValueStoreTest, NewFileIsPrivateAndItsFolderIsMade) {
    const QString nested = dir.filePath("a/b/c/kalkora.db");
    KeyValueStore kv(nested);
    ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
    kv.put("s", "k", 1);
    ASSERT_TRUE(kv.flush("s"));
    // The journal is checked while the store is still open, because SQLite normally deletes the
    // -wal file when the last connection closes.
    for (const QString& file : {nested, nested + "-wal"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0) << file.toStdString();
        // The mask keeps the nine permission bits and drops the file type; 0600 is read and write
        // for the owner and nothing for anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file.toStdString();
    }
}

// Files that are not a store of this program: each is moved aside untouched and an empty
// store starts in its place.
const std::string kKvTable = "CREATE TABLE kv(store TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
                             "PRIMARY KEY(store, key)) WITHOUT ROWID;";

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideNeverOverwritten) {
    // Builds a valid SQLite file without the store's own code. The connection is closed even when
    // the SQL fails, so nothing holds the file when the store opens it.
    const auto makeSqlite = [](const QString& path, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    };
    QByteArray garbage;
    // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 8192; ++i)
        garbage.append(char(random() & 0xff));

    // The cases go from bytes that are no database at all to sound databases with the wrong
    // tables. The header case takes 16 bytes, the 15 characters of the text and its closing zero,
    // which is the full SQLite signature; looking at the signature alone would accept that file.
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        bool withJournal;
    } cases[] = {
        {"garbage bytes", [&](const QString& p) { return writeBytes(p, garbage); }, false},
        {"garbage bytes with a journal beside it",
         [&](const QString& p) {
             return writeBytes(p, garbage) && writeBytes(p + "-wal", garbage.left(100));
         },
         true},
        {"database header over garbage",
         [&](const QString& p) { return writeBytes(p, QByteArray("SQLite format 3", 16) + garbage); }, false},
        {"another program's database",
         [&](const QString& p) {
             return makeSqlite(
                 p, "CREATE TABLE notes(id INTEGER, body TEXT); INSERT INTO notes VALUES(1, 'x');");
         },
         false},
        {"table kv of other columns",
         [&](const QString& p) { return makeSqlite(p, "CREATE TABLE kv(k TEXT PRIMARY KEY, v TEXT);"); },
         false},
    };
    // The optional number at the end leaves room for a second file set aside within the same
    // second. The closing anchor keeps a moved journal, whose name ends in -wal, from matching.
    const QRegularExpression setAsideName(R"(/kalkora\.db\.damaged-\d{8}-\d{6}(-\d+)?$)");

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        const QString path = caseDir.filePath("kalkora.db");
        ASSERT_TRUE(c.make(path));
        // Both files are read before the store opens, since opening moves them. They are the
        // reference for the byte comparison below.
        const QByteArray original = readBytes(path);
        const QByteArray originalJournal = readBytes(path + "-wal");
        {
            KeyValueStore kv(path);
            ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
            const QString movedTo = kv.setAsideFile();
            EXPECT_TRUE(setAsideName.match(movedTo).hasMatch()) << movedTo.toStdString();
            EXPECT_EQ(readBytes(movedTo), original);
            if (c.withJournal) {
                EXPECT_EQ(readBytes(movedTo + "-wal"), originalJournal);
            }
            EXPECT_TRUE(kv.storeNames().isEmpty());
            kv.put("userList", "liste", QJsonArray());
            EXPECT_TRUE(kv.flush("userList"));
        }
        // The fresh store is sound: reopening keeps it and moves nothing more.
        KeyValueStore again(path);
        EXPECT_TRUE(again.setAsideFile().isEmpty());
        EXPECT_EQ(again.get("userList", "liste"), QJsonValue(QJsonArray()));
        QStringList setAside;
        // The wildcard also catches the moved journal, so the stricter pattern filters the list
        // again and only database files are counted.
        for (const QFileInfo& info : QDir(caseDir.path()).entryInfoList({"kalkora.db.damaged-*"})) {
            if (setAsideName.match(info.absoluteFilePath()).hasMatch()) setAside << info.fileName();
        }
        EXPECT_EQ(setAside.size(), 1) << setAside.join(' ').toStdString();
    }
}

// Sound pages holding a value that no longer reads back: that value alone is moved to the side
// table, bytes unchanged; its key reads as absent and every other value stays.
TEST_F(KeyValueStoreTest, UnreadableValueIsSetAsideAloneInTheSideTable) {
    // Bytes written straight into the value column. The third and fourth cases are valid JSON and
    // must still be set aside, so a successful parse is not enough for a value to be accepted.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"value cut short", "[[[\"DUPONT\",\"Jean\",\"CM"},
        {"stray bytes", QByteArray("\x01\x7f[0,0", 6)},
        {"JSON of another shape", "[1,2]"},
        {"JSON object", "{\"a\":1}"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        const QString path = caseDir.filePath("kalkora.db");
        {
            // Both stores have a scoresT key and A has a second key, so the checks below notice if
            // the wrong store or a whole store is set aside.
            KeyValueStore kv(path);
            kv.put("A", "scoresT", QJsonArray{QJsonArray{0, 0}});
            kv.put("A", "numImage", 3);
            ASSERT_TRUE(kv.flush("A"));
            kv.put("B", "scoresT", QJsonArray{QJsonArray{1, 2}});
            ASSERT_TRUE(kv.flush("B"));
        }
        // A raw connection plants the bytes, because put would encode whatever it is given into a
        // readable value.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "UPDATE kv SET value = ?1 WHERE store = 'A' AND key = 'scoresT'", -1, &stmt,
                           nullptr);
        // The length is passed explicitly, and SQLITE_TRANSIENT makes SQLite take its own copy.
        // The pointer of an empty QByteArray is not null, so the empty case binds empty text and
        // not NULL.
        sqlite3_bind_text(stmt, 1, c.bytes.constData(), int(c.bytes.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        // The statement is finalized first because sqlite3_close refuses to close a connection
        // that still has one, and the file would stay open under the store.
        sqlite3_finalize(stmt);
        sqlite3_close(db);

        {
            KeyValueStore kv(path);
            ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
            EXPECT_TRUE(kv.setAsideFile().isEmpty());
            // This check must be fatal: the next lines index the first element.
            ASSERT_EQ(kv.setAsideValues().size(), 1);
            EXPECT_EQ(kv.setAsideValues()[0].store, "A");
            EXPECT_EQ(kv.setAsideValues()[0].key, "scoresT");
            EXPECT_FALSE(kv.contains("A", "scoresT"));
            EXPECT_EQ(kv.get("A", "numImage"), QJsonValue(3));
            EXPECT_EQ(kv.get("B", "scoresT"), QJsonValue(QJsonArray{QJsonArray{1, 2}}));
            // The key stays listed as untold until markAsideTold is called for its store; store B,
            // which lost nothing, has an empty list.
            EXPECT_EQ(kv.untoldAside("A"), QStringList{"scoresT"});
            EXPECT_TRUE(kv.untoldAside("B").isEmpty());
            EXPECT_TRUE(kv.markAsideTold("A"));
            EXPECT_TRUE(kv.untoldAside("A").isEmpty());
            // The key takes a new value; the old bytes stay aside.
            kv.put("A", "scoresT", QJsonArray{QJsonArray{0, 0}});
            EXPECT_TRUE(kv.flush("A"));
        }
        KeyValueStore again(path);
        // The list names only what this opening moved. The earlier row is still in the side table,
        // as the query below shows, but it is not reported as new.
        EXPECT_TRUE(again.setAsideValues().isEmpty());
        EXPECT_EQ(again.get("A", "scoresT"), QJsonValue(QJsonArray{QJsonArray{0, 0}}));
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_prepare_v2(
                      db, "SELECT value, reason, date FROM kv_aside WHERE store = 'A' AND key = 'scoresT'",
                      -1, &stmt, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        // Read as a blob with its byte count, so damaged bytes are compared exactly and not passed
        // through a text conversion.
        EXPECT_EQ(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0)),
            c.bytes);
        EXPECT_GT(sqlite3_column_bytes(stmt, 1), 0);
        EXPECT_TRUE(
            QDateTime::fromString(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))), Qt::ISODate)
                .isValid());
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << "one row only";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

// A value of a type the caller never writes there is set aside the same way, at its asking.
TEST_F(KeyValueStoreTest, MistypedValuesAreSetAsideByKey) {
    KeyValueStore kv(dbPath());
    // Each store tests one thing: A has text where a number belongs, B has a proper number but
    // text under scoresT, and C has a proper number on disk with text staged over it.
    kv.put("A", "numImage", "5");
    kv.put("A", "scoresT", QJsonArray{});
    ASSERT_TRUE(kv.flush("A"));
    kv.put("B", "numImage", 7);
    kv.put("B", "scoresT", "abc");
    ASSERT_TRUE(kv.flush("B"));
    kv.put("C", "numImage", 2.5);
    ASSERT_TRUE(kv.flush("C"));
    kv.put("C", "numImage", "staged, not on disk");

    // The second argument lists the accepted types. Only A is moved: B holds an integer and C a
    // real on disk, and C's staged text is not looked at.
    const auto moved = kv.setAsideMistyped("numImage", {"integer", "real"});
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].store, "A");
    EXPECT_FALSE(kv.contains("A", "numImage"));
    EXPECT_EQ(kv.get("B", "numImage"), QJsonValue(7));
    EXPECT_EQ(kv.setAsideMistyped("scoresT", {"array"}).size(), 1);
    EXPECT_FALSE(kv.contains("B", "scoresT"));
    // An empty array still has the type array, so A keeps its scoresT.
    EXPECT_EQ(kv.get("A", "scoresT"), QJsonValue(QJsonArray{}));
    EXPECT_EQ(kv.untoldAside("A"), QStringList{"numImage"});
    EXPECT_EQ(kv.untoldAside("B"), QStringList{"scoresT"});
}

// A store left readable by others by an older copy is made the user's alone, companions too.
TEST_F(KeyValueStoreTest, LooseFileIsMadeTheUsersAlone) {
    const QString path = dir.filePath("kalkora.db");
    {
        KeyValueStore kv(path);
        kv.put("A", "numImage", 3);
        ASSERT_TRUE(kv.flush("A"));
    }
    // Gives -1 when the file is missing, which equals none of the expected modes, so an absent
    // companion fails the check. The wider mask also catches the set-user, set-group and sticky
    // bits.
    const auto mode = [](const QString& p) {
        struct stat info {};
        return ::stat(QFile::encodeName(p).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // The clean close above normally leaves no journal, so an empty one is made by hand, which
    // gives the next opening a loosely protected companion to tighten.
    ASSERT_TRUE(writeBytes(path + "-wal", QByteArray()));
    ASSERT_EQ(::chmod(QFile::encodeName(path + "-wal").constData(), 0666), 0);
    KeyValueStore kv(path);
    ASSERT_TRUE(kv.isOpen());
    EXPECT_EQ(mode(path), 0600);
    EXPECT_EQ(mode(path + "-wal"), 0600);
    EXPECT_EQ(mode(path + "-shm"), 0600);
    EXPECT_EQ(kv.get("A", "numImage"), QJsonValue(3));
}

TEST_F(KeyValueStoreTest, SetAsideKeepsEarlierSetAsideFiles) {
    const QString path = dir.filePath("kalkora.db");
    // Files already set aside this second and the next one (the clock may tick over).
    const QDateTime now = QDateTime::currentDateTime();
    QStringList earlier;
    // Takes the names for the current second and the next, so whichever of the two the store opens
    // in, its plain timestamp name is already used and it has to find another.
    for (int s = 0; s < 2; ++s) {
        const QString name = path + ".damaged-" + now.addSecs(s).toString("yyyyMMdd-HHmmss");
        ASSERT_TRUE(writeBytes(name, "earlier " + QByteArray::number(s)));
        earlier << name;
    }
    ASSERT_TRUE(writeBytes(path, "definitely not a database, just some text long enough"));

    KeyValueStore kv(path);
    ASSERT_TRUE(kv.isOpen());
    EXPECT_FALSE(earlier.contains(kv.setAsideFile())) << kv.setAsideFile().toStdString();
    // The earlier files are compared as well as the new one, so a rename that replaced one of them
    // would show.
    EXPECT_EQ(readBytes(kv.setAsideFile()),
              QByteArray("definitely not a database, just some text long enough"));
    EXPECT_EQ(readBytes(earlier[0]), QByteArray("earlier 0"));
    EXPECT_EQ(readBytes(earlier[1]), QByteArray("earlier 1"));
}

// Places where no database can be made: nothing is thrown, reads are empty, writes fail.
void expectUnopenable(const QString& path) {
    KeyValueStore kv(path);
    CountedSignal failures;
    // Connected after construction, so a failure while opening is not counted and the first count
    // belongs to the flush.
    countWriteFailures(kv, failures);

    EXPECT_FALSE(kv.isOpen());
    EXPECT_FALSE(kv.lastError().isEmpty());
    EXPECT_TRUE(kv.get("userList", "liste").isUndefined());
    kv.put("userList", "liste", QJsonArray{1});
    EXPECT_FALSE(kv.flush("userList"));
    EXPECT_EQ(failures.count, 1);
    EXPECT_TRUE(kv.get("userList", "liste").isUndefined()) << "a failed flush drops what it staged";
    // On an open store, erasing an unknown name succeeds; here it has to fail and emit, because
    // nothing can be written.
    EXPECT_FALSE(kv.erase("userList"));
    EXPECT_EQ(failures.count, 2);
    EXPECT_TRUE(kv.storeNames().isEmpty());
    EXPECT_FALSE(kv.exists("userList"));
}

TEST_F(KeyValueStoreTest, UnopenableStoreAnswersEmptyAndFailsEveryWrite) {
    const struct {
        const char* name;
        // Each prepare builds the obstacle below the given root and returns the path to open.
        std::function<QString(const QString& root)> prepare;
    } cases[] = {
        {"folder path runs through a regular file",
         [](const QString& root) {
             writeBytes(root + "/plain-file", "x");
             return root + "/plain-file/sub/kalkora.db";
         }},
        {"database file replaced by a folder",
         [](const QString& root) {
             QDir(root).mkpath("kalkora.db");
             return root + "/kalkora.db";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        expectUnopenable(c.prepare(caseDir.path()));
    }
}

TEST_F(KeyValueStoreTest, ReadOnlyFolderFailsEveryWrite) {
    if (runningAsRoot())
        GTEST_SKIP()
            << "running as root: folder permissions do not stop writes (the other variants fail as root)";
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    expectUnopenable(folder + "/kalkora.db");
    // Write access comes back before the temporary folder is deleted, since removing anything
    // inside this folder needs it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A file the user may not read is not damaged: it stays where and as it is, nothing is
// written, and once its rights are back it opens with everything in it.
TEST_F(KeyValueStoreTest, UnreadableFileIsLeftAsItIs) {
    const QString path = dir.filePath("kalkora.db");
    {
        KeyValueStore kv(path);
        kv.put("userList", "liste", QJsonArray{QJsonArray{"DUPONT"}});
        ASSERT_TRUE(kv.flush("userList"));
    }
    const QByteArray original = readBytes(path);
    // An empty permission set is mode 000, so even the owner cannot open the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    // Opening the file is tried directly instead of asking for the user id, so the test is skipped
    // for any process that permissions do not stop.
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this process reads a file of mode 000 (root): permissions stop nothing here";

    {
        KeyValueStore kv(path);
        CountedSignal failures;
        countWriteFailures(kv, failures);
        EXPECT_FALSE(kv.isOpen());
        EXPECT_TRUE(kv.isUnreadable());
        EXPECT_TRUE(kv.setAsideFile().isEmpty());
        EXPECT_TRUE(kv.lastError().contains("permissions")) << kv.lastError().toStdString();
        kv.put("userList", "liste", QJsonArray());
        EXPECT_FALSE(kv.flush("userList"));
        EXPECT_EQ(failures.count, 1);
    }
    // The wildcard would also show a set-aside copy, a -wal or a -shm file; only the original may
    // be there.
    EXPECT_EQ(QDir(dir.path()).entryList({"kalkora.db*"}, QDir::Files | QDir::System),
              QStringList{"kalkora.db"});
    // The rights must return before the comparison, because readBytes needs to open the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(readBytes(path), original);
    KeyValueStore kv(path);
    EXPECT_EQ(kv.get("userList", "liste"), QJsonValue(QJsonArray{QJsonArray{"DUPONT"}}));
}

// Writes that fail on an open store: the flush says so, drops what it staged and leaves the
// disk as it was; the store keeps working once the cause is gone.
TEST_F(KeyValueStoreTest, FailedFlushLeavesTheDiskAsItWas) {
    // 1 << 20 is 1048576 characters, four times the 256 * 1024 limit set in the disk full case, so
    // this value cannot fit.
    const QString bigText(1 << 20, QLatin1Char('x'));
    const struct {
        const char* name;
        // The obstacle lasts as long as the returned pointer. A shared_ptr<void> can hold either
        // helper and still runs the right destructor when it is released.
        std::function<std::shared_ptr<void>(KeyValueStore&, const QString& path)> cause;
        QJsonValue attempted;
    } cases[] = {
        {"file locked by another connection",
         [](KeyValueStore& kv, const QString& path) {
             // A short wait makes the flush give up soon on the held lock instead of slowing the
             // test.
             kv.setBusyTimeout(50);
             auto lock = std::make_shared<WriteLock>(path);
             EXPECT_TRUE(lock->held());
             return std::shared_ptr<void>(lock);
         },
         QJsonArray{1, 2, 3}},
        {"disk full",
         [](KeyValueStore&, const QString&) {
             auto limit = std::make_shared<FileSizeLimit>(256 * 1024);
             EXPECT_TRUE(limit->active());
             return std::shared_ptr<void>(limit);
         },
         bigText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        const QString path = caseDir.filePath("kalkora.db");
        KeyValueStore kv(path);
        ASSERT_TRUE(kv.isOpen());
        kv.put("rec", "scoresT", QJsonArray{QJsonArray{0, 0, 0, 0, 0, 0, 0}});
        kv.put("rec", "numImage", 5);
        ASSERT_TRUE(kv.flush("rec"));
        CountedSignal failures;
        countWriteFailures(kv, failures);
        {
            const std::shared_ptr<void> cause = c.cause(kv, path);
            // Small values flushed together with the one that fails must not land without it,
            // whatever order the flush writes them in.
            kv.put("rec", "numImage", 9);
            for (int i = 0; i < 10; ++i)
                kv.put("rec", "small" + QString::number(i), i);
            kv.put("rec", "scoresT", c.attempted);
            EXPECT_FALSE(kv.flush("rec"));
            EXPECT_EQ(failures.count, 1);
            EXPECT_FALSE(failures.last.isEmpty());
            // The value is 5 from the disk, not the staged 9: the failed flush dropped all it had
            // staged.
            EXPECT_EQ(kv.get("rec", "numImage"), QJsonValue(5));
        }
        // Opened after the scope above has released the lock or the size limit, so this reads what
        // the failed flush really left.
        KeyValueStore reopened(path);
        EXPECT_EQ(reopened.get("rec", "numImage"), QJsonValue(5));
        EXPECT_EQ(reopened.get("rec", "scoresT"), QJsonValue(QJsonArray{QJsonArray{0, 0, 0, 0, 0, 0, 0}}));
        // None of the keys small0 to small9 may be here; a single one would mean that the flush
        // was written in part.
        EXPECT_EQ(reopened.keys("rec"), (QStringList{"numImage", "scoresT"}));
        EXPECT_TRUE(reopened.setAsideFile().isEmpty());

        // The same store object is used again, which shows that a failed flush leaves it able to
        // write. The other open connection then sees the 9 without being reopened.
        kv.put("rec", "numImage", 9);
        EXPECT_TRUE(kv.flush("rec")) << kv.lastError().toStdString();
        EXPECT_EQ(reopened.get("rec", "numImage"), QJsonValue(9));
    }
}

// The file deleted or replaced while the game runs: SQLite would go on writing to the open
// file, which is gone at the next start. Every write is refused, said, and puts nothing at
// the path in its place.
TEST_F(KeyValueStoreTest, FileGoneFromItsPathRefusesEveryWrite) {
    // Results are ignored on purpose, since a companion file may not exist. The empty suffix
    // stands for the database itself.
    const auto removeAll = [](const QString& path) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + suffix);
    };
    const struct {
        const char* name;
        // Returns void because gtest's ASSERT macros can only be used in functions without a
        // return value; a failed one leaves the lambda, not the whole test.
        std::function<void(const QString& path)> cause;
        bool replaced;
    } cases[] = {
        {"file deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, false},
        {"file and its journal deleted", removeAll, false},
        {"folder deleted",
         [](const QString& path) { ASSERT_TRUE(QFileInfo(path).dir().removeRecursively()); }, false},
        {"file replaced by a copy of another store",
         [&](const QString& path) {
             // The other store is closed by its scope before the move, which normally folds its
             // journal into the main file, so renaming that one file carries all its data.
             const QString other = path + ".other";
             {
                 KeyValueStore kv(other);
                 kv.put("rec", "numImage", 40);
                 ASSERT_TRUE(kv.flush("rec"));
             }
             // The old files have to go first: QFile::rename does not overwrite an existing file,
             // and an old journal must not end up beside the new database.
             removeAll(path);
             ASSERT_TRUE(QFile::rename(other, path));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        const QString path = caseDir.filePath("data/kalkora.sqlite");
        // Held by pointer so that the replaced case can close the old store at a chosen moment.
        // The reference kv must not be used after that reset.
        auto owned = std::make_unique<KeyValueStore>(path);
        KeyValueStore& kv = *owned;
        ASSERT_TRUE(kv.isOpen());
        kv.put("rec", "numImage", 5);
        ASSERT_TRUE(kv.flush("rec"));
        CountedSignal failures;
        countWriteFailures(kv, failures);

        c.cause(path);
        // After the cause has struck, flush and erase are each refused and each emit once, and the
        // reason names the path.
        kv.put("rec", "numImage", 9);
        EXPECT_FALSE(kv.flush("rec"));
        EXPECT_EQ(failures.count, 1);
        EXPECT_FALSE(kv.erase("rec"));
        EXPECT_EQ(failures.count, 2);
        EXPECT_TRUE(failures.last.contains(path)) << failures.last.toStdString();
        // The connection is closed: nothing of the old file is read, nor reaches the path.
        EXPECT_FALSE(kv.isOpen());
        EXPECT_TRUE(kv.get("rec", "numImage").isUndefined()) << "the refused value is not read back";

        if (c.replaced) {
            KeyValueStore replacement(path);
            EXPECT_TRUE(replacement.setAsideFile().isEmpty());
            EXPECT_EQ(replacement.get("rec", "numImage"), QJsonValue(40));
            replacement.put("rec", "numImage", 41);
            ASSERT_TRUE(replacement.flush("rec"));
            // Closing the old file must leave alone the journal now at its path.
            owned.reset();
            // The replacement is still open, so its journal must exist. Had closing the old store
            // removed the file by name, the 41 written there could be lost.
            EXPECT_TRUE(QFileInfo::exists(path + "-wal"));
            EXPECT_EQ(KeyValueStore(path).get("rec", "numImage"), QJsonValue(41));
        } else {
            // Neither the refused writes nor the reads may have created a new file at the path.
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
}

// A writer killed at a random moment: the file still opens and holds every flush that had
// returned, and each flush is all there or not at all.
TEST(KeyValueStoreCrashTest, KilledWriterLosesNoReturnedFlush) {
    std::random_device seedSource;
    // The seed differs on each run and only sets the delays before the kill. The trace prints it
    // with any failure so that the same delays can be used again.
    const unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(20, 150);
    int mostReported = -1;

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QTemporaryDir dir;
        const QString path = dir.filePath("kalkora.db");
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        // The fork comes while the parent has no store open, since a SQLite connection must not be
        // carried into a child process. The previous round's store is gone by then.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit or the kill, so it never runs the parent's
        // destructors, which would delete the temporary folder, and never returns into gtest.
        if (child == 0) {
            ::close(progress[0]);
            KeyValueStore kv(path);
            if (!kv.isOpen()) ::_exit(2);
            for (int i = 0;; ++i) {
                // Each flush ties three values to the same number i: its own key, the shared
                // count, and a padding of 500 + i % 300 characters. For i = 301 that is 501
                // characters, so a mix of two flushes can be told from the lengths and counts.
                kv.put("burst", "k" + QString::number(i), i);
                kv.put("burst", "count", i);
                kv.put("burst", "padding", QString(500 + i % 300, QLatin1Char('p')));
                if (!kv.flush("burst")) ::_exit(3);
                // The number is sent only after flush has returned, so whatever the parent reads
                // is a promise already made. A write this small to a pipe is atomic, so the kill
                // cannot leave half a number.
                if (::write(progress[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(progress[1]);
        int reported = -1;
        // Returns false on timeout and also at the end of the pipe. The parent has already closed
        // its own copy of the write end; otherwise the end would never be seen after the child's
        // death.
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
        // The pipe is drained while waiting, because a full pipe would block the child in write
        // and the kill would no longer hit a working flush.
        while (std::chrono::steady_clock::now() < deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // The deadline may pass between the loop test and this line. The clamp to 0 matters
            // because poll takes a negative timeout as waiting without limit.
            readProgress(int(std::max<long long>(0, left.count())));
        }
        ::kill(child, SIGKILL);
        // Numbers sent just before the kill are still in the pipe. Reading to its end makes
        // reported the last flush the child announced.
        while (readProgress(1000)) {
        }
        ::close(progress[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A normal exit means that the child met a failure itself: 2 for opening, 3 for a flush, 4
        // for the pipe.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit code " << WEXITSTATUS(status);
        mostReported = std::max(mostReported, reported);

        KeyValueStore kv(path);
        ASSERT_TRUE(kv.isOpen()) << kv.lastError().toStdString();
        EXPECT_TRUE(kv.setAsideFile().isEmpty());
        const QJsonValue count = kv.get("burst", "count");
        if (reported >= 0) {
            ASSERT_TRUE(count.isDouble());
        }
        // Without a count no flush was completed, and -1 makes the checks below expect an empty
        // store.
        const int last = count.isDouble() ? count.toInt() : -1;
        // The kill can land after a flush is on disk but before its number is sent, so with 41
        // reported the file may hold 42. Fewer than reported would be a lost flush.
        EXPECT_GE(last, reported);
        for (int i = 0; i <= last; ++i) {
            ASSERT_EQ(kv.get("burst", "k" + QString::number(i)), QJsonValue(i)) << "flush " << i;
        }
        // A key beyond the count would belong to a flush that was written only in part.
        EXPECT_TRUE(kv.get("burst", "k" + QString::number(last + 1)).isUndefined());
        // The padding must have the length that goes with the stored count: for a last flush of
        // 300 it is 500 again. With no flush at all the value is undefined, whose text is empty,
        // hence 0.
        EXPECT_EQ(kv.get("burst", "padding").toString().size(), last < 0 ? 0 : 500 + last % 300);
    }
    // Otherwise nothing above was put to the test.
    EXPECT_GT(mostReported, 0);
}

} // namespace
