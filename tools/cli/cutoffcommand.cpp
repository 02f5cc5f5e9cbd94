// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/cutoffoptions.h"
#include "tools/cli/options.h"

#include "model/controlgrid.h"
#include "model/cutoff.h"

#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The stream's terminal, if it writes to one: a long sweep shows its progress there, as
// console tools of the field do, and nowhere else.
bool writesToTerminal(const QTextStream& stream)
{
  // The cast gives null for a stream on a string or another kind of device, which then counts as
  // no terminal.
  const auto* file = qobject_cast<const QFile*>(stream.device());
  return file && file->handle() >= 0 && isatty(file->handle());
}

// Every point on its own, taken by whichever worker is free: the output does not depend on the
// order in which they finish.
std::vector<double> sweepOnAllCores(const CutoffSweep& sweep, QTextStream* progress)
{
  const int total = sweep.taskCount();
  // Given its full size before the workers start, because they write to it at the same time. Each
  // writes only to the slots of the tasks it took, so no lock is needed as long as the vector does
  // not grow.
  std::vector<double> fractions(static_cast<std::size_t>(total));
  std::atomic<int> next{ 0 };
  std::atomic<int> done{ 0 };
  auto work = [&] {
    // The atomic increment hands each index to one worker only. With 3 tasks and two workers, 0, 1
    // and 2 are shared out, and the draws of 3 and 4 end the two loops.
    for (int i = next++; i < total; i = next++) {
      fractions[static_cast<std::size_t>(i)] = *sweep.task(i);
      // Counted only after the result is stored, so the progress shown never runs ahead of the
      // work.
      ++done;
    }
  };
  // hardware_concurrency may return 0 when the number is not known; that counts as one core.
  const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  std::vector<std::jthread> workers;
  // With progress the calling thread only reports, so the count starts at 0; without it the caller
  // takes tasks too, and one thread fewer is started. For 81 tasks on 8 cores that makes 8 threads
  // or 7.
  for (int w = progress ? 0 : 1; w < std::min(cores, total); ++w)
    workers.emplace_back(work);
  if (!progress) {
    work();
    return fractions;
  }
  // Progress counts tasks, and a task is an electron for a real tube but a B value for the ideal
  // one.
  const QString unit =
    sweep.settings().tube ? QStringLiteral("electrons") : QStringLiteral("B values");
  // The carriage return makes each message overwrite the last on the same terminal line.
  auto show = [&](int count) {
    *progress << '\r' << toolName << " cutoff: " << count << " of " << total << ' ' << unit << " ("
              << (100 * count / std::max(total, 1)) << " %)" << Qt::flush;
  };
  // Looks five times a second and redraws only when the count has changed. Starting shown at -1
  // lets a count of 0 be drawn as well.
  for (int shown = -1; done < total; std::this_thread::sleep_for(std::chrono::milliseconds(200)))
    if (done != shown)
      show(shown = done);
  workers.clear(); // joins
  // The loop can end before the last count was drawn, so the full one is written here.
  show(total);
  *progress << '\n' << Qt::flush;
  return fractions;
}

QString millitesla(const std::optional<double>& tesla)
{
  return tesla ? QString::number(*tesla * 1e3, 'f', 3) : QStringLiteral("none");
}

// A field as the coil current that makes it: 0.005 T at 0.01 T per ampere prints 0.5000. The
// constant must not be zero, so runCutoff calls this only for a real tube.
QString amperes(const std::optional<double>& tesla, double teslaPerAmpere)
{
  return tesla ? QString::number(*tesla / teslaPerAmpere, 'f', 4) : QStringLiteral("none");
}

} // namespace

void addCutoffOptions(QCommandLineParser& p)
{
  p.setApplicationDescription(
    p.applicationDescription() +
    QStringLiteral(
      "\n\nOutput: for a real tube first coil_mT_per_A; then one \"B,Ia/I0\" line per B value "
      "(B in mT, or the coil's current in A with --axis current); then steepest_mT, tangent_mT, "
      "half_mT, quarter_mT (\"none\" where the curve gives none) and formula_mT, and with --axis "
      "current the same in A. A long sweep shows its progress on stderr when that is a "
      "terminal.\n"
      "Exit codes: 0 done, 2 bad arguments, 3 the current does not fall below half, or falls "
      "fastest at an end of the range, so that the steepest point cannot be read off."));
  addCutoffApparatusOptions(p);
  p.addOption(
    valueOption("temperature", "Cathode temperature, K (300 to 3000; default 1000).", "K"));
  p.addOption(valueOption("electrons", "Electrons per B value (10 to 100000; default 400).", "N"));
  p.addOption(valueOption("steps",
                          QStringLiteral("Number of B values from 0 to 1.6 times the formula's "
                                         "Bcr, at most %1 mT (5 to 1001; default 81).")
                            .arg(cutoffInductionLimit * 1e3),
                          "K"));
  p.addOption(valueOption(
    "fall-points",
    "B values across the fall besides the even ones, where the read-offs "
    "are made (0 to 10000; default as many as --steps, less one, or in a wide fall up to "
    "four times as many).",
    "N"));
  p.addOption(valueOption(
    "seed",
    "Seed of the thermal velocities and the meter's noise (0 to 4294967295; default 1).",
    "S"));
  // A real tube in its coil: any of these replaces the ideal tube.
  addTubeOptions(p, true);
  p.addOption(
    valueOption("axis",
                "Real tube: sweep the centre field or the coil's current (default field).",
                "field|current"));
}

int runCutoff(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "cutoff", err);
  const auto apparatus = readCutoffApparatus(reader);
  // The negated comparison refuses NaN as well as zero.
  if (apparatus && !(apparatus->Ua > 0))
    reader.fail(QStringLiteral("--ua must be a number from 0.01 to %1 (V) for a cut-off curve, "
                               "got '%2'")
                  .arg(cutoffVoltageLimit)
                  .arg(parser.value("ua")));
  const auto temperature =
    reader.number("temperature", thermal::minTemperature, thermal::maxTemperature, " (K)", 1000);
  const auto electrons =
    reader.integer("electrons", 10, 100'000, "a whole number from 10 to 100000", 400);
  const auto steps = reader.integer("steps", 5, 1001, "a whole number from 5 to 1001", 81);
  // The default of -1 lies outside the range a user may give, which keeps an omitted option
  // distinct from an explicit 0.
  const auto fallPoints =
    reader.integer("fall-points", 0, 10'000, "a whole number from 0 to 10000", -1);
  const auto seed =
    reader.integer("seed", 0, 4'294'967'295L, "a whole number from 0 to 4294967295", 1);
  std::optional<RealTube> tube;
  // --axis counts as well: given alone, it asks for a real tube with default coil and anode.
  const QStringList tubeOptions = tubeOptionNames(true) << "axis";
  if (std::any_of(tubeOptions.begin(), tubeOptions.end(), [&](const QString& name) {
        return parser.isSet(name);
      }))
    tube = readTube(reader, true);
  const QString axis = parser.value("axis");
  // An omitted --axis means the field, as only the word current switches the axis below.
  if (parser.isSet("axis") && axis != "field" && axis != "current")
    reader.fail(QStringLiteral("--axis must be field or current, got '%1'").arg(axis));
  if (reader.failed())
    return 2;
  if (tube)
    tube->currentAxis = axis == "current";

  CutoffSettings settings;
  settings.apparatus = *apparatus;
  settings.temperature = *temperature;
  settings.electrons = static_cast<int>(*electrons);
  settings.points = static_cast<int>(*steps);
  settings.fallPoints = static_cast<int>(*fallPoints);
  settings.seed = static_cast<std::uint64_t>(*seed);
  if (tube) {
    // One seed serves both the thermal velocities and the meter's noise. It has to be set before
    // the tube is copied into settings.
    tube->meter.seed = settings.seed;
    settings.tube = tube;
  }
  // An optional lets the sweep be built inside the try block and still be used after it.
  std::optional<CutoffSweep> made;
  try {
    made.emplace(settings);
  } catch (const CutoffError& e) {
    // A combination of values can be refused by the sweep though each is within its own range; it
    // then counts as bad arguments.
    reader.fail(cutoffFaultText(e, settings.apparatus, tube ? &*tube : nullptr));
    return 2;
  }
  const CutoffSweep& sweep = *made;
  const CutoffCurve curve =
    sweep.curveFromTasks(sweepOnAllCores(sweep, writesToTerminal(err) ? &err : nullptr));
  const CutoffReadOff& r = curve.readOff;

  // Tesla per ampere. The 0 of the ideal tube is never divided by, since current is true only with
  // a tube.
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
  out << "half_mT: " << millitesla(r.half) << '\n';
  out << "quarter_mT: " << millitesla(r.quarter) << '\n';
  out << "formula_mT: " << millitesla(r.formula) << '\n';
  if (current) {
    out << "steepest_A: " << amperes(r.steepest, perAmpere) << '\n';
    out << "tangent_A: " << amperes(r.tangent, perAmpere) << '\n';
    out << "half_A: " << amperes(r.half, perAmpere) << '\n';
    out << "quarter_A: " << amperes(r.quarter, perAmpere) << '\n';
    out << "formula_A: " << amperes(r.formula, perAmpere) << '\n';
  }
  out.flush();
  // The curve and the read-offs are printed in either case; code 3 only tells that no steepest
  // point was found.
  return curve.readOff.steepest ? 0 : 3;
}
