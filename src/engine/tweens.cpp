/*
 * Animates node properties and plain numbers from a map of tweens keyed by id. step(dt) drives
 * them: it counts down the delay, lets start() capture the starting values, has apply() write the
 * eased ones, then erases a finished tween and calls its onComplete. When a tween starts,
 * takeOver() strips the properties it moves from older started tweens of the same node. Callbacks
 * can change the map, so step() works from a copy of the ids and looks entries up again.
 * quietFor() reads the same state, changing nothing, to tell how long stepping can wait.
 */
#include "engine/tweens.h"

#include "engine/clock.h"

#include <QGuiApplication>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Tweens* Tweens::instance_ = nullptr;

Tweens::Tweens(QObject* parent) : QObject(parent) {
    instance_ = this;
}

Tweens::~Tweens() {
    // A newer Tweens may have replaced this one as the instance, and must then stay reachable.
    if (instance_ == this) instance_ = nullptr;
}

Tweens* Tweens::instance() {
    return instance_;
}

double Tweens::ease(Ease e, double t) {
    static const QEasingCurve linear(QEasingCurve::Linear);
    static const QEasingCurve backOut(QEasingCurve::OutBack);
    static const QEasingCurve backIn(QEasingCurve::InBack);
    static const QEasingCurve quadOut(QEasingCurve::OutQuad);
    static const QEasingCurve elasticOut = [] {
        QEasingCurve c(QEasingCurve::OutElastic);
        c.setAmplitude(1.0);
        c.setPeriod(0.3);
        return c;
    }();
    // Both ends are exact whatever the curve, and progress outside 0 to 1 is clamped. In between,
    // BackOut and ElasticOut pass above 1 and BackIn dips below 0, so a value can leave its range
    // for a while.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
    case Ease::Linear:
        return linear.valueForProgress(t);
    case Ease::BackOut:
        return backOut.valueForProgress(t);
    case Ease::BackIn:
        return backIn.valueForProgress(t);
    case Ease::ElasticOut:
        return elasticOut.valueForProgress(t);
    case Ease::QuadOut:
        return quadOut.valueForProgress(t);
    }
    return t;
}

Tweens::Id Tweens::to(Clip* target, double seconds, const TweenProps& props, const TweenOptions& options) {
    // Ids start at 1, so 0 tells the caller that no tween was made.
    if (!target) return 0;
    Id id = nextId_++;
    Tween t;
    t.target = target;
    t.rawTarget = target;
    t.duration = std::max(0.0, seconds);
    t.delay = std::max(0.0, options.delay);
    t.ease = options.ease;
    t.props = props;
    t.onComplete = options.onComplete;
    t.onUpdate = options.onUpdate;
    // Stored before start() runs: takeOver() walks the map and skips this tween by its id.
    // References into a std::map stay valid while other entries are erased.
    auto& stored = tweens_.emplace(id, std::move(t)).first->second;
    // Without a delay the tween starts at once, so its starting values are
    // those of the moment it was asked for and it takes over older tweens now.
    if (stored.delay <= 0) start(id, stored);
    if (auto* c = Clock::instance()) c->wake();
    return id;
}

Tweens::Id Tweens::number(double from, double to, double seconds, std::function<void(double)> onValue,
                          const TweenOptions& options, QObject* owner) {
    Id id = nextId_++;
    Tween t;
    t.duration = std::max(0.0, seconds);
    t.delay = std::max(0.0, options.delay);
    t.ease = options.ease;
    t.number = Range{from, to};
    t.onValue = std::move(onValue);
    t.onComplete = options.onComplete;
    t.onUpdate = options.onUpdate;
    t.owner = owner;
    // A QPointer whose object has gone looks like one that was never set. This flag tells them
    // apart: step() drops a tween whose owner has gone but runs one that never had an owner.
    t.hasOwner = owner != nullptr;
    // There are no starting values to capture, so step() never calls start() for a number; its
    // delay is still counted down first.
    t.started = true;
    tweens_.emplace(id, std::move(t));
    if (auto* c = Clock::instance()) c->wake();
    return id;
}

void Tweens::kill(Id id) {
    tweens_.erase(id);
}

void Tweens::killTweensOf(const Clip* target) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        // The raw address is compared because a QPointer reads null once its node has gone.
        if (it->second.rawTarget == target)
            it = tweens_.erase(it);
        else
            ++it;
    }
}

void Tweens::killTweensOfTree(const Clip* root) {
    if (!root) return;
    killTweensOf(root);
    for (const Clip* c : root->childClips())
        killTweensOfTree(c);
}

bool Tweens::hasTweensOf(const Clip* target) const {
    for (const auto& [id, t] : tweens_)
        if (t.rawTarget == target) return true;
    return false;
}

void Tweens::killAll() {
    tweens_.clear();
}

void Tweens::forget(const Clip* target) {
    killTweensOf(target);
}

// Both the wanted value and the captured range are cleared, so the older tween stops writing that
// property. If it moves x and y and the new one moves x, it carries on with y alone.
void Tweens::takeOver(Id id, Tween& t) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        Tween& o = it->second;
        // A tween still in its delay keeps all its properties; it does its own taking over when it
        // starts.
        if (it->first == id || o.rawTarget != t.rawTarget || !o.started) {
            ++it;
            continue;
        }
        TweenProps& p = o.props;
        if (t.props.x) p.x.reset(), o.x.reset();
        if (t.props.y) p.y.reset(), o.y.reset();
        if (t.props.scaleX) p.scaleX.reset(), o.sx.reset();
        if (t.props.scaleY) p.scaleY.reset(), o.sy.reset();
        if (t.props.width) p.width.reset(), o.w.reset();
        if (t.props.height) p.height.reset(), o.h.reset();
        if (t.props.rotation) p.rotation.reset(), o.rot.reset();
        if (t.props.alpha) p.alpha.reset(), o.alpha.reset();
        // Colour and shadow have no Range: apply() reads their starting values only while the
        // property is set.
        if (t.props.color) p.color.reset();
        if (t.props.shadow) p.shadow.reset();
        bool empty = !p.x && !p.y && !p.scaleX && !p.scaleY && !p.width && !p.height && !p.rotation &&
                     !p.alpha && !p.color && !p.shadow;
        // A tween with nothing left to move is dropped without its onComplete being called.
        if (empty)
            it = tweens_.erase(it);
        else
            ++it;
    }
}

// The range runs from what the node shows now to the wanted value. A tween that replaces a running
// one therefore continues from the place reached, without a jump.
void Tweens::start(Id id, Tween& t) {
    t.started = true;
    Clip* c = t.target.data();
    if (!c) return;
    const TweenProps& p = t.props;
    if (p.x) t.x = Range{c->x(), *p.x};
    if (p.y) t.y = Range{c->y(), *p.y};
    if (p.scaleX) t.sx = Range{c->scaleX(), *p.scaleX};
    if (p.scaleY) t.sy = Range{c->scaleY(), *p.scaleY};
    if (p.width) t.w = Range{c->width(), *p.width};
    if (p.height) t.h = Range{c->height(), *p.height};
    if (p.rotation) t.rot = Range{c->rotationDeg(), *p.rotation};
    if (p.alpha) t.alpha = Range{c->alpha(), *p.alpha};
    if (p.color) t.colorFrom = c->colorTransform();
    if (p.shadow) {
        if (c->hasDropShadow()) {
            t.shadowFrom = c->dropShadow();
        } else {
            // A shadow appearing from nothing fades in from its own colour.
            t.shadowFrom = *p.shadow;
            t.shadowFrom.alpha = 0;
        }
    }
    takeOver(id, t);
}

void Tweens::apply(Tween& t, double k) {
    // From 100 to 300, a k of 0.25 gives 150 and an overshooting k of 1.1 gives 320.
    auto lerp = [k](const Range& r) { return r.from + (r.to - r.from) * k; };
    if (t.number) {
        if (t.onValue) t.onValue(lerp(*t.number));
        return;
    }
    Clip* c = t.target.data();
    if (!c) return;
    // Position is set as a pair, so an axis this tween does not move is given back its present
    // value.
    if (t.x || t.y) c->setPos(t.x ? lerp(*t.x) : c->x(), t.y ? lerp(*t.y) : c->y());
    if (t.sx || t.sy) c->setScales(t.sx ? lerp(*t.sx) : c->scaleX(), t.sy ? lerp(*t.sy) : c->scaleY());
    if (t.w) c->setWidth(lerp(*t.w));
    if (t.h) c->setHeight(lerp(*t.h));
    if (t.rot) c->setRotationDeg(lerp(*t.rot));
    if (t.alpha) c->setAlpha(lerp(*t.alpha));
    if (t.props.color) c->setColorTransform(ColorTransform::lerp(t.colorFrom, *t.props.color, k));
    if (t.props.shadow) c->setDropShadow(DropShadow::lerp(t.shadowFrom, *t.props.shadow, k));
}

void Tweens::step(double dt) {
    if (tweens_.empty()) return;
    // Tweens added by callbacks during this pass wait for the next step.
    std::vector<Id> ids;
    ids.reserve(tweens_.size());
    for (const auto& kv : tweens_)
        ids.push_back(kv.first);

    for (Id id : ids) {
        auto it = tweens_.find(id);
        if (it == tweens_.end()) continue; // killed by an earlier completion
        Tween& t = it->second;
        // A tween whose node or owner has gone ends silently, without onComplete.
        if ((!t.number && !t.target) || (t.hasOwner && !t.owner)) {
            tweens_.erase(it);
            continue;
        }
        // Time beyond the delay counts towards the movement: with 0.1 s of delay left and a step
        // of 0.25 s, elapsed grows by 0.15 s.
        double left = dt;
        if (t.delay > 0) {
            if (left < t.delay) {
                t.delay -= left;
                continue;
            }
            left -= t.delay;
            t.delay = 0;
        }
        if (!t.started) {
            start(id, t);
            it = tweens_.find(id);
            if (it == tweens_.end()) continue;
        }
        t.elapsed += left;
        // The margin absorbs rounding in the summed steps. A zero duration is done at once, which
        // also keeps the next line from dividing by zero.
        bool done = t.elapsed >= t.duration - 1e-9;
        double k = done ? 1.0 : ease(t.ease, t.elapsed / t.duration);
        apply(t, k);
        // Copied because the callback may kill this tween, which would destroy the function while
        // it runs.
        auto onUpdate = t.onUpdate;
        if (onUpdate) onUpdate();
        if (done) {
            it = tweens_.find(id);
            if (it == tweens_.end()) continue;
            // A colour's last small step shows: it ends on its exact colour.
            if (it->second.props.color && it->second.target) it->second.target->settleColor();
            // Moved out and erased before the call, so the callback finds this tween inactive and
            // can start another on the same node with nothing to take over.
            auto onComplete = std::move(it->second.onComplete);
            tweens_.erase(it);
            if (onComplete) onComplete();
        }
    }
}

} // namespace engine

namespace engine {

// The largest step, in device pixels or 8-bit levels, that a tween's target
// shows when its eased progress moves by `dk`.
double Tweens::visibleStep(const Tween& t, double dk) {
    dk = std::abs(dk);
    if (t.number) return 256 * dk; // a 256th of its range: a level of whatever it drives
    const Clip* c = t.target.data();
    // A node that is not visible shows no change, however far it moves.
    if (!c || !c->visibleOnStage()) return 0;
    // x and y are in the parent's coordinates. The two lengths say how far one unit along each
    // axis reaches on the stage; the larger is used, then turned into device pixels.
    const QTransform up = c->parentItem() ? c->parentItem()->sceneTransform() : QTransform();
    const double s = std::max(std::hypot(up.m11(), up.m12()), std::hypot(up.m21(), up.m22())) *
                     (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    auto span = [dk](const std::optional<Range>& r) { return r ? std::abs(r->to - r->from) * dk : 0.0; };
    // A span of 100 units with a dk of 0.01 under a scale of 3 is a step of 3 pixels.
    double step = std::max({span(t.x), span(t.y), span(t.w), span(t.h)}) * s;
    if (t.sx || t.sy || t.rot) {
        // A point moves by the change of the linear part times its distance from the origin.
        const QRectF b = c->localBounds();
        const double rx = std::max(std::abs(b.left()), std::abs(b.right()));
        const double ry = std::max(std::abs(b.top()), std::abs(b.bottom()));
        step = std::max({step, span(t.sx) * rx * s, span(t.sy) * ry * s});
        if (t.rot) {
            const double k = std::max(std::abs(c->scaleX()), std::abs(c->scaleY()));
            // The arc is the angle in radians times the distance to the farthest corner: 0.9
            // degrees at 100 pixels is about 1.6 pixels.
            step = std::max(step, qDegreesToRadians(span(t.rot)) * std::hypot(rx, ry) * k * s);
        }
    }
    if (t.alpha) step = std::max(step, span(t.alpha) * 255);
    if (const auto& to = t.props.color)
        step = std::max(step, ColorTransform::lerp(t.colorFrom, *to, dk).levelsFrom(t.colorFrom));
    return step;
}

double Tweens::quietFor(double limit) const {
    double quiet = std::max(0.0, limit);
    for (const auto& [id, t] : tweens_) {
        if (quiet <= 0) break;
        if (!t.number && !t.target) continue; // dropped on the next step
        if (t.delay > 0) {
            quiet = std::min(quiet, t.delay); // it takes its starting values then
            continue;
        }
        // Neither onUpdate nor a shadow is measured by visibleStep(), so either one asks for every
        // step.
        if (!t.started || t.onUpdate || t.props.shadow) return 0;
        // The wait never passes the end of a tween, so completions are not held back.
        quiet = std::min(quiet, std::max(0.0, t.duration - t.elapsed));
        if (quiet <= 0 || t.duration <= 0) return 0;
        const double k0 = ease(t.ease, t.elapsed / t.duration);
        // Shorten the wait until the step it shows stays under one level, in
        // whole milliseconds: the clock's timer rounds a wait up to the next one.
        double wait = quiet;
        // Each pass scales the wait towards a step of 0.99: a wait of 0.4 s showing a step of 2
        // becomes 0.198 s. Easing is not linear, so the result is measured again, and one pass
        // cuts to a quarter at most.
        for (int i = 0; i < 8; ++i) {
            const double k1 = ease(t.ease, std::min(1.0, (t.elapsed + wait) / t.duration));
            const double step = visibleStep(t, k1 - k0);
            if (step < 1) break;
            wait *= std::max(0.25, 0.99 / step);
        }
        // 0.0374 s becomes 0.037 s; less than a millisecond becomes 0, which ends the search at
        // the next tween.
        if (wait < quiet) quiet = std::floor(wait * 1000) / 1000;
    }
    return quiet;
}

} // namespace engine
