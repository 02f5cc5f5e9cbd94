// SPDX-License-Identifier: MIT
#include "tests/common/failingtarget.h"
#include "tests/common/tempuserfolders.h"

#include "measure/analysis.h"
#include "measure/chart.h"
#include "measure/chartpicture.h"
#include "measure/chartview.h"
#include "measure/tablepanel.h"
#include "model/criticalfield.h"
#include "ui/about.h"
#include "ui/filecommands.h"
#include "ui/labreport.h"

#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QValueAxis>

#include <cmath>

namespace {

TemporaryUserFolders folders;

// The table with its fill buttons, the chart build and the File commands.
struct Lab
{
  MeasurementTable table;
  ParameterTexts parameters{ "6", "3", "1,6", "1,13" };
  QWidget window;
  MeasurementPanel* panel = nullptr;
  FileCommands* commands = nullptr;

  Lab()
  {
    panel = new MeasurementPanel(
      table, [this] { return parameters; }, &window);
    panel->startUp();
    commands = new FileCommands(
      &window, table, *panel, [] { return QImage(); }, [] { return QString("view.png"); });
  }

  void fill(int series, int measurement)
  {
    panel->findChild<QPushButton*>(QStringLiteral("C_%1%2").arg(measurement).arg(series))->click();
  }

  // Three complete series of a consistent e/m.
  void fillAll()
  {
    const char* bs[] = { "1,2", "1,6", "2" };
    const char* uas[] = { "0,6", "1,13", "1,7" };
    for (int series = 1; series <= 3; ++series) {
      parameters.rc = QString::number(series);
      for (int k = 1; k <= 3; ++k) {
        parameters.b = bs[k - 1];
        parameters.ua = uas[k - 1];
        fill(series, k);
      }
    }
  }

  // What a student records with right measurements: Ra 9.9 mm, Rc 0.5, 1 and 2 mm, Ua 4, 6 and
  // 9 V, each at the model's critical induction on the B control's steps.
  void fillFromModel()
  {
    const QLocale locale;
    const std::array<int, 3> rcPositions{ 5, 10, 20 };
    parameters.ra = locale.toString(grid::anodeRadius.shown(99));
    for (int n = 1; n <= 3; ++n) {
      parameters.rc = locale.toString(grid::cathodeRadius.shown(rcPositions[n - 1]));
      for (int k = 1; k <= 3; ++k) {
        const int ua = 300 * k + 100 * (k == 1); // 4, 6, 9 V
        const std::optional<double> b =
          modelCriticalInduction({ grid::anodeVoltage.toSI(ua),
                                   grid::anodeRadius.toSI(99),
                                   grid::cathodeRadius.toSI(rcPositions[n - 1]) });
        parameters.b = locale.toString(grid::induction.shown(grid::induction.fromSI(*b)));
        parameters.ua = locale.toString(grid::anodeVoltage.shown(ua));
        fill(n, k);
      }
    }
  }
};

QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pictures a report holds, in the order it shows them.
QList<QImage> reportImages(QTextDocument& report)
{
  QList<QImage> images;
  for (QTextBlock block = report.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isImageFormat())
        images << report.resource(QTextDocument::ImageResource, format.toImageFormat().name())
                    .value<QImage>();
    }
  return images;
}

// How many pages a PDF has.
int pdfPages(const QByteArray& pdf)
{
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// Pixels within `tolerance` of `colour` in each channel.
int countNear(const QImage& image, QColor colour, int tolerance = 40)
{
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += std::abs(c.red() - colour.red()) <= tolerance &&
               std::abs(c.green() - colour.green()) <= tolerance &&
               std::abs(c.blue() - colour.blue()) <= tolerance;
    }
  return count;
}

// A unit or a dash with nothing before it: "Ra = мм", "ряд 1 — — мм".
const QRegularExpression brokenText(QStringLiteral("(=|—|:)\\s*(мм|Кл/кг|—)"));

} // namespace

class TestLabReport : public QObject
{
  Q_OBJECT

private slots:
  void reportHoldsTheResults();
  void reportFollowsTheTableNotTheLastChart_data();
  void reportFollowsTheTableNotTheLastChart();
  void reportShowsTheUncertaintyInParts();
  void reportChartNamesRcAndDrawsFittedLines();
  void screenChartTitlesItsAxesAsThePicture();
};

void TestLabReport::reportHoldsTheResults()
{
  QTemporaryDir dir;
  Lab lab;
  lab.fillAll();
  lab.panel->C_GRAPHClick();
  const Student student{ "Иванов И. И.", "ФФ-101" };
  const auto report = labReport(lab.table, student, {});
  const QString text = report->toPlainText();
  QVERIFY2(text.contains("e/m = "), qPrintable(text));
  QVERIFY(text.contains("Среднее e/m"));
  QVERIFY(text.contains(student.name));
  QVERIFY(text.contains(student.group));
  QVERIFY(text.contains("отклонение"));

  const QString path = dir.filePath("отчёт.pdf");
  QString error;
  QVERIFY2(lab.commands->saveReport(path, student, &error), qPrintable(error));
  const QByteArray pdf = fileBytes(path);
  QVERIFY(pdf.startsWith("%PDF-"));
  QVERIFY(pdf.trimmed().endsWith("%%EOF"));
  QVERIFY(pdf.contains("/Type /Page"));

  // A failing target keeps the old report.
  FailingTarget target(FailingKind::FolderInPlace, dir, "папка.pdf");
  QVERIFY(!lab.commands->saveReport(target.path, student, &error));
  QVERIFY(target.intact());
}

void TestLabReport::reportFollowsTheTableNotTheLastChart_data()
{
  QTest::addColumn<bool>("clear");
  QTest::addRow("Ua changed after plotting") << false;
  QTest::addRow("table cleared after plotting") << true;
}

void TestLabReport::reportFollowsTheTableNotTheLastChart()
{
  QFETCH(bool, clear);
  QTemporaryDir dir;
  Lab lab;
  lab.fillAll();
  lab.panel->C_GRAPHClick();
  const ChartData plotted = lab.panel->chartData();
  QVERIFY(std::abs(plotted.yMax() - 1.7) < 1e-6);
  if (clear) {
    lab.panel->findChild<QPushButton*>("C_CLEAR")->click();
  } else {
    lab.parameters.rc = "1";
    lab.parameters.ua = "9";
    lab.fill(1, 3);
  }
  // The chart on screen still shows the last build.
  QVERIFY(lab.panel->chartData().series == plotted.series);

  const auto report = labReport(lab.table, Student{}, QDate(2024, 3, 1));
  const QString text = report->toPlainText();
  const QList<QImage> images = reportImages(*report);
  QVERIFY2(!text.contains(brokenText), qPrintable(text));
  if (clear) {
    // Nothing recorded: no chart, no results, and no unit without its value.
    QVERIFY(images.isEmpty());
    QVERIFY2(text.contains("Радиус анода Ra: не записан"), qPrintable(text));
    QVERIFY(text.contains("ряд 1 — не записан; ряд 2 — не записан; ряд 3 — не записан"));
    QVERIFY(text.contains("График не построен"));
    QVERIFY(text.contains("e/m не определено"));
  } else {
    // Series 1 ends at 9 V now: the report's chart is the table's, not the one last plotted.
    QCOMPARE(images.size(), 1);
    const ChartData current = buildChart(lab.table, QLocale());
    QCOMPARE(current.yMax(), 9.0);
    QCOMPARE(images.front(), reportChartPicture(current));
    QVERIFY(images.front() != reportChartPicture(plotted));
    QVERIFY(text.contains("Радиус анода Ra: 6 мм"));
    QVERIFY(text.contains("ряд 1 — 1 мм; ряд 2 — 2 мм; ряд 3 — 3 мм"));
  }

  // The PDF a student hands in, with the chart as a picture only when there is one.
  const QString path = dir.filePath("отчёт.pdf");
  QString error;
  QVERIFY2(lab.commands->saveReport(path, Student{}, &error), qPrintable(error));
  const QByteArray pdf = fileBytes(path);
  // The empty report fits one page; the chart and the results take a second at most.
  const int pages = pdfPages(pdf);
  QVERIFY2(clear ? pages == 1 : pages >= 1 && pages <= 2, qPrintable(QString::number(pages)));
  QCOMPARE(pdf.contains("/Subtype /Image"), !clear);
}

void TestLabReport::reportShowsTheUncertaintyInParts()
{
  Lab lab;
  lab.fillFromModel();
  const QLocale locale;
  const TableAnalysis analysis = analyseTable(lab.table, locale);
  QCOMPARE(analysis.fits.size(), 3u);
  QVERIFY(analysis.problems.isEmpty());
  const ChargeOverMassMean& mean = *analysis.mean;

  const QString text = labReport(lab.table, Student{}, {})->toPlainText();
  // Each series with e/m ± uc and both parts; the mean with its parts and the verdict at k = 2.
  for (const SeriesFit& fit : analysis.fits)
    for (const QString& part : { formatWithError(fit.chargeOverMass, fit.combinedError(), locale),
                                 formatPart(*fit.chargeOverMassError, fit.chargeOverMass, locale),
                                 formatPart(fit.readingError.total(), fit.chargeOverMass, locale) })
      QVERIFY2(text.contains(part), qPrintable(part));
  for (const QString& part :
       { "Среднее e/m = " + formatWithError(mean.value, mean.combinedError(), locale),
         uncertaintyText(mean, locale),
         verdictText(mean, locale),
         stepsText(ReadingSteps{}, locale) })
    QVERIFY2(text.contains(part), qPrintable(part + "\n" + text));
  QVERIFY(text.contains(" лежит в интервале"));
  QVERIFY(!text.contains("не лежит"));
  QVERIFY2(!text.contains(brokenText), qPrintable(text));
}

void TestLabReport::reportChartNamesRcAndDrawsFittedLines()
{
  ChartData data;
  data.series[0] = { { 1, 2 }, { 4, 8 }, { 9, 18 } };
  data.rc[0] = "0,5";
  data.slope[0] = 2.0;
  data.series[2] = { { 1, 1 }, { 4, 4.2 }, { 9, 8.8 } };
  data.rc[2] = "2";
  data.slope[2] = 0.98;
  const QSize size(1200, 900);
  const std::unique_ptr<QChart> chart = reportChart(data, size);

  // The report's heading names the chart; the picture repeats no title.
  QVERIFY(chart->title().isEmpty());
  QVERIFY(chart->legend()->isVisible());
  QStringList listed;
  for (QLegendMarker* marker : chart->legend()->markers())
    listed << marker->label();
  QCOMPARE(
    listed,
    (QStringList{
      "Ряд 1, Rc = 0,5 мм", "Ua = 2·Bкр² (МНК)", "Ряд 3, Rc = 2 мм", "Ua = 0,98·Bкр² (МНК)" }));
  // Each fitted line runs from the origin to the largest Bкр² plotted.
  QList<QPointF> ends;
  for (QAbstractSeries* series : chart->series())
    if (auto* line = qobject_cast<QLineSeries*>(series))
      ends << line->points();
  QCOMPARE(ends, (QList<QPointF>{ { 0, 0 }, { 9, 18 }, { 0, 0 }, { 9, 8.82 } }));
  const auto* axisY = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
  QVERIFY(axisY->max() >= 18);
  QCOMPARE(axisY->titleText(), QString("Ua, В"));

  // Both lines show in their series' colours; green, without a series, does not.
  const QImage picture = reportChartPicture(data, size);
  QCOMPARE(picture.size(), size);
  QVERIFY(countNear(picture, QColor(255, 0, 0)) > 500);
  QVERIFY(countNear(picture, QColor(0, 0, 255)) > 500);
  QCOMPARE(countNear(picture, QColor(0, 128, 0), 20), 0);
}

void TestLabReport::screenChartTitlesItsAxesAsThePicture()
{
  UaChart chart;
  QCOMPARE(chart.axisX()->titleText(), QString("Bкр², мТл²"));
  QCOMPARE(chart.axisY()->titleText(), QString("Ua, В"));
  // The titles are drawn on the widget's small size, not only set.
  chart.resize(305, 305);
  ChartData data;
  data.series[0] = { { 1, 2 }, { 4, 8 } };
  chart.show(data);
  const QImage withTitles = chart.grab().toImage();
  chart.axisX()->setTitleVisible(false);
  chart.axisY()->setTitleVisible(false);
  QVERIFY(chart.grab().toImage() != withTitles);
}

int main(int argc, char* argv[])
{
  QApplication app(argc, argv);
  setApplicationNames();
  // The lab's own setting: numbers with a decimal comma.
  QLocale::setDefault(QLocale(QLocale::Russian));
  TestLabReport test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_labreport.moc"
