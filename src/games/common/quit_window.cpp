/*
 * Runs the dialog that asks whether to leave a game, from its opening to its removal. open()
 * pauses the game, fades a shade in and connects the two buttons only when the pop animation ends.
 * Either button leads to close(), which animates the window out and then runs the quit or the
 * resume callback, while dismiss() removes both clips at once and runs nothing. All three work on
 * win_, which stays set until the closing animation has ended, so that open() is ignored until
 * then.
 */
#include "games/common/quit_window.h"

#include "engine/tweens.h"
#include "games/common/results_assets.h"
#include "shell/app.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/page_parts.h"
#include "ui/palette.h"
#include "ui/pop_window.h"

#include <utility>

using engine::Clip;
using engine::TweenProps;

namespace assets {

Clip* makeFenExit() {
    return pages::questionWindow(QStringLiteral("FenExit"), kFenExitWidth, kFenExitHeight,
                                 QStringLiteral("Quitter la partie ?"),
                                 QStringLiteral("Cette partie ne sera pas comptée."),
                                 {QStringLiteral("btContinuer"), QStringLiteral("Continuer")},
                                 {QStringLiteral("btQuitter"), QStringLiteral("Quitter")});
}

namespace {
// Found by name like every other piece.
const bool registered = registerAssets({
    {QStringLiteral("FenExit"), makeFenExit},
});
} // namespace

} // namespace assets

QuitWindow::QuitWindow(App& app) : app_(app) {}

QuitWindow::~QuitWindow() {
    disconnect(continue_);
    disconnect(quit_);
}

void QuitWindow::open(Callbacks callbacks) {
    if (win_) return;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    callbacks_ = std::move(callbacks);
    if (auto pause = std::exchange(callbacks_.pause, nullptr)) pause();
    shade_ = app_.addCache();
    app_.tweens().to(shade_, kSeconds, TweenProps().setAlpha(1));
    app_.playSound(QStringLiteral("alert"));

    Clip* win = assets::makeFenExit();
    win->setName(QStringLiteral("fenExit"));
    app_.root()->addChild(win);
    // A quarter of the scene's height: with H = 768 and a local height of 192, 768 / 4 / 192 gives
    // 1. close() starts from the same value.
    fullScale_ = H / 4 / win->localBounds().height();
    win_ = win;
    assets::pop::open(app_.tweens(), win, QPointF(W / 2, H / 2), fullScale_, [this, w = QPointer<Clip>(win)] {
        // The window may have been destroyed or replaced while it was growing; its buttons are
        // then left alone.
        if (!w || w != win_) return;
        if (Clip* bt = w->child(QStringLiteral("btContinuer")))
            continue_ = connect(bt, &Clip::clicked, this, [this] { close(false); });
        if (Clip* bt = w->child(QStringLiteral("btQuitter")))
            quit_ = connect(bt, &Clip::clicked, this, [this] { close(true); });
    });
}

void QuitWindow::close(bool quit) {
    disconnect(continue_);
    disconnect(quit_);
    // Leaving is decided: the game stops now, so that the same press cannot move it on.
    if (quit)
        if (auto chosen = std::exchange(callbacks_.quitChosen, nullptr)) chosen();
    QPointer<Clip> shade = shade_, win = win_;
    if (shade) app_.tweens().to(shade, kSeconds, TweenProps().setAlpha(0));
    assets::pop::close(app_.tweens(), win, fullScale_, [this, quit, shade, win] {
        releaseShade(shade);
        if (win) win->destroy();
        if (win_ == win) win_ = nullptr;
        shade_ = nullptr;
        // The chosen callback is moved out and the others cleared before it runs, because it may
        // open this window again and fill callbacks_ anew.
        auto run = quit ? std::move(callbacks_.quit) : std::move(callbacks_.resume);
        callbacks_ = {};
        if (run) run();
    });
}

void QuitWindow::dismiss() {
    disconnect(continue_);
    disconnect(quit_);
    if (win_) {
        app_.tweens().killTweensOf(win_);
        win_->destroy();
    }
    if (shade_) {
        app_.tweens().killTweensOf(shade_);
        releaseShade(shade_);
    }
    win_ = nullptr;
    shade_ = nullptr;
    callbacks_ = {};
}

void QuitWindow::releaseShade(Clip* shade) {
    if (!shade) return;
    // Cleared only if it still refers to this shade, so that a later one stays registered.
    if (app_.cache == shade) app_.cache = nullptr;
    shade->destroy();
}
