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
// A file that is not a usable database, or that holds a value which no longer reads back, is
// moved aside, never overwritten; a store that cannot be opened at all answers every read with
// "absent" and every write with a failure. A file deleted or replaced while it is open takes
// no more writes: they would land in a file nobody sees again.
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
    enum class OpenResult { Ok, Damaged, Failed };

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
    QString beginWrite();
    bool endWrite(const QString& reason);
    bool fileHasMoved();
    QString writeStaged(const QString& store, const QHash<QString, QJsonValue>& values);
    QStringList diskKeys(const QString& store) const;

    QString file_;
    QString setAsideFile_;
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
