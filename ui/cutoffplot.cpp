// SPDX-License-Identifier: MIT
#include "ui/cutoffplot.h"

#include "measure/chartview.h"
#include "widgets/hints.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

// Room beyond both ends of an axis so that markers there are whole, as on the main chart.
constexpr double markerRoom = UaChart::markerRoom;

// The line has no parent; it belongs to the caller until addSeries() hands it to the chart.
QLineSeries* markLine(const QString& name, const QColor& colour, Qt::PenStyle style)
{
  auto* line = new QLineSeries;
  line->setObjectName(name);
  QPen pen(colour);
  pen.setWidth(1);
  pen.setStyle(style);
  line->setPen(pen);
  return line;
}

} // namespace

// Creates all the fixed series once, empty; later calls only replace their points, so the pointers
// stay valid for the life of the chart. Only the curves in m_others come and go.
CutoffPlot::CutoffPlot(QWidget* parent)
  : FocusChartView(parent)
{
  const LabChart lab = makeLabChart(tr("Сбросовая характеристика Ia/I0(B)"));
  QChart* chart = lab.chart;
  m_axisX = lab.axisX;
  m_axisY = lab.axisY;
  m_axisX->setTitleText(tr("B, мТл"));
  m_axisY->setTitleText(QStringLiteral("Ia/I0"));
  for (QValueAxis* axis : { m_axisX, m_axisY })
    axis->setGridLineVisible(false);
  // With the main grid off, only the minor lines of the y axis show; one minor tick puts a line
  // midway between two major ticks.
  m_axisY->setMinorTickCount(1);
  m_axisY->setMinorGridLineVisible(true);
  m_axisY->setTickInterval(0.2);
  m_axisY->setRange(-markerRoom, 1 + markerRoom);

  m_curve = new QLineSeries;
  m_curve->setObjectName(QStringLiteral("CUTOFF_SERIES"));
  QPen pen(curveColour);
  pen.setWidth(2);
  m_curve->setPen(pen);
  m_curve->setPointsVisible(true);
  m_curve->setPointLabelsVisible(false);

  m_tangentLine = markLine(QStringLiteral("TANGENT_SERIES"), tangentColour, Qt::DashLine);
  m_steepestMark = markLine(QStringLiteral("STEEPEST_MARK"), steepestColour, Qt::DashLine);
  m_tangentMark = markLine(QStringLiteral("TANGENT_MARK"), tangentColour, Qt::DashLine);
  m_formulaMark = markLine(QStringLiteral("FORMULA_MARK"), formulaColour, Qt::DotLine);
  m_halfMark = markLine(QStringLiteral("HALF_MARK"), halfColour, Qt::DashDotLine);
  m_quarterMark = markLine(QStringLiteral("QUARTER_MARK"), quarterColour, Qt::DashDotDotLine);
  m_fitted = markLine(QStringLiteral("FIT_SERIES"), fittedColour, Qt::SolidLine);
  // markLine() gives a width of 1, meant for marks; the fitted curve is widened to 2 to match the
  // main curve.
  QPen fittedPen = m_fitted->pen();
  fittedPen.setWidth(2);
  m_fitted->setPen(fittedPen);
  m_measured = new QScatterSeries;
  m_measured->setObjectName(QStringLiteral("MEASURED_SERIES"));
  m_measured->setColor(measuredColour);
  m_measured->setBorderColor(measuredColour);
  m_measured->setMarkerSize(7);

  // Among these, a series added later is drawn over the earlier ones, so the measured points come
  // last and no curve here hides them. Each must be in the chart before attachAxis(), which fails
  // for a series the chart does not know.
  for (QXYSeries* line : std::initializer_list<QXYSeries*>{ m_formulaMark,
                                                            m_halfMark,
                                                            m_quarterMark,
                                                            m_tangentLine,
                                                            m_tangentMark,
                                                            m_steepestMark,
                                                            m_curve,
                                                            m_fitted,
                                                            m_measured }) {
    chart->addSeries(line);
    line->attachAxis(m_axisX);
    line->attachAxis(m_axisY);
  }

  // The view made a chart of its own and does not free it when given another.
  QChart* made = QChartView::chart();
  // The old chart's pointer has to be fetched before setChart(), after which chart() returns the
  // new one, and deleted only after it, when the view no longer uses it.
  setChart(chart);
  delete made;
  setObjectName(QStringLiteral("C_CUTOFF_CHART"));
  setAccessibleName(chart->title());
  setHint(this,
          tr("Сбросовая характеристика|Доля электронов, долетающих до "
             "анода, в зависимости от индукции B"));
  setRenderHint(QPainter::Antialiasing);
  setBackgroundBrush(Qt::white);
  setFrameShape(QFrame::NoFrame);
  setMinimumSize(360, 320);
}

// Sets the x axis for what is drawn next, so it comes before showCurve() and showOtherCurves().
// The curves in m_others stay; an empty list to showOtherCurves() removes them. The formula's mark
// is missing from the list because setMark() below either moves or empties it.
void CutoffPlot::clear(double span, bool currentAxis, std::optional<double> formulaX)
{
  for (QXYSeries* line : std::initializer_list<QXYSeries*>{ m_curve,
                                                            m_tangentLine,
                                                            m_steepestMark,
                                                            m_tangentMark,
                                                            m_halfMark,
                                                            m_quarterMark,
                                                            m_fitted,
                                                            m_measured })
    line->clear();
  m_axisX->setTitleText(currentAxis ? tr("I, А") : tr("B, мТл"));
  m_axisX->setTickInterval(tickStep(span));
  // The margins are a share of the span: were markerRoom 0.05, a span of 20 would give −1 to 21.
  // The span must be positive, or the range collapses or turns round.
  m_axisX->setRange(-span * markerRoom, span * (1 + markerRoom));
  setMark(m_formulaMark, formulaX);
}

// Leaves the axes alone, so points beyond the range set earlier are cut off. A read-off or tangent
// that is absent empties its line, so that none remains from the previous curve.
void CutoffPlot::showCurve(const QList<QPointF>& points,
                           const Marks& marks,
                           std::optional<QLineF> tangent)
{
  m_curve->replace(points);
  setMark(m_steepestMark, marks.steepest);
  setMark(m_tangentMark, marks.tangent);
  setMark(m_halfMark, marks.half);
  setMark(m_quarterMark, marks.quarter);
  if (tangent)
    m_tangentLine->replace({ tangent->p1(), tangent->p2() });
  else
    m_tangentLine->clear();
}

void CutoffPlot::showMeasured(const QList<QPointF>& measured, const QList<QPointF>& fitted)
{
  m_measured->replace(measured);
  m_fitted->replace(fitted);
}

// The mark spans the values 0 to 1 of Ia/I0, not the full height of the axis, which has margins
// beyond both.
void CutoffPlot::setMark(QLineSeries* line, std::optional<double> x)
{
  if (x)
    line->replace({ QPointF(*x, 0.0), QPointF(*x, 1.0) });
  else
    line->clear();
}

// Replaces the whole set on each call. It can widen the x axis but not narrow it, so calling
// clear() afterwards undoes the widening.
void CutoffPlot::showOtherCurves(const QList<QList<QPointF>>& curves, const QList<QColor>& colours)
{
  QChart* plot = chart();
  // removeSeries() gives ownership back to the caller, hence the delete. The list must then be
  // emptied, as its pointers are dangling.
  for (QLineSeries* line : std::as_const(m_others)) {
    plot->removeSeries(line);
    delete line;
  }
  m_others.clear();
  for (qsizetype i = 0; i < curves.size(); ++i) {
    auto* line = new QLineSeries;
    line->setObjectName(QStringLiteral("SERIES_CURVE_%1").arg(i));
    // A curve without a colour in the list takes curveColour; the width of 1.5 keeps these thinner
    // than the main curve.
    line->setPen(QPen(colours.value(i, curveColour), 1.5));
    // Only the last point is compared with the axis, so points must come in ascending x. With a
    // maximum of 21, a curve ending at 30 moves it to 30, and one ending at 25 then changes
    // nothing.
    line->replace(curves[i]);
    // A higher voltage's curve reaches farther along B.
    if (!curves[i].isEmpty() && curves[i].last().x() > m_axisX->max())
      m_axisX->setMax(curves[i].last().x());
    plot->addSeries(line);
    line->attachAxis(m_axisX);
    line->attachAxis(m_axisY);
    m_others.append(line);
  }
  // The legend lists only the marks and the curve, as before.
  for (QLegendMarker* marker : plot->legend()->markers())
    if (m_others.contains(qobject_cast<QLineSeries*>(marker->series())))
      marker->setVisible(false);
}

// pen() returns a copy, so it is changed and set back; this keeps the width of 2.
void CutoffPlot::setCurveColour(const QColor& colour)
{
  QPen pen = m_curve->pen();
  pen.setColor(colour);
  m_curve->setPen(pen);
}
