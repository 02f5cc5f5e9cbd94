// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"
#include "tools/cli/teacher.h"

#include "measure/safewrite.h"
#include "measure/workfile.h"

namespace {

// Works out a student's assignment from the course key, name and group, prints it and, if asked,
// writes a starting work file. runVariant reads the three texts through the shared readers and
// builds a single Assignment that feeds both the file and the printed lines, so the two agree. The
// file is written first: if that fails, nothing is printed to `out` and the result is 1.
QString variantFormat()
{
  return QStringLiteral(
    "\n\nOutput: ra_mm (the anode radius), rc_mm (the cathode radii of series 1 to 3), ua_V (the "
    "anode voltages of measurements 1 to 3) and key_fingerprint (what work files keep of the "
    "key), one \"name: value\" a line. Name and group count without regard to case, blanks and "
    "\"ё\"/\"е\".\n"
    "Exit codes: 0 done, 1 the work file could not be written, 2 bad arguments.");
}

} // namespace

void addVariantOptions(QCommandLineParser& p)
{
  // The summary has to be set before this call, since the format is added to the end of it.
  p.setApplicationDescription(p.applicationDescription() + variantFormat());
  addCourseKeyOption(p);
  p.addOption(valueOption("student", "The student's name.", "NAME"));
  p.addOption(valueOption("group", "The student's group.", "GROUP"));
  p.addOption(valueOption("work-file",
                          "Also writes a starting work file with the assignment (the student, the "
                          "variant, an empty table) to hand out.",
                          "FILE"));
}

int runVariant(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "variant", err);
  const auto key = readCourseKey(parser, reader);
  const auto name = readText(parser, reader, "student", "the student's name");
  const auto group = readText(parser, reader, "group", "the student's group");
  // An empty text comes with a failed reader, so this check guards the three dereferences below.
  if (reader.failed())
    return 2;

  // Name and group lose their outer blanks, while the key is passed exactly as typed.
  const Assignment assignment = assignmentFor(*key, { name->trimmed(), group->trimmed() });
  if (parser.isSet("work-file")) {
    const QString path = parser.value("work-file");
    WorkState start;
    start.student = assignment.student;
    start.assignment = assignment;
    // Opening it sets the controls to the variant, as "Задание..." does.
    start.positions.insert(QStringLiteral("C_BARRA"), assignment.variant.ra);
    // There is one starting position for the cathode radius, so the first of the variant's radii
    // is used.
    start.positions.insert(QStringLiteral("C_BARRK"), assignment.variant.rc[0]);
    // The returned optional holds the reason for a failure; empty means the file was written.
    if (const auto failure = writeFileSafely(path, workFileBytes(start))) {
      err << toolName << " variant: cannot write the work file " << quotedForMessage(path) << ": "
          << escapedControls(*failure) << Qt::endl;
      return 1;
    }
  }
  out << "ra_mm: " << raText(assignment.variant) << '\n'
      << "rc_mm: " << rcText(assignment.variant) << '\n'
      << "ua_V: " << uaText(assignment.variant) << '\n'
      << "key_fingerprint: " << assignment.keyFingerprint << '\n';
  out.flush();
  return 0;
}
