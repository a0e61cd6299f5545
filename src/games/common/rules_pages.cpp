#include "games/common/rules_pages.h"

#include "games/common/rules_assets.h"
#include "shell/app.h"

using engine::Clip;
using engine::PointerEvent;
using engine::TweenProps;

namespace {

// The buttons each page shows, and the page each leads to.
struct NavButton {
    const char* name;
    int target;
};
const std::vector<NavButton>& navButtons(int page) {
    static const std::vector<NavButton> pages[3] = {
        {{"btCalculScores", 2}, {"btObtenirbadges", 3}},
        {{"btRegleJeu", 1}, {"btObtenirbadges", 3}},
        {{"btRegleJeu", 1}, {"btCalculScores", 2}},
    };
    return pages[std::clamp(page, 1, 3) - 1];
}

} // namespace

RulesPages::RulesPages(App& app) : app_(app) {}

RulesPages::~RulesPages() = default;

void RulesPages::afficheRegle(Clip* option2) {
    open(assets::makeRules(QStringLiteral("regleNC")), option2, {});
}

void RulesPages::afficheRegle3(Clip* option3, const Check& checkNbTables) {
    open(assets::makeRules(QStringLiteral("regleD")), option3, checkNbTables);
}

void RulesPages::afficheRegleDuo1(Clip* option1, const Check& checkvalideDuo) {
    open(assets::makeRules(QStringLiteral("RegleDuo1")), option1, checkvalideDuo);
}

void RulesPages::afficheRegleDuo2(Clip* option1, const Check& checkvalideDuo) {
    open(assets::makeRules(QStringLiteral("RegleDuo2")), option1, checkvalideDuo);
}

void RulesPages::open(Clip* page, Clip* options, const Check& check) {
    // A game whose pages are not registered gets no rules, not a crash.
    Q_ASSERT_X(page, "RulesPages::open", "no rules asset");
    if (!page) return;
    if (regle) {
        // Already open (or still closing): the shade takes the presses, so only
        // a direct call gets here.
        delete page;
        return;
    }
    const double W = app_.largeurScene, H = app_.hauteurScene;
    check_ = check;
    // The options stay as they are while the rules are up.
    if (check_.stop) check_.stop();

    // The shade over everything.
    shade_ = app_.addCache();
    app_.tweens().to(shade_, kSeconds, TweenProps().setAlpha(1));

    // The pages on top, as high as the options screen. A narrow screen
    // would push their sides off it: they are then fitted to the width.
    page->setName(QStringLiteral("regle"));
    app_.root()->addChild(page);
    const QRectF b = page->localBounds();
    const double height = options && options->height() > 0 ? options->height() : H;
    const double s = std::min(height / b.height(), W / b.width());
    page->setScaleXY(s);
    regle = page;
    closing_ = false;

    // Rising into the centre as it fades in.
    const double x = W / 2 - b.center().x() * s, y = H / 2 - b.center().y() * s;
    page->setPos(x, y + kDrop);
    page->setAlpha(0.5);
    app_.tweens().to(page, kSeconds, TweenProps().setY(y).setAlpha(1));

    // The close button, and the buttons of page 1.
    if (Clip* fermer = page->child(QStringLiteral("btFermer")))
        closeConnection_ =
            connect(fermer, &Clip::clicked, this, [this](const PointerEvent&) { fermeRegle(); });
    page->gotoFrame(1);
    attachPage(1);
}

void RulesPages::fermeRegle() {
    if (!regle || closing_) return;
    closing_ = true;
    disconnect(closeConnection_);
    detachPage();
    if (check_.start) check_.start();
    check_ = {};

    const double H = app_.hauteurScene;
    const double s = regle->scaleY();
    const double y = H / 2 - regle->localBounds().center().y() * s;
    app_.tweens().to(regle, kSeconds, TweenProps().setY(y + kDrop).setAlpha(0));
    QPointer<Clip> page = regle, shade = shade_;
    auto done = [this, page, shade] {
        if (page) page->destroy();
        if (shade) shade->destroy();
        if (app_.cache == shade) app_.cache = nullptr;
        if (regle == page) regle = nullptr;
        closing_ = false;
    };
    if (shade)
        app_.tweens().to(shade, kSeconds, TweenProps().setAlpha(0), {.onComplete = done});
    else
        done();
}

void RulesPages::gotoPage(int page) {
    if (!regle || closing_ || page < 1 || page > 3) return;
    detachPage();
    regle->gotoFrame(page);
    attachPage(page);
}

void RulesPages::showBonus(int tab) {
    if (!regle) return;
    Clip* bonus = regle->child(QStringLiteral("clipBonus"));
    if (bonus && tab >= 1 && tab <= bonus->totalFrames()) bonus->gotoFrame(tab);
}

void RulesPages::attachPage(int page) {
    for (const NavButton& nav : navButtons(page)) {
        Clip* bt = regle->child(QString::fromLatin1(nav.name));
        if (!bt) continue;
        const int target = nav.target;
        pageConnections_.push_back(
            connect(bt, &Clip::clicked, this, [this, target](const PointerEvent&) { gotoPage(target); }));
    }
    if (page != 2) return;
    if (Clip* bonus = regle->child(QStringLiteral("clipBonus"))) {
        for (int k = 1; k <= bonus->totalFrames(); ++k)
            if (Clip* tab = bonus->child(QStringLiteral("bt%1").arg(k)))
                pageConnections_.push_back(
                    connect(tab, &Clip::clicked, this, [this, k](const PointerEvent&) { showBonus(k); }));
    }
}

void RulesPages::detachPage() {
    for (auto& c : pageConnections_)
        disconnect(c);
    pageConnections_.clear();
}
