/*
 * Rolls a set of particles once, then works out their position, size and opacity afresh from the
 * elapsed time on each clock tick, and draws each one as a scaled, cached glow image. The
 * constructors place the node, fill the particle list and only then subscribe to the clock,
 * because starting depends on that list. From then on a tick updates the state, hands the new
 * bounds to the node's painter, and ends the subscription once no particle is alive. Painting only
 * reads the state left by the last update.
 */
#include "engine/particles.h"

#include "engine/clock.h"
#include "engine/random.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace engine {

QList<QColor> ParticleSettings::sparkColors() {
    return {QColor(0xFF, 0xD3, 0x4D), QColor(0xFF, 0x8A, 0x3D), QColor(0xE5, 0x62, 0xA0),
            QColor(0xFF, 0xFF, 0xFF)};
}

Particles::Particles(Clip* parent, const QPointF& origin, Random& random, const Settings& settings)
    : Clip(QStringLiteral("particles"), parent), settings_(settings) {
    setPos(origin);
    setMouseEnabled(false);
    spawn(random);
    start();
}

Particles::Particles(Clip* parent, const QPointF& origin, const Settings& settings)
    : Clip(QStringLiteral("particles"), parent), settings_(settings) {
    setPos(origin);
    setMouseEnabled(false);
    // Needed only while spawning: no later step draws a random number.
    Random random;
    spawn(random);
    start();
}

Particles::~Particles() {
    stop();
}

// The order of draws (angle, speed, life, size, colour) is part of the result: changing it gives a
// different burst for the same seed.
void Particles::spawn(Random& random) {
    const Settings& s = settings_;
    auto between = [&random](double a, double b) { return a + (b - a) * random.next(); };
    particles_.resize(size_t(std::max(0, s.count)));
    for (Particle& p : particles_) {
        const double angle = 2 * M_PI * random.next();
        const double speed = between(s.speedMin, s.speedMax);
        p.velocity = QPointF(std::cos(angle) * speed, std::sin(angle) * speed);
        // The floor keeps life above zero, since updateAt() divides by it.
        p.life = std::max(0.05, between(s.lifeMin, s.lifeMax));
        p.size = between(s.sizeMin, s.sizeMax);
        p.color = s.colors.isEmpty() ? QColor(Qt::white) : s.colors[random.below(int(s.colors.size()))];
        duration_ = std::max(duration_, p.life);
    }
}

void Particles::start() {
    clock_ = Clock::instance();
    setPainter([](QPainter& p, const Clip& self) { static_cast<const Particles&>(self).paintParticles(p); },
               QRectF());
    // Gives the node its bounds and first state at the origin, before any tick arrives.
    updateAt(0);
    // On this return tickId_ stays 0, so running() is false and finished() is not emitted, as only
    // tick() emits it.
    if (!clock_ || particles_.empty()) return;
    startTime_ = clock_->now();
    tickId_ = clock_->onTick([this] { tick(); });
}

void Particles::tick() {
    if (!clock_) return;
    updateAt(clock_->now() - startTime_);
    if (aliveCount() == 0) {
        stop();
        emit finished(); // last: a receiver may delete this node
    }
}

void Particles::stop() {
    // clock_ turns null if the clock is destroyed first; the id is then simply forgotten.
    if (tickId_ && clock_) clock_->cancel(tickId_);
    tickId_ = 0;
}

// Uses nothing from the previous update. With drag 2.2 and t = 1, travel is (1 - e^-2.2) / 2.2,
// about 0.404, so a particle starting at 400 units per second is about 162 units out.
void Particles::updateAt(double t) {
    elapsed_ = t;
    const double drag = settings_.drag;
    // Distance travelled under drag: v0 * (1 - e^(-k t)) / k (just v0 t without drag).
    const double travel = drag > 1e-9 ? (1 - std::exp(-drag * t)) / drag : t;
    QRectF bounds;
    for (Particle& p : particles_) {
        const double age = std::clamp(t / p.life, 0.0, 1.0);
        p.alive = t < p.life;
        p.pos = p.velocity * travel;
        // Fades slowly at first, then faster: alpha is 0.75 at half life.
        p.alpha = p.alive ? 1 - age * age : 0;
        // Linear in age: size 10 with growth 1.8 is 14 at half life.
        p.diameter = p.size * (1 + (settings_.growth - 1) * age);
        if (!p.alive) continue;
        // The glow reaches twice the particle's radius.
        const double r = p.diameter;
        const QRectF b(p.pos.x() - r, p.pos.y() - r, 2 * r, 2 * r);
        bounds = bounds.isNull() ? b : bounds.united(b);
    }
    // Set again on each update because the bounds move with the particles; they are empty once all
    // are dead.
    setPainter([](QPainter& p, const Clip& self) { static_cast<const Particles&>(self).paintParticles(p); },
               bounds);
}

int Particles::aliveCount() const {
    return int(
        std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

namespace {

// One glow of each colour, drawn once and then blitted at each particle's size:
// a gradient per particle per frame cost more than the rest of the frame. The
// glow's alpha is the painter's opacity, which scales a premultiplied gradient
// exactly as scaling each stop's alpha would.
constexpr int kGlowSize = 128;

// The key leaves out the colour's own alpha, and the core is forced opaque to match. The returned
// reference lasts only until the table next changes, so use it before asking for another colour.
const QImage& glowSprite(const QColor& color) {
    static QHash<QRgb, QImage> sprites;
    const QRgb key = color.rgb();
    auto it = sprites.constFind(key);
    if (it != sprites.constEnd()) return *it;
    if (sprites.size() >= 64) sprites.clear(); // a tint tween makes new colours: keep only the recent ones
    QImage img(kGlowSize, kGlowSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QColor core = color;
        core.setAlphaF(1);
        QColor glow = core;
        glow.setAlphaF(0.35f);
        QColor clear = core;
        clear.setAlpha(0);
        const QPointF c(kGlowSize / 2.0, kGlowSize / 2.0);
        QRadialGradient g(c, kGlowSize / 2.0);
        g.setColorAt(0, core);
        g.setColorAt(0.45, glow);
        g.setColorAt(1, clear);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, kGlowSize / 2.0, kGlowSize / 2.0);
    }
    return *sprites.insert(key, img);
}

} // namespace

void Particles::paintParticles(QPainter& painter) const {
    // Each particle's alpha multiplies the opacity the painter came with, which is put back after
    // the loop: 0.5 with alpha 0.75 draws at 0.375.
    const double opacity = painter.opacity();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Particle& p : particles_) {
        if (!p.alive || p.alpha <= 0) continue;
        // The glow reaches twice the particle's radius.
        const double r = p.diameter;
        painter.setOpacity(opacity * p.alpha);
        painter.drawImage(QRectF(p.pos.x() - r, p.pos.y() - r, 2 * r, 2 * r),
                          glowSprite(paintColor(p.color)));
    }
    painter.setOpacity(opacity);
}

} // namespace engine
