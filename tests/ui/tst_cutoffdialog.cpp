// SPDX-License-Identifier: MIT
#include "ui/cutoffdialog.h"

#include "tests/common/modalanswers.h"

#include "measure/table.h"

#include <QAccessible>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cmath>

namespace {

// Finds a child by object name and type together, at any depth below the parent. A name that is
// absent, or that belongs to another widget type, ends the whole test program through qFatal, so
// callers use the result without a null check.
template<typename T>
T* child(QObject& parent, const char* name)
{
  T* found = parent.findChild<T*>(QLatin1String(name));
  if (!found)
    qFatal("no %s", name);
  return found;
}

// Walks the series the chart holds now and returns the one whose object name matches. A missing
// name is fatal. A name that matches a series which is not a QLineSeries gives null from the cast,
// so scatter points need their own lookup, as in fitShowsMeasuredPointsAndTheFittedTube().
QLineSeries* series(QDialog& dialog, const char* name)
{
  for (QAbstractSeries* s : child<QChartView>(dialog, "C_CUTOFF_CHART")->chart()->series())
    if (s->objectName() == QLatin1String(name))
      return qobject_cast<QLineSeries*>(s);
  qFatal("no series %s", name);
  return nullptr;
}

// Goes through child(), so a renamed label stops the program instead of comparing as an empty
// string.
QString text(QDialog& dialog, const char* name)
{
  return child<QLabel>(dialog, name)->text();
}

} // namespace

// Drives the cutoff dialog as a student would, by finding its controls by object name, setting
// them and clicking, then reads its labels, table and chart. Expected numbers come from running
// CutoffSweep directly with the same settings, so the tests check that the window shows the
// model's results and not fixed figures. The object names and the Russian texts are therefore part
// of what the tests pin down.
class CutoffDialogTest : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test runs this once before the first test, and init() before each test function and each
  // data row.
  void initTestCase();
  void init();
  void opensWithFormulaOnly();
  void runShowsTheModelsCurve();
  // Qt Test pairs a slot with the one of the same name ending in _data, which supplies its rows.
  // Renaming one without the other breaks the pairing.
  void stoppingLeavesNoTaskRunning_data();
  void stoppingLeavesNoTaskRunning();
  void settingsRememberedOnReopening();
  void realTubeShowsCoilAndEveryCriterion();
  void seriesListsChargeOverMassSideBySide();
  void stoppedRealTubeKeepsItsElectrons();
  void seriesTakesTheTablesVoltages();
  void changedSettingsRecomputeTheSeries();
  void refusedTubeSaysWhy();
  void fitShowsMeasuredPointsAndTheFittedTube();
  void poorFitMarksChargeOverMassUnreliable();
  void measuredFileCheckedBeforeItsVoltage();
  void seriesButtonHasOneName();
  void fitsWithoutScrollingFrom1024By600();
  void badMeasuredFileNamesLineAndField_data();
  void badMeasuredFileNamesLineAndField();

private:
  // Holds the settings and also the CSV files the fit tests write. Qt removes the folder when the
  // test object is destroyed, so it outlives the dialogs the test slots create.
  QTemporaryDir m_settingsDir;
};

// Prepares what the whole run shares: the locale and the place settings are stored. Both must be
// in force before the first dialog is built.
void CutoffDialogTest::initTestCase()
{
  // The expected strings use decimal commas, and QLocale() in the tests picks up this default.
  // Without it the result would depend on the machine's language.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // The window's remembered settings go to a folder of the test's own.
  QVERIFY(m_settingsDir.isValid());
  // Both formats are redirected because which one a QSettings object uses depends on how it was
  // made. These calls affect only QSettings objects created afterwards.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

// Gives each test the dialog's own defaults. Without the clearing, the values saved by
// settingsRememberedOnReopening() would reach the tests after it, several of which set just a few
// controls.
void CutoffDialogTest::init()
{
  QSettings().clear();
}

// Pins the state before a run: the formula is already worked out from the apparatus alone, while
// the read-offs show a dash and the curve is empty.
void CutoffDialogTest::opensWithFormulaOnly()
{
  // The arguments are the anode voltage in volts, then the anode and cathode radii in metres, in
  // the same order as the fields of DiodeParameters.
  CutoffDialog dialog(2.0, 0.006, 0.001);
  QCOMPARE(dialog.windowTitle(), QString("Сбросовая характеристика"));
  QCOMPARE(child<QSpinBox>(dialog, "C_CUTOFF_T")->value(), 1000);
  QCOMPARE(child<QSpinBox>(dialog, "C_CUTOFF_N")->value(), 400);
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_RUN")->isEnabled());
  QVERIFY(!child<QPushButton>(dialog, "C_CUTOFF_CANCEL")->isEnabled());
  const double formula = formulaCriticalInduction({ 2.0, 0.006, 0.001 }, modelChargeOverMass());
  // The formula gives tesla and the label shows millitesla, hence the factor 1e3.
  QCOMPARE(text(dialog, "L_CUTOFF_FORMULA"),
           "Формула: " + QLocale().toString(formula * 1e3, 'f', 2) + " мТл");
  QVERIFY(text(dialog, "L_CUTOFF_FORMULA").contains(','));
  QCOMPARE(text(dialog, "L_CUTOFF_STEEPEST"), QString("Наибольшая крутизна: —"));
  // The series must exist even before a run, since series() would abort the program otherwise; it
  // merely holds no points.
  QCOMPARE(series(dialog, "CUTOFF_SERIES")->count(), 0);

  // Without an anode voltage nothing pulls the electrons out: no sweep to run.
  CutoffDialog noVoltage(0.0, 0.006, 0.001);
  QVERIFY(!child<QPushButton>(noVoltage, "C_CUTOFF_RUN")->isEnabled());
  // The disabled button has to come with an explanation, so an empty status counts as a failure.
  QVERIFY(!text(noVoltage, "L_CUTOFF_STATUS").isEmpty());
}

// Runs a small ideal-tube sweep in the dialog and the same sweep directly through CutoffSweep,
// then compares them point by point, along with the read-offs, the marks and the buttons.
void CutoffDialogTest::runShowsTheModelsCurve()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  child<QSpinBox>(dialog, "C_CUTOFF_T")->setValue(2000);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(100);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(31);
  // The spy is connected before the click so that even an immediate end of the sweep would be
  // recorded.
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  // wait() runs the event loop, which lets results from the worker threads reach the dialog. The
  // minute is a limit and not a delay: it returns as soon as the signal comes.
  QVERIFY(ended.wait(60'000));
  QCOMPARE(ended.first().first().toBool(), true);

  // The pool's curve is the one the model computes point after point.
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.001 };
  s.temperature = 2000;
  s.electrons = 100;
  s.points = 31;
  // The electrons are drawn at random, so the two curves can agree only when both start from the
  // same seed.
  s.seed = CutoffDialog::seed;
  const auto expected = CutoffSweep(s).run();
  QVERIFY(expected);
  const QList<QPointF> points = series(dialog, "CUTOFF_SERIES")->points();
  QCOMPARE(points.size(), qsizetype(expected->induction.size()));
  // Order matters as well as values: the pool may finish its points in another order, yet point i
  // on the chart has to be point i of the model.
  for (int i = 0; i < points.size(); ++i) {
    QCOMPARE(points[i].x(), expected->induction[static_cast<std::size_t>(i)] * 1e3);
    QCOMPARE(points[i].y(), expected->fraction[static_cast<std::size_t>(i)]);
  }

  // Read-offs marked on the chart and listed in the user's notation.
  QVERIFY(expected->readOff.steepest && expected->readOff.tangent);
  const QLocale ru;
  QCOMPARE(text(dialog, "L_CUTOFF_STEEPEST"),
           "Наибольшая крутизна: " + ru.toString(*expected->readOff.steepest * 1e3, 'f', 2) +
             " мТл");
  QCOMPARE(text(dialog, "L_CUTOFF_TANGENT"),
           "Метод касательной: " + ru.toString(*expected->readOff.tangent * 1e3, 'f', 2) + " мТл");
  QVERIFY(text(dialog, "L_CUTOFF_STEEPEST").contains(','));
  // A mark is a line at the read-off's place on the axis, so its first point's x is enough to
  // check where it stands.
  QCOMPARE(series(dialog, "STEEPEST_MARK")->at(0).x(), *expected->readOff.steepest * 1e3);
  QCOMPARE(series(dialog, "TANGENT_MARK")->at(0).x(), *expected->readOff.tangent * 1e3);
  // The ideal tube's tangent e/m runs high, and a line beside its row says why.
  QVERIFY(child<QLabel>(dialog, "L_CUTOFF_TANGENT_NOTE")->isVisible());

  auto* progress = child<QProgressBar>(dialog, "C_CUTOFF_PROGRESS");
  // A finished sweep must fill the bar completely; the stopped one in
  // stoppingLeavesNoTaskRunning() must not.
  QCOMPARE(progress->value(), progress->maximum());
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_RUN")->isEnabled());
  QVERIFY(!child<QPushButton>(dialog, "C_CUTOFF_CANCEL")->isEnabled());
}

// Both ways of stopping run through the same checks, so closing the window has to clean up exactly
// as the cancel button does.
void CutoffDialogTest::stoppingLeavesNoTaskRunning_data()
{
  QTest::addColumn<bool>("byClosing");
  QTest::addRow("cancel button") << false;
  QTest::addRow("closing the window") << true;
}

// Starts a sweep too long to finish, stops it midway, and checks that the pool is idle, that the
// end was reported once as unfinished, and that the points already drawn are correct.
void CutoffDialogTest::stoppingLeavesNoTaskRunning()
{
  QFETCH(bool, byClosing);
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  // Far more work than the moments until the stop: millions of flights.
  child<QSpinBox>(dialog, "C_CUTOFF_T")->setValue(3000);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(10000);
  // With 10000 electrons at each of 401 points this makes 4,010,000 flights, so the sweep cannot
  // plausibly be over by the time progress first shows.
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(401);
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  auto* progress = child<QProgressBar>(dialog, "C_CUTOFF_PROGRESS");
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  // Checked right after the click, with no event loop in between: the run has to count as started
  // before the click handler returns.
  QVERIFY(dialog.isRunning());
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_CANCEL")->isEnabled());
  // Settings are locked during a run, so the curve being drawn cannot come to disagree with the
  // numbers shown beside it.
  QVERIFY(!child<QSpinBox>(dialog, "C_CUTOFF_N")->isEnabled());
  // The window goes on handling events while the pool works: progress arrives.
  QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 60'000);

  if (byClosing)
    dialog.close();
  else
    QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_CANCEL"), Qt::LeftButton);

  // There is no waiting between the stop and these checks. Cancelling and closing must both return
  // only after the tasks have ended and sweepEnded has been sent.
  QVERIFY(!dialog.isRunning());
  // The pool is a child of the dialog, found by its object name, so this counts the dialog's own
  // tasks and not those of the global pool.
  QCOMPARE(child<QThreadPool>(dialog, "CutoffPool")->activeThreadCount(), 0);
  QCOMPARE(ended.count(), 1);
  // The signal's argument is true for a sweep that ran to its end and false for one that was
  // stopped.
  QCOMPARE(ended.first().first().toBool(), false);
  QVERIFY(progress->value() < progress->maximum());
  // The points done stay on the chart, each the model's own.
  const QList<QPointF> kept = series(dialog, "CUTOFF_SERIES")->points();
  QVERIFY(!kept.isEmpty());
  QVERIFY(kept.size() < 401);
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.001 };
  s.temperature = 3000;
  s.electrons = 10000;
  s.points = 401;
  const CutoffSweep model(s);
  // The first point kept need not be the sweep's first, as the pool may finish points out of
  // order. Its index is recovered from its place in the range: 401 points make 400 steps, so a
  // point at half the maximum induction gives 0.5 * 400 = 200. Rounding absorbs the floating-point
  // error of the division.
  const int index =
    static_cast<int>(std::lround(kept.first().x() / (model.maxInduction() * 1e3) * 400));
  QCOMPARE(kept.first().x(), model.induction(index) * 1e3);
  // Recomputes that one point alone. It agrees only if a point's value does not depend on which
  // points were computed before it.
  QCOMPARE(kept.first().y(), *model.fraction(index));
  QVERIFY(text(dialog, "L_CUTOFF_STATUS").contains(QString::number(kept.size())));
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_RUN")->isEnabled());
  // Nothing of the stopped sweep turns up later.
  QTest::qWait(50);
  QCOMPARE(ended.count(), 1);
  QCOMPARE(series(dialog, "CUTOFF_SERIES")->count(), kept.size());
}

// Sets values other than the opening ones, closes the dialog, and expects a new one to show them.
void CutoffDialogTest::settingsRememberedOnReopening()
{
  {
    // The inner block destroys this dialog before the next is built, so the values can reach the
    // second one only through the stored settings.
    CutoffDialog dialog(2.0, 0.006, 0.001);
    dialog.show();
    child<QSpinBox>(dialog, "C_CUTOFF_T")->setValue(1700);
    child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(250);
    child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(51);
    child<QGroupBox>(dialog, "C_CUTOFF_REAL")->setChecked(true);
    child<QDoubleSpinBox>(dialog, "C_CUTOFF_ECCENTRICITY")->setValue(0.45);
    child<QDoubleSpinBox>(dialog, "C_CUTOFF_DIVISION")->setValue(0.02);
    child<QComboBox>(dialog, "C_CUTOFF_AXIS")->setCurrentIndex(1);
    // The text has to come back exactly as typed, with its spacing and decimal comma, and not as a
    // list parsed and written out again.
    child<QLineEdit>(dialog, "C_CUTOFF_VOLTAGES")->setText("2; 4,5");
    dialog.close();
  }
  CutoffDialog again(3.0, 0.006, 0.001);
  QCOMPARE(child<QSpinBox>(again, "C_CUTOFF_T")->value(), 1700);
  QCOMPARE(child<QSpinBox>(again, "C_CUTOFF_N")->value(), 250);
  QCOMPARE(child<QSpinBox>(again, "C_CUTOFF_STEPS")->value(), 51);
  QVERIFY(child<QGroupBox>(again, "C_CUTOFF_REAL")->isChecked());
  QCOMPARE(child<QDoubleSpinBox>(again, "C_CUTOFF_ECCENTRICITY")->value(), 0.45);
  QCOMPARE(child<QDoubleSpinBox>(again, "C_CUTOFF_DIVISION")->value(), 0.02);
  QCOMPARE(child<QComboBox>(again, "C_CUTOFF_AXIS")->currentIndex(), 1);
  QCOMPARE(child<QLineEdit>(again, "C_CUTOFF_VOLTAGES")->text(), QString("2; 4,5"));
}

// Runs one real-tube sweep plotted against the coil's current and checks the coil constant, the
// curve, the five read-off labels, the table of charge over mass and the coloured marks.
void CutoffDialogTest::realTubeShowsCoilAndEveryCriterion()
{
  CutoffDialog dialog(4.0, 0.006, 0.001);
  dialog.show();
  child<QGroupBox>(dialog, "C_CUTOFF_REAL")->setChecked(true);
  child<QSpinBox>(dialog, "C_CUTOFF_TURNS")->setValue(1000);
  child<QDoubleSpinBox>(dialog, "C_CUTOFF_COIL_LENGTH")->setValue(100);
  child<QDoubleSpinBox>(dialog, "C_CUTOFF_COIL_DIAMETER")->setValue(50);
  // μ0·N/√(l² + d²) for 1000 turns, 100 mm by 50 mm.
  QCOMPARE(text(dialog, "L_CUTOFF_COIL"), QString("Постоянная катушки: 11,240 мТл/А"));
  // Index 1 plots against the coil's current in amperes, index 0 against the induction in
  // millitesla. This is why the labels below carry an ampere value in brackets.
  child<QComboBox>(dialog, "C_CUTOFF_AXIS")->setCurrentIndex(1);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(200);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(101);
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  QVERIFY(ended.wait(60'000));
  QCOMPARE(ended.first().first().toBool(), true);

  // The curve along the coil's current; the meter reads in hundredths.
  // The 101 even points and at least as many again, less one, across the fall.
  const QList<QPointF> points = series(dialog, "CUTOFF_SERIES")->points();
  // The even points number 101 and the added ones at least 100, which gives the 201 required here.
  QVERIFY2(points.size() >= 201, qPrintable(QString::number(points.size())));
  const double formula = formulaCriticalInduction({ 4.0, 0.006, 0.001 }, modelChargeOverMass());
  // The coil constant again, in tesla per ampere: 4π·10⁻⁷ · 1000 / √(0.1² + 0.05²) = 1.25664e-3 /
  // 0.111803 ≈ 0.0112397. Dividing an induction by it gives the current.
  const double perAmpere = 11.2397036e-3;
  // The sweep has to reach well past the formula's cutoff so that the fall is on the chart, but
  // not so far that the fall is squeezed into a small part of it.
  QVERIFY(points.last().x() > 1.2 * formula / perAmpere);
  QVERIFY(points.last().x() < 3 * formula / perAmpere);
  // A reading of 0.37 times 100 is 37, a whole number; an unrounded 0.3742 would give 37.42 and
  // fail. The 1e-9 allows for binary fractions.
  for (const QPointF& p : points)
    QVERIFY(std::abs(p.y() * 100 - std::round(p.y() * 100)) < 1e-9);
  // All five labels, the formula's included, must give the value in both units, as in "… мТл (…
  // А)".
  for (const char* name : { "L_CUTOFF_STEEPEST",
                            "L_CUTOFF_TANGENT",
                            "L_CUTOFF_HALF",
                            "L_CUTOFF_QUARTER",
                            "L_CUTOFF_FORMULA" })
    QVERIFY2(text(dialog, name).contains(" мТл (") && text(dialog, name).endsWith(" А)"),
             qPrintable(text(dialog, name)));
  const auto* table = child<QTableWidget>(dialog, "C_CUTOFF_SERIES_TABLE");
  // The row and the mean below it.
  QCOMPARE(table->rowCount(), 2);
  QCOMPARE(table->item(0, 0)->text(), QString("4"));
  QCOMPARE(table->item(1, 0)->text(), QString("среднее"));
  // The mean of a single row is that row, so the texts must agree to the last digit.
  for (int column = 1; column <= 4; ++column)
    QCOMPARE(table->item(1, column)->text(), table->item(0, column)->text());
  QCOMPARE(text(dialog, "L_CUTOFF_SERIES_UNIT"), QString("e/m, 10¹¹ Кл/кг; реальная лампа"));

  // Every read-off marked, each in the colour of its label.
  const std::pair<const char*, const char*> marks[] = { { "STEEPEST_MARK", "L_CUTOFF_STEEPEST" },
                                                        { "TANGENT_MARK", "L_CUTOFF_TANGENT" },
                                                        { "HALF_MARK", "L_CUTOFF_HALF" },
                                                        { "QUARTER_MARK", "L_CUTOFF_QUARTER" },
                                                        { "FORMULA_MARK", "L_CUTOFF_FORMULA" } };
  QSet<QRgb> colours;
  for (const auto& [mark, label] : marks) {
    QLineSeries* line = series(dialog, mark);
    // A mark is drawn between two points. A count of zero would mean the read-off was not marked.
    QCOMPARE(line->count(), 2);
    const QColor colour = line->pen().color();
    QCOMPARE(child<QLabel>(dialog, label)->palette().color(QPalette::WindowText), colour);
    colours.insert(colour.rgb());
    // The mark stands where its label says, along the coil's current.
    const QRegularExpression amperes(R"(\(([\d,]+) А\))");
    const auto m = amperes.match(text(dialog, label));
    QVERIFY(m.hasMatch());
    // The label is rounded, so it cannot equal the mark exactly. The limit is just above 0.0005,
    // the largest error of rounding to three decimals.
    QVERIFY2(std::abs(line->at(0).x() - QLocale().toDouble(m.captured(1))) < 0.0006,
             qPrintable(text(dialog, label)));
  }
  // The set drops repeats, so five entries mean that no two marks share a colour.
  QCOMPARE(colours.size(), 5);
}

// Runs a series over three voltages and checks the table, the curve of each voltage, the choice of
// a row, the means, and the refusal of a voltage that is not a number.
void CutoffDialogTest::seriesListsChargeOverMassSideBySide()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  child<QGroupBox>(dialog, "C_CUTOFF_REAL")->setChecked(true);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(200);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(101);
  // The missing space after the second semicolon and the decimal comma are deliberate input: the
  // list must be split on semicolons, with 4,5 read as one number.
  child<QLineEdit>(dialog, "C_CUTOFF_VOLTAGES")->setText("3; 4,5;6");
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_SERIES"), Qt::LeftButton);
  QVERIFY(ended.wait(120'000));
  // A series reports its end once, not once per voltage, so waiting for a single signal covers all
  // three sweeps.
  QCOMPARE(ended.count(), 1);
  QCOMPARE(ended.first().first().toBool(), true);

  const auto* table = child<QTableWidget>(dialog, "C_CUTOFF_SERIES_TABLE");
  // Three voltages and the row of means.
  QCOMPARE(table->rowCount(), 4);
  // The real tube's tangent is no higher than the others: no note.
  QVERIFY(!child<QLabel>(dialog, "L_CUTOFF_TANGENT_NOTE")->isVisible());
  // Every voltage's curve on the chart, each in the colour of its row; the last one's marked.
  QList<QColor> colours{ series(dialog, "CUTOFF_SERIES")->pen().color() };
  for (const char* name : { "SERIES_CURVE_0", "SERIES_CURVE_1" }) {
    QVERIFY2(series(dialog, name) && series(dialog, name)->count() > 50, name);
    colours.append(series(dialog, name)->pen().color());
  }
  QCOMPARE(QSet<QRgb>({ colours[0].rgb(), colours[1].rgb(), colours[2].rgb() }).size(), 3);
  QCOMPARE(table->item(2, 0)->foreground().color(), colours[0]);
  const QString lastHalf = text(dialog, "L_CUTOFF_HALF");
  const double lastMark = series(dialog, "HALF_MARK")->at(0).x();
  // Choosing the first row marks its curve, in its colour, and lists its read-offs.
  const_cast<QTableWidget*>(table)->setCurrentCell(0, 1);
  QCOMPARE(series(dialog, "CUTOFF_SERIES")->pen().color(), table->item(0, 0)->foreground().color());
  // The critical induction grows as the square root of the voltage, so the 3 V curve falls at
  // about √(3/6) ≈ 0.71 of the field of the 6 V one, and its mark must lie to the left.
  QVERIFY(series(dialog, "HALF_MARK")->at(0).x() < lastMark);
  QVERIFY(text(dialog, "L_CUTOFF_HALF") != lastHalf);
  const QLocale ru;
  // The table is in units of 10¹¹ C/kg, so the model's value is scaled to match.
  const double em = modelChargeOverMass() / 1e11;
  const QStringList voltages{ "3", "4,5", "6" };
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(table->item(row, 0)->text(), voltages[row]);
    double values[4];
    for (int column = 1; column <= 4; ++column) {
      bool ok = false;
      values[column - 1] = ru.toDouble(table->item(row, column)->text(), &ok);
      QVERIFY2(ok, qPrintable(table->item(row, column)->text()));
      // Every criterion near the true e/m, none the same.
      QVERIFY(std::abs(values[column - 1] / em - 1) < 0.3);
    }
    // The tangent's Bcr is the lowest, so its e/m the highest; a quarter of the current the
    // other way.
    QVERIFY(values[1] > values[0] && values[1] > values[3]);
    QVERIFY(values[2] > values[3]);
  }
  // The mean of each criterion over the three voltages.
  QCOMPARE(table->item(3, 0)->text(), QString("среднее"));
  for (int column = 1; column <= 4; ++column) {
    double sum = 0;
    // The sum uses the unrounded numbers kept under Qt::UserRole. Rounded texts can give another
    // last digit: 1.7004, 1.7004 and 1.7014 average to 1.701, but their texts 1.700, 1.700 and
    // 1.701 average to 1.700.
    for (int row = 0; row < 3; ++row)
      sum += table->item(row, column)->data(Qt::UserRole).toDouble();
    QCOMPARE(table->item(3, column)->text(), ru.toString(sum / 3, 'f', 3));
  }

  // A bad voltage is named and starts nothing.
  child<QLineEdit>(dialog, "C_CUTOFF_VOLTAGES")->setText("3; много");
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_SERIES"), Qt::LeftButton);
  QVERIFY(!dialog.isRunning());
  QVERIFY(text(dialog, "L_CUTOFF_STATUS").contains("много"));
}

// Stops a real-tube run early. Unlike the ideal sweep, which keeps some finished points, this one
// keeps the whole range computed from fewer electrons.
void CutoffDialogTest::stoppedRealTubeKeepsItsElectrons()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  child<QGroupBox>(dialog, "C_CUTOFF_REAL")->setChecked(true);
  // A zero division turns off the meter's rounding, so the values stay plain fractions of the
  // electrons counted and the last check can hold.
  child<QDoubleSpinBox>(dialog, "C_CUTOFF_DIVISION")->setValue(0);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(10000);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(101);
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  auto* progress = child<QProgressBar>(dialog, "C_CUTOFF_PROGRESS");
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 60'000);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_CANCEL"), Qt::LeftButton);
  QCOMPARE(ended.count(), 1);
  QCOMPARE(ended.first().first().toBool(), false);

  // The whole range from the electrons done: a falling curve, starting at the full current.
  // The 101 even points and at least as many again, less one, across the fall.
  const QList<QPointF> points = series(dialog, "CUTOFF_SERIES")->points();
  QVERIFY2(points.size() >= 201, qPrintable(QString::number(points.size())));
  // The curve is scaled to the full current, so it starts at exactly 1 and must reach exactly 0
  // once no electron arrives.
  QCOMPARE(points.first().y(), 1.0);
  QCOMPARE(points.last().y(), 0.0);
  const QString status = text(dialog, "L_CUTOFF_STATUS");
  // The status tells how many electrons the curve rests on; the number is captured because the
  // check below needs it.
  const QRegularExpression counted(R"((\d+) электронам из 10000)");
  const auto m = counted.match(status);
  QVERIFY2(m.hasMatch(), qPrintable(status));
  const int done = m.captured(1).toInt();
  QVERIFY(done > 0 && done < 10000);
  // Every value a count of those electrons.
  for (const QPointF& p : points)
    QVERIFY(std::abs(p.y() * done - std::round(p.y() * done)) < 1e-6);
}

// Checks both halves of the hand-over: collecting the voltages from the measurement table, and
// writing them into the dialog's field.
void CutoffDialogTest::seriesTakesTheTablesVoltages()
{
  MeasurementTable table;
  // Called before any cell is filled in.
  table.startUp();
  table.mainCells.setText(MeasurementTable::uaCell(1, 1), "6");
  table.mainCells.setText(MeasurementTable::uaCell(1, 2), "4,5");
  table.mainCells.setText(MeasurementTable::uaCell(2, 1), "6");
  table.mainCells.setText(MeasurementTable::uaCell(3, 3), "2");
  // The cells hold 6, 4,5, 6 and 2 in that order. The result is ascending, with the repeated 6
  // listed once and the blank cells left out.
  const QList<double> voltages = CutoffDialog::tableVoltages(table);
  QCOMPARE(voltages, (QList<double>{ 2, 4.5, 6 }));

  CutoffDialog dialog(2.0, 0.006, 0.001);
  child<QLineEdit>(dialog, "C_CUTOFF_VOLTAGES")->setText("7");
  // An empty table keeps what the student typed.
  dialog.setSeriesVoltages({});
  QCOMPARE(child<QLineEdit>(dialog, "C_CUTOFF_VOLTAGES")->text(), QString("7"));
  dialog.setSeriesVoltages(voltages);
  QCOMPARE(child<QLineEdit>(dialog, "C_CUTOFF_VOLTAGES")->text(), QString("2; 4,5; 6"));
}

// Rows computed for one kind of tube must not stay beside rows of another. After the settings
// change, a single run has to recompute the earlier voltages too and add the dialog's own.
void CutoffDialogTest::changedSettingsRecomputeTheSeries()
{
  CutoffDialog dialog(3.0, 0.006, 0.001);
  dialog.show();
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(100);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(41);
  child<QLineEdit>(dialog, "C_CUTOFF_VOLTAGES")->setText("2; 30");
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_SERIES"), Qt::LeftButton);
  QVERIFY(ended.wait(120'000));
  const auto* table = child<QTableWidget>(dialog, "C_CUTOFF_SERIES_TABLE");
  // Two voltages and their mean; the dialog's own 3 V is not part of the typed series.
  QCOMPARE(table->rowCount(), 3);
  QCOMPARE(text(dialog, "L_CUTOFF_SERIES_UNIT"), QString("e/m, 10¹¹ Кл/кг; идеальная лампа"));

  // The real tube ticked: one sweep brings every row over to it, its own voltage last.
  child<QGroupBox>(dialog, "C_CUTOFF_REAL")->setChecked(true);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  // The spy still holds the series' signal, so the run that follows brings the count to two. One
  // signal covers the recomputing of all the rows.
  QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 120'000);
  QCOMPARE(text(dialog, "L_CUTOFF_SERIES_UNIT"), QString("e/m, 10¹¹ Кл/кг; реальная лампа"));
  QCOMPARE(table->rowCount(), 4);
  const QStringList voltages{ "2", "30", "3" };
  const QLocale ru;
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(table->item(row, 0)->text(), voltages[row]);
    // Settings not named here, such as the temperature, keep CutoffSettings' defaults, so the
    // comparison also requires the dialog to open with the same values.
    CutoffSettings s;
    s.apparatus = { ru.toDouble(voltages[row]), 0.006, 0.001 };
    s.electrons = 100;
    s.points = 41;
    s.seed = CutoffDialog::seed;
    s.tube = RealTube();
    // The meter has a seed of its own besides the electrons' one, and both must match for the
    // readings to agree.
    s.tube->meter.seed = CutoffDialog::seed;
    const CutoffCurve c = *CutoffSweep(s).run();
    QVERIFY(c.readOff.half);
    // Column 3 holds the value from the half-current read-off, in units of 10¹¹ and to three
    // decimals.
    QCOMPARE(table->item(row, 3)->text(),
             ru.toString(chargeOverMassFrom(s.apparatus, *c.readOff.half) / 1e11, 'f', 3));
  }
}

// Tries two tubes that cannot be swept and expects the run to be refused at once, with the reason
// in the status.
void CutoffDialogTest::refusedTubeSaysWhy()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  child<QGroupBox>(dialog, "C_CUTOFF_REAL")->setChecked(true);
  child<QDoubleSpinBox>(dialog, "C_CUTOFF_COIL_LENGTH")->setValue(10);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  QVERIFY(!dialog.isRunning());
  QVERIFY2(text(dialog, "L_CUTOFF_STATUS").startsWith("Анод длиннее катушки"),
           qPrintable(text(dialog, "L_CUTOFF_STATUS")));
  // The coil gets a usable length again, otherwise the first refusal would hide the one being
  // tested next.
  child<QDoubleSpinBox>(dialog, "C_CUTOFF_COIL_LENGTH")->setValue(100);
  // With radii of 6 mm and 1 mm the cathode can shift by just under 5 mm, so 4.98 leaves a gap of
  // 0.02 mm on one side. Such a gap needs a very strong field to cut the current off.
  child<QDoubleSpinBox>(dialog, "C_CUTOFF_ECCENTRICITY")->setValue(4.98);
  child<QDoubleSpinBox>(dialog, "C_CUTOFF_TILT")->setValue(0);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  QVERIFY(!dialog.isRunning());
  QVERIFY2(text(dialog, "L_CUTOFF_STATUS").startsWith("Спад тока лежит дальше 100 мТл"),
           qPrintable(text(dialog, "L_CUTOFF_STATUS")));
}

// Writes a model curve to a CSV file as a bench would record it, fits it, and expects a good fit
// close to the tube that made it.
void CutoffDialogTest::fitShowsMeasuredPointsAndTheFittedTube()
{
  // The model's own curve at 3 V, in the coil's current with decimal commas.
  CutoffSettings s;
  s.apparatus = { 3.0, 0.006, 0.001 };
  s.temperature = 1500;
  s.electrons = 2000;
  s.points = 201;
  s.tube = RealTube();
  s.tube->eccentricity = 0.2e-3;
  s.tube->tilt = 0.6e-3;
  s.fallPoints = 0; // read evenly, as a bench does
  const CutoffCurve c = *CutoffSweep(s).run();
  const double perAmpere = s.tube->coil.coilConstant();
  QByteArray csv("I, А; Ia, мкА\n");
  int points = 0;
  // Each third point is taken, so row k of the file is model point 3k. The factor 12 turns the
  // fraction into a current, which the dialog has to scale back. The decimal commas do not clash
  // with the separator, since fields are split by semicolons.
  for (std::size_t i = 0; i < c.induction.size(); i += 3, ++points)
    csv += QString("%1;%2\n")
             .arg(c.induction[i] / perAmpere, 0, 'f', 5)
             .arg(c.fraction[i] * 12, 0, 'f', 3)
             .replace('.', ',')
             .toUtf8();
  const QString path = m_settingsDir.filePath("bench.csv");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(csv);
  file.close();

  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  // The axis is set to the coil's current before the fit starts, matching the file's first column,
  // which is in amperes.
  child<QComboBox>(dialog, "C_CUTOFF_AXIS")->setCurrentIndex(1);
  QSignalSpy ended(&dialog, &CutoffDialog::fitEnded);
  // Paths and voltages are given as lists side by side, one voltage for each file. A true result
  // means the fit has started, not that it is done.
  QVERIFY(dialog.startFit({ path }, { 3.0 }));
  QVERIFY(dialog.isRunning());
  QVERIFY(!child<QPushButton>(dialog, "C_CUTOFF_FIT")->isEnabled());
  QVERIFY(ended.wait(120'000));
  QCOMPARE(ended.first().first().toBool(), true);

  // The points as read, over the fitted curve, along the coil's current.
  const QList<QPointF> measured =
    qobject_cast<QXYSeries*>([&] {
      for (QAbstractSeries* a : child<QChartView>(dialog, "C_CUTOFF_CHART")->chart()->series())
        if (a->objectName() == "MEASURED_SERIES")
          return a;
      return static_cast<QAbstractSeries*>(nullptr);
    }())
      ->points();
  QCOMPARE(measured.size(), points);
  // The file starts at 12 and the chart at 1, which shows the measured currents scaled to their
  // full value.
  QCOMPARE(measured.first().y(), 1.0);
  // Row 20 of the file is model point 60. Five decimals in the file give an error of up to
  // 0.000005 A, within the limit of 0.00001.
  QVERIFY(std::abs(measured[20].x() - c.induction[60] / perAmpere) < 1e-5);
  QVERIFY(series(dialog, "FIT_SERIES")->count() > 100);
  const QString fit = text(dialog, "L_CUTOFF_FIT");
  // Only the leading digits are compared, so any fitted charge over mass from 1,70 to 1,79 passes.
  QVERIFY2(fit.contains("δ = 0,") && fit.contains("по подгонке 1,7"), qPrintable(fit));
  QVERIFY2(fit.contains("Подгонка хорошая") && !fit.contains("ненадёжно"), qPrintable(fit));
  // Each fitted value with its uncertainty or said to be undetermined; e/m's with the anode's
  // assumed length in it.
  QVERIFY2(
    QRegularExpression("T = [^;±]+( ± [^;]+| \\(не определяется\\)) K").match(fit).hasMatch(),
    qPrintable(fit));
  QVERIFY2(fit.contains("от длины анода: её 20 мм приняты, а не подобраны"), qPrintable(fit));
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_FIT")->isEnabled());
  // The measured points' read-offs, along the coil's current as the points were given.
  QVERIFY2(text(dialog, "L_CUTOFF_HALF").endsWith(" А)"),
           qPrintable(text(dialog, "L_CUTOFF_HALF")));
  QVERIFY(series(dialog, "HALF_MARK")->count() == 2);
}

// Each row pairs a file's contents with the exact status expected. The first is a reading error
// found while parsing; the others parse well but cannot be a cutoff curve.
void CutoffDialogTest::badMeasuredFileNamesLineAndField_data()
{
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<QString>("status");
  QTest::addRow("not a number") << QByteArray("I;Ia\n0;1\n0,1;1\n0,2;много\n0,3;0\n0,4;0\n")
                                << "Файл \"bad.csv\": строка 4, поле 2: \"много\" — не число.";
  // These took the window down with the student's work in it.
  QTest::addRow("ammeter the other way")
    << QByteArray("0;-150\n0.1;-187\n0.49;-164\n0.5;-154\n0.51;-128\n0.52;-91\n")
    << "Файл \"bad.csv\": анодный ток отрицателен: не подключён ли амперметр наоборот?.";
  QTest::addRow("rising") << QByteArray("0;10\n0.1;20\n0.2;30\n0.3;40\n0.4;50\n")
                          << "Файл \"bad.csv\": анодный ток растёт с B: сбросовая характеристика "
                             "начинается с насыщения и спадает.";
  // Currents are scaled to their full value, and a file of zeros has none to scale to.
  QTest::addRow("all zero") << QByteArray("0;0\n0.1;0\n0.2;0\n0.3;0\n0.4;0\n")
                            << "Файл \"bad.csv\": анодный ток всюду равен нулю.";
}

// The refusal comes from startFit() itself: it returns false with the status already set, so there
// is no signal to wait for.
void CutoffDialogTest::badMeasuredFileNamesLineAndField()
{
  QFETCH(QByteArray, contents);
  QFETCH(QString, status);
  const QString path = m_settingsDir.filePath("bad.csv");
  QFile file(path);
  // The rows share one file name, so the previous row's contents have to be cut off first.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(contents);
  file.close();
  CutoffDialog dialog(2.0, 0.006, 0.001);
  QVERIFY(!dialog.startFit({ path }, { 2.0 }));
  QVERIFY(!dialog.isRunning());
  QCOMPARE(text(dialog, "L_CUTOFF_STATUS"), status);
}

// A curve in two steps, which no tube of the model makes: the window says the fit is poor and
// e/m not to be trusted, as the console tool does.
void CutoffDialogTest::poorFitMarksChargeOverMassUnreliable()
{
  // Serves both to place the steps in the file and to build the dialog, so the two describe the
  // same tube.
  const DiodeParameters d{ 3.0, 0.006, 0.001 };
  const double B0 = formulaCriticalInduction(d, modelChargeOverMass());
  QByteArray csv("B, мТл; Ia\n");
  for (int i = 0; i <= 40; ++i) {
    // x is the induction in units of the formula's critical one and runs from 0 to 1.6. For i =
    // 10, x = 0.4 gives the full current; for i = 25, x = 1.0 gives half; for i = 40, x = 1.6
    // gives none.
    const double x = 0.04 * i;
    const double f = x < 0.8 ? 1.0 : x < 1.3 ? 0.5 : 0.0;
    csv += QByteArray::number(x * B0 * 1e3, 'f', 5) + ";" + QByteArray::number(f) + "\n";
  }
  const QString path = m_settingsDir.filePath("steps.csv");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(csv);
  file.close();
  CutoffDialog dialog(3.0, d.Ra, d.Rc);
  // The file is in millitesla, so the axis is set to the induction.
  child<QComboBox>(dialog, "C_CUTOFF_AXIS")->setCurrentIndex(0);
  QSignalSpy ended(&dialog, &CutoffDialog::fitEnded);
  QVERIFY(dialog.startFit({ path }, { 3.0 }));
  QVERIFY(ended.wait(120'000));
  const QString fit = text(dialog, "L_CUTOFF_FIT");
  QVERIFY2(fit.contains("Подгонка плохая (СКО") && fit.contains("e/m, 10¹¹ Кл/кг (ненадёжно)"),
           qPrintable(fit));
}

// "Сравнить с измерениями..." asked for the voltage of a file it then refused: now the file is
// checked first, and no voltage is asked for.
void CutoffDialogTest::measuredFileCheckedBeforeItsVoltage()
{
  // The file dialog must be a Qt widget for the test to find and answer it; a native one would be
  // out of reach. The attribute applies to the whole application and stays set for the tests after
  // this one.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  const QString path = m_settingsDir.filePath("reversed.csv");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("0;-150\n0.1;-187\n0.49;-164\n0.5;-154\n0.51;-128\n0.52;-91\n");
  file.close();
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  bool askedForVoltage = false;
  // The answers are set up before the call that opens the dialogs, because that call does not
  // return until they are closed. The first answer picks the file. The second should not be
  // needed: it notes whether a voltage was asked for and rejects the dialog, so that a failure
  // shows up as a failed check and not as a hang.
  QPointer<QTimer> answers =
    answerInTurn({ fileDialog(path), [&](QWidget* window) {
                    askedForVoltage = qobject_cast<QInputDialog*>(window);
                    // The rejection is queued so that it runs from the event loop, after this
                    // answer has returned.
                    if (auto* d = qobject_cast<QDialog*>(window))
                      QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
                    return true;
                  } });
  dialog.compareWithMeasurements();
  // The second answer is normally still waiting and refers to a local variable, so its timer must
  // not outlive this function. If the timer has already gone, the QPointer is null and the delete
  // does nothing.
  delete answers.data();
  QVERIFY(!askedForVoltage);
  QCOMPARE(text(dialog, "L_CUTOFF_STATUS"),
           QString("Файл \"reversed.csv\": анодный ток отрицателен: не подключён ли амперметр "
                   "наоборот?."));
}

// The button says what it is named, and a screen reader says the same.
void CutoffDialogTest::seriesButtonHasOneName()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  auto* button = child<QPushButton>(dialog, "C_CUTOFF_SERIES");
  // Asks the accessibility layer for the button's name, which is what a screen reader would get.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
  QVERIFY(face);
  QCOMPARE(face->text(QAccessible::Name), button->text());
  QCOMPARE(button->text(), QString("Рассчитать серию"));
}

// At 1280×1024 the lower read-offs and "Закрыть" lay below the fold of the settings' scrolled
// column. From a 1024×600 window up all of it shows at once, the real tube's settings open.
void CutoffDialogTest::fitsWithoutScrollingFrom1024By600()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  child<QGroupBox>(dialog, "C_CUTOFF_REAL")->setChecked(true);
  // A fit's five lines under the chart, and a status of two.
  child<QLabel>(dialog, "L_CUTOFF_FIT")->setText("1\n2\n3\n4\n5");
  child<QLabel>(dialog, "L_CUTOFF_STATUS")->setText("1\n2");
  dialog.show();
  // A window cannot be made smaller than its layout's minimum, so a larger hint would stop the
  // resize to 600 below from taking effect.
  QVERIFY(dialog.minimumSizeHint().height() <= 600);
  for (const QSize size : { QSize(1024, 600), QSize(1280, 1024) }) {
    dialog.resize(size);
    // The window system may apply a new size later, so the check is repeated until it holds.
    QTRY_COMPARE(dialog.size(), size);
    auto* side = child<QScrollArea>(dialog, "C_CUTOFF_SIDE");
    // The column scrolls only when its contents are taller than the viewport.
    QTRY_VERIFY(side->widget()->height() <= side->viewport()->height());
    for (const char* name : { "C_CUTOFF_CLOSE",
                              "L_CUTOFF_FORMULA",
                              "L_CUTOFF_QUARTER",
                              "C_CUTOFF_PROGRESS",
                              "C_CUTOFF_FIT" }) {
      auto* widget = child<QWidget>(dialog, name);
      // Each widget's position is relative to its own parent, so it is converted to the dialog's
      // coordinates before being compared with the dialog's area.
      const QRect shown(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
      // isVisible() stays true for a widget that is scrolled away or cut off, hence the second
      // test. A button at y = 590 and 24 high would end at 614 and fail in a window 600 high.
      QVERIFY2(widget->isVisible() && dialog.rect().contains(shown),
               qPrintable(QString("%1 at %2x%3: %4,%5 %6x%7")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())));
    }
  }
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CutoffDialogTest)
#include "tst_cutoffdialog.moc"
