#include "accounts/login_window.h"

#include "shell/app.h"

LoginWindow::LoginWindow(App& app) : app_(app) {}

void LoginWindow::connectUser() {}

void LoginWindow::afficheLogin() {}
