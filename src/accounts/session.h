#pragma once

#include <QObject>
#include <QString>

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

    bool currentUserExist = false;
    QString currentUser, currentUserNom, currentUserPrenom, currentUserClasse;
    int currentUserImage = 1;

  signals:
    void changed();

  private:
    SystemGestionCompte& sgc_;
};
