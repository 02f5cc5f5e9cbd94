// SPDX-License-Identifier: MIT
#include "model/controlgrid.h"
#include "model/criticalfield.h"
#include "model/experiment.h"
#include "ui/viewdescription.h"

#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace {

// What the main window tells the student after a run at B watched as long as Bкр's definition
// watches it: its own model, started as its Start button starts it, read by its own description.
ViewDescription::Outcome windowVerdict(const DiodeParameters& d, double B)
{
  Experiment experiment;
  experiment.Ua = d.Ua;
  experiment.Ra = d.Ra;
  experiment.Rc = d.Rc;
  experiment.B = B;
  experiment.start(10);
  for (long i = 0; i < labRunWatchSteps; ++i)
    experiment.advance();
  QWidget view;
  ViewDescription description(experiment, &view, QStringLiteral("XoY"));
  description.refresh();
  return description.outcome();
}

} // namespace

// Bкр as the key, bcrit, table and check give it is what the student finds in the main window by
// raising B a step at a time: one step below it the window reports the electrons reaching the
// anode, at it returning to the cathode.
class CriticalInductionTest : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { std::srand(33); }
  void windowAgreesWithTheDefinition_data();
  void windowAgreesWithTheDefinition();
};

void CriticalInductionTest::windowAgreesWithTheDefinition_data()
{
  QTest::addColumn<int>("ra");
  QTest::addColumn<int>("rc");
  QTest::addColumn<int>("ua");
  // The variant's cell where the key said 3.79 mT and the window showed the anode reached.
  QTest::addRow("Ra 5.1, Rc 1.4, Ua 7") << 51 << 14 << 700;
  for (int ra : { 20, 34, 51, 76, 97 })
    for (int rc : { 1, ra / 4, ra / 2, ra - ra / 5 })
      for (int ua : { 50, 200, 500, 1000 })
        QTest::addRow("Ra %d, Rc %d, Ua %d", ra, rc, ua) << ra << rc << ua;
}

void CriticalInductionTest::windowAgreesWithTheDefinition()
{
  QFETCH(int, ra);
  QFETCH(int, rc);
  QFETCH(int, ua);
  const DiodeParameters d{ grid::anodeVoltage.toSI(ua),
                           grid::anodeRadius.toSI(ra),
                           grid::cathodeRadius.toSI(rc) };
  const auto bcr = modelCriticalInduction(d);
  if (!bcr) {
    // Beyond the grid's largest B the window still sees the anode reached.
    QCOMPARE(windowVerdict(d, grid::induction.toSI(grid::induction.max)),
             ViewDescription::Outcome::ReachedAnode);
    return;
  }
  const int position = grid::induction.fromSI(*bcr);
  QCOMPARE(windowVerdict(d, *bcr), ViewDescription::Outcome::ReturnedToCathode);
  if (position > 0)
    QCOMPARE(windowVerdict(d, grid::induction.toSI(position - 1)),
             ViewDescription::Outcome::ReachedAnode);
}

QTEST_MAIN(CriticalInductionTest)
#include "tst_criticalinduction.moc"
