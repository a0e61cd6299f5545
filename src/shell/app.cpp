#include "shell/app.h"

#include "assets/assets.h"

#include <QDir>
#include <QStandardPaths>

App::App(const AppOptions& options, QObject* parent) : QObject(parent), options_(options) {
    clock_.setTweens(&tweens_);
    if (options_.seed) random_.seed(*options_.seed);
    if (options_.today) today_.setFixed(*options_.today);

    QString dir = options_.dataDir;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    kv_ = std::make_unique<engine::KeyValueStore>(QDir(dir).filePath(QStringLiteral("kalkora.sqlite")));

    // Start-up creates the account store on the list "userList".
    if (options_.lowCostPasswords)
        sgc_ = std::make_unique<SystemGestionCompte>(*kv_, QStringLiteral("userList"), crypto_pwhash_OPSLIMIT_MIN,
                                                     crypto_pwhash_MEMLIMIT_MIN);
    else
        sgc_ = std::make_unique<SystemGestionCompte>(*kv_, QStringLiteral("userList"));

    stage_ = std::make_unique<engine::Stage>(options_.size);
    stage_->resize(options_.size);
    drag_ = std::make_unique<engine::Drag>(*stage_);
    connect(&clock_, &engine::Clock::ticked, stage_.get(), [this] { stage_->viewport()->update(); });
}

App::~App() {
    tweens_.killAll();
    drag_.reset();
    stage_.reset();
}

void App::start() {
    clock_.setRealTime(options_.realTime);
    gotoScreen(1);
}

void App::gotoScreen(int n) {
    screen_ = n;
    switch (n) {
    case 1:
        startUp();
        emit screenEntered(1);
        gotoScreen(2);
        return;
    case 2:
        if (fondScene) fondScene->setVisible(true);
        break;
    default: break;
    }
    emit screenEntered(n);
}

void App::startUp() {
    // W and H come from the window as shown (a test's stage is never resized).
    if (stage_->isVisible() && !stage_->size().isEmpty()) stage_->setStageSize(stage_->size());
    QSize s = stage_->stageSize();
    largeurScene = s.width();
    hauteurScene = s.height();
    ecranLarge = hauteurScene > 0 && largeurScene / hauteurScene >= 1.35;
    addFond();
}

void App::addFond() {
    auto* fond = assets::make(QStringLiteral("Fond"));
    fond->setName(QStringLiteral("fondScene"));
    root()->addChildAt(fond, 0);
    fond->setWidth(largeurScene);
    fond->setHeight(hauteurScene);
    QRectF b = fond->boundsInParent();
    fond->setPos(largeurScene / 2 - b.width() / 2 - (b.left() - fond->x()),
                 hauteurScene / 2 - b.height() / 2 - (b.top() - fond->y()));
    fondScene = fond;
}
