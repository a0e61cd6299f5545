/*
 * Runs the sliding side panel, the information pages opened from it, the drop-down menu of the
 * profile area, and the login and logout steps started from them. Opening the panel builds it off
 * screen and slides it in; its entries get their handlers only when the slide ends and lose them
 * as soon as it starts to close. Handlers are kept in one list per surface (panel, page, profile
 * menu), so that each can be released before its clip goes. Login, account creation and logout
 * from the panel share a single pending delay that lets the panel leave first. The flags closing_
 * and loggingOut_ and the profile state keep presses from starting an action twice.
 */
#include "shell/side_panel.h"

#include "accounts/account_wizard.h"
#include "accounts/login_window.h"
#include "accounts/my_account.h"
#include "accounts/my_pages.h"
#include "accounts/my_progress.h"
#include "accounts/system_gestion_compte.h"
#include "engine/links.h"
#include "engine/need.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "shell/air_scroll.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/notifications.h"
#include "shell/side_panel_assets.h"
#include "shell/side_panel_quit.h"

#include "liens_settings.h" // written by CMake from the build settings

#include <algorithm>

using engine::Clip;
using engine::PointerEvent;
using engine::TweenProps;

// The maker's address, the site that presents the other applications, and the
// article of each card there: build settings, empty unless the build sets them.
const LiensSettings kLiens{KALKORA_MAIL_CONTACT, KALKORA_SITE_BASE, {KALKORA_ARTICLES}};

// Cards count from 1. The result is empty for a card outside the list, a missing site address or
// an article number of zero or less, and callers take an empty address to mean that the link is
// not set.
QUrl articleUrl(const LiensSettings& s, int card) {
    if (card < 1 || card > int(s.articles.size())) return {};
    if (!s.siteBase || !*s.siteBase || s.articles[card - 1] <= 0) return {};
    // The parts are joined as they are, so the site address must end with its own slash. Article
    // 12 gives an ending of spip.php?article12.
    return QUrl(QString::fromLatin1(s.siteBase) + QStringLiteral("spip.php?article") +
                QString::number(s.articles[card - 1]));
}

QUrl mailUrl(const LiensSettings& s) {
    if (!s.mailContact || !*s.mailContact) return {};
    return engine::Links::mailUrl(QString::fromLatin1(s.mailContact), QStringLiteral("Kalkora 2"));
}

namespace {
const QColor kFond(0x1D, 0x23, 0x37);
constexpr const char* kLienNonRegle = "Ce lien n'est pas réglé sur cet ordinateur.";
constexpr const char* kLiensNonRegles = "Les liens de ces cartes ne sont pas réglés sur cet ordinateur.";
// The frame that the menu's solo avatar shows once nobody is logged in.
constexpr int kAvatarDeconnecte = 18;
constexpr double kReferenceHeight = 768;
} // namespace

// The link opener is a replaceable function that starts as the engine's own; openLink goes through
// it.
SidePanel::SidePanel(App& app)
    : QObject(&app), ouvreLien(&engine::Links::openUrl), app_(app),
      scrollHelp_(std::make_unique<AIRScroll>(app)), quitGame_(std::make_unique<QuitGame>(app)) {}

SidePanel::~SidePanel() {
    // The delayed step holds a pointer to this object and must not run after it is gone.
    if (delaiId_) app_.clock().cancel(delaiId_);
}

// A missing clip is skipped, so callers can pass the result of a lookup for an entry that a layout
// may not have. The connection is stored in the given list, which decides how long the handler
// lives.
template <typename F> void SidePanel::attach(std::vector<QMetaObject::Connection>& list, Clip* c, F f) {
    if (!c) return;
    list.push_back(connect(c, &Clip::clicked, this, [f](const PointerEvent&) { f(); }));
}

// Does nothing on an empty list, so it can be called again at will. A handler may release its own
// list while running: Qt lets the call in progress finish.
void SidePanel::release(std::vector<QMetaObject::Connection>& list) {
    for (auto& c : list)
        disconnect(c);
    list.clear();
}

// ------------------------------------------------------------------ side panel

void SidePanel::addPanneauLateral() {
    const double W = app_.largeurScene, H = app_.hauteurScene;
    // A quarter of the screen's width on wide screens, a third otherwise: 0.33 of 1024 is about
    // 338.
    largeurPanneau = (app_.ecranLarge ? 0.25 : 0.33) * W;
    auto* panel = new Clip(QStringLiteral("panneauL"));
    auto* fond = new Clip(QStringLiteral("fondPanneau"));
    fond->addRect(QRectF(0, 0, largeurPanneau, H), kFond);
    panel->addChild(fond);
    fondPanneau = fond;
    // The entries differ for a logged-in pupil and a guest, but both versions take the same name.
    // The handlers set at the end of the slide follow the same test, because btCompte1 and
    // btCompte2 mean different things in each.
    Clip* m = app_.session().currentUserExist ? assets::makeMenuLateral1() : assets::makeMenuLateral2();
    m->setName(QStringLiteral("menuLateral1"));
    m->setScaleXY(largeurPanneau / assets::kMenuLateralWidth);
    // The class entry shows only when something is there to open it; its handler is attached on
    // the same condition.
    if (Clip* classe = m->child(QStringLiteral("btClasse"))) classe->setVisible(bool(app_.onOpenMaClasse));
    panel->addChild(m);
    menuLateral1 = m;
    // Starts just off the left edge, ready for the slide to x = 0.
    panel->setX(-largeurPanneau);
    app_.root()->addChild(panel);
    panel->bringToTop();
    panneauL = panel;
}

// Takes the panel, its shade and the information page away at once, without a slide. It acts on
// the open flags, and the panel's flag is raised only when its opening slide ends.
void SidePanel::removeAll() {
    if (menuLateralIsOpen) {
        if (panneauL) panneauL->destroy();
        if (app_.cache) app_.cache->destroy();
        panneauL = nullptr;
        app_.cache = nullptr;
        menuLateralIsOpen = false;
    }
    if (infoIsOpen) {
        if (info) info->destroy();
        info = nullptr;
        infoIsOpen = false;
    }
}

void SidePanel::openPanneauL() {
    // The menu button is inert from the opening until the panel has gone.
    if (panneauL || loggingOut_) return;
    // removeAll leaves this flag as it is. If it were still set from an earlier panel,
    // closePanneauX would refuse to close the new one.
    closing_ = false;
    // The shade goes in before the panel, which is then brought above it.
    Clip* shade = app_.addCache();
    cache_ = shade;
    addPanneauLateral();
    app_.tweens().to(shade, kSlideSeconds, TweenProps().setAlpha(1));
    app_.tweens().to(
        panneauL, kSlideSeconds, TweenProps().setX(0), {.onComplete = [this] {
            // The entries come alive only here, so a press during the slide does nothing.
            menuLateralIsOpen = true;
            Clip* m = menuLateral1;
            if (!m) return;
            // Each handler keeps its own copy of n: btInfos1 opens the help, 2 the other
            // applications and 3 the about page.
            for (int n = 1; n <= 3; ++n)
                attach(panelConns_, m->child(QStringLiteral("btInfos%1").arg(n)), [this, n] { openInfo(n); });
            if (app_.onOpenMaClasse)
                attach(panelConns_, m->child(QStringLiteral("btClasse")), [this] {
                    removeInfo();
                    app_.onOpenMaClasse();
                });
            // Quitting closes the panel and any page first, so that the quit window does not open
            // over them.
            attach(panelConns_, engine::need(m, "btQuitter"), [this] {
                closeInfo();
                quitGame_->open();
            });
            if (app_.session().currentUserExist) {
                attach(panelConns_, engine::need(m, "btCompte1"), [this] {
                    removeInfo();
                    app_.myPages().afficheMesScores();
                });
                attach(panelConns_, engine::need(m, "btCompte2"), [this] {
                    removeInfo();
                    app_.myPages().afficheMesBadges();
                });
                attach(panelConns_, engine::need(m, "btCompte3"), [this] { afficheMonCompte(); });
                attach(panelConns_, engine::need(m, "btCompte4"), [this] { deconnectMenuLateral(); });
            } else {
                attach(panelConns_, engine::need(m, "btCompte1"), [this] { loginDepuisMenuLateral(); });
                attach(panelConns_, engine::need(m, "btCompte2"), [this] { createDepuisMenuLateral(); });
            }
        }});
    // Unlike the entries, the shade answers from the start, so a press on it can turn the panel
    // back while it is still sliding in.
    cacheConn_ = connect(shade, &Clip::clicked, this, [this](const PointerEvent&) { closePanneauL(); });
}

void SidePanel::closePanneauL() {
    closePanneauX();
}

void SidePanel::closePanneauX() {
    Clip* panel = panneauL;
    // With no panel, or one already leaving, nothing happens; that lets the other methods call
    // this without checking first.
    if (!panel || closing_) return;
    closing_ = true;
    disconnect(cacheConn_);
    // Entries of a panel on its way out stay inert: a press during the slide
    // would otherwise open a page or a window behind a vanishing panel.
    release(panelConns_);
    // An opening slide may still be running and would pull the panel the other way.
    app_.tweens().killTweensOf(panel);
    if (cache_) app_.tweens().to(cache_, kSlideSeconds, TweenProps().setAlpha(0));
    // The end of the slide works on the members and tests them, since removeAll may have cleared
    // the panel in the meantime. Clearing panneauL is what allows the panel to be opened again.
    app_.tweens().to(panel, kSlideSeconds, TweenProps().setX(-largeurPanneau), {.onComplete = [this] {
                         if (panneauL) panneauL->destroy();
                         panneauL = nullptr;
                         if (cache_) cache_->destroy();
                         cache_ = nullptr;
                         menuLateralIsOpen = false;
                         closing_ = false;
                     }});
}

// ------------------------------------------------------------------ account entries of the panel

void SidePanel::loginDepuisMenuLateral() {
    closePanneauX();
    removeInfo();
    // One delay at most is pending: a newer request replaces the older one, so two account windows
    // cannot open one after the other.
    if (delaiId_) app_.clock().cancel(delaiId_);
    delaiId_ = app_.clock().after(kDelaiMs, [this] {
        delaiId_ = 0;
        // The main menu may have been left during the delay; the window belongs to screen 2 only.
        if (app_.currentScreen() != 2) return;
        // With no account to choose from, the login entry leads straight to creating one.
        if (!app_.sgc().openUserList().isEmpty())
            app_.loginWindow().afficheLogin();
        else
            app_.accountWizard().afficheCreateAccount();
    });
}

void SidePanel::createDepuisMenuLateral() {
    closePanneauX();
    removeInfo();
    if (delaiId_) app_.clock().cancel(delaiId_);
    delaiId_ = app_.clock().after(kDelaiMs, [this] {
        delaiId_ = 0;
        // As for login, a pupil who has already gone into a game is not interrupted.
        if (app_.currentScreen() != 2) return;
        app_.accountWizard().afficheCreateAccount();
    });
}

void SidePanel::deconnectMenuLateral() {
    closePanneauX();
    removeInfo();
    removeMenuProfil();
    loggingOut_ = true; // the profile area takes no press until it is rebuilt
    if (delaiId_) app_.clock().cancel(delaiId_);
    // There is no test of the screen here, unlike login and creation: the session must end
    // wherever the pupil is by then, and finishLogout itself checks whether a menu is left to
    // update.
    delaiId_ = app_.clock().after(kDelaiMs, [this] {
        delaiId_ = 0;
        finishLogout();
    });
}

void SidePanel::afficheMonCompte() {
    app_.myAccount().afficheMonCompte();
}

// Only the screen's state changes: the store, its default account and its own
// current account stay as they are.
void SidePanel::finishLogout() {
    // The order matters: the old profile area goes while the session still stands, then the
    // session ends, and only then is the area rebuilt, so that it is built for a guest.
    loggingOut_ = false;
    auto& menu = app_.mainMenu();
    menu.removeProfil();
    app_.session().logOut();
    if (!menu.menu) return; // the main menu has gone: nothing to rebuild
    if (auto* avatar = menu.menu->child("modeSolo.imgAvatar")) avatar->gotoFrame(kAvatarDeconnecte);
    menu.addProfil();
}

// ------------------------------------------------------------------ information pages

void SidePanel::openInfo(int page) {
    // Two clips are involved: info is the background that stays while pages change, and window is
    // the page inside it. Choosing another page replaces only the window.
    const double W = app_.largeurScene, H = app_.hauteurScene;
    if (!info) {
        auto* c = new Clip(QStringLiteral("info"));
        c->addRect(QRectF(0, 0, W - largeurPanneau, H), kFond);
        c->setX(largeurPanneau);
        app_.root()->addChild(c);
        info = c;
        infoIsOpen = true;
    } else {
        // Handlers and scrolling are let go before the page they work on is destroyed.
        release(pageConns_);
        scrollHelp_->removeAIRScroll();
        if (window) window->destroy();
        window = nullptr;
    }
    // Any number other than 1 or 2 gives the about page.
    Clip* p = page == 1 ? assets::makeHelp() : page == 2 ? assets::makeOtherApp() : assets::makeAbout();
    p->setName(QStringLiteral("window"));
    p->setScaleXY((W - largeurPanneau) / assets::kInfoPageWidth);
    // Pages with a second frame use it for the wide-screen layout.
    if (p->totalFrames() > 1) p->gotoFrame(app_.ecranLarge ? 2 : 1);
    info->addChild(p);
    // Must be set before the calls below, which read the page from this member.
    window = p;
    if (page == 1)
        chargeAide();
    else if (page == 2)
        chargeOtherApp();
    else
        chargeAbout();
    info->bringToTop();
}

void SidePanel::chargeAide() {
    Clip* page = window;
    attach(pageConns_, engine::need(page, "btClose"), [this] { closeInfo(); });
    // The page is scaled by its width, so a wide screen holds fewer of its units in height: 340
    // for the scrolled area instead of 640.
    scrollHelp_->addAIRScroll(page->child("clipHelp"), QRectF(48, 100, 605, app_.ecranLarge ? 340 : 640),
                              QStringLiteral("VERTICAL"), true);
}

void SidePanel::chargeOtherApp() {
    Clip* page = window;
    attach(pageConns_, engine::need(page, "btClose"), [this] { closeInfo(); });
    bool anyLink = false;
    for (int n = 1; n <= assets::kOtherAppCards; ++n) {
        // The handler keeps its own copy of the address, so a card without one still answers a
        // tap, with a message instead of a page.
        const QUrl url = articleUrl(liens, n);
        anyLink = anyLink || !url.isEmpty();
        attach(pageConns_, page->child(QStringLiteral("clipApp.card%1").arg(n)), [this, url] {
            if (url.isEmpty())
                linkNotSet();
            else
                openLink(url);
        });
    }
    // A build without the site's address still shows the cards, and says why they lead nowhere.
    if (!anyLink)
        for (const char* name : {"intro", "hint"})
            if (auto* t = page->childAs<engine::TextField>(QLatin1String(name)))
                t->setText(QString::fromUtf8(kLiensNonRegles));
}

void SidePanel::chargeAbout() {
    Clip* page = window;
    attach(pageConns_, engine::need(page, "btClose"), [this] { closeInfo(); });
    Clip* mail = page->child("btMail");
    const QUrl url = mailUrl(liens);
    if (!url.isEmpty()) {
        attach(pageConns_, mail, [this, url] { openLink(url); });
        return;
    }
    // Without the maker's address there is nobody to write to: no button, no
    // invitation to write, and the text moves up into the button's place.
    if (!mail) return;
    mail->setVisible(false);
    if (auto* t = page->childAs<engine::TextField>(QStringLiteral("texte"))) {
        // Keeps the text up to the first blank line and drops the rest; a text without a blank
        // line stays whole.
        t->setText(t->text().section(QStringLiteral("\n\n"), 0, 0));
        t->setY(mail->y());
    }
}

// The count takes in banners of every kind, so another message on display also holds this one
// back. Banners already leaving do not count.
void SidePanel::linkNotSet() {
    // Once on screen at a time, however often the cards are tapped.
    if (app_.notifications().shown() == 0)
        app_.setNotification(QStringLiteral("Info"), QString::fromUtf8(kLienNonRegle));
}

void SidePanel::openLink(const QUrl& url) {
    // The tests run from left to right, so the opener is called only with a valid, allowed
    // address. Its own refusal gives the same message as a failed test.
    if (!url.isValid() || !engine::Links::isAllowed(url) || !ouvreLien || !ouvreLien(url))
        app_.setNotification(QStringLiteral("Error"), QStringLiteral("Impossible d'ouvrir le lien"));
}

// Each step copes with nothing being open, so this can be called at any time. The window is a
// child of info and goes with it, so it only needs forgetting.
void SidePanel::removeInfo() {
    release(pageConns_);
    scrollHelp_->removeAIRScroll();
    if (info) info->destroy();
    info = nullptr;
    window = nullptr;
    infoIsOpen = false;
}

// The close button of a page comes here, so it dismisses the side panel along with the page.
void SidePanel::closeInfo() {
    closePanneauX();
    removeInfo();
}

// ------------------------------------------------------------------ profile menu

// The profile area has one press handler (the main menu's); it opens the menu
// when closed and closes it when open, and does nothing while it closes.
void SidePanel::openMenuProfil() {
    if (!menuProfil) profilState_ = Profil::Closed; // torn down with the main menu
    // A guest has no profile menu, and during a logout the area is about to be rebuilt.
    if (loggingOut_ || !app_.session().currentUserExist) return;
    if (profilState_ == Profil::Open) {
        closeMenuProfil();
        return;
    }
    if (profilState_ == Profil::Closing) return;
    Clip* profil = app_.mainMenu().profil;
    if (!profil) return;
    auto* m = assets::makeMenuProfil();
    m->setName(QStringLiteral("menuProfil"));
    // Never so narrow that its labels fall under 18 px or its entries under 56 px.
    const double minWidth = assets::kMenuProfilMinWidth * app_.hauteurScene / kReferenceHeight;
    // The wanted width on screen is divided by the menu's own width to give the scale. For a
    // profile area 280 wide the menu is 200 wide, unless the minimum is larger.
    m->setScaleXY(std::max(profil->width() / 1.4, minWidth) / m->localBounds().width());
    m->setPos(profil->x(), profil->y());
    m->setAlpha(0);
    app_.root()->addChild(m);
    m->bringToTop();
    menuProfil = m;
    profilState_ = Profil::Open;
    // A double tap on the profile would close the menu it just opened.
    app_.stage().holdPresses();
    // The menu starts transparent at the profile's own position and drops by half its height while
    // it appears. Its entries are attached when that ends.
    app_.tweens().to(m, kProfilOpenSeconds, TweenProps().setAlpha(1).setY(profil->y() + profil->height() / 2),
                     {.onComplete = [this, m] {
                         attach(profilConns_, engine::need(m, "bt01"), [this] {
                             removeMenuProfil();
                             app_.myPages().afficheMesScores();
                         });
                         attach(profilConns_, engine::need(m, "bt02"), [this] {
                             removeMenuProfil();
                             app_.myPages().afficheMesBadges();
                         });
                         attach(profilConns_, engine::need(m, "bt05"), [this] {
                             removeMenuProfil();
                             app_.myProgress().afficheMesProgres();
                         });
                         // My account keeps the fading close, while the entries that lead to a
                         // page remove the menu at once.
                         attach(profilConns_, engine::need(m, "bt03"), [this] {
                             closeMenuProfil();
                             afficheMonCompte();
                         });
                         attach(profilConns_, engine::need(m, "bt04"), [this] { deconnectMenuRight(); });
                     }});
}

void SidePanel::closeMenuProfil() {
    Clip* m = menuProfil;
    if (!m || profilState_ != Profil::Open) return;
    profilState_ = Profil::Closing;
    // The entries stop answering before the fade, so a late press cannot act on a menu that is
    // leaving.
    release(profilConns_);
    Clip* profil = app_.mainMenu().profil;
    // Moves back up to the profile area, or fades in place if that area has gone.
    const double y = profil ? profil->y() : m->y();
    app_.tweens().to(m, kProfilCloseSeconds, TweenProps().setAlpha(0).setY(y), {.onComplete = [this, m] {
                         m->destroy();
                         if (menuProfil == m) menuProfil = nullptr;
                         profilState_ = Profil::Closed;
                     }});
}

void SidePanel::removeMenuProfil() {
    release(profilConns_);
    if (menuProfil) {
        // The ends of the tweens use the clip directly, so they must be stopped before it is
        // destroyed.
        app_.tweens().killTweensOf(menuProfil);
        menuProfil->destroy();
    }
    menuProfil = nullptr;
    profilState_ = Profil::Closed;
}

void SidePanel::deconnectMenuRight() {
    // There is no panel to wait for here, so the logout is finished at once, without the delay
    // used by the side panel.
    removeMenuProfil();
    finishLogout();
}
