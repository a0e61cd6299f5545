#pragma once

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
#include "games/common/question.h"
#include "games/common/game_screen.h"

#include <QDate>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <array>
#include <map>
#include <functional>
#include <memory>
#include <optional>

class MainMenu;
class Helpers;
class Notifications;
class TableSelection;
class QuestionMaker;
class TablesQuizOptions;
class TablesQuizPlay;
class TablesQuizResults;
class RulesPages;
class QrCodePanel;
class AIRScroll;
class LoginWindow;
class AccountWizard;
class SidePanel;
class TargetNumber;
class MyPages;
class MyAccount;

struct AppOptions {
    QSize size{1366, 768};
    QString dataDir;                 // empty: the user's application data folder
    std::optional<quint64> seed;     // empty: random
    std::optional<QDate> today;      // empty: the real date
    bool realTime = true;            // false: the clock moves only when told (tests)
    bool fullScreen = false;         // interactive full screen
    bool lowCostPasswords = false;   // tests: minimum digest cost
};

// The main screen object: owns the engine pieces, the shared fields and the
// screens. Features hang off it and reach one another through it.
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
    engine::Drag& drag() { return *drag_; }
    engine::Sounds& sounds() { return *sounds_; }
    MainMenu& mainMenu() { return *mainMenu_; }
    Helpers& helpers() { return *helpers_; }
    Notifications& notifications() { return *notifications_; }
    TableSelection& tableSelection() { return *tableSelection_; }
    QuestionMaker& questionMaker() { return *questionMaker_; }
    TablesQuizOptions& tablesQuizOptions() { return *tablesQuizOptions_; }
    TablesQuizPlay& tablesQuizPlay() { return *tablesQuizPlay_; }
    TablesQuizResults& tablesQuizResults() { return *tablesQuizResults_; }
    RulesPages& rulesPages() { return *rulesPages_; }
    QrCodePanel& qrCode() { return *qrCode_; }
    AIRScroll& scroller() { return *scroller_; }
    LoginWindow& loginWindow() { return *loginWindow_; }
    AccountWizard& accountWizard() { return *accountWizard_; }
    SidePanel& sidePanel() { return *sidePanel_; }
    TargetNumber& targetNumber() { return *targetNumber_; }
    MyPages& myPages() { return *myPages_; }
    MyAccount& myAccount() { return *myAccount_; }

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

    // The current pupil (guest when currentUserExist is false).
    bool currentUserExist = false;
    QString currentUser, currentUserNom, currentUserPrenom, currentUserClasse;
    int currentUserImage = 1;

    // Table selection and the questions made from it.
    QList<int> arrayTables;
    QList<int> arrayTablesSelection;
    QStringList arrayCalcul, arrayShuffleCalcul;
    QList<int> arrayProduit, arrayShuffleProduit;
    QList<Question> arraySolo;
    int nbQuestionsT = 10;
    int nbQuestionsDuo = 10;

    // Tables quiz: settings, state and pieces on display.
    int delaiT = 10;              // seconds per question; 25: no time limit
    QList<int> arrayTypeT{1, 1};  // direct calculations on, calculations with a gap on
    int numQuestionsT = 0;
    double scoreT = 0;
    double noteT = 0;
    QList<double> arrayDureeT{20};
    QList<double> arrayPoints{0};
    QString reponseT;
    QPointer<engine::Clip> option1, exoTables, fenExit, bilan, clipScoreT;
    QJsonArray badgesT, scoresT;
    ScoreAndDate arrayBestT;

    // The shade while it is shown, and the number of notifications on display.
    QPointer<engine::Clip> cache;
    int nbNotifications = 0;

    // The full-screen shade, on top of everything, fully transparent; the
    // caller fades it in and out and removes it.
    engine::Clip* addCache();

    // Handlers of the menu's buttons. Each feature that owns one installs it;
    // until then a press does nothing.
    void openPanneauL() { if (onOpenPanneauL) onOpenPanneauL(); }
    void openMenuProfil() { if (onOpenMenuProfil) onOpenMenuProfil(); }
    void connectUser() { if (onConnectUser) onConnectUser(); }
    void createAccount() { if (onCreateAccount) onCreateAccount(); }
    std::function<void()> onOpenPanneauL, onOpenMenuProfil, onConnectUser, onCreateAccount;
    // Entry routines of the game screens 4 to 9 (index n - 4); an empty one
    // leads straight back to the main menu.
    std::array<std::function<void()>, 6> gameScreens;

    // The games, by the screen number each serves. A registered game takes
    // precedence over an entry routine above; a screen with neither leads back.
    void registerGame(std::unique_ptr<GameScreen> game);
    GameScreen* game(int screen) const;
    template <class T> T& gameAs(int screen) const { return dynamic_cast<T&>(*game(screen)); }

    // Side panel, profile menu and information page while they are shown.
    QPointer<engine::Clip> menuProfil, panneauL, info;
    bool menuLateralIsOpen = false;
    bool infoIsOpen = false;
    int chartEncours = 0;
    // Guest names of the results QR code, kept for the run only.
    QString nom_qr, prenom_qr;
    int id_qr = 0;
    // Settings of the Target number and Dominoes games that their results QR code carries.
    int levelNC = 2;
    // Target number game: delay switch position and delay, pieces on display, record.
    int delaiNumNC = 2;
    int delaiNC = 6;
    QPointer<engine::Clip> option2, nombreCible;
    QJsonArray badgesNC, scoresNC;
    ScoreAndDate arrayBestNC;
    int nbDominos = 10;
    int nbEssaisD = 0;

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
    std::unique_ptr<engine::Stage> stage_;
    std::unique_ptr<engine::Drag> drag_;
    std::unique_ptr<engine::Sounds> sounds_;
    MainMenu* mainMenu_ = nullptr;
    std::unique_ptr<Helpers> helpers_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<TableSelection> tableSelection_;
    std::unique_ptr<QuestionMaker> questionMaker_;
    std::unique_ptr<TablesQuizOptions> tablesQuizOptions_;
    std::unique_ptr<TablesQuizPlay> tablesQuizPlay_;
    std::unique_ptr<TablesQuizResults> tablesQuizResults_;
    std::unique_ptr<RulesPages> rulesPages_;
    std::unique_ptr<QrCodePanel> qrCode_;
    std::unique_ptr<AIRScroll> scroller_;
    std::unique_ptr<LoginWindow> loginWindow_;
    std::unique_ptr<AccountWizard> accountWizard_;
    std::unique_ptr<SidePanel> sidePanel_;
    std::unique_ptr<TargetNumber> targetNumber_;
    std::unique_ptr<MyPages> myPages_;
    std::unique_ptr<MyAccount> myAccount_;
    std::map<int, std::unique_ptr<GameScreen>> games_;
    int screen_ = 0;
};
