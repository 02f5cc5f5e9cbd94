// SPDX-License-Identifier: MIT
#include "measure/chartpicture.h"

#include "measure/chart.h"
#include "measure/chartview.h"
#include "widgets/seriescolours.h"

#include <QChart>
#include <QCoreApplication>
#include <QFont>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

struct ChartPicture
{
  Q_DECLARE_TR_FUNCTIONS(ChartPicture)
};

// Texts grow with the picture: the widget's 11 pixels would be specks on a page.
QFont pictureFont(QFont font, QSize size, bool bold)
{
  font.setPixelSize(size.height() / 36);
  font.setBold(bold);
  return font;
}

void setAxisFonts(QValueAxis* axis, const QFont& font)
{
  axis->setTitleFont(font);
  axis->setLabelsFont(font);
}

QImage grabbed(QChartView& view, QSize size)
{
  view.setContentsMargins(0, 0, 0, 0);
  view.resize(size);
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage chartPicture(const ChartData& data, QSize size)
{
  // A chart of its own, so that the one on screen keeps its size and looks.
  UaChart picture;
  picture.show(data);
  QChart* chart = picture.chart();
  chart->setTitleFont(pictureFont(chart->titleFont(), size, true));
  const QFont axisFont = pictureFont(chart->titleFont(), size, false);
  setAxisFonts(picture.axisX(), axisFont);
  setAxisFonts(picture.axisY(), axisFont);
  return grabbed(picture, size);
}

std::unique_ptr<QChart> reportChart(const ChartData& data, QSize size)
{
  const LabChart lab = makeLabChart(QString());
  QChart* chart = lab.chart;
  UaChart::setAxisTitles(lab.axisX, lab.axisY);
  const QFont font = pictureFont(chart->titleFont(), size, false);
  setAxisFonts(lab.axisX, font);
  setAxisFonts(lab.axisY, font);
  // Without a title nothing keeps the top label of the Ua axis off the edge.
  const int margin = size.height() / 40;
  chart->setMargins(QMargins(margin, margin, margin, margin));
  // A row of six entries under the plot would cut their texts short; a column beside it does not.
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setFont(font);
  chart->legend()->show();

  const QLocale locale = chart->locale();
  const double xTop = data.xMax();
  double yTop = data.yMax();
  for (std::size_t i = 0; i < data.series.size(); ++i) {
    if (data.series[i].isEmpty())
      continue;
    const QColor colour = seriesColours()[i];
    auto* points = new QScatterSeries;
    points->setName(ChartPicture::tr("Ряд %1, Rc = %2 мм").arg(i + 1).arg(data.rc[i]));
    points->setColor(colour);
    points->setBorderColor(colour);
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(size.height() / 50.0);
    points->append(data.series[i]);
    chart->addSeries(points);
    points->attachAxis(lab.axisX);
    points->attachAxis(lab.axisY);

    if (!data.slope[i])
      continue;
    const double slope = *data.slope[i];
    auto* line = new QLineSeries;
    line->setName(ChartPicture::tr("Ua = %1·Bкр² (МНК)").arg(locale.toString(slope, 'g', 4)));
    line->setPen(QPen(colour, std::max(1, size.height() / 300)));
    line->append(0.0, 0.0);
    line->append(xTop, slope * xTop);
    yTop = std::max(yTop, slope * xTop);
    chart->addSeries(line);
    line->attachAxis(lab.axisX);
    line->attachAxis(lab.axisY);
  }
  UaChart::setAxisRange(lab.axisX, xTop);
  UaChart::setAxisRange(lab.axisY, yTop);
  return std::unique_ptr<QChart>(chart);
}

QImage reportChartPicture(const ChartData& data, QSize size)
{
  // The view owns the chart from here.
  QChartView view(reportChart(data, size).release());
  view.setRenderHint(QPainter::Antialiasing);
  view.setFrameShape(QFrame::NoFrame);
  view.setBackgroundBrush(Qt::white);
  return grabbed(view, size);
}
