/*
 * Builds the main menu on the App's root, animates its game cards and takes it all down when a
 * game is chosen. show() lays out the pieces, sized as fractions of the scene's height from
 * drawings made for a height of 768. Each piece is kept in a member, with its signal connections
 * beside it, so that it can be disconnected and destroyed later. When the accounts' store has a
 * problem, a sign at the bottom left opens a window that explains it. A click on a card runs
 * teardown() before the App changes screen.
 */
#include "shell/main_menu.h"

#include "engine/key_value_store.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/app.h"
#include "shell/side_panel.h"
#include "ui/assets.h"
#include "ui/builders.h"
#include "ui/common.h"
#include "ui/page_parts.h"
#include "ui/palette.h"

using engine::Clip;
using engine::PointerEvent;
using engine::TweenProps;

namespace {

// How a game button looks when highlighted and when normal (0.4 s each way).
struct ButtonLook {
    double decoAlpha;
    QColor contour, icone, titre;
    // The arrow and the subtitle both move 20 units to the right from the normal look to the
    // highlighted one, so they slide together.
    double arrowAlpha, arrowX, sousTitreX;
    engine::DropShadow shadow;
};

engine::DropShadow shadow(const QColor& c, double blur) {
    engine::DropShadow s;
    s.color = c;
    s.alpha = 0.8;
    s.blurX = s.blurY = blur;
    // With no distance the shadow spreads evenly around the button, as a halo.
    s.distance = 0;
    return s;
}

const ButtonLook kHighlight{1,
                            QColor(0x5C, 0xCE, 0xFF),
                            QColor(0x5C, 0xCE, 0xFF),
                            QColor(0xF3, 0x6E, 0x96),
                            1,
                            -81,
                            -71,
                            shadow(QColor(0xFF, 0xFF, 0xFF), 10)};
// addMenu puts new cards in this look without a tween. It takes the shadow from here but writes
// the two zero alphas itself, so a change to those must be made in both places.
const ButtonLook kNormal{0,
                         QColor(0x61, 0x6C, 0x8E),
                         QColor(0xA0, 0xAC, 0xCE),
                         QColor(0xCF, 0xD2, 0xDC),
                         0,
                         -101,
                         -91,
                         shadow(QColor(0x26, 0x2E, 0x48), 15)};
constexpr double kLookSeconds = 0.4;

// The targets are fixed values, not steps from the current state, so applying the same look twice
// (a rollover, then a press) ends in the same place.
void applyLook(engine::Tweens& tw, Clip* b, const ButtonLook& look) {
    if (!b) return;
    tw.to(engine::need(b, "fond.deco"), kLookSeconds, TweenProps().setAlpha(look.decoAlpha));
    tw.to(engine::need(b, "fond.contour"), kLookSeconds, TweenProps().tint(look.contour));
    tw.to(engine::need(b, "icone"), kLookSeconds, TweenProps().tint(look.icone));
    tw.to(engine::need(b, "titreBouton"), kLookSeconds, TweenProps().tint(look.titre));
    tw.to(engine::need(b, "arrow"), kLookSeconds, TweenProps().setAlpha(look.arrowAlpha).setX(look.arrowX));
    tw.to(engine::need(b, "sousTitre"), kLookSeconds, TweenProps().setX(look.sousTitreX));
    tw.to(engine::need(b, "fond"), kLookSeconds, TweenProps().dropShadow(look.shadow));
}

// Scales a piece to `height` (its width alike) and places its origin.
void placeScaled(Clip* c, double height, double x, double y) {
    double h = c->localBounds().height();
    // An empty clip keeps its scale, as its height of 0 cannot be divided by. A piece 71 high
    // asked to be 35.5 gets a scale of 0.5.
    if (h > 0) c->setScaleXY(height / h);
    c->setPos(x, y);
}

// The menu's pieces are found by name; registered here, with the screen that uses them.
const bool registered = assets::registerAssets({
    {QStringLiteral("Titre"), assets::makeTitre},
    {QStringLiteral("BtMenu"), assets::makeBtMenu},
    {QStringLiteral("Profil"), assets::makeProfil},
    {QStringLiteral("Profil2"), assets::makeProfil2},
    {QStringLiteral("MenuP"), assets::makeMenuP},
});

constexpr double kWindowSeconds = 0.4;
constexpr double kSignW = 270, kSignH = 40;
constexpr double kStoreWindowW = 660, kStoreWindowH = 330;

// A small, quiet sign: a dot of the "wrong" colour and a short line, on a card.
Clip* makeStoreSign() {
    auto* c = new Clip(QStringLiteral("StoreSign"));
    // The origin is the middle of the left edge: the card runs from 0 to 270 across and from -20
    // to 20 down. updateStoreSign places the sign by that point.
    c->addRoundedRect(QRectF(0, -kSignH / 2, kSignW, kSignH), kSignH / 2, assets::palette::card,
                      QPen(assets::palette::outline, 1.5));
    // The dot's centre falls at (21, 0), where the exclamation mark is anchored.
    c->addEllipse(QRectF(10, -11, 22, 22), assets::palette::wrong);
    auto* bang = assets::text(QStringLiteral("bang"), QStringLiteral("!"), 17, true, assets::palette::night,
                              engine::TextField::Anchor::Center, assets::TextStyle::Line);
    bang->setPos(21, 0);
    c->addChild(bang);
    auto* t =
        assets::text(QStringLiteral("texte"), QStringLiteral("Comptes indisponibles"), 17, false,
                     assets::palette::secondary, engine::TextField::Anchor::Left, assets::TextStyle::Line);
    t->setPos(42, 0);
    c->addChild(t);
    // A finger-sized target, a little larger than the drawing.
    c->setHitArea(QRectF(-6, -kSignH / 2 - 8, kSignW + 12, kSignH + 16));
    c->setButtonMode(true);
    // The mark and the text take no presses of their own; the sign answers as one piece.
    c->setMouseChildren(false);
    return c;
}

Clip* makeStoreWindow(const QString& problem, const QString& file) {
    auto* c = new Clip(QStringLiteral("StoreWindow"));
    assets::pages::addPageCard(c, kStoreWindowW, kStoreWindowH, 28);
    // The layout is centred on the origin. The text starts at -294 and is 588 wide, which leaves a
    // margin of 36 on both sides.
    const double left = -kStoreWindowW / 2 + 36, width = kStoreWindowW - 72;
    auto* title = assets::text(QStringLiteral("titre"), QStringLiteral("Les comptes ne marchent pas"), 26,
                               true, assets::palette::primary);
    title->setPos(left, -kStoreWindowH / 2 + 28);
    c->addChild(title);
    auto* pupil = assets::text(QStringLiteral("eleve"),
                               QStringLiteral("Tu peux jouer en invité, mais rien ne sera enregistré. "
                                              "Montre ce message à un adulte."),
                               19, false, assets::palette::primary);
    pupil->setMultiline(true, width);
    pupil->setPos(left, -kStoreWindowH / 2 + 76);
    c->addChild(pupil);
    auto* adult = assets::text(QStringLiteral("adulte"), problem + QStringLiteral("\nFichier : ") + file, 16,
                               false, assets::palette::secondary);
    adult->setMultiline(true, width);
    // This text starts at y = -19 and the button at y = 81, so the problem and the file's path
    // have 100 units of height between them. A longer message needs a taller window.
    adult->setPos(left, -kStoreWindowH / 2 + 146);
    c->addChild(adult);
    auto* ok = assets::pillButton(QStringLiteral("btOk"), QStringLiteral("J'ai compris"), 220, 56,
                                  assets::palette::highlight, assets::palette::night, 20);
    // Half the button's width to the left centres it; its bottom edge stays 28 above the card's,
    // like the title's distance from the top.
    ok->setPos(-110, kStoreWindowH / 2 - 84);
    c->addChild(ok);
    return c;
}

} // namespace

MainMenu::MainMenu(App& app) : QObject(&app), app_(app) {
    // A pupil who logs in finds his picture on the solo heading at once.
    connect(&app_.session(), &Session::changed, this, [this] {
        const Session& s = app_.session();
        // Without a menu there is no picture to change, and addMenu sets the right one when it
        // builds the heading. Logging out leaves the picture as it is.
        if (!menu || !s.currentUserExist) return;
        if (auto* avatar = menu->child("modeSolo.imgAvatar")) avatar->gotoFrame(s.currentUserImage);
    });
}

// The order matters. addProfil refreshes the session's picture number, which addMenu then shows on
// the solo heading, and updateStoreSign adds no sign until the menu exists.
void MainMenu::show() {
    addTitre();
    addProfil();
    addbtMenu();
    addMenu();
    updateStoreSign();
}

// Returns the message for the first problem that applies, or an empty string, which
// updateStoreSign takes to mean that no sign is needed. The narrower causes come first: the plain
// "not open" test would also catch a file that was replaced during the game.
QString MainMenu::storeProblem() const {
    const engine::KeyValueStore& kv = app_.store();
    if (kv.isUnreadable())
        return QStringLiteral("Pour un adulte : le fichier des comptes ne peut pas être lu, ses droits "
                              "d'accès ne le permettent pas. Il n'a pas été touché : rendez-lui ses droits "
                              "(lecture et écriture pour l'utilisateur) puis relancez le jeu.");
    // The cause is recognised by words in the store's own error text, so this literal must stay in
    // step with that wording.
    if (!kv.isOpen() && kv.lastError().contains(QLatin1String("deleted or replaced")))
        return QStringLiteral("Pour un adulte : le fichier des comptes a été déplacé ou remplacé pendant "
                              "le jeu. Relancez le jeu pour ouvrir celui qui est en place.");
    if (!kv.isOpen())
        return QStringLiteral("Pour un adulte : le fichier des comptes ne peut être ni ouvert ni créé "
                              "(dossier en lecture seule, disque plein ?).");
    if (kv.isReadOnly())
        return QStringLiteral("Pour un adulte : le fichier des comptes est en lecture seule ; rien ne "
                              "peut y être écrit.");
    return {};
}

// Can be called again whenever the store's state may have changed: it adds the sign, keeps the one
// already there, or removes it along with its open window.
void MainMenu::updateStoreSign() {
    if (storeProblem().isEmpty()) {
        removeStoreSign();
        return;
    }
    if (storeSign || !menu) return;
    const double H = app_.hauteurScene;
    auto* sign = makeStoreSign();
    sign->setName(QStringLiteral("storeSign"));
    app_.root()->addChild(sign);
    sign->setScaleXY(H / 768);
    // Half the side panel button's width is taken off its centre, so the sign's left edge lines up
    // with the button's. For H = 768 that is 49.92 - 27.5 = 22.42, with y at 729.6.
    sign->setPos(0.065 * H - 27.5 / 768 * H, H - 0.05 * H);
    storeSignConnection_ =
        connect(sign, &Clip::clicked, this, [this](const PointerEvent&) { openStoreWindow(); });
    storeSign = sign;
}

void MainMenu::openStoreWindow() {
    // One window at a time, and none without the sign, since removeStoreSign clears both together.
    if (storeWindow || !storeSign) return;
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // The shade is added before the window so that it lies beneath it.
    storeShade_ = app_.addCache();
    app_.tweens().to(storeShade_, kWindowSeconds, TweenProps().setAlpha(1));
    // The message is worked out again at each opening, so it follows the store's present state
    // rather than the one that brought up the sign.
    auto* w = makeStoreWindow(storeProblem(), app_.store().databaseFile());
    w->setName(QStringLiteral("storeWindow"));
    app_.root()->addChild(w);
    // The largest scale that keeps the window within 55% of the height and 90% of the width. On
    // 1024 x 768 the limits are 1.28 and about 1.40, so 1.28 is used.
    const double full = std::min(0.55 * H / kStoreWindowH, 0.9 * W / kStoreWindowW);
    // Starts at half size and half transparent; the tween below brings it to full.
    w->setScaleXY(full / 2);
    w->setAlpha(0.5);
    w->setPos(W / 2, H / 2);
    storeWindow = w;
    // Its button takes presses once the window is fully open, and acts once.
    app_.tweens().to(w, kWindowSeconds, TweenProps().setScale(full).setAlpha(1),
                     {.ease = engine::Ease::BackOut, .onComplete = [this] {
                          if (!storeWindow) return;
                          storeWindowConnection_ =
                              connect(engine::need(storeWindow, "btOk"), &Clip::clicked, this,
                                      [this](const PointerEvent&) { closeStoreWindow(); });
                      }});
}

// Disconnecting first makes a second press on the button do nothing while the window shrinks.
void MainMenu::closeStoreWindow() {
    disconnect(storeWindowConnection_);
    if (!storeWindow) return;
    // The members are cleared at once, so a new window can be opened while this one fades. These
    // copies carry the old window and shade to the end of the tween, and read as null if either is
    // destroyed before then.
    QPointer<Clip> w = storeWindow, shade = storeShade_;
    storeWindow = nullptr;
    storeShade_ = nullptr;
    // The App's pointer is cleared only if it still names this shade, so that a newer one is not
    // lost.
    if (app_.cache == shade) app_.cache = nullptr;
    app_.tweens().to(shade, kWindowSeconds, TweenProps().setAlpha(0));
    app_.tweens().to(w, kWindowSeconds, TweenProps().setScale(w->scaleX() / 2).setAlpha(0.2),
                     {.ease = engine::Ease::BackIn, .onComplete = [w, shade] {
                          if (w) w->destroy();
                          if (shade) shade->destroy();
                      }});
}

// Removes everything at once, without the closing animation. Each piece is tested, so it can be
// called with no sign or no window present.
void MainMenu::removeStoreSign() {
    disconnect(storeSignConnection_);
    disconnect(storeWindowConnection_);
    if (storeWindow) {
        // The opening tween has a completion step that connects the button, so it is stopped
        // before its window is destroyed.
        app_.tweens().killTweensOf(storeWindow);
        storeWindow->destroy();
    }
    if (storeShade_) {
        app_.tweens().killTweensOf(storeShade_);
        if (app_.cache == storeShade_) app_.cache = nullptr;
        storeShade_->destroy();
    }
    if (storeSign) storeSign->destroy();
    storeSign = storeWindow = storeShade_ = nullptr;
}

void MainMenu::addTitre() {
    const double H = app_.hauteurScene, W = app_.largeurScene;
    auto* t = assets::make("Titre");
    t->setName("titre");
    app_.root()->addChild(t);
    // The title's origin is its top centre; it is centred on y = 0.065 H.
    placeScaled(t, 35.5 / 768 * H, W / 2, 0);
    // The height is read after the scaling. For H = 768 the title is 35.5 high and y becomes 49.92
    // - 17.75 = 32.17.
    t->setY(0.065 * H - t->height() / 2);
    titre = t;
}

// Shows the pupil's name and picture when someone is logged in, otherwise the two buttons for
// logging in and creating an account. Both forms take the name "profil" and the same place. A
// profile already shown must go through removeProfil first, since the member and its connections
// are overwritten here.
void MainMenu::addProfil() {
    const double H = app_.hauteurScene, W = app_.largeurScene;
    const double h = 45.0 / 768 * H;
    profilConnections_.clear();
    if (app_.session().currentUserExist) {
        auto* p = assets::make("Profil");
        p->setName("profil");
        app_.root()->addChild(p);
        engine::need<engine::TextField>(p, "val1")->setText(
            SystemGestionCompte::displayName(app_.session().currentUserPrenom));
        engine::need<engine::TextField>(p, "val2")->setText(
            SystemGestionCompte::displayName(app_.session().currentUserNom));
        // The drawing is 45 high, so the scale is 1 when H is 768.
        p->setScaleXY(h / 45.0);
        p->setPos(W - 0.065 * H, 0.065 * H);
        profilConnections_.push_back(
            connect(p, &Clip::clicked, this, [this](const PointerEvent&) { app_.openMenuProfil(); }));
        int image = app_.sgc().getNumImage(app_.session().currentUser);
        // Picture numbers run from 1 to 48; anything else becomes 1. The result goes into the
        // session because addMenu reads it from there.
        app_.session().currentUserImage = image >= 1 && image <= 48 ? image : 1;
        if (auto* a = p->child("avatar")) a->gotoFrame(app_.session().currentUserImage);
        profil = p;
    } else {
        auto* p = assets::make("Profil2");
        p->setName("profil");
        app_.root()->addChild(p);
        p->setScaleXY(h / 45.0);
        p->setPos(W - 0.065 * H, 0.065 * H);
        profilConnections_.push_back(connect(engine::need(p, "bt01"), &Clip::clicked, this,
                                             [this](const PointerEvent&) { app_.connectUser(); }));
        profilConnections_.push_back(connect(engine::need(p, "bt02"), &Clip::clicked, this,
                                             [this](const PointerEvent&) { app_.createAccount(); }));
        profil = p;
    }
}

void MainMenu::addbtMenu() {
    const double H = app_.hauteurScene;
    auto* b = assets::make("BtMenu");
    b->setName("btMenu");
    app_.root()->addChild(b);
    // Drawn centred on its origin: its top-left corner lands at (0.065 H, 0.065 H)
    // less half its size, which keeps it level with the title and profile.
    b->setScaleXY(55.0 / 768 * H / 55.0);
    b->setPos(0.065 * H, 0.065 * H);
    btMenuConnection_ =
        connect(b, &Clip::clicked, this, [this](const PointerEvent&) { app_.openPanneauL(); });
    btMenu = b;
}

void MainMenu::addMenu() {
    const double H = app_.hauteurScene, W = app_.largeurScene;
    auto* m = assets::make("MenuP");
    m->setName("menu");
    app_.root()->addChild(m);
    // The scale is 1 for H = 768 and 1.40625 for H = 1080.
    m->setScaleXY(525.0 / 768 * H / 525.0);
    m->setPos(W / 2, 0.55 * H);
    const std::vector<App::MenuCard> cards = app_.menuCards();
    std::vector<const GameInfo*> infos;
    for (const App::MenuCard& card : cards)
        infos.push_back(card.info);
    // The cards must be added before the loop below, which looks them up by name.
    assets::addGameCards(m, infos);
    if (auto* avatar = m->child("modeSolo.imgAvatar"))
        avatar->gotoFrame(app_.session().currentUserExist ? app_.session().currentUserImage : 1);
    menu = m;

    buttonConnections_.clear();
    for (int n = 1; n <= int(cards.size()); ++n) {
        // Names count from 01 while the list counts from 0: "bt01" goes with cards[0]. A card that
        // is not found is passed over, and the others keep their numbers.
        Clip* b = m->child(QStringLiteral("bt%1").arg(n, 2, 10, QLatin1Char('0')));
        if (!b) continue;
        engine::need(b, "fond")->setDropShadow(kNormal.shadow);
        // The card's number is also the frame of these pieces, so the order of the cards decides
        // which texts and pictures they show.
        for (const char* part : {"titreBouton", "sousTitre", "icone", "image", "dot"})
            engine::need(b, part)->gotoFrame(n);
        engine::need(b, "fond.deco")->setAlpha(0);
        engine::need(b, "arrow")->setAlpha(0);
        for (const char* part :
             {"fond.deco", "fond.contour", "icone", "image", "dot", "arrow", "titreBouton", "sousTitre"}) {
            Clip* c = engine::need(b, part);
            // The pieces let the pointer through to the button, so that moving between them does
            // not count as leaving the card.
            c->setMouseEnabled(false);
            c->setMouseChildren(false);
        }
        b->setButtonMode(true);
        // A press highlights the card as well, for a touch that comes with no rollover before it.
        buttonConnections_.push_back(connect(b, &Clip::pressed, this, &MainMenu::onDown));
        buttonConnections_.push_back(connect(b, &Clip::rollOver, this, &MainMenu::onDown));
        buttonConnections_.push_back(connect(b, &Clip::rollOut, this, &MainMenu::onOut));
        // onClic keeps a copy of the screen number, as the list of cards ends with this function.
        buttonConnections_.push_back(connect(b, &Clip::clicked, this, onClic(cards[n - 1].screen)));
    }
}

void MainMenu::onDown(const PointerEvent& e) {
    applyLook(app_.tweens(), e.current, kHighlight);
}

void MainMenu::onOut(const PointerEvent& e) {
    applyLook(app_.tweens(), e.current, kNormal);
}

std::function<void(const PointerEvent&)> MainMenu::onClic(int screen) {
    return [this, screen](const PointerEvent&) {
        // This disconnects the very signal being handled and destroys the button that sent it.
        // What follows may use only the captured values, not the event.
        teardown();
        app_.gotoScreen(screen);
    };
}

// The cards stay drawn but no longer answer the pointer.
void MainMenu::releaseGameButtons() {
    for (auto& c : buttonConnections_)
        disconnect(c);
    buttonConnections_.clear();
}

void MainMenu::removeProfil() {
    for (auto& c : profilConnections_)
        disconnect(c);
    profilConnections_.clear();
    if (profil) profil->destroy();
    profil = nullptr;
}

// Leaving the menu: the store sign, the title, the side panel button, the
// profile, the game cards and the profile menu go; the background stays.
void MainMenu::teardown() {
    // Goes first because it also stops the tweens of the store window and takes its shade away
    // from the App.
    removeStoreSign();
    if (titre) titre->destroy();
    disconnect(btMenuConnection_);
    removeProfil();
    if (btMenu) btMenu->destroy();
    releaseGameButtons();
    SidePanel& side = app_.sidePanel();
    // The profile menu is held by the side panel, so the panel's pointer has to be cleared here
    // along with the clip.
    if (side.menuProfil) {
        app_.tweens().killTweensOf(side.menuProfil);
        side.menuProfil->destroy();
        side.menuProfil = nullptr;
    }
    if (menu) {
        // The highlight tweens run on pieces inside the cards, not on the menu itself, so the
        // whole tree must be stopped before it is destroyed.
        app_.tweens().killTweensOfTree(menu);
        menu->destroy();
    }
    // Cleared pointers tell the session handler and updateStoreSign that the menu is gone, and
    // leave a second teardown nothing to destroy.
    titre = nullptr;
    btMenu = nullptr;
    menu = nullptr;
}

// Clears the side panel as well as the menu; a click on a card runs teardown() alone.
void MainMenu::nettoyageMain() {
    app_.sidePanel().removeAll();
    teardown();
}
