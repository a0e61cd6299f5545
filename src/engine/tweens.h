#pragma once

#include "engine/clip.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>

namespace engine {

enum class Ease { Linear, BackOut, BackIn, ElasticOut, QuadOut };

// The properties a tween moves; unset ones are left alone.
struct TweenProps {
    std::optional<double> x, y, scaleX, scaleY, width, height, rotation, alpha;
    std::optional<ColorTransform> color; // tint, or identity to remove it
    std::optional<DropShadow> shadow;

    TweenProps& setX(double v) {
        x = v;
        return *this;
    }
    TweenProps& setY(double v) {
        y = v;
        return *this;
    }
    TweenProps& setXY(double vx, double vy) {
        x = vx;
        y = vy;
        return *this;
    }
    TweenProps& setScaleX(double v) {
        scaleX = v;
        return *this;
    }
    TweenProps& setScaleY(double v) {
        scaleY = v;
        return *this;
    }
    TweenProps& setScale(double v) {
        scaleX = v;
        scaleY = v;
        return *this;
    }
    TweenProps& setWidth(double v) {
        width = v;
        return *this;
    }
    TweenProps& setHeight(double v) {
        height = v;
        return *this;
    }
    TweenProps& setRotation(double v) {
        rotation = v;
        return *this;
    }
    TweenProps& setAlpha(double v) {
        alpha = v;
        return *this;
    }
    TweenProps& tint(const QColor& c, double amount = 1.0) {
        color = ColorTransform::tint(c, amount);
        return *this;
    }
    TweenProps& removeTint() {
        color = ColorTransform{};
        return *this;
    }
    TweenProps& dropShadow(const DropShadow& s) {
        shadow = s;
        return *this;
    }
};

struct TweenOptions {
    double delay = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

// Animations on the application's clock. Time is given by step(dt), so a
// tween lands on the same value whatever the tick length. A new tween of a
// node takes over the properties it shares with older tweens of that node.
class Tweens : public QObject {
    Q_OBJECT
  public:
    using Id = quint64;

    explicit Tweens(QObject* parent = nullptr);
    ~Tweens() override;
    static Tweens* instance();

    Id to(Clip* target, double seconds, const TweenProps& props, const TweenOptions& options = {});
    // A plain number from `from` to `to`; `owner`, when given, bounds its life.
    Id number(double from, double to, double seconds, std::function<void(double)> onValue,
              const TweenOptions& options = {}, QObject* owner = nullptr);
    void kill(Id id);
    void killTweensOf(const Clip* target);
    // The tweens of a node and of all its descendants (a screen being left).
    void killTweensOfTree(const Clip* root);
    void killAll();
    bool isActive(Id id) const { return tweens_.count(id) != 0; }
    bool hasTweensOf(const Clip* target) const;
    bool active() const { return !tweens_.empty(); }
    int count() const { return int(tweens_.size()); }

    void step(double dt);
    // How long, up to `limit` seconds, every tween can go unstepped before
    // one starts or ends, or changes what it shows by a visible step (a device
    // pixel, an opacity or colour level, 1/256 of a number's range). A tween
    // that runs code of its own on every step allows no wait.
    double quietFor(double limit) const;
    // Called by a node being destroyed.
    void forget(const Clip* target);

    static double ease(Ease e, double t);

  private:
    struct Range {
        double from = 0, to = 0;
    };
    struct Tween {
        QPointer<Clip> target;
        const Clip* rawTarget = nullptr;
        QPointer<QObject> owner;
        bool hasOwner = false;
        double duration = 0;
        double elapsed = 0;
        double delay = 0;
        bool started = false;
        Ease ease = Ease::Linear;
        TweenProps props;
        // starting values, captured when the tween starts
        std::optional<Range> x, y, sx, sy, w, h, rot, alpha, number;
        ColorTransform colorFrom;
        DropShadow shadowFrom;
        std::function<void(double)> onValue;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
    };
    void start(Id id, Tween& t);
    void apply(Tween& t, double k);
    void takeOver(Id id, Tween& t);
    static double visibleStep(const Tween& t, double dk);

    static Tweens* instance_;
    Id nextId_ = 1;
    std::map<Id, Tween> tweens_;
};

} // namespace engine
