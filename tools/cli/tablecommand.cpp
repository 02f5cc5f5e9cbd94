// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "measure/analysis.h"
#include "model/controlgrid.h"
#include "model/criticalfield.h"

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace {

// Tabulates critical inductions for one anode radius over the given cathode radii and anode
// voltages, then reduces them to e/m. runTable snaps the options to control positions and walks Rc
// outside and Ua inside, printing a bcrit line per pair. Each Rc's model points go to fitSeries,
// fitLine prints the outcome, and the successful fits are collected for meanChargeOverMass at the
// end. Values that may be absent travel as empty optionals, or a null fit, and are printed as
// "none", so a record keeps its fields.
QString tableFormat()
{
  // Chained arg() calls each fill the lowest-numbered marker left, so their order has to follow %1
  // to %5. Ra and Rc share %1, which is taken from the anode radius grid.
  return QStringLiteral(
           "\n\nOutput: one record per line, a record name and then name=value fields separated by "
           "spaces; \"none\" where there is no value.\n"
           "  apparatus ra_mm=R model_em_C_per_kg=E reference_em_C_per_kg=E\n"
           "  bcrit rc_mm=R ua_V=U model_mT=B formula_mT=B   (one per Rc and Ua, Rc outer)\n"
           "  fit rc_mm=R points=N slope_V_per_mT2=S slope_error_V_per_mT2=S em_C_per_kg=E "
           "em_error_C_per_kg=E deviation_percent=D   (one per Rc)\n"
           "  mean series=N weighted=yes|no em_C_per_kg=E em_error_C_per_kg=E deviation_percent=D\n"
           "Values snap to the controls' steps (Ra, Rc %1 mm; Ua %2 V; B %3 mT). model_mT is Bкр "
           "as "
           "the main window shows it: the smallest B up to %4 mT at which its run, watched for "
           "%5 steps, shows the electrons returning to the cathode, or none; an Rc with a "
           "none gets a fit line of nones and stays out of the mean. The fit is the results "
           "window's: "
           "Ua = k Bcr^2 through the origin, e/m = 8 Ra^2 k / (Ra^2 - Rc^2)^2, em_error its "
           "combined standard uncertainty as the window gives it: the slope's standard error (type "
           "A, none for a single Ua) and the controls' steps (type B), the mean weighted by "
           "1/error^2 (a plain mean when a type A error is none or 0); deviation_percent is from "
           "the reference e/m.\n"
           "Exit codes: 0 done, 2 bad arguments (nothing on stdout), 3 no Rc could be fitted.")
    .arg(grid::anodeRadius.shown(1))
    .arg(grid::anodeVoltage.shown(1))
    .arg(grid::induction.shown(1))
    .arg(grid::induction.shownMax())
    .arg(labRunWatchSteps);
}

QString number(const std::optional<double>& value, char format, int precision)
{
  return value ? QString::number(*value, format, precision) : QStringLiteral("none");
}

// A null `fit` still yields a full line: rc_mm is printed, points is 0 and the other fields are
// "none".
QString fitLine(double rcMm, const SeriesFit* fit)
{
  // The slope is per square tesla, and 1 T^2 is 1e6 mT^2, hence the factor 1e-6 below. For
  // example, 10 V at 2 mT is 10 / 4e-6 = 2.5e6 V/T^2, printed as 2.5. An empty value stays empty.
  auto scaled = [](std::optional<double> v, double factor) {
    return v ? std::optional<double>(*v * factor) : std::nullopt;
  };
  const std::optional<double> slope = fit ? std::optional<double>(fit->fit.slope) : std::nullopt;
  // slopeError is optional in its own right, so a successful fit can still print "none" here.
  const std::optional<double> slopeError = fit ? fit->fit.slopeError : std::nullopt;
  const std::optional<double> em = fit ? std::optional<double>(fit->chargeOverMass) : std::nullopt;
  // The results window's uncertainty: the points' scatter and the controls' steps together.
  const std::optional<double> emError =
    fit ? std::optional<double>(fit->combinedError()) : std::nullopt;
  // The deviation is held as a fraction: 0.012 is printed as 1.200 percent.
  const std::optional<double> deviation =
    fit ? std::optional<double>(fit->deviation * 100.0) : std::nullopt;
  return QStringLiteral("fit rc_mm=%1 points=%2 slope_V_per_mT2=%3 slope_error_V_per_mT2=%4 "
                        "em_C_per_kg=%5 em_error_C_per_kg=%6 deviation_percent=%7\n")
    .arg(QString::number(rcMm, 'f', 1))
    .arg(fit ? fit->points.size() : 0)
    .arg(number(scaled(slope, 1e-6), 'g', 6),
         number(scaled(slopeError, 1e-6), 'g', 3),
         number(em, 'e', 6),
         number(emError, 'e', 3),
         number(deviation, 'f', 3));
}

} // namespace

// Appends to the description already set, so the caller has to set the summary first, and a second
// call would add the format twice.
void addTableOptions(QCommandLineParser& p)
{
  // The command's summary says what; the format of its lines follows it in --help.
  p.setApplicationDescription(p.applicationDescription() + tableFormat());
  // The lower limit is position 1 and not shownMin(), matching the limit runTable gives the
  // reader.
  p.addOption(valueOption("ua",
                          QStringLiteral("Anode voltages, V (%1 to %2), separated by \",\".")
                            .arg(grid::anodeVoltage.shown(1))
                            .arg(grid::anodeVoltage.shownMax()),
                          "V,..."));
  p.addOption(valueOption("ra",
                          QStringLiteral("Anode radius, mm (%1 to %2).")
                            .arg(grid::anodeRadius.shownMin())
                            .arg(grid::anodeRadius.shownMax()),
                          "MM"));
  p.addOption(valueOption("rc",
                          QStringLiteral("Cathode radii, mm (%1 to Ra - %2), separated by \",\".")
                            .arg(grid::cathodeRadius.shownMin())
                            .arg(grid::cathodeRadius.shown(1)),
                          "MM,..."));
}

// Nothing is written to `out` before the options have been checked, so a run that returns 2 leaves
// it empty.
int runTable(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "table", err);
  const auto ra = reader.onSteps("ra",
                                 grid::anodeRadius.shownMin(),
                                 grid::anodeRadius.shownMax(),
                                 grid::anodeRadius.shown(1),
                                 " (mm)");
  // Position 0 only stands in when Ra is unusable, so that the Rc limit below can still be
  // computed and --rc and --ua are read in the same run.
  const int raPosition = ra ? grid::anodeRadius.nearest(*ra) : 0;
  // The upper limit follows from the chosen Ra, which is why Ra has to be read first.
  const auto rcs = reader.list("rc",
                               grid::cathodeRadius.shownMin(),
                               grid::cathodeRadius.shown(grid::largestCathodeBelow(raPosition)),
                               " (mm, below Ra)",
                               grid::cathodeRadius.shown(1));
  const auto uas = reader.list("ua",
                               grid::anodeVoltage.shown(1),
                               grid::anodeVoltage.shownMax(),
                               " (V)",
                               grid::anodeVoltage.shown(1));
  // This one check covers all three options; the lists are dereferenced below without another
  // test.
  if (reader.failed())
    return 2;

  // Calculations start from the snapped position, not the typed number, so they agree with the
  // radius printed.
  const double raMetres = grid::anodeRadius.toSI(raPosition);
  std::vector<int> uaPositions;
  for (double ua : *uas)
    uaPositions.push_back(grid::anodeVoltage.nearest(ua));

  out << "apparatus ra_mm=" << QString::number(grid::anodeRadius.shown(raPosition), 'f', 1)
      << " model_em_C_per_kg=" << QString::number(modelChargeOverMass(), 'e', 6)
      << " reference_em_C_per_kg=" << QString::number(referenceChargeOverMass, 'e', 6) << '\n';

  std::vector<SeriesFit> fits;
  // Counts every Rc from 1, fitted or not: if the second of three radii has no fit, the fitted
  // series are numbered 1 and 3.
  int index = 0;
  for (double rc : *rcs) {
    ++index;
    const int rcPosition = grid::cathodeRadius.nearest(rc);
    const double rcMetres = grid::cathodeRadius.toSI(rcPosition);
    std::vector<Measurement> points;
    // One voltage without a model value rules out the fit for this Rc, but the inner loop goes on
    // so that each pair gets its bcrit line.
    bool allFound = true;
    for (int uaPosition : uaPositions) {
      const DiodeParameters diode{ grid::anodeVoltage.toSI(uaPosition), raMetres, rcMetres };
      const std::optional<double> model = modelCriticalInduction(diode);
      // Takes the model's e/m and not the reference one, so that the formula column can be
      // compared with the model column.
      const double formula = formulaCriticalInduction(diode, modelChargeOverMass());
      out << "bcrit rc_mm=" << QString::number(grid::cathodeRadius.shown(rcPosition), 'f', 1)
          << " ua_V=" << QString::number(diode.Ua, 'f', 2)
          << " model_mT=" << (model ? QString::number(*model * 1e3, 'f', 2) : "none")
          << " formula_mT=" << QString::number(formula * 1e3, 'f', 3) << '\n';
      // Points keep tesla and volts unrounded; only the printed line is in mT with two decimals.
      // The fit therefore can't be reproduced exactly from the printed values.
      if (model)
        points.push_back({ *model, diode.Ua });
      else
        allFound = false;
    }
    std::optional<SeriesFit> fit;
    if (allFound) {
      // Any result other than a SeriesFit leaves `fit` empty and shows up as a line of nones.
      // `points` can be moved away because each Rc builds a new one.
      auto result = fitSeries(index, raMetres, rcMetres, std::move(points));
      if (auto* ok = std::get_if<SeriesFit>(&result))
        fit = std::move(*ok);
    }
    out << fitLine(grid::cathodeRadius.shown(rcPosition), fit ? &*fit : nullptr);
    // Has to come after fitLine, which reads the fit through a pointer, including the size of its
    // points.
    if (fit)
      fits.push_back(std::move(*fit));
  }

  const std::optional<ChargeOverMassMean> mean = meanChargeOverMass(fits);
  // "weighted=no" stands both for a plain mean and for no mean at all; the value fields, "none" in
  // the second case, tell them apart.
  out << "mean series=" << fits.size() << " weighted=" << (mean && mean->weighted ? "yes" : "no")
      << " em_C_per_kg=" << number(mean ? std::optional<double>(mean->value) : std::nullopt, 'e', 6)
      << " em_error_C_per_kg="
      << number(mean ? std::optional<double>(mean->combinedError()) : std::nullopt, 'e', 3)
      << " deviation_percent="
      << number(mean ? std::optional<double>(mean->deviation * 100.0) : std::nullopt, 'f', 3)
      << '\n';
  out.flush();
  return fits.empty() ? 3 : 0;
}
