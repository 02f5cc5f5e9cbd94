// SPDX-License-Identifier: MIT
#pragma once

#include "measure/chartview.h"

#include <QColor>
#include <QLineF>

#include <optional>

class QLineSeries;
class QScatterSeries;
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
  static inline const QColor halfColour{ 200, 100, 0 };
  static inline const QColor quarterColour{ 150, 0, 150 };
  static inline const QColor measuredColour{ 0, 0, 0 };
  static inline const QColor fittedColour{ 0, 150, 150 };

  // Where each read-off lies on the x axis.
  struct Marks
  {
    std::optional<double> steepest;
    std::optional<double> tangent;
    std::optional<double> half;
    std::optional<double> quarter;
  };

  // An empty plot whose x axis runs from 0 to `span`, with only the formula's mark.
  void clear(double span, bool currentAxis, std::optional<double> formulaX);
  void showCurve(const QList<QPointF>& points, const Marks& marks, std::optional<QLineF> tangent);
  // A series' other curves, each in its colour, under the one shown with its marks; an empty
  // list takes them away.
  void showOtherCurves(const QList<QList<QPointF>>& curves, const QList<QColor>& colours);
  // The colour of the curve with the marks: a series' curves each have their own.
  void setCurveColour(const QColor& colour);
  // A bench's measured points over the model's curve fitted to them.
  void showMeasured(const QList<QPointF>& measured, const QList<QPointF>& fitted);

private:
  static void setMark(QLineSeries* line, std::optional<double> x);

  QValueAxis* m_axisX = nullptr;
  QValueAxis* m_axisY = nullptr;
  QLineSeries* m_curve = nullptr;
  QLineSeries* m_tangentLine = nullptr;
  QLineSeries* m_steepestMark = nullptr;
  QLineSeries* m_tangentMark = nullptr;
  QLineSeries* m_formulaMark = nullptr;
  QLineSeries* m_halfMark = nullptr;
  QLineSeries* m_quarterMark = nullptr;
  QLineSeries* m_fitted = nullptr;
  QScatterSeries* m_measured = nullptr;
  QList<QLineSeries*> m_others;
};
