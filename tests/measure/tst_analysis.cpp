// SPDX-License-Identifier: MIT
#include "measure/analysis.h"

#include <QTest>

#include <cmath>

namespace {

// Texts of a table under test; '%' stands for the locale's decimal separator.
struct SeriesTexts
{
  QStringList b;  // mT, measurements 1..3; an empty text leaves the cell empty
  QStringList ua; // V
  QString rc;     // mm
};

// Builds a table from per-series texts. A series gets its number from its place in the list,
// starting at 1, so the loops read the lists at n - 1 and k - 1. startUp() comes first, before any
// cell text is set; with fewer than three series, the remaining ones keep what it left there.
MeasurementTable makeTable(const QString& ra,
                           const QList<SeriesTexts>& series,
                           const QLocale& locale)
{
  // The text is taken by value because QString::replace changes the string it is called on, and
  // the caller's texts are used again for the next locale. "1%1" becomes "1,1" with a decimal
  // comma and "1.1" with a point; a text without '%' passes unchanged.
  auto local = [&](QString text) { return text.replace(QChar(u'%'), locale.decimalPoint()); };
  MeasurementTable table;
  table.startUp();
  table.raCells.setText(1, local(ra));
  for (int n = 1; n <= series.size(); ++n) {
    const SeriesTexts& s = series.at(n - 1);
    for (int k = 1; k <= 3; ++k) {
      // QStringList::value gives an empty string beyond the end of the list, so a short list
      // leaves its later cells empty and does not assert.
      table.mainCells.setText(MeasurementTable::bCell(n, k), local(s.b.value(k - 1)));
      table.mainCells.setText(MeasurementTable::uaCell(n, k), local(s.ua.value(k - 1)));
    }
    table.rcCells.setText(n, local(s.rc));
  }
  return table;
}

// One locale writes a decimal comma, the other a point. Running the same rows under both shows up
// a reader or a message that has one separator built in.
const QList<QPair<const char*, QLocale>> locales{ { "comma", QLocale(QLocale::Russian) },
                                                  { "point", QLocale::c() } };

// With Ra = 10 mm and Rc = 6 mm: (Ra² − Rc²)² / (8 Ra²) = (0.64e-4)² / 8e-4 = 5.12e-6 m².
constexpr double factor10and6 = 5.12e-6;

// The tolerance scales with the expected value: 2e11 at 1e-9 may be off by 200. An expected zero
// leaves no room at all, so callers handle zero separately. A failed check returns from this
// helper alone; the failure is recorded, but the calling test runs on.
void compareRelative(double actual, double expected, double tolerance = 1e-12)
{
  // A NaN makes this comparison false, so it counts as a failure and cannot slip through.
  QVERIFY2(std::abs(actual - expected) <= tolerance * std::abs(expected),
           qPrintable(
             QStringLiteral("%1, expected %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

} // namespace

// These let QVariant carry the two types, which addColumn and QFETCH need. The macro specialises a
// template, so it has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(SeriesTexts)
Q_DECLARE_METATYPE(ReadingSteps)

class TestAnalysis : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test runs the private slots in the order of their declaration. A slot ending in _data is
  // not a test itself: it runs before its namesake and fills the rows that QFETCH then reads.
  void fitsThroughTheOrigin_data();
  void fitsThroughTheOrigin();
  void tableGivesChargeOverMass_data();
  void tableGivesChargeOverMass();
  void reducedPointsOfAllSeriesShareOneLine();
  void meanWeightsByErrorUnlessOneIsExact();
  void incompleteSeriesAreSkipped();
  void badTextsAreNamed_data();
  void badTextsAreNamed();
  void impossibleGeometryIsReported();
  void formatsValueWithError_data();
  void formatsValueWithError();
  void readingsGiveTypeBByHand_data();
  void readingsGiveTypeBByHand();
  void meanSharesOneRaAcrossSeries();
  void referenceIsJudgedAtTwoCombinedUncertainties_data();
  void referenceIsJudgedAtTwoCombinedUncertainties();
  void formatsPartInTheValuesPower_data();
  void formatsPartInTheValuesPower();
};

// Rows that fit and rows that cannot. Where `fitted` is false, the slope and error columns are
// just fillers, since the test returns before it reads them.
void TestAnalysis::fitsThroughTheOrigin_data()
{
  QTest::addColumn<QList<double>>("x");
  QTest::addColumn<QList<double>>("y");
  QTest::addColumn<bool>("fitted");
  QTest::addColumn<double>("slope");
  // A double column cannot say "absent", so -1, which no standard error can be, does it. Zero is
  // different: an error that exists and is zero.
  QTest::addColumn<double>("error"); // -1: no error

  // y = 2x at each point, so no residual is left and the error comes out as zero, not as missing.
  QTest::addRow("exact") << QList<double>{ 1, 4, 9 } << QList<double>{ 2, 8, 18 } << true << 2.0
                         << 0.0;
  // Σxy = 1.1 + 15.6 + 81 = 97.7, Σx² = 1 + 16 + 81 = 98, s = 97.7/98. Residuals times 98:
  // 107.8 − 97.7 = 10.1, 382.2 − 390.8 = −8.6, 882 − 879.3 = 2.7, so Σr² = 183.26/98² and
  // σ = sqrt(183.26/98² / 2 / 98).
  QTest::addRow("noisy") << QList<double>{ 1, 4, 9 } << QList<double>{ 1.1, 3.9, 9.0 } << true
                         << 97.7 / 98 << std::sqrt(183.26 / (98.0 * 98.0 * 2.0 * 98.0));
  // One point fixes the slope but leaves nothing to judge it by.
  QTest::addRow("one point") << QList<double>{ 4 } << QList<double>{ 6 } << true << 1.5 << -1.0;
  // With every x at zero, Σx² is zero and the slope Σxy/Σx² would divide by it. The fit has to
  // return nothing.
  QTest::addRow("all x zero") << QList<double>{ 0, 0, 0 } << QList<double>{ 1, 2, 3 } << false
                              << 0.0 << 0.0;
  QTest::addRow("no points") << QList<double>{} << QList<double>{} << false << 0.0 << 0.0;
  // Two x and one y cannot be paired, so this too expects no fit, not one made from the first
  // pair.
  QTest::addRow("lengths differ") << QList<double>{ 1, 2 } << QList<double>{ 1 } << false << 0.0
                                  << 0.0;
}

void TestAnalysis::fitsThroughTheOrigin()
{
  QFETCH(QList<double>, x);
  QFETCH(QList<double>, y);
  QFETCH(bool, fitted);
  QFETCH(double, slope);
  QFETCH(double, error);

  const auto fit = fitThroughOrigin(x, y);
  // Presence is compared before anything is read through `fit`, because the rows without a fit
  // hold no value to dereference.
  QCOMPARE(fit.has_value(), fitted);
  if (!fitted)
    return;
  compareRelative(fit->slope, slope);
  // Three cases follow from the error column. A positive value is compared relatively, with more
  // room than the slope gets; -1 asks for no error at all; zero needs an absolute bound, since
  // rounding in the residuals may leave a trace that a relative tolerance of zero would refuse.
  QCOMPARE(fit->slopeError.has_value(), error >= 0);
  if (error > 0)
    compareRelative(*fit->slopeError, error, 1e-9);
  else if (error == 0)
    QVERIFY(*fit->slopeError < 1e-15);
}

void TestAnalysis::tableGivesChargeOverMass_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QStringList>("ua");
  QTest::addColumn<double>("slope"); // V/mT²
  // Same unit as the slope, V/mT². Both expected values are converted to SI in the test, not here.
  QTest::addColumn<double>("slopeError");

  for (const auto& [name, locale] : locales) {
    // B = 1, 2, 3 mT, so x = 1, 4, 9 mT²: the cases of the fit above, in table units.
    QTest::addRow("exact, %s", name) << locale << QStringList{ "1", "4", "9" } << 1.0 << 0.0;
    // The '%' in the texts becomes the decimal separator in makeTable. The "%s" in the row name is
    // unrelated: addRow formats it with the locale's name, which keeps the row names apart.
    QTest::addRow("noisy, %s", name) << locale << QStringList{ "1%1", "3%9", "9%0" } << 97.7 / 98
                                     << std::sqrt(183.26 / (98.0 * 98.0 * 2.0 * 98.0));
  }
}

// Follows one series from its cell texts to the mean. The table holds mm, mT and V while the
// results are in SI units, so a slip in one conversion shows up as a power of ten in a comparison
// below.
void TestAnalysis::tableGivesChargeOverMass()
{
  QFETCH(QLocale, locale);
  QFETCH(QStringList, ua);
  QFETCH(double, slope);
  QFETCH(double, slopeError);

  // Ra and Rc are the pair behind factor10and6; changing either text here means working that
  // constant out again.
  const MeasurementTable table = makeTable("10", { { { "1", "2", "3" }, ua, "6" } }, locale);
  const TableAnalysis result = analyseTable(table, locale);
  QVERIFY2(result.problems.isEmpty(), qPrintable(result.problems.join('\n')));
  // This also guards the front() below, which is undefined on an empty container.
  QCOMPARE(result.fits.size(), 1u);
  const SeriesFit& fit = result.fits.front();
  QCOMPARE(fit.series, 1);
  compareRelative(fit.ra, 10e-3);
  compareRelative(fit.rc, 6e-3);
  // 1 V/mT² is 1e6 V/T².
  compareRelative(fit.fit.slope, slope * 1e6, 1e-9);
  // For the exact row, 1e6 / 5.12e-6 = 1.953125e11 C/kg.
  const double em = slope * 1e6 / factor10and6;
  compareRelative(fit.chargeOverMass, em, 1e-9);
  QVERIFY(fit.chargeOverMassError.has_value());
  if (slopeError > 0)
    compareRelative(*fit.chargeOverMassError, slopeError * 1e6 / factor10and6, 1e-9);
  else
    QVERIFY(*fit.chargeOverMassError < 1e-9 * em);
  // The deviation is relative and signed, positive above the reference: 1.953125 / 1.75882 - 1 is
  // about 0.11 for the exact row.
  compareRelative(fit.deviation, em / 1.75882e11 - 1, 1e-9);
  // A single series: its own value and error make the mean.
  QVERIFY(result.mean.has_value());
  compareRelative(result.mean->value, em, 1e-12);
  QCOMPARE(result.mean->count, 1);
}

void TestAnalysis::reducedPointsOfAllSeriesShareOneLine()
{
  // Ua = e/m · B² · (Ra² − Rc²)²/(8 Ra²) with e/m = 2e11 and Ra = 10 mm: for Rc = 6 mm the
  // factor is 5.12e-6 m², Ua = 1.024 V per mT²; for Rc = 8 mm, (0.36e-4)²/8e-4 = 1.62e-6 m²,
  // 0.324 V per mT²; for Rc = 0, 1e-4/8 = 1.25e-5 m², 2.5 V per mT².
  const QLocale c = QLocale::c();
  // The third series lists B out of order and has Rc = 0. Neither may disturb the fit: the sums do
  // not depend on order, and zero is an allowed Rc as long as Ra is larger.
  const MeasurementTable table =
    makeTable("10",
              { { { "1", "2", "3" }, { "1.024", "4.096", "9.216" }, "6" },
                { { "1", "2", "3" }, { "0.324", "1.296", "2.916" }, "8" },
                { { "3", "1", "2" }, { "22.5", "2.5", "10" }, "0" } },
              c);
  const TableAnalysis result = analyseTable(table, c);
  QCOMPARE(result.fits.size(), 3u);
  for (const SeriesFit& fit : result.fits) {
    compareRelative(fit.chargeOverMass, 2e11, 1e-9);
    // reducedX takes the geometry out of the points, so that Ua over it has the slope e/m for any
    // Rc. For Rc = 6 mm and B = 2 mT it is 4e-6 · 5.12e-6 = 2.048e-11, and 2e11 times that is
    // 4.096 V, the text given above.
    for (const Measurement& point : fit.points)
      compareRelative(2e11 * fit.reducedX(point), point.ua, 1e-9);
  }
  QVERIFY(result.mean.has_value());
  QCOMPARE(result.mean->count, 3);
  // Exact data: no weights to be had.
  QVERIFY(!result.mean->weighted);
  compareRelative(result.mean->value, 2e11, 1e-9);
}

// The mean is tested on series built by hand, so its weights and errors can be worked out on paper
// without a fit in between.
void TestAnalysis::meanWeightsByErrorUnlessOneIsExact()
{
  // Sets just the value and its scatter error. The expected numbers below use no other
  // uncertainty.
  auto fit = [](double value, std::optional<double> error) {
    SeriesFit f;
    f.chargeOverMass = value;
    f.chargeOverMassError = error;
    return f;
  };
  // Weights 1/1² = 1 and 1/2² = 1/4: (1.7 + 1.9/4) / (5/4) = 1.74, error 1/sqrt(5/4).
  const std::vector<SeriesFit> weighted{ fit(1.7e11, 0.01e11), fit(1.9e11, 0.02e11) };
  const auto w = meanChargeOverMass(weighted);
  // The presence test comes first in the condition, so `weighted` is not read from an empty
  // optional.
  QVERIFY(w && w->weighted);
  compareRelative(w->value, 1.74e11);
  compareRelative(*w->error, 0.01e11 / std::sqrt(1.25));
  // Signed like the deviation of a single series: 1.74 / 1.75882 - 1 is about -0.011, below the
  // reference.
  compareRelative(w->deviation, 1.74 / 1.75882 - 1);

  // One exact series: a plain mean, (1.7 + 1.9) / 2 = 1.8; the sample variance is
  // (0.1² + 0.1²) / 1 = 0.02, so the error of the mean is sqrt(0.02) / sqrt(2) = 0.1.
  const std::vector<SeriesFit> plain{ fit(1.7e11, 0.0), fit(1.9e11, 0.02e11) };
  // An error of zero would give the first series an infinite weight 1/σ². One such series is
  // enough to drop the weights for all.
  const auto p = meanChargeOverMass(plain);
  QVERIFY(p && !p->weighted);
  compareRelative(p->value, 1.8e11);
  compareRelative(*p->error, 0.1e11);

  // No series means no mean, which the caller has to be able to tell from a mean of zero.
  QVERIFY(!meanChargeOverMass({}).has_value());
}

// An unfinished series is not a mistake: it goes to `skipped` with a reason, while `problems`
// stays empty and the complete series is still analysed.
void TestAnalysis::incompleteSeriesAreSkipped()
{
  for (const auto& [name, locale] : locales) {
    // Series 1 complete, series 2 without Ua of measurement 3, series 3 untouched.
    const MeasurementTable table = makeTable("10",
                                             { { { "1", "2", "3" }, { "1", "4", "9" }, "6" },
                                               { { "1", "2", "3" }, { "1", "4", "" }, "8" } },
                                             locale);
    const TableAnalysis result = analyseTable(table, locale);
    QVERIFY(result.problems.isEmpty());
    QCOMPARE(result.fits.size(), 1u);
    QCOMPARE(result.fits.front().series, 1);
    QCOMPARE(result.skipped.size(), 2u);
    // Skipped series stand in order of their number, so index 0 is series 2 and index 1 is series
    // 3.
    QCOMPARE(result.skipped[0].series, 2);
    // The reason names the empty cell by measurement and quantity, not just the series, so the
    // user can find it.
    QCOMPARE(result.skipped[0].reason,
             QStringLiteral("ряд 2 пропущен, пустые ячейки: столбец 3 Ua"));
    QCOMPARE(result.skipped[1].series, 3);
    // A series with nothing entered has its own wording and no list of cells.
    QCOMPARE(result.skipped[1].reason, QStringLiteral("ряд 3 пропущен: не заполнен"));
  }

  // Without Ra no series is complete; each names it.
  const QLocale c = QLocale::c();
  // An empty Ra counts as a missing cell, so it appears in the reason for skipping. A Ra that is
  // filled but unreadable is a problem instead, as the rows of badTextsAreNamed show.
  const MeasurementTable noRa = makeTable("", { { { "1", "2", "3" }, { "1", "4", "9" }, "6" } }, c);
  const TableAnalysis result = analyseTable(noRa, c);
  QVERIFY(result.fits.empty());
  QVERIFY(!result.mean.has_value());
  QCOMPARE(result.skipped.front().reason, QStringLiteral("ряд 1 пропущен, пустые ячейки: Ra"));
}

void TestAnalysis::badTextsAreNamed_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("ra");
  QTest::addColumn<SeriesTexts>("second"); // series 2; series 1 is always right
  QTest::addColumn<QStringList>("problems");
  // Number of series still fitted: 1 where the fault is confined to series 2, 0 where it is in Ra,
  // which all series share.
  QTest::addColumn<int>("fits");

  const SeriesTexts good{ { "1", "2", "3" }, { "1", "4", "9" }, "8" };
  for (const auto& [name, locale] : locales) {
    const QString sep = locale.decimalPoint();
    SeriesTexts b = good;
    b.b[0] = QStringLiteral("1%12%13").arg(sep);
    QTest::addRow("B, %s", name)
      << locale << "10" << b
      << QStringList{ QStringLiteral("ряд 2, столбец 1, Bкр: '1%12%13' — не число").arg(sep) } << 1;
    SeriesTexts ua = good;
    // The cell is not empty, yet holds no digit. It must be reported as not a number, neither read
    // as zero nor treated as a missing cell.
    ua.ua[2] = sep;
    QTest::addRow("lone separator in Ua, %s", name)
      << locale << "10" << ua
      << QStringList{ QStringLiteral("ряд 2, столбец 3, Ua: '%1' — не число").arg(sep) } << 1;
    SeriesTexts rc = good;
    // Rc is one value per series, so the expected message gives the series and no column.
    rc.rc = "abc";
    QTest::addRow("Rc, %s", name) << locale << "10" << rc
                                  << QStringList{ "ряд 2, Rc: 'abc' — не число" } << 1;
    // The blank inside "1 0" must not be dropped to read 10. Both series are well filled here, and
    // still neither can be fitted without Ra.
    QTest::addRow("Ra, %s", name) << locale << "1 0" << good
                                  << QStringList{ "Ra: '1 0' — не число" } << 0;
  }
  // The other locale's separator is not a number here.
  SeriesTexts point = good;
  point.ua[1] = "4.5";
  QTest::addRow("point in comma locale")
    << QLocale(QLocale::Russian) << "10" << point
    << QStringList{ "ряд 2, столбец 2, Ua: '4.5' — не число" } << 1;
  // A bad text of a series that is not complete is still named.
  SeriesTexts partial{ { "x", "", "" }, { "1", "", "" }, "" };
  // The expected list holds the bad text alone; the empty cells of the same series are not
  // problems.
  QTest::addRow("incomplete series") << QLocale::c() << "10" << partial
                                     << QStringList{ "ряд 2, столбец 1, Bкр: 'x' — не число" } << 1;
}

// Series 1 is written by makeTable and stays right; series 2 and Ra are then overwritten with the
// row's texts before the analysis.
void TestAnalysis::badTextsAreNamed()
{
  QFETCH(QLocale, locale);
  QFETCH(QString, ra);
  QFETCH(SeriesTexts, second);
  QFETCH(QStringList, problems);
  QFETCH(int, fits);

  MeasurementTable table =
    makeTable("10", { { { "1", "2", "3" }, { "1", "4", "9" }, "6" } }, locale);
  // Written as they stand, the separators already in the locale's spelling.
  table.raCells.setText(1, ra);
  // These texts skip the '%' replacement of makeTable, so a row such as "4.5" reaches a comma
  // locale with its point intact.
  for (int k = 1; k <= 3; ++k) {
    table.mainCells.setText(MeasurementTable::bCell(2, k), second.b.value(k - 1));
    table.mainCells.setText(MeasurementTable::uaCell(2, k), second.ua.value(k - 1));
  }
  table.rcCells.setText(2, second.rc);

  const TableAnalysis result = analyseTable(table, locale);
  // The whole list is compared, so an extra message, a missing one or another wording fails the
  // row.
  QCOMPARE(result.problems, problems);
  QCOMPARE(int(result.fits.size()), fits);
  // Whatever was fitted has to be the untouched series. In the rows with a bad Ra the loop has
  // nothing to go through.
  for (const SeriesFit& fit : result.fits)
    QCOMPARE(fit.series, 1);
}

void TestAnalysis::impossibleGeometryIsReported()
{
  const QLocale c = QLocale::c();
  // With Ra = 5 mm, series 1 has Rc equal to Ra, which makes (Ra² - Rc²)² zero, a divisor of e/m.
  // Series 2 has a possible Rc but every B at zero, so no slope. Series 3 is sound and must
  // survive both.
  const MeasurementTable table = makeTable("5",
                                           { { { "1", "2", "3" }, { "1", "4", "9" }, "5" },
                                             { { "0", "0", "0" }, { "1", "4", "9" }, "1" },
                                             { { "1", "2", "3" }, { "1", "4", "9" }, "1" } },
                                           c);
  const TableAnalysis result = analyseTable(table, c);
  QCOMPARE(result.problems,
           (QStringList{ "ряд 1: Rc должен быть не меньше нуля и меньше Ra — e/m не вычислено",
                         "ряд 2: все Bкр равны нулю — наклон не определён" }));
  QCOMPARE(result.fits.size(), 1u);
  QCOMPARE(result.fits.front().series, 3);

  // Rc is zero here as well, so it is not less than Ra either. The expected list still has the one
  // message about Ra and none about the series.
  const MeasurementTable zeroRa =
    makeTable("0", { { { "1", "2", "3" }, { "1", "4", "9" }, "0" } }, c);
  const TableAnalysis none = analyseTable(zeroRa, c);
  QVERIFY(none.fits.empty());
  QCOMPARE(none.problems, QStringList{ "Ra должен быть больше нуля — e/m не вычислено" });
}

void TestAnalysis::formatsValueWithError_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<double>("value");
  // Negative values stand for a missing error; the test turns them into std::nullopt.
  QTest::addColumn<double>("error"); // -1: none
  QTest::addColumn<QString>("text");

  const QLocale ru(QLocale::Russian);
  // The error keeps two significant digits in the value's power, 0.00123 giving 0,0012, and the
  // value is rounded to the same four decimals, 1.75882 giving 1,7588. A tenfold error, as in the
  // next row, costs both one decimal.
  QTest::addRow("e/m") << ru << 1.75882e11 << 0.00123e11 << "(1,7588 ± 0,0012)·10¹¹";
  QTest::addRow("e/m, point") << QLocale::c() << 1.75882e11 << 0.0123e11 << "(1.759 ± 0.012)·10¹¹";
  // Without an error nothing sets the precision, so four decimals are used, and there is no sum to
  // put in brackets.
  QTest::addRow("no error") << ru << 1.75882e11 << -1.0 << "1,7588·10¹¹";
  // Zero has no significant digits to count, so the four decimals apply here too, but the error is
  // still shown.
  QTest::addRow("zero error") << ru << 2e11 << 0.0 << "(2,0000 ± 0,0000)·10¹¹";
  // A value between 1 and 10 needs no power of ten and so no brackets. 0.00499 rounds to 0,0050:
  // the last zero is a significant digit and stays.
  QTest::addRow("plain size") << ru << 2.13603 << 0.00499 << "2,1360 ± 0,0050";
  // Digits and power come from the size of the value, not its sign: -3.2e-5 gives -3.20 at 10⁻⁵.
  QTest::addRow("small") << QLocale::c() << -3.2e-5 << 0.41e-5 << "(-3.20 ± 0.41)·10⁻⁵";
}

void TestAnalysis::formatsValueWithError()
{
  QFETCH(QLocale, locale);
  QFETCH(double, value);
  QFETCH(double, error);
  QFETCH(QString, text);
  QCOMPARE(formatWithError(value, error < 0 ? std::nullopt : std::optional<double>(error), locale),
           text);
}

void TestAnalysis::readingsGiveTypeBByHand_data()
{
  QTest::addColumn<QList<double>>("ua"); // V at B = 1, 2, 3 mT; Ra 10 mm, Rc 6 mm
  QTest::addColumn<ReadingSteps>("steps");
  // Expected parts relative to e/m.
  QTest::addColumn<double>("points");
  // The Ra part is signed, following its derivative, because parts of several series that share
  // one Ra are later added with their signs.
  QTest::addColumn<double>("ra");
  QTest::addColumn<double>("rc");

  // A reading on a grid of step Δ is uniform over Δ: u = Δ/√12.
  const double u = 1.0 / std::sqrt(12.0);
  // Checks the rule itself before the rows build on it: a step of 0.01 gives 0.01/√12, about
  // 0.0029.
  QCOMPARE(readingUncertainty(0.01), 0.01 * u);
  const QList<double> onLine{ 1, 4, 9 }; // s = 1 V/mT²
  const QList<double> offLine{ 1.1, 3.9, 9.0 };
  // Expected parts are relative to e/m, which is proportional to the slope, so the rows off the
  // line divide by this. On the line the slope is 1 and the division drops out.
  const double offSlope = 97.7 / 98;
  // The steps stand in the order B, Ua, Ra, Rc and in SI units: 1e-5 is 0.01 mT, 1e-4 is 0.1 mm.
  // Each of the single-source rows below sets one and leaves the rest at zero, so a part can come
  // from that reading alone.
  const ReadingSteps none{ 0, 0, 0, 0 };
  // In mT, mT² and V: Σx² = 98. On the line ∂s/∂Bᵢ = 2Bᵢ(Uaᵢ − 2 s xᵢ)/Σx² = −2 s Bᵢ³/98, that
  // is −2, −16, −54 over 98, so u(s) = u(B)·√(4 + 256 + 2916)/98.
  QTest::addRow("B, on the line") << onLine << ReadingSteps{ 1e-5, 0, 0, 0 }
                                  << 0.01 * u * std::sqrt(3176.0) / 98 << 0.0 << 0.0;
  // ∂s/∂Uaᵢ = xᵢ/98 = 1, 4, 9 over 98: u(s) = u(Ua)·√98/98, the same off the line.
  QTest::addRow("Ua, on the line")
    << onLine << ReadingSteps{ 0, 0.01, 0, 0 } << 0.01 * u / std::sqrt(98.0) << 0.0 << 0.0;
  QTest::addRow("Ua, off the line") << offLine << ReadingSteps{ 0, 0.01, 0, 0 }
                                    << 0.01 * u / std::sqrt(98.0) / offSlope << 0.0 << 0.0;
  // 98·(Uaᵢ − 2 s xᵢ) = 107.8 − 195.4, 382.2 − 781.6, 882 − 1758.6 = −87.6, −399.4, −876.6;
  // times 2Bᵢ: −175.2, −1597.6, −5259.6, all over 98².
  QTest::addRow("B, off the line")
    << offLine << ReadingSteps{ 1e-5, 0, 0, 0 }
    << 0.01 * u * std::sqrt(175.2 * 175.2 + 1597.6 * 1597.6 + 5259.6 * 5259.6) / (98 * 98) /
         offSlope
    << 0.0 << 0.0;
  // ∂ln(e/m)/∂Ra = 2/Ra − 4Ra/(Ra² − Rc²) = 0.2 − 40/64 = −0.425 per mm; ∂/∂Rc = 4Rc/64 = 0.375.
  QTest::addRow("Ra") << onLine << ReadingSteps{ 0, 0, 1e-4, 0 } << 0.0 << -0.425 * 0.1 * u << 0.0;
  // Positive where the Ra part is negative: a larger Rc shrinks Ra² - Rc² and so raises e/m. The
  // part is 0.375 · 0.1/√12, about 0.011.
  QTest::addRow("Rc") << onLine << ReadingSteps{ 0, 0, 0, 1e-4 } << 0.0 << 0.0 << 0.375 * 0.1 * u;
  // The default steps act together here. B and Ua both enter through the points, so their
  // contributions combine in squares to about 0.0017; Ra and Rc keep the parts they had alone.
  QTest::addRow("controls' steps")
    << onLine << ReadingSteps{}
    << std::hypot(0.01 * u * std::sqrt(3176.0) / 98, 0.01 * u / std::sqrt(98.0)) << -0.425 * 0.1 * u
    << 0.375 * 0.1 * u;
  QTest::addRow("exact readings") << onLine << none << 0.0 << 0.0 << 0.0;
}

// Checks the parts of the reading error one by one, then their total and the combination with the
// scatter, and for one row also the way through a table.
void TestAnalysis::readingsGiveTypeBByHand()
{
  QFETCH(QList<double>, ua);
  QFETCH(ReadingSteps, steps);
  QFETCH(double, points);
  QFETCH(double, ra);
  QFETCH(double, rc);

  std::vector<Measurement> measured;
  for (int k = 0; k < 3; ++k)
    measured.push_back({ (k + 1) * 1e-3, ua.at(k) });
  const auto result = fitSeries(1, 10e-3, 6e-3, measured, steps);
  // std::get throws when the variant holds the other alternative, so the kind is checked first.
  QVERIFY(std::holds_alternative<SeriesFit>(result));
  const SeriesFit& fit = std::get<SeriesFit>(result);
  const double em = fit.chargeOverMass;
  // Parts are divided by e/m to match the relative values of the rows. A zero is compared
  // directly, since compareRelative leaves it no tolerance.
  auto check = [&](double actual, double expected) {
    if (expected == 0)
      QCOMPARE(actual, 0.0);
    else
      compareRelative(actual / em, expected, 1e-9);
  };
  check(fit.readingError.points, points);
  check(fit.readingError.ra, ra);
  check(fit.readingError.rc, rc);
  // Within one series the three parts come from separate readings, so they combine in squares and
  // the sign of the Ra part drops out.
  check(fit.readingError.total(), std::sqrt(points * points + ra * ra + rc * rc));
  // Reading error and scatter are independent as well, hence hypot. value_or covers a fit that
  // carries no scatter error.
  const double typeA = fit.chargeOverMassError.value_or(0.0);
  compareRelative(fit.combinedError(), std::hypot(typeA, fit.readingError.total()), 1e-12);

  // The table reads with the controls' steps.
  if (steps.b == ReadingSteps{}.b && steps.ra == ReadingSteps{}.ra) {
    // Comparing the steps of B and Ra picks out the "controls' steps" row: the others leave at
    // least one of the two at zero.
    const QLocale c = QLocale::c();
    QStringList texts;
    for (double v : ua)
      texts << c.toString(v);
    const TableAnalysis analysed =
      analyseTable(makeTable("10", { { { "1", "2", "3" }, texts, "6" } }, c), c);
    QCOMPARE(analysed.fits.size(), 1u);
    compareRelative(analysed.fits.front().readingError.total(), fit.readingError.total(), 1e-9);
    // The mean of a single series takes over that series' reading error unchanged.
    compareRelative(analysed.mean->readingError, fit.readingError.total(), 1e-9);
  }
}

// One Ra is measured for all series, so an error in it moves every result together and does not
// average out. The readings of points and Rc differ from series to series and do average out.
void TestAnalysis::meanSharesOneRaAcrossSeries()
{
  // The last of the three reading parts is the one for Ra, given with its sign.
  auto fit = [](double value, double typeA, ReadingError typeB) {
    SeriesFit f;
    f.chargeOverMass = value;
    f.chargeOverMassError = typeA;
    f.readingError = typeB;
    return f;
  };
  // uc² = 0.01² + 0.02² + 0.02² + 0.04² = 0.05² and 0.02² + 0.04² + 0.04² + 0.08² = 0.1²: weights
  // 400 and 100, shares 0.8 and 0.2, mean 1.74. Type A: (0.8·0.01)² + (0.2·0.02)² = 0.00008.
  // The Ra parts add as they are, 0.8·(−0.04) + 0.2·(−0.08) = −0.048; the others in squares,
  // 2·(0.8·0.02)² + 2·(0.2·0.04)² = 0.00064: uB = √(0.048² + 0.00064).
  const std::vector<SeriesFit> fits{ fit(1.7e11, 0.01e11, { 0.02e11, 0.02e11, -0.04e11 }),
                                     fit(1.9e11, 0.02e11, { 0.04e11, 0.04e11, -0.08e11 }) };
  // Combined in squares, as if Ra were read anew for each series, the Ra parts would give √(0.032²
  // + 0.016²), about 0.036, in place of 0.048. That gap is what tells the two rules apart here.
  const auto mean = meanChargeOverMass(fits);
  QVERIFY(mean && mean->weighted);
  compareRelative(mean->value, 1.74e11, 1e-9);
  compareRelative(*mean->error, std::sqrt(0.00008) * 1e11, 1e-9);
  // √(0.002304 + 0.00064) is about 0.054, in units of 1e11.
  compareRelative(mean->readingError, std::sqrt(0.048 * 0.048 + 0.00064) * 1e11, 1e-9);
  compareRelative(mean->combinedError(), std::sqrt(0.00008 + 0.048 * 0.048 + 0.00064) * 1e11, 1e-9);

  // A series without scatter makes a plain mean that halves each: Ra (−0.04 − 0.08)/2 = −0.06,
  // the rest 2·0.01² + 2·0.02².
  const std::vector<SeriesFit> plain{ fit(1.7e11, 0.0, { 0.02e11, 0.02e11, -0.04e11 }),
                                      fit(1.9e11, 0.02e11, { 0.04e11, 0.04e11, -0.08e11 }) };
  // Equal shares of one half replace the weights, but the rule for combining stays: the Ra parts
  // with their signs, the others in squares.
  const auto p = meanChargeOverMass(plain);
  QVERIFY(p && !p->weighted);
  compareRelative(p->value, 1.8e11, 1e-9);
  compareRelative(p->readingError, std::sqrt(0.06 * 0.06 + 0.001) * 1e11, 1e-9);
}

void TestAnalysis::referenceIsJudgedAtTwoCombinedUncertainties_data()
{
  // Both uncertainties are in units of 1e11, scaled up in the test.
  QTest::addColumn<double>("typeA");
  QTest::addColumn<double>("typeB");
  QTest::addColumn<bool>("within");

  // The mean is 1.7514·10¹¹, 0.00742·10¹¹ below the reference.
  QTest::addRow("scatter alone") << 0.0013 << 0.0 << false;
  // 2·√(0.0013² + 0.0105²) is about 0.021, well over the distance of 0.00742; the scatter alone
  // reaches just 0.0026.
  QTest::addRow("with the readings") << 0.0013 << 0.0105 << true;
  // 2·√(0.0013² + 0.005²) = 0.0103: inside at k = 2, outside at k = 1.
  QTest::addRow("inside at two") << 0.0013 << 0.005 << true;
  // 2·√(0.0013² + 0.003²) = 0.0065: outside at k = 2, inside at k = 3.
  QTest::addRow("outside at two") << 0.0013 << 0.003 << false;
}

void TestAnalysis::referenceIsJudgedAtTwoCombinedUncertainties()
{
  QFETCH(double, typeA);
  QFETCH(double, typeB);
  QFETCH(bool, within);
  // A mean filled by hand: the judgement needs nothing but the value and its two uncertainties.
  ChargeOverMassMean mean;
  mean.value = 1.7514e11;
  mean.error = typeA * 1e11;
  mean.readingError = typeB * 1e11;
  compareRelative(mean.expandedError(), 2 * std::hypot(typeA, typeB) * 1e11);
  QCOMPARE(mean.referenceWithin(), within);
  const QString verdict = verdictText(mean, QLocale(QLocale::Russian));
  // The negated wording must appear exactly when the reference lies outside, so the text cannot
  // disagree with referenceWithin().
  QCOMPARE(verdict.contains("не лежит"), !within);
  // The reader must also see what was compared and how widely: the reference value and the
  // coverage factor.
  QVERIFY2(verdict.contains("1,75882·10¹¹") && verdict.contains("k = 2"), qPrintable(verdict));
}

void TestAnalysis::formatsPartInTheValuesPower_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<double>("part");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");

  const QLocale ru(QLocale::Russian);
  // The part is written in the power of the value, not its own: 0,0012·10¹¹ and not 1,2·10⁸, so
  // that it can be read beside the value.
  QTest::addRow("e/m") << ru << 0.00123e11 << 1.75882e11 << "0,0012·10¹¹";
  // Decimals follow the part's own two significant digits, so a part ten times larger has one
  // fewer.
  QTest::addRow("larger part") << ru << 0.0123e11 << 1.75882e11 << "0,012·10¹¹";
  QTest::addRow("point") << QLocale::c() << 0.123e11 << 1.7e11 << "0.12·10¹¹";
  QTest::addRow("plain size") << ru << 0.00499 << 2.13603 << "0,0050";
  // Zero has no digits to round to, so it is a bare 0, with the power kept.
  QTest::addRow("none") << ru << 0.0 << 1.75882e11 << "0·10¹¹";
}

void TestAnalysis::formatsPartInTheValuesPower()
{
  QFETCH(QLocale, locale);
  QFETCH(double, part);
  QFETCH(double, value);
  QFETCH(QString, text);
  QCOMPARE(formatPart(part, value, locale), text);
}

// No application object is made: the tests here work on values and texts, without widgets or
// events.
QTEST_APPLESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
