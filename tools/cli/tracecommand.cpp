// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "model/controlgrid.h"
#include "model/experiment.h"

void addTraceOptions(QCommandLineParser& p)
{
  addApparatusOptions(p);
  p.addOption(valueOption("b",
                          QStringLiteral("Magnetic induction, mT (%1 to %2).")
                            .arg(grid::induction.shownMin())
                            .arg(grid::induction.shownMax()),
                          "MT"));
  p.addOption(valueOption("azimuth", "Start azimuth, whole degrees (0 to 359).", "DEG"));
  p.addOption(valueOption("steps", "Number of integration steps of 2e-10 s.", "N"));
}

int runTrace(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "trace", err);
  const auto positions = readApparatus(reader);
  const auto b =
    reader.number("b", grid::induction.shownMin(), grid::induction.shownMax(), " (mT)");
  const auto azimuth = reader.integer("azimuth", 0, 359, "a whole number of degrees from 0 to 359");
  const auto steps = reader.integer("steps", 0, 100'000'000, "a whole number from 0 to 100000000");
  if (reader.failed())
    return 2;

  Experiment experiment;
  applyPositions(experiment, *positions);
  experiment.B = grid::induction.toSI(grid::induction.nearest(*b));
  Electron& electron = *experiment.electron;
  electron.reset(1, static_cast<int>(*azimuth));
  electron.clearTrajectory();
  // Each point goes out as it is computed and is dropped at once, so memory stays flat however
  // many steps are asked for; a failed write ends the run (the caller reports it).
  for (long i = 0; i < *steps && out.status() == QTextStream::Ok; ++i) {
    electron.step();
    // Past the anode a step records nothing.
    for (const point2d& p : electron.trajectory)
      out << QString::number(p.x, 'g', 17) << ',' << QString::number(p.y, 'g', 17) << '\n';
    electron.trajectory.clear();
  }
  return 0;
}
