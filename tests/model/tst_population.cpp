// SPDX-License-Identifier: MIT
#include "model/cutoff.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace {

constexpr double pi = std::numbers::pi;

// The apparatus of the checks: a thin cathode, so the fall is narrow at room temperature.
CutoffSettings thinCathode(double temperature)
{
  CutoffSettings s;
  s.apparatus = { 2.0, 0.006, 0.001 };
  s.temperature = temperature;
  return s;
}

struct Moments
{
  double mean = 0;
  double variance = 0;
};

Moments moments(const std::vector<double>& x)
{
  Moments m;
  for (double v : x)
    m.mean += v;
  m.mean /= static_cast<double>(x.size());
  for (double v : x)
    m.variance += (v - m.mean) * (v - m.mean);
  m.variance /= static_cast<double>(x.size() - 1);
  return m;
}

// B where the curve first falls to `level`, between the grid points.
double crossing(const CutoffCurve& c, double level)
{
  for (std::size_t i = 1; i < c.fraction.size(); ++i) {
    if (c.fraction[i] <= level) {
      const double part = (c.fraction[i - 1] - level) / (c.fraction[i - 1] - c.fraction[i]);
      return c.induction[i - 1] + part * (c.induction[i] - c.induction[i - 1]);
    }
  }
  return std::nan("");
}

// The smallest radial kinetic energy per unit mass between the cathode and the anode, against
// the whole kinetic energy at the anode, from conservation of energy and of the canonical
// angular momentum r·vθ + (e/m)·B·r²/2 in the static crossed fields. The electron reaches the
// anode when this stays above zero.
double radialMargin(const DiodeParameters& d, double B, const EmittedElectron& e, double em)
{
  const double k = d.Ua / std::log(d.Ra / d.Rc);
  const double v0Sq = e.radial * e.radial + e.azimuthal * e.azimuthal;
  double lowest = e.radial * e.radial;
  for (int i = 1; i <= 2000; ++i) {
    const double r = d.Rc + (d.Ra - d.Rc) * i / 2000.0;
    const double vTheta = (d.Rc * e.azimuthal - em * B / 2 * (r * r - d.Rc * d.Rc)) / r;
    lowest = std::min(lowest, v0Sq + 2 * em * k * std::log(r / d.Rc) - vTheta * vTheta);
  }
  return lowest / (v0Sq + 2 * em * d.Ua);
}

// The induction at which the electron just fails to reach the anode, by halving on the margin.
double analyticCutoff(const DiodeParameters& d, const EmittedElectron& e, double em)
{
  double below = 0;
  double above = 1e-3;
  while (radialMargin(d, above, e, em) > 0)
    above *= 2;
  for (int i = 0; i < 50; ++i) {
    const double middle = (below + above) / 2;
    (radialMargin(d, middle, e, em) > 0 ? below : above) = middle;
  }
  return (below + above) / 2;
}

} // namespace

class PopulationTest : public QObject
{
  Q_OBJECT

private slots:
  void samplers_data();
  void samplers();
  void populationIsThermal();
  void flightsObeyConservationLaws();
  void coldCathodeFallsAtFormulaValue();
  void hotterCathodeWidensAndRaisesTheFall();
  void sameSeedSameCurveInAnyOrder();
  void cancelStopsTheSweep();
  void readOffWithoutAFall();
  void defaultGridReadsAsTheConvergedOne_data();
  void defaultGridReadsAsTheConvergedOne();
  void idealTubeKeepsToTheAnalyticCutoff_data();
  void idealTubeKeepsToTheAnalyticCutoff();
};

void PopulationTest::samplers_data()
{
  QTest::addColumn<bool>("rayleigh");
  QTest::addColumn<double>("sigma");
  QTest::addColumn<double>("mean");
  QTest::addColumn<double>("variance");
  QTest::addColumn<double>("kurtosis"); // fourth central moment over variance squared
  const double excess = -(6 * pi * pi - 24 * pi + 16) / ((4 - pi) * (4 - pi));
  QTest::addRow("Rayleigh") << true << 2.0 << 2.0 * std::sqrt(pi / 2) << (4 - pi) / 2 * 4.0
                            << 3 + excess;
  QTest::addRow("Rayleigh, thermal scale")
    << true << 1.2e5 << 1.2e5 * std::sqrt(pi / 2) << (4 - pi) / 2 * 1.44e10 << 3 + excess;
  QTest::addRow("normal") << false << 3.0 << 0.0 << 9.0 << 3.0;
}

void PopulationTest::samplers()
{
  QFETCH(bool, rayleigh);
  QFETCH(double, sigma);
  QFETCH(double, mean);
  QFETCH(double, variance);
  QFETCH(double, kurtosis);

  constexpr int n = 200'000;
  ThermalRandom random(12345);
  std::vector<double> x(n);
  for (double& v : x)
    v = rayleigh ? rayleighSample(random, sigma) : normalSample(random, sigma);
  if (rayleigh)
    QVERIFY(*std::min_element(x.begin(), x.end()) >= 0);

  // Five standard errors: a wrong distribution lies far outside, a right one never does.
  const Moments m = moments(x);
  const double meanError = std::sqrt(variance / n);
  const double varianceError = variance * std::sqrt((kurtosis - 1) / n);
  QVERIFY2(std::abs(m.mean - mean) < 5 * meanError,
           qPrintable(QString("mean %1, expected %2").arg(m.mean).arg(mean)));
  QVERIFY2(std::abs(m.variance - variance) < 5 * varianceError,
           qPrintable(QString("variance %1, expected %2").arg(m.variance).arg(variance)));
}

void PopulationTest::populationIsThermal()
{
  // σ = √(kT/m) with the physical electron mass, not the model's tenfold one.
  constexpr int n = 50'000;
  const double T = 1000;
  const double sigma = std::sqrt(1.380649e-23 * T / 9.109e-31);
  const std::vector<EmittedElectron> population = emitPopulation(T, n, 7);
  QCOMPARE(population.size(), std::size_t(n));

  std::vector<double> radial, azimuthal;
  std::vector<int> azimuthSeen(360, 0);
  for (const EmittedElectron& e : population) {
    radial.push_back(e.radial);
    azimuthal.push_back(e.azimuthal);
    QVERIFY(e.azimuthDeg >= 0 && e.azimuthDeg < 360);
    ++azimuthSeen[static_cast<std::size_t>(e.azimuthDeg)];
  }
  const Moments r = moments(radial);
  const Moments a = moments(azimuthal);
  const double rayleighMean = sigma * std::sqrt(pi / 2);
  QVERIFY(std::abs(r.mean - rayleighMean) < 5 * sigma * std::sqrt((4 - pi) / 2 / n));
  QVERIFY(std::abs(a.mean) < 5 * sigma / std::sqrt(double(n)));
  QVERIFY(std::abs(a.variance / (sigma * sigma) - 1) < 5 * std::sqrt(2.0 / n));
  // Every whole degree of the cathode emits.
  QVERIFY(*std::min_element(azimuthSeen.begin(), azimuthSeen.end()) > 0);
}

void PopulationTest::flightsObeyConservationLaws()
{
  // Each electron's fate against the conserved quantities, near the critical induction where
  // the fates differ. Electrons within 2 % of the anode energy of the border are left out:
  // the integrator's own error decides those.
  const CutoffSettings s = thinCathode(1000);
  const double em = modelChargeOverMass();
  const double Bf = formulaCriticalInduction(s.apparatus, em);
  const std::vector<EmittedElectron> population = emitPopulation(s.temperature, 300, 3);
  int decided = 0, reached = 0;
  for (double factor : { 0.97, 1.0, 1.03, 1.06 }) {
    const double B = factor * Bf;
    for (const EmittedElectron& e : population) {
      const double margin = radialMargin(s.apparatus, B, e, em);
      if (std::abs(margin) < 0.02)
        continue;
      ++decided;
      const bool reaches = flyEmitted(s.apparatus, B, e) == Flight::ReachesAnode;
      reached += reaches;
      QVERIFY2(reaches == (margin > 0),
               qPrintable(QString("B %1 mT, v_r %2, v_theta %3 m/s: margin %4, reaches %5")
                            .arg(B * 1e3)
                            .arg(e.radial)
                            .arg(e.azimuthal)
                            .arg(margin)
                            .arg(reaches)));
    }
  }
  // Both fates were tested, in numbers.
  QVERIFY(decided > 800);
  QVERIFY(reached > 100 && decided - reached > 100);
}

void PopulationTest::coldCathodeFallsAtFormulaValue()
{
  const CutoffSweep sweep(thinCathode(300));
  const auto curve = sweep.run();
  QVERIFY(curve);
  const double Bf = formulaCriticalInduction(thinCathode(300).apparatus, modelChargeOverMass());
  QCOMPARE(curve->readOff.formula, Bf);
  QCOMPARE(curve->fraction.front(), 1.0);
  for (std::size_t i = 0; i < curve->induction.size(); ++i) {
    const double B = curve->induction[i];
    if (B <= 0.95 * Bf)
      QVERIFY2(curve->fraction[i] > 0.95, qPrintable(QString::number(B * 1e3)));
    if (B >= 1.05 * Bf)
      QVERIFY2(curve->fraction[i] < 0.05, qPrintable(QString::number(B * 1e3)));
  }
  QVERIFY(curve->readOff.steepest && curve->readOff.tangent);
  QVERIFY2(std::abs(*curve->readOff.steepest / Bf - 1) < 0.02,
           qPrintable(QString::number(*curve->readOff.steepest * 1e3)));
  // The tangent meets the plateau before the steepest point.
  QVERIFY(*curve->readOff.tangent < *curve->readOff.steepest);
}

void PopulationTest::hotterCathodeWidensAndRaisesTheFall()
{
  const auto cold = CutoffSweep(thinCathode(300)).run();
  const auto hot = CutoffSweep(thinCathode(3000)).run();
  QVERIFY(cold && hot);
  const double coldWidth = crossing(*cold, 0.1) - crossing(*cold, 0.9);
  const double hotWidth = crossing(*hot, 0.1) - crossing(*hot, 0.9);
  QVERIFY2(hotWidth > 2 * coldWidth,
           qPrintable(QString("widths %1 and %2 mT").arg(coldWidth * 1e3).arg(hotWidth * 1e3)));
  QVERIFY(cold->readOff.steepest && hot->readOff.steepest);
  QVERIFY(*hot->readOff.steepest > *cold->readOff.steepest);
  QVERIFY(*hot->readOff.tangent > *cold->readOff.tangent);
}

void PopulationTest::sameSeedSameCurveInAnyOrder()
{
  CutoffSettings s = thinCathode(1000);
  s.electrons = 200;
  s.points = 41;
  const CutoffSweep sweep(s);
  const auto first = sweep.run();
  const auto again = CutoffSweep(s).run();
  QVERIFY(first && again);
  QCOMPARE(again->fraction, first->fraction);

  // Points taken last to first, as a pool of threads may, give the same curve.
  std::vector<double> backwards(static_cast<std::size_t>(sweep.pointCount()));
  for (int i = sweep.pointCount() - 1; i >= 0; --i)
    backwards[static_cast<std::size_t>(i)] = *sweep.fraction(i);
  QCOMPARE(backwards, first->fraction);

  s.seed = 2;
  const auto other = CutoffSweep(s).run();
  QVERIFY(other);
  QVERIFY(other->fraction != first->fraction);
}

void PopulationTest::cancelStopsTheSweep()
{
  const CutoffSweep sweep(thinCathode(1000));
  std::atomic<bool> cancel{ false };
  int calls = 0;
  const auto curve = sweep.run(
    [&](int done, int total) {
      ++calls;
      QCOMPARE(total, sweep.pointCount());
      QCOMPARE(done, calls);
      if (done == 3)
        cancel = true;
    },
    &cancel);
  QVERIFY(!curve);
  QCOMPARE(calls, 3);
  QVERIFY(!sweep.fraction(0, &cancel));
}

void PopulationTest::readOffWithoutAFall()
{
  // 10 V across 0.1 mm of gap needs more than the 100 mT the sweep may go up to.
  CutoffSettings s;
  s.apparatus = { 10.0, 0.0002, 0.0001 };
  s.electrons = 50;
  s.points = 21;
  const CutoffSweep sweep(s);
  QCOMPARE(sweep.maxInduction(), cutoffInductionLimit);
  const auto curve = sweep.run();
  QVERIFY(curve);
  QVERIFY(!curve->readOff.steepest && !curve->readOff.tangent);
  QVERIFY(curve->readOff.formula > cutoffInductionLimit);
}

void PopulationTest::idealTubeKeepsToTheAnalyticCutoff_data()
{
  QTest::addColumn<double>("Ua");
  QTest::addColumn<double>("Ra");
  QTest::addColumn<double>("Rc");
  QTest::addColumn<double>("temperature");
  // Thick cathodes start slowly at a large radius under tens of millitesla: a whole step turned
  // the velocity by most of a radian, and the half-current B came out 3 to 10 % high.
  QTest::addRow("10 V, 6/5.5 mm") << 10.0 << 6e-3 << 5.5e-3 << 1000.0;
  QTest::addRow("100 V, 6/5 mm") << 100.0 << 6e-3 << 5e-3 << 1000.0;
  QTest::addRow("30 V, 4/3.5 mm") << 30.0 << 4e-3 << 3.5e-3 << 1000.0;
  QTest::addRow("2 V, 6/5.9 mm") << 2.0 << 6e-3 << 5.9e-3 << 1000.0;
  QTest::addRow("2 V, 6/1 mm, cold") << 2.0 << 6e-3 << 1e-3 << 300.0;
  QTest::addRow("10 V, 4/0.1 mm") << 10.0 << 4e-3 << 0.1e-3 << 1500.0;
  QTest::addRow("100 V, 9.9/0.1 mm, hot") << 100.0 << 9.9e-3 << 0.1e-3 << 3000.0;
  QTest::addRow("0.5 V, 2/1 mm, hot") << 0.5 << 2e-3 << 1e-3 << 3000.0;
}

// Each electron of the sweep leaves the anode unreached from its own cut-off on, which
// conservation of energy and of the canonical angular momentum give: the ideal tube's curve at
// every level is the analytic one's.
void PopulationTest::idealTubeKeepsToTheAnalyticCutoff()
{
  QFETCH(double, Ua);
  QFETCH(double, Ra);
  QFETCH(double, Rc);
  QFETCH(double, temperature);
  const DiodeParameters d{ Ua, Ra, Rc };
  const double em = modelChargeOverMass();
  const double B0 = formulaCriticalInduction(d, em);
  std::vector<double> model;
  std::vector<double> analytic;
  for (const EmittedElectron& e : emitPopulation(temperature, 40, 3)) {
    model.push_back(*electronCutoff(d, e));
    analytic.push_back(analyticCutoff(d, e, em));
  }
  std::sort(model.begin(), model.end());
  std::sort(analytic.begin(), analytic.end());
  for (std::size_t i = 0; i < model.size(); ++i)
    QVERIFY2(std::abs(model[i] - analytic[i]) <= 0.003 * B0,
             qPrintable(QString("level %1: %2 mT, analytic %3 mT")
                          .arg(1 - (i + 0.5) / model.size())
                          .arg(model[i] * 1e3)
                          .arg(analytic[i] * 1e3)));
  // The sweep's own curve, its points the same flights: its half-current B is the analytic.
  CutoffSettings s;
  s.apparatus = d;
  s.temperature = temperature;
  s.electrons = 40;
  s.points = 201;
  s.seed = 3;
  s.maxInduction = 1.2 * analytic.back();
  const auto curve = CutoffSweep(s).run();
  QVERIFY(curve && curve->readOff.half);
  // At or beyond the 20th cut-off from below no more than half the electrons reach the anode.
  const double median = analytic[19];
  QVERIFY2(
    std::abs(*curve->readOff.half - median) <= 0.003 * B0 + *s.maxInduction / 200,
    qPrintable(QString("%1 mT against %2 mT").arg(*curve->readOff.half * 1e3).arg(median * 1e3)));
}

void PopulationTest::defaultGridReadsAsTheConvergedOne_data()
{
  QTest::addColumn<double>("Ua");
  QTest::addColumn<double>("Ra");
  QTest::addColumn<double>("Rc");
  // 81 even points put one or two in this fall: steepest 5.414 and tangent 5.272 mT where the
  // converged ones are 5.35 and 5.34.
  QTest::addRow("10 V, 4/0.1 mm") << 10.0 << 4e-3 << 0.1e-3;
  QTest::addRow("100 V, 9.9/0.1 mm") << 100.0 << 9.9e-3 << 0.1e-3;
  // Wide falls: a thick cathode, and the main window's defaults.
  QTest::addRow("10 V, 6/5.5 mm") << 10.0 << 6e-3 << 5.5e-3;
  QTest::addRow("1.13 V, 6/3 mm") << 1.13 << 6e-3 << 3e-3;
}

// The default sweep's read-offs against those of a grid ten times finer, the same electrons.
void PopulationTest::defaultGridReadsAsTheConvergedOne()
{
  QFETCH(double, Ua);
  QFETCH(double, Ra);
  QFETCH(double, Rc);
  CutoffSettings s;
  s.apparatus = { Ua, Ra, Rc };
  const CutoffCurve shown = *CutoffSweep(s).run();
  s.points = 801;
  const CutoffCurve converged = *CutoffSweep(s).run();
  const double B0 = shown.readOff.formula;
  const CutoffReadOff& a = shown.readOff;
  const CutoffReadOff& b = converged.readOff;
  for (const auto& [name, x, y] : { std::tuple("steepest", a.steepest, b.steepest),
                                    std::tuple("tangent", a.tangent, b.tangent),
                                    std::tuple("half", a.half, b.half),
                                    std::tuple("quarter", a.quarter, b.quarter) }) {
    QVERIFY2(x && y, name);
    QVERIFY2(
      std::abs(*x - *y) <= 0.003 * B0,
      qPrintable(QString("%1: %2 mT, converged %3 mT").arg(name).arg(*x * 1e3).arg(*y * 1e3)));
  }
}

QTEST_GUILESS_MAIN(PopulationTest)
#include "tst_population.moc"
