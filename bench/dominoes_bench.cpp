// One frame of a Dominoes drag at 1920x1080: 18 dominoes and the track on
// display, one domino following the pointer; the tick plus the view's repaint
// of what changed.
#include "harness.h"

#include "games/dominoes/dominoes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

static void BM_DominoesDragFrame18(benchmark::State& state) {
    Harness::Config cfg;
    cfg.size = QSize(1920, 1080);
    Harness h(cfg);
    h.start();
    h.click(QStringLiteral("menu.bt03"));
    h.advance(0.5);
    h.click(QStringLiteral("option3.btAll"));
    h.click(QStringLiteral("option3.switchNbDominos.bt3"));
    h.ticks(1);
    h.click(QStringLiteral("option3.btDemarrer"));
    h.advance(1.5);
    const QPointF from = h.centreOf(h.find(QStringLiteral("piece0")));
    h.moveAt(from);
    h.pressAt(from);
    h.advance(1.0); // the grow animation is over: only the drag moves
    int i = 0;
    for (auto _ : state) {
        const QPointF p(700 + (i % 200) * 2.0, 500 + (i % 50));
        ++i;
        QMouseEvent ev(QEvent::MouseMove, p, h.stage().viewport()->mapToGlobal(p), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h.stage().viewport(), &ev);
        h.app().clock().advance(1.0 / 60);
        QCoreApplication::processEvents(); // the scene posts its dirty regions
        QCoreApplication::processEvents(); // the view paints them
    }
    h.releaseAt(from);
}
BENCHMARK(BM_DominoesDragFrame18)->Unit(benchmark::kMillisecond);
