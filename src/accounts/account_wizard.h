#pragma once

#include <QObject>

class App;

// The account creation wizard.
class AccountWizard : public QObject {
    Q_OBJECT
public:
    explicit AccountWizard(App& app);
    void createAccount();
    void afficheCreateAccount();

private:
    App& app_;
};
