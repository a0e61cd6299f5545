#include "shell/notifications.h"

#include "engine/clip.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "shell/app.h"
#include "ui/assets.h"
#include "ui/page_parts.h"

#include <QFontMetricsF>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {
// The look (frame of Notify) of each kind; anything else is frame 1.
constexpr std::array<std::pair<const char*, int>, 3> kLooks = {{{"Success", 2}, {"Error", 3}, {"Info", 4}}};

// The sounds of the game, by the key the screens play them with.
constexpr std::array<const char*, 14> kSoundKeys = {"juste",  "faux", "bonus1",  "bonus2",  "bonus3",
                                                    "bonus4", "end",  "error",   "alert",   "jump",
                                                    "turn",   "boum", "goSpace", "endSpace"};

// Message sizes in the banner's units: 24 on one line; a longer message
// wraps on two lines at 22, which stays above 18 px on a 768-pixel screen.
constexpr double kOneLinePx = 24;
constexpr double kTwoLinesPx = 22;

// Marks a banner's clip, which the banners never keep clear of.
constexpr char kBannerProperty[] = "notifyBanner";
} // namespace

Notifications::Notifications(App& app, QObject* parent) : QObject(parent), app_(app) {}

Notifications::~Notifications() {
    for (auto& [id, b] : banners_) {
        app_.clock().cancel(b.tickId);
        disconnect(b.press);
        if (b.clip) {
            app_.tweens().killTweensOf(b.clip);
            b.clip->destroy();
        }
    }
}

int Notifications::lookOf(const QString& kind) {
    for (const auto& [name, frame] : kLooks)
        if (kind == QLatin1String(name)) return frame;
    return 1;
}

void Notifications::setNotification(const QString& kind, const QString& message) {
    engine::Clip* clip = assets::make(QStringLiteral("Notify"));
    if (!clip) return;
    const int slot = ++shown_;
    // A store error can be told before start-up has measured the screen.
    const bool measured = app_.hauteurScene > 0;
    const double W = measured ? app_.largeurScene : app_.stage().stageWidth();
    const double H = measured ? app_.hauteurScene : app_.stage().stageHeight();
    const double height = H / 12;
    const double width = height * 448.0 / 77.0;

    clip->setScaleXY(height / 77.0);
    if (auto* bar = clip->child(QStringLiteral("progressBar"))) bar->setScaleX(0);
    clip->gotoFrame(lookOf(kind));
    writeMessage(clip->childAs<engine::TextField>(QStringLiteral("texte")), message);
    app_.root()->addChild(clip);
    clip->setZValue(kAboveAll + ++raise_);

    const quint64 id = nextId_++;
    Banner& made = banners_[id];
    made.clip = clip;
    made.height = height;
    made.W = W;
    made.H = H;
    made.width = width;
    made.slot = slot;
    clip->setProperty(kBannerProperty, true);
    // A screen that clears the display may take a banner with it: it is then
    // no longer shown, and its slot is free.
    connect(clip, &QObject::destroyed, this, [this, id] {
        auto it = banners_.find(id);
        if (it == banners_.end()) return;
        if (!it->second.leaving) --shown_;
        app_.clock().cancel(it->second.tickId);
        banners_.erase(it);
    });
    made.shown = shownAt(made);
    clip->setPos(made.shown.x(), -height / 2);
    const double shownY = made.shown.y();
    engine::TweenOptions slide;
    slide.delay = kSlotDelaySeconds * (slot - 1);
    slide.ease = engine::Ease::QuadOut;
    slide.onComplete = [this, id] { fill(id); };
    app_.tweens().to(clip, kSlideSeconds, engine::TweenProps().setY(shownY), slide);
}

QPointF Notifications::shownAt(const Banner& b) const {
    const Place p = clearPlace(b.W, b.H, b.width, b.height);
    return {p.right - b.width / 2, p.top + b.height / 2 + (b.slot - 1) * (b.height + kMargin)};
}

Notifications::Place Notifications::clearPlace(double W, double H, double width, double height) const {
    const engine::Stage& stage = app_.stage();
    // The banners let presses through while the controls are looked for, so
    // that a control under one still counts and one under a page does not.
    std::vector<std::pair<engine::Clip*, bool>> banners;
    for (const auto& [id, b] : banners_)
        if (b.clip) {
            banners.emplace_back(b.clip.data(), b.clip->mouseEnabled());
            b.clip->setMouseEnabled(false);
        }
    // A button takes presses when the stage gives it the press at its centre.
    auto takesPresses = [&](engine::Clip* button) {
        for (const engine::Clip* hit = stage.hitTest(button->stageBounds().center()); hit;
             hit = hit->parentClip())
            if (hit == button) return true;
        return false;
    };
    // Every place tried below lies in the top right quarter, or a little lower.
    const QRectF reach(W / 2, 0, W / 2, H / 4 + height + kMargin);
    QList<QRectF> controls;
    std::function<void(engine::Clip*)> walk = [&](engine::Clip* c) {
        for (engine::Clip* child : c->childClips()) {
            if (!child->isVisible() || child->property(kBannerProperty).toBool()) continue;
            const bool flagged = child->property(assets::pages::kKeepClearOfBanners).toBool();
            if ((flagged || child->buttonMode()) && child->visibleOnStage()) {
                const QRectF b = child->stageBounds();
                if (b.intersects(reach) && (flagged || takesPresses(child))) controls << b;
            }
            walk(child);
        }
    };
    walk(app_.root());
    for (const auto& [clip, enabled] : banners)
        clip->setMouseEnabled(enabled);
    // The controls a banner at (right, top) would cover.
    auto covered = [&](double right, double top) {
        const QRectF r(right - width, top, width, height);
        QList<QRectF> out;
        for (const QRectF& c : controls)
            if (c.intersects(r)) out << c;
        return out;
    };
    const double right = W - kMargin;
    // Down the right edge, within the top quarter.
    Place below{right, kMargin};
    for (double top = kMargin; top <= H / 4;) {
        const QList<QRectF> hit = covered(right, top);
        if (hit.isEmpty()) return {right, top};
        for (const QRectF& c : hit)
            top = std::max(top, c.bottom() + kMargin);
        if (below.top == kMargin) below.top = top;
    }
    // Along the top edge, to the left of the controls, up to the middle.
    for (double r = right; r - width >= W / 2;) {
        const QList<QRectF> hit = covered(r, kMargin);
        if (hit.isEmpty()) return {r, kMargin};
        for (const QRectF& c : hit)
            r = std::min(r, c.left() - kMargin);
    }
    // Nowhere free: at least the corner's own controls stay free.
    return below;
}

void Notifications::keepClear(quint64 id) {
    auto it = banners_.find(id);
    if (it == banners_.end() || !it->second.clip || it->second.leaving) return;
    Banner& b = it->second;
    const QPointF at = shownAt(b);
    if (std::abs(at.x() - b.shown.x()) < 0.5 && std::abs(at.y() - b.shown.y()) < 0.5) return;
    b.shown = at;
    engine::TweenOptions move;
    move.ease = engine::Ease::QuadOut;
    app_.tweens().to(b.clip, kSlideSeconds, engine::TweenProps().setXY(at.x(), at.y()), move);
}

void Notifications::fill(quint64 id) {
    auto it = banners_.find(id);
    if (it == banners_.end() || !it->second.clip) return;
    Banner& b = it->second;
    keepClear(id);
    b.press = connect(b.clip, &engine::Clip::pressed, this, [this, id] { leave(id); });
    b.tickId = app_.clock().onTick([this, id] {
        auto found = banners_.find(id);
        if (found == banners_.end()) return;
        Banner& shown = found->second;
        if (!shown.clip) return;
        // Screens opened meanwhile must never cover the banner.
        shown.clip->setZValue(kAboveAll + ++raise_);
        shown.bar += kBarStep;
        if (++shown.ticks % kRecheckTicks == 0) keepClear(id);
        if (auto* bar = shown.clip->child(QStringLiteral("progressBar")))
            bar->setScaleX(std::min(shown.bar, kBarFull) / kBarFull);
        if (shown.bar >= kBarFull) leave(id);
    });
}

void Notifications::leave(quint64 id) {
    auto it = banners_.find(id);
    if (it == banners_.end() || it->second.leaving) return;
    Banner& b = it->second;
    b.leaving = true;
    app_.clock().cancel(b.tickId);
    b.tickId = 0;
    --shown_;
    disconnect(b.press);
    if (!b.clip) {
        banners_.erase(it);
        return;
    }
    const double height = b.height;
    engine::TweenOptions slide;
    slide.ease = engine::Ease::QuadOut;
    slide.onComplete = [this, id] {
        auto done = banners_.find(id);
        if (done == banners_.end()) return;
        if (done->second.clip) done->second.clip->destroy();
        banners_.erase(done);
    };
    app_.tweens().to(b.clip, kSlideSeconds, engine::TweenProps().setY(-height / 2), slide);
}

void Notifications::writeMessage(engine::TextField* texte, const QString& message) {
    if (!texte) return;
    const double width = texte->textWidth(); // the wrap width of the field
    QFont font = texte->font();
    font.setPixelSize(int(kOneLinePx));
    if (QFontMetricsF(font).horizontalAdvance(message) <= width) {
        texte->setFont(font);
        texte->setText(message);
        return;
    }
    font.setPixelSize(int(kTwoLinesPx));
    const QFontMetricsF fm(font);
    auto fits = [&](const QString& t) {
        return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, t).height() <
               2.5 * fm.lineSpacing();
    };
    QString shown = message;
    // Longer than two lines: cut at the end, so the banner keeps its size.
    for (qsizetype n = message.size() - 1; n > 0 && !fits(shown); --n)
        shown = message.left(n).trimmed() + u'…';
    texte->setFont(font);
    texte->setText(shown);
}

bool Notifications::isSoundKey(const QString& key) {
    for (const char* k : kSoundKeys)
        if (key == QLatin1String(k)) return true;
    return false;
}

void Notifications::setSoundPlayer(SoundPlayer player) {
    player_ = std::move(player);
}

void Notifications::playSound(const QString& key) {
    if (!isSoundKey(key)) return;
    channel = key;
    if (player_) player_(key);
}
