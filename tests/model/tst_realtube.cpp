// SPDX-License-Identifier: MIT
#include "model/cutoff.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(DiodeParameters)
Q_DECLARE_METATYPE(RealTube)
Q_DECLARE_METATYPE(CutoffFault)

namespace {

// The first B at which the curve falls to `level`, between the points by a straight line.
double fallTo(const CutoffCurve& c, double level)
{
  for (std::size_t i = 1; i < c.fraction.size(); ++i)
    if (c.fraction[i] <= level && c.fraction[i - 1] > level)
      return c.induction[i - 1] + (c.fraction[i - 1] - level) /
                                    (c.fraction[i - 1] - c.fraction[i]) *
                                    (c.induction[i] - c.induction[i - 1]);
  return std::nan("");
}

// Interquartile width of the fall, relative to where it reaches one half.
double relativeWidth(const CutoffCurve& c)
{
  return (fallTo(c, 0.25) - fallTo(c, 0.75)) / fallTo(c, 0.5);
}

RealTube exactTube()
{
  RealTube t;
  t.meter.division = 0;
  return t;
}

CutoffCurve sweep(const CutoffSettings& s)
{
  const auto c = CutoffSweep(s).run();
  if (!c)
    qFatal("sweep cancelled");
  return *c;
}

} // namespace

class RealTubeTest : public QObject
{
  Q_OBJECT

private slots:
  void centreField_data();
  void centreField();
  void fieldProfile();
  void sectorReachesTheWall_data();
  void sectorReachesTheWall();
  void meterRoundsAndAddsSeededNoise();
  void criteriaGiveTheFormulasChargeOverMass();
  void halfAndQuarterOnAKnownCurve();
  void longCoilCentredCathodeIsTheIdealTube();
  void geometricWidthKeepsWithVoltageThermalShrinks();
  void offsetCathodeFallsBeforeTheIdealCutoff();
  void varyingOffsetSpreadsTheCriteria();
  void tiltFallsFastestInTheMiddle();
  void shortCoilNeedsMoreFieldAtTheEnds();
  void cancelledElectronsLeaveAPartialCurve();
  void badTubeRejected_data();
  void badTubeRejected();
  void meteredReadOffsKeepToTheExactOnes_data();
  void meteredReadOffsKeepToTheExactOnes();
  void heightsLeaveNoSteps();
  void coarseMeterReadsThePlateauAsOne();
  void defaultsFallWithOneSlopeMaximum();
  void steepestReadFromTheFallsOwnPoints_data();
  void steepestReadFromTheFallsOwnPoints();
};

void RealTubeTest::centreField_data()
{
  QTest::addColumn<int>("turns");
  QTest::addColumn<double>("length");
  QTest::addColumn<double>("diameter");
  QTest::addColumn<double>("milliteslaPerAmpere");
  // μ0·N/√(l² + d²) worked out by hand.
  QTest::addRow("1000 turns, 100 x 50 mm") << 1000 << 0.1 << 0.05 << 11.2397036;
  QTest::addRow("1 turn, 3 x 4 m") << 1 << 3.0 << 4.0 << 2.51327412e-4;
}

void RealTubeTest::centreField()
{
  QFETCH(int, turns);
  QFETCH(double, length);
  QFETCH(double, diameter);
  QFETCH(double, milliteslaPerAmpere);
  const Solenoid coil{ turns, length, diameter };
  QVERIFY(std::abs(coil.coilConstant() * 1e3 / milliteslaPerAmpere - 1) < 1e-7);
  // The profile's centre is the same field.
  QVERIFY(std::abs(coil.axialConstant(0) / coil.coilConstant() - 1) < 1e-12);
}

void RealTubeTest::fieldProfile()
{
  const Solenoid coil{ 1500, 0.1, 0.08 };
  // Symmetric about the centre, falling towards the ends.
  QCOMPARE(coil.profile(0.01), coil.profile(-0.01));
  QVERIFY(coil.profile(0.01) < 1 && coil.profile(0.02) < coil.profile(0.01));
  // A long thin coil: about half the centre field at its ends, uniform near its centre.
  const Solenoid longCoil{ 1000, 1.0, 0.01 };
  QVERIFY(std::abs(longCoil.profile(0.5) - 0.5) < 1e-3);
  QVERIFY(std::abs(longCoil.profile(0.1) - 1) < 1e-3);
  // Far beyond a short coil: the dipole's fall as 1/z³.
  const Solenoid ring{ 1, 1e-4, 0.02 };
  QVERIFY(std::abs(ring.profile(1.0) / ring.profile(2.0) - 8) < 0.01);
}

void RealTubeTest::sectorReachesTheWall_data()
{
  QTest::addColumn<double>("offset");
  QTest::addColumn<double>("phi");
  for (double offset : { 0.0, 3e-4, -1e-3 })
    for (double phi : { 0.0, 0.7, std::numbers::pi / 2, 2.5, std::numbers::pi, 4.0 })
      QTest::addRow("offset %g, phi %g", offset, phi) << offset << phi;
}

void RealTubeTest::sectorReachesTheWall()
{
  QFETCH(double, offset);
  QFETCH(double, phi);
  const double Ra = 6e-3;
  const double R = sectorAnodeRadius(Ra, offset, phi);
  // From the cathode at (δ, 0) a distance R in the direction φ lands on the anode wall.
  const double x = offset + R * std::cos(phi);
  const double y = R * std::sin(phi);
  QVERIFY(R > 0);
  QVERIFY(std::abs(std::hypot(x, y) - Ra) < 1e-12);
}

void RealTubeTest::meterRoundsAndAddsSeededNoise()
{
  AmmeterSettings meter{ 0.02, 0, 1 };
  QCOMPARE(meterReading(meter, 0.513, 0.0), 0.52);
  QCOMPARE(meterReading(meter, 0.509, 0.0), 0.5);
  // Half a division of noise moves a reading by a division at most, and never below zero.
  meter.noise = 0.5;
  QCOMPARE(meterReading(meter, 0.5, 0.9), 0.5);
  QCOMPARE(meterReading(meter, 0.5, 1.1), 0.52);
  QCOMPARE(meterReading(meter, 0.0, -3.0), 0.0);
  // No division: the true current.
  QCOMPARE(meterReading({ 0, 1, 1 }, 0.4321, 2.0), 0.4321);

  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.001 };
  s.electrons = 80;
  s.points = 41;
  s.tube = RealTube();
  s.tube->meter = { 0.05, 0.8, 7 };
  const CutoffCurve first = sweep(s);
  for (double f : first.fraction)
    QVERIFY(std::abs(f / 0.05 - std::round(f / 0.05)) < 1e-9);
  QCOMPARE(sweep(s).fraction, first.fraction);
  s.tube->meter.seed = 8;
  QVERIFY(sweep(s).fraction != first.fraction);
}

void RealTubeTest::criteriaGiveTheFormulasChargeOverMass()
{
  const DiodeParameters d{ 3.5, 0.006, 0.002 };
  const double em = modelChargeOverMass();
  QVERIFY(std::abs(chargeOverMassFrom(d, formulaCriticalInduction(d, em)) / em - 1) < 1e-12);
  // A read-off 5 % high gives e/m about 10 % low.
  QVERIFY(std::abs(chargeOverMassFrom(d, 1.05 * formulaCriticalInduction(d, em)) / em -
                   1 / 1.1025) < 1e-12);
}

void RealTubeTest::halfAndQuarterOnAKnownCurve()
{
  // Flat, then a straight fall from 1 at B = 4 to 0 at B = 8.
  std::vector<double> B, f;
  for (int i = 0; i <= 20; ++i) {
    B.push_back(i * 0.5);
    f.push_back(std::clamp(2 - i * 0.5 / 4, 0.0, 1.0));
  }
  const CutoffReadOff r = readOffCritical(B, f, 5);
  QVERIFY(r.half && r.quarter && r.steepest);
  QCOMPARE(*r.half, 6.0);
  QCOMPARE(*r.quarter, 7.0);
  // A curve that never gets that low has no such point.
  std::vector<double> high(f.size());
  std::transform(f.begin(), f.end(), high.begin(), [](double v) { return 0.4 + 0.6 * v; });
  const CutoffReadOff h = readOffCritical(B, high, 5);
  QVERIFY(h.half && !h.quarter);
}

void RealTubeTest::longCoilCentredCathodeIsTheIdealTube()
{
  CutoffSettings ideal;
  ideal.apparatus = { 2.0, 0.006, 0.001 };
  ideal.temperature = 2000;
  ideal.electrons = 200;
  ideal.points = 61;
  CutoffSettings real = ideal;
  real.tube = exactTube();
  real.tube->coil = { 20000, 20.0, 0.05 };
  real.tube->eccentricity = 0;
  real.tube->tilt = 0;
  real.maxInduction = defaultSweepMaximum(ideal.apparatus);
  // Point for point on the same even grid: each refines its fall from its own electrons.
  ideal.fallPoints = 0;
  real.fallPoints = 0;
  const CutoffCurve a = sweep(ideal);
  const CutoffCurve b = sweep(real);
  QCOMPARE(b.induction, a.induction);
  int differing = 0;
  for (std::size_t i = 0; i < a.fraction.size(); ++i) {
    // An electron whose cut-off lies within the coil's 1e-7 falling-off of a grid value.
    QVERIFY2(std::abs(a.fraction[i] - b.fraction[i]) <= 1.0 / 200 + 1e-12,
             qPrintable(QString::number(i)));
    differing += a.fraction[i] != b.fraction[i];
  }
  QVERIFY(differing <= 1);
  QVERIFY(a.readOff.steepest && b.readOff.steepest);
  QVERIFY(std::abs(*b.readOff.steepest / *a.readOff.steepest - 1) < 2e-3);
}

void RealTubeTest::geometricWidthKeepsWithVoltageThermalShrinks()
{
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.0005 };
  // Enough electrons that the quartiles' sampling does not pass for a change of width.
  s.electrons = 2000;
  s.points = 401;

  // A cold cathode off the axis and tilted: the smearing is the geometry's.
  s.temperature = 300;
  s.tube = exactTube();
  s.tube->eccentricity = 4e-4;
  s.tube->tilt = 4e-4;
  const double geometricLow = relativeWidth(sweep(s));
  s.apparatus.Ua = 8.0;
  const double geometricHigh = relativeWidth(sweep(s));
  QVERIFY2(geometricLow > 0.04, qPrintable(QString::number(geometricLow)));
  QVERIFY2(std::abs(geometricHigh / geometricLow - 1) < 0.05,
           qPrintable(QStringLiteral("%1 %2").arg(geometricLow).arg(geometricHigh)));

  // A hot cathode in the ideal tube: the energies' spread against eUa.
  s.tube.reset();
  s.temperature = 3000;
  s.apparatus.Ua = 2.0;
  const double thermalLow = relativeWidth(sweep(s));
  s.apparatus.Ua = 8.0;
  const double thermalHigh = relativeWidth(sweep(s));
  QVERIFY2(thermalLow / thermalHigh > 2.5 && thermalLow / thermalHigh < 5,
           qPrintable(QStringLiteral("%1 %2").arg(thermalLow).arg(thermalHigh)));
}

void RealTubeTest::offsetCathodeFallsBeforeTheIdealCutoff()
{
  // A cold, thin cathode 0.5 mm off the axis in a long coil.
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.0001 };
  s.temperature = 300;
  s.electrons = 720;
  s.points = 1001;
  s.tube = exactTube();
  s.tube->coil = { 20000, 20.0, 0.05 };
  s.tube->eccentricity = 5e-4;
  s.tube->tilt = 0;
  const CutoffCurve c = sweep(s);
  const double ideal = formulaCriticalInduction(s.apparatus, modelChargeOverMass());
  std::size_t first = 0;
  while (c.fraction[first] == 1)
    ++first;
  const double start = c.induction[first];
  const double expected = ideal * 6.0 / 6.5;
  const double step = c.induction[1] - c.induction[0];
  QVERIFY2(start > expected - step && start < expected * 1.01 + step,
           qPrintable(QStringLiteral("%1 %2").arg(start).arg(expected)));
  QVERIFY(start < 0.95 * ideal);

  // Parallel offset: sectors pile up at the nearest and the farthest wall, so the curve has two
  // kinks and falls fastest at one of them, not at the ideal tube's Bcr between them.
  const double lower = formulaCriticalInduction({ 2.0, 0.0065, 0.0001 }, modelChargeOverMass());
  const double upper = formulaCriticalInduction({ 2.0, 0.0055, 0.0001 }, modelChargeOverMass());
  QVERIFY(c.readOff.steepest);
  const double steepest = *c.readOff.steepest;
  QVERIFY2(std::min(std::abs(steepest / lower - 1), std::abs(steepest / upper - 1)) < 0.02,
           qPrintable(QStringLiteral("%1 %2 %3").arg(steepest).arg(lower).arg(upper)));
}

void RealTubeTest::varyingOffsetSpreadsTheCriteria()
{
  CutoffSettings s;
  s.apparatus = { 4.0, 0.006, 0.001 };
  s.temperature = 1000;
  s.electrons = 600;
  s.points = 201;
  s.tube = RealTube();
  const CutoffCurve c = sweep(s);
  const CutoffReadOff& r = c.readOff;
  QVERIFY(r.steepest && r.tangent && r.half && r.quarter);
  // The order a real tube shows: tangent, steepest and half, then quarter current.
  QVERIFY(*r.tangent < *r.steepest);
  QVERIFY(*r.half < *r.quarter);
  QVERIFY(*r.tangent < *r.half);
  // e/m from the tangent and from a quarter of the current lie several per cent apart.
  const double spread =
    chargeOverMassFrom(s.apparatus, *r.tangent) / chargeOverMassFrom(s.apparatus, *r.quarter);
  QVERIFY2(spread > 1.05, qPrintable(QString::number(spread)));
}

void RealTubeTest::tiltFallsFastestInTheMiddle()
{
  // A cold cathode crossing the axis: the offsets along the anode spread evenly from −0.4 to
  // 0.4 mm, and the slope is a bell round the middle of the fall instead of two kinks.
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.0001 };
  s.temperature = 300;
  s.electrons = 1000;
  s.points = 401;
  s.tube = exactTube();
  s.tube->coil = { 20000, 20.0, 0.05 };
  s.tube->eccentricity = 0;
  s.tube->tilt = 8e-4;
  const CutoffCurve tilted = sweep(s);
  QVERIFY(tilted.readOff.steepest && tilted.readOff.half);
  QVERIFY(relativeWidth(tilted) > 0.03);
  QVERIFY2(
    std::abs(*tilted.readOff.steepest / *tilted.readOff.half - 1) < 0.01,
    qPrintable(QStringLiteral("%1 %2").arg(*tilted.readOff.steepest).arg(*tilted.readOff.half)));

  s.tube->eccentricity = 4e-4;
  s.tube->tilt = 0;
  const CutoffCurve parallel = sweep(s);
  QVERIFY(parallel.readOff.steepest && parallel.readOff.half);
  QVERIFY(std::abs(*parallel.readOff.steepest / *parallel.readOff.half - 1) > 0.03);
}

void RealTubeTest::shortCoilNeedsMoreFieldAtTheEnds()
{
  // A cold cathode on the axis of a coil hardly longer than the anode: the middle slices stop
  // at the ideal Bcr, the outermost ones only when the centre field makes up for their fall.
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.0001 };
  s.temperature = 300;
  s.electrons = 400;
  s.points = 801;
  s.tube = exactTube();
  s.tube->coil = { 500, 0.03, 0.06 };
  s.tube->anodeLength = 0.02;
  s.tube->eccentricity = 0;
  s.tube->tilt = 0;
  const CutoffCurve c = sweep(s);
  const double ideal = formulaCriticalInduction(s.apparatus, modelChargeOverMass());
  const double outermost = ideal / s.tube->coil.profile(s.tube->anodeLength / 2);
  QVERIFY(outermost > 1.08 * ideal);
  const double step = c.induction[1] - c.induction[0];
  std::size_t first = 0;
  while (c.fraction[first] == 1)
    ++first;
  std::size_t last = first;
  while (c.fraction[last] > 0)
    ++last;
  QVERIFY2(std::abs(c.induction[first] - ideal) < 0.005 * ideal + step,
           qPrintable(QStringLiteral("%1 %2").arg(c.induction[first]).arg(ideal)));
  // The most energetic electrons of the outermost slices stop a little later still.
  QVERIFY2(c.induction[last] > outermost - step && c.induction[last] < 1.04 * outermost + step,
           qPrintable(QStringLiteral("%1 %2").arg(c.induction[last]).arg(outermost)));
}

void RealTubeTest::cancelledElectronsLeaveAPartialCurve()
{
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.001 };
  s.electrons = 40;
  s.points = 21;
  s.tube = exactTube();
  const CutoffSweep sweep(s);
  QCOMPARE(sweep.taskCount(), 40);
  std::atomic<bool> cancel{ true };
  QVERIFY(!sweep.threshold(0, &cancel));

  std::vector<double> results(40, std::nan(""));
  for (int i = 0; i < 10; ++i)
    results[static_cast<std::size_t>(i)] = *sweep.task(i);
  const CutoffCurve partial = sweep.curveFromTasks(results);
  QCOMPARE(partial.electrons, 10);
  // The even grid's 21 points and the fall's, which the ten electrons' cut-offs place.
  QVERIFY(partial.fraction.size() > std::size_t(21));
  QCOMPARE(partial.fraction.size(), partial.induction.size());
  QCOMPARE(partial.fraction.front(), 1.0);
  // Every value a count of the ten electrons.
  for (double f : partial.fraction)
    QVERIFY(std::abs(f * 10 - std::round(f * 10)) < 1e-12);
}

void RealTubeTest::badTubeRejected_data()
{
  QTest::addColumn<DiodeParameters>("apparatus");
  QTest::addColumn<RealTube>("tube");
  QTest::addColumn<CutoffFault>("fault");
  const DiodeParameters lab{ 2.0, 0.006, 0.003 };
  RealTube t;
  t.eccentricity = 3e-3;
  t.tilt = 0;
  QTest::addRow("cathode touches the anode") << lab << t << CutoffFault::CathodeTouchesAnode;
  t = RealTube();
  t.coil.turns = 0;
  QTest::addRow("no turns") << lab << t << CutoffFault::Coil;
  t = RealTube();
  t.anodeLength = 0;
  QTest::addRow("no anode length") << lab << t << CutoffFault::AnodeLength;
  t = RealTube();
  t.eccentricity = 2e-3;
  t.tilt = 2.1e-3;
  QTest::addRow("tilt brings an end to the wall") << lab << t << CutoffFault::CathodeTouchesAnode;
  // 2.9 mm lies a rounding error below 3 − 0.1 mm: the surfaces touch all the same.
  const DiodeParameters thin{ 1.13, 0.003, 0.0001 };
  t = RealTube();
  t.eccentricity = 2.9e-3;
  t.tilt = 0;
  QTest::addRow("offset exactly Ra - Rc") << thin << t << CutoffFault::CathodeTouchesAnode;
  t.eccentricity = 2.89e-3;
  QTest::addRow("nearly touching needs a huge field") << thin << t << CutoffFault::BeyondRange;
  t = RealTube();
  t.coil.length = 1e-3;
  t.anodeLength = 1.0;
  QTest::addRow("anode longer than the coil") << lab << t << CutoffFault::AnodeLongerThanCoil;
  t = RealTube();
  t.meter.division = 0.6;
  QTest::addRow("division beyond half of I0") << lab << t << CutoffFault::Meter;
}

void RealTubeTest::badTubeRejected()
{
  QFETCH(DiodeParameters, apparatus);
  QFETCH(RealTube, tube);
  QFETCH(CutoffFault, fault);
  CutoffSettings s;
  s.apparatus = apparatus;
  s.tube = tube;
  try {
    CutoffSweep sweep(s);
    QFAIL(
      qPrintable(QStringLiteral("accepted, sweeping to %1 mT").arg(sweep.maxInduction() * 1e3)));
  } catch (const CutoffError& e) {
    QCOMPARE(static_cast<int>(e.fault()), static_cast<int>(fault));
  }
}

void RealTubeTest::meteredReadOffsKeepToTheExactOnes_data()
{
  QTest::addColumn<DiodeParameters>("apparatus");
  QTest::addColumn<RealTube>("tube");
  QTest::addColumn<double>("temperature");
  QTest::addColumn<int>("points");
  QTest::addColumn<double>("noise");
  QTest::addColumn<double>("allowed"); // of B0
  RealTube uniform;
  uniform.coil = { 20000, 10.0, 0.05 };
  uniform.eccentricity = 0;
  uniform.tilt = 0;
  const DiodeParameters narrow{ 10.0, 0.004, 0.0001 };
  const DiodeParameters wide{ 4.0, 0.006, 0.001 };
  // A meter must not move a read-off by more than a fraction of its own division.
  QTest::addRow("centred, 10 V, 1001 points") << narrow << uniform << 2000.0 << 1001 << 0.0 << 3e-3;
  QTest::addRow("centred, 10 V, 81 points") << narrow << uniform << 2000.0 << 81 << 0.0 << 3e-3;
  QTest::addRow("defaults, 4 V, 1001 points")
    << wide << RealTube() << 1000.0 << 1001 << 0.0 << 3e-3;
  QTest::addRow("defaults, 4 V, 201 points") << wide << RealTube() << 1000.0 << 201 << 0.0 << 3e-3;
  // A division of noise moves each reading sideways by about 2 % of B0 at the steepest slope;
  // over the points of the fall that leaves the read-offs within 1 %.
  QTest::addRow("defaults, noise of a division")
    << wide << RealTube() << 1000.0 << 1001 << 1.0 << 1e-2;
}

void RealTubeTest::meteredReadOffsKeepToTheExactOnes()
{
  QFETCH(DiodeParameters, apparatus);
  QFETCH(RealTube, tube);
  QFETCH(double, temperature);
  QFETCH(int, points);
  QFETCH(double, noise);
  QFETCH(double, allowed);
  CutoffSettings s;
  s.apparatus = apparatus;
  s.temperature = temperature;
  s.electrons = 2000;
  s.points = points;
  s.tube = tube;
  s.tube->meter = { 0, 0, 3 };
  const CutoffCurve exact = sweep(s);
  s.tube->meter = { 0.01, noise, 3 };
  const CutoffCurve metered = sweep(s);
  const CutoffReadOff& e = exact.readOff;
  const CutoffReadOff& m = metered.readOff;
  const std::pair<const char*, std::pair<std::optional<double>, std::optional<double>>> pairs[] = {
    { "steepest", { e.steepest, m.steepest } },
    { "tangent", { e.tangent, m.tangent } },
    { "half", { e.half, m.half } },
    { "quarter", { e.quarter, m.quarter } },
  };
  for (const auto& [name, values] : pairs) {
    QVERIFY2(values.first && values.second, name);
    const double shift = (*values.second - *values.first) / e.formula;
    QVERIFY2(std::abs(shift) <= allowed,
             qPrintable(QStringLiteral("%1: %2 against %3 mT")
                          .arg(name)
                          .arg(*values.second * 1e3)
                          .arg(*values.first * 1e3)));
  }
}

void RealTubeTest::heightsLeaveNoSteps()
{
  // A cold cathode on the axis of a coil hardly longer than the anode, at a voltage where the
  // thermal spread is small: the field's fall along the anode alone spreads the cut-offs, by
  // about 10 %. Electrons at a few heights only would leave flats in the fall.
  CutoffSettings s;
  s.apparatus = { 10.0, 0.006, 0.0001 };
  s.temperature = 300;
  s.electrons = 2000;
  s.points = 1001;
  s.tube = exactTube();
  s.tube->coil = { 500, 0.03, 0.06 };
  s.tube->eccentricity = 0;
  s.tube->tilt = 0;
  const CutoffCurve c = sweep(s);
  double longest = 0;
  std::size_t start = 0;
  for (std::size_t i = 1; i < c.fraction.size(); ++i) {
    const bool falling = c.fraction[i] > 0.05 && c.fraction[i] < 0.95;
    if (!falling || c.fraction[i] != c.fraction[i - 1])
      start = i;
    else
      longest = std::max(longest, c.induction[i] - c.induction[start]);
  }
  QVERIFY2(longest < 2e-3 * c.readOff.formula,
           qPrintable(QStringLiteral("flat over %1 mT").arg(longest * 1e3)));
}

void RealTubeTest::coarseMeterReadsThePlateauAsOne()
{
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.001 };
  s.electrons = 50;
  s.points = 21;
  s.tube = RealTube();
  for (double division : { 0.4, 0.3, 0.03, 0.5 }) {
    s.tube->meter.division = division;
    const CutoffCurve c = sweep(s);
    QCOMPARE(c.fraction.front(), 1.0);
    QVERIFY(*std::max_element(c.fraction.begin(), c.fraction.end()) <= 1.0);
  }
}

void RealTubeTest::defaultsFallWithOneSlopeMaximum()
{
  // The default tube at the lab's usual kind of voltage and a thin cathode: the fall is 6–8 %
  // of B0 wide between its quartiles, and its slope has a single maximum.
  CutoffSettings s;
  s.apparatus = { 10.0, 0.004, 0.0001 };
  s.temperature = 2000;
  s.electrons = 4000;
  s.points = 401;
  s.fallPoints = 0; // the slope below is taken over evenly spaced points
  s.tube = exactTube();
  const CutoffCurve c = sweep(s);
  const double width = (fallTo(c, 0.25) - fallTo(c, 0.75)) / c.readOff.formula;
  QVERIFY2(width > 0.06 && width < 0.08, qPrintable(QString::number(width)));
  // Maxima of the slope over a window of 2 % of B0, higher than a third of the largest.
  const double step = c.induction[1] - c.induction[0];
  const auto span = static_cast<std::size_t>(std::lround(0.02 * c.readOff.formula / step));
  std::vector<double> slope(c.fraction.size(), 0.0);
  for (std::size_t i = span; i + span < c.fraction.size(); ++i)
    slope[i] = (c.fraction[i - span] - c.fraction[i + span]) / (2 * span * step);
  const double top = *std::max_element(slope.begin(), slope.end());
  int maxima = 0;
  bool rising = true;
  for (std::size_t i = 1; i < slope.size(); ++i) {
    if (rising && slope[i] < slope[i - 1] - 0.05 * top && slope[i - 1] > top / 3) {
      ++maxima;
      rising = false;
    } else if (!rising && slope[i] > slope[i - 1] + 0.05 * top) {
      rising = true;
    }
  }
  QCOMPARE(maxima, 1);
}

void RealTubeTest::steepestReadFromTheFallsOwnPoints_data()
{
  QTest::addColumn<double>("Ua");
  QTest::addColumn<double>("temperature");
  QTest::addColumn<double>("eccentricity");
  QTest::addColumn<double>("tilt");
  QTest::addRow("10 V") << 10.0 << 1000.0 << 0.1e-3 << 1e-3;
  QTest::addRow("20 V") << 20.0 << 1000.0 << 0.1e-3 << 1e-3;
  // An offset cold cathode falls steeply from its first reading below the plateau.
  QTest::addRow("10 V, cold, offset") << 10.0 << 300.0 << 0.5e-3 << 0.0;
  QTest::addRow("10 V, hot, tilted") << 10.0 << 2500.0 << 0.0 << 1.5e-3;
  QTest::addRow("30 V, cold, offset") << 30.0 << 300.0 << 0.8e-3 << 0.0;
}

// A bench reads the plateau every 0.1 A and the fall every 0.01 A. The steepest point's local
// cubic reached across the gap to the last plateau reading: 5.131 mT with it at 0.1 A, 5.313 mT
// with it just before the fall. Where that reading was taken must not move the read-off.
void RealTubeTest::steepestReadFromTheFallsOwnPoints()
{
  QFETCH(double, Ua);
  QFETCH(double, temperature);
  QFETCH(double, eccentricity);
  QFETCH(double, tilt);
  CutoffSettings s;
  s.apparatus = { Ua, 0.004, 0.0001 };
  s.temperature = temperature;
  s.electrons = 2000;
  s.points = 801;
  s.fallPoints = 0;
  s.tube = RealTube();
  s.tube->eccentricity = eccentricity;
  s.tube->tilt = tilt;
  const double B0 = formulaCriticalInduction(s.apparatus, modelChargeOverMass());
  s.maxInduction = 1.4 * B0;
  const CutoffCurve c = sweep(s);
  const double perAmpere = s.tube->coil.coilConstant();
  // The model's curve as a meter of 1 % divisions reads it at B.
  auto at = [&](double B) {
    const auto i =
      std::upper_bound(c.induction.begin(), c.induction.end(), B) - c.induction.begin();
    const auto k =
      static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 1, c.induction.size() - 1));
    const double t = (B - c.induction[k - 1]) / (c.induction[k] - c.induction[k - 1]);
    return std::round(100 * (c.fraction[k - 1] + t * (c.fraction[k] - c.fraction[k - 1]))) / 100;
  };
  // The fall every 0.01 A from its last reading on the plateau.
  double start = 0;
  while (at(start + 0.01 * perAmpere) > 0.99)
    start += 0.01 * perAmpere;
  std::vector<double> fall;
  for (double B = start; at(B) > 0 || fall.size() < 3; B += 0.01 * perAmpere)
    fall.push_back(B);
  std::optional<double> readOffs[2];
  for (int k = 0; k < 2; ++k) {
    // The plateau read at 0 A and once more, at 0.1 A or just before the fall.
    std::vector<double> B{ 0, k == 0 ? 0.1 * perAmpere : start - 0.01 * perAmpere };
    B.insert(B.end(), fall.begin(), fall.end());
    std::vector<double> f;
    for (double b : B)
      f.push_back(at(b));
    readOffs[k] = readOffCritical(B, f, B0, 0.01).steepest;
    QVERIFY(readOffs[k]);
  }
  QVERIFY2(std::abs(*readOffs[0] - *readOffs[1]) <= 0.005 * B0,
           qPrintable(QString("%1 mT and %2 mT").arg(*readOffs[0] * 1e3).arg(*readOffs[1] * 1e3)));
}

QTEST_GUILESS_MAIN(RealTubeTest)
#include "tst_realtube.moc"
