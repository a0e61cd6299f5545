#pragma once

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Named stores of keys to JSON values, all kept in one SQLite database file.
// put() stages a value in memory; flush() writes the staged values of one store in a single
// transaction, so a crash leaves that store as it was before or after the flush.
// Damage is set aside at the smallest scale that holds it: a value that no longer reads back
// is moved, bytes unchanged, to the side table kv_aside of the same file (store, key, value,
// reason, date), and its key reads as absent; only a file that is not a usable database, or
// whose quick check fails, is moved aside whole, never overwritten. A file that may not be
// read for its permissions is left as it is and not opened. A store that cannot be opened
// answers every read with "absent" and every write with a failure. A file deleted or replaced
// while it is open takes no more writes, and its connection is closed, so that nothing of it
// reaches the file now at its path.
class KeyValueStore : public QObject {
    Q_OBJECT

  public:
    explicit KeyValueStore(const QString& databaseFile, QObject* parent = nullptr);
    ~KeyValueStore() override;

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const;
    QString lastError() const;
    QString databaseFile() const;
    // Where a damaged file was moved at opening, "" when nothing was moved.
    QString setAsideFile() const;
    // True when the file exists but its permissions keep this user from reading it.
    bool isUnreadable() const;
    // True when nothing can be written: not open, or opened read-only.
    bool isReadOnly() const;

    // A value moved to the side table, with why.
    struct AsideValue {
        QString store, key, reason;
    };
    // The values this connection moved aside (at opening and since), in order.
    QList<AsideValue> setAsideValues() const;
    // Moves aside every value under `key` whose JSON type (as SQLite's json_type names it:
    // "array", "object", "integer", "real", "text", ...) is not one of `types`; one transaction.
    QList<AsideValue> setAsideMistyped(const QString& key, const QStringList& types);
    // Keys of `store` set aside, by this run or an earlier one, that nobody was told of yet.
    QStringList untoldAside(const QString& store) const;
    // Those keys are told: untoldAside no longer names them. False when not written.
    bool markAsideTold(const QString& store);

    // The staged value if any, else the value on disk; an undefined value when absent.
    QJsonValue get(const QString& store, const QString& key) const;
    // Staged until flush(store). Putting an undefined value removes the key at the next flush.
    void put(const QString& store, const QString& key, const QJsonValue& value);
    // Writes the staged values of that store in one transaction. On failure the staged values
    // are dropped, the disk is unchanged, writeFailed is emitted and false is returned.
    bool flush(const QString& store);
    // Removes the store (disk and staged values), committed at once.
    bool erase(const QString& store);

    // Runs change() in one write transaction begun before its first read, so that no other
    // connection writes between what it reads and what it writes. The flush() and erase()
    // calls it makes land together when it returns true, and none of them when it returns
    // false or one of them fails. True only when all was committed; a failed commit is said
    // through writeFailed, a change given up is not. A transaction inside another joins it.
    bool transaction(const std::function<bool()>& change);

    // True when the key holds a value, staged or on disk, even one that does not read back.
    bool contains(const QString& store, const QString& key) const;

    // A store exists when it holds at least one key, staged or on disk.
    bool exists(const QString& store) const;
    QStringList storeNames() const;
    QStringList keys(const QString& store) const;

    // How long a write waits for another connection (a second copy of the game) to finish.
    void setBusyTimeout(int milliseconds);

  signals:
    void writeFailed(const QString& reason);
    void fileSetAside(const QString& movedTo);

  private:
    enum class OpenResult { Ok, Damaged, Unreadable, Failed };

    void open();
    OpenResult openConnection();
    OpenResult checkSchema();
    bool prepareStatements();
    void closeConnection();
    QString setAside();
    QString sqliteError(const char* what) const;
    bool fail(const QString& reason);
    bool exec(const char* sql);
    OpenResult checkValues();
    bool moveAside(const QString& store, const QString& key, const QString& reason);
    void checkpoint();
    void noteCompanions();
    bool companionsReplaced() const;
    QString beginWrite();
    bool endWrite(const QString& reason);
    bool fileHasMoved();
    QString writeStaged(const QString& store, const QHash<QString, QJsonValue>& values);
    QStringList diskKeys(const QString& store) const;

    QString file_;
    QString setAsideFile_;
    bool unreadable_ = false;
    QList<AsideValue> asideValues_;
    // The journal and shared-memory files the connection uses (device, inode), 0 when none.
    struct FileId {
        unsigned long long dev = 0, ino = 0;
        bool operator==(const FileId&) const = default;
    };
    FileId wal_, shm_;
    mutable QString lastError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectValue_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* deleteStore_ = nullptr;
    sqlite3_stmt* selectKeys_ = nullptr;
    sqlite3_stmt* selectStores_ = nullptr;
    bool inTransaction_ = false;
    QString transactionFailure_; // the first write that failed within the transaction
    // store -> key -> value waiting for flush (undefined means "remove")
    QHash<QString, QHash<QString, QJsonValue>> staged_;
};

} // namespace engine
