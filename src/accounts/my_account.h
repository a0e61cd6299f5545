#pragma once

#include <QObject>

class App;

// The My account page: default account, password, picture, deletion.
class MyAccount : public QObject {
    Q_OBJECT
public:
    explicit MyAccount(App& app);
    void afficheMonCompte();

private:
    App& app_;
};
