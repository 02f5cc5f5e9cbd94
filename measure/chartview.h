// SPDX-License-Identifier: MIT
#pragma once

#include "measure/chart.h"

#include <QChartView>

#include <array>

class QChart;
class QLineSeries;
class QValueAxis;

// A chart view a keyboard user reaches with Tab, where a screen reader reads its name and
// description; framed while it has the focus, as every other control is.
class FocusChartView : public QChartView
{
public:
  explicit FocusChartView(QWidget* parent = nullptr);
  explicit FocusChartView(QChart* chart, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A chart in the lab's style: bold 11-pixel Arial title, white, no legend, no margins, numbers
// in the user's locale, and two value axes ticked from 0 (added to the chart, returned).
struct LabChart
{
  QChart* chart;
  QValueAxis* axisX;
  QValueAxis* axisY;
};
LabChart makeLabChart(const QString& title);

// A tick step of 1, 2 or 5 times a power of ten that cuts `span` into about four parts, few
// enough for the labels to fit side by side on a small chart.
double tickStep(double span);

// The chart of Ua against Bкр²: one line per table series, red, green and blue, both axes from 0
// to the largest value plotted, titled with their quantities and units.
class UaChart : public FocusChartView
{
  Q_OBJECT
public:
  explicit UaChart(QWidget* parent = nullptr);

  using FocusChartView::show;
  // Replaces what the chart shows with the series of a build.
  void show(const ChartData& data);

  // The series of table series 1, 2, 3 and the two axes, for inspection.
  QLineSeries* series(int index) const { return m_series.at(index); }
  QValueAxis* axisX() const { return m_axisX; }
  QValueAxis* axisY() const { return m_axisY; }

  // The room left beyond both ends of an axis so that markers there are whole, as a share of
  // the axis length.
  static constexpr double markerRoom = 0.03;

  // The points of a build in words, for screen readers: the chart's accessible description.
  static QString pointsText(const ChartData& data);

  // "Bкр², мТл²" and "Ua, В".
  static void setAxisTitles(QValueAxis* axisX, QValueAxis* axisY);
  // From 0 to `upper` (1 when there is nothing above 0), with room for the markers at both ends.
  static void setAxisRange(QValueAxis* axis, double upper);

private:
  std::array<QLineSeries*, MeasurementTable::seriesCount> m_series{};
  QValueAxis* m_axisX = nullptr;
  QValueAxis* m_axisY = nullptr;
};
