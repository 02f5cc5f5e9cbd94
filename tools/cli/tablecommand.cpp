// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "measure/analysis.h"
#include "model/cutoff.h"

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace {

const QString tableFormat = QStringLiteral(
  "\n\nOutput: one record per line, a record name and then name=value fields separated by "
  "spaces; \"none\" where there is no value.\n"
  "  apparatus ra_mm=R model_em_C_per_kg=E reference_em_C_per_kg=E\n"
  "  bcrit rc_mm=R ua_V=U model_mT=B formula_mT=B   (one per Rc and Ua, Rc outer)\n"
  "  fit rc_mm=R points=N slope_V_per_mT2=S slope_error_V_per_mT2=S em_C_per_kg=E "
  "em_error_C_per_kg=E deviation_percent=D   (one per Rc)\n"
  "  mean series=N weighted=yes|no em_C_per_kg=E em_error_C_per_kg=E deviation_percent=D\n"
  "Values snap to the controls' steps (Ra, Rc 0.1 mm; Ua 0.01 V; B 0.01 mT). model_mT is the "
  "smallest B up to 10 mT at which the electron no longer gets beyond Ra, or none; an Rc with a "
  "none gets a fit line of nones and stays out of the mean. The fit is the results window's: "
  "Ua = k Bcr^2 through the origin, e/m = 8 Ra^2 k / (Ra^2 - Rc^2)^2, the error from the "
  "slope's standard error (none for a single Ua), the mean weighted by 1/error^2 (a plain mean "
  "when an error is none or 0); deviation_percent is from the reference e/m.\n"
  "Exit codes: 0 done, 2 bad arguments (nothing on stdout), 3 no Rc could be fitted.");

QString number(const std::optional<double>& value, char format, int precision)
{
  return value ? QString::number(*value, format, precision) : QStringLiteral("none");
}

QString fitLine(double rcMm, const SeriesFit* fit)
{
  auto scaled = [](std::optional<double> v, double factor) {
    return v ? std::optional<double>(*v * factor) : std::nullopt;
  };
  const std::optional<double> slope = fit ? std::optional<double>(fit->fit.slope) : std::nullopt;
  const std::optional<double> slopeError = fit ? fit->fit.slopeError : std::nullopt;
  const std::optional<double> em = fit ? std::optional<double>(fit->chargeOverMass) : std::nullopt;
  const std::optional<double> emError = fit ? fit->chargeOverMassError : std::nullopt;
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

void addTableOptions(QCommandLineParser& p)
{
  // The command's summary says what; the format of its lines follows it in --help.
  p.setApplicationDescription(p.applicationDescription() + tableFormat);
  p.addOption(valueOption("ua", "Anode voltages, V (0.01 to 10), separated by \",\".", "V,..."));
  p.addOption(valueOption("ra", "Anode radius, mm (0.2 to 9.9).", "MM"));
  p.addOption(
    valueOption("rc", "Cathode radii, mm (0.1 to Ra - 0.1), separated by \",\".", "MM,..."));
}

int runTable(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "table", err);
  const auto ra = reader.number("ra", 0.2, 9.9, " (mm)");
  const int raPosition = ra ? static_cast<int>(std::lround(*ra * 10)) : 0;
  const auto rcs = reader.list("rc", 0.1, (raPosition - 1) / 10.0, " (mm, below Ra)");
  const auto uas = reader.list("ua", 0.01, 10, " (V)");
  if (reader.failed())
    return 2;

  const double raMetres = raPosition * 1e-4;
  std::vector<int> uaPositions;
  for (double ua : *uas)
    uaPositions.push_back(static_cast<int>(std::lround(ua * 100)));

  out << "apparatus ra_mm=" << QString::number(raPosition / 10.0, 'f', 1)
      << " model_em_C_per_kg=" << QString::number(modelChargeOverMass(), 'e', 6)
      << " reference_em_C_per_kg=" << QString::number(referenceChargeOverMass, 'e', 6) << '\n';

  std::vector<SeriesFit> fits;
  int index = 0;
  for (double rc : *rcs) {
    ++index;
    const int rcPosition = static_cast<int>(std::lround(rc * 10));
    const double rcMetres = rcPosition * 1e-4;
    std::vector<Measurement> points;
    bool allFound = true;
    for (int uaPosition : uaPositions) {
      const DiodeParameters diode{ uaPosition * 0.01, raMetres, rcMetres };
      const std::optional<double> model = modelCriticalInduction(diode);
      const double formula = formulaCriticalInduction(diode, modelChargeOverMass());
      out << "bcrit rc_mm=" << QString::number(rcPosition / 10.0, 'f', 1)
          << " ua_V=" << QString::number(uaPosition * 0.01, 'f', 2)
          << " model_mT=" << (model ? QString::number(*model * 1e3, 'f', 2) : "none")
          << " formula_mT=" << QString::number(formula * 1e3, 'f', 3) << '\n';
      if (model)
        points.push_back({ *model, diode.Ua });
      else
        allFound = false;
    }
    std::optional<SeriesFit> fit;
    if (allFound) {
      auto result = fitSeries(index, raMetres, rcMetres, std::move(points));
      if (auto* ok = std::get_if<SeriesFit>(&result))
        fit = std::move(*ok);
    }
    out << fitLine(rcPosition / 10.0, fit ? &*fit : nullptr);
    if (fit)
      fits.push_back(std::move(*fit));
  }

  const std::optional<ChargeOverMassMean> mean = meanChargeOverMass(fits);
  out << "mean series=" << fits.size() << " weighted=" << (mean && mean->weighted ? "yes" : "no")
      << " em_C_per_kg=" << number(mean ? std::optional<double>(mean->value) : std::nullopt, 'e', 6)
      << " em_error_C_per_kg=" << number(mean ? mean->error : std::nullopt, 'e', 3)
      << " deviation_percent="
      << number(mean ? std::optional<double>(mean->deviation * 100.0) : std::nullopt, 'f', 3)
      << '\n';
  out.flush();
  return fits.empty() ? 3 : 0;
}
