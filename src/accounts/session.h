#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class SystemGestionCompte;

// Who is playing: a pupil logged in with an account, or the guest. The only
// place that logs a pupil in or out; the menu, the side panel and the pages
// follow `changed`.
class Session : public QObject {
    Q_OBJECT
  public:
    static constexpr int kImageCount = 48;

    explicit Session(SystemGestionCompte& sgc, QObject* parent = nullptr);

    // The account `key` becomes the current one, in the store too. A picture
    // number out of 1 to 48 in the record shows `fallbackImage` instead.
    void logIn(const QString& key, int fallbackImage = 1);
    // Back to the guest; the store and its default account stay as they are.
    void logOut();
    bool isGuest() const { return !currentUserExist; }
    // The picture chosen anew for the current pupil (already in the store).
    void setImage(int image);

    // A code typed for an account, checked as every window that asks for one checks it:
    // from the third wrong code on, each further try of that account waits longer.
    struct CodeCheck {
        bool right = false;
        int failedBefore = 0;  // wrong codes since the last right one, cleared by a right one
        double wait = 0;       // seconds before the next try is heard
        bool countKept = true; // false when the store could not keep the wrong code's count
    };
    // 0 up to two wrong codes, then 1, 2, 4, ... seconds, never more than 30.
    static double waitAfterFailures(int failures);
    // Seconds, from clock time `now`, before a code of `key` is heard again. A count carried
    // over from an earlier run starts its wait at the first asking in this run.
    double codeWait(const QString& key, double now);
    // Checks `code` for `key` unless a wait is running (then it is not tried and not counted).
    CodeCheck checkCode(const QString& key, const QString& code, double now);
    // What the pupil is told once his right code follows `failed` wrong ones ("" for none).
    static QString failedTriesText(int failed);
    // What the pupil is told at log-in of the parts of his record set aside as unreadable
    // ("" when none of them is his to know of).
    static QString setAsideText(const QStringList& keys);

    bool currentUserExist = false;
    QString currentUser, currentUserNom, currentUserPrenom, currentUserClasse;
    int currentUserImage = 1;

  signals:
    void changed();
    // Something the pupil who just logged in is told, once.
    void notice(const QString& text);

  private:
    int failures(const QString& key) const;

    SystemGestionCompte& sgc_;
    // Also kept here: a count the store could not write still slows the tries down.
    QHash<QString, int> failures_;
    QHash<QString, double> lastFailureAt_; // clock time the current wait counts from
};
