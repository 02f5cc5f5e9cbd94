// SPDX-License-Identifier: MIT
#include "measure/chart.h"

#include "measure/analysis.h"

#include <algorithm>
#include <cmath>

namespace {

QString notANumberMessage(const QString& text)
{
  return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// A value of the (B, Ua) buffer, which holds single-precision numbers. A number beyond that
// range would plot as infinity, so it counts as unreadable.
std::optional<float> readSingle(const QString& text, const QLocale& locale)
{
  // Empty when textToFloat cannot read the text; buildChart then stops with the text quoted in its
  // message.
  const std::optional<double> value = textToFloat(text, locale);
  if (!value)
    return std::nullopt;
  // The range check has to follow the narrowing: 1e39 is finite as a double but becomes infinity
  // as a float.
  const float single = static_cast<float>(*value);
  if (std::isinf(single))
    return std::nullopt;
  return single;
}

} // namespace

double ChartData::xMax() const
{
  double result = 0.0;
  bool any = false;
  for (const auto& points : series)
    for (const QPointF& p : points) {
      result = any ? std::max(result, p.x()) : p.x();
      any = true;
    }
  return result;
}

double ChartData::yMax() const
{
  double result = 0.0;
  // Lets the first point replace the initial 0, so values of -3 and -1 give -1 rather than 0.
  bool any = false;
  for (const auto& points : series)
    for (const QPointF& p : points) {
      result = any ? std::max(result, p.y()) : p.y();
      any = true;
    }
  return result;
}

bool ChartData::isEmpty() const
{
  return std::all_of(series.begin(), series.end(), [](const auto& s) { return s.isEmpty(); });
}

void insertByX(QList<QPointF>& points, QPointF point)
{
  // Needs `points` already ascending in x. Adding x = 4 to 1, 4, 9 puts it just before the 9.
  const auto at = std::upper_bound(
    points.begin(), points.end(), point, [](QPointF a, QPointF b) { return a.x() < b.x(); });
  points.insert(at, point);
}

ChartData buildChart(const MeasurementTable& table, const QLocale& locale)
{
  ChartData data;
  for (int series = 1; series <= MeasurementTable::seriesCount; ++series) {
    struct Pair
    {
      float b;
      float ua;
    };
    std::array<Pair, MeasurementTable::measurementCount> buffer{};
    int read = 0;
    for (int measurement = 1; measurement <= MeasurementTable::measurementCount; ++measurement) {
      const QString bText = table.mainCells.text(MeasurementTable::bCell(series, measurement));
      const QString uaText = table.mainCells.text(MeasurementTable::uaCell(series, measurement));
      // A blank cell ends this series only. Later pairs in it are not converted, so bad text there
      // raises no error.
      if (bText.isEmpty() || uaText.isEmpty())
        break;
      const std::optional<float> b = readSingle(bText, locale);
      if (!b) {
        data.error = notANumberMessage(bText);
        return data;
      }
      const std::optional<float> ua = readSingle(uaText, locale);
      if (!ua) {
        data.error = notANumberMessage(uaText);
        return data;
      }
      buffer[measurement - 1] = { *b, *ua };
      ++read;
    }
    // Checked after the conversions, so an unreadable number stops the build even in a series
    // without Rc. Cell 1 of raCells is required by every series.
    if (read < MeasurementTable::measurementCount || table.rcCells.isEmpty(series) ||
        table.raCells.isEmpty(1))
      continue;
    auto& points = data.series[series - 1];
    std::vector<double> x;
    std::vector<double> y;
    for (const Pair& pair : buffer) {
      // Widened before squaring: 1e20 squared is 1e40, which overflows a float but fits a double.
      const double b = pair.b;
      insertByX(points, QPointF(b * b, double(pair.ua)));
      x.push_back(b * b);
      y.push_back(pair.ua);
    }
    data.rc[series - 1] = table.rcCells.text(series);
    // Without a fit the slope stays empty, while the points and Rc are kept.
    if (const std::optional<OriginFit> fit = fitThroughOrigin(x, y))
      data.slope[series - 1] = fit->slope;
  }
  return data;
}
