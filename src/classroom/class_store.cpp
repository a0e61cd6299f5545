/*
 * Keeps a class's collected results and the teacher code in one named section of a key-value
 * store. Results sit under prefixed keys built from their own text, beside a counter that numbers
 * them by arrival, the code's digest and a failure count. Adding checks and writes inside a
 * transaction; reading parses each stored line again and sorts by number. Changes are put first
 * and then flushed, and the flush result is what callers get back as success.
 */
#include "classroom/class_store.h"

#include "engine/key_value_store.h"

#include <QJsonObject>

#include <sodium.h>

#include <algorithm>

namespace classroom {

namespace {
// Sets results apart from the code, failure count and counter held under the same name, so listing
// or clearing results leaves those three alone.
const QString kResultPrefix = QStringLiteral("r:");
const QString kCodeKey = QStringLiteral("codeEnseignant");
const QString kFailuresKey = QStringLiteral("essaisRates");
const QString kNextKey = QStringLiteral("prochain");
} // namespace

// Two spellings of a name give the same key: "LE%GOFF " and "le  goff" both become "le goff".
// Simplifying turns inner line breaks into spaces, so the newline joining the two parts cannot
// also occur within one.
QString pupilKey(const QString& nom, const QString& prenom) {
    auto part = [](QString s) {
        s.replace(QLatin1Char('%'), QLatin1Char(' '));
        s.replace(QLatin1Char('_'), QLatin1Char('-'));
        return s.simplified().toCaseFolded();
    };
    return part(nom) + QLatin1Char('\n') + part(prenom);
}

ClassStore::ClassStore(engine::KeyValueStore& kv, const QString& storeName)
    : kv_(kv), name_(storeName), opsLimit_(crypto_pwhash_OPSLIMIT_INTERACTIVE),
      memLimit_(crypto_pwhash_MEMLIMIT_INTERACTIVE) {}

// The line itself is the key: a record read twice lands on the same key. Keys and values
// reach SQLite only as bound parameters.
QString ClassStore::resultKey(const QString& line) {
    return kResultPrefix + line;
}

QStringList ClassStore::resultKeys() const {
    QStringList out;
    for (const QString& k : kv_.keys(name_))
        if (k.startsWith(kResultPrefix)) out << k;
    return out;
}

bool ClassStore::contains(const QString& line) const {
    return kv_.contains(name_, resultKey(line));
}

ClassStore::Added ClassStore::add(const QString& line, const qr::Record&) {
    Added outcome = Added::Failed;
    // Read and written in one transaction, so that a second copy of the game collecting at
    // the same time cannot make the same result count twice.
    const bool ok = kv_.transaction([&] {
        if (contains(line)) {
            // Returning false ends the transaction with nothing written; the outcome, set
            // beforehand, tells a duplicate from a failure.
            outcome = Added::AlreadyThere;
            return false;
        }
        // A missing counter reads as 0, so the first result gets 0 and leaves 1 behind. Deletions
        // never lower it, so later arrivals still sort last.
        const qint64 next = qint64(kv_.get(name_, kNextKey).toDouble(0));
        kv_.put(name_, resultKey(line), QJsonObject{{QStringLiteral("ordre"), double(next)}});
        kv_.put(name_, kNextKey, double(next + 1));
        if (!kv_.flush(name_)) return false;
        outcome = Added::Taken;
        return true;
    });
    // The transaction can still fail after the lambda has returned true, so Taken stands only if
    // both succeeded.
    if (outcome == Added::Taken && !ok) outcome = Added::Failed;
    return outcome;
}

QList<ClassResult> ClassStore::results() const {
    QList<ClassResult> out;
    for (const QString& key : resultKeys()) {
        const QString line = key.mid(kResultPrefix.size());
        const qr::Reading r = qr::read(line);
        // A line that no longer parses is left out of the list but stays stored.
        if (!r) continue;
        out.append(
            ClassResult{line, *r.record, qint64(kv_.get(name_, key)[QStringLiteral("ordre")].toDouble(0))});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ClassResult& a, const ClassResult& b) { return a.order < b.order; });
    return out;
}

bool ClassStore::removeResult(const QString& line) {
    if (!contains(line)) return true;
    kv_.put(name_, resultKey(line), QJsonValue(QJsonValue::Undefined));
    return kv_.flush(name_);
}

bool ClassStore::removePupil(const QString& nom, const QString& prenom) {
    // The loop walks a list built beforehand, so removing entries does not disturb it.
    for (const ClassResult& r : results())
        if (pupilKey(qr::nomOf(r.record), qr::prenomOf(r.record)) == pupilKey(nom, prenom))
            kv_.put(name_, resultKey(r.line), QJsonValue(QJsonValue::Undefined));
    return kv_.flush(name_);
}

bool ClassStore::clear() {
    // The teacher code stays: clearing the class is not forgetting the teacher.
    for (const QString& key : resultKeys())
        kv_.put(name_, key, QJsonValue(QJsonValue::Undefined));
    return kv_.flush(name_);
}

// Affects only codes set afterwards, since each digest string carries its own cost settings and
// salt.
void ClassStore::setDigestCost(unsigned long long opsLimit, size_t memLimit) {
    opsLimit_ = opsLimit;
    memLimit_ = memLimit;
}

bool ClassStore::hasCode() const {
    return kv_.get(name_, kCodeKey).isString();
}

bool ClassStore::setCode(const QString& digits) {
    const QByteArray code = digits.toUtf8();
    char digest[crypto_pwhash_STRBYTES];
    // Hashing fails if the memory cannot be had; returning here keeps the previous code in place.
    if (sodium_init() < 0 ||
        crypto_pwhash_str(digest, code.constData(), code.size(), opsLimit_, memLimit_) != 0)
        return false;
    kv_.put(name_, kCodeKey, QString::fromLatin1(digest));
    kv_.put(name_, kFailuresKey, 0);
    return kv_.flush(name_);
}

bool ClassStore::checkCode(const QString& digits) const {
    const QJsonValue stored = kv_.get(name_, kCodeKey);
    if (!stored.isString()) return false;
    const QByteArray digest = stored.toString().toLatin1();
    const QByteArray code = digits.toUtf8();
    // A valid digest, with its terminating zero, fits in crypto_pwhash_STRBYTES, so anything this
    // long is refused before verification.
    if (digest.size() >= crypto_pwhash_STRBYTES) return false;
    return sodium_init() >= 0 &&
           crypto_pwhash_str_verify(digest.constData(), code.constData(), code.size()) == 0;
}

int ClassStore::failures() const {
    return std::max(0, kv_.get(name_, kFailuresKey).toInt(0));
}

bool ClassStore::setFailures(int count) {
    kv_.put(name_, kFailuresKey, count);
    return kv_.flush(name_);
}

} // namespace classroom
