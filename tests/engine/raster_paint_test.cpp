// The fast paths of a frame must paint what the plain ones did: the tint of a
// picture, the glow of a burst, a drop shadow drawn as a core and rings, and
// the fills that Qt's raster engine keeps on the painting thread.
#include "engine/clip.h"
#include "engine/clock.h"
#include "engine/node_cache.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/raster_threads.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThreadPool>

#include <QtMath>

#include <cmath>
#include <functional>
#include <random>

using engine::Clip;
using engine::ColorTransform;

namespace {

// The largest channel difference between two pictures, and how many pixels
// differ by more than `tolerance`.
struct Diff {
    int worst = 0;
    int over = 0;
};
// `b` is read at every position of `a`, so it must be at least as large. A pixel is measured by
// its worst channel, alpha included: channels off by 3, 9, 0 and 0 give 9, which a tolerance of 8
// counts as one pixel over.
Diff diff(const QImage& a, const QImage& b, int tolerance) {
    Diff d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int m = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            d.worst = std::max(d.worst, m);
            if (m > tolerance) ++d.over;
        }
    return d;
}

// The default size equals the rectangles passed to `scene.render` below, so one scene unit falls
// on one pixel and the references painted by hand line up with the scene.
QImage canvas(QSize size = {240, 200}) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0x1D, 0x23, 0x37));
    return img;
}

} // namespace

// Premultiplied pixels of every alpha, in pictures of every width up to a few
// blocks of four, so that the vector body and the tail are both checked
// against the transform worked out in floating point.
TEST(ColorTransformPicture, EveryPixelOfEveryWidthMatchesTheTransformOfItsColour) {
    struct Case {
        const char* name;
        ColorTransform ct;
    };
    const Case cases[] = {
        {"half tint", ColorTransform::tint(QColor(0x5C, 0xCE, 0xFF), 0.5)},
        {"light tint", ColorTransform::tint(QColor(0xE5, 0x62, 0xA0), 0.07)},
        {"silhouette", ColorTransform::tint(QColor(0xF3, 0x6E, 0x96), 1.0)},
        {"overshoot", ColorTransform::tint(QColor(0x20, 0xFF, 0x00), 1.08)},
        {"brighten", ColorTransform{1.6, 30, -20, 0}},
    };
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        // Width 13 is three blocks of four and one pixel over, while widths 1 to 3 hold no full
        // block, so tails of one to three pixels are met both alone and after blocks.
        for (int w = 1; w <= 13; ++w) {
            SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(w));
            QImage src(w, 3, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    const int a = int(rng() % 256);
                    // A premultiplied channel may not exceed its alpha: the remainder by `a + 1`
                    // gives 0 to `a`, so alpha 100 allows 0 to 100. `setPixel` stores the value as
                    // it is in this format, without premultiplying it.
                    auto ch = [&] { return a ? int(rng() % (a + 1)) : 0; };
                    src.setPixel(x, y, qRgba(ch(), ch(), ch(), a));
                }
            QImage dst(src.size(), QImage::Format_ARGB32_Premultiplied);
            // A pixel that the transform fails to write keeps alpha 0xde, 222, and so fails the
            // exact alpha check unless its source has that very alpha.
            dst.fill(0xdeadbeef);
            engine::applyColorTransform(src, dst, c.ct);
            // The silhouette's colour is taken within the channel's range.
            ColorTransform ref = c.ct;
            // The limit is half a step of 1/256, about 0.002. A multiplier of 0.001 counts as none
            // at all, while one of -0.08 is kept, since its size is what is compared.
            if (std::abs(ref.multiplier) < 0.5 / 256) {
                ref.multiplier = 0;
                ref.r = std::clamp(ref.r, 0.0, 255.0);
                ref.g = std::clamp(ref.g, 0.0, 255.0);
                ref.b = std::clamp(ref.b, 0.0, 255.0);
            }
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb in = src.pixel(x, y), out = dst.pixel(x, y);
                    const int a = qAlpha(in);
                    ASSERT_EQ(qAlpha(out), a) << "alpha at " << x << "," << y;
                    // The source channel already carries its alpha, so only the offset is scaled
                    // by it. With multiplier 1.6, offset 30 and alpha 128, a channel of 50 gives
                    // 80 + 15.06 = 95.06, and one of 100 would give 175.06 but stops at 128, the
                    // most that a premultiplied channel can hold.
                    auto expect = [&](int v, double off) {
                        return std::clamp(v * ref.multiplier + off * a / 255.0, 0.0, double(a));
                    };
                    // 8-bit fixed point: within three steps.
                    EXPECT_NEAR(qRed(out), expect(qRed(in), ref.r), 3.01) << x << "," << y;
                    EXPECT_NEAR(qGreen(out), expect(qGreen(in), ref.g), 3.01) << x << "," << y;
                    EXPECT_NEAR(qBlue(out), expect(qBlue(in), ref.b), 3.01) << x << "," << y;
                }
        }
    }
}

TEST(RasterOnCallingThread, TallFillsAskTheOverrideWhileThePoolStillKnowsItsOwnThreads) {
    QImage img = canvas({300, 400});
    // The count is shared by the whole process, so the test looks for growth and not for a fixed
    // number.
    const quint64 before = engine::RasterOnCallingThread::askedCount();
    {
        // The override lasts as long as this object. The painter is declared after it and is
        // therefore destroyed before it, so all the painting ends while the override is still
        // active.
        engine::RasterOnCallingThread onThisThread;
        EXPECT_TRUE(engine::RasterOnCallingThread::active());
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x5C, 0xCE, 0xFF, 128));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(10, 10, 280, 380));
    }
    EXPECT_FALSE(engine::RasterOnCallingThread::active());
    EXPECT_GT(engine::RasterOnCallingThread::askedCount(), before)
        << "Qt's raster engine never reached the override: fills go to the thread pool";
    // Outside a paint the pool answers as Qt does.
    QThreadPool* pool = QThreadPool::globalInstance();
    EXPECT_FALSE(pool->contains(QThread::currentThread()));
    QSemaphore done;
    bool inside = false;
    pool->start([&] {
        inside = pool->contains(QThread::currentThread());
        done.release();
    });
    // Waiting here makes sure that the worker has written `inside` before it is read, and keeps
    // the locals it captured by reference alive until then.
    done.acquire();
    EXPECT_TRUE(inside);
}

// A burst painted from its glow pictures looks as one whose every particle is
// a gradient of its own.
TEST(ParticlesGlow, ABurstLooksAsGradientsDrawnParticleByParticle) {
    for (double t : {0.1, 0.5, 1.0}) {
        SCOPED_TRACE("t = " + std::to_string(t));
        engine::Clock clock;
        QGraphicsScene scene;
        auto* root = new Clip(QStringLiteral("root"));
        scene.addItem(root);
        root->setScaleXY(2.2); // a ship's scale on a large screen
        engine::Random random(3);
        auto* burst = new engine::Particles(root, QPointF(55, 45), random);
        // The margin stops rounding from adding a step: ten additions of 0.05 end just short of
        // 0.5, and without it an eleventh step would run. For t = 0.1 there are two steps.
        for (double s = 0; s < t - 1e-9; s += 0.05)
            clock.advance(0.05);
        // With no particle alive both pictures would be bare canvas and match without proving
        // anything.
        ASSERT_GT(burst->aliveCount(), 0);
        QImage got = canvas();
        {
            QPainter p(&got);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            scene.render(&p, QRectF(0, 0, 240, 200), QRectF(0, 0, 240, 200));
        }
        QImage want = canvas();
        {
            QPainter p(&want);
            p.setRenderHint(QPainter::Antialiasing);
            // The same scale and position as the burst in its scene: the origin of the particles
            // falls on pixel (121, 99), near the middle of the canvas.
            p.scale(2.2, 2.2);
            p.translate(55, 45);
            p.setPen(Qt::NoPen);
            for (const auto& q : burst->particles()) {
                if (!q.alive || q.alpha <= 0) continue;
                QColor core = q.color, glow = q.color, clear = q.color;
                core.setAlphaF(float(q.alpha));
                // A particle of alpha 0.8 has 0.8 at its centre, 0.28 at 45% of the radius and
                // nothing at the rim. The radius is the particle's whole `diameter`, so the glow
                // is twice as wide as that.
                glow.setAlphaF(float(q.alpha * 0.35));
                clear.setAlpha(0);
                QRadialGradient g(q.pos, q.diameter);
                g.setColorAt(0, core);
                g.setColorAt(0.45, glow);
                g.setColorAt(1, clear);
                p.setBrush(g);
                p.drawEllipse(q.pos, q.diameter, q.diameter);
            }
        }
        const Diff d = diff(got, want, 6);
        EXPECT_LE(d.over, 20) << "worst " << d.worst;
    }
}

// Shadows of a few shapes, drawn by the node and by six plain layers as the
// shadow is defined: the core-and-rings drawing must not show.
TEST(DropShadowCore, ShadowsLookAsSixFullLayersWhateverTheShapes) {
    struct Case {
        const char* name;
        std::function<void(Clip&)> build;
        engine::DropShadow shadow;
    };
    auto dark = [](double blur, double distance) {
        engine::DropShadow s;
        s.color = QColor(0x26, 0x2E, 0x48);
        s.alpha = 0.8;
        s.blurX = s.blurY = blur;
        s.distance = distance;
        return s;
    };
    const Case cases[] = {
        {"card with a well",
         [](Clip& c) {
             c.addRoundedRect(QRectF(-80, -50, 160, 100), 20, QColor(0x2B, 0x34, 0x52, 160));
             c.addEllipse(QRectF(-60, -20, 40, 40), QColor(0x1D, 0x23, 0x37, 200));
         },
         dark(15, 0)},
        {"offset shadow",
         [](Clip& c) { c.addRoundedRect(QRectF(-70, -40, 140, 80), 12, QColor(255, 255, 255, 90)); },
         dark(8, 6)},
        {"L shape",
         [](Clip& c) {
             QPainterPath l;
             l.moveTo(-70, -50);
             l.lineTo(-20, -50);
             l.lineTo(-20, 20);
             l.lineTo(70, 20);
             l.lineTo(70, 50);
             l.lineTo(-70, 50);
             l.closeSubpath();
             c.addShape(l, QColor(0x61, 0x6C, 0x8E, 120));
         },
         dark(12, 0)},
        {"shape past the card",
         [](Clip& c) {
             c.addRect(QRectF(-60, -40, 120, 80), QColor(0x2B, 0x34, 0x52, 120));
             c.addEllipse(QRectF(40, -60, 50, 50), QColor(0xE5, 0x62, 0xA0, 120));
         },
         dark(10, 0)},
    };
    // This switch is static and holds for all clips, so it is set back after the loop. An
    // assertion that returns from inside the loop would leave caching off for the tests that
    // follow.
    Clip::setCachingEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGraphicsScene scene;
        auto* node = new Clip(QStringLiteral("card"));
        scene.addItem(node);
        c.build(*node);
        node->setPos(120, 100);
        node->setDropShadow(c.shadow);
        QImage got = canvas();
        {
            QPainter p(&got);
            p.setRenderHint(QPainter::Antialiasing);
            scene.render(&p, QRectF(0, 0, 240, 200), QRectF(0, 0, 240, 200));
        }
        // The definition: six layers, each the shapes widened about their centre.
        QImage want = canvas();
        {
            QPainter p(&want);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(120, 100);
            QPainterPath base;
            for (const auto& s : node->shapes())
                base.addPath(s.path);
            // Under the default odd-even rule, a shape lying inside another, such as the well in
            // the card, would be cut out of the shadow as a hole.
            base.setFillRule(Qt::WindingFill);
            // The bounds are those of all the shapes together. In the last case they run from -60
            // to 90 across and from -60 to 40 down, so the layers widen about (15, -10) and not
            // about the card's own centre.
            const QRectF b = base.boundingRect();
            const double a = qDegreesToRadians(c.shadow.angle);
            const QPointF off(std::cos(a) * c.shadow.distance, std::sin(a) * c.shadow.distance);
            QColor col = c.shadow.color;
            // With alpha 0.8 each layer gets 0.12. Where all six overlap they add up to 1 -
            // 0.88^6, about 0.54, and towards the edge fewer layers overlap, which gives the soft
            // fall-off.
            col.setAlphaF(float(c.shadow.alpha * 0.9 / 6));
            p.setPen(Qt::NoPen);
            p.setBrush(col);
            for (int i = 6; i >= 1; --i) {
                const double rx = c.shadow.blurX * 0.75 * i / 6, ry = c.shadow.blurY * 0.75 * i / 6;
                QTransform t;
                t.translate(b.center().x() + off.x(), b.center().y() + off.y());
                // A blur of 15 widens the outermost layer by 11.25 on each side, so a card 160
                // wide is scaled by 182.5 / 160. Dividing by the bounds requires shapes with a
                // width and a height. The calls apply to a point in reverse: centre to the origin,
                // scale, then back with the offset.
                t.scale((b.width() + 2 * rx) / b.width(), (b.height() + 2 * ry) / b.height());
                t.translate(-b.center().x(), -b.center().y());
                p.drawPath(t.map(base));
            }
            // The shapes go on last and are translucent, so the shadow under them shows through
            // and a fault in its middle would be seen as well as one at its edge.
            for (const auto& s : node->shapes()) {
                p.setBrush(s.brush);
                p.drawPath(s.path);
            }
        }
        const Diff d = diff(got, want, 8);
        EXPECT_LE(d.over, 12) << "worst " << d.worst;
    }
    Clip::setCachingEnabled(true);
}
