#include "shell/app.h"

#include "accounts/account_wizard.h"
#include "accounts/login_window.h"
#include "accounts/my_account.h"
#include "accounts/my_pages.h"
#include "accounts/my_progress.h"
#include "engine/key_value_store.h"
#include "shell/air_scroll.h"
#include "shell/helpers.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"
#include "shell/side_panel.h"
#include "ui/assets.h"
#include "ui/sound_synth.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Why a write failed, short enough for one banner, in words a pupil can repeat to an adult.
QString failureText(const engine::KeyValueStore& kv, const QString& detail) {
    if (detail.contains(QLatin1String("deleted or replaced")))
        return QStringLiteral("Non enregistré : fichier des comptes déplacé.");
    if (!kv.isOpen()) return QStringLiteral("Non enregistré : comptes indisponibles.");
    if (detail.contains(QLatin1String("readonly")) || kv.isReadOnly())
        return QStringLiteral("Non enregistré : fichier en lecture seule.");
    if (detail.contains(QLatin1String("full")))
        return QStringLiteral("Non enregistré : le disque est plein.");
    if (detail.contains(QLatin1String("locked")) || detail.contains(QLatin1String("busy")))
        return QStringLiteral("Non enregistré : un autre jeu écrit. Réessaie !");
    return QStringLiteral("L'enregistrement a échoué : rien n'a été écrit.");
}

} // namespace

App::App(const AppOptions& options, QObject* parent) : QObject(parent), options_(options) {
    clock_.setTweens(&tweens_);
    if (options_.seed) random_.seed(*options_.seed);
    if (options_.today) today_.setFixed(*options_.today);

    QString dir = options_.dataDir;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    kv_ = std::make_unique<engine::KeyValueStore>(QDir(dir).filePath(QStringLiteral("kalkora.sqlite")));
    if (options_.lowCostPasswords)
        sgc_ = std::make_unique<SystemGestionCompte>(*kv_, QStringLiteral("userList"),
                                                     crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    else
        sgc_ = std::make_unique<SystemGestionCompte>(*kv_, QStringLiteral("userList"));

    session_ = std::make_unique<Session>(*sgc_);
    connect(session_.get(), &Session::notice, this,
            [this](const QString& text) { setNotification(QStringLiteral("Info"), text); });

    stage_ = std::make_unique<engine::Stage>(options_.size);
    stage_->resize(options_.size);
    QObject::connect(&clock_, &engine::Clock::frameReady, stage_.get(), &engine::Stage::showFrameNow);
    drag_ = std::make_unique<engine::Drag>(*stage_);

    // Tests count the sounds asked for; only the real game makes them audible.
    sounds_ = std::make_unique<engine::Sounds>(nullptr, options_.realTime ? engine::Sounds::Output::Auto
                                                                          : engine::Sounds::Output::Muted);
    mainMenu_ = new MainMenu(*this);
    helpers_ = std::make_unique<Helpers>(*this);
    notifications_ = std::make_unique<Notifications>(*this);
    notifications_->setSoundPlayer([this](const QString& key) { sounds_->play(key); });
    scroller_ = std::make_unique<AIRScroll>(*this);
    loginWindow_ = std::make_unique<LoginWindow>(*this);
    accountWizard_ = std::make_unique<AccountWizard>(*this);
    sidePanel_ = std::make_unique<SidePanel>(*this);
    myPages_ = std::make_unique<MyPages>(*this);
    myAccount_ = std::make_unique<MyAccount>(*this);
    myProgress_ = std::make_unique<MyProgress>(*this);
    myPages_->setChargeMonCompte([this] { myAccount_->afficheMonCompte(); });

    onOpenPanneauL = [this] { sidePanel_->openPanneauL(); };
    onOpenMenuProfil = [this] { sidePanel_->openMenuProfil(); };
    onConnectUser = [this] { loginWindow_->connectUser(); };
    onCreateAccount = [this] { accountWizard_->createAccount(); };

    // A write that did not reach the disk, or a damaged file set aside, is said
    // to the pupil in French; the details stay with the store.
    connect(sgc_.get(), &SystemGestionCompte::storeError, this, [this](const QString& detail) {
        QString text;
        if (detail.startsWith(QLatin1String("the damaged store")))
            text = QStringLiteral("Les données étaient abîmées : elles ont été mises de côté.");
        else if (detail.startsWith(QLatin1String("the store cannot be opened")) ||
                 detail.startsWith(QLatin1String("the store may not be read")))
            text = QStringLiteral("Les comptes ne peuvent pas être ouverts.");
        else
            text = failureText(*kv_, detail);
        setNotification(QStringLiteral("Error"), text);
        // The menu's sign follows whether the accounts can still be used.
        if (mainMenu_) mainMenu_->updateStoreSign();
    });
}

App::~App() {
    // Features cancel their clock handlers before the engine goes.
    for (auto& [n, g] : games_)
        g->leave();
    // Games go first, while the shared parts and the features they may use still stand.
    games_.clear();
    shared_.clear();
    myProgress_.reset();
    myAccount_.reset();
    myPages_.reset();
    sidePanel_.reset();
    accountWizard_.reset();
    loginWindow_.reset();
    scroller_.reset();
    notifications_.reset();
    helpers_.reset();
    // Tweens are stopped before the stage is reset, so none is left running on a clip that went
    // with it. clock_ is a plain member and outlives this body, which lets ~Helpers cancel its
    // timers above.
    tweens_.killAll();
    drag_.reset();
    stage_.reset();
}

void App::leaveMenu() {
    mainMenu_->nettoyageMain();
}

void App::rebuildMenu() {
    mainMenu_->addTitre();
    mainMenu_->addProfil();
    mainMenu_->addbtMenu();
    mainMenu_->addMenu();
}

void App::removeMenuProfile() {
    mainMenu_->removeProfil();
}

void App::addMenuProfile() {
    mainMenu_->addProfil();
}

engine::Clip* App::menuClip() const {
    return mainMenu_->menu;
}

void App::start() {
    clock_.setRealTime(options_.realTime);
    gotoScreen(1);
}

void App::gotoScreen(int n) {
    // The second tap of a double tap on the way here would choose on the new screen.
    stage_->holdPresses();
    screen_ = n;
    switch (n) {
    case 1:
        startUp();
        emit screenEntered(1);
        gotoScreen(2);
        return;
    case 2:
        if (fondScene) fondScene->setVisible(true);
        emit screenEntered(2);
        mainMenu_->show();
        return;
    default:
        emit screenEntered(n);
        // The six games' screens lead back to the menu when no game serves them.
        if (!game(n) && (n < 4 || n > 9)) return;
        for (auto& [m, g] : games_)
            if (m != n) g->leave();
        if (auto* g = game(n))
            g->enter();
        else
            gotoScreen(2);
        return;
    }
}

void App::registerGame(std::unique_ptr<GameScreen> game, GameInfo info) {
    const int n = game->screenNumber();
    // The start-up and the menu have their own screens; a game there would never be entered.
    if (n <= 3) qFatal("a game was registered for screen %d, which is not a game's", n);
    // The store must know a game's keys before the first account is opened at start-up.
    if (screen_ != 0) qFatal("the game of screen %d was registered after the start", n);
    if (games_.count(n)) qFatal("two games were registered for screen %d", n);
    // The menu draws every card from these: a description without them is a maintainer's slip.
    if (!info.outline || !info.fills) qFatal("the game of screen %d has no picture for the menu", n);
    if (const auto& s = info.scores) {
        // Two games under one mode or number would share a pupil's history or results codes.
        for (const ScoreGame* other : scoreGames())
            if (other->mode == s->mode || other->number == s->number)
                qFatal("the game of screen %d has the mode or number of another game", n);
        if (s->mode.isEmpty() || s->number < 1 || s->number > 9 || s->record.fields.isEmpty() ||
            s->scoreColumn >= s->historyColumns || !s->cells || !s->infoLine ||
            s->badges.labels.size() != 4 || s->badges.goals.size() != 8)
            qFatal("the game of screen %d keeps scores without saying how", n);
        sgc_->addMode(*s);
        describeScoreGame(*s);
    }
    games_[n] = std::move(game);
    infos_[n] = std::move(info);
}

std::vector<const ScoreGame*> App::scoreGames() const {
    std::vector<const ScoreGame*> games;
    for (const auto& [n, info] : infos_)
        if (info.scores) games.push_back(&*info.scores);
    std::sort(games.begin(), games.end(),
              [](const ScoreGame* a, const ScoreGame* b) { return a->number < b->number; });
    return games;
}

const ScoreGame* App::scoreGame(const QString& mode) const {
    for (const auto& [n, info] : infos_)
        if (info.scores && info.scores->mode == mode) return &*info.scores;
    return nullptr;
}

std::vector<App::MenuCard> App::menuCards() const {
    std::vector<MenuCard> cards;
    for (bool duo : {false, true})
        for (const auto& [n, info] : infos_)
            if (info.duo == duo) cards.push_back({n, &info});
    return cards;
}

GameScreen* App::game(int screen) const {
    auto it = games_.find(screen);
    return it == games_.end() ? nullptr : it->second.get();
}

void App::startUp() {
    // Touch points, no scaling and top-left alignment are the stage's own.
    // W and H come from the window as shown (a test's stage keeps its size).
    if (stage_->isVisible() && !stage_->size().isEmpty()) stage_->setStageSize(stage_->size());
    QSize s = stage_->stageSize();
    largeurScene = s.width();
    hauteurScene = s.height();
    // The wide layout from 1.35 on.
    ecranLarge = hauteurScene > 0 && largeurScene / hauteurScene >= 1.35;
    // The store is open since construction: the default account logs in.
    session_->currentUserExist = false;
    if (sgc_->hasDefaultUser()) session_->logIn(sgc_->getDefaultUser());
    // The background.
    addFond();

    // Made once a process: the sounds never change, and the tests start an App
    // for every case (synthesis under the sanitisers was a third of their time).
    static const auto made = [] {
        std::vector<std::pair<QString, QByteArray>> wavs;
        for (const auto& key : assets::soundKeys())
            wavs.emplace_back(key, assets::synthesize(key));
        return wavs;
    }();
    for (const auto& [key, wav] : made)
        sounds_->load(key, wav);
}

void App::addFond() {
    auto* fond = assets::make(QStringLiteral("Fond"));
    fond->setName(QStringLiteral("fondScene"));
    // Index 0 puts the background behind everything else in the root.
    root()->addChildAt(fond, 0);
    fond->setWidth(largeurScene);
    fond->setHeight(hauteurScene);
    QRectF b = fond->boundsInParent();
    // The last term makes up for a drawing that does not start at its origin. With a scene 1366
    // wide and a drawing running from -683 to 683 around x = 0, this gives 683 - 683 + 683 = 683,
    // so it covers 0 to 1366.
    fond->setPos(largeurScene / 2 - b.width() / 2 - (b.left() - fond->x()),
                 hauteurScene / 2 - b.height() / 2 - (b.top() - fond->y()));
    fondScene = fond;
    stage_->setBackdrop(fond);
}

engine::Clip* App::addCache() {
    auto* shade = new engine::Clip(QStringLiteral("cache"));
    // The colour carries its own opacity, 0.65 * 255 rounded to 166, apart from the clip's alpha.
    // Fading the clip to 1 therefore still lets the scene show through.
    shade->addRect(QRectF(0, 0, largeurScene, hauteurScene), QColor(0x1D, 0x23, 0x37, int(0.65 * 255 + 0.5)));
    shade->setAlpha(0);
    root()->addChild(shade);
    cache = shade;
    return shade;
}

void App::setNotification(const QString& kind, const QString& message) {
    notifications_->setNotification(kind, message);
}

void App::playSound(const QString& key) {
    notifications_->playSound(key);
}

QString App::getToday() const {
    return helpers_->getToday();
}
