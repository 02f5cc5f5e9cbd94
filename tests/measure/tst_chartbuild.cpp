// SPDX-License-Identifier: MIT
#include "measure/chart.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace {

// A cell text of a table under test; '%' in a text stands for the locale's decimal separator.
struct CellText
{
  // makeTable sends 'a' and 'c' to their own stores; any other letter ends up with the B and Ua
  // cells.
  char store = 'm'; // 'm' B/Ua, 'c' Rc, 'a' Ra
  int cell = 0;
  QString text;
};
using Table = QList<CellText>;
using Series = QList<QList<QPointF>>;

// Series n with its (B, Ua) texts of measurements 1..3 (an empty text leaves the cell empty) and
// its Rc.
Table series(int n, const QStringList& b, const QStringList& ua, const QString& rc = "3")
{
  // Gives seven entries, three B and Ua pairs and one Rc, so tables can be put together with +.
  // Missing list items become empty texts.
  Table cells;
  for (int k = 1; k <= 3; ++k) {
    cells.append({ 'm', MeasurementTable::bCell(n, k), b.value(k - 1) });
    cells.append({ 'm', MeasurementTable::uaCell(n, k), ua.value(k - 1) });
  }
  cells.append({ 'c', n, rc });
  return cells;
}

// Added to the tables that are meant to plot. Leaving it out leaves Ra empty, and then no series
// is plotted.
const CellText ra{ 'a', 1, "6" };

QString inLocale(QString text, const QLocale& locale)
{
  return text.replace(QChar(u'%'), locale.decimalPoint());
}

MeasurementTable makeTable(const Table& cells, const QLocale& locale)
{
  MeasurementTable table;
  table.startUp();
  for (const CellText& c : cells) {
    // This must stay a reference: a copy would take the text and be thrown away, leaving the table
    // empty.
    CellStore& store = c.store == 'a'   ? table.raCells
                       : c.store == 'c' ? table.rcCells
                                        : table.mainCells;
    store.setText(c.cell, inLocale(c.text, locale));
  }
  return table;
}

const QList<QPair<const char*, QLocale>> locales{ { "comma", QLocale(QLocale::Russian) },
                                                  { "point", QLocale::c() } };

} // namespace

// Declaring the element type is enough, since Qt derives the metatype of a QList from it; Table
// needs no line of its own.
Q_DECLARE_METATYPE(CellText)

class TestChartBuild : public QObject
{
  Q_OBJECT

private slots:
  void textToFloatReadsLikeTheRunTimeLibrary_data();
  void textToFloatReadsLikeTheRunTimeLibrary();
  void buildsCompleteSeries_data();
  void buildsCompleteSeries();
  void plottedSeriesCarryRcAndFittedSlope_data();
  void plottedSeriesCarryRcAndFittedSlope();
  void buffersSinglePrecision();
  void insertionKeepsOrderOfEqualX();
  void fuzzedTablesPlotOrReport();
  void writtenTextsReadBack_data();
  void writtenTextsReadBack();
};

void TestChartBuild::textToFloatReadsLikeTheRunTimeLibrary_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<bool>("readable");
  QTest::addColumn<double>("value");

  for (const auto& [name, locale] : locales) {
    // The init capture gives the lambda a variable of its own, as a structured binding cannot be
    // captured directly before C++20. The locale's name goes into the row name to keep the two
    // rounds apart.
    const auto row = [name = name](const char* what) -> QTestData& {
      return QTest::addRow("%s: %s", name, what);
    };
    row("whole") << "3" << locale << true << 3.0;
    row("decimal") << "1%5" << locale << true << 1.5;
    row("negative") << "-2%25" << locale << true << -2.25;
    row("plus sign") << "+4" << locale << true << 4.0;
    row("leading separator") << "%5" << locale << true << 0.5;
    row("trailing separator") << "5%" << locale << true << 5.0;
    row("exponent") << "1%5e3" << locale << true << 1500.0;
    row("negative exponent") << "25E-2" << locale << true << 0.25;
    row("blanks around") << "  7%5 " << locale << true << 7.5;
    // Too small a number is rounded to zero and accepted, while one too large, "1e400" below, is
    // refused.
    row("underflow reads as zero") << "1e-400" << locale << true << 0.0;
    row("empty") << "" << locale << false << 0.0;
    row("blanks only") << "   " << locale << false << 0.0;
    row("lone separator") << "%" << locale << false << 0.0;
    row("two separators") << "1%2%3" << locale << false << 0.0;
    row("sign only") << "-" << locale << false << 0.0;
    row("exponent without digits") << "1e" << locale << false << 0.0;
    row("exponent alone") << "e5" << locale << false << 0.0;
    // Blanks are tolerated at the ends of a text but not between digits, so this is neither 15 nor
    // 1.
    row("blank inside") << "1 5" << locale << false << 0.0;
    // Grouped thousands must not read as 1000. The separator is taken from the locale, so both
    // rounds test the one that belongs to it.
    row("group separator") << QString("1") + locale.groupSeparator() + "000" << locale << false
                           << 0.0;
    row("letters") << "abc" << locale << false << 0.0;
    row("infinity") << "inf" << locale << false << 0.0;
    row("not a number") << "nan" << locale << false << 0.0;
    row("overflow") << "1e400" << locale << false << 0.0;
    // A decimal digit in Unicode, but not one of either locale tested here.
    row("non-Latin digit") << QStringLiteral("٣") << locale << false << 0.0;
  }
  QTest::newRow("point in a comma locale") << "1.5" << QLocale(QLocale::Russian) << false << 0.0;
  QTest::newRow("comma in a point locale") << "1,5" << QLocale::c() << false << 0.0;
}

void TestChartBuild::textToFloatReadsLikeTheRunTimeLibrary()
{
  QFETCH(QString, text);
  QFETCH(QLocale, locale);
  QFETCH(bool, readable);
  QFETCH(double, value);

  const std::optional<double> read = textToFloat(inLocale(text, locale), locale);
  // Rows that cannot be read put a filler in the value column, so the value is compared only where
  // one is expected.
  QCOMPARE(read.has_value(), readable);
  if (readable)
    QCOMPARE(*read, value);
}

// The rows pin down which series are plotted, in which order their points stand, where reading
// stops at a bad text and what counts towards the maxima.
void TestChartBuild::buildsCompleteSeries_data()
{
  QTest::addColumn<Table>("cells");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<Series>("expected");
  QTest::addColumn<QString>("failingText"); // empty: no conversion error
  QTest::addColumn<double>("xMax");
  QTest::addColumn<double>("yMax");

  // Squaring B gives x: 0.5, 1.5 and 2.5 become 0.25, 2.25 and 6.25. These fractions are exact in
  // binary, so passing through single precision does not change them.
  const Table rising = series(1, { "0%5", "1%5", "2%5" }, { "1%25", "2%5", "3%75" });
  const QList<QPointF> risingPoints{ { 0.25, 1.25 }, { 2.25, 2.5 }, { 6.25, 3.75 } };

  for (const auto& [name, locale] : locales) {
    const auto row = [name = name](const char* what) -> QTestData& {
      return QTest::addRow("%s: %s", name, what);
    };
    row("empty table") << Table{} << locale << Series{ {}, {}, {} } << "" << 0.0 << 0.0;
    row("complete series") << rising + Table{ ra } << locale << Series{ risingPoints, {}, {} } << ""
                           << 6.25 << 3.75;
    row("incomplete series beside a complete one")
      << rising + series(2, { "1", "2" }, { "1", "2" }) + Table{ ra } << locale
      << Series{ risingPoints, {}, {} } << "" << 6.25 << 3.75;
    // Series 3 would reach x = 9. The expected maximum of 6.25 shows that a series left out does
    // not stretch the axis.
    row("complete series without its Rc")
      << rising + series(3, { "1", "2", "3" }, { "1", "2", "3" }, "") + Table{ ra } << locale
      << Series{ risingPoints, {}, {} } << "" << 6.25 << 3.75;
    row("no Ra, nothing plotted") << rising + series(2, { "1", "2", "3" }, { "1", "2", "3" })
                                  << locale << Series{ {}, {}, {} } << "" << 0.0 << 0.0;
    // Points are sorted by x and each keeps its own Ua, so the largest Ua, 3, now belongs to the
    // middle point.
    row("B not rising: points in order of B squared")
      << series(2, { "2%5", "0%5", "1%5" }, { "1", "2", "3" }) + Table{ ra } << locale
      << Series{ {}, { { 0.25, 2 }, { 2.25, 3 }, { 6.25, 1 } }, {} } << "" << 6.25 << 3.0;
    // The two points at x = 2.25 stay in the order of their columns, 5 before 2.5; sorting by Ua
    // as well would swap them.
    row("equal B keep their column order")
      << series(3, { "1%5", "1%5", "0%5" }, { "5", "2%5", "7%5" }) + Table{ ra } << locale
      << Series{ {}, {}, { { 0.25, 7.5 }, { 2.25, 5 }, { 2.25, 2.5 } } } << "" << 2.25 << 7.5;
    // The sign is lost in squaring, so the first two points tie at x = 4 whichever sign comes
    // first, and the column order decides.
    row("-2 and 2 give the same x")
      << series(1, { "-2", "2", "3" }, { "1", "2", "3" }) +
           series(2, { "2", "-2", "3" }, { "1", "2", "3" }) + Table{ ra }
      << locale << Series{ { { 4, 1 }, { 4, 2 }, { 9, 3 } }, { { 4, 1 }, { 4, 2 }, { 9, 3 } }, {} }
      << "" << 9.0 << 3.0;
    // A bad text ends the build: series 1, finished before it, is kept, while the complete series
    // 3 after it is not plotted, or the maximum would be 9.
    row("lone separator in series 2 after a complete series 1")
      << rising + series(2, { "%", "2", "3" }, { "1", "2", "3" }) +
           series(3, { "1", "2", "3" }, { "1", "2", "3" }) + Table{ ra }
      << locale << Series{ risingPoints, {}, {} } << "%" << 6.25 << 3.75;
    // Both "x" and "y" are unreadable, but the first one met is the one reported.
    row("bad Ua stops at its measurement")
      << series(1, { "1", "2", "3" }, { "1", "x", "y" }) + Table{ ra } << locale
      << Series{ {}, {}, {} } << "x" << 0.0 << 0.0;
    // Reading a series stops at its first incomplete measurement, so "abc" in the third causes no
    // error, and the build goes on to series 2.
    row("bad text after an empty measurement is never read")
      << series(1, { "1", "", "abc" }, { "1", "2", "3" }) +
           series(2, { "0%5", "1%5", "2%5" }, { "1%25", "2%5", "3%75" }) + Table{ ra }
      << locale << Series{ {}, risingPoints, {} } << "" << 6.25 << 3.75;
    // Here the three measurements are filled, so their texts are converted even though the missing
    // Rc keeps the series from being plotted.
    row("bad text fails although the series lacks its Rc")
      << rising + series(2, { "1", "2", "abc" }, { "1", "2", "3" }, "") + Table{ ra } << locale
      << Series{ risingPoints, {}, {} } << "abc" << 6.25 << 3.75;
  }
}

void TestChartBuild::buildsCompleteSeries()
{
  QFETCH(Table, cells);
  QFETCH(QLocale, locale);
  QFETCH(Series, expected);
  QFETCH(QString, failingText);
  QFETCH(double, xMax);
  QFETCH(double, yMax);

  const ChartData data = buildChart(makeTable(cells, locale), locale);
  for (int i = 0; i < 3; ++i)
    QCOMPARE(data.series[i], expected[i]);
  // The failing text is stored with '%' too, so the message is expected in the locale's spelling.
  if (failingText.isEmpty()) {
    QVERIFY2(!data.error, qPrintable(data.error.value_or(QString())));
  } else {
    QVERIFY(data.error);
    QCOMPARE(*data.error,
             QStringLiteral("'%1' is not a valid floating point value")
               .arg(inLocale(failingText, locale)));
  }
  QCOMPARE(data.xMax(), xMax);
  QCOMPARE(data.yMax(), yMax);
}

void TestChartBuild::plottedSeriesCarryRcAndFittedSlope_data()
{
  QTest::addColumn<Table>("cells");
  QTest::addColumn<QStringList>("rc");      // per series, empty when not plotted
  // -1 marks a missing slope; the slopes expected in these rows are positive.
  QTest::addColumn<QList<double>>("slope"); // per series, V/mT²; −1: none

  // x = 0.25, 2.25, 6.25 mT²: Σxy = 0.3125 + 5.625 + 23.4375 = 29.375,
  // Σx² = 0.0625 + 5.0625 + 39.0625 = 44.1875.
  const Table rising = series(1, { "0%5", "1%5", "2%5" }, { "1%25", "2%5", "3%75" }, "0%5");
  // B = -2 gives x = 4 like its positive twin, so the points lie on Ua = 2x with a slope of
  // exactly 2.
  const Table exact = series(2, { "1", "-2", "3" }, { "2", "8", "18" }, "1%5");
  QTest::addRow("two plotted series")
    << rising + exact + Table{ ra } << QStringList{ "0%5", "1%5", "" }
    << QList<double>{ 29.375 / 44.1875, 2.0, -1.0 };
  // Series 2 lacks its Rc and series 3 its last measurement. Either keeps a series off the chart,
  // and its Rc must then not be carried along, even though series 3 has one in the table.
  QTest::addRow("unplotted series have neither")
    << rising + series(2, { "1", "2", "3" }, { "1", "2", "3" }, "") +
         series(3, { "1", "2" }, { "1", "2" }) + Table{ ra }
    << QStringList{ "0%5", "", "" } << QList<double>{ 29.375 / 44.1875, -1.0, -1.0 };
  // The series is complete and keeps its Rc, but with Σx² = 0 there is no slope to give.
  QTest::addRow("every B zero: points but no line")
    << series(3, { "0", "0", "0" }, { "1", "2", "3" }, "2") + Table{ ra }
    << QStringList{ "", "", "2" } << QList<double>{ -1.0, -1.0, -1.0 };
  QTest::addRow("no Ra") << rising << QStringList{ "", "", "" }
                         << QList<double>{ -1.0, -1.0, -1.0 };
}

void TestChartBuild::plottedSeriesCarryRcAndFittedSlope()
{
  QFETCH(Table, cells);
  QFETCH(QStringList, rc);
  QFETCH(QList<double>, slope);
  for (const auto& [name, locale] : locales) {
    const ChartData data = buildChart(makeTable(cells, locale), locale);
    for (int i = 0; i < 3; ++i) {
      // Rc is carried as the text of the cell, separator included, so "0,5" stays as typed in a
      // comma locale.
      QCOMPARE(data.rc[i], inLocale(rc[i], locale));
      QCOMPARE(data.slope[i].has_value(), slope[i] >= 0);
      if (slope[i] >= 0)
        QVERIFY2(std::abs(*data.slope[i] - slope[i]) < 1e-12 * slope[i],
                 qPrintable(QString::number(*data.slope[i], 'g', 17)));
    }
  }
}

// Checks that a reading passes through a float before it is plotted.
void TestChartBuild::buffersSinglePrecision()
{
  const QLocale locale = QLocale::c();
  const MeasurementTable table =
    makeTable(series(1, { "0.1", "0.2", "0.3" }, { "0.1", "0.2", "0.3" }) + Table{ ra }, locale);
  const QList<QPointF> points = buildChart(table, locale).series[0];
  QCOMPARE(points.size(), 3);
  // Nearest to 0.1 in single precision, about 0.1000000015, which differs visibly from the double
  // 0.1.
  const float b = 0.1f;
  QCOMPARE(points[0].y(), double(b));
  // The square is taken in double precision from the rounded B; squaring in float would round a
  // second time.
  QCOMPARE(points[0].x(), double(b) * double(b));
  QVERIFY(points[0].y() != 0.1);

  // A value beyond single precision cannot be buffered.
  const MeasurementTable huge =
    makeTable(series(1, { "1e39", "1", "2" }, { "1", "2", "3" }) + Table{ ra }, locale);
  // 1e39 is an ordinary double but lies beyond the largest float, about 3.4e38, so it gets the
  // same message as a text that is no number.
  QCOMPARE(buildChart(huge, locale).error.value_or(QString()),
           QStringLiteral("'1e39' is not a valid floating point value"));
}

void TestChartBuild::insertionKeepsOrderOfEqualX()
{
  // The y values number the arrivals, so the expected list shows where each point went: one with
  // an x already present goes behind the earlier ones, as 1, 3, 5 at x = 2.
  QList<QPointF> points;
  for (const QPointF p :
       { QPointF(2, 1), QPointF(1, 2), QPointF(2, 3), QPointF(0, 4), QPointF(2, 5), QPointF(1, 6) })
    insertByX(points, p);
  const QList<QPointF> expected{ { 0, 4 }, { 1, 2 }, { 1, 6 }, { 2, 1 }, { 2, 3 }, { 2, 5 } };
  QCOMPARE(points, expected);
}

void TestChartBuild::fuzzedTablesPlotOrReport()
{
  // Random texts built mostly from what a number is made of, so that complete series, bad
  // texts and both separators all turn up.
  const QString alphabet = QStringLiteral("0123456789012345678901234567890,,..--++eE  xб");
  // A fixed seed repeats the same tables on each run, so a failure can be reproduced.
  QRandomGenerator random(20240611);
  const auto randomText = [&] {
    // One text in five is empty. All six of a series are then filled with a chance of 0.8⁶, about
    // a quarter, which leaves both complete and incomplete series in plenty.
    if (random.bounded(5) == 0)
      return QString();
    QString text;
    const int length = 1 + random.bounded(8);
    for (int i = 0; i < length; ++i)
      text += alphabet[random.bounded(int(alphabet.size()))];
    return text;
  };

  int plotted = 0;
  int reported = 0;
  for (int round = 0; round < 3000; ++round) {
    MeasurementTable table;
    table.startUp();
    for (int n = 1; n <= 3; ++n) {
      for (int k = 1; k <= 3; ++k) {
        table.mainCells.setText(MeasurementTable::bCell(n, k), randomText());
        table.mainCells.setText(MeasurementTable::uaCell(n, k), randomText());
      }
      // Rc is missing for about one series in four and Ra for about one table in eight, so filled
      // series that must not be plotted turn up as well.
      table.rcCells.setText(n, random.bounded(4) ? QStringLiteral("3") : QString());
    }
    table.raCells.setText(1, random.bounded(8) ? QStringLiteral("6") : QString());

    // The same texts are read under both locales: "1.5" is a number in one and an error in the
    // other.
    for (const auto& [name, locale] : locales) {
      const ChartData data = buildChart(table, locale);
      if (data.error) {
        ++reported;
        const QString prefix = QStringLiteral("'");
        const QString suffix = QStringLiteral("' is not a valid floating point value");
        QVERIFY(data.error->startsWith(prefix) && data.error->endsWith(suffix));
        // Cuts the offending text out from between the quotes, by length, so a text of any content
        // comes out whole.
        const QString text =
          data.error->mid(prefix.size(), data.error->size() - prefix.size() - suffix.size());
        // Told apart without the program's own reader: a well-formed number is reported only
        // when single precision cannot hold it.
        const QString separator = QRegularExpression::escape(locale.decimalPoint());
        // Digits with an optional separator and fraction, or a separator followed by digits, then
        // an optional exponent, with blanks allowed at either end. The separator is escaped
        // because a bare point would match any character.
        const QRegularExpression number(
          QStringLiteral("^ *[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)? *$").arg(separator));
        if (number.match(text).hasMatch()) {
          // strtod expects a point here, so the locale's separator is replaced first.
          QString plain = text.trimmed();
          plain.replace(locale.decimalPoint(), QStringLiteral("."));
          const double value = std::strtod(plain.toLatin1().constData(), nullptr);
          QVERIFY2(std::isinf(float(value)), qPrintable(text));
        }
      }
      for (const auto& points : data.series) {
        // A series is plotted with all its three points or not at all, also when the build ended
        // in an error.
        QVERIFY(points.isEmpty() || points.size() == 3);
        for (int i = 0; i < points.size(); ++i) {
          QVERIFY(std::isfinite(points[i].x()) && std::isfinite(points[i].y()));
          // x is a square and cannot be negative, whatever the sign of B.
          QVERIFY(points[i].x() >= 0.0);
          if (i > 0)
            QVERIFY(points[i - 1].x() <= points[i].x());
        }
        // Counts plotted series over both locales, so one table can add up to six.
        plotted += points.isEmpty() ? 0 : 1;
      }
      // Holds for an empty chart as well, where the maxima are zero.
      QVERIFY(std::isfinite(data.xMax()) && std::isfinite(data.yMax()));
    }
  }
  // The random tables must have exercised both outcomes.
  QVERIFY(plotted > 0);
  QVERIFY(reported > 0);
}

void TestChartBuild::writtenTextsReadBack_data()
{
  QTest::addColumn<QLocale>("locale");
  // Minus sign U+2212, digits other than ASCII, a minus with a direction mark.
  for (const char* name : { "sv_SE",
                            "fi_FI",
                            "nb_NO",
                            "et_EE",
                            "lt_LT",
                            "sl_SI",
                            "hr_HR",
                            "eu_ES",
                            "ar_EG",
                            "fa_IR",
                            "mr_IN",
                            "ru_RU",
                            "C" })
    QTest::newRow(name) << QLocale(QString::fromLatin1(name));
}

// What the program writes in a locale it must also be able to read in that locale, including the
// signs and digits a keyboard user would not type.
void TestChartBuild::writtenTextsReadBack()
{
  QFETCH(QLocale, locale);

  // Each value as the parameter edits write it, then read back by a chart build.
  const QList<double> values{ -1.6, -0.000123, 1.5e-20, -12345.678, 6, 0, 3.25e17 };
  for (const double value : values) {
    const QString text = valueText(value, locale);
    const std::optional<double> read = textToFloat(text, locale);
    // The presence check prints the written text on failure, which shows the character that could
    // not be read.
    QVERIFY2(read, qPrintable(text));
    QCOMPARE(*read, value);
  }

  // A series filled at negative B plots like the positive one.
  MeasurementTable table;
  table.startUp();
  // B falls from cell to cell while its square rises, so the points need no reordering. The values
  // are exact in single precision, and 1.25² = 1.5625 can be compared as it stands.
  const double b[] = { -1.25, -2.5, -3.75 };
  const double ua[] = { 10.5, 20, 30.25 };
  for (int k = 1; k <= 3; ++k) {
    table.mainCells.setText(MeasurementTable::bCell(1, k), valueText(b[k - 1], locale));
    table.mainCells.setText(MeasurementTable::uaCell(1, k), valueText(ua[k - 1], locale));
  }
  table.rcCells.setText(1, valueText(0.5, locale));
  table.raCells.setText(1, valueText(6, locale));
  const ChartData data = buildChart(table, locale);
  QVERIFY2(!data.error, qPrintable(data.error.value_or(QString())));
  const QList<QPointF> expected{ { 1.5625, 10.5 }, { 6.25, 20 }, { 14.0625, 30.25 } };
  QCOMPARE(data.series[0], expected);
}

// A core application without a GUI is enough, as no widget is made.
QTEST_GUILESS_MAIN(TestChartBuild)
#include "tst_chartbuild.moc"
