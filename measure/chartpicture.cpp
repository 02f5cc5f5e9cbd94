// SPDX-License-Identifier: MIT
#include "measure/chartpicture.h"

#include "measure/chartview.h"

#include <QCoreApplication>
#include <QFont>
#include <QLineSeries>
#include <QValueAxis>

namespace {

struct ChartPicture
{
  Q_DECLARE_TR_FUNCTIONS(ChartPicture)
};

} // namespace

QImage chartPicture(const ChartData& data, QSize size)
{
  // A chart of its own, so that the one on screen keeps its size and looks.
  UaChart picture;
  picture.show(data);
  QFont titleFont = picture.chart()->titleFont();
  titleFont.setPixelSize(size.height() / 36);
  picture.chart()->setTitleFont(titleFont);
  QFont axisFont = titleFont;
  axisFont.setBold(false);
  picture.axisX()->setTitleText(ChartPicture::tr("Bкр², мТл²"));
  picture.axisY()->setTitleText(ChartPicture::tr("Ua, В"));
  for (QValueAxis* axis : { picture.axisX(), picture.axisY() }) {
    axis->setTitleFont(axisFont);
    axis->setLabelsFont(axisFont);
  }
  picture.setContentsMargins(0, 0, 0, 0);
  picture.resize(size);
  return picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
