#include "engine/key_value_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr int kDefaultBusyTimeoutMs = 5000;

// Every value is kept as a one-element array so that scalars (numbers, texts) are valid JSON
// documents too; integers are written without a fraction and so read back as integers.
QByteArray encode(const QJsonValue& value) {
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
}

QJsonValue decode(const char* text, int size) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text, size), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return doc.array().at(0);
}

bool bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool bindBytes(sqlite3_stmt* stmt, int index, const QByteArray& utf8) {
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// Resets a cached statement whatever path leaves the scope.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file we may not read is not damaged: its rights may come back, and the file with them.
bool isUnreadableFile(sqlite3* db, int rc, const QString& file) {
    const int error = db ? sqlite3_system_errno(db) : 0;
    return (rc & 0xff) == SQLITE_CANTOPEN && (error == EACCES || error == EPERM) && QFileInfo(file).isFile();
}

// A file left readable by others (by an older copy, a backup restored by hand) is made the
// user's alone again, keeping the user's own rights; a file of another owner is left as it is.
void tightenPermissions(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return;
    const mode_t kept = info.st_mode & S_IRWXU;
    if ((info.st_mode & 07777) != kept) ::chmod(native.constData(), kept);
}

bool createPrivateFile(const QString& path, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        *error =
            QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::close(fd);
    return true;
}

// Makes the missing folders of `folder` readable by their user alone, like the file; the
// folders that exist already keep their rights.
bool makePrivateFolders(const QString& folder) {
    QStringList missing;
    for (QString f = QDir::cleanPath(folder); !QFileInfo::exists(f); f = QFileInfo(f).absolutePath()) {
        if (missing.contains(f)) break; // the root, which always exists, stops this anyway
        missing.prepend(f);
    }
    for (const QString& f : missing) {
        if (::mkdir(QFile::encodeName(f).constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    return QFileInfo(folder).isDir();
}

} // namespace

KeyValueStore::KeyValueStore(const QString& databaseFile, QObject* parent)
    : QObject(parent), file_(QFileInfo(databaseFile).absoluteFilePath()) {
    open();
}

KeyValueStore::~KeyValueStore() {
    closeConnection();
}

bool KeyValueStore::isOpen() const {
    return db_ != nullptr;
}
QString KeyValueStore::lastError() const {
    return lastError_;
}
QString KeyValueStore::databaseFile() const {
    return file_;
}
QString KeyValueStore::setAsideFile() const {
    return setAsideFile_;
}

void KeyValueStore::open() {
    const QString folder = QFileInfo(file_).absolutePath();
    if (!makePrivateFolders(folder)) {
        lastError_ = QStringLiteral("cannot create the folder %1").arg(folder);
        return;
    }
    if (!createPrivateFile(file_, &lastError_)) return;
    for (const char* suffix : {"", "-wal", "-shm"})
        tightenPermissions(file_ + QLatin1String(suffix));

    OpenResult result = openConnection();
    if (result == OpenResult::Unreadable) {
        unreadable_ = true;
        lastError_ =
            QStringLiteral("the store %1 may not be read (permissions): it was left as it is").arg(file_);
        closeConnection();
        return;
    }
    if (result == OpenResult::Damaged) {
        closeConnection();
        const QString movedTo = setAside();
        if (movedTo.isEmpty()) return;
        setAsideFile_ = movedTo;
        result = createPrivateFile(file_, &lastError_) ? openConnection() : OpenResult::Failed;
        // Said even when the fresh file fails too: the old one has moved all the same.
        emit fileSetAside(movedTo);
    }
    if (result != OpenResult::Ok) closeConnection();
}

KeyValueStore::OpenResult KeyValueStore::openConnection() {
    // No SQLITE_OPEN_CREATE: the file was made beforehand with owner-only permissions, which
    // SQLite then gives its -wal and -shm files too.
    const QByteArray native = QFile::encodeName(file_);
    const int rc = sqlite3_open_v2(native.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = db_ ? sqliteError("open") : QStringLiteral("open: out of memory");
        if (isUnreadableFile(db_, rc, file_)) return OpenResult::Unreadable;
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kDefaultBusyTimeoutMs);
    // A damaged file must not be touched, not even by the checkpoint SQLite runs on close.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const OpenResult schema = checkSchema();
    if (schema != OpenResult::Ok) return schema;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!prepareStatements()) return OpenResult::Failed;
    // The companions a file tightened at its opening may only now exist.
    for (const char* suffix : {"-wal", "-shm"})
        tightenPermissions(file_ + QLatin1String(suffix));
    noteCompanions();
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::checkSchema() {
    // Reading the schema is the first access to the file: garbage bytes fail here.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master", -1, &stmt, nullptr);
    int objects = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            ++objects;
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        lastError_ = sqliteError("reading the schema");
        if (isUnreadableFile(db_, rc, file_)) return OpenResult::Unreadable;
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    if (objects == 0) {
        exec("PRAGMA journal_mode=WAL");
        if (!exec("CREATE TABLE IF NOT EXISTS kv(store TEXT NOT NULL, key TEXT NOT NULL, "
                  "value TEXT NOT NULL, PRIMARY KEY(store, key)) WITHOUT ROWID"))
            return OpenResult::Failed;
    } else {
        // Columns as (name, position in the primary key); none when there is no table kv.
        QList<QPair<QString, int>> columns;
        rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                columns.append({columnText(stmt, 1), sqlite3_column_int(stmt, 5)});
        }
        sqlite3_finalize(stmt);
        const QList<QPair<QString, int>> expected{{"store", 1}, {"key", 2}, {"value", 0}};
        if (columns != expected) {
            lastError_ = columns.isEmpty() ? QStringLiteral("not a store of this program (no table kv)")
                                           : QStringLiteral("table kv has unexpected columns");
            return OpenResult::Damaged;
        }

        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
        QString verdict;
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) verdict = columnText(stmt, 0);
        sqlite3_finalize(stmt);
        if (verdict != QLatin1String("ok")) {
            lastError_ = verdict.isEmpty() ? sqliteError("integrity check")
                                           : QStringLiteral("integrity check: ") + verdict;
            return (verdict.isEmpty() && !isDamage(rc)) ? OpenResult::Failed : OpenResult::Damaged;
        }
        const OpenResult values = checkValues();
        if (values != OpenResult::Ok) return values;
        // A file made read-only keeps its own journal mode; reading still works then.
        exec("PRAGMA journal_mode=WAL");
    }
    exec("PRAGMA synchronous=FULL");
    return OpenResult::Ok;
}

// A value that no longer decodes (bytes changed on the disk, a write cut short by something
// other than this program) would read as absent, and the next write would put a default in
// its place. It is moved to the side table instead, so that its key reads as absent while its
// bytes stay for a maintainer, and every other value stays as it is. SQLite's own JSON
// functions scan a large store in a few milliseconds; the reads that feed a write check
// again one by one.
KeyValueStore::OpenResult KeyValueStore::checkValues() {
    sqlite3_stmt* stmt = nullptr;
    // CASE, not AND: json_type must never meet a text that is not JSON.
    int rc =
        sqlite3_prepare_v2(db_,
                           "SELECT store, key, json_valid(value) FROM kv WHERE CASE WHEN json_valid(value) "
                           "THEN json_type(value) <> 'array' OR json_array_length(value) <> 1 "
                           "ELSE 1 END",
                           -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // An SQLite built without JSON: the checks made at each read remain.
        sqlite3_finalize(stmt);
        return OpenResult::Ok;
    }
    QList<AsideValue> spoiled;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        spoiled.append({columnText(stmt, 0), columnText(stmt, 1),
                        sqlite3_column_int(stmt, 2) ? QStringLiteral("not a value of this program")
                                                    : QStringLiteral("not JSON")});
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        lastError_ = sqliteError("reading the values");
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    for (const AsideValue& v : spoiled) {
        // A file that cannot be written keeps the value where it is: the writes that would
        // replace it are refused one by one.
        if (moveAside(v.store, v.key, v.reason)) asideValues_.append(v);
    }
    return OpenResult::Ok;
}

// Moves one value, bytes unchanged, into the side table, in a transaction of its own.
bool KeyValueStore::moveAside(const QString& store, const QString& key, const QString& reason) {
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool done =
        exec("CREATE TABLE IF NOT EXISTS kv_aside(store TEXT NOT NULL, key TEXT NOT NULL, "
             "value BLOB, reason TEXT NOT NULL, date TEXT NOT NULL, told INTEGER NOT NULL DEFAULT 0)");
    const char* steps[] = {
        "INSERT INTO kv_aside(store, key, value, reason, date) "
        "SELECT store, key, CAST(value AS BLOB), ?3, ?4 FROM kv WHERE store = ?1 AND key = ?2",
        "DELETE FROM kv WHERE store = ?1 AND key = ?2",
    };
    const QString date = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (const char* sql : steps) {
        if (!done) break;
        sqlite3_stmt* stmt = nullptr;
        done = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK && bindText(stmt, 1, store) &&
               bindText(stmt, 2, key) &&
               (sqlite3_bind_parameter_count(stmt) < 3 ||
                (bindText(stmt, 3, reason) && bindText(stmt, 4, date))) &&
               sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
    }
    if (done && exec("COMMIT")) {
        checkpoint();
        return true;
    }
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return false;
}

QList<KeyValueStore::AsideValue> KeyValueStore::setAsideValues() const {
    return asideValues_;
}

bool KeyValueStore::isUnreadable() const {
    return unreadable_;
}

bool KeyValueStore::isReadOnly() const {
    return !db_ || sqlite3_db_readonly(db_, "main") == 1;
}

QList<KeyValueStore::AsideValue> KeyValueStore::setAsideMistyped(const QString& key,
                                                                 const QStringList& types) {
    QList<AsideValue> moved;
    if (!db_ || inTransaction_) return moved;
    sqlite3_stmt* stmt = nullptr;
    // Values that do not decode at all were moved at opening; CASE keeps json_type off the rest.
    if (sqlite3_prepare_v2(db_,
                           "SELECT store, CASE WHEN json_valid(value) THEN json_type(value, '$[0]') END "
                           "FROM kv WHERE key = ?1",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return moved;
    }
    QStringList stores;
    if (bindText(stmt, 1, key)) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString type = columnText(stmt, 1);
            if (!type.isEmpty() && !types.contains(type)) stores << columnText(stmt, 0);
        }
    }
    sqlite3_finalize(stmt);
    for (const QString& store : stores) {
        // A value staged and not flushed yet is this run's own, not the disk's.
        if (staged_.value(store).contains(key)) continue;
        const AsideValue v{store, key, QStringLiteral("not of the type expected")};
        if (moveAside(v.store, v.key, v.reason)) {
            asideValues_.append(v);
            moved.append(v);
        }
    }
    return moved;
}

QStringList KeyValueStore::untoldAside(const QString& store) const {
    QStringList keys;
    if (!db_) return keys;
    sqlite3_stmt* stmt = nullptr;
    // No side table: nothing was ever set aside.
    if (sqlite3_prepare_v2(db_,
                           "SELECT DISTINCT key FROM kv_aside WHERE store = ?1 AND told = 0 ORDER BY key", -1,
                           &stmt, nullptr) == SQLITE_OK &&
        bindText(stmt, 1, store)) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            keys << columnText(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return keys;
}

bool KeyValueStore::markAsideTold(const QString& store) {
    if (!db_ || inTransaction_ || fileHasMoved() || companionsReplaced()) return false;
    sqlite3_stmt* stmt = nullptr;
    bool done = sqlite3_prepare_v2(db_, "UPDATE kv_aside SET told = 1 WHERE store = ?1 AND told = 0", -1,
                                   &stmt, nullptr) == SQLITE_OK &&
                bindText(stmt, 1, store) && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (done) checkpoint();
    return done;
}

bool KeyValueStore::prepareStatements() {
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&selectValue_, "SELECT value FROM kv WHERE store = ?1 AND key = ?2"},
        {&upsert_, "INSERT INTO kv(store, key, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(store, key) DO UPDATE SET value = excluded.value"},
        {&deleteKey_, "DELETE FROM kv WHERE store = ?1 AND key = ?2"},
        {&deleteStore_, "DELETE FROM kv WHERE store = ?1"},
        {&selectKeys_, "SELECT key FROM kv WHERE store = ?1"},
        {&selectStores_, "SELECT DISTINCT store FROM kv"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            lastError_ = sqliteError("preparing statements");
            return false;
        }
    }
    return true;
}

void KeyValueStore::closeConnection() {
    for (sqlite3_stmt** stmt :
         {&selectValue_, &upsert_, &deleteKey_, &deleteStore_, &selectKeys_, &selectStores_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

QString KeyValueStore::setAside() {
    const QString base = file_ + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const auto taken = [](const QString& name) {
        return QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal")) ||
               QFileInfo::exists(name + QStringLiteral("-shm"));
    };
    // Two damaged files within one second must not land on the same name.
    QString target = base;
    for (int n = 2; taken(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);

    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString from = file_ + suffix;
        if (suffix.isEmpty() || QFileInfo::exists(from)) {
            // rename() in the same folder: the bytes are never copied nor rewritten.
            if (::rename(QFile::encodeName(from).constData(),
                         QFile::encodeName(target + suffix).constData()) != 0) {
                // A journal left beside a fresh file would be replayed into it: give up instead.
                lastError_ = QStringLiteral("cannot move the damaged file %1 aside: %2")
                                 .arg(from, QString::fromLocal8Bit(std::strerror(errno)));
                return QString();
            }
        }
    }
    return target;
}

QString KeyValueStore::sqliteError(const char* what) const {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                                                 : QStringLiteral("no database"));
}

bool KeyValueStore::fail(const QString& reason) {
    lastError_ = reason;
    emit writeFailed(reason);
    return false;
}

bool KeyValueStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        lastError_ =
            QStringLiteral("%1: %2").arg(QLatin1String(sql), QString::fromUtf8(message ? message : "?"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

QJsonValue KeyValueStore::get(const QString& store, const QString& key) const {
    const auto stagedStore = staged_.constFind(store);
    if (stagedStore != staged_.constEnd()) {
        const auto stagedValue = stagedStore->constFind(key);
        if (stagedValue != stagedStore->constEnd()) return *stagedValue;
    }
    if (!db_) return QJsonValue(QJsonValue::Undefined);

    StatementUse use{selectValue_};
    if (!bindText(selectValue_, 1, store) || !bindText(selectValue_, 2, key))
        return QJsonValue(QJsonValue::Undefined);
    const int rc = sqlite3_step(selectValue_);
    if (rc == SQLITE_ROW) {
        return decode(reinterpret_cast<const char*>(sqlite3_column_text(selectValue_, 0)),
                      sqlite3_column_bytes(selectValue_, 0));
    }
    if (rc != SQLITE_DONE) lastError_ = sqliteError("read");
    return QJsonValue(QJsonValue::Undefined);
}

void KeyValueStore::put(const QString& store, const QString& key, const QJsonValue& value) {
    staged_[store][key] = value;
}

bool KeyValueStore::flush(const QString& store) {
    const QHash<QString, QJsonValue> values = staged_.take(store);
    if (!db_) return fail(QStringLiteral("the store %1 was not written: %2").arg(file_, lastError_));
    if (values.isEmpty()) return true;
    const QString begun = beginWrite();
    if (!begun.isEmpty()) return endWrite(begun);
    return endWrite(writeStaged(store, values));
}

QString KeyValueStore::writeStaged(const QString& store, const QHash<QString, QJsonValue>& values) {
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const bool removal = it.value().isUndefined();
        sqlite3_stmt* stmt = removal ? deleteKey_ : upsert_;
        StatementUse use{stmt};
        bool bound = bindText(stmt, 1, store) && bindText(stmt, 2, it.key());
        if (!removal) bound = bound && bindBytes(stmt, 3, encode(it.value()));
        if (!bound || sqlite3_step(stmt) != SQLITE_DONE) return sqliteError("write");
    }
    return QString();
}

bool KeyValueStore::erase(const QString& store) {
    staged_.remove(store);
    if (!db_) return fail(QStringLiteral("the store %1 was not erased: %2").arg(file_, lastError_));
    const QString begun = beginWrite();
    if (!begun.isEmpty()) return endWrite(begun);
    StatementUse use{deleteStore_};
    const bool erased = bindText(deleteStore_, 1, store) && sqlite3_step(deleteStore_) == SQLITE_DONE;
    return endWrite(erased ? QString() : sqliteError("erase"));
}

bool KeyValueStore::transaction(const std::function<bool()>& change) {
    if (inTransaction_) return change();
    if (!db_) return fail(QStringLiteral("the store %1 was not written: %2").arg(file_, lastError_));
    // IMMEDIATE takes the write lock now, before change() reads: a plain BEGIN would let
    // another copy write between the read and the write, and one of the two changes would go.
    if (!exec("BEGIN IMMEDIATE")) return fail(lastError_);
    inTransaction_ = true;
    transactionFailure_.clear();
    const bool wanted = change();
    inTransaction_ = false;
    if (!wanted && transactionFailure_.isEmpty()) {
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        return false;
    }
    return endWrite(transactionFailure_);
}

// Starts a write of its own, or joins the transaction under way; "" when writing may go on.
QString KeyValueStore::beginWrite() {
    if (inTransaction_) return transactionFailure_.isEmpty() ? QString() : transactionFailure_;
    return exec("BEGIN IMMEDIATE") ? QString() : lastError_;
}

// Commits the write begun, or rolls it back when `reason` says what failed. Within a
// transaction, only notes the first failure: the transaction's end says it once.
bool KeyValueStore::endWrite(const QString& reason) {
    if (inTransaction_) {
        if (!reason.isEmpty() && transactionFailure_.isEmpty()) transactionFailure_ = reason;
        return reason.isEmpty();
    }
    QString failure = reason;
    // Checked under the write lock, right before the commit reaches the disk.
    bool moved = false;
    if (failure.isEmpty() && fileHasMoved()) {
        moved = true;
        failure =
            QStringLiteral("the store %1 was deleted or replaced while open: nothing was written").arg(file_);
    }
    // Without its journal, what this connection commits would reach no file that opens again.
    if (failure.isEmpty() && companionsReplaced())
        failure = QStringLiteral("the journal of the store %1 was deleted or replaced while open: "
                                 "nothing was written")
                      .arg(file_);
    if (failure.isEmpty() && !exec("COMMIT")) failure = lastError_;
    if (!failure.isEmpty()) {
        // An I/O error may already have ended the transaction.
        if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        // Nothing of the old file may reach the one now at its path: SQLite does not
        // checkpoint a moved file when it closes, and nothing more goes into its journal.
        if (moved) closeConnection();
        return fail(failure);
    }
    checkpoint();
    return true;
}

// What a write reported as saved is in the main file, not only in the journal: a journal
// deleted while the game runs takes nothing with it, and a journal left beside a file
// restored over this one has nothing to replay into it. A checkpoint that another copy's
// read holds up only leaves the write in the journal, where it is safe all the same.
void KeyValueStore::checkpoint() {
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

namespace {
bool fileIdOf(const QString& path, unsigned long long* dev, unsigned long long* ino) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
    *dev = info.st_dev;
    *ino = info.st_ino;
    return true;
}
} // namespace

void KeyValueStore::noteCompanions() {
    wal_ = shm_ = FileId{};
    fileIdOf(file_ + QStringLiteral("-wal"), &wal_.dev, &wal_.ino);
    fileIdOf(file_ + QStringLiteral("-shm"), &shm_.dev, &shm_.ino);
}

// SQLite keeps its journal and shared-memory files while any connection is open; one that is
// gone or another file was removed by something else.
bool KeyValueStore::companionsReplaced() const {
    const auto replaced = [](const QString& path, const FileId& known) {
        if (known == FileId{}) return false;
        FileId now;
        return !fileIdOf(path, &now.dev, &now.ino) || !(now == known);
    };
    return replaced(file_ + QStringLiteral("-wal"), wal_) || replaced(file_ + QStringLiteral("-shm"), shm_);
}

bool KeyValueStore::fileHasMoved() {
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}

bool KeyValueStore::contains(const QString& store, const QString& key) const {
    const auto stagedStore = staged_.constFind(store);
    if (stagedStore != staged_.constEnd()) {
        const auto stagedValue = stagedStore->constFind(key);
        if (stagedValue != stagedStore->constEnd()) return !stagedValue->isUndefined();
    }
    if (!db_) return false;
    StatementUse use{selectValue_};
    if (!bindText(selectValue_, 1, store) || !bindText(selectValue_, 2, key)) return false;
    return sqlite3_step(selectValue_) == SQLITE_ROW;
}

QStringList KeyValueStore::diskKeys(const QString& store) const {
    QStringList result;
    if (!db_) return result;
    StatementUse use{selectKeys_};
    if (!bindText(selectKeys_, 1, store)) return result;
    int rc;
    while ((rc = sqlite3_step(selectKeys_)) == SQLITE_ROW)
        result << columnText(selectKeys_, 0);
    if (rc != SQLITE_DONE) lastError_ = sqliteError("read");
    return result;
}

QStringList KeyValueStore::keys(const QString& store) const {
    QSet<QString> merged;
    for (const QString& key : diskKeys(store))
        merged.insert(key);
    const auto stagedStore = staged_.constFind(store);
    if (stagedStore != staged_.constEnd()) {
        for (auto it = stagedStore->constBegin(); it != stagedStore->constEnd(); ++it) {
            if (it.value().isUndefined())
                merged.remove(it.key());
            else
                merged.insert(it.key());
        }
    }
    QStringList result(merged.begin(), merged.end());
    result.sort();
    return result;
}

bool KeyValueStore::exists(const QString& store) const {
    return !keys(store).isEmpty();
}

QStringList KeyValueStore::storeNames() const {
    QSet<QString> names;
    if (db_) {
        StatementUse use{selectStores_};
        int rc;
        while ((rc = sqlite3_step(selectStores_)) == SQLITE_ROW)
            names.insert(columnText(selectStores_, 0));
        if (rc != SQLITE_DONE) lastError_ = sqliteError("read");
    }
    for (auto it = staged_.constBegin(); it != staged_.constEnd(); ++it)
        names.insert(it.key());
    // A store whose staged values only remove keys may end up empty.
    QStringList result;
    for (const QString& name : names) {
        if (exists(name)) result << name;
    }
    result.sort();
    return result;
}

void KeyValueStore::setBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

} // namespace engine
