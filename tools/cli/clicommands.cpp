// SPDX-License-Identifier: MIT
#include "tools/cli/clicommands.h"

#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "model/cutoff.h"
#include "model/experiment.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

// Runs the console tool's command line. runCli takes the first argument as a command name, finds
// it in a table, lets the command add its options to a fresh parser, parses the remaining
// arguments and hands the parser to the command's run function. Help, version and malformed
// command lines are dealt with before a command runs. The run functions here read their options
// through an OptionReader and test failed() before they use a value; results go to out.
int
runTrace(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "trace", err);
  const auto positions = readApparatus(reader);
  const auto b = reader.number("b", -10, 10, " (mT)");
  const auto azimuth = reader.integer("azimuth", 0, 359, "a whole number of degrees from 0 to 359");
  const auto steps = reader.integer("steps", 0, 100'000'000, "a whole number from 0 to 100000000");
  if (reader.failed())
    return 2;

  Experiment experiment;
  applyPositions(experiment, *positions);
  // Rounds to whole hundredths of a mT, each 1e-5 T: 4.567 mT becomes 457 hundredths, that is
  // 0.00457 T.
  experiment.B = std::lround(*b * 100) * 1e-5;
  Electron& electron = *experiment.electron;
  electron.reset(1, static_cast<int>(*azimuth));
  // Comes after the reset and before the first step, so that points recorded earlier are not mixed
  // into the printed path.
  electron.clearTrajectory();
  for (long i = 0; i < *steps; ++i)
    electron.step();
  // 17 significant digits are enough to read back exactly the same double.
  for (const point2d& p : electron.trajectory)
    out << QString::number(p.x, 'g', 17) << ',' << QString::number(p.y, 'g', 17) << '\n';
  out.flush();
  return 0;
}

int
runBcrit(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "bcrit", err);
  const auto positions = readApparatus(reader);
  if (reader.failed())
    return 2;
  // Turns control positions into SI units, in the order Ua, Ra, Rc. A ua of 5000 is 50 V, and an
  // ra of 50 is 0.005 m.
  const DiodeParameters diode{ positions->ua * 0.01, positions->ra * 1e-4, positions->rc * 1e-4 };
  const auto model = modelCriticalInduction(diode);
  const double formula = formulaCriticalInduction(diode, modelChargeOverMass());
  out << "model_mT: " << (model ? QString::number(*model * 1e3, 'f', 2) : QStringLiteral("none"))
      << '\n';
  out << "formula_mT: " << QString::number(formula * 1e3, 'f', 3) << '\n';
  out.flush();
  return model ? 0 : 3;
}

void
addTraceOptions(QCommandLineParser& p)
{
  addApparatusOptions(p);
  p.addOption(valueOption("b", "Magnetic induction, mT (-10 to 10).", "MT"));
  p.addOption(valueOption("azimuth", "Start azimuth, whole degrees (0 to 359).", "DEG"));
  p.addOption(valueOption("steps", "Number of integration steps of 2e-10 s.", "N"));
}

void
addBcritOptions(QCommandLineParser& p)
{
  addApparatusOptions(p);
}

namespace {

// One row of the command table. runCli uses summary both in the general list and as the start of
// the command's own help, and calls addOptions before parsing and run after it.
struct Command
{
  QString summary;
  std::function<void(QCommandLineParser&)> addOptions;
  std::function<int(QCommandLineParser&, QTextStream&, QTextStream&)> run;
};

const std::map<QString, Command>&
commands()
{
  // Built on the first call and kept for the life of the program. The map sorts by name, so the
  // help and the error message list bcrit, cutoff, table, trace, whatever the order of the rows
  // here.
  static const std::map<QString, Command> table = {
    { "trace",
      { "Prints the electron's trajectory point by point (x,y in metres).",
        addTraceOptions,
        runTrace } },
    { "bcrit",
      { "Prints the model's critical induction and the formula's, in mT.",
        addBcritOptions,
        runBcrit } },
    { "cutoff",
      { "Prints Ia/I0 against B for a thermally emitting cathode and Bcr read off it, in mT.",
        addCutoffOptions,
        runCutoff } },
    { "table",
      { "Prints Bcr by the model and the formula for lists of Rc and Ua, and the e/m fitted.",
        addTableOptions,
        runTable } },
  };
  return table;
}

QString
generalHelp()
{
  QString text = QStringLiteral("Usage: %1 <command> [options]\n\n"
                                "The magnetron lab's electron model on the console.\n\n"
                                "Commands:\n")
                   .arg(toolName);
  // The width of -8 pads the name on the right to 8 columns; a longer name would push its summary
  // out of line.
  for (const auto& [name, command] : commands())
    text += QStringLiteral("  %1  %2\n").arg(name, -8).arg(command.summary);
  text += QStringLiteral("\nRun '%1 <command> --help' for a command's options.\n").arg(toolName);
  return text;
}

} // namespace

int
runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
  // Element 0 is the program. value(1) gives an empty string when nothing follows it, which ends
  // below as a missing command.
  const QString first = arguments.value(1);
  if (first == "--help" || first == "-h") {
    out << generalHelp();
    out.flush();
    return 0;
  }
  if (first == "--version" || first == "-v") {
    out << toolName << ' ' << QCoreApplication::applicationVersion() << '\n';
    out.flush();
    return 0;
  }
  const auto found = commands().find(first);
  if (found == commands().end()) {
    err << toolName << ": "
        << (first.isEmpty() ? QStringLiteral("missing command")
                            : QStringLiteral("unknown command '%1'").arg(first))
        << " (one of:";
    for (const auto& entry : commands())
      err << ' ' << entry.first;
    err << "; see --help)" << Qt::endl;
    return 2;
  }

  const Command& command = found->second;
  QCommandLineParser parser;
  // Set before addOptions runs, because a command may append to the description, as
  // addCutoffOptions does.
  parser.setApplicationDescription(command.summary);
  const QCommandLineOption help({ "h", "help" }, "Displays help for this command.");
  parser.addOption(help);
  command.addOptions(parser);
  QStringList rest = arguments.mid(2);
  // The parser skips the first element as the program's name, so one is put in front; without it
  // the first option would be lost.
  rest.prepend(toolName + ' ' + first);
  // parse reports an error by returning false, where process would end the program; this lets
  // runCli return a code to its caller.
  if (!parser.parse(rest)) {
    err << toolName << ' ' << first << ": " << parser.errorText() << Qt::endl;
    return 2;
  }
  // Tested before the command runs, so help works without the options the command needs.
  if (parser.isSet(help)) {
    // The parser names the program by its path; the command's own name says more.
    QString text = parser.helpText();
    // Only the usage line, up to its line break, is replaced.
    const qsizetype lineEnd = text.indexOf('\n');
    text.replace(0, lineEnd, QStringLiteral("Usage: %1 %2 [options]").arg(toolName, first));
    out << text;
    out.flush();
    return 0;
  }
  if (!parser.positionalArguments().isEmpty()) {
    err << toolName << ' ' << first << ": unexpected argument '"
        << parser.positionalArguments().first() << "'" << Qt::endl;
    return 2;
  }
  return command.run(parser, out, err);
}
