// SPDX-License-Identifier: MIT
#include "ui/cutoffdialog.h"

#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>

namespace {

template<typename T>
T* child(QObject& parent, const char* name)
{
  T* found = parent.findChild<T*>(QLatin1String(name));
  if (!found)
    qFatal("no %s", name);
  return found;
}

QLineSeries* series(QDialog& dialog, const char* name)
{
  for (QAbstractSeries* s : child<QChartView>(dialog, "C_CUTOFF_CHART")->chart()->series())
    if (s->objectName() == QLatin1String(name))
      return qobject_cast<QLineSeries*>(s);
  qFatal("no series %s", name);
  return nullptr;
}

QString text(QDialog& dialog, const char* name)
{
  return child<QLabel>(dialog, name)->text();
}

} // namespace

class CutoffDialogTest : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void opensWithFormulaOnly();
  void runShowsTheModelsCurve();
  void stoppingLeavesNoTaskRunning_data();
  void stoppingLeavesNoTaskRunning();
};

void CutoffDialogTest::initTestCase()
{
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void CutoffDialogTest::opensWithFormulaOnly()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  QCOMPARE(dialog.windowTitle(), QString("Сбросовая характеристика"));
  QCOMPARE(child<QSpinBox>(dialog, "C_CUTOFF_T")->value(), 1000);
  QCOMPARE(child<QSpinBox>(dialog, "C_CUTOFF_N")->value(), 400);
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_RUN")->isEnabled());
  QVERIFY(!child<QPushButton>(dialog, "C_CUTOFF_CANCEL")->isEnabled());
  const double formula = formulaCriticalInduction({ 2.0, 0.006, 0.001 }, modelChargeOverMass());
  QCOMPARE(text(dialog, "L_CUTOFF_FORMULA"),
           "Формула: " + QLocale().toString(formula * 1e3, 'f', 2) + " мТл");
  QVERIFY(text(dialog, "L_CUTOFF_FORMULA").contains(','));
  QCOMPARE(text(dialog, "L_CUTOFF_STEEPEST"), QString("Наибольшая крутизна: —"));
  QCOMPARE(series(dialog, "CUTOFF_SERIES")->count(), 0);

  // Without an anode voltage nothing pulls the electrons out: no sweep to run.
  CutoffDialog noVoltage(0.0, 0.006, 0.001);
  QVERIFY(!child<QPushButton>(noVoltage, "C_CUTOFF_RUN")->isEnabled());
  QVERIFY(!text(noVoltage, "L_CUTOFF_STATUS").isEmpty());
}

void CutoffDialogTest::runShowsTheModelsCurve()
{
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  child<QSpinBox>(dialog, "C_CUTOFF_T")->setValue(2000);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(100);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(31);
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  QVERIFY(ended.wait(60'000));
  QCOMPARE(ended.first().first().toBool(), true);

  // The pool's curve is the one the model computes point after point.
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.001 };
  s.temperature = 2000;
  s.electrons = 100;
  s.points = 31;
  s.seed = CutoffDialog::seed;
  const auto expected = CutoffSweep(s).run();
  QVERIFY(expected);
  const QList<QPointF> points = series(dialog, "CUTOFF_SERIES")->points();
  QCOMPARE(points.size(), 31);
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
  QCOMPARE(series(dialog, "STEEPEST_MARK")->at(0).x(), *expected->readOff.steepest * 1e3);
  QCOMPARE(series(dialog, "TANGENT_MARK")->at(0).x(), *expected->readOff.tangent * 1e3);

  auto* progress = child<QProgressBar>(dialog, "C_CUTOFF_PROGRESS");
  QCOMPARE(progress->value(), progress->maximum());
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_RUN")->isEnabled());
  QVERIFY(!child<QPushButton>(dialog, "C_CUTOFF_CANCEL")->isEnabled());
}

void CutoffDialogTest::stoppingLeavesNoTaskRunning_data()
{
  QTest::addColumn<bool>("byClosing");
  QTest::addRow("cancel button") << false;
  QTest::addRow("closing the window") << true;
}

void CutoffDialogTest::stoppingLeavesNoTaskRunning()
{
  QFETCH(bool, byClosing);
  CutoffDialog dialog(2.0, 0.006, 0.001);
  dialog.show();
  // Far more work than the moments until the stop: millions of flights.
  child<QSpinBox>(dialog, "C_CUTOFF_T")->setValue(3000);
  child<QSpinBox>(dialog, "C_CUTOFF_N")->setValue(10000);
  child<QSpinBox>(dialog, "C_CUTOFF_STEPS")->setValue(401);
  QSignalSpy ended(&dialog, &CutoffDialog::sweepEnded);
  auto* progress = child<QProgressBar>(dialog, "C_CUTOFF_PROGRESS");
  QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_RUN"), Qt::LeftButton);
  QVERIFY(dialog.isRunning());
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_CANCEL")->isEnabled());
  QVERIFY(!child<QSpinBox>(dialog, "C_CUTOFF_N")->isEnabled());
  // The window goes on handling events while the pool works: progress arrives.
  QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 60'000);

  if (byClosing)
    dialog.close();
  else
    QTest::mouseClick(child<QPushButton>(dialog, "C_CUTOFF_CANCEL"), Qt::LeftButton);

  QVERIFY(!dialog.isRunning());
  QCOMPARE(child<QThreadPool>(dialog, "CutoffPool")->activeThreadCount(), 0);
  QCOMPARE(ended.count(), 1);
  QCOMPARE(ended.first().first().toBool(), false);
  QVERIFY(progress->value() < progress->maximum());
  QCOMPARE(series(dialog, "CUTOFF_SERIES")->count(), 0);
  QVERIFY(child<QPushButton>(dialog, "C_CUTOFF_RUN")->isEnabled());
  // Nothing of the stopped sweep turns up later.
  QTest::qWait(50);
  QCOMPARE(ended.count(), 1);
  QCOMPARE(series(dialog, "CUTOFF_SERIES")->count(), 0);
}

QTEST_MAIN(CutoffDialogTest)
#include "tst_cutoffdialog.moc"
