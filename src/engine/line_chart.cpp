/*
 * Draws a list of numbers as a line with a filled area, dots and one highlighted point, using Qt
 * Charts inside a scene node, and turns presses into point indices. New values, a new size or a
 * new scale setting all lead to applyRange, which works out the data range and sets the axes from
 * it. pointPosition does the same mapping by hand in local pixels, so hit testing matches the
 * drawn dots only while both use the same range and the same inset. Colours take a separate path
 * through applyColors and leave the geometry alone.
 */
#include "engine/line_chart.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLinearGradient>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The chart's own colours, used until a caller sets its own.
const QColor kDefaultLow(0x26, 0x2E, 0x48);
const QColor kDefaultHigh(0x61, 0x6C, 0x8E);
const QColor kDefaultLine(0xCF, 0xD2, 0xDC);
const QColor kDefaultDot(0xFF, 0xFF, 0xFF);

constexpr double kLineWidth = 3;
constexpr double kTouchedSize = 18;
// Room around the data for a dot drawn on its edge.
constexpr double kInset = kTouchedSize / 2 + 2;

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(float(a));
    return c;
}
} // namespace

LineChart::LineChart(const QString& name, Clip* parent)
    : Clip(name, parent), low_(kDefaultLow), high_(kDefaultHigh), line_(kDefaultLine), dot_(kDefaultDot) {
    // The parent item owns the chart, and the axes and line series below take the chart as parent,
    // so nothing here needs a delete in a destructor.
    chart_ = new QChart();
    chart_->setParentItem(this);
    // The stage hands presses to this node; the chart itself must not take them.
    chart_->setAcceptedMouseButtons(Qt::NoButton);
    chart_->setAcceptHoverEvents(false);
    chart_->setAnimationOptions(QChart::NoAnimation); // it would run on real timers
    chart_->legend()->hide();
    chart_->setBackgroundVisible(false);
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->setMargins(QMargins(0, 0, 0, 0));
    chart_->setBackgroundRoundness(0);
    if (chart_->layout()) chart_->layout()->setContentsMargins(0, 0, 0, 0);

    axisX_ = new QValueAxis(chart_);
    axisY_ = new QValueAxis(chart_);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        // The page writes its own scale labels next to the chart.
        axis->setLabelsVisible(false);
        axis->setLineVisible(false);
        axis->setMinorGridLineVisible(false);
        axis->setTitleVisible(false);
    }
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);

    areaUpper_ = new QLineSeries(chart_);
    // With no lower series given, the fill runs from the values down to the bottom of the plot.
    // The upper series is only the boundary of the area and is not added to the chart itself.
    areaSeries_ = new QAreaSeries(areaUpper_);
    lineSeries_ = new QLineSeries(chart_);
    dotSeries_ = new QScatterSeries(chart_);
    touchedSeries_ = new QScatterSeries(chart_);
    dotSeries_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    dotSeries_->setMarkerSize(kDotSize);
    touchedSeries_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    touchedSeries_->setMarkerSize(kTouchedSize);
    // The order of adding is the drawing order: area at the back, touched marker on top. A series
    // must belong to the chart before an axis can be attached to it.
    for (QAbstractSeries* s :
         std::initializer_list<QAbstractSeries*>{areaSeries_, lineSeries_, dotSeries_, touchedSeries_}) {
        chart_->addSeries(s);
        s->attachAxis(axisX_);
        s->attachAxis(axisY_);
    }

    connect(this, &Clip::pressed, this, [this](const PointerEvent& e) { touchAt(mapFromScene(e.stagePos)); });

    // These calls use the axes and every series made above, so they stay at the end of the
    // constructor.
    setGridVisible(false);
    applyColors();
    refillSeries();
    applyGeometry();
}

void LineChart::setValues(const QList<double>& values) {
    values_ = values;
    // The old index could point at a different value in the new list, or past its end.
    touched_ = -1;
    refillSeries();
}

void LineChart::setSize(double width, double height) {
    size_ = QSizeF(std::max(0.0, width), std::max(0.0, height));
    applyGeometry();
}

void LineChart::applyGeometry() {
    const QRectF r(QPointF(0, 0), size_);
    // setGeometry keeps within the minimum and maximum size, so both are pinned to the wanted size
    // first.
    chart_->setMinimumSize(size_);
    chart_->setMaximumSize(size_);
    chart_->setGeometry(r);
    chart_->setPlotArea(r);
    setHitArea(r);
    applyRange();
}

// The rectangle the data spans, 11 pixels in from each edge. A side is held at 1 or more because
// applyRange divides by it: a width of 20 would give -2 and becomes 1.
QRectF LineChart::plotArea() const {
    QRectF r(QPointF(0, 0), size_);
    r.adjust(kInset, kInset, -kInset, -kInset);
    if (r.width() < 1) r.setWidth(1);
    if (r.height() < 1) r.setHeight(1);
    return r;
}

void LineChart::setGridVisible(bool on) {
    grid_ = on;
    for (QValueAxis* axis : {axisX_, axisY_})
        axis->setGridLineVisible(on);
    applyColors();
}

void LineChart::setAutoScale(bool on) {
    autoScale_ = on;
    applyRange();
}

// The bounds are stored even while auto scale is on and take effect once it is turned off. They
// may come in either order, as applyRange sorts them.
void LineChart::setRange(double minimum, double maximum) {
    fixedMin_ = minimum;
    fixedMax_ = maximum;
    applyRange();
}

void LineChart::applyRange() {
    if (autoScale_ && !values_.isEmpty()) {
        auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
        yMin_ = *lo;
        yMax_ = *hi;
    } else if (autoScale_) {
        yMin_ = 0;
        yMax_ = 1;
    } else {
        yMin_ = std::min(fixedMin_, fixedMax_);
        yMax_ = std::max(fixedMin_, fixedMax_);
    }
    // Equal values leave no height to scale by: 5, 5, 5 gets the range 5 to 6, which puts the line
    // at the bottom.
    if (!(yMax_ > yMin_)) yMax_ = yMin_ + 1;

    // One value sits in the middle; several span the whole width.
    const int n = int(values_.size());
    xMin_ = n <= 1 ? -1 : 0;
    xMax_ = n <= 1 ? 1 : n - 1;
    // Qt Charts clips the series to its plot area: the axes reach a margin
    // beyond the data so that dots on the edges are drawn whole.
    const QRectF inner = plotArea();
    // Converts the inset from pixels to data units. With a width of 222 and five values, the inner
    // width is 200 and the pad is 11 * 4 / 200 = 0.22, so the axis runs from -0.22 to 4.22 and
    // index 0 lands 11 pixels from the left.
    const double padX = kInset * (xMax_ - xMin_) / inner.width();
    const double padY = kInset * (yMax_ - yMin_) / inner.height();
    axisX_->setRange(xMin_ - padX, xMax_ + padX);
    axisY_->setRange(yMin_ - padY, yMax_ + padY);
    if (extraSeries_)
        extraSeries_->replace({QPointF(axisX_->min(), extraValue_), QPointF(axisX_->max(), extraValue_)});
    update();
    treeChanged(); // the axes and series may now reach elsewhere
}

void LineChart::refillSeries() {
    QList<QPointF> pts;
    pts.reserve(values_.size());
    for (int i = 0; i < values_.size(); ++i)
        pts.append(QPointF(i, values_[i]));
    areaUpper_->replace(pts);
    lineSeries_->replace(pts);
    dotSeries_->replace(pts);
    applyRange();
    refreshTouched();
}

void LineChart::setColorPair(const QColor& low, const QColor& high) {
    low_ = low;
    high_ = high;
    applyColors();
}

void LineChart::setLineColor(const QColor& c) {
    line_ = c;
    applyColors();
}

void LineChart::setDotColor(const QColor& c) {
    dot_ = c;
    applyColors();
}

void LineChart::applyColors() {
    // Coordinates from 0 to 1 relative to the filled shape, so the gradient follows it at any
    // size, with the high colour at the top.
    QLinearGradient fill(0, 0, 0, 1);
    fill.setCoordinateMode(QGradient::ObjectBoundingMode);
    fill.setColorAt(0, withAlpha(high_, 0.55));
    fill.setColorAt(1, withAlpha(low_, 0.25));
    areaSeries_->setBrush(fill);
    areaSeries_->setPen(Qt::NoPen);

    QPen pen(line_, kLineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    lineSeries_->setPen(pen);

    dotSeries_->setColor(dot_);
    dotSeries_->setBorderColor(dot_);
    touchedSeries_->setColor(Qt::white);
    touchedSeries_->setBorderColor(dot_);
    touchedSeries_->setPen(QPen(dot_, 3));

    const QColor gridColor = withAlpha(high_, 0.35);
    for (QValueAxis* axis : {axisX_, axisY_})
        axis->setGridLineColor(gridColor);
}

// The value takes no part in the range, so it does not stretch the axes. Later calls reuse the
// series and change only its pen and position.
void LineChart::setExtraLine(double value, const QColor& color, bool dashed) {
    extraValue_ = value;
    extraColor_ = color;
    extraDashed_ = dashed;
    if (!extraSeries_) {
        extraSeries_ = new QLineSeries(chart_);
        // Drawn under the dots so that it never hides a touchable point.
        chart_->removeSeries(dotSeries_);
        // Removing a series hands it back to the caller without deleting it, and drops its axes,
        // which is why the loop attaches them again.
        chart_->removeSeries(touchedSeries_);
        for (QAbstractSeries* s :
             std::initializer_list<QAbstractSeries*>{extraSeries_, dotSeries_, touchedSeries_}) {
            chart_->addSeries(s);
            s->attachAxis(axisX_);
            s->attachAxis(axisY_);
        }
    }
    QPen pen(color, 2);
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    extraSeries_->setPen(pen);
    applyRange();
}

void LineChart::clearExtraLine() {
    if (!extraSeries_) return;
    chart_->removeSeries(extraSeries_);
    // The chart gave up ownership on removal, so the series is deleted here. The null pointer
    // makes applyRange skip it and lets setExtraLine build a new one.
    delete extraSeries_;
    extraSeries_ = nullptr;
}

// Local pixel position of a value, with y growing downwards. At 222 by 122 with values 10, 20, 30
// and auto scale, index 1 gives fx = fy = 0.5 and the point (111, 61). A bad index gives (0, 0),
// which is also a real position, so check the index first.
QPointF LineChart::pointPosition(int index) const {
    if (index < 0 || index >= values_.size()) return QPointF();
    const QRectF plot = plotArea();
    const double fx = (index - xMin_) / (xMax_ - xMin_);
    const double fy = (values_[index] - yMin_) / (yMax_ - yMin_);
    return QPointF(plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height());
}

int LineChart::pointAt(const QPointF& local) const {
    int best = -1;
    double bestDist = kTouchRadius;
    for (int i = 0; i < values_.size(); ++i) {
        const QPointF d = pointPosition(i) - local;
        const double dist = std::hypot(d.x(), d.y());
        // Shrinking the limit to each hit leaves the nearest point; at equal distance the later
        // index wins. With nothing within the radius the result stays -1.
        if (dist <= bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}

// A press away from every point clears the highlight and emits nothing. The marker is updated
// before the signal, so receivers see the new state.
void LineChart::touchAt(const QPointF& local) {
    touched_ = pointAt(local);
    refreshTouched();
    if (touched_ >= 0) emit pointTouched(touched_);
}

void LineChart::clearTouchedPoint() {
    touched_ = -1;
    refreshTouched();
}

void LineChart::refreshTouched() {
    if (touched_ >= 0 && touched_ < values_.size())
        touchedSeries_->replace({QPointF(touched_, values_[touched_])});
    else
        touchedSeries_->clear();
}

} // namespace engine
