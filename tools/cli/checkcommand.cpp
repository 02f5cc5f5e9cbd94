// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"
#include "tools/cli/teacher.h"

#include "measure/handincheck.h"
#include "measure/handinsummary.h"
#include "measure/safewrite.h"
#include "model/controlgrid.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Checks handed-in work files against the variants a course key gives their students and prints a
// text report with a verdict for each. runCheck settles the key, the summary name, the file list
// and the roster first, so bad arguments end the run before any report. Then one HandInChecker
// takes the files in the order given, report prints each result, and the results are kept for the
// CSV summary written at the end. The exit code sums up the whole run, an unreadable file
// outweighing a failed one.
QString checkFormat()
{
  return QStringLiteral(
           "\n\nArguments: the handed-in work files (.magnetron), saved in any language.\n"
           "Output, per file: file, student, assignment (the key fingerprint in the file, if any), "
           "variant (the student's, from the key), parameters (whether the table's Ra, Rc and Ua "
           "are the "
           "variant's), one line per cell \"cell N.K: bcrit_mT=B model_mT=M ok\" (or "
           "deviation_mT=D when "
           "B is more than one step of %1 mT from the model's Bcr at the variant's values), "
           "em_C_per_kg "
           "(the e/m of the table), with --roster whose variant the measurements match if not the "
           "student's own, and last \"verdict: pass\" or \"verdict: fail (reasons)\". Files are "
           "separated by a blank line.\n"
           "With --summary, the same verdicts as CSV rows for a gradebook; the reasons there and "
           "on "
           "the verdict lines are English, as the rest.\n"
           "Exit codes: 0 every file passes, 1 some file fails or the summary could not be "
           "written, 2 bad arguments, roster or work file.")
    .arg(grid::induction.shown(1));
}

// QString::number writes the minus itself, so only the plus is added here. The sign is chosen
// before rounding: 0.001 comes out as +0.00, while an exact 0 has no sign.
QString signedNumber(double value)
{
  return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 2);
}

// A radius as the student wrote it, for a line that sets it beside the variant's.
QString givenMillimetres(const QString& text)
{
  return text.isEmpty() ? QStringLiteral("empty") : escapedControls(text) + QStringLiteral(" mm");
}

QString differenceText(const ParameterDifference& d)
{
  switch (d.kind) {
    case ParameterDifference::Kind::Ra:
      // Both strings go into one arg call, which fills its markers in a single pass. A student's
      // text that happens to contain %2 is thus printed as it stands and does not swallow the
      // variant's value. The cases below fill their numbers first and keep the same rule for the
      // texts.
      return QStringLiteral("Ra %1 (variant %2 mm)")
        .arg(givenMillimetres(d.given), millimetres(d.expected));
    case ParameterDifference::Kind::Rc:
      return QStringLiteral("series %1 Rc %2 (variant %3 mm)")
        .arg(d.series)
        .arg(givenMillimetres(d.given), millimetres(d.expected));
    case ParameterDifference::Kind::Ua:
      return QStringLiteral("cell %1.%2 Ua %3 V (variant %4 V)")
        .arg(d.series)
        .arg(d.measurement)
        .arg(escapedControls(d.given), volts(d.expected));
  }
  // Reached only by a kind outside the three cases. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point here when a kind is added.
  return {};
}

// The lines of one hand-in's report, all but the verdict.
void report(const HandInResult& r, const QString& courseKey, bool withRoster, QTextStream& out)
{
  out << "file: " << escapedControls(r.path) << '\n';
  // Has to come before r.state is dereferenced. The report of an unreadable file ends with its
  // error, and runCheck adds the verdict line.
  if (r.unreadable) {
    out << "error: " << escapedControls(*r.unreadable) << '\n';
    return;
  }
  const WorkState& state = *r.state;
  out << "student: " << escapedControls(studentText(r.student)) << '\n';
  // A work that was not checked shows only its file and student lines, as the fields used further
  // down belong to a finished check.
  if (!r.checked)
    return;
  // Shown only when the file carries an assignment and the name signed in the work differs from
  // the student printed above.
  if (state.assignment && !sameStudent(state.student, r.student))
    out << "note: the work is signed " << escapedControls(studentText(state.student)) << '\n';

  using Status = HandInResult::AssignmentStatus;
  // Each case but None dereferences state.assignment without a test, so any other status must come
  // with an assignment in the file.
  switch (r.assignment) {
    case Status::None:
      out << "assignment: none in the file\n";
      break;
    case Status::OtherKey:
      out << "assignment: key fingerprint " << state.assignment->keyFingerprint
          << ", not this key's " << keyFingerprint(courseKey) << '\n';
      break;
    case Status::Altered:
      out << "assignment: key fingerprint " << state.assignment->keyFingerprint
          << ", but its variant is not this student's: ra_mm=" << raText(state.assignment->variant)
          << " rc_mm=" << rcText(state.assignment->variant)
          << " ua_V=" << uaText(state.assignment->variant) << '\n';
      break;
    case Status::AsGiven:
      out << "assignment: key fingerprint " << state.assignment->keyFingerprint << ", as given\n";
      break;
  }
  out << "variant: ra_mm=" << raText(r.variant) << " rc_mm=" << rcText(r.variant)
      << " ua_V=" << uaText(r.variant) << '\n';

  // Collected before anything is printed, because the line says either match, for an empty list,
  // or differ with the texts joined by semicolons.
  QStringList differences;
  for (const ParameterDifference& d : r.differences)
    differences << differenceText(d);
  out << "parameters: "
      << (differences.isEmpty()
            ? QStringLiteral("match")
            : QStringLiteral("differ: ") + differences.join(QStringLiteral("; ")))
      << '\n';

  // Series and measurements count from 1, as in the cell N.K of the help text. variantCell turns
  // the pair into the index in r.cells.
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const CellCheck& cell = r.cells[variantCell(n, k)];
      // All four states below print this text, so an empty cell too shows what the model gives, or
      // none.
      const QString modelText = cell.modelMilliTesla
                                  ? QString::number(*cell.modelMilliTesla, 'f', 2)
                                  : QStringLiteral("none");
      out << "cell " << n << '.' << k << ": ";
      switch (cell.state) {
        case CellCheck::State::Empty:
          out << "empty model_mT=" << modelText << '\n';
          break;
        case CellCheck::State::NotANumber:
          out << "not a number '" << escapedControls(cell.b) << "' model_mT=" << modelText << '\n';
          break;
        case CellCheck::State::Ok:
          out << "bcrit_mT=" << escapedControls(cell.b) << " model_mT=" << modelText << " ok\n";
          break;
        case CellCheck::State::Off:
          out << "bcrit_mT=" << escapedControls(cell.b) << " model_mT=" << modelText
              << " deviation_mT="
              << (cell.deviation ? signedNumber(*cell.deviation) : QStringLiteral("none")) << '\n';
          break;
      }
    }

  // The deviation is kept as a fraction and printed in percent: 0.0123 becomes 1.23.
  if (r.chargeOverMass)
    out << "em_C_per_kg: " << QString::number(r.chargeOverMass->value, 'e', 4)
        << " deviation_percent=" << QString::number(r.chargeOverMass->deviation * 100.0, 'f', 2)
        << " series=" << r.chargeOverMass->series << '\n';
  else
    out << "em_C_per_kg: none (no complete series)\n";

  // Only a roster can tell whose variant the measurements match. Without one, the line appears
  // just when the parameters differ, since otherwise there is no other student to look for.
  if (withRoster) {
    if (!r.inRoster)
      out << "note: not in the roster\n";
    if (r.matches)
      out << "matches: the variant of " << escapedControls(studentText(*r.matches)) << '\n';
  } else if (!r.differences.isEmpty()) {
    out << "matches: not known without --roster\n";
  }
}

} // namespace

void addCheckOptions(QCommandLineParser& p)
{
  // Appends to the description the parser already holds, so that has to be set before this call.
  p.setApplicationDescription(p.applicationDescription() + checkFormat());
  addCourseKeyOption(p);
  p.addOption(valueOption("roster",
                          "The class, name;group (or name;group;id) a line: names the student "
                          "whose variant a work was measured on when it is not the author's own, "
                          "and gives the summary its id column.",
                          "FILE"));
  p.addOption(valueOption("summary",
                          "Also writes one CSV row per work file to this file, for a gradebook: "
                          "name;group;id;file;verdict;cells_off;cells_empty;em_C_per_kg;"
                          "em_deviation_percent;reason, with the key's separator, decimal point "
                          "and byte-order mark.",
                          "FILE"));
  p.addPositionalArgument("files", "The work files to check.", "FILE...");
}

int runCheck(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "check", err);
  const auto key = readCourseKey(parser, reader);
  if (reader.failed())
    return 2;
  const QStringList files = parser.positionalArguments();
  std::optional<QString> summaryPath;
  if (parser.isSet("summary")) {
    summaryPath = parser.value("summary");
    // A blank name is refused now, before any file is checked, and not when the summary is written
    // at the very end.
    if (summaryPath->trimmed().isEmpty()) {
      reader.fail(QStringLiteral("--summary needs a file name"));
      return 2;
    }
  }
  // QCommandLineParser lists positional arguments in its help but does not insist on them, so
  // their absence is tested here.
  if (files.isEmpty()) {
    reader.fail(QStringLiteral("missing the work files to check"));
    return 2;
  }
  std::optional<Roster> roster;
  if (parser.isSet("roster")) {
    QString error;
    // An empty result means failure, and error then holds the reason for the message.
    roster = readRoster(parser.value("roster"), &error);
    if (!roster) {
      reader.fail(error);
      return 2;
    }
  }

  HandInChecker checker(*key, roster);
  std::vector<HandInResult> results;
  bool unreadable = false;
  for (qsizetype i = 0; i < files.size(); ++i) {
    // Puts the blank line between reports only, with none before the first or after the last.
    if (i > 0)
      out << '\n';
    HandInResult result = checker.check(files[i]);
    report(result, *key, roster.has_value(), out);
    out << "verdict: "
        << (result.passed() ? QStringLiteral("pass")
                            : QStringLiteral("fail (%1)").arg(escapedControls(reasonsText(result))))
        << '\n';
    // One unreadable file does not stop the run; it is remembered for the exit code while the
    // others are still checked.
    unreadable = unreadable || result.unreadable;
    // The move comes last, since the report, the verdict and the flag above still read result.
    results.push_back(std::move(result));
  }
  const bool allPass =
    std::all_of(results.begin(), results.end(), [](const HandInResult& r) { return r.passed(); });
  if (summaryPath) {
    // A returned value is the reason for a failure. out is flushed before err is written, so that
    // the reports come ahead of the message when both go to one terminal.
    if (const auto failure = writeHandInSummary(*summaryPath, results)) {
      out.flush();
      err << toolName << " check: cannot write the summary " << quotedForMessage(*summaryPath)
          << ": " << escapedControls(*failure) << Qt::endl;
      return unreadable ? 2 : 1;
    }
  }
  out.flush();
  // The order of the tests matters: with one unreadable file and one failed file the code is 2,
  // not 1.
  return unreadable ? 2 : allPass ? 0 : 1;
}
