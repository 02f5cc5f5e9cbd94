// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"

#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

// The number in a cell text, read the way the run-time library reads floating-point text:
// blanks, an optional sign, digits with at most one decimal separator of `locale` (at least one
// digit in all), an optional exponent, blanks. No group separators. Nothing when the text is not
// such a number or its value lies beyond the double range.
std::optional<double> textToFloat(const QString& text, const QLocale& locale);

// The three series of the Ua-versus-B² chart as a build leaves them.
struct ChartData
{
  // Points of table series 1, 2, 3 (red, green, blue), ascending in x; points with equal x keep
  // the order in which they were added.
  std::array<QList<QPointF>, MeasurementTable::seriesCount> series;
  // Message of the conversion that stopped the build; the series built before it are kept.
  std::optional<QString> error;

  // Upper ends of the axes: the largest x and the largest y of all points, 0 without points.
  double xMax() const;
  double yMax() const;
  bool isEmpty() const;
};

// Adds `point` after every point whose x is not greater than its own.
void insertByX(QList<QPointF>& points, QPointF point);

// Reads every complete series of `table` and turns its (B, Ua) pairs into points (B², Ua).
// Stops at the first text that cannot be converted.
ChartData buildChart(const MeasurementTable& table, const QLocale& locale);
