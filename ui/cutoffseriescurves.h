// SPDX-License-Identifier: MIT
#pragma once

#include "model/cutoff.h"

#include <QColor>

#include <utility>
#include <vector>

// The curves of a series of sweeps, one per voltage, each in a colour of its own, so that the
// cut-off window can draw them all and mark the read-offs of the one selected. The first colour
// is a lone sweep's.
class CutoffSeriesCurves
{
public:
  void clear() { m_curves.clear(); }
  // A voltage swept again replaces its curve and keeps its colour.
  void set(double Ua, CutoffCurve curve);
  const CutoffCurve* find(double Ua) const;
  QColor colour(double Ua) const;
  std::vector<double> voltages() const;

private:
  std::vector<std::pair<double, CutoffCurve>> m_curves;
};
