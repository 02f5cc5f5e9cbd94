// SPDX-License-Identifier: MIT
#include "tools/cli/dispatcher.h"

#include "tools/cli/clilanguage.h"
#include "tools/cli/commands.h"
#include "tools/cli/options.h"

#include "measure/safewrite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIODevice>

#include <functional>
#include <map>

namespace {

// Runs the console command named by the first argument and turns the outcome into an exit code. A
// table maps each name to a Command: a summary, a function that declares options and one that does
// the work. runCli calls dispatch, which answers --help and --version itself, or finds the
// Command, parses the remaining arguments and calls its run with both streams. The code that comes
// back passes through checkedOutput, which can still turn it into 1.
struct Command
{
  QString summary;
  std::function<void(QCommandLineParser&)> addOptions;
  std::function<int(QCommandLineParser&, QTextStream&, QTextStream&)> run;
  // Whether it takes arguments besides its options (files).
  bool takesFiles = false;
};

// Built on the first call and shared from then on. The map sorts its keys, so the help and the
// unknown-command line list bcrit first and variant last, whatever the order of the entries here.
const std::map<QString, Command>& commands()
{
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
    { "fit",
      { "Fits the real tube to measured cut-off curves (CSV) and prints e/m by each read-off.",
        addFitOptions,
        runFit } },
    { "table",
      { "Prints Bcr by the model and the formula for lists of Rc and Ua, and the e/m fitted.",
        addTableOptions,
        runTable } },
    { "variant",
      { "Prints a student's variant (Ra, three Rc, three Ua) under a course key.",
        addVariantOptions,
        runVariant } },
    { "key",
      { "Prints the answer key of a class: each student's variant with the model's Bcr, as CSV.",
        addKeyOptions,
        runKey } },
    { "check",
      { "Checks handed-in work files against the students' variants and the model.",
        addCheckOptions,
        runCheck,
        true } },
  };
  return table;
}

QString generalHelp()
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

namespace {

// A full disk or a closed pipe must not pass for a finished run: the output is checked once it
// has all gone out.
int checkedOutput(int code, const QString& command, QTextStream& out, QTextStream& err)
{
  // Buffered text can fail as late as the moment it reaches the device, so the status is read
  // after this flush.
  out.flush();
  if (out.status() == QTextStream::Ok)
    return code;
  const QString reason =
    out.device() ? out.device()->errorString() : QStringLiteral("the output could not be written");
  err << toolName << (command.isEmpty() ? QString() : ' ' + command)
      << ": could not write the output: " << escapedControls(reason) << Qt::endl;
  // A failed write outranks the command's own code, be it 0, 2 or 3.
  return 1;
}

int dispatch(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
  const CliLanguage english;
  const QString first = arguments.value(1);
  // dispatch runs while the arguments are evaluated, so its output is in the stream before
  // checkedOutput starts. A first argument such as --help is no command and is left out of the
  // error line.
  return checkedOutput(dispatch(arguments, out, err),
                       first.startsWith('-') ? QString() : escapedControls(first),
                       out,
                       err);
}

namespace {

int dispatch(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
  // With no argument at all value() gives an empty string, which ends below in "missing command"
  // and code 2.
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
                            : QStringLiteral("unknown command '%1'").arg(escapedControls(first)))
        << " (one of:";
    for (const auto& entry : commands())
      err << ' ' << entry.first;
    err << "; see --help)" << Qt::endl;
    return 2;
  }

  const Command& command = found->second;
  QCommandLineParser parser;
  // Must come before addOptions: the fit and key commands append their output format to the
  // description set here.
  parser.setApplicationDescription(command.summary);
  const QCommandLineOption help({ "h", "help" }, "Displays help for this command.");
  parser.addOption(help);
  command.addOptions(parser);
  // parse() takes the first item for the program's name, so one item replaces the two leading
  // arguments: "key --roster f" is parsed as "magnetron-cli key", "--roster", "f".
  QStringList rest = arguments.mid(2);
  rest.prepend(toolName + ' ' + first);
  // parse() reports a bad option through its result, where process() would end the whole process.
  if (!parser.parse(rest)) {
    err << toolName << ' ' << first << ": " << escapedControls(parser.errorText()) << Qt::endl;
    return 2;
  }
  // Asked before run, so that help works without the options a command requires.
  if (parser.isSet(help)) {
    // The parser names the program by its path; the command's own name says more.
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf('\n');
    text.replace(0, lineEnd, QStringLiteral("Usage: %1 %2 [options]").arg(toolName, first));
    out << text;
    out.flush();
    return 0;
  }
  if (!command.takesFiles && !parser.positionalArguments().isEmpty()) {
    err << toolName << ' ' << first << ": unexpected argument '"
        << escapedControls(parser.positionalArguments().first()) << "'" << Qt::endl;
    return 2;
  }
  return command.run(parser, out, err);
}

} // namespace
