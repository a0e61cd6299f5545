#pragma once

#include "engine/clip.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <vector>

namespace engine {

class Clock;
class Random;

// How a burst looks; the defaults are the ship explosion of the race.
struct ParticleSettings {
    int count = 48;
    double speedMin = 120, speedMax = 420; // units per second at the start
    double drag = 2.2;                     // per second: speed *= exp(-drag * t)
    double lifeMin = 0.6, lifeMax = 1.5;   // seconds
    double sizeMin = 4, sizeMax = 12;      // diameter at the start
    double growth = 1.8;                   // diameter factor at the end of a life
    QList<QColor> colors = sparkColors();

    // Built out of line: GCC 12 reads an inline list of colours here as used uninitialised at -O2.
    static QList<QColor> sparkColors();
};

// A burst of glowing particles thrown out from the node's origin: each flies
// off, slows down under drag, grows a little and fades. Positions are a
// closed-form function of the time since the burst, so the effect looks the
// same whatever the tick length. When the last particle has faded the effect
// stops listening to the clock and emits finished(); it stays in the tree,
// empty, until its owner removes it.
class Particles : public Clip {
    Q_OBJECT
  public:
    using Settings = ParticleSettings;

    struct Particle {
        QPointF velocity; // at the start
        double life = 1;
        double size = 4;
        QColor color;
        // State at the last update.
        QPointF pos;
        double alpha = 1;
        double diameter = 4;
        bool alive = true;
    };

    // Starts the burst at `origin` (in the parent's units) on the current clock.
    // Every random choice is drawn here from `random`.
    Particles(Clip* parent, const QPointF& origin, Random& random, const Settings& settings = Settings());
    // Same, with a generator seeded from the system.
    Particles(Clip* parent, const QPointF& origin, const Settings& settings = Settings());
    ~Particles() override;

    bool running() const { return tickId_ != 0; }
    int aliveCount() const;
    double elapsed() const { return elapsed_; }
    // Seconds from the burst until the last particle has faded.
    double duration() const { return duration_; }
    const std::vector<Particle>& particles() const { return particles_; }
    const Settings& settings() const { return settings_; }

  signals:
    void finished();

  private:
    void spawn(Random& random);
    void start();
    void tick();
    void updateAt(double t);
    void stop();
    void paintParticles(QPainter& painter) const;

    Settings settings_;
    std::vector<Particle> particles_;
    QPointer<Clock> clock_;
    quint64 tickId_ = 0;
    double startTime_ = 0;
    double elapsed_ = 0;
    double duration_ = 0;
};

} // namespace engine
