// SPDX-License-Identifier: MIT
#include "tools/cli/clicommands.h"

#include "model/cutoff.h"
#include "model/experiment.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace {

const QString toolName = QStringLiteral("magnetron-cli");

// Numbers on the command line always use "." as the decimal point, whatever the locale.
std::optional<double>
parseNumber(const QString& text)
{
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = c.toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  return value;
}

QString
formatRange(double lo, double hi)
{
  return QStringLiteral("from %1 to %2").arg(lo).arg(hi);
}

// Reads options and reports the first bad one on err, naming it and its valid range.
class OptionReader
{
public:
  OptionReader(QCommandLineParser& parser, QString command, QTextStream& err)
    : m_parser(parser)
    , m_command(std::move(command))
    , m_err(err)
  {
  }

  bool failed() const { return m_failed; }

  std::optional<double> number(const QString& name, double lo, double hi, const QString& unit)
  {
    if (m_failed)
      return std::nullopt;
    if (!m_parser.isSet(name)) {
      fail(QStringLiteral("missing --%1 (a number %2%3)").arg(name, formatRange(lo, hi), unit));
      return std::nullopt;
    }
    const QString text = m_parser.value(name);
    const auto value = parseNumber(text);
    if (!value || *value < lo || *value > hi) {
      fail(QStringLiteral("--%1 must be a number %2%3, got '%4'")
             .arg(name, formatRange(lo, hi), unit, text));
      return std::nullopt;
    }
    return value;
  }

  std::optional<long> integer(const QString& name, long lo, long hi, const QString& what)
  {
    if (m_failed)
      return std::nullopt;
    if (!m_parser.isSet(name)) {
      fail(QStringLiteral("missing --%1 (%2)").arg(name, what));
      return std::nullopt;
    }
    const QString text = m_parser.value(name);
    bool ok = false;
    const long value = text.trimmed().toLong(&ok);
    if (!ok || value < lo || value > hi) {
      fail(QStringLiteral("--%1 must be %2, got '%3'").arg(name, what, text));
      return std::nullopt;
    }
    return value;
  }

  void fail(const QString& message)
  {
    if (m_failed)
      return;
    m_failed = true;
    m_err << toolName << ' ' << m_command << ": " << message << Qt::endl;
  }

private:
  QCommandLineParser& m_parser;
  QString m_command;
  QTextStream& m_err;
  bool m_failed = false;
};

// The apparatus as the parameter controls set it: values snap to the controls' steps.
struct ControlPositions
{
  int ra = 0; // 0.1 mm
  int rc = 0; // 0.1 mm
  int ua = 0; // 0.01 V
};

std::optional<ControlPositions>
readApparatus(OptionReader& reader)
{
  const auto ra = reader.number("ra", 0.2, 9.9, " (mm)");
  if (!ra)
    return std::nullopt;
  ControlPositions p;
  p.ra = static_cast<int>(std::lround(*ra * 10));
  const auto rc = reader.number("rc", 0.1, (p.ra - 1) / 10.0, " (mm, below Ra)");
  const auto ua = reader.number("ua", 0, 10, " (V)");
  if (!rc || !ua)
    return std::nullopt;
  p.rc = static_cast<int>(std::lround(*rc * 10));
  p.ua = static_cast<int>(std::lround(*ua * 100));
  return p;
}

void
applyPositions(Experiment& experiment, const ControlPositions& p)
{
  experiment.Ra = p.ra * 1e-4;
  experiment.Rc = p.rc * 1e-4;
  experiment.Ua = p.ua * 0.01;
}

QCommandLineOption
valueOption(const QString& name, const QString& description, const QString& valueName)
{
  return QCommandLineOption(name, description, valueName);
}

void
addApparatusOptions(QCommandLineParser& parser)
{
  parser.addOption(valueOption("ua", "Anode voltage, V (0 to 10).", "V"));
  parser.addOption(valueOption("ra", "Anode radius, mm (0.2 to 9.9).", "MM"));
  parser.addOption(valueOption("rc", "Cathode radius, mm (0.1 to Ra - 0.1).", "MM"));
}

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
  experiment.B = std::lround(*b * 100) * 1e-5;
  Electron& electron = *experiment.electron;
  electron.reset(1, static_cast<int>(*azimuth));
  electron.clearTrajectory();
  for (long i = 0; i < *steps; ++i)
    electron.step();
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
  const DiodeParameters diode{ positions->ua * 0.01, positions->ra * 1e-4, positions->rc * 1e-4 };
  const auto model = modelCriticalInduction(diode);
  const double formula = formulaCriticalInduction(diode, modelChargeOverMass());
  out << "model_mT: " << (model ? QString::number(*model * 1e3, 'f', 2) : QStringLiteral("none"))
      << '\n';
  out << "formula_mT: " << QString::number(formula * 1e3, 'f', 3) << '\n';
  out.flush();
  return model ? 0 : 3;
}

struct Command
{
  QString summary;
  std::function<void(QCommandLineParser&)> addOptions;
  std::function<int(QCommandLineParser&, QTextStream&, QTextStream&)> run;
};

const std::map<QString, Command>&
commands()
{
  static const std::map<QString, Command> table = {
    { "trace",
      { "Prints the electron's trajectory point by point (x,y in metres).",
        [](QCommandLineParser& p) {
          addApparatusOptions(p);
          p.addOption(valueOption("b", "Magnetic induction, mT (-10 to 10).", "MT"));
          p.addOption(valueOption("azimuth", "Start azimuth, whole degrees (0 to 359).", "DEG"));
          p.addOption(valueOption("steps", "Number of integration steps of 2e-10 s.", "N"));
        },
        runTrace } },
    { "bcrit",
      { "Prints the model's critical induction and the formula's, in mT.",
        [](QCommandLineParser& p) { addApparatusOptions(p); },
        runBcrit } },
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
  for (const auto& [name, command] : commands())
    text += QStringLiteral("  %1  %2\n").arg(name, -8).arg(command.summary);
  text += QStringLiteral("\nRun '%1 <command> --help' for a command's options.\n").arg(toolName);
  return text;
}

} // namespace

int
runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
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
  parser.setApplicationDescription(command.summary);
  const QCommandLineOption help({ "h", "help" }, "Displays help for this command.");
  parser.addOption(help);
  command.addOptions(parser);
  QStringList rest = arguments.mid(2);
  rest.prepend(toolName + ' ' + first);
  if (!parser.parse(rest)) {
    err << toolName << ' ' << first << ": " << parser.errorText() << Qt::endl;
    return 2;
  }
  if (parser.isSet(help)) {
    out << parser.helpText();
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
