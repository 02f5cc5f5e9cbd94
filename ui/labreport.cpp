// SPDX-License-Identifier: MIT
#include "ui/labreport.h"

#include "measure/analysis.h"
#include "measure/table.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace {

struct LabReport
{
  Q_DECLARE_TR_FUNCTIONS(LabReport)
};

const QString chartName = QStringLiteral("chart.png");

QString cell(const QString& text)
{
  return QStringLiteral("<td>%1</td>").arg(text.toHtmlEscaped());
}

QString tableHtml(const MeasurementTable& table)
{
  QString html =
    LabReport::tr("<table border='1' cellspacing='0' cellpadding='4'>"
                  "<tr><th>Ряд</th><th>Rc, мм</th><th></th><th>1</th><th>2</th><th>3</th></tr>");
  for (int series = 1; series <= MeasurementTable::seriesCount; ++series) {
    html +=
      QStringLiteral("<tr><td rowspan='2'>%1</td>").arg(series) +
      QStringLiteral("<td rowspan='2'>%1</td>").arg(table.rcCells.text(series).toHtmlEscaped()) +
      LabReport::tr("<td>Bкр, мТл</td>");
    for (int k = 1; k <= MeasurementTable::measurementCount; ++k)
      html += cell(table.mainCells.text(MeasurementTable::bCell(series, k)));
    html += LabReport::tr("</tr><tr><td>Ua, В</td>");
    for (int k = 1; k <= MeasurementTable::measurementCount; ++k)
      html += cell(table.mainCells.text(MeasurementTable::uaCell(series, k)));
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

QString percent(double share, const QLocale& locale)
{
  return locale.toString(share * 100.0, 'f', 2) + QStringLiteral(" %");
}

} // namespace

std::unique_ptr<QTextDocument> labReport(const MeasurementTable& table,
                                         const QImage& chart,
                                         const Student& student,
                                         QDate date)
{
  const QLocale locale;
  const TableAnalysis analysis = analyseTable(table, locale);

  QString html =
    LabReport::tr("<h2>Определение удельного заряда электрона методом магнетрона</h2>");
  html += LabReport::tr("<p>Дата: %1<br>Студент: %2<br>Группа: %3</p>")
            .arg(locale.toString(date, QLocale::LongFormat),
                 student.name.toHtmlEscaped(),
                 student.group.toHtmlEscaped());
  html += LabReport::tr("<h3>Установка</h3><p>Радиус анода Ra = %1 мм; радиусы катода Rc: ")
            .arg(table.raCells.text(1).toHtmlEscaped());
  QStringList radii;
  for (int series = 1; series <= MeasurementTable::seriesCount; ++series)
    radii << LabReport::tr("ряд %1 — %2 мм")
               .arg(series)
               .arg(table.rcCells.text(series).isEmpty()
                      ? QStringLiteral("—")
                      : table.rcCells.text(series).toHtmlEscaped());
  html += radii.join(QStringLiteral("; ")) + QStringLiteral(".</p>");
  html += LabReport::tr("<h3>Измерения</h3>") + tableHtml(table);
  html += LabReport::tr("<h3>График Ua(Bкр²)</h3><p><img src='%1' width='560'></p>").arg(chartName);

  html += LabReport::tr("<h3>Результаты</h3>");
  if (analysis.fits.empty())
    html += LabReport::tr("<p>Нет полного ряда измерений: e/m не определено.</p>");
  for (const SeriesFit& fit : analysis.fits)
    html += LabReport::tr("<p>Ряд %1: наклон Ua(Bкр²) %2 В/Тл², e/m = %3 Кл/кг, отклонение от "
                          "табличного значения %4.</p>")
              .arg(fit.series)
              .arg(formatWithError(fit.fit.slope, fit.fit.slopeError, locale),
                   formatWithError(fit.chargeOverMass, fit.chargeOverMassError, locale),
                   percent(fit.deviation, locale));
  if (analysis.mean)
    html += LabReport::tr("<p><b>Среднее e/m = %1 Кл/кг</b>; табличное значение %2 Кл/кг; "
                          "отклонение %3.</p>")
              .arg(formatWithError(analysis.mean->value, analysis.mean->error, locale),
                   formatWithError(referenceChargeOverMass, std::nullopt, locale),
                   percent(analysis.mean->deviation, locale));
  for (const QString& problem : analysis.problems)
    html += QStringLiteral("<p>%1</p>").arg(problem.toHtmlEscaped());

  auto document = std::make_unique<QTextDocument>();
  document->addResource(QTextDocument::ImageResource, QUrl(chartName), chart);
  document->setHtml(html);
  return document;
}

void printReport(QTextDocument& report, QPagedPaintDevice& device)
{
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
  report.print(&device);
}

QByteArray reportPdf(QTextDocument& report)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(LabReport::tr("Определение удельного заряда электрона методом магнетрона"));
  writer.setCreator(QStringLiteral("magnetron"));
  printReport(report, writer);
  return bytes;
}
