#pragma once

#include <QObject>

class App;

// The results QR code of the solo games, with the guest's name entry.
class QrCodePanel : public QObject {
    Q_OBJECT
public:
    explicit QrCodePanel(App& app);

private:
    App& app_;
};
