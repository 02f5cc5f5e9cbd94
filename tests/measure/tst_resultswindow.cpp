// SPDX-License-Identifier: MIT
#include "measure/resultswindow.h"

#include "model/criticalfield.h"

#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {

// A value as the parameter controls show it: shortest decimal form, the locale's separator.
QString controlText(double value, QLocale locale)
{
  // The locale comes in by value, so dropping the group separators changes this copy and not the
  // caller's locale.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Negative zero compares equal to 0 and is replaced, so "-0" is never written. Fifteen
  // significant digits hide binary noise: 0.1 * 3 is 0.30000000000000004 as a double and comes out
  // as 0.3.
  return locale.toString(value == 0 ? 0.0 : value, 'g', 15);
}

template<typename T>
T* child(const QObject& parent, const char* name)
{
  // The search goes through all levels below the parent. It needs both the name and the type to
  // match, so a widget of another class under that name counts as missing.
  T* found = parent.findChild<T*>(QLatin1String(name));
  // qFatal ends the whole run, which is why callers use the result without a null check.
  if (!found)
    qFatal("no %s", name);
  return found;
}

// The chart's series are the chart's, not the window's children.
template<typename T>
T* series(const QObject& window, const char* name)
{
  // The window leads to its chart view, and the view's chart holds the series. A series with the
  // right name but another type is passed over and the loop goes on.
  for (QAbstractSeries* s : child<QChartView>(window, "C_RESULTS_CHART")->chart()->series())
    if (s->objectName() == QLatin1String(name))
      if (auto* found = qobject_cast<T*>(s))
        return found;
  // qFatal does not return, so no return statement is needed after it.
  qFatal("no series %s", name);
}

// What a student records with right measurements: Ra 9.9 mm, Rc 0.5, 1 and 2 mm, Ua 4, 6 and
// 9 V, each at the model's critical induction on the B control's 0.01 mT steps.
void fillFromModel(MeasurementTable& table, const QLocale& locale)
{
  // Positions are whole control steps: 0.1 mm for the radii and 0.01 V for Ua. Position 99 becomes
  // "9.9" in the table and 0.0099 m for the model.
  const int raPosition = 99;
  const std::array<int, 3> rcPositions{ 5, 10, 20 };
  const std::array<int, 3> uaPositions{ 400, 600, 900 };
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const int rc = rcPositions[n - 1];
      const int ua = uaPositions[k - 1];
      // The model takes volts and metres in the order Ua, Ra, Rc, so each position is scaled to SI
      // units here: 400 becomes 4 V and 5 becomes 0.0005 m.
      const std::optional<double> b =
        modelCriticalInduction({ ua * 0.01, raPosition * 1e-4, rc * 1e-4 });
      // The model answers in tesla and one step of B is 1e-5 T, so 0.00123456 T becomes step 123
      // and is written as 1.23 mT. If the model has no answer, the cell gets 0.
      const long bPosition = std::lround(b.value_or(0) * 1e5);
      // Ra and Rc are passed again for each column k, with the same text within a series; only B
      // and Ua change along it.
      table.fill(n,
                 k,
                 { controlText(raPosition / 10.0, locale),
                   controlText(rc / 10.0, locale),
                   controlText(bPosition / 100.0, locale),
                   controlText(ua * 0.01, locale) });
    }
}

// Pixels of the picture within `tolerance` of `colour` in each channel.
int countNear(const QImage& image, QColor colour, int tolerance = 40)
{
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The limits are inclusive and each channel is judged alone. For pure red and a tolerance of
      // 40, red may be 215 to 255 while green and blue may be 0 to 40.
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        ++count;
    }
  return count;
}

// The order is that of the series in the table: red holds the points of series 1 and green those
// of series 2.
const std::array<const char*, 3> scatterNames{ "RESULTS_RED", "RESULTS_GREEN", "RESULTS_BLUE" };

} // namespace

// Each test fills a MeasurementTable, opens a ResultsWindow on it and reads the result back from
// the widgets by object name. The names are therefore part of what is tested, and renaming a
// widget stops the run in child or series. A test that changes the table afterwards calls rebuild
// again before it looks.
class TestResultsWindow : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test pairs the slots by name: the one ending in _data supplies rows, and the test without
  // that ending runs once for each row.
  void measuredChargeOverMassMatchesTheModel_data();
  void measuredChargeOverMassMatchesTheModel();
  void showsWhatWasLeftOutAndFollowsTheTable();
  void verdictFollowsTheMeasurements_data();
  void verdictFollowsTheMeasurements();
  void partsAreNamedAndDescribed();
  void textsAreWhole_data();
  void textsAreWhole();
  void coincidingSeriesStayVisible();
  void longCellTextKeepsWindowOnScreen();
};

void TestResultsWindow::measuredChargeOverMassMatchesTheModel_data()
{
  // The two rows differ in the decimal separator, so both the reading of the cells and the writing
  // of the results are tried with a comma and with a point.
  QTest::addColumn<QLocale>("locale");
  QTest::addRow("comma") << QLocale(QLocale::Russian);
  QTest::addRow("point") << QLocale(QLocale::c());
}

// The table is filled here rather than by fillFromModel, so that a point without a critical
// induction fails the test. The checks then follow the data: analysis first, then the results
// table, the labels and the chart.
void TestResultsWindow::measuredChargeOverMassMatchesTheModel()
{
  QFETCH(QLocale, locale);

  // What a student records: Ra 9.9 mm, Rc 0.5, 1 and 2 mm, Ua 4, 6 and 9 V, and at each the
  // model's critical induction on the B control's 0.01 mT steps, filled in as the controls show it.
  MeasurementTable table;
  table.startUp();
  const int raPosition = 99;                             // 0.1 mm
  const std::array<int, 3> rcPositions{ 5, 10, 20 };     // 0.1 mm
  const std::array<int, 3> uaPositions{ 400, 600, 900 }; // 0.01 V
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const int rc = rcPositions[n - 1];
      const int ua = uaPositions[k - 1];
      const std::optional<double> b =
        modelCriticalInduction({ ua * 0.01, raPosition * 1e-4, rc * 1e-4 });
      // A failed QVERIFY returns from the test, so the optional is not dereferenced below when it
      // is empty.
      QVERIFY(b.has_value());
      const long bPosition = std::lround(*b * 1e5); // 0.01 mT
      table.fill(n,
                 k,
                 { controlText(raPosition / 10.0, locale),
                   controlText(rc / 10.0, locale),
                   controlText(bPosition / 100.0, locale),
                   controlText(ua * 0.01, locale) });
    }
  // Rc of the first series is 0.5, a value that cannot be written without a separator. This shows
  // that the row's locale really reached the cells.
  QVERIFY(table.rcCells.text(1).contains(locale.decimalPoint()));

  ResultsWindow window(table);
  // The locale is set before rebuild because the texts compared below are expected in it.
  window.setLocale(locale);
  window.rebuild();
  const TableAnalysis& analysis = window.analysis();
  QVERIFY2(analysis.problems.isEmpty(), qPrintable(analysis.problems.join('\n')));
  QVERIFY(analysis.skipped.empty());
  QCOMPARE(analysis.fits.size(), 3u);
  QVERIFY(analysis.mean.has_value());
  const double model = modelChargeOverMass();
  // The tolerance is relative and leaves room for B rounded to its step. At 2 mT half a step,
  // 0.005 mT, is 0.25 %, and since e/m goes with 1/B² that shifts it by about 0.5 %.
  QVERIFY2(std::abs(analysis.mean->value / model - 1) < 0.01,
           qPrintable(QString::number(analysis.mean->value)));
  for (const SeriesFit& fit : analysis.fits)
    QVERIFY2(std::abs(fit.chargeOverMass / model - 1) < 0.01,
             qPrintable(QString::number(fit.chargeOverMass)));

  // One row per series, numbers in the window's locale.
  auto* results = child<QTableWidget>(window, "C_RESULTS_TABLE");
  QCOMPARE(results->rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    const SeriesFit& fit = analysis.fits[std::size_t(row)];
    QCOMPARE(results->item(row, ResultsWindow::SeriesColumn)->text(), QString::number(row + 1));
    bool ok = false;
    QCOMPARE(locale.toDouble(results->item(row, ResultsWindow::RcColumn)->text(), &ok),
             rcPositions[std::size_t(row)] / 10.0);
    QVERIFY(ok);
    const double deviation =
      locale.toDouble(results->item(row, ResultsWindow::DeviationColumn)->text(), &ok);
    QVERIFY(ok);
    // The cell holds percent and the fit holds a fraction, hence the factor 100. The tolerance is
    // half of the second decimal: 1.234 shown as 1.23 is off by 0.004 and passes.
    QVERIFY(std::abs(deviation - fit.deviation * 100) <= 0.005);
    // The expected texts come from the program's own formatting functions, so these comparisons
    // check which value stands in which column and in which locale, not how the digits are
    // rounded.
    QCOMPARE(results->item(row, ResultsWindow::ChargeOverMassColumn)->text(),
             formatWithError(fit.chargeOverMass, fit.combinedError(), locale));
    QCOMPARE(results->item(row, ResultsWindow::TypeAColumn)->text(),
             formatPart(*fit.chargeOverMassError, fit.chargeOverMass, locale));
    QCOMPARE(results->item(row, ResultsWindow::TypeBColumn)->text(),
             formatPart(fit.readingError.total(), fit.chargeOverMass, locale));
  }
  const ChargeOverMassMean& mean = *analysis.mean;
  // The label has other words around the number, so the test looks for the number within the text.
  QVERIFY(child<QLabel>(window, "C_RESULTS_MEAN")
            ->text()
            .contains(formatWithError(mean.value, mean.combinedError(), locale)));

  // Right measurements: the scatter alone puts the reference outside e/m ± 2uA, but the
  // controls' resolution is the larger part, and e/m ± 2uc holds it.
  QVERIFY(mean.error.has_value());
  QVERIFY2(std::abs(mean.value - referenceChargeOverMass) > 2 * *mean.error,
           qPrintable(QString::number(*mean.error)));
  QVERIFY(mean.readingError > *mean.error);
  QVERIFY(mean.referenceWithin());
  const QString uncertainty = child<QLabel>(window, "C_RESULTS_UNCERTAINTY")->text();
  // The parts are looked for one at a time, so the wording between them may change without
  // breaking the test, and a failure names the part that was not found.
  for (const QString& part : { "uA = " + formatPart(*mean.error, mean.value, locale),
                               "uB = " + formatPart(mean.readingError, mean.value, locale),
                               " = " + formatPart(mean.combinedError(), mean.value, locale),
                               formatWithError(mean.value, mean.expandedError(), locale),
                               QStringLiteral(" лежит в интервале") })
    QVERIFY2(uncertainty.contains(part), qPrintable(part + " in " + uncertainty));
  QCOMPARE(child<QLabel>(window, "C_RESULTS_NOTES")->text(), "Замечаний нет.");

  // In reduced units every series lies on the fitted line of slope e/m.
  const double slope = analysis.mean->value * ResultsWindow::chartXUnit;
  for (const char* name : scatterNames) {
    const QList<QPointF> points = series<QScatterSeries>(window, name)->points();
    QCOMPARE(points.size(), 3);
    // Dividing y by the line's value at the same x makes the tolerance relative, so points near
    // the origin are held to the same 1 % as distant ones.
    for (const QPointF& p : points)
      QVERIFY2(std::abs(p.y() / (slope * p.x()) - 1) < 0.01, name);
  }
  const QList<QPointF> line = series<QLineSeries>(window, "RESULTS_FIT")->points();
  QCOMPARE(line.size(), 2);
  QCOMPARE(line[0], QPointF(0, 0));
  // The line is calculated from the mean and not from rounded readings, so its slope has to agree
  // almost to the precision of a double.
  QVERIFY(std::abs(line[1].y() / line[1].x() / slope - 1) < 1e-12);
}

// Three kinds of series meet in one table: the first is complete, the second has one unreadable
// cell, and the third is left empty.
void TestResultsWindow::showsWhatWasLeftOutAndFollowsTheTable()
{
  const QLocale ru(QLocale::Russian);
  MeasurementTable table;
  table.startUp();
  table.raCells.setText(1, "6");
  table.rcCells.setText(1, "3");
  table.rcCells.setText(2, "2");
  for (int k = 1; k <= 3; ++k) {
    table.mainCells.setText(MeasurementTable::bCell(1, k), controlText(1.6 * k, ru));
    // Ua grows with k² and B with k, so Ua/B² is 1.13 / 2.56, about 0.441 V/mT², at each of the
    // three points and the series fits a line through the origin.
    table.mainCells.setText(MeasurementTable::uaCell(1, k), controlText(1.13 * k * k, ru));
    // Only column 1 of the second series is unreadable; its other cells hold plain numbers, so the
    // note has to point at exactly this one.
    table.mainCells.setText(MeasurementTable::bCell(2, k), k == 1 ? "1,2,3" : "2");
    table.mainCells.setText(MeasurementTable::uaCell(2, k), "1");
  }

  ResultsWindow window(table);
  window.setLocale(ru);
  window.rebuild();
  QCOMPARE(window.windowTitle(), "Результаты измерений");
  // One bad cell takes the whole second series out, so a single row is left.
  QCOMPARE(child<QTableWidget>(window, "C_RESULTS_TABLE")->rowCount(), 1);
  const QString notes = child<QLabel>(window, "C_RESULTS_NOTES")->text();
  QVERIFY2(notes.contains("ряд 2, столбец 1, Bкр: '1,2,3' — не число"), qPrintable(notes));
  QVERIFY2(notes.contains("ряд 3 пропущен: не заполнен"), qPrintable(notes));
  QCOMPARE(series<QScatterSeries>(window, "RESULTS_RED")->count(), 3);
  QCOMPARE(series<QScatterSeries>(window, "RESULTS_GREEN")->count(), 0);

  // The window shows the table as it is when rebuilt.
  table.clear();
  // The table was changed behind an open window, and this second rebuild has to remove the old
  // rows, points and line as well as the old mean.
  window.rebuild();
  QCOMPARE(child<QTableWidget>(window, "C_RESULTS_TABLE")->rowCount(), 0);
  QVERIFY(child<QLabel>(window, "C_RESULTS_MEAN")->text().contains("не вычислено"));
  for (const char* name : scatterNames)
    QCOMPARE(series<QScatterSeries>(window, name)->count(), 0);
  QCOMPARE(series<QLineSeries>(window, "RESULTS_FIT")->count(), 0);
}

void TestResultsWindow::verdictFollowsTheMeasurements_data()
{
  QTest::addColumn<double>("uaFactor");
  QTest::addColumn<bool>("within");
  QTest::newRow("right") << 1.0 << true;
  // Every Ua read 3 % high gives an e/m 3 % high, well beyond the controls' resolution.
  QTest::newRow("Ua 3 % high") << 1.03 << false;
}

void TestResultsWindow::verdictFollowsTheMeasurements()
{
  QFETCH(double, uaFactor);
  QFETCH(bool, within);
  const QLocale ru(QLocale::Russian);
  MeasurementTable table;
  table.startUp();
  fillFromModel(table, ru);
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const int cell = MeasurementTable::uaCell(n, k);
      // The cell is read back as a number, scaled and written again in the same locale: "4"
      // becomes "4,12" with the factor 1.03. Because the slope is proportional to Ua, the common
      // factor shifts e/m without bending the line, so the verdict changes through the offset and
      // not through more scatter.
      table.mainCells.setText(cell,
                              controlText(ru.toDouble(table.mainCells.text(cell)) * uaFactor, ru));
    }
  ResultsWindow window(table);
  window.setLocale(ru);
  window.rebuild();
  QCOMPARE(window.analysis().mean->referenceWithin(), within);
  auto* label = child<QLabel>(window, "C_RESULTS_UNCERTAINTY");
  // The window is never shown in this test, so isVisible would be false in any case. isHidden
  // tells whether the label itself was hidden.
  QVERIFY(!label->isHidden());
  // The test looks for the negative wording because the positive one is contained in it and would
  // be found in both cases.
  QCOMPARE(label->text().contains("не лежит в интервале"), !within);
  QVERIFY(label->text().contains("k = 2"));

  // No mean, no verdict.
  table.clear();
  window.rebuild();
  // The label found before the second rebuild is used again, so rebuild has to keep the widget and
  // only change its state.
  QVERIFY(label->isHidden());
}

void TestResultsWindow::partsAreNamedAndDescribed()
{
  MeasurementTable table;
  table.startUp();
  // No locale is set on this window, so the cells are written in the default locale, the one a new
  // widget starts with.
  fillFromModel(table, QLocale());
  // There is no call of rebuild here, so the texts checked below have to be in place once the
  // window is constructed and shown.
  ResultsWindow window(table);
  // In the Tab order the result comes first and how it was had after it.
  const std::array<const char*, 7> order{ "C_RESULTS_MEAN",    "C_RESULTS_UNCERTAINTY",
                                          "C_RESULTS_TABLE",   "C_RESULTS_NOTES",
                                          "C_RESULTS_FORMULA", "C_RESULTS_CHART",
                                          "C_RESULTS_CLOSE" };
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // QApplication reports no focus widget while none of its windows is active, so the window is
  // activated before the first part gets the focus.
  window.activateWindow();
  child<QWidget>(window, order.front())->setFocus(Qt::TabFocusReason);
  for (const char* name : order) {
    // Activation and focus changes arrive through the event loop, so the comparison is retried.
    // Until then the focus widget may be null, and the empty string stands in for its name.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : QString(),
                 QString::fromLatin1(name));
    // The key goes to the widget that has the focus, as a real key press would, so a part that
    // does not accept Tab focus breaks the chain at its place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (const char* name : { "C_RESULTS_FORMULA",
                            "C_RESULTS_TABLE",
                            "C_RESULTS_MEAN",
                            "C_RESULTS_UNCERTAINTY",
                            "C_RESULTS_NOTES",
                            "C_RESULTS_CHART" }) {
    const QWidget* part = child<QWidget>(window, name);
    // A property that was never set reads as an empty string, so a part without a hint fails at
    // the next check.
    const QString hint = part->property("hint").toString();
    QVERIFY2(!hint.isEmpty(), name);
    // The hint and the description a screen reader gets have to be the same text, so a change to
    // one needs the other.
    QCOMPARE(part->accessibleDescription(), hint);
  }
  // One label each: the uncertainty's text begins with its heading, so it has no caption to
  // be heard before that heading again.
  QVERIFY(child<QLabel>(window, "C_RESULTS_UNCERTAINTY")->text().startsWith("Погрешность e/m:"));
  QVERIFY(child<QWidget>(window, "C_RESULTS_UNCERTAINTY")->accessibleName().isEmpty());
  for (const char* name : { "C_RESULTS_FORMULA",
                            "C_RESULTS_TABLE",
                            "C_RESULTS_MEAN",
                            "C_RESULTS_NOTES",
                            "C_RESULTS_CHART" })
    QVERIFY2(!child<QWidget>(window, name)->accessibleName().isEmpty(), name);
  QVERIFY(
    child<QLabel>(window, "C_RESULTS_FORMULA")->text().contains("e/m = 8·Ra²·k / (Ra² − Rc²)²"));
}

void TestResultsWindow::textsAreWhole_data()
{
  QTest::addColumn<QSize>("screen");
  QTest::newRow("1280×1024") << QSize(1280, 1024);
  QTest::newRow("1024×600") << QSize(1024, 600);
}

// Every line of every text is on screen: a label squeezed below the height its lines need
// loses its first and last ones.
void TestResultsWindow::textsAreWhole()
{
  QFETCH(QSize, screen);
  MeasurementTable table;
  table.startUp();
  fillFromModel(table, QLocale());
  ResultsWindow window(table);
  // The row's size does not change the real screen, it only caps the window: 760×720 stays as it
  // is within 1280×1024 and becomes 760×600 within 1024×600.
  window.resize(QSize(760, 720).boundedTo(screen));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  for (const char* name :
       { "C_RESULTS_MEAN", "C_RESULTS_UNCERTAINTY", "C_RESULTS_NOTES", "C_RESULTS_FORMULA" }) {
    const auto* label = child<QLabel>(window, name);
    // The needed height depends on how the text wraps, so it is asked for at the width the label
    // really got.
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
             qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                          .arg(name)
                          .arg(label->height())
                          .arg(label->heightForWidth(label->width()))));
    // A label can be tall enough and still be cut off by a parent. The visible region leaves out
    // what is clipped, so this covers the second case.
    QVERIFY2(label->visibleRegion().boundingRect().height() >= label->height(), name);
  }
}

// Three opaque markers of equal size on the same point would leave only the last colour in sight.
// The test renders the chart and looks for each colour.
void TestResultsWindow::coincidingSeriesStayVisible()
{
  // Right measurements of all three series fall on the same reduced points.
  const QLocale c = QLocale::c();
  MeasurementTable table;
  table.startUp();
  fillFromModel(table, c);
  ResultsWindow window(table);
  window.setLocale(c);
  window.rebuild();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* view = child<QChartView>(window, "C_RESULTS_CHART");
  const QImage picture = view->grab().toImage();

  // Each series shows some of its own colour, and the legend names all three.
  for (const QColor colour : { QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255) }) {
    const int seen = countNear(picture, colour);
    // A modest number of pixels is enough, since the series have to share the same places. A
    // failure prints the colour and the count.
    QVERIFY2(seen >= 60, qPrintable(QStringLiteral("%1: %2 pixels").arg(colour.name()).arg(seen)));
  }
  QVERIFY(view->chart()->legend()->isVisible());
  for (const char* name : scatterNames) {
    // The legend can be visible while single entries in it are hidden, so the marker of each
    // series is checked too.
    const auto markers = view->chart()->legend()->markers(series<QScatterSeries>(window, name));
    QCOMPARE(markers.size(), 1);
    QVERIFY(markers.front()->isVisible());
  }
}

void TestResultsWindow::longCellTextKeepsWindowOnScreen()
{
  const QLocale c = QLocale::c();
  MeasurementTable table;
  table.startUp();
  fillFromModel(table, c);
  // The digits have no blank where a line could wrap, and the value is far beyond the range of a
  // double, so the cell is reported as a problem and its text goes into the notes.
  const QString huge(10000, QChar(u'9'));
  table.mainCells.setText(MeasurementTable::bCell(2, 1), huge);
  ResultsWindow window(table);
  window.setLocale(c);
  window.rebuild();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  const QRect screen = window.screen()->availableGeometry();
  // The frame is measured and not only the contents, against the part of the screen that panels
  // and taskbars leave free.
  QVERIFY2(window.frameGeometry().width() <= screen.width(),
           qPrintable(QString::number(window.frameGeometry().width())));
  // The minimum is checked as well, because a window can open narrow enough and still be forced
  // wider by what its contents demand.
  QVERIFY(window.minimumSizeHint().width() <= screen.width());
  // The note still names the cell and shows the start and the end of its text.
  const QString notes = child<QLabel>(window, "C_RESULTS_NOTES")->text();
  QVERIFY2(notes.contains(QStringLiteral("ряд 2, столбец 1, Bкр: '9999")),
           qPrintable(notes.left(300)));
  QVERIFY(notes.contains(QStringLiteral("…")));
  // The cell holds 10000 characters, so notes shorter than 1000 can only come from a shortened
  // quotation.
  QVERIFY(notes.size() < 1000);
}

// The widgets need a QApplication, which this macro creates. The moc file is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestResultsWindow)
#include "tst_resultswindow.moc"
