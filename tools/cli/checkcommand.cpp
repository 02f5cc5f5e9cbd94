// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"
#include "tools/cli/teacher.h"

#include "measure/analysis.h"
#include "measure/numbertext.h"
#include "measure/safewrite.h"
#include "measure/workfile.h"
#include "model/controlgrid.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <map>
#include <tuple>

namespace {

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
           "Exit codes: 0 every file passes, 1 some file fails, 2 bad arguments, roster or work "
           "file.")
    .arg(grid::induction.shown(1));
}

using VariantKey = std::tuple<int, std::array<int, 3>, std::array<int, 3>>;

// Bкр of each variant met, worked out once per run: a class shares no variants, but one file
// is matched against every variant of the roster.
class Inductions
{
public:
  const VariantInductions& of(const Variant& v)
  {
    const VariantKey key{ v.ra, v.rc, v.ua };
    auto found = m_known.find(key);
    if (found == m_known.end())
      found = m_known.emplace(key, variantCriticalInductions(v)).first;
    return found->second;
  }

private:
  std::map<VariantKey, VariantInductions> m_known;
};

// One step of the B control, mT, with room for the rounding of the decimal texts.
const double tolerance = grid::induction.shown(1) * (1 + 1e-6);

bool sameValue(const QString& text, double value, double step)
{
  const auto number = textToFloat(text, QLocale::c());
  return number && std::abs(*number - value) < step / 2;
}

struct Cell
{
  QString b;
  QString ua;
};

Cell cellOf(const TableCells& cells, int n, int k)
{
  return { cells.mainCells.text(MeasurementTable::bCell(n, k)),
           cells.mainCells.text(MeasurementTable::uaCell(n, k)) };
}

// Whether the measurements were taken on `v`: every filled cell at its Rc and Ua, with a Bкр
// within a step of the model's.
bool measuredOn(const TableCells& cells, const Variant& v, const VariantInductions& bcr)
{
  int filled = 0;
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const Cell cell = cellOf(cells, n, k);
      if (cell.b.isEmpty())
        continue;
      ++filled;
      const auto b = textToFloat(cell.b, QLocale::c());
      const auto& model = bcr[variantCell(n, k)];
      if (!b || !model || !sameValue(cells.rcCells.text(n), rcMillimetres(v, n), 0.1) ||
          !sameValue(cell.ua, uaVolts(v, k), 0.01) ||
          std::abs(std::abs(*b) - *model * 1e3) > tolerance)
        return false;
    }
  return filled > 0;
}

QString signedNumber(double value)
{
  return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 2);
}

// A radius as the student wrote it, for a line that sets it beside the variant's.
QString givenMillimetres(const QString& text)
{
  return text.isEmpty() ? QStringLiteral("empty") : escapedControls(text) + QStringLiteral(" mm");
}

struct Verdict
{
  QStringList reasons;
  bool unreadable = false;
};

Verdict checkFile(const QString& path,
                  const QString& courseKey,
                  const std::vector<Student>* roster,
                  Inductions& inductions,
                  QTextStream& out)
{
  Verdict verdict;
  out << "file: " << escapedControls(path) << '\n';
  QString error;
  const auto bytes = readWorkFileBytes(path, &error);
  const auto state = bytes ? readWorkFile(*bytes, &error, QLocale::c()) : std::nullopt;
  if (!state) {
    out << "error: " << escapedControls(error) << '\n';
    verdict.unreadable = true;
    verdict.reasons << QStringLiteral("not a readable work file");
    return verdict;
  }

  // The assignment names the student the variant was given to; a free work only its author.
  const Student who = state->assignment ? state->assignment->student : state->student;
  out << "student: " << escapedControls(studentText(who)) << '\n';
  if (normalisedIdentity(who.name).isEmpty()) {
    verdict.reasons << QStringLiteral("no student name in the file");
    return verdict;
  }
  if (state->assignment &&
      (normalisedIdentity(state->student.name) != normalisedIdentity(who.name) ||
       normalisedIdentity(state->student.group) != normalisedIdentity(who.group))) {
    out << "note: the work is signed " << escapedControls(studentText(state->student)) << '\n';
    verdict.reasons << QStringLiteral("signed by another student than the assignment's");
  }

  const Variant variant = variantFor(courseKey, who);
  if (!state->assignment) {
    out << "assignment: none in the file\n";
  } else if (state->assignment->keyFingerprint != keyFingerprint(courseKey)) {
    out << "assignment: key fingerprint " << state->assignment->keyFingerprint
        << ", not this key's " << keyFingerprint(courseKey) << '\n';
    verdict.reasons << QStringLiteral("assigned under another course key");
  } else if (!(state->assignment->variant == variant)) {
    out << "assignment: key fingerprint " << state->assignment->keyFingerprint
        << ", but its variant is not this student's: ra_mm=" << raText(state->assignment->variant)
        << " rc_mm=" << rcText(state->assignment->variant)
        << " ua_V=" << uaText(state->assignment->variant) << '\n';
    verdict.reasons << QStringLiteral("the assignment in the file was altered");
  } else {
    out << "assignment: key fingerprint " << state->assignment->keyFingerprint << ", as given\n";
  }
  out << "variant: ra_mm=" << raText(variant) << " rc_mm=" << rcText(variant)
      << " ua_V=" << uaText(variant) << '\n';

  const TableCells& cells = state->cells;
  QStringList differences;
  const QString ra = cells.raCells.text(1);
  if (!sameValue(ra, raMillimetres(variant), 0.1))
    differences
      << QStringLiteral("Ra %1 (variant %2 mm)").arg(givenMillimetres(ra), raText(variant));
  for (int n = 1; n <= 3; ++n) {
    const QString rc = cells.rcCells.text(n);
    if (!sameValue(rc, rcMillimetres(variant, n), 0.1))
      differences << QStringLiteral("series %1 Rc %2 (variant %3 mm)")
                       .arg(n)
                       .arg(givenMillimetres(rc), millimetres(rcMillimetres(variant, n)));
  }
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const Cell cell = cellOf(cells, n, k);
      if (!cell.ua.isEmpty() && !sameValue(cell.ua, uaVolts(variant, k), 0.01))
        differences << QStringLiteral("cell %1.%2 Ua %3 V (variant %4 V)")
                         .arg(n)
                         .arg(k)
                         .arg(escapedControls(cell.ua), volts(uaVolts(variant, k)));
    }
  out << "parameters: "
      << (differences.isEmpty()
            ? QStringLiteral("match")
            : QStringLiteral("differ: ") + differences.join(QStringLiteral("; ")))
      << '\n';

  const VariantInductions& own = inductions.of(variant);
  int off = 0;
  int missing = 0;
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      const Cell cell = cellOf(cells, n, k);
      const auto& model = own[variantCell(n, k)];
      const QString modelText =
        model ? QString::number(*model * 1e3, 'f', 2) : QStringLiteral("none");
      out << "cell " << n << '.' << k << ": ";
      const auto b = textToFloat(cell.b, QLocale::c());
      if (cell.b.isEmpty() || cell.ua.isEmpty()) {
        ++missing;
        out << "empty model_mT=" << modelText << '\n';
      } else if (!b) {
        ++off;
        out << "not a number '" << escapedControls(cell.b) << "' model_mT=" << modelText << '\n';
      } else {
        // Bкр is the same at either direction of B.
        const double deviation = model ? std::abs(*b) - *model * 1e3 : 0.0;
        out << "bcrit_mT=" << escapedControls(cell.b) << " model_mT=" << modelText;
        if (model && std::abs(deviation) <= tolerance) {
          out << " ok\n";
        } else {
          ++off;
          out << " deviation_mT=" << (model ? signedNumber(deviation) : QStringLiteral("none"))
              << '\n';
        }
      }
    }

  MeasurementTable table;
  table.startUp();
  cells.applyTo(table);
  const TableAnalysis analysis = analyseTable(table, QLocale::c());
  if (analysis.mean)
    out << "em_C_per_kg: " << QString::number(analysis.mean->value, 'e', 4)
        << " deviation_percent=" << QString::number(analysis.mean->deviation * 100.0, 'f', 2)
        << " series=" << analysis.mean->count << '\n';
  else
    out << "em_C_per_kg: none (no complete series)\n";

  const bool ownVariant = differences.isEmpty() && off == 0;
  if (roster) {
    const auto isWho = [&who](const Student& s) {
      return normalisedIdentity(s.name) == normalisedIdentity(who.name) &&
             normalisedIdentity(s.group) == normalisedIdentity(who.group);
    };
    if (std::none_of(roster->begin(), roster->end(), isWho)) {
      out << "note: not in the roster\n";
    }
    if (!ownVariant)
      for (const Student& other : *roster) {
        if (isWho(other))
          continue;
        const Variant theirs = variantFor(courseKey, other);
        if (theirs == variant || !measuredOn(cells, theirs, inductions.of(theirs)))
          continue;
        out << "matches: the variant of " << escapedControls(studentText(other)) << '\n';
        verdict.reasons << QStringLiteral("the measurements are those of %1's variant")
                             .arg(escapedControls(studentText(other)));
        break;
      }
  } else if (!differences.isEmpty()) {
    out << "matches: not known without --roster\n";
  }

  if (!differences.isEmpty())
    verdict.reasons << QStringLiteral("parameters differ from the variant");
  if (off > 0)
    verdict.reasons << QStringLiteral("%1 of 9 cells off").arg(off);
  if (missing > 0)
    verdict.reasons << QStringLiteral("%1 of 9 cells empty").arg(missing);
  return verdict;
}

} // namespace

void addCheckOptions(QCommandLineParser& p)
{
  p.setApplicationDescription(p.applicationDescription() + checkFormat());
  addCourseKeyOption(p);
  p.addOption(valueOption("roster",
                          "The class, name;group a line: names the student whose variant a work "
                          "was measured on when it is not the author's own.",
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
  if (files.isEmpty()) {
    reader.fail(QStringLiteral("missing the work files to check"));
    return 2;
  }
  std::optional<std::vector<Student>> roster;
  if (parser.isSet("roster")) {
    QString error;
    roster = readRoster(parser.value("roster"), &error);
    if (!roster) {
      reader.fail(error);
      return 2;
    }
  }

  Inductions inductions;
  bool allPass = true;
  bool unreadable = false;
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (i > 0)
      out << '\n';
    const Verdict verdict = checkFile(files[i], *key, roster ? &*roster : nullptr, inductions, out);
    out << "verdict: "
        << (verdict.reasons.isEmpty()
              ? QStringLiteral("pass")
              : QStringLiteral("fail (%1)").arg(verdict.reasons.join(QStringLiteral("; "))))
        << '\n';
    allPass = allPass && verdict.reasons.isEmpty();
    unreadable = unreadable || verdict.unreadable;
  }
  out.flush();
  return unreadable ? 2 : allPass ? 0 : 1;
}
