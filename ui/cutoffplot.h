// SPDX-License-Identifier: MIT
#pragma once

#include "measure/chartview.h"

#include <QColor>
#include <QLineF>

#include <optional>

class QLineSeries;
class QValueAxis;

// The cut-off curve Ia/I0 against B (or the coil's current) with the read-offs marked: the
// steepest point, the tangent and where it meets the plateau, and the formula's value. It is
// given values already in the unit its x axis shows.
class CutoffPlot : public FocusChartView
{
  Q_OBJECT
public:
  explicit CutoffPlot(QWidget* parent = nullptr);

  // The colours of the curve and of each read-off; the window's texts use them too.
  static inline const QColor curveColour{ 0, 0, 255 };
  static inline const QColor steepestColour{ 255, 0, 0 };
  static inline const QColor tangentColour{ 0, 128, 0 };
  static inline const QColor formulaColour{ 96, 96, 96 };

  // An empty plot whose x axis runs from 0 to `span`, with only the formula's mark.
  void clear(double span, bool currentAxis, std::optional<double> formulaX);
  void showCurve(const QList<QPointF>& points,
                 std::optional<double> steepestX,
                 std::optional<double> tangentX,
                 std::optional<QLineF> tangent);

private:
  static void setMark(QLineSeries* line, std::optional<double> x);

  QValueAxis* m_axisX = nullptr;
  QValueAxis* m_axisY = nullptr;
  QLineSeries* m_curve = nullptr;
  QLineSeries* m_tangentLine = nullptr;
  QLineSeries* m_steepestMark = nullptr;
  QLineSeries* m_tangentMark = nullptr;
  QLineSeries* m_formulaMark = nullptr;
};
