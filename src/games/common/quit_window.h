#pragma once

#include "engine/clip.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class App;

namespace assets {
// The quit confirmation window FenExit, drawn 480 x 192 around its centre:
// btContinuer and btQuitter.
inline constexpr double kFenExitWidth = 480;
inline constexpr double kFenExitHeight = 192;
engine::Clip* makeFenExit();
} // namespace assets

// The "Quitter la partie ?" window every game opens over its board: a shade,
// the window growing in, its two buttons attached once it is fully open.
// "Continuer" closes it and leaves the game as it was; "Quitter" closes it and
// runs the game's own leaving routine. The game pauses and resumes itself
// through the callbacks it passes.
class QuitWindow : public QObject {
    Q_OBJECT
  public:
    static constexpr double kSeconds = 0.3;

    explicit QuitWindow(App& app);
    ~QuitWindow() override;
    // Opens the window over the game; `onQuit` runs once it has closed on
    // "Quitter", `onContinue` once it has closed on "Continuer".
    void open(std::function<void()> onQuit, std::function<void()> onContinue = {});
    // Takes the window and its shade away at once, without running anything.
    void dismiss();
    bool isOpen() const { return win_ != nullptr; }
    engine::Clip* window() const { return win_; }

  private:
    void close(bool quit);
    void releaseShade(engine::Clip* shade);

    App& app_;
    QPointer<engine::Clip> win_, shade_;
    QMetaObject::Connection continue_, quit_;
    std::function<void()> onQuit_, onContinue_;
    double fullScale_ = 1;
};
