/*
 * Lets the pupil choose one picture from a grid spread over pages, the frames of a clip owned
 * elsewhere. show() must come first: it adopts the clip, marks the current picture and notes where
 * the cells rest; attach() then connects cells, arrows and finger tracking. Presses pass through
 * takes(), which follows one finger at a time, before they change the choice or turn the page.
 * detach() stops the input but leaves the choice and its marks.
 */
#include "accounts/avatar_grid.h"

#include "accounts/avatar_grid_assets.h"
#include "engine/clip.h"
#include "engine/stage.h"
#include "engine/tweens.h"
#include "shell/app.h"
#include "ui/common.h"

using engine::Clip;
using engine::PointerEvent;
using engine::TweenProps;

namespace {

// A page turn: the new cells slide in from the side they come from.
constexpr double kTurnSeconds = 0.25;
constexpr double kTurnSlide = 36;

QString cellName(int picture) {
    return QStringLiteral("avatar%1").arg(picture);
}

} // namespace

AvatarGrid::AvatarGrid(App& app) : app_(app) {}

AvatarGrid::~AvatarGrid() {
    detach();
    // A page turn's completion must not outlive the grid's keeper.
    if (grid_) app_.tweens().killTweensOfTree(grid_);
}

// Rounds up so that a last, partly filled page counts: 20 pictures at 8 per page would give 27 / 8
// = 3.
int AvatarGrid::pageCount() {
    return (assets::kAvatarCount + assets::kGrilleParPage - 1) / assets::kGrilleParPage;
}

// Pictures and pages both count from 1. At 8 per page, picture 8 gives 7 / 8 + 1 = 1 and picture 9
// gives 2. A number out of range falls back to page 1.
int AvatarGrid::pageOf(int picture) {
    if (picture < 1 || picture > assets::kAvatarCount) return 1;
    return (picture - 1) / assets::kGrilleParPage + 1;
}

// Wraps at both ends. In C++ the remainder of a negative number is negative, hence the added n:
// with 3 pages, going back from page 1 gives -1, then 2, then page 3.
int AvatarGrid::turnedPage(int page, int step) {
    const int n = pageCount();
    return ((page - 1 + step) % n + n) % n + 1;
}

int AvatarGrid::page() const {
    return grid_ ? grid_->currentFrame() : 1;
}

void AvatarGrid::show(Clip* grid, int picture) {
    detach();
    // mark() works on grid_, so the old grid has to be cleared before the pointer moves to the new
    // one.
    if (grid_ && grid_ != grid) mark(chosen_, false);
    grid_ = grid;
    turning_ = false;
    if (!grid) return;
    if (picture < 1 || picture > assets::kAvatarCount) picture = 1;
    // Resting places are kept per slot, read from the first page's cells; turnPage uses them for
    // the other pages too.
    restX_.assign(assets::kGrilleParPage, 0);
    for (int slot = 0; slot < assets::kGrilleParPage; ++slot)
        if (Clip* c = grid->child(cellName(slot + 1))) restX_[slot] = c->x();
    for (int n = 1; n <= assets::kAvatarCount; ++n)
        mark(n, n == picture);
    // Set directly and not through choose(), so showing a grid does not call onChosen_.
    chosen_ = picture;
    grid->gotoFrame(pageOf(picture));
}

void AvatarGrid::attach(std::function<void(int)> onChosen) {
    detach();
    if (!grid_) return;
    // Stored after detach(), which would have cleared it.
    onChosen_ = std::move(onChosen);
    // Cells of all pages are connected in one go, so turning a page needs no reconnection.
    for (int n = 1; n <= assets::kAvatarCount; ++n)
        if (Clip* c = grid_->child(cellName(n)))
            connections_.push_back(connect(c, &Clip::pressed, this, [this, n](const PointerEvent& e) {
                if (takes(e)) choose(n);
            }));
    const std::pair<const char*, int> arrows[] = {{"btPagePrec", -1}, {"btPageSuiv", 1}};
    for (const auto& [name, step] : arrows)
        if (Clip* a = grid_->child(QLatin1String(name)))
            connections_.push_back(connect(a, &Clip::pressed, this, [this, step](const PointerEvent& e) {
                if (takes(e)) turnPage(step);
            }));
    // Listens to the stage and not to the cells, so a finger lifted away from the picture it
    // pressed is still let go.
    connections_.push_back(
        connect(&app_.stage(), &engine::Stage::pointerReleased, this, [this](QPointF, int id) {
            if (id == finger_) finger_ = -1;
        }));
}

void AvatarGrid::detach() {
    for (auto& c : connections_)
        disconnect(c);
    connections_.clear();
    onChosen_ = nullptr;
    finger_ = -1;
}

// A second finger that lands while the first is still down is ignored, so two
// fingers on two pictures choose one.
bool AvatarGrid::takes(const PointerEvent& e) {
    // -1 means no finger is held. With finger 0 down, a press by finger 1 is refused until finger
    // 0 is released.
    if (finger_ >= 0 && finger_ != e.pointId) return false;
    finger_ = e.pointId;
    return true;
}

void AvatarGrid::mark(int picture, bool on) {
    if (!grid_) return;
    Clip* c = grid_->child(cellName(picture));
    if (!c) return;
    for (const char* part : {"anneau", "coche"})
        if (Clip* m = c->child(QLatin1String(part))) m->setVisible(on);
    // The chosen cell stands a little forward of its neighbours.
    c->setScaleXY(on ? 1.04 : 1.0);
}

void AvatarGrid::choose(int picture) {
    // Pressing the picture already chosen changes nothing and does not call onChosen_.
    if (picture == chosen_ || picture < 1 || picture > assets::kAvatarCount) return;
    mark(chosen_, false);
    chosen_ = picture;
    mark(chosen_, true);
    if (onChosen_) onChosen_(picture);
}

void AvatarGrid::turnPage(int step) {
    // Inert while a page slides in, so a double tap turns one page.
    if (!grid_ || turning_) return;
    const int to = turnedPage(page(), step);
    grid_->gotoFrame(to);
    // At 8 per page, page 2 starts at picture 9. Slots past the last picture have no cell and are
    // skipped.
    const int first = (to - 1) * assets::kGrilleParPage + 1;
    std::vector<std::pair<Clip*, double>> cells; // and where each comes to rest
    for (int slot = 0; slot < assets::kGrilleParPage; ++slot)
        if (Clip* c = grid_->child(cellName(first + slot))) cells.emplace_back(c, restX_[slot]);
    // Must return before turning_ is set: with no tween to clear it, the arrows would stay inert.
    if (cells.empty()) return;
    turning_ = true;
    auto& tw = app_.tweens();
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto [c, rest] = cells[i];
        tw.killTweensOf(c);
        // Going forward the cells start 36 units right of their place, going back 36 units left. A
        // tween still running on a cell is killed first, or it would compete for its position.
        c->setX(rest + step * kTurnSlide);
        c->setAlpha(0);
        engine::TweenOptions o{.ease = engine::Ease::QuadOut};
        // The tweens all last equally long, so the last one alone can reopen the arrows.
        if (i + 1 == cells.size()) o.onComplete = [this] { turning_ = false; };
        tw.to(c, kTurnSeconds, TweenProps().setX(rest).setAlpha(1), o);
    }
}
