#include "accounts/system_gestion_compte.h"

#include "engine/key_value_store.h"
#include "ui/game_info.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kListe = QStringLiteral("liste");
const QString kNumImage = QStringLiteral("numImage");
const QString kDefaultMark = QStringLiteral("default");
const QString kEssaisRates = QStringLiteral("essaisRates");
constexpr int kNumImageMin = 1;
constexpr int kNumImageMax = 48;
constexpr int kBadgeCount = 9;
// More games than a pupil plays in years of school: a history beyond it was not written by
// the game, and only its newest games are read.
constexpr int kMaxGames = 10000;

// Columns of a row of the list.
constexpr int kColNom = 0;
constexpr int kColPrenom = 1;
constexpr int kColClasse = 2;
constexpr int kColPassword = 3;
constexpr int kColUnused = 4;
constexpr int kColDefault = 5;

using Mode = SystemGestionCompte::Mode;

QString scoresKey(const Mode& m) {
    return QStringLiteral("scores") + m.name;
}
QString badgesKey(const Mode& m) {
    return QStringLiteral("badges") + m.name;
}

// Written at creation only; nothing reads them afterwards.
const struct {
    const char* key;
    int rowWidth;
} kDuoHistories[] = {{"scoresDuo1", 11}, {"scoresDuo2", 11}, {"scoresDuo3", 11}};

QJsonArray zeros(int count) {
    QJsonArray row;
    for (int i = 0; i < count; ++i)
        row.append(0);
    return row;
}

QJsonArray sentinelHistory(int rowWidth) {
    return QJsonArray{zeros(rowWidth)};
}

QJsonArray defaultBadges(int gameNumber) {
    QJsonArray badges = zeros(kBadgeCount);
    badges[0] = gameNumber;
    return badges;
}
QJsonArray defaultBadges(const Mode& m) {
    return defaultBadges(m.gameNumber);
}
// The record key's default: it is the badge list of the game numbered 1.
const int kRecordKeyGame = 1;

QJsonArray unknownModeList() {
    return QJsonArray{0, 0};
}

QString textAt(const QJsonValue& row, int column) {
    return row.toArray().at(column).toString();
}

QJsonValue scoreOf(const QJsonValue& row, int column) {
    const QJsonValue score = row.toArray().at(column);
    return score.isDouble() ? score : QJsonValue(0);
}

QJsonValue dateOf(const QJsonValue& row) {
    const QJsonValue date = row.toArray().at(0);
    return (date.isString() || date.isDouble()) ? date : QJsonValue(0);
}

bool isClearCode(const QString& entry) {
    return !entry.isEmpty() &&
           std::all_of(entry.begin(), entry.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An old list kept the code in clear, as a text of digits or as a JSON number; "" when the
// entry is neither (a digest, or something unusable).
QString clearCodeOf(const QJsonValue& entry) {
    if (entry.isString()) return isClearCode(entry.toString()) ? entry.toString() : QString();
    if (!entry.isDouble()) return QString();
    const double number = entry.toDouble();
    if (number < 0 || number > 1e15 || number != std::floor(number)) return QString();
    return QString::number(qint64(number));
}

// A number has lost the leading zeros of the code it was made from.
QString withoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}

// Typed digits are wiped from the copies this code makes as soon as they are used.
struct WipedUtf8 {
    QByteArray bytes;
    explicit WipedUtf8(const QString& text) : bytes(text.toUtf8()) {}
    ~WipedUtf8() {
        if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
    WipedUtf8(const WipedUtf8&) = delete;
    WipedUtf8& operator=(const WipedUtf8&) = delete;
};

QString upperKeyForm(const QString& text) {
    QString form = text.toUpper();
    form.replace(QLatin1Char(' '), QLatin1Char('%'));
    form.replace(QLatin1Char('-'), QLatin1Char('_'));
    return form;
}

QString keyPart(const QString& key, int index) {
    return key.split(QLatin1Char('-')).value(index);
}

} // namespace

SystemGestionCompte::SystemGestionCompte(engine::KeyValueStore& kv, const QString& listName,
                                         unsigned long long opsLimit, size_t memLimit, QObject* parent)
    : QObject(parent), kv_(kv), listName_(listName), opsLimit_(opsLimit), memLimit_(memLimit) {
    static const bool sodiumReady = sodium_init() >= 0;
    if (!sodiumReady) qWarning("SystemGestionCompte: libsodium could not be initialised");

    connect(&kv_, &engine::KeyValueStore::writeFailed, this, &SystemGestionCompte::storeError);
    connect(&kv_, &engine::KeyValueStore::fileSetAside, this, [this](const QString& movedTo) {
        emit storeError(QStringLiteral("the damaged store was moved to %1").arg(movedTo));
    });

    setAsideMistypedValues();
    rebuildLostList();

    // The store was opened before anyone could listen: say what went wrong once the event
    // loop runs, by which time the caller has connected.
    QString problem;
    if (!kv_.setAsideFile().isEmpty())
        problem = QStringLiteral("the damaged store was moved to %1").arg(kv_.setAsideFile());
    else if (kv_.isUnreadable())
        problem = QStringLiteral("the store may not be read: %1").arg(kv_.lastError());
    else if (!kv_.isOpen())
        problem = QStringLiteral("the store cannot be opened: %1").arg(kv_.lastError());
    if (!problem.isEmpty() && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            this, [this, problem] { emit storeError(problem); }, Qt::QueuedConnection);
    }
}

// A value of another type than the game writes would read as its default and be written over
// by the next change: it is set aside whole, where a maintainer finds its bytes again.
void SystemGestionCompte::setAsideMistypedValues() {
    if (!kv_.isOpen()) return;
    const QStringList list{QStringLiteral("array")};
    const QStringList number{QStringLiteral("integer"), QStringLiteral("real")};
    kv_.setAsideMistyped(kListe, list);
    kv_.setAsideMistyped(kNumImage, number);
    kv_.setAsideMistyped(kEssaisRates, number);
    kv_.setAsideMistyped(QStringLiteral("faitsT"), {QStringLiteral("object")});
    kv_.setAsideMistyped(kRecordKey, list);
    for (const auto& duo : kDuoHistories)
        kv_.setAsideMistyped(QLatin1String(duo.key), list);

    // A record exists by its record key: one set aside gets its default back, so that the
    // pupil stays in the class with everything else he has.
    for (const engine::KeyValueStore::AsideValue& v : kv_.setAsideValues()) {
        if (v.key != kRecordKey || !kv_.exists(v.store) || kv_.contains(v.store, v.key)) continue;
        kv_.put(v.store, v.key, defaultBadges(kRecordKeyGame));
        kv_.flush(v.store);
    }
}

void SystemGestionCompte::setAsideMistypedValues(const Mode& m) {
    if (!kv_.isOpen()) return;
    const QStringList list{QStringLiteral("array")};
    kv_.setAsideMistyped(scoresKey(m), list);
    if (badgesKey(m) != kRecordKey) kv_.setAsideMistyped(badgesKey(m), list);
}

void SystemGestionCompte::addMode(const Mode& mode) {
    if (findMode(mode.name)) return;
    modes_.push_back(mode);
    setAsideMistypedValues(mode);
}

void SystemGestionCompte::addMode(const ScoreGame& game) {
    addMode(Mode{game.mode, game.scoreColumn, game.historyColumns, game.number});
}

const SystemGestionCompte::Mode* SystemGestionCompte::findMode(const QString& mode) const {
    for (const Mode& m : modes_)
        if (mode == m.name) return &m;
    return nullptr;
}

// A list that was set aside (or lost) is made again from the records: each is named by its
// account key. Their codes went with the list; each pupil's next code becomes his code.
void SystemGestionCompte::rebuildLostList() {
    if (!kv_.isOpen() || kv_.contains(listName_, kListe)) return;
    QStringList accounts;
    for (const QString& store : kv_.storeNames()) {
        if (store != listName_ && store.count(QLatin1Char('-')) == 2 && kv_.contains(store, kRecordKey))
            accounts << store;
    }
    if (accounts.isEmpty()) return;
    kv_.transaction([&] {
        if (kv_.contains(listName_, kListe)) return false;
        QJsonArray rows;
        for (const QString& key : accounts)
            rows.append(QJsonArray{getNom(key), getPrenom(key), getClasse(key), QString(), QString()});
        return writeList(rows);
    });
}

QStringList SystemGestionCompte::takeSetAsideKeys(const QString& key) {
    if (key.isEmpty()) return {};
    const QStringList keys = kv_.untoldAside(key);
    if (!keys.isEmpty()) kv_.markAsideTold(key);
    return keys;
}

QString SystemGestionCompte::keyFormNom(const QString& nom) {
    return upperKeyForm(nom);
}

QString SystemGestionCompte::displayName(const QString& keyForm) {
    QString s = keyForm;
    s.replace(QLatin1Char('%'), QLatin1Char(' '));
    s.replace(QLatin1Char('_'), QLatin1Char('-'));
    return s;
}

QString SystemGestionCompte::keyFormClasse(const QString& classe) {
    return upperKeyForm(classe);
}

QString SystemGestionCompte::keyFormPrenom(const QString& prenom) {
    QStringList words = prenom.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (word.isEmpty()) continue;
        // The first character may be a surrogate pair, and its capital may be longer than it.
        const int firstLength =
            (word.size() > 1 && word.at(0).isHighSurrogate() && word.at(1).isLowSurrogate()) ? 2 : 1;
        word = word.left(firstLength).toUpper() + word.mid(firstLength);
    }
    QString form = words.join(QLatin1Char('%'));
    form.replace(QLatin1Char('-'), QLatin1Char('_'));
    return form;
}

QString SystemGestionCompte::accountKey(const QString& nom, const QString& prenom, const QString& classe) {
    return nom + QLatin1Char('-') + prenom + QLatin1Char('-') + classe;
}

QString SystemGestionCompte::getNom(const QString& key) {
    return keyPart(key, 0);
}
QString SystemGestionCompte::getPrenom(const QString& key) {
    return keyPart(key, 1);
}
QString SystemGestionCompte::getClasse(const QString& key) {
    return keyPart(key, 2);
}

QJsonArray SystemGestionCompte::readList() {
    QJsonArray rows;
    // A list that is not a list, or rows that are not lists, hold no account.
    for (const QJsonValue& row : kv_.get(listName_, kListe).toArray()) {
        if (row.isArray()) rows.append(row);
    }
    std::vector<QJsonValue> sorted(rows.begin(), rows.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonValue& a, const QJsonValue& b) {
        return textAt(a, kColNom) < textAt(b, kColNom);
    });
    QJsonArray result;
    for (const QJsonValue& row : sorted)
        result.append(row);
    return result;
}

bool SystemGestionCompte::writeList(const QJsonArray& rows) {
    kv_.put(listName_, kListe, rows);
    return kv_.flush(listName_);
}

int SystemGestionCompte::findRow(const QJsonArray& rows, const QString& nom, const QString& prenom,
                                 const QString& classe) {
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonValue row = rows.at(i);
        if (textAt(row, kColNom) == nom && textAt(row, kColPrenom) == prenom &&
            textAt(row, kColClasse) == classe)
            return i;
    }
    return -1;
}

QString SystemGestionCompte::digestOf(const QString& code) const {
    const WipedUtf8 typed(code);
    char digest[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(digest, typed.bytes.constData(),
                          static_cast<unsigned long long>(typed.bytes.size()), opsLimit_, memLimit_) != 0)
        return QString();
    return QString::fromLatin1(digest);
}

QJsonValue SystemGestionCompte::currentValue(const QString& key) const {
    if (_currentUser.isEmpty()) return QJsonValue(QJsonValue::Undefined);
    return kv_.get(_currentUser, key);
}

bool SystemGestionCompte::listIsDamaged() const {
    return kv_.get(listName_, kListe).isUndefined() && kv_.contains(listName_, kListe);
}

// Every change of the list reads it under the write lock and writes it back, with whatever
// else change() flushed, in one transaction. A stored list that cannot be read is left as it
// is: writing over it would drop every account it holds.
bool SystemGestionCompte::changeList(const std::function<bool(QJsonArray& rows)>& change) {
    bool damaged = false;
    const bool done = kv_.transaction([&] {
        if (listIsDamaged()) {
            damaged = true;
            return false;
        }
        QJsonArray rows = readList();
        return change(rows) && writeList(rows);
    });
    if (damaged)
        emit storeError(QStringLiteral("the list %1 cannot be read: it was left as it is").arg(listName_));
    return done;
}

QJsonArray SystemGestionCompte::openUserList() {
    if (listIsDamaged()) {
        emit storeError(QStringLiteral("the list %1 cannot be read: it was left as it is").arg(listName_));
        return QJsonArray();
    }
    // Another copy of the game may have written the first list since this one looked.
    if (!kv_.contains(listName_, kListe))
        changeList([this](QJsonArray&) { return !kv_.contains(listName_, kListe); });
    return readList();
}

SystemGestionCompte::AddResult SystemGestionCompte::addUser(const QString& nom, const QString& prenom,
                                                            const QString& classe, int numImage,
                                                            const QString& code) {
    const QString n = keyFormNom(nom);
    const QString p = keyFormPrenom(prenom);
    const QString c = keyFormClasse(classe);
    const QString digest = digestOf(code);
    if (digest.isEmpty()) {
        emit storeError(
            QStringLiteral("the account %1 was not created: no password digest").arg(accountKey(n, p, c)));
        return AddResult::NotWritten;
    }

    bool exists = false;
    // The row and the record land together: an account is never listed without its record.
    const bool done = changeList([&](QJsonArray& rows) {
        // Made meanwhile by another copy of the game: its games and code must stay.
        if (tryOpenUser(n, p, c)) {
            exists = true;
            return false;
        }
        // A second row of the same names would shadow the new code behind the old one.
        for (int i = findRow(rows, n, p, c); i >= 0; i = findRow(rows, n, p, c))
            rows.removeAt(i);
        rows.append(QJsonArray{n, p, c, digest, QString()});

        const QString key = accountKey(n, p, c);
        // A record left by an older run without its row gives way to a fresh one.
        if (!kv_.erase(key)) return false;
        kv_.put(key, kNumImage, numImage);
        kv_.put(key, kRecordKey, defaultBadges(kRecordKeyGame));
        for (const Mode& m : modes_) {
            kv_.put(key, scoresKey(m), sentinelHistory(m.rowWidth));
            kv_.put(key, badgesKey(m), defaultBadges(m));
        }
        for (const auto& duo : kDuoHistories)
            kv_.put(key, QLatin1String(duo.key), sentinelHistory(duo.rowWidth));
        return kv_.flush(key);
    });
    if (exists) return AddResult::AlreadyExists;
    return done ? AddResult::Created : AddResult::NotWritten;
}

bool SystemGestionCompte::tryOpenUser(const QString& nom, const QString& prenom,
                                      const QString& classe) const {
    return !kv_.get(accountKey(nom, prenom, classe), kRecordKey).isUndefined();
}

bool SystemGestionCompte::checkPassword(const QString& key, const QString& code) {
    if (key.count(QLatin1Char('-')) != 2) return false;
    QJsonArray rows = readList();
    const int index = findRow(rows, getNom(key), getPrenom(key), getClasse(key));
    if (index < 0) return false;
    const QJsonValue entry = rows.at(index).toArray().at(kColPassword);
    const WipedUtf8 typed(code);

    bool match = false, digestAgain = false;
    const QString clearEntry = clearCodeOf(entry);
    if (entry.isString() && entry.toString().isEmpty()) {
        // The code went with a list that could not be read and was made again from the
        // records: the pupil's next code becomes his code, rather than an account nobody
        // can open again.
        match = isClearCode(code) && code.size() >= 4 && code.size() <= 8;
        digestAgain = match;
    } else if (clearEntry.isEmpty()) {
        const QByteArray stored = entry.toString().toLatin1();
        if (stored.isEmpty() || stored.size() >= qsizetype(crypto_pwhash_STRBYTES)) return false;
        match = crypto_pwhash_str_verify(stored.constData(), typed.bytes.constData(),
                                         static_cast<unsigned long long>(typed.bytes.size())) == 0;
        // A digest made by an older or lighter build is made again at this build's cost.
        digestAgain = match && needsStrongerDigest(stored);
    } else {
        WipedUtf8 clear(clearEntry);
        const QString compared = entry.isDouble() && isClearCode(code) ? withoutLeadingZeros(code) : code;
        const WipedUtf8 typedForm(compared);
        match = clear.bytes.size() == typedForm.bytes.size() &&
                sodium_memcmp(clear.bytes.constData(), typedForm.bytes.constData(),
                              size_t(typedForm.bytes.size())) == 0;
        // The code kept in clear by an old list gives way to its digest.
        digestAgain = match;
    }
    if (digestAgain) {
        // Unless another copy of the game changed that entry meanwhile.
        const QString digest = digestOf(code);
        if (!digest.isEmpty()) {
            changeList([&](QJsonArray& current) {
                const int i = findRow(current, getNom(key), getPrenom(key), getClasse(key));
                if (i < 0) return false;
                QJsonArray row = current.at(i).toArray();
                if (row.at(kColPassword) != entry) return false;
                row[kColPassword] = digest;
                current[i] = row;
                return true;
            });
        }
    }
    return match;
}

// True when `stored` is not an Argon2id digest or was made with less memory or fewer passes
// than this build uses; a costlier digest is kept as it is.
bool SystemGestionCompte::needsStrongerDigest(const QByteArray& stored) const {
    static const QByteArray prefix = QByteArrayLiteral("$argon2id$");
    if (!stored.startsWith(prefix)) return true;
    unsigned long long memKib = 0, ops = 0;
    for (const QByteArray& part : stored.split('$')) {
        for (const QByteArray& field : part.split(',')) {
            if (field.startsWith("m=")) memKib = field.mid(2).toULongLong();
            if (field.startsWith("t=")) ops = field.mid(2).toULongLong();
        }
    }
    return memKib * 1024ULL < memLimit_ || ops < opsLimit_;
}

bool SystemGestionCompte::updatePassword(const QString& code) {
    if (_currentUser.isEmpty()) return false;
    const auto findCurrent = [this](const QJsonArray& rows) {
        return findRow(rows, getNom(_currentUser), getPrenom(_currentUser), getClasse(_currentUser));
    };
    if (findCurrent(readList()) < 0 && !listIsDamaged()) return false;
    const QString digest = digestOf(code);
    if (digest.isEmpty()) {
        emit storeError(QStringLiteral("the password was not changed: no password digest"));
        return false;
    }
    return changeList([&](QJsonArray& rows) {
        const int index = findCurrent(rows);
        if (index < 0) return false;
        QJsonArray row = rows.at(index).toArray();
        row[kColPassword] = digest;
        rows[index] = row;
        return true;
    });
}

void SystemGestionCompte::setCurrentUser(const QString& key) {
    _currentUser = key;
}

QString SystemGestionCompte::getCurrentUser() const {
    return _currentUser;
}

namespace {

// Takes the mark off every row; true when one carried it.
bool clearDefaultMarks(QJsonArray& rows) {
    bool changed = false;
    for (int i = 0; i < rows.size(); ++i) {
        if (textAt(rows.at(i), kColDefault) != kDefaultMark) continue;
        QJsonArray row = rows.at(i).toArray();
        row.removeAt(kColDefault);
        rows[i] = row;
        changed = true;
    }
    return changed;
}

} // namespace

bool SystemGestionCompte::markDefault(const QString& nom, const QString& prenom, const QString& classe,
                                      bool clearOthers) {
    return changeList([&](QJsonArray& rows) {
        const int index = findRow(rows, nom, prenom, classe);
        if (index < 0) return false;
        if (clearOthers) clearDefaultMarks(rows);
        QJsonArray row = rows.at(index).toArray();
        while (row.size() <= kColUnused)
            row.append(QString());
        if (row.size() == kColDefault)
            row.append(kDefaultMark);
        else
            row[kColDefault] = kDefaultMark;
        rows[index] = row;
        return true;
    });
}

bool SystemGestionCompte::setDefaultUserByName(const QString& nom, const QString& prenom,
                                               const QString& classe) {
    return markDefault(nom, prenom, classe, false);
}

bool SystemGestionCompte::setDefaultUser(const QString& key) {
    return key.count(QLatin1Char('-')) == 2 &&
           markDefault(getNom(key), getPrenom(key), getClasse(key), false);
}

bool SystemGestionCompte::makeDefaultUser(const QString& key) {
    return key.count(QLatin1Char('-')) == 2 && markDefault(getNom(key), getPrenom(key), getClasse(key), true);
}

bool SystemGestionCompte::hasDefaultUser() {
    const QJsonArray rows = readList();
    return std::any_of(rows.begin(), rows.end(),
                       [](const QJsonValue& row) { return textAt(row, kColDefault) == kDefaultMark; });
}

QString SystemGestionCompte::getDefaultUser() {
    QString key;
    for (const QJsonValue& row : readList()) {
        if (textAt(row, kColDefault) == kDefaultMark)
            key = accountKey(textAt(row, kColNom), textAt(row, kColPrenom), textAt(row, kColClasse));
    }
    return key;
}

bool SystemGestionCompte::deleteDefaultUser() {
    bool read = false, hadMark = false;
    const bool written = changeList([&](QJsonArray& rows) {
        read = true;
        hadMark = clearDefaultMarks(rows);
        return hadMark;
    });
    // A list read under the lock with no mark already holds the change.
    return written || (read && !hadMark);
}

int SystemGestionCompte::getNumImage(const QString& key) const {
    const QJsonValue value = kv_.get(key, kNumImage);
    if (value.isUndefined()) return 0;
    const double number = value.toDouble(-1);
    if (number != std::floor(number) || number < kNumImageMin || number > kNumImageMax) return kNumImageMin;
    return int(number);
}

bool SystemGestionCompte::updateNumImage(int numImage) {
    if (_currentUser.isEmpty()) return false;
    kv_.put(_currentUser, kNumImage, numImage);
    return kv_.flush(_currentUser);
}

int SystemGestionCompte::getEssaisRates(const QString& key) const {
    const QJsonValue value = kv_.get(key, kEssaisRates);
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number != std::floor(number) || number > 1e9) return 0;
    return int(number);
}

bool SystemGestionCompte::setEssaisRates(const QString& key, int count) {
    if (key.isEmpty()) return false;
    return kv_.transaction([&] {
        // Never a record for an account that has none: it would look like a half-made account.
        if (kv_.get(key, kRecordKey).isUndefined()) return false;
        if (count > 0)
            kv_.put(key, kEssaisRates, count);
        else if (kv_.contains(key, kEssaisRates))
            kv_.put(key, kEssaisRates, QJsonValue(QJsonValue::Undefined));
        else
            return true;
        return kv_.flush(key);
    });
}

QJsonArray SystemGestionCompte::getBadges(const QString& mode) const {
    const Mode* m = findMode(mode);
    if (!m) return unknownModeList();
    // Every badge the list holds is kept: a short or spoilt list would otherwise read as no
    // badges at all, and the next game would write that over the badges won.
    const QJsonArray stored = currentValue(badgesKey(*m)).toArray();
    QJsonArray badges = defaultBadges(*m);
    for (int i = 0; i < stored.size(); ++i) {
        if (i >= kBadgeCount)
            badges.append(stored.at(i));
        else if (stored.at(i).isDouble())
            badges[i] = stored.at(i);
    }
    return badges;
}

QJsonArray SystemGestionCompte::getScores(const QString& mode) const {
    const Mode* m = findMode(mode);
    if (!m) return unknownModeList();
    const QJsonValue stored = currentValue(scoresKey(*m));
    if (!stored.isArray() || stored.toArray().isEmpty()) return sentinelHistory(m->rowWidth);
    QJsonArray history = stored.toArray();
    if (history.size() > kMaxGames + 1) {
        QJsonArray newest{history.first()};
        for (qsizetype i = history.size() - kMaxGames; i < history.size(); ++i)
            newest.append(history.at(i));
        history = newest;
    }
    // Keeps the count of games (rows minus one) while giving every row the shape of a row.
    for (int i = 0; i < history.size(); ++i) {
        if (!history.at(i).isArray()) history[i] = zeros(m->rowWidth);
    }
    return history;
}

QJsonArray SystemGestionCompte::getOnlyScores(const QString& mode) const {
    const Mode* m = findMode(mode);
    if (!m) return unknownModeList();
    const QJsonArray history = getScores(mode);
    QJsonArray scores;
    for (int i = 1; i < history.size(); ++i)
        scores.append(scoreOf(history.at(i), m->scoreColumn));
    return scores;
}

ScoreAndDate SystemGestionCompte::getBestScores(const QString& mode) const {
    const Mode* m = findMode(mode);
    if (!m) return {QJsonValue(0), QJsonValue(0)};
    const QJsonArray history = getScores(mode);
    // The sentinel row takes part: a history of zeros has the best score 0 on the date 0.
    ScoreAndDate best{scoreOf(history.at(0), m->scoreColumn), dateOf(history.at(0))};
    for (int i = 1; i < history.size(); ++i) {
        const QJsonValue score = scoreOf(history.at(i), m->scoreColumn);
        if (score.toDouble() > best.score.toDouble()) best = {score, dateOf(history.at(i))};
    }
    return best;
}

ScoreAndDate SystemGestionCompte::getWorstScores(const QString& mode) const {
    const Mode* m = findMode(mode);
    const QJsonArray history = m ? getScores(mode) : QJsonArray();
    if (history.size() < 2) return {QJsonValue(0), QJsonValue(0)};
    ScoreAndDate worst{scoreOf(history.at(1), m->scoreColumn), dateOf(history.at(1))};
    for (int i = 2; i < history.size(); ++i) {
        const QJsonValue score = scoreOf(history.at(i), m->scoreColumn);
        if (score.toDouble() < worst.score.toDouble()) worst = {score, dateOf(history.at(i))};
    }
    return worst;
}

int SystemGestionCompte::getMoyenneScores(const QString& mode) const {
    if (!findMode(mode)) return 0;
    const QJsonArray scores = getOnlyScores(mode);
    if (scores.isEmpty()) return 0;
    double sum = 0;
    for (const QJsonValue& score : scores)
        sum += score.toDouble();
    const double mean = sum / double(scores.size());
    const double whole = std::floor(mean);
    // Halves go up; comparing the fraction avoids the rounding of mean + 0.5.
    return int(mean - whole >= 0.5 ? whole + 1 : whole);
}

void SystemGestionCompte::updateScores(const QString& mode, const QJsonArray& scores) {
    if (_currentUser.isEmpty()) return;
    if (const Mode* m = findMode(mode)) kv_.put(_currentUser, scoresKey(*m), scores);
    kv_.flush(_currentUser);
}

void SystemGestionCompte::updateBadges(const QString& mode, const QJsonArray& badges) {
    if (_currentUser.isEmpty()) return;
    if (const Mode* m = findMode(mode)) kv_.put(_currentUser, badgesKey(*m), badges);
    kv_.flush(_currentUser);
}

bool SystemGestionCompte::updateScoresAndBadges(const QString& mode, const QJsonArray& row,
                                                const QJsonArray& badges) {
    const Mode* m = findMode(mode);
    if (!m || _currentUser.isEmpty()) return false;
    const QString historyKey = scoresKey(*m);
    const QString badgeListKey = badgesKey(*m);
    QString refused;
    // Read under the write lock: a game recorded meanwhile by another copy is kept.
    const bool done = kv_.transaction([&] {
        if (kv_.get(_currentUser, kRecordKey).isUndefined()) {
            refused = QStringLiteral("the account %1 no longer exists").arg(_currentUser);
            return false;
        }
        for (const QString& key : {historyKey, badgeListKey}) {
            if (kv_.contains(_currentUser, key) && kv_.get(_currentUser, key).isUndefined()) {
                refused =
                    QStringLiteral("%1 of %2 cannot be read: it was left as it is").arg(key, _currentUser);
                return false;
            }
        }
        QJsonArray history = getScores(mode);
        history.append(row);
        QJsonArray kept = getBadges(mode);
        for (int i = 1; i < kBadgeCount && i < badges.size(); ++i) {
            if (badges.at(i).toDouble() > kept.at(i).toDouble()) kept[i] = badges.at(i);
        }
        kv_.put(_currentUser, historyKey, history);
        kv_.put(_currentUser, badgeListKey, kept);
        return kv_.flush(_currentUser);
    });
    if (!refused.isEmpty()) emit storeError(QStringLiteral("the game was not recorded: ") + refused);
    return done;
}

bool SystemGestionCompte::deleteCurrentUser() {
    if (_currentUser.isEmpty()) return false;
    const QString nom = getNom(_currentUser);
    const QString prenom = getPrenom(_currentUser);
    const QString classe = getClasse(_currentUser);
    // The record and the row go together: a listed account always has its record.
    const bool done = changeList([&](QJsonArray& rows) {
        for (int i = findRow(rows, nom, prenom, classe); i >= 0; i = findRow(rows, nom, prenom, classe))
            rows.removeAt(i);
        return kv_.erase(_currentUser);
    });
    if (done) _currentUser.clear();
    return done;
}
