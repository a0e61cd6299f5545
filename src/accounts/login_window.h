#pragma once

#include <QObject>

class App;

// The login window: the account list and the password keypad.
class LoginWindow : public QObject {
    Q_OBJECT
public:
    explicit LoginWindow(App& app);
    void connectUser();
    void afficheLogin();

private:
    App& app_;
};
