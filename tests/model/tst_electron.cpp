// SPDX-License-Identifier: MIT
#include "model/controlgrid.h"
#include "model/criticalfield.h"
#include "model/experiment.h"

#include <QTest>

#include <cmath>
#include <cstring>

namespace {

// The plain midpoint step with one 2e-10 s step per call, written out independently, so the
// sub-stepping integrator can be held to it where the single step is accurate enough.
struct PlainMidpoint
{
  // The acceleration is kept between steps, so each step starts from the value computed at the end
  // of the previous one.
  point2d r, v, a;
  // The field at radius r is k/r, so `r * (k / rSq)` is the outward field vector without a square
  // root.
  double rSq = 0, k = 0;
  std::vector<point2d> trajectory;

  // Starts from rest on the cathode, so the acceleration has no magnetic part and `ex.B` is not
  // read here. The trajectory is left as it is.
  void reset(const Experiment& ex, int thetaDeg)
  {
    const double rad = thetaDeg * 3.14159265358979323846 / 180;
    r = point2d(ex.Rc * std::cos(rad), ex.Rc * std::sin(rad));
    v = point2d(0, 0);
    rSq = r.x * r.x + r.y * r.y;
    k = ex.Ua / std::log(ex.Ra / ex.Rc);
    a = r * (k / rSq) * (1.6e-18 / 9.1e-30);
  }

  // The magnetic term (u.y·B, -u.x·B) is perpendicular to the velocity and so turns it without
  // doing work. For positive B, motion along +x is pushed towards -y, which is clockwise. The
  // squared radius goes back through `pSq` so that the caller need not compute it again.
  point2d accel(point2d p, point2d u, double B, double& pSq) const
  {
    pSq = p.x * p.x + p.y * p.y;
    const point2d e = p * (k / pSq);
    const double qm = 1.6e-18 / 9.1e-30;
    return point2d((e.x + u.y * B) * qm, (e.y - u.x * B) * qm);
  }

  void step(const Experiment& ex)
  {
    const double rho = std::sqrt(rSq);
    // Written as a negated comparison so that a NaN radius also returns. The test comes before the
    // move, so the step that crosses the anode still records its point and the following ones
    // record nothing.
    if (!(rho >= 0) || rho > ex.Ra)
      return;
    // Half a step with the old slopes gives the midpoint state. The velocity and acceleration
    // there then carry the electron over the whole 2e-10 s from the original `r` and `v`, not from
    // the midpoint.
    const point2d r1 = r + v * 1e-10;
    const point2d v1 = v + a * 1e-10;
    double sq1 = 0, sq2 = 0;
    const point2d a1 = accel(r1, v1, ex.B, sq1);
    const point2d r2 = r + v1 * 2e-10;
    const point2d v2 = v + a1 * 2e-10;
    const point2d a2 = accel(r2, v2, ex.B, sq2);
    // A negative dot product means the velocity turned by more than 90 degrees within one step,
    // which is taken as a return to the cathode. Equality has to pass: from rest `v` is zero and
    // the product is 0, and a strict test would restart the electron forever.
    if (v.x * v2.x + v.y * v2.y >= 0) {
      r = r2;
      v = v2;
      a = a2;
      rSq = sq2;
    } else {
      // The electron starts again from rest, so its new acceleration is the field's term alone, as
      // in `reset`.
      v = point2d(0, 0);
      r = r * std::sqrt(ex.Rc / std::sqrt(sq2));
      rSq = ex.Rc * ex.Rc;
      a = r * (k / rSq) * (1.6e-18 / 9.1e-30);
    }
    // Both branches arrive here, so a step that is not refused adds exactly one point, returns
    // included.
    trajectory.push_back(r);
  }
};

// Stricter than `==` in that 0.0 and -0.0 differ, while two NaNs with the same bits count as
// equal.
bool sameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

double radius(point2d p)
{
  return std::hypot(p.x, p.y);
}

// A counting generator: every draw returns the next integer.
struct CountingRandom
{
  // The counter belongs to the test, which can still read the number of draws after handing the
  // generator over.
  int* draws;
  int operator()() { return (*draws)++ * 7 + 3; }
};

// Sets the parameters and a constant random source but does not place the electron. The tests call
// `reset` afterwards, which derives the start point, `k` and the acceleration from these values.
void setUp(Experiment& ex, double Ua, double Ra, double Rc, double B)
{
  ex.Ua = Ua;
  ex.Ra = Ra;
  ex.Rc = Rc;
  ex.B = B;
  ex.electron->setRandomSource([] { return 0; });
}

} // namespace

class ElectronTest : public QObject
{
  Q_OBJECT

private slots:
  void resetSetsFieldAndAcceleration();
  void resetDrawsInOrder_data();
  void resetDrawsInOrder();
  void resetKeepsTrajectory();
  void launchAddsTheMagneticForce();
  void flight_data();
  void flight();
  void zeroVoltageNeverLeaves();
  void notANumberRadiusDoesNothing();
  void matchesPlainMidpointWhereItIsAccurate_data();
  void matchesPlainMidpointWhereItIsAccurate();
  void criticalInductionMatchesFormula_data();
  void criticalInductionMatchesFormula();
  void reachingAnodeIsMonotonicInB();
  void experimentDefaultsAndOwnership();
  void advanceStepsOnlyWhileRunning();
};

void ElectronTest::resetSetsFieldAndAcceleration()
{
  Experiment ex;
  setUp(ex, 1.13, 0.006, 0.003, 0);
  Electron& e = *ex.electron;
  e.reset(1, 90);
  // With Ra/Rc = 2 the divisor is ln 2 = 0.6931, so k = 1.13 / 0.6931 = 1.630. At 3 mm the field
  // is 543 V/m, and times the charge-to-mass ratio of 1.758e11 this gives the 9.55e13 m/s² checked
  // below.
  QVERIFY(std::abs(e.k - 1.13 / std::log(2.0)) < 1e-12);
  QVERIFY(std::abs(e.k - 1.63) < 0.005);
  QVERIFY(std::abs(radius(e.a[0]) - 9.55e13) < 0.01e13);
  // Outward: along the start azimuth (90 degrees, +y).
  QVERIFY(e.a[0].y > 0);
  // The cosine of 90 degrees in radians is about 6e-17 in floating point, not zero, hence a bound
  // relative to the y component.
  QVERIFY(std::abs(e.a[0].x) < 1e-3 * e.a[0].y);
  QCOMPARE(e.v[0].x, 0.0);
  QVERIFY(std::abs(radius(e.r[0]) - 0.003) < 1e-15);
}

void ElectronTest::resetDrawsInOrder_data()
{
  QTest::addColumn<int>("count");
  QTest::addRow("one electron") << 1;
  QTest::addRow("five electrons") << 5;
  QTest::addRow("full bunch") << 100;
}

void ElectronTest::resetDrawsInOrder()
{
  QFETCH(int, count);
  Experiment ex;
  int draws = 0;
  ex.electron->setRandomSource(CountingRandom{ &draws });
  Electron& e = *ex.electron;
  // A non-zero value beforehand shows that `reset` itself writes the first electron's angle as
  // zero.
  e.angle[0] = 42;
  e.reset(count);
  // Two draws per electron. The first electron's pair goes to the start azimuth and its height, so
  // the total holds for a single electron too.
  QCOMPARE(draws, 2 * count);
  QCOMPARE(e.count, count);
  QCOMPARE(e.angle[0], 0.0f);
  // Draw j returns 7j + 3: theta = draw 0, height[0] = draw 1, then angle/height pairs.
  const double theta = 3 % 360 * 3.14159265358979323846 / 180;
  QVERIFY(std::abs(e.r[0].x - 0.003 * std::cos(theta)) < 1e-15);
  QCOMPARE(e.height[0], 0.95 + 0.01 * (10 % 245));
  for (int i = 1; i < count; ++i) {
    // For i = 1, draw 2 returns 17, the angle, and draw 3 returns 24, giving a height of 0.95 +
    // 0.24 = 1.19. Swapping the two draws would fail here.
    QCOMPARE(e.angle[i], float((7 * (2 * i) + 3) % 360));
    QCOMPARE(e.height[i], 0.95 + 0.01 * ((7 * (2 * i + 1) + 3) % 245));
    // The remainder runs from 0 to 244, so heights lie between 0.95 and 3.39; the small margin
    // allows for rounding at the top.
    QVERIFY(e.height[i] >= 0.95 && e.height[i] <= 3.39 + 1e-12);
  }
}

void ElectronTest::resetKeepsTrajectory()
{
  Experiment ex;
  setUp(ex, 1.13, 0.006, 0.003, 0);
  Electron& e = *ex.electron;
  e.reset(1);
  for (int i = 0; i < 5; ++i)
    e.step();
  // A second reset, even with another electron count, keeps the five points already recorded.
  // Dropping them takes an explicit `clearTrajectory`, which in turn leaves the count alone.
  e.reset(3);
  QCOMPARE(e.trajectory.size(), size_t(5));
  e.clearTrajectory();
  QVERIFY(e.trajectory.empty());
  QCOMPARE(e.count, 3);
}

void ElectronTest::launchAddsTheMagneticForce()
{
  Experiment ex;
  ex.Ua = 1.13;
  ex.Ra = 0.006;
  ex.Rc = 0.003;
  ex.B = 0.0016;
  Electron& e = *ex.electron;
  e.setRandomSource([] { return 0; });

  // At rest the launch is the reset.
  e.reset(1, 90);
  const point2d restA = e.a[0];
  e.launch(90, point2d(0, 0));
  QCOMPARE(e.a[0].x, restA.x);
  QCOMPARE(e.a[0].y, restA.y);

  // Moving outward along +y at 90 degrees: the magnetic term q/m v B lies along x, the
  // field's term stays along y.
  const double speed = 1e5;
  e.launch(90, point2d(0, speed));
  const double qm = e.charge / e.mass;
  QCOMPARE(e.v[0].y, speed);
  // At 1e5 m/s and 1.6 mT the magnetic term is about 2.8e13 m/s², comparable with the electric
  // one, so a missing or reversed term cannot hide in the tolerance.
  QVERIFY(std::abs(e.a[0].x - qm * speed * ex.B) < 1e-9 * std::abs(qm * speed * ex.B));
  QVERIFY(std::abs(e.a[0].y - restA.y) < 1e-9 * std::abs(restA.y));
}

void ElectronTest::flight_data()
{
  QTest::addColumn<double>("B");
  QTest::addColumn<int>("azimuth");
  QTest::addRow("B=0, azimuth 0") << 0.0 << 0;
  QTest::addRow("B=0, azimuth 90") << 0.0 << 90;
  QTest::addRow("B=0, azimuth 217") << 0.0 << 217;
  QTest::addRow("B=0, azimuth 359") << 0.0 << 359;
  QTest::addRow("B=+1.6 mT, azimuth 0") << 0.0016 << 0;
  QTest::addRow("B=-1.6 mT, azimuth 0") << -0.0016 << 0;
  QTest::addRow("B=+1.6 mT, azimuth 123") << 0.0016 << 123;
}

void ElectronTest::flight()
{
  QFETCH(double, B);
  QFETCH(int, azimuth);
  Experiment ex;
  setUp(ex, 1.13, 0.006, 0.003, B);
  Electron& e = *ex.electron;
  e.reset(1, azimuth);
  e.clearTrajectory();
  const double rad = azimuth * 3.14159265358979323846 / 180;
  const point2d dir(std::cos(rad), std::sin(rad));

  if (B == 0) {
    for (int i = 0; i < 200; ++i)
      e.step();
    // 200 steps are asked for but 43 points recorded: index 41 is the last inside the anode, index
    // 42 the first beyond it, and later steps add nothing.
    QCOMPARE(e.trajectory.size(), size_t(43));
    // The first step from rest covers about ½ · 9.55e13 · (2e-10)² = 1.9 µm, within the 5 µm
    // allowed.
    QVERIFY(std::abs(radius(e.trajectory.front()) - 0.00300) < 0.000005);
    QVERIFY(radius(e.trajectory[41]) <= 0.006);
    QVERIFY(std::abs(radius(e.trajectory[42]) - 0.00606) < 0.000005);
    // Straight out along the start azimuth.
    const point2d last = e.trajectory.back();
    // The cross product with the unit direction is the distance from the starting ray in metres,
    // so the bound is 1e-12 m.
    QVERIFY(std::abs(last.x * dir.y - last.y * dir.x) < 1e-12);
    return;
  }

  // The first step from rest passes the turn test; the first return comes in step 140.
  double farthest = 0;
  double turn = 0; // signed turn of the path about the axis, + is counter-clockwise
  point2d previous = e.r[0];
  for (int i = 1; i <= 140; ++i) {
    e.step();
    QCOMPARE(e.cathodeReturns, i < 140 ? 0L : 1L);
    if (i < 140) {
      farthest = std::max(farthest, radius(e.r[0]));
      // Each cross product is twice the signed area swept about the axis in one step. Just the
      // sign of the sum is used. The returning step is left out, as it resets the electron instead
      // of following the path.
      turn += previous.x * e.r[0].y - previous.y * e.r[0].x;
      previous = e.r[0];
    }
  }
  // The farthest point, 5.97 mm, lies just inside the 6 mm anode: this field turns the electron
  // back shortly before it arrives.
  QVERIFY2(std::abs(farthest - 0.00597) < 0.00001, qPrintable(QString::number(farthest)));
  QVERIFY(B > 0 ? turn < 0 : turn > 0);
  QVERIFY(std::abs(radius(e.r[0]) - 0.003) < 0.0001);
  // The hop repeats: the trajectory keeps growing, one point per step.
  for (int i = 0; i < 300; ++i)
    e.step();
  QCOMPARE(e.trajectory.size(), size_t(440));
  // Returns come about every 140 steps, so 440 steps hold at least three.
  QVERIFY(e.cathodeReturns >= 3);
}

void ElectronTest::zeroVoltageNeverLeaves()
{
  Experiment ex;
  setUp(ex, 0, 0.006, 0.003, 0.0016);
  Electron& e = *ex.electron;
  e.reset(1, 45);
  const point2d start = e.r[0];
  for (int i = 0; i < 10; ++i)
    e.step();
  // With no voltage k is 0, and at rest there is no magnetic force either. The electron stays
  // exactly where it started, yet each step still records a point, which is why the coordinates
  // can be compared without a tolerance.
  QCOMPARE(e.trajectory.size(), size_t(10));
  for (const point2d& p : e.trajectory) {
    QCOMPARE(p.x, start.x);
    QCOMPARE(p.y, start.y);
  }
}

void ElectronTest::notANumberRadiusDoesNothing()
{
  Experiment ex;
  setUp(ex, 1.13, 0.006, 0.003, 0);
  Electron& e = *ex.electron;
  e.reset(1, 0);
  // Overwrites the stored squared radius after a valid reset, since `step` judges the position by
  // it. The trajectory stays empty because `reset` records no point of its own.
  e.rSq = std::nan("");
  e.step();
  QVERIFY(e.trajectory.empty());
}

void ElectronTest::matchesPlainMidpointWhereItIsAccurate_data()
{
  QTest::addColumn<double>("Ua");
  QTest::addColumn<double>("Ra");
  QTest::addColumn<double>("Rc");
  QTest::addColumn<double>("B");
  QTest::addRow("defaults, B=0") << 1.13 << 0.006 << 0.003 << 0.0;
  QTest::addRow("defaults, B=1.6 mT") << 1.13 << 0.006 << 0.003 << 0.0016;
  QTest::addRow("defaults, B=-1.6 mT") << 1.13 << 0.006 << 0.003 << -0.0016;
  QTest::addRow("Ua=0") << 0.0 << 0.006 << 0.003 << 0.0016;
  QTest::addRow("wide cathode, 10 V") << 10.0 << 0.0099 << 0.005 << 0.001;
}

void ElectronTest::matchesPlainMidpointWhereItIsAccurate()
{
  QFETCH(double, Ua);
  QFETCH(double, Ra);
  QFETCH(double, Rc);
  QFETCH(double, B);
  Experiment ex;
  setUp(ex, Ua, Ra, Rc, B);
  Electron& e = *ex.electron;
  e.reset(1, 37);
  PlainMidpoint reference;
  reference.reset(ex, 37);
  // At 1.6 mT with the default radii, 600 steps take in several returns, so the restart at the
  // cathode is compared as well as free flight.
  for (int i = 0; i < 600; ++i) {
    e.step();
    reference.step(ex);
  }
  // Equal lengths must be established first, because the loop below indexes both paths with one
  // counter.
  QCOMPARE(e.trajectory.size(), reference.trajectory.size());
  for (size_t i = 0; i < e.trajectory.size(); ++i) {
    // Compared bit by bit: an algebraically equal rewrite of either integrator may round
    // differently and fail here.
    if (!sameBits(e.trajectory[i].x, reference.trajectory[i].x) ||
        !sameBits(e.trajectory[i].y, reference.trajectory[i].y))
      QFAIL(qPrintable(QString("point %1 differs").arg(i)));
  }
}

void ElectronTest::criticalInductionMatchesFormula_data()
{
  QTest::addColumn<double>("Ua");
  QTest::addColumn<double>("Ra");
  QTest::addColumn<double>("Rc");
  QTest::addRow("thin cathode, 10 V") << 10.0 << 0.006 << 0.0001;
  QTest::addRow("defaults") << 1.13 << 0.006 << 0.003;
  QTest::addRow("Rc 0.5 mm, 3 V") << 3.0 << 0.006 << 0.0005;
  QTest::addRow("Rc 1 mm, 5 V, Ra 9.9 mm") << 5.0 << 0.0099 << 0.001;
}

void ElectronTest::criticalInductionMatchesFormula()
{
  QFETCH(double, Ua);
  QFETCH(double, Ra);
  QFETCH(double, Rc);
  const DiodeParameters diode{ Ua, Ra, Rc };
  const auto model = modelCriticalInduction(diode);
  const double formula = formulaCriticalInduction(diode, modelChargeOverMass());
  QVERIFY(model.has_value());
  // The grid's 0.01 mT step bounds how close the scan can come.
  const double tolerance = std::max(0.01 * formula, 1e-5);
  QVERIFY2(std::abs(*model - formula) <= tolerance,
           qPrintable(QString("model %1 mT, formula %2 mT").arg(*model * 1e3).arg(formula * 1e3)));
}

void ElectronTest::reachingAnodeIsMonotonicInB()
{
  const DiodeParameters diode{ 10.0, 0.006, 0.0001 };
  bool turnedBack = false;
  // Positions are steps of 0.01 mT, so this scans from 3.00 to 4.20 mT in steps of 0.02 mT.
  for (int position = 300; position <= 420; position += 2) {
    const Flight f = flyOnce(diode, grid::induction.toSI(position));
    if (turnedBack)
      QVERIFY2(f != Flight::ReachesAnode, qPrintable(QString("reaches again at %1").arg(position)));
    turnedBack = turnedBack || f != Flight::ReachesAnode;
  }
  // Without this, a scan in which the electron reached the anode at each field would pass with
  // nothing compared.
  QVERIFY(turnedBack);
}

void ElectronTest::experimentDefaultsAndOwnership()
{
  const Experiment ex;
  QCOMPARE(ex.Ua, 1.131);
  QCOMPARE(ex.Ra, 0.006);
  QCOMPARE(ex.Rc, 0.003);
  QCOMPARE(ex.B, 0.0016);
  QVERIFY(!ex.running);
  QVERIFY(ex.electron);
  // The electron reads its parameters through this pointer back to the experiment that holds it.
  QCOMPARE(ex.electron->experiment, &ex);
  QCOMPARE(ex.electron->count, 1);
  // The position is still the origin, not a point on the cathode, until `reset` or `start` places
  // the electron.
  QCOMPARE(ex.electron->r[0].x, 0.0);
  QCOMPARE(ex.electron->height[0], 0.0);
  QVERIFY(ex.electron->trajectory.empty());
  QCOMPARE(ex.electron->charge / ex.electron->mass, 1.6e-18 / 9.1e-30);
}

void ElectronTest::advanceStepsOnlyWhileRunning()
{
  Experiment ex;
  ex.electron->setRandomSource([] { return 0; });
  ex.B = 0;
  ex.electron->reset(1);

  ex.advance();
  ex.advance();
  QVERIFY(ex.electron->trajectory.empty());

  ex.start(4);
  QCOMPARE(ex.electron->count, 4);
  ex.advance();
  QCOMPARE(ex.electron->trajectory.size(), size_t(1));
  ex.advance();
  QCOMPARE(ex.electron->trajectory.size(), size_t(2));
  for (int i = 0; i < 100; ++i)
    ex.advance();
  // 102 advances give 43 points, as in the field-free flight. Reaching the anode does not end the
  // run: `running` stays true until `stop`.
  QCOMPARE(ex.electron->trajectory.size(), size_t(43)); // none once beyond Ra
  QVERIFY(ex.running);

  ex.stop();
  const point2d at = ex.electron->r[0];
  ex.start(1);
  QVERIFY(ex.electron->trajectory.empty());
  QCOMPARE(ex.electron->trajectory.capacity(), size_t(0)); // the old path's memory went back
  // The old position was beyond the anode, so a smaller radius shows that `start` placed the
  // electron anew.
  QVERIFY(radius(ex.electron->r[0]) < radius(at));
}

QTEST_APPLESS_MAIN(ElectronTest)
#include "tst_electron.moc"
