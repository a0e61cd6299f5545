/*
 * Binds the panel to the app, which must outlive it.
 */
#include "accounts/qr_code.h"

#include "shell/app.h"

QrCodePanel::QrCodePanel(App& app) : app_(app) {}
