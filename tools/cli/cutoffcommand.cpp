// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "model/controlgrid.h"
#include "model/cutoff.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every point on its own, taken by whichever worker is free: the output does not depend on the
// order in which they finish.
std::vector<double> sweepOnAllCores(const CutoffSweep& sweep)
{
  const int total = sweep.pointCount();
  std::vector<double> fractions(static_cast<std::size_t>(total));
  std::atomic<int> next{ 0 };
  auto work = [&] {
    for (int i = next++; i < total; i = next++)
      fractions[static_cast<std::size_t>(i)] = *sweep.fraction(i);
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
  p.addOption(
    valueOption("seed", "Seed of the thermal velocities (0 to 4294967295; default 1).", "S"));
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
  if (reader.failed())
    return 2;

  CutoffSettings settings;
  settings.apparatus = diodeParameters(*positions);
  settings.temperature = *temperature;
  settings.electrons = static_cast<int>(*electrons);
  settings.points = static_cast<int>(*steps);
  settings.seed = static_cast<std::uint64_t>(*seed);
  const CutoffSweep sweep(settings);
  const CutoffCurve curve = sweep.curve(sweepOnAllCores(sweep));

  for (std::size_t i = 0; i < curve.induction.size(); ++i)
    out << QString::number(curve.induction[i] * 1e3, 'f', 4) << ','
        << QString::number(curve.fraction[i], 'f', 5) << '\n';
  out << "steepest_mT: " << millitesla(curve.readOff.steepest) << '\n';
  out << "tangent_mT: " << millitesla(curve.readOff.tangent) << '\n';
  out << "formula_mT: " << millitesla(curve.readOff.formula) << '\n';
  out.flush();
  return curve.readOff.steepest ? 0 : 3;
}
