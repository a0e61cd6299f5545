#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <sodium.h>

#include <cstddef>
#include <functional>
#include <vector>

struct ScoreGame;

namespace engine {
class KeyValueStore;
}

// A score and the date column of the row that holds it.
struct ScoreAndDate {
    QJsonValue score;
    QJsonValue date;
};

// The local accounts: the list store (one row per account) and one record store per account
// holding its picture, score histories and badges. Every change is flushed at once; a write
// that fails is said through storeError, never reported as success. Stored values of an
// unexpected type read as their defaults.
class SystemGestionCompte : public QObject {
    Q_OBJECT

  public:
    SystemGestionCompte(engine::KeyValueStore& kv, const QString& listName,
                        unsigned long long opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        size_t memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE, QObject* parent = nullptr);

    // Key form of the three names, and the account key NOM-Prenom-CLASSE built from parts
    // already in key form.
    static QString keyFormNom(const QString& nom);
    static QString keyFormPrenom(const QString& prenom);
    static QString keyFormClasse(const QString& classe);
    static QString accountKey(const QString& nom, const QString& prenom, const QString& classe);
    // A name kept in key form as it is shown: "%" is a space, "_" a hyphen.
    static QString displayName(const QString& keyForm);

    // A game that keeps scores: its history under scores<name> and its badges under
    // badges<name>, the score in column scoreColumn of a row of rowWidth columns, and
    // gameNumber as element 0 of its badge list. Given by the App as each game
    // registers, before the accounts are used; values of the wrong type under its
    // keys are set aside then. The record key below stays what every record holds.
    struct Mode {
        QString name;
        int scoreColumn = 0;
        int rowWidth = 0;
        int gameNumber = 0;
    };
    void addMode(const Mode& mode);
    // The mode of a game that keeps scores, from its description.
    void addMode(const ScoreGame& game);
    // Every record holds it from its creation on: an account exists by it.
    static inline const QString kRecordKey = QStringLiteral("badgesT");

    QJsonArray openUserList();
    enum class AddResult { Created, AlreadyExists, NotWritten };
    // Refused, with nothing changed, when the account exists (another copy of the game may have
    // created it since the wizard looked): checked again under the write lock.
    AddResult addUser(const QString& nom, const QString& prenom, const QString& classe, int numImage,
                      const QString& code);
    bool tryOpenUser(const QString& nom, const QString& prenom, const QString& classe) const;
    bool checkPassword(const QString& key, const QString& code);
    // False when the current account has no row or when the new entry could not be written.
    bool updatePassword(const QString& code);

    void setCurrentUser(const QString& key);
    QString getCurrentUser() const;

    // Each change below is true only once the disk holds it.
    bool setDefaultUserByName(const QString& nom, const QString& prenom, const QString& classe);
    bool setDefaultUser(const QString& key);
    // Clears every mark and marks `key`, in one write: a refused write leaves the old mark.
    bool makeDefaultUser(const QString& key);
    bool hasDefaultUser();
    QString getDefaultUser();
    // True also when no row carried the mark.
    bool deleteDefaultUser();

    static QString getNom(const QString& key);
    static QString getPrenom(const QString& key);
    static QString getClasse(const QString& key);

    // 0 when the record has no picture; 1 (the first picture) when it holds anything other
    // than a whole number from 1 to 48.
    int getNumImage(const QString& key) const;
    bool updateNumImage(int numImage);

    // Wrong codes typed for the account since its last right one, kept in its record
    // (`essaisRates`, a key older versions ignore); 0 when none or unreadable.
    int getEssaisRates(const QString& key) const;
    // False when the account has no record or the count could not be written.
    bool setEssaisRates(const QString& key, int count);

    QJsonArray getBadges(const QString& mode) const;
    QJsonArray getScores(const QString& mode) const;
    QJsonArray getOnlyScores(const QString& mode) const;
    ScoreAndDate getBestScores(const QString& mode) const;
    ScoreAndDate getWorstScores(const QString& mode) const;
    int getMoyenneScores(const QString& mode) const;
    void updateScores(const QString& mode, const QJsonArray& scores);
    void updateBadges(const QString& mode, const QJsonArray& badges);
    // A finished game: appends `row` to the stored history of that mode and keeps every badge
    // won, stored or in `badges`. True only when both are on disk.
    bool updateScoresAndBadges(const QString& mode, const QJsonArray& row, const QJsonArray& badges);

    // False, with the account left current and whole, when the erasure did not reach the disk.
    bool deleteCurrentUser();

    // The keys of the account's record set aside as unreadable that the pupil was not told of
    // yet; from then on they count as told.
    QStringList takeSetAsideKeys(const QString& key);

  signals:
    // A write that did not reach the disk, or a damaged file moved aside at start-up.
    void storeError(const QString& message);

  private:
    QJsonArray readList();
    bool writeList(const QJsonArray& rows);
    bool listIsDamaged() const;
    bool changeList(const std::function<bool(QJsonArray& rows)>& change);
    static int findRow(const QJsonArray& rows, const QString& nom, const QString& prenom,
                       const QString& classe);
    bool markDefault(const QString& nom, const QString& prenom, const QString& classe, bool clearOthers);
    bool needsStrongerDigest(const QByteArray& stored) const;
    QString digestOf(const QString& code) const;
    QJsonValue currentValue(const QString& key) const;
    void setAsideMistypedValues();
    void setAsideMistypedValues(const Mode& m);
    const Mode* findMode(const QString& mode) const;
    void rebuildLostList();

    engine::KeyValueStore& kv_;
    QString listName_;
    QString _currentUser;
    unsigned long long opsLimit_;
    size_t memLimit_;
    std::vector<Mode> modes_;
};
