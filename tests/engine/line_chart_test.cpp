/*
 * Checks that a LineChart keeps its series, axes, extra line and touch selection consistent as
 * values, scale and pointer events change. The fixture places the chart inside a shifted and
 * scaled page and gives it five scores on a fixed scale of 0 to 900. Its tests read the Qt Charts
 * objects back or send synthetic presses, and compare the chart's own dot positions with those Qt
 * Charts computes. Two plain tests build charts without a scene, for the choice of scale and for a
 * single value.
 */
#include "engine/line_chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QValueAxis>

using engine::LineChart;

namespace {

// Keeps only the y values, in point order, so that a series can be compared directly with the list
// given to setValues().
QList<double> ys(const QXYSeries* s) {
    QList<double> out;
    for (const QPointF& p : s->points())
        out << p.y();
    return out;
}

// The scores page's Tables quiz chart: 860 x 150, fixed scale 0..best, the
// average as a dashed reference line.
class ScoresChart : public ::testing::Test {
  protected:
    // The scene owns the page, and the page its child chart, so the raw pointers below need no
    // delete.
    QGraphicsScene scene;
    engine::Clip* page = nullptr;
    LineChart* chart = nullptr;
    // Holds both ends of the 0..900 scale: 900 at index 1 and 0 at index 3. The dot position test
    // relies on these indices.
    const QList<double> scores{420, 900, 610, 0, 755};

    void SetUp() override {
        page = new engine::Clip("page");
        scene.addItem(page);
        // The shift and the 0.8 scale make chart and scene coordinates differ, so a touch handled
        // without mapping between them would miss its dot.
        page->setPos(683, 384);
        page->setScaleXY(0.8);
        chart = new LineChart("chart", page);
        // -430 is half the width of 860, which centres the chart horizontally on the page's
        // origin.
        chart->setPos(-430, -200);
        // The values go in before the size, scale and colours, so the setters below have to act on
        // points that already exist.
        chart->setValues(scores);
        chart->setSize(860, 150);
        chart->setGridVisible(false);
        chart->setAutoScale(false);
        chart->setRange(0, 900);
        chart->setColorPair(QColor("#506458"), QColor("#9BDD40"));
        chart->setLineColor(QColor("#9BDD40"));
        chart->setDotColor(QColor("#9BDD40"));
        chart->setExtraLine(537, QColor("#9BDD40"), true);
    }

    // Emits the chart's pressed signal by hand, without going through the scene's mouse events.
    // The position travels in scene coordinates, so a point given in chart units is mapped here
    // first.
    void press(const QPointF& chartLocal) {
        engine::PointerEvent e;
        e.target = e.current = chart;
        e.stagePos = chart->mapToScene(chartLocal);
        emit chart->pressed(e);
    }
};

} // namespace

TEST_F(ScoresChart, AppliesValuesScaleGridAndColours) {
    EXPECT_EQ(ys(chart->lineSeries()), scores);
    EXPECT_EQ(ys(chart->dotSeries()), scores);
    EXPECT_EQ(ys(chart->areaSeries()->upperSeries()), scores);
    // The x of a point is its index in the value list, so the dots are evenly spaced whatever the
    // scores are.
    for (int i = 0; i < scores.size(); ++i)
        EXPECT_EQ(chart->lineSeries()->at(i).x(), i);

    // minimum() and maximum() report the scale that was asked for, without the margin the axes
    // add.
    EXPECT_EQ(chart->minimum(), 0);
    EXPECT_EQ(chart->maximum(), 900);
    // The axes reach just beyond, so that the edge dots are not cut.
    EXPECT_LT(chart->axisY()->min(), 0);
    // Any margin below 100 units passes; a wider one would squeeze the curve.
    EXPECT_GT(chart->axisY()->min(), -100);
    EXPECT_GT(chart->axisY()->max(), 900);
    EXPECT_LT(chart->axisY()->max(), 1000);
    EXPECT_LT(chart->axisX()->min(), 0);
    EXPECT_GT(chart->axisX()->max(), 4);
    EXPECT_FALSE(chart->axisX()->isGridLineVisible());
    EXPECT_FALSE(chart->axisY()->isGridLineVisible());
    chart->setGridVisible(true);
    EXPECT_TRUE(chart->axisY()->isGridLineVisible());

    EXPECT_EQ(chart->lineSeries()->pen().color(), QColor("#9BDD40"));
    EXPECT_EQ(chart->dotSeries()->color(), QColor("#9BDD40"));
    // The area fades from the second colour of the pair at the top to the first at the bottom.
    // Comparing rgb() leaves out the alpha, so translucent stops pass too.
    const QGradientStops stops = chart->areaSeries()->brush().gradient()->stops();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops.first().second.rgb(), QColor("#9BDD40").rgb()); // top
    EXPECT_EQ(stops.last().second.rgb(), QColor("#506458").rgb());  // bottom

    EXPECT_EQ(chart->chart()->series().size(), 5); // area, line, extra, dots, touched
    EXPECT_EQ(chart->chart()->geometry(), QRectF(0, 0, 860, 150));
    // One unit in from the far corner there is no dot, yet the chart still takes the hit.
    EXPECT_EQ(chart->hitsOwn(QPointF(859, 149)), true);
}

TEST_F(ScoresChart, ExtraLineSpansTheChartAtItsValueAndUnderTheDots) {
    QLineSeries* extra = chart->extraSeries();
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(extra->count(), 2);
    EXPECT_EQ(extra->at(0), QPointF(chart->axisX()->min(), 537));
    EXPECT_EQ(extra->at(1), QPointF(chart->axisX()->max(), 537));
    EXPECT_EQ(extra->pen().color(), QColor("#9BDD40"));
    EXPECT_EQ(extra->pen().style(), Qt::DashLine);
    const auto series = chart->chart()->series();
    // Series are painted in list order, so the lower index puts the extra line beneath the dots.
    EXPECT_LT(series.indexOf(extra), series.indexOf(chart->dotSeries()));

    // More values: the line still runs the whole width.
    chart->setValues({1, 2, 3, 4, 5, 6, 7});
    // Seven values occupy x = 0 to 6, so the line's end must lie past 6. Its two points sit on the
    // axis limits and have to be moved whenever setValues() changes those limits.
    EXPECT_GT(extra->at(1).x(), 6);
    EXPECT_EQ(extra->at(1).x(), chart->axisX()->max());
    chart->setExtraLine(100, Qt::red, false);
    // A second call restyles the existing series instead of adding another, so the pointer taken
    // above stays usable.
    EXPECT_EQ(chart->extraSeries(), extra);
    EXPECT_EQ(extra->at(0).y(), 100);
    EXPECT_EQ(extra->pen().style(), Qt::SolidLine);

    chart->clearExtraLine();
    EXPECT_FALSE(chart->hasExtraLine());
    EXPECT_EQ(chart->chart()->series().size(), 4);
}

TEST_F(ScoresChart, DotPositionsMatchWhereQtChartsDrawsThem) {
    qApp->processEvents(); // let the chart lay itself out
    for (int i = 0; i < scores.size(); ++i) {
        const QPointF ours = chart->pointPosition(i);
        // Qt Charts answers in the QChart's own coordinates; mapToParent() brings the point into
        // those of the item around it, where pointPosition() works.
        const QPointF theirs = chart->chart()->mapToParent(
            chart->chart()->mapToPosition(QPointF(i, scores[i]), chart->lineSeries()));
        EXPECT_NEAR(ours.x(), theirs.x(), 0.5) << i;
        EXPECT_NEAR(ours.y(), theirs.y(), 0.5) << i;
    }
    // Best score at the top, 0 at the bottom, first and last at the edges.
    const QRectF plot = chart->plotArea();
    EXPECT_DOUBLE_EQ(chart->pointPosition(1).y(), plot.top());
    EXPECT_DOUBLE_EQ(chart->pointPosition(3).y(), plot.bottom());
    EXPECT_DOUBLE_EQ(chart->pointPosition(0).x(), plot.left());
    EXPECT_DOUBLE_EQ(chart->pointPosition(4).x(), plot.right());
    // plotArea() covers the value range itself, so the outermost dots lie on its edges. The margin
    // added by the axes keeps it inside the chart's rectangle.
    EXPECT_TRUE(QRectF(0, 0, 860, 150).contains(plot));
}

TEST_F(ScoresChart, PressingADotMakesItTheTouchedPoint) {
    QSignalSpy spy(chart, &LineChart::pointTouched);
    EXPECT_EQ(chart->touchedPoint(), -1);

    // The offset (6, -8) is 10 units long, so the touch radius has to be at least about that.
    press(chart->pointPosition(2) + QPointF(6, -8)); // a finger lands beside the dot
    EXPECT_EQ(chart->touchedPoint(), 2);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    ASSERT_EQ(chart->touchedSeries()->count(), 1);
    // The touched series holds one point in data coordinates, (index, value), not a position in
    // pixels.
    EXPECT_EQ(chart->touchedSeries()->at(0), QPointF(2, 610));

    // The selection stays once the finger is lifted, until the next press.
    engine::PointerEvent up;
    // This release is far from dot 2. If lifting the finger searched for a dot again, the
    // selection would be lost.
    up.stagePos = chart->mapToScene(QPointF(5, 5));
    emit chart->released(up);
    EXPECT_EQ(chart->touchedPoint(), 2);

    press(chart->pointPosition(4));
    EXPECT_EQ(chart->touchedPoint(), 4);
    EXPECT_EQ(spy.size(), 2);

    // Away from every dot: nothing touched, no signal.
    press(QPointF(430, 75) + QPointF(0, 60));
    EXPECT_EQ(chart->touchedPoint(), -1);
    EXPECT_EQ(chart->touchedSeries()->count(), 0);
    // Clearing the selection is silent: the count stays at the two dots that were hit.
    EXPECT_EQ(spy.size(), 2);
}

TEST_F(ScoresChart, TouchPicksTheNearestDotWithinReach) {
    // Many equal values put the dots close together on one horizontal line, so that a touch can be
    // within reach of two of them.
    chart->setValues({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const QPointF a = chart->pointPosition(10), b = chart->pointPosition(11);
    ASSERT_LT(b.x() - a.x(), 2 * LineChart::kTouchRadius); // reaches overlap
    // At 0.4 of the gap dot 10 is nearer, at 0.6 dot 11 is. Taking the first dot within reach
    // would fail one of the two.
    EXPECT_EQ(chart->pointAt(a + (b - a) * 0.4), 10);
    EXPECT_EQ(chart->pointAt(a + (b - a) * 0.6), 11);
    // One unit beyond the radius misses and one unit inside it hits. Going straight up keeps dot
    // 10 the nearest.
    EXPECT_EQ(chart->pointAt(a + QPointF(0, -LineChart::kTouchRadius - 1)), -1);
    EXPECT_EQ(chart->pointAt(a + QPointF(0, -LineChart::kTouchRadius + 1)), 10);
}

TEST_F(ScoresChart, NewValuesClearTheTouchedPoint) {
    press(chart->pointPosition(1));
    ASSERT_EQ(chart->touchedPoint(), 1);
    // Index 1 exists in the new list too, but it named a dot of the old values and is dropped.
    chart->setValues({5, 6});
    EXPECT_EQ(chart->touchedPoint(), -1);
    EXPECT_EQ(chart->touchedSeries()->count(), 0);
    chart->setValues({});
    // With no values there is no dot to find, and the press must not index into the empty list.
    press(QPointF(430, 75));
    EXPECT_EQ(chart->touchedPoint(), -1);
}

TEST(LineChart, ScaleRangeCases) {
    struct Case {
        const char* what;
        QList<double> values;
        bool autoScale;
        double min, max;
        double expectMin, expectMax;
    };
    // A fixed scale given upside down is swapped, and an automatic one takes the lowest and
    // highest value, so 3, 8, 5 gives 3..8 despite the 0..100 passed in. A scale of zero height
    // grows upwards by 1: 0..0 becomes 0..1 and 7..7 becomes 7..8.
    const Case cases[] = {
        {"fixed", {3, 8, 5}, false, 0, 20, 0, 20},
        {"fixed, given upside down", {3}, false, 20, 0, 0, 20},
        {"all scores 0 with a 0..0 scale", {0, 0, 0}, false, 0, 0, 0, 1},
        {"automatic", {3, 8, 5}, true, 0, 100, 3, 8},
        {"automatic, one repeated value", {7, 7}, true, 0, 0, 7, 8},
        {"automatic, no values", {}, true, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        LineChart chart;
        chart.setSize(300, 100);
        chart.setAutoScale(c.autoScale);
        chart.setRange(c.min, c.max);
        // Here the values come last, the reverse of the fixture's order, so the scale must also be
        // worked out when they arrive.
        chart.setValues(c.values);
        EXPECT_EQ(chart.minimum(), c.expectMin) << c.what;
        EXPECT_EQ(chart.maximum(), c.expectMax) << c.what;
        EXPECT_LT(chart.axisY()->min(), c.expectMin) << c.what;
        EXPECT_GT(chart.axisY()->max(), c.expectMax) << c.what;
        for (int i = 0; i < c.values.size(); ++i) {
            const QPointF p = chart.pointPosition(i);
            // A scale of zero height would divide by zero here and give infinite or NaN positions.
            EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << c.what;
            // The slack of 0.01 absorbs rounding for dots that lie exactly on an edge.
            EXPECT_TRUE(chart.plotArea().adjusted(-0.01, -0.01, 0.01, 0.01).contains(p))
                << c.what << " point " << i;
        }
    }
}

TEST(LineChart, ASingleValueSitsInTheMiddle) {
    LineChart chart;
    chart.setSize(300, 100);
    chart.setAutoScale(false);
    chart.setRange(0, 10);
    chart.setValues({5});
    // A lone value has no index range to be spread over, so it goes to half the width, 300 / 2 =
    // 150. On the scale 0..10 the value 5 lands at half the height, 50.
    EXPECT_DOUBLE_EQ(chart.pointPosition(0).x(), 150);
    EXPECT_DOUBLE_EQ(chart.pointPosition(0).y(), 50);
    EXPECT_EQ(chart.pointPosition(1), QPointF()); // out of range
}
