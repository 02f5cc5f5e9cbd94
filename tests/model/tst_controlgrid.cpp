// SPDX-License-Identifier: MIT
#include "model/controlgrid.h"
#include "model/experiment.h"

#include <QTest>

#include <cmath>

// Checks that the grid's axes convert consistently between whole-number positions, SI values and
// the values shown. Slots with a `_data` partner run once per row it adds, each row passing a
// pointer to a shared axis object. This declaration lets that pointer type travel through Qt
// Test's columns, which hold metatypes. The last slot pins end points and step sizes directly.
Q_DECLARE_METATYPE(const grid::Axis*)

class ControlGridTest : public QObject
{
  Q_OBJECT

private slots:
  void everyPositionComesBack_data();
  void everyPositionComesBack();
  void offGridValuesTruncateTowardZero_data();
  void offGridValuesTruncateTowardZero();
  void stepsAndRanges();
};

void ControlGridTest::everyPositionComesBack_data()
{
  QTest::addColumn<const grid::Axis*>("axis");
  QTest::addRow("Ra") << &grid::anodeRadius;
  QTest::addRow("Rc") << &grid::cathodeRadius;
  QTest::addRow("Ua") << &grid::anodeVoltage;
  QTest::addRow("B") << &grid::induction;
  QTest::addRow("electrons") << &grid::electronCount;
}

void ControlGridTest::everyPositionComesBack()
{
  QFETCH(const grid::Axis*, axis);
  // Both ends are included, and the comparison is exact: a product landing just under a whole
  // number would come back one position low if truncated.
  for (int p = axis->min; p <= axis->max; ++p) {
    QVERIFY2(axis->fromSI(axis->toSI(p)) == p, qPrintable(QString::number(p)));
    QVERIFY2(axis->nearest(axis->shown(p)) == p, qPrintable(QString::number(p)));
  }
}

void ControlGridTest::offGridValuesTruncateTowardZero_data()
{
  QTest::addColumn<const grid::Axis*>("axis");
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("position");
  QTest::addRow("Ua 1.131 V") << &grid::anodeVoltage << 1.131 << 113;
  QTest::addRow("Ua 1.139 V") << &grid::anodeVoltage << 1.139 << 113;
  QTest::addRow("B 1.609 mT") << &grid::induction << 0.001609 << 160;
  // The value is 160.9 steps below zero, so truncation gives -160 where flooring would give -161.
  QTest::addRow("B -1.609 mT") << &grid::induction << -0.001609 << -160;
  QTest::addRow("Ra 6.05 mm") << &grid::anodeRadius << 0.00605 << 60;
}

void ControlGridTest::offGridValuesTruncateTowardZero()
{
  QFETCH(const grid::Axis*, axis);
  QFETCH(double, value);
  QFETCH(int, position);
  QCOMPARE(axis->fromSI(value), position);
}

void ControlGridTest::stepsAndRanges()
{
  // The values the page shows at its ends, and one step in SI units.
  QCOMPARE(grid::anodeRadius.shownMin(), 0.2);
  QCOMPARE(grid::anodeRadius.shownMax(), 9.9);
  QCOMPARE(grid::cathodeRadius.shownMin(), 0.1);
  // Position 60 is a 6.0 mm anode; the largest cathode below it is one step smaller, 5.9 mm.
  QCOMPARE(grid::cathodeRadius.shown(grid::largestCathodeBelow(60)), 5.9);
  QCOMPARE(grid::anodeVoltage.shownMax(), 10.0);
  QCOMPARE(grid::induction.shownMin(), -10.0);
  QCOMPARE(grid::induction.shownMax(), 10.0);
  QCOMPARE(grid::anodeRadius.toSI(60), 60 * 1e-4);
  QCOMPARE(grid::anodeVoltage.toSI(113), 113 * 0.01);
  QCOMPARE(grid::induction.toSI(-160), -160 * 1e-5);
  QCOMPARE(grid::electronCount.max, Electron::maxCount);
}

QTEST_GUILESS_MAIN(ControlGridTest)
#include "tst_controlgrid.moc"
