/*
 * Runs one options panel at a time, from a table of callbacks and settings. show() builds and fits
 * the panel, wires its buttons and starts a per-tick check. That check recomputes valide_ from the
 * kinds and the number of tables, and startGame() runs it once more before trusting it. Leaving by
 * start or back goes through remove(), which cuts the handlers before destroying the clip. panel_
 * is the guard: the actions do nothing once it is null.
 */
#include "games/common/options_screen.h"

#include "engine/need.h"
#include "engine/tweens.h"
#include "games/common/question_rules.h"
#include "games/common/rules_pages.h"
#include "games/common/table_panel.h"
#include "shell/app.h"
#include "ui/common.h"
#include "ui/palette.h"

#include <algorithm>

using engine::Clip;
using engine::PointerEvent;

OptionsScreen::OptionsScreen(App& app) : app_(app) {}

// The clock's callback captures this, so it has to be cancelled before the object goes.
OptionsScreen::~OptionsScreen() {
    stopCheck();
}

// A path the panel does not have is skipped, so optional buttons need no test by the caller. The
// connections are kept in links_ for release() to cut.
void OptionsScreen::onClick(const QString& path, std::function<void()> fn) {
    if (Clip* c = panel_ ? panel_->child(path) : nullptr)
        links_.push_back(
            connect(c, &Clip::clicked, this, [fn = std::move(fn)](const PointerEvent&) { fn(); }));
}

void OptionsScreen::show(Choices choices) {
    // Must come before choices_ is replaced: remove() still needs the old released callback and
    // the old field pointer.
    remove();
    choices_ = std::move(choices);
    const double W = app_.largeurScene, H = app_.hauteurScene;

    // The sky under the panel; the panel fitted to the screen and centred.
    if (app_.fondScene) app_.fondScene->setVisible(true);
    Clip* panel = choices_.make();
    panel->setName(choices_.name);
    app_.root()->addChild(panel);
    if (choices_.size.isEmpty()) {
        const QRectF b = panel->localBounds();
        // The smaller ratio keeps the whole panel visible. Bounds of 800 x 600 centred on (400,
        // 300), in a 1600 x 900 scene, give s = 1.5 and the position (200, 0).
        const double s = std::min(H / b.height(), W / b.width());
        panel->setScaleXY(s);
        panel->setPos(W / 2 - b.center().x() * s, H / 2 - b.center().y() * s);
    } else {
        // The size is measured around the panel's origin, so placing that origin at mid-scene
        // centres it.
        panel->setScaleXY(std::min(H / choices_.size.height(), W / choices_.size.width()));
        panel->setPos(W / 2, H / 2);
    }
    panel_ = panel;
    if (choices_.field) *choices_.field = panel;

    onClick(QStringLiteral("btDemarrer"), [this] { startGame(); });
    onClick(QStringLiteral("btBack"), [this] { goBack(); });
    if (choices_.rules) onClick(QStringLiteral("btRegle"), [this] { openRules(); });
    if (choices_.badges) onClick(QStringLiteral("btBadges"), choices_.badges);

    // The start button is disabled until the first check; no table is chosen.
    valide_ = false;
    engine::need(panel, QStringLiteral("btDisabled"))->setVisible(true);
    TablePanel::of(app_).initTables(panel);
    onClick(QStringLiteral("btAll"), [this] { selectAll(); });
    onClick(QStringLiteral("btNo"), [this] { unselectAll(); });
    onClick(QStringLiteral("btAlea"), [this] { selectAlea(); });

    if (choices_.alertFrame > 0)
        engine::need(panel, QStringLiteral("alertNBTables"))->gotoFrame(choices_.alertFrame);
    for (int i = 0; i < int(choices_.switches.size()); ++i) {
        const Switch& s = choices_.switches[i];
        engine::need(panel, s.name)->gotoFrame(s.position);
        if (s.alert) engine::need(panel, QStringLiteral("alertNBTables"))->gotoFrame(s.position);
        playRoue(s);
        for (int n = 1; n <= s.positions; ++n) {
            const QString button = s.twoDigits ? QStringLiteral("bt%1").arg(n, 2, 10, QLatin1Char('0'))
                                               : QStringLiteral("bt%1").arg(n);
            // The lambda holds the index, not the Switch; choose() looks it up again and checks
            // its range. With n = 3 the button is bt03, or bt3 without two digits.
            onClick(s.name + QLatin1Char('.') + button, [this, i, n] { choose(i, n); });
        }
    }

    if (choices_.kinds) {
        engine::need(panel, QStringLiteral("selectType.direct"))->gotoFrame(1);
        engine::need(panel, QStringLiteral("selectType.indirect"))->gotoFrame(1);
        onClick(QStringLiteral("selectType.bt01"), [this] { toggleKind(1); });
        onClick(QStringLiteral("selectType.bt02"), [this] { toggleKind(2); });
    }

    // Matches neither verdict, so the first check sends the tint whatever the kinds are.
    pulseState_ = -1;
    startCheck();
}

void OptionsScreen::playRoue(const Switch& s) {
    if (!panel_) return;
    if (Clip* roue = panel_->child(s.name + QStringLiteral(".roue")))
        roue->play(1, assets::kRoueFrames, kRoueFps, false);
}

void OptionsScreen::choose(int index, int n) {
    if (!panel_ || index < 0 || index >= int(choices_.switches.size())) return;
    const Switch& s = choices_.switches[index];
    if (n < 1 || n > s.positions) return;
    engine::need(panel_, s.name)->gotoFrame(n);
    playRoue(s);
    if (s.alert) engine::need(panel_, QStringLiteral("alertNBTables"))->gotoFrame(n);
    if (s.chosen) s.chosen(n);
}

// The tick's frame is the state: 1 is on, 2 is off. `on` is the state after the press, so a tick
// on frame 1 moves to frame 2 and its entry becomes 0.
void OptionsScreen::toggleKind(int n) {
    if (!panel_ || !choices_.kinds || (n != 1 && n != 2)) return;
    QList<int>& kinds = *choices_.kinds;
    // A short list is filled with 1, so a kind not yet touched counts as on: an empty list with
    // kind 2 switched off becomes {1, 0}.
    if (kinds.size() < 2) kinds.resize(2, 1);
    Clip* tick = engine::need(panel_, n == 1 ? QStringLiteral("selectType.direct")
                                             : QStringLiteral("selectType.indirect"));
    const bool on = tick->currentFrame() != 1;
    tick->gotoFrame(on ? 1 : 2);
    kinds[n - 1] = on ? 1 : 0;
}

void OptionsScreen::check() {
    if (!panel_) return;
    // A screen without kinds is not held back by them.
    bool kinds = true;
    if (choices_.kinds) {
        kinds = exercise::kindChosen(*choices_.kinds);
        // The tint is sent on its way when the verdict on the kinds changes; sent
        // again on every tick it would only restart the same 0.3 s move.
        const int state = kinds ? 1 : 0;
        if (state != pulseState_) {
            pulseState_ = state;
            app_.tweens().to(
                engine::need(panel_, QStringLiteral("selectType.pulse")), kPulseSeconds,
                engine::TweenProps().tint(kinds ? assets::palette::right : assets::palette::wrong));
        }
    }
    const int nbTables = TablePanel::of(app_).compteTablesSelection();
    // Without a valid callback the verdict stays false and the game cannot be started.
    valide_ = kinds && choices_.valid && choices_.valid(nbTables);
    engine::need(panel_, QStringLiteral("btDisabled"))->setVisible(!valide_);
}

void OptionsScreen::startCheck() {
    // A second call keeps the running tick instead of adding another, and a call arriving after
    // the panel has gone starts nothing.
    if (checkId_ || !panel_) return;
    checkId_ = app_.clock().onTick([this] { check(); });
}

void OptionsScreen::stopCheck() {
    if (!checkId_) return;
    app_.clock().cancel(checkId_);
    // Zero means no tick is registered; without this reset startCheck() would refuse to start
    // again.
    checkId_ = 0;
}

void OptionsScreen::selectAll() {
    if (panel_) TablePanel::of(app_).selectAllTables(panel_);
}

void OptionsScreen::unselectAll() {
    if (panel_) TablePanel::of(app_).unselectAllTables(panel_);
}

void OptionsScreen::selectAlea() {
    if (panel_) TablePanel::of(app_).selectAleaTables(panel_);
}

void OptionsScreen::openRules() {
    auto& pages = app_.shared<RulesPages>();
    if (!panel_ || !choices_.rules || pages.regle) return;
    // The two hooks let the rules pages suspend and resume the check.
    pages.open(choices_.rules(), panel_, {[this] { stopCheck(); }, [this] { startCheck(); }});
}

void OptionsScreen::startGame() {
    if (!panel_) return;
    check();
    if (!valide_) return;
    // Copied first because the callback may call show(), which replaces choices_ and would destroy
    // the function while it runs.
    const std::function<void()> start = choices_.start;
    remove();
    if (start) start();
}

void OptionsScreen::goBack() {
    if (!panel_) return;
    const std::function<void()> back = choices_.back;
    remove();
    if (back) back();
}

// choices_ outlives the panel, so `released` runs again when the next show() calls remove(); it
// has to bear repeated calls.
void OptionsScreen::release() {
    for (auto& c : links_)
        disconnect(c);
    links_.clear();
    stopCheck();
    if (choices_.released) choices_.released();
    if (panel_) TablePanel::of(app_).removeListenersTables(panel_);
}

void OptionsScreen::remove() {
    release();
    if (panel_) {
        // Before destroy(), so that no tween, such as the pulse's tint, is left working on clips
        // of a destroyed tree.
        app_.tweens().killTweensOfTree(panel_);
        panel_->destroy();
    }
    panel_ = nullptr;
    if (choices_.field) *choices_.field = nullptr;
}
