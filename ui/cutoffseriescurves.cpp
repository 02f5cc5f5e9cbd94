// SPDX-License-Identifier: MIT
#include "ui/cutoffseriescurves.h"

#include "ui/cutoffplot.h"

#include <array>

namespace {

// Apart from one another and from the read-offs' red, green, orange and purple.
const std::array<QColor, 8> palette{ CutoffPlot::curveColour, QColor(0, 150, 200),
                                     QColor(160, 80, 0),      QColor(0, 110, 60),
                                     QColor(200, 0, 120),     QColor(90, 90, 0),
                                     QColor(0, 0, 120),       QColor(120, 60, 160) };

} // namespace

// Voltages are compared exactly, so a repeated sweep must pass the identical double; otherwise it
// is added as a new curve.
void CutoffSeriesCurves::set(double Ua, CutoffCurve curve)
{
  for (auto& [voltage, known] : m_curves)
    if (voltage == Ua) {
      known = std::move(curve);
      return;
    }
  m_curves.emplace_back(Ua, std::move(curve));
}

// The pointer is good only until clear() or a set() that adds a voltage, which may move the
// vector's storage.
const CutoffCurve* CutoffSeriesCurves::find(double Ua) const
{
  for (const auto& [voltage, curve] : m_curves)
    if (voltage == Ua)
      return &curve;
  return nullptr;
}

QColor CutoffSeriesCurves::colour(double Ua) const
{
  // The colour follows the order of arrival and repeats after eight: the ninth curve, index 8,
  // gets the first colour again.
  for (std::size_t i = 0; i < m_curves.size(); ++i)
    if (m_curves[i].first == Ua)
      return palette[i % palette.size()];
  return CutoffPlot::curveColour;
}

// In order of first arrival, not sorted.
std::vector<double> CutoffSeriesCurves::voltages() const
{
  std::vector<double> result;
  for (const auto& entry : m_curves)
    result.push_back(entry.first);
  return result;
}
