// compare_shots REFERENCE_DIR NEW_DIR NAME...: whether each new picture still
// shows what the reference shows. The pictures are compared block by block, so
// that a changed label or icon counts however small it is, while the few
// pixels a different font rasteriser shades otherwise do not.
#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kBlock = 16;
// The mean difference of one block, per colour channel out of 255, above which it has changed.
constexpr double kTolerance = 12;

struct Worst {
    double diff = 0;
    int x = 0, y = 0;
};

Worst compare(const QImage& a, const QImage& b) {
    Worst worst;
    for (int by = 0; by < a.height(); by += kBlock)
        for (int bx = 0; bx < a.width(); bx += kBlock) {
            double sum = 0;
            int n = 0;
            for (int y = by; y < std::min(by + kBlock, a.height()); ++y) {
                const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = bx; x < std::min(bx + kBlock, a.width()); ++x, ++n)
                    sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                           std::abs(qBlue(pa[x]) - qBlue(pb[x]));
            }
            const double diff = sum / (3.0 * n);
            if (diff > worst.diff) worst = {diff, bx, by};
        }
    return worst;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: compare_shots REFERENCE_DIR NEW_DIR NAME...\n");
        return 2;
    }
    const QDir reference(args[1]), taken(args[2]);
    int changed = 0;
    for (const QString& name : args.mid(3)) {
        const QImage a = QImage(reference.filePath(name)).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage(taken.filePath(name)).convertToFormat(QImage::Format_RGB32);
        if (a.isNull() || b.isNull()) {
            std::printf("%s: cannot read %s\n", qPrintable(name),
                        a.isNull() ? "the reference" : "the new picture");
            ++changed;
            continue;
        }
        if (a.size() != b.size()) {
            std::printf("%s: %dx%d, the reference is %dx%d\n", qPrintable(name), b.width(), b.height(),
                        a.width(), a.height());
            ++changed;
            continue;
        }
        const Worst w = compare(a, b);
        const bool same = w.diff <= kTolerance;
        std::printf("%s: %s (largest difference %.1f of 255 in the %dx%d block at %d,%d; tolerance %.0f)\n",
                    qPrintable(name), same ? "matches" : "CHANGED", w.diff, kBlock, kBlock, w.x, w.y,
                    kTolerance);
        changed += same ? 0 : 1;
    }
    return changed ? 1 : 0;
}
