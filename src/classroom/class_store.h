#pragma once

#include "games/common/qr_record.h"

#include <QList>
#include <QString>

namespace engine {
class KeyValueStore;
}

namespace classroom {

// Who a result is for: the same pupil whether the code came from his account (names in key
// form, "LE%GOFF", "Jean_baptiste") or from a guest's typing ("Le Goff", "Jean-Baptiste").
QString pupilKey(const QString& nom, const QString& prenom);

// One result collected from a pupil's QR code: the line as read, what it says, and
// its place in the order of collection.
struct ClassResult {
    QString line;
    qr::Record record;
    qint64 order = 0;
};

// The teacher's class: the results collected, kept in the accounts' database under a store
// of its own, each change in one transaction. A result is kept once, whatever the number of
// times its code is read. The teacher code is kept there too, only as an Argon2id digest.
class ClassStore {
  public:
    static constexpr auto kStoreName = "maClasse";

    explicit ClassStore(engine::KeyValueStore& kv,
                        const QString& storeName = QString::fromLatin1(kStoreName));

    enum class Added { Taken, AlreadyThere, Failed };
    // Keeps `line` (a record that qr::read accepted); Failed when the store did not take it.
    Added add(const QString& line, const qr::Record& record);
    // Every result kept, in the order collected; a stored line that no longer reads is left out.
    QList<ClassResult> results() const;
    bool contains(const QString& line) const;

    // Each is true only once the disk holds the change.
    bool removeResult(const QString& line);
    // Every result of the pupil these names give (pupilKey).
    bool removePupil(const QString& nom, const QString& prenom);
    bool clear();

    // The teacher code (4 to 8 digits), stored as a digest made with these costs.
    void setDigestCost(unsigned long long opsLimit, size_t memLimit);
    bool hasCode() const;
    bool setCode(const QString& digits);
    bool checkCode(const QString& digits) const;
    // Wrong codes typed since the last right one; survives a restart.
    int failures() const;
    bool setFailures(int count);

    engine::KeyValueStore& kv() { return kv_; }
    const QString& storeName() const { return name_; }

  private:
    static QString resultKey(const QString& line);
    QStringList resultKeys() const;

    engine::KeyValueStore& kv_;
    QString name_;
    unsigned long long opsLimit_;
    size_t memLimit_;
};

} // namespace classroom
