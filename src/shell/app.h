#pragma once

#include "accounts/session.h"
#include "accounts/system_gestion_compte.h"
#include "engine/clip.h"
#include "engine/clock.h"
#include "engine/drag.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "engine/sounds.h"
#include "engine/stage.h"
#include "engine/today.h"
#include "engine/tweens.h"
#include "shell/game_screen.h"
#include "ui/game_info.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

class MainMenu;
class Helpers;
class Notifications;
class AIRScroll;
class LoginWindow;
class AccountWizard;
class SidePanel;
class MyPages;
class MyAccount;
class MyProgress;

struct AppOptions {
    QSize size{1366, 768};
    QString dataDir;               // empty: the user's application data folder
    std::optional<quint64> seed;   // empty: random
    std::optional<QDate> today;    // empty: the real date
    bool realTime = true;          // false: the clock moves only when told (tests)
    bool fullScreen = false;       // interactive full screen
    bool lowCostPasswords = false; // tests: minimum digest cost
};

// The main screen object: owns the engine pieces, the shared fields and the
// screens every game uses, and the registry of games. It names no game.
class App : public QObject {
    Q_OBJECT
  public:
    explicit App(const AppOptions& options, QObject* parent = nullptr);
    ~App() override;

    engine::Stage& stage() { return *stage_; }
    engine::Clock& clock() { return clock_; }
    engine::Tweens& tweens() { return tweens_; }
    engine::Random& random() { return random_; }
    engine::Today& today() { return today_; }
    engine::KeyValueStore& store() { return *kv_; }
    SystemGestionCompte& sgc() { return *sgc_; }
    Session& session() { return *session_; }
    engine::Drag& drag() { return *drag_; }
    engine::Sounds& sounds() { return *sounds_; }
    MainMenu& mainMenu() { return *mainMenu_; }
    Helpers& helpers() { return *helpers_; }
    Notifications& notifications() { return *notifications_; }
    AIRScroll& scroller() { return *scroller_; }
    LoginWindow& loginWindow() { return *loginWindow_; }
    AccountWizard& accountWizard() { return *accountWizard_; }
    SidePanel& sidePanel() { return *sidePanel_; }
    MyPages& myPages() { return *myPages_; }
    MyAccount& myAccount() { return *myAccount_; }
    MyProgress& myProgress() { return *myProgress_; }

    // Shared services under the names the screens use.
    void setNotification(const QString& kind, const QString& message);
    void playSound(const QString& key);
    QString getToday() const;
    engine::Clip* root() { return stage_->root(); }
    const AppOptions& options() const { return options_; }

    // Runs screen 1 (start-up), which moves on to screen 2 by itself.
    void start();
    void gotoScreen(int n);
    int currentScreen() const { return screen_; }

    // Shared fields
    double largeurScene = 0;
    double hauteurScene = 0;
    bool ecranLarge = false;
    QPointer<engine::Clip> fondScene;

    // The shade while it is shown.
    QPointer<engine::Clip> cache;

    // The full-screen shade, on top of everything, fully transparent; the
    // caller fades it in and out and removes it.
    engine::Clip* addCache();

    // Handlers of the menu's buttons. Each feature that owns one installs it;
    // until then a press does nothing.
    void openPanneauL() {
        if (onOpenPanneauL) onOpenPanneauL();
    }
    void openMenuProfil() {
        if (onOpenMenuProfil) onOpenMenuProfil();
    }
    void connectUser() {
        if (onConnectUser) onConnectUser();
    }
    void createAccount() {
        if (onCreateAccount) onCreateAccount();
    }
    std::function<void()> onOpenPanneauL, onOpenMenuProfil, onConnectUser, onCreateAccount;
    // The main menu as the account pages use it, without knowing its class:
    // taken down for a page, built again after one, its profile area redone
    // when who is logged in changes.
    void leaveMenu();
    void rebuildMenu();
    void removeMenuProfile();
    void addMenuProfile();
    // The clip of the game cards while the menu is up, else null.
    engine::Clip* menuClip() const;
    // The teacher's page of the side panel, when a feature provides one.
    std::function<void()> onOpenMaClasse;
    // The games, by the screen number each serves, each with how the menu shows
    // it; a game screen without one (4 to 9) leads back. A game that keeps
    // scores hands its mode to the store and its record's layout to the
    // results records: register games before start().
    void registerGame(std::unique_ptr<GameScreen> game, GameInfo info);
    GameScreen* game(int screen) const;
    struct MenuCard {
        int screen;
        const GameInfo* info;
    };
    // The menu's cards in order: the solo column, then the duo column, each by screen number.
    std::vector<MenuCard> menuCards() const;
    // The games that keep scores, by their number (the order of the pupil's pages).
    std::vector<const ScoreGame*> scoreGames() const;
    const ScoreGame* scoreGame(const QString& mode) const;
    template <class T> T& gameAs(int screen) const { return dynamic_cast<T&>(*game(screen)); }

    // A part several games share (the table panel, the rules pages, the QR
    // panel), made on first use from the App and torn down with the games.
    template <class T> T& shared() {
        auto& slot = shared_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

  signals:
    void screenEntered(int n);

  private:
    void startUp();
    void addFond();

    AppOptions options_;
    engine::Clock clock_;
    engine::Tweens tweens_;
    engine::Random random_;
    engine::Today today_;
    std::unique_ptr<engine::KeyValueStore> kv_;
    std::unique_ptr<SystemGestionCompte> sgc_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<engine::Stage> stage_;
    std::unique_ptr<engine::Drag> drag_;
    std::unique_ptr<engine::Sounds> sounds_;
    MainMenu* mainMenu_ = nullptr;
    std::unique_ptr<Helpers> helpers_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<AIRScroll> scroller_;
    std::unique_ptr<LoginWindow> loginWindow_;
    std::unique_ptr<AccountWizard> accountWizard_;
    std::unique_ptr<SidePanel> sidePanel_;
    std::unique_ptr<MyPages> myPages_;
    std::unique_ptr<MyAccount> myAccount_;
    std::unique_ptr<MyProgress> myProgress_;
    std::map<int, std::unique_ptr<GameScreen>> games_;
    std::map<int, GameInfo> infos_;
    std::map<std::type_index, std::shared_ptr<void>> shared_;
    int screen_ = 0;
};
