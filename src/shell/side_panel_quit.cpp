/*
 * Asks before the program ends and keeps the keyboard to itself while the question is up. An event
 * filter on the stage opens the window on Ctrl+Q, and win_ is the state the methods test: non-null
 * means open. open() lays a shade and the window over the root, close() takes both away, and
 * quit() hands over to the replaceable quitte callback.
 */
#include "shell/side_panel_quit.h"

#include "engine/text_field.h"
#include "engine/tweens.h"
#include "shell/app.h"
#include "ui/assets.h"
#include "ui/common.h"
#include "ui/page_parts.h"
#include "ui/palette.h"
#include "ui/pop_window.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

using engine::Clip;
using engine::TextField;
using engine::TweenProps;

namespace assets {

// The body text is left empty here because open() fills the child texte each time.
Clip* makeFenQuitter() {
    return pages::questionWindow(QStringLiteral("FenQuitter"), kFenQuitterWidth, kFenQuitterHeight,
                                 QStringLiteral("Quitter Kalkora 2 ?"), QString(),
                                 {QStringLiteral("btAnnuler"), QStringLiteral("Annuler")},
                                 {QStringLiteral("btQuitter"), QStringLiteral("Quitter")});
}

namespace {
const bool registered = registerAssets({
    {QStringLiteral("FenQuitter"), makeFenQuitter},
});
} // namespace

} // namespace assets

QuitGame::QuitGame(App& app) : QObject(&app), quitte([] { QCoreApplication::quit(); }), app_(app) {
    // Ctrl+Q is read wherever the keyboard is, an entry field included.
    app_.stage().installEventFilter(this);
}

QuitGame::~QuitGame() {
    disconnect(annuler_);
    disconnect(quitter_);
}

bool QuitGame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &app_.stage() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tested before win_, so Ctrl+Q is also consumed while the window is open, when open() returns
    // at once.
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Q &&
        (key->modifiers() & Qt::ControlModifier)) {
        open();
        return true;
    }
    if (!win_) return false;
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) close();
    return true; // nothing under the window takes a key
}

// The scale is the smaller of two limits: at 1366 x 768 the height gives 768 / 4 / 192 = 1 and the
// width 0.9 * 1366 / 480 = 2.56, so the window is drawn at 1.
void QuitGame::open() {
    if (win_) return;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // Read before addCache(), since close() puts this value back into app_.cache.
    shadeBefore_ = app_.cache;
    shade_ = app_.addCache();
    app_.tweens().to(shade_, kSeconds, TweenProps().setAlpha(1));

    Clip* win = assets::makeFenQuitter();
    win->setName(QStringLiteral("fenQuitter"));
    QString texte;
    if (app_.currentScreen() >= 4)
        texte = QStringLiteral("La partie en cours ne sera pas comptée.");
    else if (app_.session().currentUserExist)
        texte = QStringLiteral("Tes scores et tes badges sont déjà enregistrés.");
    else
        texte = QStringLiteral("À bientôt !");
    win->childAs<TextField>(QStringLiteral("texte"))->setText(texte);
    app_.root()->addChild(win);
    // As wide as a quarter of the screen's height allows, never wider than the screen.
    fullScale_ = std::min(H / 4 / assets::kFenQuitterHeight, 0.9 * W / assets::kFenQuitterWidth);
    // Set before pop::open, because the callback compares its own window with win_ and connects
    // the buttons only when they match.
    win_ = win;
    assets::pop::open(app_.tweens(), win, QPointF(W / 2, H / 2), fullScale_, [this, w = QPointer<Clip>(win)] {
        if (!w || w != win_) return;
        annuler_ = connect(w->child(QStringLiteral("btAnnuler")), &Clip::clicked, this, [this] { close(); });
        quitter_ = connect(w->child(QStringLiteral("btQuitter")), &Clip::clicked, this, [this] { quit(); });
    });
}

void QuitGame::close() {
    if (!win_) return;
    release();
    // Local copies let the members be cleared before the animation ends: isOpen() is then false,
    // keys pass again, and open() can build a new window while this one is still leaving.
    QPointer<Clip> shade = shade_, win = win_;
    win_ = nullptr;
    shade_ = nullptr;
    // If another shade has become the current one meanwhile, it stays.
    if (app_.cache == shade) app_.cache = shadeBefore_;
    app_.tweens().killTweensOf(win);
    if (shade) {
        app_.tweens().killTweensOf(shade);
        app_.tweens().to(shade, kSeconds, TweenProps().setAlpha(0));
    }
    // The guarded pointers turn null if either clip is deleted during the animation, so neither is
    // destroyed twice.
    assets::pop::close(app_.tweens(), win, fullScale_, [shade, win] {
        if (win) win->destroy();
        if (shade) shade->destroy();
    });
}

void QuitGame::quit() {
    // Decided: a second press, or a key, moves nothing on any more.
    release();
    if (quitte) quitte();
}

void QuitGame::release() {
    disconnect(annuler_);
    disconnect(quitter_);
}
