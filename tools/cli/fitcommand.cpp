// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/cutoffoptions.h"
#include "tools/cli/options.h"

#include "measure/cutoffcsv.h"
#include "measure/safewrite.h"
#include "model/cutofffit.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// Fits a model tube to measured cut-off curves and prints the result as "name: value" lines.
// runFit reads the options through one OptionReader, which keeps the first failure, then loads
// each CSV file at its own voltage and hands the curves to fitCutoff. Printing starts only after
// the fit has returned, so a run that ends with code 2 leaves stdout empty. The small text helpers
// turn SI values into the printed units and put "none" where there is no value, and qualityText
// words the verdict that also decides between codes 0 and 3.
QString millitesla(const std::optional<double>& tesla)
{
  return tesla ? QString::number(*tesla * 1e3, 'f', 3) : QStringLiteral("none");
}

// Zero, a negative value and NaN all fail the comparison and print as "none"; 1.7588e11 prints as
// 1.7588e+11.
QString chargeOverMass(double value)
{
  return value > 0 ? QString::number(value, 'e', 4) : QStringLiteral("none");
}

QString parameterName(FitParameter parameter)
{
  switch (parameter) {
    case FitParameter::Offset:
      return QStringLiteral("the offset at an anode end (half of Ra - Rc)");
    case FitParameter::Temperature:
      return QStringLiteral("the temperature (300 or 3000 K)");
    case FitParameter::Scale:
      return QStringLiteral("the scale of B (e/m a quarter or four times the model's)");
  }
  return {};
}

// "good", or "poor (...)" with every reason, on one line.
QString qualityText(const CutoffFitResult& r)
{
  const FitVerdict& v = r.verdict;
  if (v.good())
    return QStringLiteral("good");
  // Several reasons can hold at once, so each is tested on its own and they are joined with "; ".
  // The shares of B0 are fractions: an rms of 0.0123 prints as 1.23 %.
  QStringList reasons;
  if (v.misfit)
    reasons << QStringLiteral("rms %1 % of B0 where the points' scatter is %2 %")
                 .arg(r.rmsOfB0 * 100, 0, 'f', 2)
                 .arg(v.scatterOfB0 * 100, 0, 'f', 2);
  if (!v.atBounds.empty()) {
    QStringList names;
    for (FitParameter p : v.atBounds)
      names << parameterName(p);
    reasons << QStringLiteral("at a bound: %1").arg(names.join(QStringLiteral(", ")));
  }
  if (v.beyondRange > 0)
    reasons << QStringLiteral("%1 points beyond the model's range of B (up to %2 mT)")
                 .arg(v.beyondRange)
                 .arg(cutoffInductionLimit * 1e3);
  return QStringLiteral("poor (%1)").arg(reasons.join(QStringLiteral("; ")));
}

// Goes into the command's help. The names, the "not determined" wording and the exit codes
// described here have to be kept in step with what runFit prints and returns.
QString fitFormat()
{
  return QStringLiteral(
    "\n\nOutput: \"name: value\" lines: the coil's constant; for each curve its voltage, what its "
    "plateau is and B read off its points; the fitted offset, its change, the temperature, the "
    "points' rms distance along B from the fitted curves, e/m by the fit and by each read-off; "
    "each fitted value with its standard uncertainty from the misfit's curvature, \"not "
    "determined\" where value and uncertainty reach a bound of the tube; the anode's length is "
    "assumed, not fitted, and em_fit_error carries its share (the fit again at 25 % shorter and "
    "longer) with the fit's own; "
    "last fit_quality: good, or poor (and why): the rms far above the points' scatter, a "
    "parameter at a bound of the tube, or points beyond the model's range of B. When poor, e/m "
    "is not to be trusted.\n"
    "Exit codes: 0 a good fit, 2 bad arguments or a file that is no cut-off curve (one line on "
    "stderr, nothing on stdout), 3 a poor fit.");
}

} // namespace

void addFitOptions(QCommandLineParser& p)
{
  // Extends the summary that the dispatcher has already set; setting the text alone would lose
  // that summary.
  p.setApplicationDescription(p.applicationDescription() + fitFormat());
  p.addOption(valueOption(
    "data",
    "A measured cut-off curve, CSV; repeat for a series at several Ua. One point a line: the "
    "coil's current in A (or B in mT, see --axis), then the anode current in any unit, "
    "normalised to its plateau. Fields separated by ';', a tab, spaces or one ','; the decimal "
    "point '.' or ','; one header line allowed; empty lines and lines starting with '#' "
    "skipped. At least 5 points, falling below half of the plateau.",
    "FILE"));
  // The upper limit in the text comes from the same constant that runFit checks against, so help
  // and check agree.
  p.addOption(valueOption("ua",
                          QStringLiteral("Anode voltage of each --data file in order, V (0.01 to "
                                         "%1), separated by ','.")
                            .arg(cutoffVoltageLimit),
                          "V,..."));
  p.addOption(valueOption("ra", "Anode radius, mm (0.2 to 9.9).", "MM"));
  p.addOption(valueOption("rc", "Cathode radius, mm (0.1 to Ra - 0.1).", "MM"));
  // The offsets are results of this fit, so their options are not offered; readTube in runFit has
  // to get the same false.
  addTubeOptions(p, false);
  p.addOption(valueOption("axis",
                          "What the first column is: the coil's current in A or the centre field "
                          "in mT (default current).",
                          "current|field"));
  p.addOption(
    valueOption("electrons", "Electrons of the model's curve (100 to 20000; default 800).", "N"));
  p.addOption(
    valueOption("seed", "Seed of the thermal velocities (0 to 4294967295; default 1).", "S"));
}

int runFit(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  // After the first failure the reader gives empty values and prints nothing more. The options can
  // therefore be read one after another, with a single check at the end.
  OptionReader reader(parser, "fit", err);
  const QStringList files = parser.values("data");
  if (files.isEmpty())
    reader.fail(QStringLiteral("missing --data (a CSV file of a measured cut-off curve)"));
  // The radii as a sweep takes them; each file's Ua from the list.
  const auto voltages = reader.list("ua", 0.01, cutoffVoltageLimit, " (V)");
  // Voltages and files are paired by position, so two files with --ua 300 are refused rather than
  // sharing the voltage.
  if (voltages && !reader.failed() && static_cast<qsizetype>(voltages->size()) != files.size())
    reader.fail(QStringLiteral("--ua needs one voltage for each --data file: %1 files, %2 "
                               "voltages")
                  .arg(files.size())
                  .arg(voltages->size()));
  std::optional<DiodeParameters> apparatus;
  if (!reader.failed()) {
    // The radii on the controls' grid of 0.1 mm, as the cut-off takes them.
    const auto ra = reader.onSteps("ra", 0.2, 9.9, 0.1, " (mm)");
    // The limit for Rc follows the snapped Ra, not the typed one: 5.04 mm snaps to 5.0, so Rc may
    // go up to the 4.9 mm step.
    const auto rc =
      ra ? reader.onSteps("rc", 0.1, std::round(*ra * 10) / 10 - 0.1, 0.1, " (mm, below Ra)")
         : std::nullopt;
    if (ra && rc)
      apparatus = DiodeParameters{ voltages->front(),
                                   std::round(*ra * 10) * 1e-4,
                                   std::round(*rc * 10) * 1e-4 };
  }
  const auto tube = readTube(reader, false);
  const QString axis = parser.isSet("axis") ? parser.value("axis") : QStringLiteral("current");
  if (axis != "field" && axis != "current")
    reader.fail(QStringLiteral("--axis must be current or field, got '%1'").arg(axis));
  const auto electrons =
    reader.integer("electrons", 100, 20'000, "a whole number from 100 to 20000", 800);
  const auto seed =
    reader.integer("seed", 0, 4'294'967'295L, "a whole number from 0 to 4294967295", 1);
  // The optionals read above are dereferenced from here on without further tests, so this check
  // has to stay ahead of them.
  if (reader.failed())
    return 2;

  const double perAmpere = tube->coil.coilConstant();
  std::vector<MeasuredCutoff> curves;
  // One unreadable file ends the run: a fit to the remaining curves would answer a different
  // question from the one asked.
  for (qsizetype i = 0; i < files.size(); ++i) {
    CutoffCsvProblem problem;
    // A copy for each file, with the shared radii and this file's own voltage.
    DiodeParameters atFile = *apparatus;
    atFile.Ua = (*voltages)[static_cast<std::size_t>(i)];
    const auto curve = readMeasuredCutoff(files[i], atFile, axis == "current", perAmpere, &problem);
    if (!curve) {
      reader.fail(QStringLiteral("--data %1: %2")
                    .arg(escapedControls(files[i]), escapedControls(describe(problem))));
      return 2;
    }
    curves.push_back(*curve);
  }

  CutoffFitSettings settings;
  // The radii hold for the whole series, while each voltage travels with its curve.
  settings.Ra = apparatus->Ra;
  settings.Rc = apparatus->Rc;
  settings.tube = *tube;
  settings.electrons = static_cast<int>(*electrons);
  settings.seed = static_cast<std::uint64_t>(*seed);
  // hardware_concurrency() may return 0 when the number is unknown; the fit then gets one thread.
  settings.threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  std::optional<CutoffFitResult> result;
  try {
    result = fitCutoff(curves, settings);
  } catch (const CutoffError& e) {
    DiodeParameters d = *apparatus;
    // The message describes a single apparatus, so the largest voltage of the series stands for
    // all of them.
    d.Ua = *std::max_element(voltages->begin(), voltages->end());
    reader.fail(cutoffFaultText(e, d, &*tube));
    return 2;
  }
  const CutoffFitResult& r = *result;

  // Along the field the coil's constant played no part.
  if (axis == "current")
    out << "coil_mT_per_A: " << QString::number(perAmpere * 1e3, 'f', 4) << '\n';
  // The result's curves are taken in the order of the input, so one index serves both.
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const CutoffReadOff& m = r.curves[i].measured;
    out << "ua_V: " << QString::number(curves[i].Ua) << '\n';
    out << "plateau: "
        << (curves[i].plateauReadings > 0
              ? QStringLiteral("the median of %1 readings").arg(curves[i].plateauReadings)
              : QStringLiteral("the first reading (none before the fall lies within 10 % of "
                               "the largest)"))
        << '\n';
    out << "steepest_mT: " << millitesla(m.steepest) << '\n';
    out << "tangent_mT: " << millitesla(m.tangent) << '\n';
    out << "half_mT: " << millitesla(m.half) << '\n';
    out << "quarter_mT: " << millitesla(m.quarter) << '\n';
  }
  // The factor brings an SI error into the printed unit: 0.00012 m with 1e3 and three decimals
  // gives 0.120 mm. An undetermined error prints words, never a number.
  auto error = [](const FittedError& e, double factor, int decimals) {
    return e.determined ? QString::number(e.error * factor, 'f', decimals)
                        : QStringLiteral("not determined");
  };
  out << "eccentricity_mm: " << QString::number(r.eccentricity * 1e3, 'f', 3) << '\n';
  out << "eccentricity_error_mm: " << error(r.eccentricityError, 1e3, 3) << '\n';
  out << "tilt_mm: " << QString::number(r.tilt * 1e3, 'f', 3) << '\n';
  out << "tilt_error_mm: " << error(r.tiltError, 1e3, 3) << '\n';
  out << "temperature_K: " << QString::number(r.temperature, 'f', 0) << '\n';
  out << "temperature_error_K: " << error(r.temperatureError, 1, 0) << '\n';
  out << "rms_percent_B0: " << QString::number(r.rmsOfB0 * 100, 'f', 3) << '\n';
  out << "em_fit: " << chargeOverMass(r.chargeOverMass) << '\n';
  // The anode's length is assumed: its share is carried into em_fit's uncertainty, not fitted.
  out << "anode_length_mm: " << QString::number(tube->anodeLength * 1e3)
      << QStringLiteral(" (assumed, not fitted; taken as known to %1 %)")
           .arg(assumedAnodeLengthSpread * 100)
      << '\n';
  // The flag and the value come separately because em_fit_error prints the combined uncertainty,
  // which is no FittedError of its own, under the flag of the fit's part.
  auto emError = [](const FittedError& e, double value) {
    return e.determined ? QString::number(value, 'e', 2) : QStringLiteral("not determined");
  };
  out << "em_fit_error: " << emError(r.fitChargeOverMassError, r.chargeOverMassError) << '\n';
  out << "em_fit_error_of_fit: "
      << emError(r.fitChargeOverMassError, r.fitChargeOverMassError.error) << '\n';
  // Printed even when the fit's own part is not determined, as it has no such flag.
  out << "em_fit_error_of_anode_length: "
      << QString::number(r.anodeLengthChargeOverMassError, 'e', 2) << '\n';
  // The indices follow the order of the read-offs printed for each curve: steepest, tangent, half,
  // quarter.
  out << "em_steepest: " << chargeOverMass(r.byCriterion[0]) << '\n';
  out << "em_tangent: " << chargeOverMass(r.byCriterion[1]) << '\n';
  out << "em_half: " << chargeOverMass(r.byCriterion[2]) << '\n';
  out << "em_quarter: " << chargeOverMass(r.byCriterion[3]) << '\n';
  out << "fit_quality: " << qualityText(r) << '\n';
  out.flush();
  // A poor fit still prints all its values; only fit_quality and this code tell it from a good
  // one.
  return r.verdict.good() ? 0 : 3;
}
