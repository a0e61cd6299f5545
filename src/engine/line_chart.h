#pragma once

#include "engine/clip.h"

#include <QColor>
#include <QList>
#include <QSizeF>

class QAreaSeries;
class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace engine {

// A line chart of a list of values on the display tree: a Qt Charts QChart
// lives inside this node, laid out over width x height from the node's origin.
// The area under the line is shaded with the colour pair (first colour at the
// bottom, second at the top); each value has a dot; an optional horizontal
// reference line (the average of the scores page). A press near a dot makes
// it the touched point, which stays until the next press on the chart.
class LineChart : public Clip {
    Q_OBJECT
  public:
    explicit LineChart(const QString& name = {}, Clip* parent = nullptr);

    void setValues(const QList<double>& values);
    QList<double> values() const { return values_; }

    void setSize(double width, double height);
    QSizeF size() const { return size_; }

    void setGridVisible(bool on);
    bool gridVisible() const { return grid_; }

    // With automatic scaling the values span the plot area's height; without
    // it, the fixed range does. A range of zero height (all scores 0) is
    // widened by 1 upward. The axes themselves reach a little beyond.
    void setAutoScale(bool on);
    bool autoScale() const { return autoScale_; }
    void setRange(double minimum, double maximum);
    double minimum() const { return yMin_; } // the range in effect
    double maximum() const { return yMax_; }

    void setColorPair(const QColor& low, const QColor& high);
    QColor colorLow() const { return low_; }
    QColor colorHigh() const { return high_; }
    void setLineColor(const QColor& c);
    QColor lineColor() const { return line_; }
    void setDotColor(const QColor& c);
    QColor dotColor() const { return dot_; }

    // A horizontal line across the chart at `value`, dashed when asked.
    void setExtraLine(double value, const QColor& color, bool dashed);
    void clearExtraLine();
    bool hasExtraLine() const { return extraSeries_ != nullptr; }
    double extraLineValue() const { return extraValue_; }

    // Index (from 0) of the dot last pressed; -1 when none.
    int touchedPoint() const { return touched_; }
    void clearTouchedPoint();
    // Handles a press at a point in this node's units, as the pressed signal does.
    void touchAt(const QPointF& local);
    // The dot within touch reach of `local` (the nearest one), or -1.
    int pointAt(const QPointF& local) const;
    // Where dot i is drawn, in this node's units.
    QPointF pointPosition(int index) const;
    // The rectangle the values span (minimum at its bottom, maximum at its
    // top), inset from the node's size so that edge dots are drawn whole.
    QRectF plotArea() const;

    QChart* chart() const { return chart_; }
    QLineSeries* lineSeries() const { return lineSeries_; }
    QScatterSeries* dotSeries() const { return dotSeries_; }
    QScatterSeries* touchedSeries() const { return touchedSeries_; }
    QAreaSeries* areaSeries() const { return areaSeries_; }
    QLineSeries* extraSeries() const { return extraSeries_; }
    QValueAxis* axisX() const { return axisX_; }
    QValueAxis* axisY() const { return axisY_; }

    static constexpr double kDotSize = 10;
    static constexpr double kTouchRadius = 24; // a fingertip, in chart units

  signals:
    void pointTouched(int index);

  private:
    void applyGeometry();
    void applyRange();
    void applyColors();
    void refillSeries();
    void refreshTouched();

    QChart* chart_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    QLineSeries* areaUpper_ = nullptr;
    QAreaSeries* areaSeries_ = nullptr;
    QLineSeries* lineSeries_ = nullptr;
    QScatterSeries* dotSeries_ = nullptr;
    QScatterSeries* touchedSeries_ = nullptr;
    QLineSeries* extraSeries_ = nullptr;

    QList<double> values_;
    QSizeF size_{400, 150};
    bool grid_ = false;
    bool autoScale_ = true;
    double fixedMin_ = 0, fixedMax_ = 1;
    double yMin_ = 0, yMax_ = 1;
    double xMin_ = -1, xMax_ = 1;
    QColor low_, high_, line_, dot_;
    double extraValue_ = 0;
    QColor extraColor_;
    bool extraDashed_ = false;
    int touched_ = -1;
};

} // namespace engine
