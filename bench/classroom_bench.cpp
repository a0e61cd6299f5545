// The class page's camera path. Frames read a second at 1280x720 on one core (run under
// `taskset -c 0`): a frame holding one results code, and an empty frame (the usual case
// between two pupils). The UI's frame time while a scan runs behind it (budget 4 ms on
// 2 cores, `taskset -c 0,1`): one iteration shows one camera frame and paints one display frame.

#include "classroom/class_page.h"
#include "classroom/code_reader.h"
#include "classroom/code_scanner.h"
#include "engine/qr_image.h"
#include "harness.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

const QString kRecord =
    QStringLiteral("20;1;DE%LA%FONTAINE;Marie_Éléonore;23/12/2026;40;20;2,3,4,5,6,7,8,9;3;37 / 40;19000");

// A camera frame: a grey, slightly noisy room with (or without) a code held up in it.
QImage cameraFrame(bool withCode) {
    QImage frame(1280, 720, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int v = 70 + int(random.bounded(30));
            line[x] = qRgb(v, v, v + 10);
        }
    }
    if (withCode) {
        QPainter p(&frame);
        const QImage code = engine::QrImage::render(kRecord, 6);
        p.translate(640, 360);
        p.rotate(8);
        p.drawImage(-code.width() / 2, -code.height() / 2, code);
    }
    return frame;
}

void BM_ReadCodes1280x720(benchmark::State& state) {
    const QImage frame = cameraFrame(state.range(0) != 0);
    if (state.range(0) != 0 && classroom::readCodes(frame) != QStringList{kRecord}) {
        state.SkipWithError("the code in the frame is not read");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(classroom::readCodes(frame));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "frame with a code" : "empty frame");
}
BENCHMARK(BM_ReadCodes1280x720)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ClassPageFrameWhileScanning(benchmark::State& state) {
    Harness::Config cfg;
    cfg.size = QSize(1366, 768);
    Harness h(cfg);
    h.start();
    h.advance(1);
    auto& page = h.app().shared<classroom::ClassPage>();
    page.open();
    // A code chosen and typed again: straight to the table.
    for (int twice = 0; twice < 2; ++twice) {
        for (QChar d : QStringLiteral("1234"))
            h.click(QStringLiteral("maClasse.code.clavier.t") + d);
        h.click("maClasse.code.clavier.toucheOK");
        h.advance(0.2);
    }
    page.openCameraView();
    if (!page.cameraViewOpen()) {
        state.SkipWithError("no camera view");
        return;
    }
    const QImage frames[] = {cameraFrame(true), cameraFrame(false)};
    int n = 0;
    for (auto _ : state) {
        page.cameraFrame(frames[(n++ / 30) % 2]);
        h.app().clock().advance(1.0 / 60);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    state.counters["frames_read"] = page.scanner()->framesRead();
}
BENCHMARK(BM_ClassPageFrameWhileScanning)->Unit(benchmark::kMillisecond);

} // namespace
