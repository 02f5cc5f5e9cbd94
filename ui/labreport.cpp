// SPDX-License-Identifier: MIT
#include "ui/labreport.h"

#include "measure/analysis.h"
#include "measure/chart.h"
#include "measure/chartpicture.h"
#include "measure/table.h"
#include "ui/assignmentdialog.h"
#include "ui/language.h"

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

// Only lends its name as the translation context to the free functions here; no object of it is
// made.
struct LabReport
{
  Q_DECLARE_TR_FUNCTIONS(LabReport)
};

// Joins the img tag to the picture that labReport puts into the document under this name; the
// picture is not read from disk.
const QString chartName = QStringLiteral("chart.png");

// Takes plain text and escapes it, so that a cell holding "<5" shows these characters instead of
// starting a tag.
QString cell(const QString& text)
{
  return QStringLiteral("<td>%1</td>").arg(text.toHtmlEscaped());
}

// A number broken over two lines reads as two; seven such columns need a smaller font to fit.
QString numberCell(const QString& text)
{
  return QStringLiteral("<td style='white-space: nowrap; font-size: small'>%1</td>")
    .arg(text.toHtmlEscaped());
}

// Each series takes two table rows. The first opens with the series and Rc cells, which span both,
// so the second holds only its label and the Ua values. The header is written out for three
// measurements, so a change of measurementCount needs a change there too.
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

// `share` is a fraction: 0.0123 comes out as "1.23 %" in a locale with a decimal point.
QString percent(double share, const QLocale& locale)
{
  return locale.toString(share * 100.0, 'f', 2) + QStringLiteral(" %");
}

// A radius as its cell holds it, or a word for an empty cell: a unit after nothing reads as a
// misprint.
QString radius(const QString& text)
{
  // Returns HTML with the cell's text already escaped, so a caller must not escape it again.
  return text.isEmpty() ? LabReport::tr("не записан")
                        : LabReport::tr("%1 мм").arg(text.toHtmlEscaped());
}

QString apparatusHtml(const MeasurementTable& table)
{
  QStringList radii;
  for (int series = 1; series <= MeasurementTable::seriesCount; ++series)
    radii << LabReport::tr("ряд %1 — %2").arg(series).arg(radius(table.rcCells.text(series)));
  return LabReport::tr("<h3>Установка</h3><p>Радиус анода Ra: %1; радиусы катода Rc: %2.</p>")
    .arg(radius(table.raCells.text(1)), radii.join(QStringLiteral("; ")));
}

// One row per fit: the seven titles and the seven numberCell calls must keep the same order.
QString resultsTableHtml(const TableAnalysis& analysis, const QLocale& locale)
{
  QString html = QStringLiteral("<table border='1' cellspacing='0' cellpadding='3'><tr>");
  for (const QString& title : { LabReport::tr("Ряд"),
                                LabReport::tr("Rc, мм"),
                                LabReport::tr("k, В/мТл²"),
                                LabReport::tr("e/m ± uc, Кл/кг"),
                                QStringLiteral("uA"),
                                QStringLiteral("uB"),
                                LabReport::tr("Отклонение") })
    html += QStringLiteral("<th style='white-space: nowrap; font-size: small'>%1</th>").arg(title);
  html += QStringLiteral("</tr>");
  for (const SeriesFit& fit : analysis.fits) {
    const double em = fit.chargeOverMass;
    // The radius is held in metres, so 0.0015 is shown as 1.5 under the mm title. A fit with no
    // chargeOverMassError gets a dash for uA.
    html += QStringLiteral("<tr>") + numberCell(QString::number(fit.series)) +
            numberCell(locale.toString(fit.rc * 1e3, 'g', 6)) + numberCell(slopeText(fit, locale)) +
            numberCell(formatWithError(em, fit.combinedError(), locale)) +
            numberCell(fit.chargeOverMassError ? formatPart(*fit.chargeOverMassError, em, locale)
                                               : QStringLiteral("—")) +
            numberCell(formatPart(fit.readingError.total(), em, locale)) +
            numberCell(percent(fit.deviation, locale)) + QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

QString resultsHtml(const TableAnalysis& analysis, const QLocale& locale)
{
  QString html = LabReport::tr("<h3>Результаты</h3>");
  if (analysis.fits.empty())
    html += LabReport::tr("<p>Нет полного ряда измерений: e/m не определено.</p>");
  else
    html += resultsTableHtml(analysis, locale);
  // Without a mean the uncertainty lines and their explanation are left out too, but the notes
  // below are still written.
  if (const auto& mean = analysis.mean) {
    html += LabReport::tr("<p><b>Среднее e/m = %1 Кл/кг</b> (по рядам: %2); табличное значение "
                          "%3 Кл/кг; отклонение %4.</p>")
              .arg(formatWithError(mean->value, mean->combinedError(), locale))
              .arg(mean->count)
              .arg(referenceText(locale), percent(mean->deviation, locale));
    html += QStringLiteral("<p>%1</p><p><b>%2</b></p>")
              .arg(uncertaintyText(*mean, locale).toHtmlEscaped(),
                   verdictText(*mean, locale).toHtmlEscaped());
    // The scale steps come from a default-made ReadingSteps, not from `analysis`. By the rule
    // quoted here a step of 0.1 gives u = 0.1/√12, about 0.029.
    html += LabReport::tr("<p>uA — стандартная ошибка наклона прямой, проведённой через начало "
                          "координат; uB — шаг шкал (%1), показание на шкале с шагом Δ "
                          "распределено равномерно, u = Δ/√12; Bкр и Ua каждой точки входят "
                          "через наклон, Ra и Rc — через множитель 8·Ra²/(Ra² − Rc²)²; Ra один "
                          "для всех рядов. Среднее взвешено по 1/uc².</p>")
              .arg(stepsText(ReadingSteps{}, locale).toHtmlEscaped());
  }
  QStringList notes = analysis.problems;
  for (const SkippedSeries& skipped : analysis.skipped)
    notes << skipped.reason;
  for (const QString& note : notes)
    html += QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
  return html;
}

} // namespace

// Gathers the page as one HTML string, section by section, and returns a document that holds the
// text and the chart picture itself, so it can be printed after the table has changed or gone.
std::unique_ptr<QTextDocument> labReport(const MeasurementTable& table,
                                         const Student& student,
                                         QDate date,
                                         const std::optional<Assignment>& assignment)
{
  const QLocale locale;
  const TableAnalysis analysis = analyseTable(table, locale);
  const ChartData chart = buildChart(table, locale);

  QString html =
    LabReport::tr("<h2>Определение удельного заряда электрона методом магнетрона</h2>");
  // The date has its own locale, wordsLocale(), apart from the `locale` that formats the numbers.
  html += LabReport::tr("<p>Дата: %1<br>Студент: %2<br>Группа: %3</p>")
            .arg(wordsLocale().toString(date, QLocale::LongFormat),
                 student.name.toHtmlEscaped(),
                 student.group.toHtmlEscaped());
  // The key's fingerprint tells the teacher which course key the variant came from; the key
  // itself is not the student's to see.
  if (assignment)
    html +=
      LabReport::tr("<p>Вариант: %1; отпечаток ключа курса %2.</p>")
        .arg(
          AssignmentDialog::variantText(assignment->variant, QStringLiteral("; ")).toHtmlEscaped(),
          assignment->keyFingerprint.toHtmlEscaped());
  html += apparatusHtml(table);
  html += LabReport::tr("<h3>Измерения</h3>") + tableHtml(table);
  html += LabReport::tr("<h3>График Ua(Bкр²)</h3>");
  if (chart.isEmpty())
    html += LabReport::tr("<p>График не построен: в таблице нет ни одного полного ряда.</p>");
  else
    html += QStringLiteral("<p><img src='%1' width='560'></p>").arg(chartName);
  html += resultsHtml(analysis, locale);

  auto document = std::make_unique<QTextDocument>();
  // The picture is registered before the HTML that names it, so it can be found as soon as the
  // text is laid out. The test matches the one that wrote the img tag: an empty chart has neither.
  if (!chart.isEmpty())
    document->addResource(QTextDocument::ImageResource, QUrl(chartName), reportChartPicture(chart));
  document->setHtml(html);
  return document;
}

void printReport(QTextDocument& report, QPagedPaintDevice& device)
{
  // Page size and margins are set before printing, because print() divides the text into pages by
  // the device's layout; they replace what the caller had set on the device. The margins run left,
  // top, right, bottom: 20 mm on the left, 15 mm elsewhere.
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
  report.print(&device);
}

QByteArray reportPdf(QTextDocument& report)
{
  // The order of declaration matters: the writer uses the buffer and the buffer uses the bytes,
  // and locals are destroyed in reverse.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(LabReport::tr("Определение удельного заряда электрона методом магнетрона"));
  writer.setCreator(QStringLiteral("magnetron"));
  printReport(report, writer);
  // The painter inside print() ends before that call returns, which completes the PDF, so `bytes`
  // holds the whole file here.
  return bytes;
}
