#include "engine/node_cache.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

// Antialiasing reaches past the exact edges, and a glyph past its advance box.
constexpr int kPad = 2;
// A picture larger than this (in pixels) costs more memory than it saves time.
constexpr double kMaxPixels = 4096.0 * 4096.0;
constexpr double kEps = 1e-6;

qint64 g_total = 0;
qint64 g_budget = 64ll * 1024 * 1024;
quint64 g_renders = 0;
std::list<NodeCache*>& lru() {
    static std::list<NodeCache*> list; // front: most recently shown
    return list;
}

bool sameLinear(const QTransform& a, const QTransform& b) {
    return std::abs(a.m11() - b.m11()) < kEps && std::abs(a.m12() - b.m12()) < kEps &&
           std::abs(a.m21() - b.m21()) < kEps && std::abs(a.m22() - b.m22()) < kEps;
}

// The scale of each axis, whatever the rotation.
QPointF axisScales(const QTransform& t) {
    return {std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())};
}

bool sameScales(const QTransform& a, const QTransform& b) {
    const QPointF sa = axisScales(a), sb = axisScales(b);
    return std::abs(sa.x() - sb.x()) <= 1e-4 * std::max(1.0, sb.x()) &&
           std::abs(sa.y() - sb.y()) <= 1e-4 * std::max(1.0, sb.y());
}

bool samePoint(const QPointF& a, const QPointF& b, double tol) {
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol;
}

} // namespace

NodeCache::NodeCache() {
    lru().push_front(this);
    lru_ = lru().begin();
}

NodeCache::~NodeCache() {
    account(-accounted_);
    lru().erase(lru_);
}

qint64 NodeCache::bytes() const {
    return image_.sizeInBytes() + tinted_.sizeInBytes();
}
qint64 NodeCache::totalBytes() {
    return g_total;
}
qint64 NodeCache::budget() {
    return g_budget;
}
void NodeCache::setBudget(qint64 bytes) {
    g_budget = std::max<qint64>(0, bytes);
    evictOver(nullptr);
}
quint64 NodeCache::renderCount() {
    return g_renders;
}

void NodeCache::account(qint64 delta) {
    accounted_ += delta;
    g_total += delta;
}

void NodeCache::touch() {
    if (lru_ != lru().begin()) lru().splice(lru().begin(), lru(), lru_);
}

void NodeCache::evictOver(NodeCache* keep) {
    auto& list = lru();
    for (auto it = list.end(); g_total > g_budget && it != list.begin();) {
        --it;
        NodeCache* c = *it;
        if (c == keep || c->accounted_ == 0) continue;
        c->image_ = QImage();
        c->tinted_ = QImage();
        c->tintedValid_ = false;
        c->account(-c->accounted_);
    }
}

// The picture's inside, less its padding, when every pixel there is opaque (a
// backdrop, a full-screen panel); empty otherwise. A drawing that does not end
// on whole pixels has a partly covered edge: then its inside less that pixel.
// A picture with any transparency shows it at its first corner, so most end
// the look at once.
static bool allOpaque(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

static QRect opaqueInside(const QImage& img) {
    const QRect inside = img.rect().adjusted(kPad, kPad, -kPad, -kPad);
    if (inside.width() < 66 || inside.height() < 66) return {};
    if (allOpaque(img, inside)) return inside;
    const QRect lessEdge = inside.adjusted(1, 1, -1, -1);
    return allOpaque(img, lessEdge) ? lessEdge : QRect();
}

// The bounds of the pixels that show anything: a picture drawn as a large
// transparent frame around a small drawing (a board around its header)
// blends nothing outside them.
static QRect inkedBounds(const QImage& img) {
    const int w = img.width();
    int top = img.height(), bottom = -1, left = w, right = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        // Two pixels at a time across the empty part of a row.
        int x0 = 0;
        while (x0 + 2 <= w && !(line[x0] | line[x0 + 1]))
            x0 += 2;
        while (x0 < w && line[x0] == 0)
            ++x0;
        if (x0 == w) continue;
        int x1 = w - 1;
        while (line[x1] == 0)
            --x1;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Where the painter can still draw, in device pixels (the exposed region of a
// repaint and the painter's own clip).
static QRect deviceClip(QPainter& p) {
    QRect r;
    if (QPaintEngine* e = p.paintEngine()) r = e->systemClip().boundingRect();
    if (r.isEmpty() && p.device()) r = QRect(0, 0, p.device()->width(), p.device()->height());
    if (p.hasClipping()) r &= p.deviceTransform().mapRect(p.clipBoundingRect()).toAlignedRect();
    return r;
}

bool NodeCache::draw(QPainter& p, Clip& node, const QRectF& rect, quint64 version,
                     const ColorTransform& tint) {
    if (rect.isEmpty()) return false;
    const QTransform world = p.worldTransform();
    const QTransform device = p.deviceTransform();
    const QTransform linear(device.m11(), device.m12(), device.m21(), device.m22(), 0, 0);
    const QRectF area = linear.mapRect(rect);
    if (area.width() * area.height() > kMaxPixels || std::abs(linear.determinant()) < 1e-12) return false;
    const QPointF origin(device.dx(), device.dy());
    const QPointF phase(origin.x() - std::floor(origin.x()), origin.y() - std::floor(origin.y()));

    // The same request twice in a row: the look has settled.
    const bool settled = hadRequest_ && version == lastVersion_ && sameLinear(linear, lastLinear_) &&
                         samePoint(phase, lastPhase_, 1e-3);
    hadRequest_ = true;
    lastVersion_ = version;
    lastLinear_ = linear;
    lastPhase_ = phase;

    if (image_.isNull() || version != version_ || rect != rect_ || !sameScales(linear, linear_)) {
        // What it shows changed; if it changes on every frame, a picture would be thrown away each time.
        // A look that settles is cached on the next paint that finds it unchanged.
        if (!image_.isNull() && !settled) return false;
        render(node, rect, linear, phase, p);
    } else if (settled &&
               (!sameLinear(linear, linear_) || !samePoint(QPointF(offset_.x() - std::floor(offset_.x()),
                                                                   offset_.y() - std::floor(offset_.y())),
                                                           phase, 1.0 / 64))) {
        // Turned or moved by a fraction of a pixel, then stopped: render it sharp where it now stands.
        render(node, rect, linear, phase, p);
    }
    if (image_.isNull()) return false;
    touch();

    const QImage* img = tint.isIdentity() ? &image_ : &tinted(tint);
    // The painter's own logical-to-device step (the device pixel ratio).
    const QTransform toDevice = world.inverted() * device;
    const QTransform fromDevice = toDevice.inverted();
    bool exact = sameLinear(linear, linear_);
    if (exact) {
        // One picture pixel on one device pixel: snap to the grid, no resampling.
        const QPointF at = origin - offset_;
        const QPointF snapped(std::round(at.x()), std::round(at.y()));
        p.setWorldTransform(QTransform::fromTranslate(snapped.x(), snapped.y()) * fromDevice);
        // Only solid pixels show: copied as plain colour, which is what blending
        // them would give, at a fraction of the cost.
        const QRect clip = deviceClip(p).translated(-snapped.toPoint());
        if (img == &image_ && !opaque_.isEmpty() && opaque_.contains(clip)) {
            const QImage solid(img->constBits(), img->width(), img->height(), img->bytesPerLine(),
                               QImage::Format_RGB32);
            p.drawImage(QPointF(0, 0), solid);
            p.setWorldTransform(world);
            return true;
        }
        // Only the part that shows anything, and of it only what is repainted.
        const QRect part = inked_ & clip;
        if (!part.isEmpty()) p.drawImage(part.topLeft(), *img, part);
        p.setWorldTransform(world);
        return true;
    } else {
        // Picture pixel -> node units -> device.
        const QTransform toPicture = linear_ * QTransform::fromTranslate(offset_.x(), offset_.y());
        p.setWorldTransform(toPicture.inverted() * device * fromDevice);
    }
    p.drawImage(QPointF(0, 0), *img);
    p.setWorldTransform(world);
    return true;
}

void NodeCache::render(Clip& node, const QRectF& rect, const QTransform& linear, const QPointF& phase,
                       QPainter& target) {
    const QRectF area = linear.mapRect(rect);
    const int x0 = int(std::floor(area.left() + phase.x())) - kPad;
    const int y0 = int(std::floor(area.top() + phase.y())) - kPad;
    const int x1 = int(std::ceil(area.right() + phase.x())) + kPad;
    const int y1 = int(std::ceil(area.bottom() + phase.y())) + kPad;
    const QSize size(x1 - x0, y1 - y0);
    if (image_.size() != size) {
        account(-image_.sizeInBytes());
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (image_.isNull()) return;
        account(image_.sizeInBytes());
    }
    // Text sized in points must come out as on the target.
    if (QPaintDevice* dev = target.device()) {
        image_.setDotsPerMeterX(int(std::lround(dev->logicalDpiX() / 0.0254)));
        image_.setDotsPerMeterY(int(std::lround(dev->logicalDpiY() / 0.0254)));
    }
    image_.fill(Qt::transparent);
    offset_ = QPointF(phase.x() - x0, phase.y() - y0);
    linear_ = linear;
    version_ = node.contentVersion_;
    rect_ = rect;
    tintedValid_ = false;
    {
        QPainter ip(&image_);
        ip.setRenderHints(target.renderHints() | QPainter::Antialiasing);
        ip.setTransform(linear * QTransform::fromTranslate(offset_.x(), offset_.y()));
        node.paintOwnUntinted(ip);
    }
    opaque_ = opaqueInside(image_);
    // A solid block shows everywhere: no need to look for its bounds.
    inked_ = opaque_.isEmpty() ? inkedBounds(image_) : image_.rect();
    ++g_renders;
    evictOver(this);
}

// Premultiplied pixels: c' = c * multiplier + offset * alpha, so that
// transparent pixels stay transparent and edges keep their coverage.
const QImage& NodeCache::tinted(const ColorTransform& ct) {
    if (tintedValid_ && tintKey_ == ct && tinted_.size() == image_.size()) return tinted_;
    if (tinted_.size() != image_.size()) {
        account(-tinted_.sizeInBytes());
        tinted_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
        account(tinted_.sizeInBytes());
    }
    applyColorTransform(image_, tinted_, ct);
    tintKey_ = ct;
    tintedValid_ = true;
    evictOver(this);
    return tinted_;
}

// A tint (a fading multiplier and a colour added in its place) never leaves
// the channel's range: 8-bit fixed point, c' = (c * m >> 8) + (o * alpha >> 8).
// A full tint (a silhouette) clamps its colour once for every pixel alike,
// even past its ends under an overshooting ease. False for other transforms.
static bool plainTint(const ColorTransform& ct, quint32& m, quint32& oR, quint32& oG, quint32& oB) {
    ColorTransform c = ct;
    if (std::lround(c.multiplier * 256) == 0) {
        c.multiplier = 0;
        c.r = std::clamp(c.r, 0.0, 255.0);
        c.g = std::clamp(c.g, 0.0, 255.0);
        c.b = std::clamp(c.b, 0.0, 255.0);
    }
    const bool plain = c.multiplier >= 0 && c.multiplier <= 1 && c.r >= 0 && c.g >= 0 && c.b >= 0 &&
                       c.r + 255 * c.multiplier <= 255.5 && c.g + 255 * c.multiplier <= 255.5 &&
                       c.b + 255 * c.multiplier <= 255.5;
    if (!plain) return false;
    m = quint32(std::lround(c.multiplier * 256));
    auto off = [](double v) { return quint32(std::clamp(std::floor(v), 0.0, 255.0)); };
    oR = off(c.r);
    oG = off(c.g);
    oB = off(c.b);
    return true;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) static inline __m256i tintTwoAvx2(__m256i px, __m256i mul, __m256i offs) {
    const __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(px, mul), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(a, offs), 8));
}

// The plain tint below, eight pixels at a time where the processor has AVX2
// (the build targets plain x86-64). Returns how many pixels it did.
static __attribute__((target("avx2"))) int tintAvx2(const quint32* in, quint32* out, int n, quint32 m,
                                                    quint32 oR, quint32 oG, quint32 oB) {
    const __m256i mul =
        _mm256_setr_epi16(short(m), short(m), short(m), 256, short(m), short(m), short(m), 256, short(m),
                          short(m), short(m), 256, short(m), short(m), short(m), 256);
    const __m256i offs =
        _mm256_setr_epi16(short(oB), short(oG), short(oR), 0, short(oB), short(oG), short(oR), 0, short(oB),
                          short(oG), short(oR), 0, short(oB), short(oG), short(oR), 0);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i lo = tintTwoAvx2(_mm256_unpacklo_epi8(px, zero), mul, offs);
        const __m256i hi = tintTwoAvx2(_mm256_unpackhi_epi8(px, zero), mul, offs);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

// Any other transform (an ease overshooting a full tint, a brightening) in
// 16.16 fixed point, two pixels at a time: c' = clamp((c * mul + o * alpha +
// 0x8000) >> 16, 0, alpha), alpha kept. Every product fits in 32 bits.
static __attribute__((target("avx2"))) int generalAvx2(const quint32* in, quint32* out, int n, int mul,
                                                       int oR, int oG, int oB) {
    const __m256i mulv = _mm256_setr_epi32(mul, mul, mul, 65536, mul, mul, mul, 65536);
    const __m256i offv = _mm256_setr_epi32(oB, oG, oR, 0, oB, oG, oR, 0);
    const __m256i half = _mm256_set1_epi32(0x8000);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m256i px = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)));
        const __m256i a = _mm256_shuffle_epi32(px, _MM_SHUFFLE(3, 3, 3, 3));
        __m256i v = _mm256_add_epi32(_mm256_mullo_epi32(px, mulv), _mm256_mullo_epi32(a, offv));
        v = _mm256_srai_epi32(_mm256_add_epi32(v, half), 16);
        v = _mm256_min_epi32(_mm256_max_epi32(v, zero), a);
        const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w, w));
    }
    return i;
}
#endif

void applyColorTransform(const QImage& src, QImage& dst, const ColorTransform& ct) {
    Q_ASSERT(src.format() == QImage::Format_ARGB32_Premultiplied && src.size() == dst.size() &&
             dst.format() == QImage::Format_ARGB32_Premultiplied);
    const int n = src.width() * src.height();
    const quint32* in = reinterpret_cast<const quint32*>(src.constBits());
    quint32* out = reinterpret_cast<quint32*>(dst.bits());
    quint32 m = 0, oR = 0, oG = 0, oB = 0;
    if (plainTint(ct, m, oR, oG, oB)) {
        int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        if (__builtin_cpu_supports("avx2")) i = tintAvx2(in, out, n, m, oR, oG, oB);
#endif
#ifdef __SSE2__
        // Eight 16-bit channels (two pixels) per multiply: a channel c becomes
        // (c * m >> 8) + (offset * alpha >> 8); alpha itself is multiplied by
        // 256 and offset by 0, so it comes out unchanged.
        const __m128i mul =
            _mm_setr_epi16(short(m), short(m), short(m), 256, short(m), short(m), short(m), 256);
        const __m128i offs =
            _mm_setr_epi16(short(oB), short(oG), short(oR), 0, short(oB), short(oG), short(oR), 0);
        const __m128i zero = _mm_setzero_si128();
        auto two = [&](__m128i px) {
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)),
                                            _MM_SHUFFLE(3, 3, 3, 3));
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(px, mul), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(a, offs), 8));
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i lo = two(_mm_unpacklo_epi8(px, zero));
            const __m128i hi = two(_mm_unpackhi_epi8(px, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
#endif
        // A channel never passes its alpha, so no carry spills over.
        const quint32 offRB = (oR << 16) | oB;
        const quint32 offG = oG << 8;
        for (; i < n; ++i) {
            const quint32 px = in[i];
            const quint32 a = px >> 24;
            const quint32 rb = ((((px & 0xff00ff) * m) >> 8) & 0xff00ff) + (((offRB * a) >> 8) & 0xff00ff);
            const quint32 g = ((((px & 0x00ff00) * m) >> 8) & 0x00ff00) + (((offG * a) >> 8) & 0x00ff00);
            out[i] = (px & 0xff000000) | rb | g;
        }
        return;
    }
    const int mul = int(std::lround(std::clamp(ct.multiplier, -8.0, 8.0) * 65536));
    const int orr = int(std::lround(std::clamp(ct.r, -2040.0, 2040.0) / 255.0 * 65536));
    const int og = int(std::lround(std::clamp(ct.g, -2040.0, 2040.0) / 255.0 * 65536));
    const int ob = int(std::lround(std::clamp(ct.b, -2040.0, 2040.0) / 255.0 * 65536));
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2")) i = generalAvx2(in, out, n, mul, orr, og, ob);
#endif
    for (; i < n; ++i) {
        const quint32 px = in[i];
        const int a = int(px >> 24);
        auto ch = [&](int v, int o) {
            const qint64 r = (qint64(v) * mul + qint64(o) * a + 32768) >> 16;
            return quint32(std::clamp<qint64>(r, 0, a));
        };
        out[i] = (quint32(a) << 24) | (ch(int((px >> 16) & 0xff), orr) << 16) |
                 (ch(int((px >> 8) & 0xff), og) << 8) | ch(int(px & 0xff), ob);
    }
}

} // namespace engine
