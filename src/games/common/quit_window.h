#pragma once

#include "engine/clip.h"
#include "ui/pop_window.h"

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
    static constexpr double kSeconds = assets::pop::kSeconds;

    // What the game does around the window. Each runs at most once per opening.
    struct Callbacks {
        std::function<void()> pause;      // as the window opens, if the game stops behind it
        std::function<void()> quitChosen; // at the press on "Quitter", before the window closes
        std::function<void()> quit;       // once it has closed on "Quitter"
        std::function<void()> resume;     // once it has closed on "Continuer"
    };

    explicit QuitWindow(App& app);
    ~QuitWindow() override;
    // Opens the window over the game; does nothing while it is open.
    void open(Callbacks callbacks);
    void open(std::function<void()> onQuit, std::function<void()> onContinue = {}) {
        open(Callbacks{{}, {}, std::move(onQuit), std::move(onContinue)});
    }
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
    Callbacks callbacks_;
    double fullScale_ = 1;
};
