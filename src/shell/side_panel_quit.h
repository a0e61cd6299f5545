#pragma once

#include "engine/clip.h"
#include "ui/pop_window.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class App;

namespace assets {
// The window that asks before the game closes, 480 x 192 units around its
// centre: titre, texte, btAnnuler and btQuitter.
inline constexpr double kFenQuitterWidth = 480;
inline constexpr double kFenQuitterHeight = 192;
engine::Clip* makeFenQuitter();
} // namespace assets

// Leaving the game: the side panel's "Quitter" and Ctrl+Q open the same
// window over whatever is shown; "Quitter" ends the program, "Annuler" (or
// Escape) puts the window away. While it is open no key reaches what lies
// under it.
class QuitGame : public QObject {
    Q_OBJECT
  public:
    static constexpr double kSeconds = assets::pop::kSeconds;

    explicit QuitGame(App& app);
    ~QuitGame() override;

    // Opens the window; does nothing while it is open.
    void open();
    bool isOpen() const { return win_ != nullptr; }
    engine::Clip* window() const { return win_; }

    // Ends the program; tests put a recorder in its place.
    std::function<void()> quitte;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void close();
    void quit();
    void release();

    App& app_;
    QPointer<engine::Clip> win_, shade_;
    // The shade shown before this one: the window under it finds its own there when it closes.
    QPointer<engine::Clip> shadeBefore_;
    QMetaObject::Connection annuler_, quitter_;
    double fullScale_ = 1;
};
