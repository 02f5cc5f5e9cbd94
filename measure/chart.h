// SPDX-License-Identifier: MIT
#pragma once

#include "measure/numbertext.h"
#include "measure/table.h"

#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

// The three series of the Ua-versus-B² chart as a build leaves them.
struct ChartData
{
  // Points of table series 1, 2, 3 (red, green, blue), ascending in x; points with equal x keep
  // the order in which they were added.
  std::array<QList<QPointF>, MeasurementTable::seriesCount> series;
  // Rc of each plotted series as its cell holds it (mm); empty for a series not plotted.
  std::array<QString, MeasurementTable::seriesCount> rc;
  // Slope k of each plotted series' line Ua = k·Bкр² through the origin, fitted to its points by
  // least squares, V/mT²; nothing when every Bкр of the series is zero.
  std::array<std::optional<double>, MeasurementTable::seriesCount> slope;
  // Message of the conversion that stopped the build; the series built before it are kept.
  std::optional<QString> error;

  // Upper ends of the axes: the largest x and the largest y of all points, 0 without points.
  double xMax() const;
  double yMax() const;
  bool isEmpty() const;
};

// Adds `point` after every point whose x is not greater than its own.
void insertByX(QList<QPointF>& points, QPointF point);

// Reads every complete series of `table` and turns its (B, Ua) pairs into points (B², Ua), with
// its Rc and fitted slope. Stops at the first text that cannot be converted.
ChartData buildChart(const MeasurementTable& table, const QLocale& locale);
