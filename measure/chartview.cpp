// SPDX-License-Identifier: MIT
#include "measure/chartview.h"

#include "measure/spokentext.h"

#include "widgets/hints.h"
#include "widgets/keyboardfocus.h"
#include "widgets/seriescolours.h"

#include <QAccessible>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cmath>

FocusChartView::FocusChartView(QWidget* parent)
  : QChartView(parent)
{
  setFocusPolicy(Qt::StrongFocus);
}

FocusChartView::FocusChartView(QChart* chart, QWidget* parent)
  : QChartView(chart, parent)
{
  setFocusPolicy(Qt::StrongFocus);
}

void FocusChartView::paintEvent(QPaintEvent* event)
{
  QChartView::paintEvent(event);
  if (!hasFocus())
    return;
  QPainter painter(viewport());
  drawFocusFrame(painter, viewport()->rect(), palette());
}

void FocusChartView::focusInEvent(QFocusEvent* event)
{
  QChartView::focusInEvent(event);
  viewport()->update();
}

void FocusChartView::focusOutEvent(QFocusEvent* event)
{
  QChartView::focusOutEvent(event);
  viewport()->update();
}

double tickStep(double span)
{
  const double raw = span / 4.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double nice = fraction < 1.5 ? 1.0 : fraction < 3.5 ? 2.0 : fraction < 7.5 ? 5.0 : 10.0;
  return nice * power;
}

LabChart makeLabChart(const QString& title)
{
  auto* chart = new QChart;
  chart->setTitle(title);
  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setPixelSize(11);
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);
  chart->setTitleBrush(Qt::black);
  chart->legend()->hide();
  chart->setMargins(QMargins(0, 0, 0, 0));
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundPen(Qt::NoPen);
  chart->setPlotAreaBackgroundVisible(false);
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale());

  auto* axisX = new QValueAxis;
  auto* axisY = new QValueAxis;
  for (QValueAxis* axis : { axisX, axisY }) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setLabelFormat(QStringLiteral("%.6g"));
  }
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  return { chart, axisX, axisY };
}

UaChart::UaChart(QWidget* parent)
  : FocusChartView(parent)
{
  const QString title = tr("График Ua(Bкр2)");
  // The title on screen keeps its plain "2", which a voice reads as "два": the name has the power.
  setAccessibleName(spokenText(tr("График Ua от Bкр²")));
  setHint(this, tr("График Ua от Bкр²"));

  const LabChart lab = makeLabChart(title);
  QChart* chart = lab.chart;
  m_axisX = lab.axisX;
  m_axisY = lab.axisY;
  // The grid lines of the value axis run between its labels.
  m_axisY->setGridLineVisible(false);
  m_axisY->setMinorTickCount(1);
  m_axisY->setMinorGridLineVisible(true);
  m_axisX->setGridLineVisible(false);
  setAxisTitles(m_axisX, m_axisY);
  QFont axisFont(QStringLiteral("Arial"));
  axisFont.setPixelSize(10);
  for (QValueAxis* axis : { m_axisX, m_axisY })
    axis->setTitleFont(axisFont);

  const std::array<const char*, MeasurementTable::seriesCount> names{ "RED_SERIES",
                                                                      "GREEN_SERIES",
                                                                      "BLUE_SERIES" };
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    auto* line = new QLineSeries;
    line->setObjectName(QLatin1String(names[i]));
    QPen pen(seriesColours()[i]);
    pen.setWidth(2);
    line->setPen(pen);
    // A line series draws its points as filled discs of 1.5 line widths radius: 3 pixels here.
    line->setPointsVisible(true);
    line->setPointLabelsVisible(false);
    chart->addSeries(line);
    line->attachAxis(m_axisX);
    line->attachAxis(m_axisY);
    m_series[i] = line;
  }

  // The view made a chart of its own and does not free it when given another.
  QChart* made = QChartView::chart();
  setChart(chart);
  delete made;
  setRenderHint(QPainter::Antialiasing);
  setBackgroundBrush(Qt::white);
  setFrameShape(QFrame::NoFrame);
  setContentsMargins(0, 0, 0, 0);
  show(ChartData{});
}

void UaChart::show(const ChartData& data)
{
  for (std::size_t i = 0; i < m_series.size(); ++i)
    m_series[i]->replace(data.series[i]);
  setAxisRange(m_axisX, data.xMax());
  setAxisRange(m_axisY, data.yMax());
  setAccessibleDescription(spokenText(pointsText(data)));
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

QString UaChart::pointsText(const ChartData& data)
{
  // What the picture shows, in words and numbers: a student who cannot see it reads the points,
  // to the six significant digits the chart's own numbers have, not a squaring's binary tail.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  const auto shownValue = [&locale](double value) {
    return locale.toString(value == 0 ? 0.0 : value, 'g', 6);
  };
  QStringList parts{ tr("График Ua от Bкр²") };
  for (std::size_t i = 0; i < data.series.size(); ++i) {
    const QList<QPointF>& points = data.series[i];
    if (points.isEmpty())
      continue;
    QStringList shown;
    for (const QPointF& p : points)
      shown << tr("Bкр² %1 мТл², Ua %2 В").arg(shownValue(p.x()), shownValue(p.y()));
    parts << tr("Ряд %1: %2").arg(i + 1).arg(shown.join(QStringLiteral("; ")));
  }
  return parts.join(QStringLiteral(". "));
}

void UaChart::setAxisTitles(QValueAxis* axisX, QValueAxis* axisY)
{
  axisX->setTitleText(tr("Bкр², мТл²"));
  axisY->setTitleText(tr("Ua, В"));
}

void UaChart::setAxisRange(QValueAxis* axis, double upper)
{
  // Without points above zero an axis of no length cannot be drawn: show 0 to 1 instead.
  const double top = upper > 0.0 ? upper : 1.0;
  const double room = top * markerRoom;
  axis->setTickInterval(tickStep(top));
  axis->setRange(-room, top + room);
}
