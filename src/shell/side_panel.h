#pragma once

#include "engine/clip.h"
#include "engine/clock.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class App;
class AIRScroll;
class QuitGame;

// Where the information pages lead. Build settings, never built from what a pupil types;
// an empty text or a zero article means "not set".
struct LiensSettings {
    const char* mailContact;
    const char* siteBase;         // ends with '/'; the article page is siteBase + "spip.php?article" + number
    std::array<int, 14> articles; // card n opens articles[n - 1]
};
extern const LiensSettings kLiens;

// The page of card n (1 to 14), or an empty QUrl for any other n or when not set.
QUrl articleUrl(const LiensSettings& s, int card);
// A new message to the maker, subject "Kalkora 2"; empty when no address is set.
QUrl mailUrl(const LiensSettings& s);

// The side panel, the profile menu and the information pages of the main menu.
class SidePanel : public QObject {
    Q_OBJECT
  public:
    explicit SidePanel(App& app);
    ~SidePanel() override;

    void addPanneauLateral();
    void openPanneauL();
    void closePanneauL();
    void closePanneauX();

    void loginDepuisMenuLateral();
    void createDepuisMenuLateral();
    void deconnectMenuLateral();

    void openInfo(int page);
    void chargeAide();
    void chargeOtherApp();
    void chargeAbout();
    void closeInfo();

    void openMenuProfil();
    void closeMenuProfil();
    void deconnectMenuRight();

    // The account screen is not there yet: its entries say so.
    void afficheMonCompte();

    // The window that asks before the game closes ("Quitter", Ctrl+Q).
    QuitGame& quitGame() { return *quitGame_; }

    // Closes at once whatever the panel has open (the side panel, its page and
    // the shade under them), as the menu does when it leaves.
    void removeAll();

    double largeurPanneau = 0;
    QPointer<engine::Clip> fondPanneau, menuLateral1, window;
    // The side panel, the profile menu and the information page while they are shown.
    QPointer<engine::Clip> menuProfil, panneauL, info;
    bool menuLateralIsOpen = false;
    bool infoIsOpen = false;

    // Hands a link to the system; tests put a recorder in its place.
    std::function<bool(const QUrl&)> ouvreLien;
    // The addresses the pages use: the build's own, or a test's.
    LiensSettings liens = kLiens;

    // Side-panel and profile-menu delays.
    static constexpr double kSlideSeconds = 0.4;
    static constexpr int kDelaiMs = 450;
    static constexpr double kProfilOpenSeconds = 0.15;
    static constexpr double kProfilCloseSeconds = 0.2;

  private:
    enum class Profil { Closed, Open, Closing };

    template <typename F> void attach(std::vector<QMetaObject::Connection>& list, engine::Clip* c, F f);
    static void release(std::vector<QMetaObject::Connection>& list);
    void removeInfo();
    void removeMenuProfil();
    void finishLogout();
    void openLink(const QUrl& url);
    void linkNotSet();

    App& app_;
    std::unique_ptr<AIRScroll> scrollHelp_; // the help page's scroller
    std::unique_ptr<QuitGame> quitGame_;
    QPointer<engine::Clip> cache_; // the shade this panel put up
    QMetaObject::Connection cacheConn_;
    std::vector<QMetaObject::Connection> panelConns_, pageConns_, profilConns_;
    bool closing_ = false;
    bool loggingOut_ = false;
    Profil profilState_ = Profil::Closed;
    engine::Clock::Id delaiId_ = 0;
};
