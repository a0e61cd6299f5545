#pragma once

#include "accounts/password_keypad.h"
#include "engine/clip.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class App;
class AIRScroll;

// The login window: the account list and the password keypad. A guest picks
// his account, types his code and becomes the current pupil.
class LoginWindow : public QObject {
    Q_OBJECT
  public:
    explicit LoginWindow(App& app);
    ~LoginWindow() override;

    // The guest's login button: the window, or the creation wizard when no account exists.
    void connectUser();
    void afficheLogin();
    void recupInfoLogin();
    void selectUserFromList(engine::Clip* entry);
    void validation();
    void closeWindowLogin();
    void closeLoginOpenCreate();

    bool isOpen() const { return !windowLogin.isNull(); }
    PasswordKeypad& keypad() { return keypad_; }

    // The window while it is open, and its account entries in list order.
    QPointer<engine::Clip> windowLogin;
    QList<QPointer<engine::Clip>> arrayUserClip;
    int indexCompte = 0;

  private:
    void releaseHandlers();
    void closeWindow(std::function<void()> after);
    void finishLogin(const QString& key, int failedBefore);
    // The account key of row `index` of the list, "" when there is none.
    QString keyAt(const QJsonArray& rows, int index) const;
    double finalScale() const;

    App& app_;
    PasswordKeypad keypad_;
    std::unique_ptr<AIRScroll> scrollList;
    bool closing_ = false;
    std::vector<QMetaObject::Connection> entryConnections_;
    std::vector<QMetaObject::Connection> buttonConnections_;
    QMetaObject::Connection okConnection_;
};
