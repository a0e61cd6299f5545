#pragma once

#include <QObject>

class App;

// The side panel, the profile menu and the information pages.
class SidePanel : public QObject {
    Q_OBJECT
public:
    explicit SidePanel(App& app);
    void openPanneauL();
    void openMenuProfil();

private:
    App& app_;
};
