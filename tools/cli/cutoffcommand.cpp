// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "model/controlgrid.h"
#include "model/cutoff.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Every point on its own, taken by whichever worker is free: the output does not depend on the
// order in which they finish.
std::vector<double> sweepOnAllCores(const CutoffSweep& sweep)
{
  const int total = sweep.taskCount();
  std::vector<double> fractions(static_cast<std::size_t>(total));
  std::atomic<int> next{ 0 };
  auto work = [&] {
    for (int i = next++; i < total; i = next++)
      fractions[static_cast<std::size_t>(i)] = *sweep.task(i);
  };
  const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  std::vector<std::jthread> workers;
  for (int w = 1; w < std::min(cores, total); ++w)
    workers.emplace_back(work);
  work();
  workers.clear(); // joins
  return fractions;
}

QString millitesla(const std::optional<double>& tesla)
{
  return tesla ? QString::number(*tesla * 1e3, 'f', 3) : QStringLiteral("none");
}

QString amperes(const std::optional<double>& tesla, double teslaPerAmpere)
{
  return tesla ? QString::number(*tesla / teslaPerAmpere, 'f', 4) : QStringLiteral("none");
}

const QStringList tubeOptions{ "turns",          "coil-length",  "coil-diameter",
                               "anode-length",   "eccentricity", "tilt",
                               "meter-division", "noise",        "axis" };

// The real tube from its options, each in its range; empty when one is bad.
std::optional<RealTube> readTube(QCommandLineParser& parser, OptionReader& reader)
{
  RealTube t;
  const auto turns =
    reader.integer("turns", 1, 100'000, "a whole number from 1 to 100000", t.coil.turns);
  const auto length = reader.number("coil-length", 1, 10'000, " (mm)", t.coil.length * 1e3);
  const auto diameter = reader.number("coil-diameter", 1, 2'000, " (mm)", t.coil.diameter * 1e3);
  const auto anode = reader.number("anode-length", 1, 1'000, " (mm)", t.anodeLength * 1e3);
  const auto offset = reader.number("eccentricity", -10, 10, " (mm)", t.eccentricity * 1e3);
  const auto tilt = reader.number("tilt", -20, 20, " (mm)", t.tilt * 1e3);
  const auto division = reader.number("meter-division", 0, 0.5, " (of I0)", t.meter.division);
  const auto noise = reader.number("noise", 0, 10, " (of a division)", t.meter.noise);
  const QString axis = parser.value("axis");
  if (parser.isSet("axis") && axis != "field" && axis != "current")
    reader.fail(QStringLiteral("--axis must be field or current, got '%1'").arg(axis));
  if (reader.failed())
    return std::nullopt;
  t.coil = { static_cast<int>(*turns), *length * 1e-3, *diameter * 1e-3 };
  t.anodeLength = *anode * 1e-3;
  t.eccentricity = *offset * 1e-3;
  t.tilt = *tilt * 1e-3;
  t.meter.division = *division;
  t.meter.noise = *noise;
  t.currentAxis = axis == "current";
  return t;
}

} // namespace

void addCutoffOptions(QCommandLineParser& p)
{
  addApparatusOptions(p);
  p.addOption(
    valueOption("temperature", "Cathode temperature, K (300 to 3000; default 1000).", "K"));
  p.addOption(valueOption("electrons", "Electrons per B value (10 to 100000; default 400).", "N"));
  p.addOption(valueOption("steps",
                          QStringLiteral("Number of B values from 0 to 1.6 times the formula's "
                                         "Bcr, at most %1 mT (5 to 1001; default 81).")
                            .arg(grid::induction.shownMax()),
                          "K"));
  p.addOption(valueOption(
    "seed",
    "Seed of the thermal velocities and the meter's noise (0 to 4294967295; default 1).",
    "S"));
  // A real tube in its coil: any of these replaces the ideal tube.
  p.addOption(valueOption("turns", "Real tube: the coil's turns (default 1500).", "N"));
  p.addOption(valueOption("coil-length", "Real tube: the coil's length, mm (default 100).", "MM"));
  p.addOption(
    valueOption("coil-diameter", "Real tube: the coil's diameter, mm (default 80).", "MM"));
  p.addOption(valueOption(
    "anode-length", "Real tube: the anode's length, centred in the coil, mm (default 20).", "MM"));
  p.addOption(
    valueOption("eccentricity",
                "Real tube: the cathode's offset at the anode's centre, mm (default 0.3).",
                "MM"));
  p.addOption(
    valueOption("tilt",
                "Real tube: the offset's change from one anode end to the other, mm (default 0.3).",
                "MM"));
  p.addOption(
    valueOption("meter-division",
                "Real tube: the ammeter's division, a fraction of I0 (default 0.01; 0: exact).",
                "F"));
  p.addOption(valueOption(
    "noise", "Real tube: the readings' noise, a fraction of a division (default 0).", "F"));
  p.addOption(
    valueOption("axis",
                "Real tube: sweep the centre field or the coil's current (default field).",
                "field|current"));
}

int runCutoff(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "cutoff", err);
  const auto positions = readApparatus(reader);
  if (positions && positions->ua == 0)
    reader.fail(QStringLiteral("--ua must be a number from %1 to %2 (V) for a cut-off curve, "
                               "got '%3'")
                  .arg(grid::anodeVoltage.shown(1))
                  .arg(grid::anodeVoltage.shownMax())
                  .arg(parser.value("ua")));
  const auto temperature =
    reader.number("temperature", thermal::minTemperature, thermal::maxTemperature, " (K)", 1000);
  const auto electrons =
    reader.integer("electrons", 10, 100'000, "a whole number from 10 to 100000", 400);
  const auto steps = reader.integer("steps", 5, 1001, "a whole number from 5 to 1001", 81);
  const auto seed =
    reader.integer("seed", 0, 4'294'967'295L, "a whole number from 0 to 4294967295", 1);
  std::optional<RealTube> tube;
  if (std::any_of(tubeOptions.begin(), tubeOptions.end(), [&](const QString& name) {
        return parser.isSet(name);
      }))
    tube = readTube(parser, reader);
  if (reader.failed())
    return 2;

  CutoffSettings settings;
  settings.apparatus = diodeParameters(*positions);
  settings.temperature = *temperature;
  settings.electrons = static_cast<int>(*electrons);
  settings.points = static_cast<int>(*steps);
  settings.seed = static_cast<std::uint64_t>(*seed);
  if (tube) {
    tube->meter.seed = settings.seed;
    settings.tube = tube;
  }
  std::optional<CutoffSweep> made;
  try {
    made.emplace(settings);
  } catch (const std::invalid_argument& e) {
    reader.fail(QStringLiteral("--eccentricity and --tilt: %1 (Ra - Rc = %2 mm)")
                  .arg(QString::fromUtf8(e.what()))
                  .arg((settings.apparatus.Ra - settings.apparatus.Rc) * 1e3));
    return 2;
  }
  const CutoffSweep& sweep = *made;
  const CutoffCurve curve = sweep.curveFromTasks(sweepOnAllCores(sweep));
  const CutoffReadOff& r = curve.readOff;

  const double perAmpere = tube ? tube->coil.coilConstant() : 0;
  const bool current = tube && tube->currentAxis;
  if (tube)
    out << "coil_mT_per_A: " << QString::number(perAmpere * 1e3, 'f', 4) << '\n';
  for (std::size_t i = 0; i < curve.induction.size(); ++i)
    out << (current ? QString::number(curve.induction[i] / perAmpere, 'f', 5)
                    : QString::number(curve.induction[i] * 1e3, 'f', 4))
        << ',' << QString::number(curve.fraction[i], 'f', 5) << '\n';
  out << "steepest_mT: " << millitesla(r.steepest) << '\n';
  out << "tangent_mT: " << millitesla(r.tangent) << '\n';
  if (tube) {
    out << "half_mT: " << millitesla(r.half) << '\n';
    out << "quarter_mT: " << millitesla(r.quarter) << '\n';
  }
  out << "formula_mT: " << millitesla(r.formula) << '\n';
  if (current) {
    out << "steepest_A: " << amperes(r.steepest, perAmpere) << '\n';
    out << "tangent_A: " << amperes(r.tangent, perAmpere) << '\n';
    out << "half_A: " << amperes(r.half, perAmpere) << '\n';
    out << "quarter_A: " << amperes(r.quarter, perAmpere) << '\n';
    out << "formula_A: " << amperes(r.formula, perAmpere) << '\n';
  }
  out.flush();
  return curve.readOff.steepest ? 0 : 3;
}
