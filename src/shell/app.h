#pragma once

#include "accounts/system_gestion_compte.h"
#include "engine/clip.h"
#include "engine/clock.h"
#include "engine/drag.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "engine/stage.h"
#include "engine/today.h"
#include "engine/tweens.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>
#include <optional>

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
    int screen_ = 0;
};
