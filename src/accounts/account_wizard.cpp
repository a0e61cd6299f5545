#include "accounts/account_wizard.h"

#include "shell/app.h"

AccountWizard::AccountWizard(App& app) : app_(app) {}

void AccountWizard::createAccount() {}

void AccountWizard::afficheCreateAccount() {}
