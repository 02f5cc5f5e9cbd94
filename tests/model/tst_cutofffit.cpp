// SPDX-License-Identifier: MIT
#include "model/cutofffit.h"

#include <QTest>

#include <cmath>
#include <tuple>

Q_DECLARE_METATYPE(MeasuredFault)

namespace {

struct Synthetic
{
  MeasuredCutoff measured;
  double truthRms = 0; // the points' distance from the exact curve of the true tube, / B0
};

// A bench's 40-odd points of the model's own curve: a few on the plateau, most across the fall,
// read on a meter of 1 % divisions with a division of noise, in some unit of current.
Synthetic measuredByTheModel(double Ua, double eccentricity, double tilt, double temperature)
{
  CutoffSettings s;
  s.apparatus = { Ua, 0.004, 0.0001 };
  s.temperature = temperature;
  s.electrons = 3000;
  s.points = 401;
  s.seed = 7;
  s.tube = RealTube();
  s.tube->eccentricity = eccentricity;
  s.tube->tilt = tilt;
  s.tube->meter = { 0.01, 1.0, 7 };
  const double B0 = formulaCriticalInduction(s.apparatus, modelChargeOverMass());
  s.maxInduction = 1.3 * B0;
  s.fallPoints = 0; // read evenly, as the bench does
  const CutoffCurve c = *CutoffSweep(s).run();
  std::vector<double> B;
  std::vector<double> current;
  for (std::size_t i = 0; i < c.induction.size(); ++i)
    if (i % (c.induction[i] < 0.85 * B0 ? 33 : 4) == 0) {
      B.push_back(c.induction[i]);
      current.push_back(c.fraction[i] * 3.7); // µA
    }
  Synthetic result;
  result.measured = *normalisedCutoff(Ua, B, current);
  s.tube->meter = { 0, 0, 1 };
  s.electrons = 6000;
  const CutoffCurve exact = *CutoffSweep(s).run();
  result.truthRms = rmsDistanceAlongB(result.measured, exact.induction, exact.fraction, B0);
  return result;
}

} // namespace

class CutoffFitTest : public QObject
{
  Q_OBJECT

private slots:
  void plateauAndOrder();
  void readingsThatMakeNoCurve_data();
  void readingsThatMakeNoCurve();
  void seriesIsTheSlopeThroughTheOrigin();
  void recoversTheModelsTube_data();
  void recoversTheModelsTube();
  void curvesWithoutAFallRefused();
  void curveTheModelCannotMakeIsPoor();
};

void CutoffFitTest::plateauAndOrder()
{
  // Out of order, in milliamperes, with a reading on the plateau a little high.
  const MeasuredCutoff m =
    *normalisedCutoff(5, { 3, 1, 0, 2, 4, 5 }, { 1.0, 2.1, 2.0, 1.9, 0.5, 0.0 });
  QCOMPARE(m.induction, (std::vector<double>{ 0, 1, 2, 3, 4, 5 }));
  // The median of 2.0, 2.1 and 1.9: the first three, before the fall below nine tenths.
  QCOMPARE(m.fraction, (std::vector<double>{ 1.0, 1.05, 0.95, 0.5, 0.25, 0.0 }));
  QCOMPARE(m.Ua, 5.0);
  QCOMPARE(m.plateauReadings, 3);
  // A first reading already below nine tenths of the largest: the curve is divided by it.
  const MeasuredCutoff low = *normalisedCutoff(
    20, { 0, 0.1, 0.49, 0.5, 0.51, 0.52, 0.53, 0.54 }, { 150, 187, 164, 154, 128, 91, 61, 40 });
  QCOMPARE(low.plateauReadings, 0);
  QCOMPARE(low.fraction.front(), 1.0);
  QCOMPARE(low.fraction.back(), 40.0 / 150);
}

void CutoffFitTest::readingsThatMakeNoCurve_data()
{
  QTest::addColumn<std::vector<double>>("induction");
  QTest::addColumn<std::vector<double>>("current");
  QTest::addColumn<MeasuredFault>("fault");
  const std::vector<double> B{ 0, 1e-3, 2e-3, 3e-3, 4e-3, 5e-3 };
  QTest::addRow("four points") << std::vector<double>{ 0, 1e-3, 2e-3, 3e-3 }
                               << std::vector<double>{ 1, 1, 0.2, 0 }
                               << MeasuredFault::TooFewPoints;
  QTest::addRow("lengths differ") << B << std::vector<double>{ 1, 1, 1, 0.2, 0 }
                                  << MeasuredFault::TooFewPoints;
  QTest::addRow("not a number") << B << std::vector<double>{ 1, 1, std::nan(""), 0.5, 0.2, 0 }
                                << MeasuredFault::NotFinite;
  QTest::addRow("infinite B") << std::vector<double>{ 0, 1e-3, 2e-3, 3e-3, 4e-3, HUGE_VAL }
                              << std::vector<double>{ 1, 1, 1, 0.5, 0.2, 0 }
                              << MeasuredFault::NotFinite;
  QTest::addRow("all zero") << B << std::vector<double>(6, 0.0) << MeasuredFault::NoCurrent;
  QTest::addRow("ammeter the other way")
    << B << std::vector<double>{ -150, -187, -164, -91, -40, 0.1 } << MeasuredFault::Reversed;
  QTest::addRow("rising") << B << std::vector<double>{ 10, 20, 30, 40, 50, 60 }
                          << MeasuredFault::Rising;
  QTest::addRow("rising, then falling")
    << B << std::vector<double>{ 1, 3, 3, 3, 1, 0 } << MeasuredFault::Rising;
  QTest::addRow("flat") << B << std::vector<double>{ 1, 1, 1, 1, 0.9, 0.8 }
                        << MeasuredFault::NoFall;
}

void CutoffFitTest::readingsThatMakeNoCurve()
{
  QFETCH(std::vector<double>, induction);
  QFETCH(std::vector<double>, current);
  QFETCH(MeasuredFault, fault);
  MeasuredFault found = MeasuredFault::None;
  QVERIFY(!normalisedCutoff(10, induction, current, &found));
  QCOMPARE(found, fault);
}

void CutoffFitTest::seriesIsTheSlopeThroughTheOrigin()
{
  const double Ra = 0.004;
  const double Rc = 0.001;
  const double em = 1.7e11;
  // Ua = em·Bcr²·(Ra² − Rc²)² / (8 Ra²) exactly for each of three points.
  std::vector<double> voltages{ 10, 20, 30 };
  std::vector<double> fields;
  const double span = Ra * Ra - Rc * Rc;
  for (double Ua : voltages)
    fields.push_back(std::sqrt(Ua * 8 * Ra * Ra / (em * span * span)));
  QVERIFY(std::abs(seriesChargeOverMass(Ra, Rc, voltages, fields) / em - 1) < 1e-12);
  // One curve: the formula itself.
  DiodeParameters d{ 20, Ra, Rc };
  QVERIFY(std::abs(seriesChargeOverMass(Ra, Rc, { 20 }, { 0.005 }) / chargeOverMassFrom(d, 0.005) -
                   1) < 1e-12);
  QCOMPARE(seriesChargeOverMass(Ra, Rc, {}, {}), 0.0);
}

void CutoffFitTest::recoversTheModelsTube_data()
{
  QTest::addColumn<double>("Ua");
  QTest::addColumn<double>("eccentricity");
  QTest::addColumn<double>("tilt");
  QTest::addColumn<double>("temperature");
  QTest::addRow("sagging filament, 3 V") << 3.0 << 0.15e-3 << 0.8e-3 << 1500.0;
  QTest::addRow("offset and tilt alike, hot, 3 V") << 3.0 << 0.3e-3 << 0.3e-3 << 2500.0;
}

void CutoffFitTest::recoversTheModelsTube()
{
  QFETCH(double, Ua);
  QFETCH(double, eccentricity);
  QFETCH(double, tilt);
  QFETCH(double, temperature);
  const Synthetic synthetic = measuredByTheModel(Ua, eccentricity, tilt, temperature);
  CutoffFitSettings settings;
  settings.Ra = 0.004;
  settings.Rc = 0.0001;
  const auto r = fitCutoff({ synthetic.measured }, settings);
  QVERIFY(r);
  const QString found = QStringLiteral("%1 mm, %2 mm, %3 K, e/m %4, rms %5 % against %6 %")
                          .arg(r->eccentricity * 1e3)
                          .arg(r->tilt * 1e3)
                          .arg(r->temperature)
                          .arg(r->chargeOverMass)
                          .arg(r->rmsOfB0 * 100)
                          .arg(synthetic.truthRms * 100);
  QVERIFY2(std::abs(r->eccentricity - eccentricity) < 0.1e-3, qPrintable(found));
  QVERIFY2(std::abs(r->tilt - tilt) < 0.2e-3, qPrintable(found));
  // The temperature shows only in the fall's thermal tail.
  QVERIFY2(r->temperature > temperature / 1.6 && r->temperature < temperature * 1.6,
           qPrintable(found));
  QVERIFY2(std::abs(r->chargeOverMass / modelChargeOverMass() - 1) < 0.015, qPrintable(found));
  // At the noise level: no farther from the points than the true curve is.
  QVERIFY2(r->rmsOfB0 < 1.2 * synthetic.truthRms, qPrintable(found));
  QVERIFY(r->rmsOfB0 > 0);
  QCOMPARE(r->curves.size(), std::size_t(1));
  QVERIFY2(r->verdict.good(), qPrintable(found));
  // Each value, where it is determined, within three of its uncertainties of the truth; e/m's
  // takes in the anode's assumed length.
  const std::tuple<const char*, double, double, FittedError> values[] = {
    { "offset", r->eccentricity, eccentricity, r->eccentricityError },
    { "tilt", r->tilt, tilt, r->tiltError },
    { "temperature", r->temperature, temperature, r->temperatureError },
  };
  for (const auto& [name, value, truth, error] : values)
    QVERIFY2(!error.determined || (error.error > 0 && std::abs(value - truth) <= 3 * error.error),
             qPrintable(
               QString("%1: %2 ± %3, truth %4").arg(name).arg(value).arg(error.error).arg(truth)));
  QVERIFY(r->anodeLengthChargeOverMassError > 0);
  QVERIFY(r->chargeOverMassError >= r->anodeLengthChargeOverMassError);
  QVERIFY2(std::abs(r->chargeOverMass - modelChargeOverMass()) <= 3 * r->chargeOverMassError,
           qPrintable(QString("%1 ± %2").arg(r->chargeOverMass).arg(r->chargeOverMassError)));
  // Each read-off of the points gives an e/m.
  for (double em : r->byCriterion)
    QVERIFY2(em > 1.3e11 && em < 2.3e11, qPrintable(QString::number(em)));
}

void CutoffFitTest::curvesWithoutAFallRefused()
{
  CutoffFitSettings settings;
  const MeasuredCutoff flat{ 10, { 0, 1e-3, 2e-3, 3e-3, 4e-3 }, { 1, 1, 1, 0.9, 0.8 }, 3 };
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fitCutoff({ flat }, settings));
  // Curves the fit would read past or overflow on.
  const MeasuredCutoff shorter{ 10, { 0, 1e-3, 2e-3, 3e-3 }, { 1, 1, 0.5, 0.1, 0 }, 2 };
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fitCutoff({ shorter }, settings));
  const MeasuredCutoff huge{ 10, { 0, 1e-3, 2e-3, 3e-3, 1e300 }, { 1, 1, 0.5, 0.1, 0 }, 2 };
  QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fitCutoff({ huge }, settings));
  // A tube the model refuses: the anode longer than its coil.
  const MeasuredCutoff falling =
    *normalisedCutoff(10, { 0, 1e-3, 2e-3, 3e-3, 4e-3 }, { 1, 1, 0.5, 0.1, 0 });
  settings.tube.anodeLength = 0.5;
  QVERIFY_THROWS_EXCEPTION(CutoffError, fitCutoff({ falling }, settings));
}

// Half the current gone at 0.8 B0 and the rest at 1.3 B0: no tube of the model falls in two
// steps, and the fit must say so rather than hand out an e/m.
void CutoffFitTest::curveTheModelCannotMakeIsPoor()
{
  const DiodeParameters d{ 3.0, 0.004, 0.0001 };
  const double B0 = formulaCriticalInduction(d, modelChargeOverMass());
  std::vector<double> B;
  std::vector<double> current;
  for (int i = 0; i <= 40; ++i) {
    const double x = 0.04 * i;
    B.push_back(x * B0);
    current.push_back(x < 0.8 ? 1.0 : x < 1.3 ? 0.5 : 0.0);
  }
  CutoffFitSettings settings;
  settings.Ra = d.Ra;
  settings.Rc = d.Rc;
  settings.electrons = 200;
  const auto r = fitCutoff({ *normalisedCutoff(d.Ua, B, current) }, settings);
  QVERIFY(r);
  QVERIFY(!r->verdict.good());
  QVERIFY2(r->verdict.misfit && r->rmsOfB0 > 3 * r->verdict.scatterOfB0,
           qPrintable(QString("rms %1, scatter %2").arg(r->rmsOfB0).arg(r->verdict.scatterOfB0)));
}

QTEST_GUILESS_MAIN(CutoffFitTest)
#include "tst_cutofffit.moc"
