#include "accounts/my_account.h"

#include "shell/app.h"

MyAccount::MyAccount(App& app) : app_(app) {}

void MyAccount::afficheMonCompte() {
    app_.setNotification(QStringLiteral("Info"), QStringLiteral("Bientôt disponible"));
}
