/*
 * Builds the main menu from named pieces, animates its six game buttons and clears it away when a
 * screen is chosen. show() adds the title, profile, side menu button and game panel, all sized
 * from the scene height against a 768 reference. Pointer events on a game button tween its parts
 * between two fixed looks, and a click tears the menu down before asking the App for the game's
 * screen. Connections are kept in members so that teardown can cut them before the clips go. The
 * account shown comes from the session, and the other buttons call back into the App.
 */
#include "shell/main_menu.h"

#include "engine/need.h"
#include "engine/text_field.h"
#include "shell/app.h"
#include "ui/assets.h"
#include "ui/builders.h"

using engine::Clip;
using engine::PointerEvent;
using engine::TweenProps;

namespace {

// How a game button looks when highlighted and when normal (0.4 s each way).
struct ButtonLook {
    double decoAlpha;
    QColor contour, icone, titre;
    double arrowAlpha, arrowX, sousTitreX;
    engine::DropShadow shadow;
};

// A distance of 0 keeps the shadow centred on the piece, so it reads as a halo of equal width on
// all sides.
engine::DropShadow shadow(const QColor& c, double blur) {
    engine::DropShadow s;
    s.color = c;
    s.alpha = 0.8;
    s.blurX = s.blurY = blur;
    s.distance = 0;
    return s;
}

// Values are given by position and must follow the field order of ButtonLook. Compared with
// kNormal, the arrow (-101 to -81) and the subtitle (-91 to -71) both slide 20 units to the right.
const ButtonLook kHighlight{1,
                            QColor(0x5C, 0xCE, 0xFF),
                            QColor(0x5C, 0xCE, 0xFF),
                            QColor(0xF3, 0x6E, 0x96),
                            1,
                            -81,
                            -71,
                            shadow(QColor(0xFF, 0xFF, 0xFF), 10)};
const ButtonLook kNormal{0,
                         QColor(0x61, 0x6C, 0x8E),
                         QColor(0xA0, 0xAC, 0xCE),
                         QColor(0xCF, 0xD2, 0xDC),
                         0,
                         -101,
                         -91,
                         shadow(QColor(0x26, 0x2E, 0x48), 15)};
constexpr double kLookSeconds = 0.4;

void applyLook(engine::Tweens& tw, Clip* b, const ButtonLook& look) {
    // The clip comes from a pointer event and may be null. The parts are tweened, not the button
    // itself, which is why teardown() has to stop the tweens of the whole tree.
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
    // The bounds are the piece's own, before scaling, so height / h is the final scale. A piece
    // with no height keeps its scale, which avoids a division by zero.
    double h = c->localBounds().height();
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

} // namespace

MainMenu::MainMenu(App& app) : QObject(&app), app_(app) {
    // A pupil who logs in finds his picture on the solo heading at once.
    connect(&app_.session(), &Session::changed, this, [this] {
        const Session& s = app_.session();
        // Before addMenu() and after teardown() there is no menu to update; addMenu() picks the
        // picture itself when it builds one.
        if (!menu || !s.currentUserExist) return;
        if (auto* avatar = menu->child("modeSolo.imgAvatar")) avatar->gotoFrame(s.currentUserImage);
    });
}

QString MainMenu::displayName(const QString& keyForm) {
    // Stored names hold '%' for a space and '_' for a hyphen: "Marie_Anne%Le" is shown as
    // "Marie-Anne Le".
    QString s = keyForm;
    s.replace('%', ' ');
    s.replace('_', '-');
    return s;
}

void MainMenu::show() {
    // addProfil() must come before addMenu(): it brings the session's picture number into range,
    // and addMenu() then shows that number on the solo heading. Fresh clips are made on each call,
    // so an earlier menu has to be torn down first.
    addTitre();
    addProfil();
    addbtMenu();
    addMenu();
}

void MainMenu::addTitre() {
    const double H = app_.hauteurScene, W = app_.largeurScene;
    auto* t = assets::make("Titre");
    t->setName("titre");
    app_.root()->addChild(t);
    // The title's origin is its top centre; it is centred on y = 0.065 H.
    placeScaled(t, 35.5 / 768 * H, W / 2, 0);
    // The height is read after scaling. On a scene 768 high the title is 35.5 high, so y is 49.92
    // - 17.75 = 32.17.
    t->setY(0.065 * H - t->height() / 2);
    titre = t;
}

void MainMenu::addProfil() {
    const double H = app_.hauteurScene, W = app_.largeurScene;
    const double h = 45.0 / 768 * H;
    profilConnections_.clear();
    if (app_.session().currentUserExist) {
        auto* p = assets::make("Profil");
        p->setName("profil");
        app_.root()->addChild(p);
        engine::need<engine::TextField>(p, "val1")->setText(displayName(app_.session().currentUserPrenom));
        engine::need<engine::TextField>(p, "val2")->setText(displayName(app_.session().currentUserNom));
        p->setScaleXY(h / 45.0);
        // The profile's origin is as far from the right edge as the menu button's is from the
        // left: at 1366 x 768 it lands at (1316.08, 49.92).
        p->setPos(W - 0.065 * H, 0.065 * H);
        profilConnections_.push_back(
            connect(p, &Clip::clicked, this, [this](const PointerEvent&) { app_.openMenuProfil(); }));
        int image = app_.sgc().getNumImage(app_.session().currentUser);
        // Pictures run from 1 to 48; another stored number, such as 0 or 60, falls back to 1. The
        // result goes into the session because addMenu() and the login handler read it from there.
        app_.session().currentUserImage = image >= 1 && image <= 48 ? image : 1;
        if (auto* a = p->child("avatar")) a->gotoFrame(app_.session().currentUserImage);
        profil = p;
    } else {
        auto* p = assets::make("Profil2");
        // Both variants share the name "profil" and the same member, so removeProfil() works
        // without knowing which one is up.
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
    // The two 525s cancel out, leaving a scale of H / 768: 1 at the reference height, 2 on a scene
    // 1536 high.
    m->setScaleXY(525.0 / 768 * H / 525.0);
    m->setPos(W / 2, 0.55 * H);
    if (auto* avatar = m->child("modeSolo.imgAvatar"))
        avatar->gotoFrame(app_.session().currentUserExist ? app_.session().currentUserImage : 1);
    menu = m;

    buttonConnections_.clear();
    for (int n = 1; n <= 6; ++n) {
        // The number is padded to two digits, giving bt01 to bt06. A button missing from the piece
        // is skipped.
        Clip* b = m->child(QStringLiteral("bt%1").arg(n, 2, 10, QLatin1Char('0')));
        if (!b) continue;
        engine::need(b, "fond")->setDropShadow(kNormal.shadow);
        // Each of these parts holds one frame per game, so the button number selects its text and
        // picture.
        for (const char* part : {"titreBouton", "sousTitre", "icone", "image", "dot"})
            engine::need(b, part)->gotoFrame(n);
        // The resting state is set directly, without a tween. Tints and x positions stay as the
        // piece was made until the first applyLook().
        engine::need(b, "fond.deco")->setAlpha(0);
        engine::need(b, "arrow")->setAlpha(0);
        for (const char* part :
             {"fond.deco", "fond.contour", "icone", "image", "dot", "arrow", "titreBouton", "sousTitre"}) {
            Clip* c = engine::need(b, part);
            // With its parts deaf to the pointer, a press on the title or icon counts as one on
            // the button, and moving between parts does not disturb its roll-over state.
            c->setMouseEnabled(false);
            c->setMouseChildren(false);
        }
        b->setButtonMode(true);
        // Press and roll-over share a handler, so a finger that touches without hovering first
        // also lights the button.
        buttonConnections_.push_back(connect(b, &Clip::pressed, this, &MainMenu::onDown));
        buttonConnections_.push_back(connect(b, &Clip::rollOver, this, &MainMenu::onDown));
        buttonConnections_.push_back(connect(b, &Clip::rollOut, this, &MainMenu::onOut));
        buttonConnections_.push_back(connect(b, &Clip::clicked, this, onClic(n)));
    }
}

void MainMenu::onDown(const PointerEvent& e) {
    applyLook(app_.tweens(), e.current, kHighlight);
}

void MainMenu::onOut(const PointerEvent& e) {
    applyLook(app_.tweens(), e.current, kNormal);
}

std::function<void(const PointerEvent&)> MainMenu::onClic(int n) {
    return [this, n](const PointerEvent&) {
        // Teardown has to come first: gotoScreen() goes back to screen 2 when no game is
        // registered and calls show() at once, and a later teardown would destroy that new menu.
        // Buttons 1 to 6 lead to screens 4 to 9.
        teardown();
        app_.gotoScreen(n + 3);
    };
}

void MainMenu::releaseGameButtons() {
    for (auto& c : buttonConnections_)
        disconnect(c);
    buttonConnections_.clear();
}

void MainMenu::removeProfil() {
    // Cut before the clip is destroyed, so no click can arrive from a piece on its way out.
    for (auto& c : profilConnections_)
        disconnect(c);
    profilConnections_.clear();
    if (profil) profil->destroy();
    profil = nullptr;
}

// Steps 1 to 7 of leaving the menu: everything but the background goes.
void MainMenu::teardown() {
    if (titre) titre->destroy();
    disconnect(btMenuConnection_);
    removeProfil();
    if (btMenu) btMenu->destroy();
    // Done before the tweens are stopped below; a roll-out arriving after that would start new
    // ones on parts about to be destroyed.
    releaseGameButtons();
    if (app_.menuProfil) {
        app_.tweens().killTweensOf(app_.menuProfil);
        app_.menuProfil->destroy();
        app_.menuProfil = nullptr;
    }
    if (menu) {
        // Highlight tweens run on parts deep inside the menu, so stopping those of the menu clip
        // alone would miss them.
        app_.tweens().killTweensOfTree(menu);
        menu->destroy();
    }
    // Cleared so that a second teardown() finds nothing to destroy.
    titre = nullptr;
    btMenu = nullptr;
    menu = nullptr;
}

void MainMenu::nettoyageMain() {
    // teardown() leaves the side panel, its shade and the information page alone, so they are
    // closed here first. Each flag is reset with its pointers, which makes a repeated call
    // harmless to them.
    if (app_.menuLateralIsOpen) {
        if (app_.panneauL) app_.panneauL->destroy();
        if (app_.cache) app_.cache->destroy();
        app_.panneauL = nullptr;
        app_.cache = nullptr;
        app_.menuLateralIsOpen = false;
    }
    if (app_.infoIsOpen) {
        if (app_.info) app_.info->destroy();
        app_.info = nullptr;
        app_.infoIsOpen = false;
    }
    teardown();
}
