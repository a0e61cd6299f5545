#pragma once

#include "engine/clip.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

class App;

// The main menu screen: title, profile area, menu button and a card for each
// registered game. The account pages and login/logout rebuild parts of it.
class MainMenu : public QObject {
    Q_OBJECT
  public:
    explicit MainMenu(App& app);

    // Entry of screen 2.
    void show();

    void addTitre();
    void addProfil();
    void addbtMenu();
    void addMenu();
    void onDown(const engine::PointerEvent& e);
    void onOut(const engine::PointerEvent& e);
    // The click handler of a game's card: leaves the menu for the game's screen.
    std::function<void(const engine::PointerEvent&)> onClic(int screen);
    void nettoyageMain();
    // Releases the profile area's handlers and removes it (login, logout).
    void removeProfil();
    // Shows the sign of accounts that cannot be used while that is so and the menu is up;
    // takes it away otherwise.
    void updateStoreSign();
    // What the sign's window says is wrong, for an adult ("" while the accounts work).
    QString storeProblem() const;

    QPointer<engine::Clip> titre, btMenu, profil, menu, storeSign, storeWindow;

  private:
    void teardown();
    void releaseGameButtons();
    void openStoreWindow();
    void closeStoreWindow();
    void removeStoreSign();

    App& app_;
    std::vector<QMetaObject::Connection> profilConnections_;
    QMetaObject::Connection btMenuConnection_;
    std::vector<QMetaObject::Connection> buttonConnections_;
    QMetaObject::Connection storeSignConnection_, storeWindowConnection_;
    QPointer<engine::Clip> storeShade_;
};
