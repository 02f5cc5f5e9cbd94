// SPDX-License-Identifier: MIT
#include "tools/cli/commands.h"
#include "tools/cli/options.h"
#include "tools/cli/teacher.h"

#include "measure/handinsummary.h"
#include "measure/safewrite.h"

#include <QLocale>
#include <QStringList>

#include <map>
#include <tuple>

namespace {

// Prints a class's answer key as CSV: for each student on the roster, the variant drawn from the
// course key and the model's critical induction for its nine measurements. runKey reads the key
// and the roster, builds the whole CSV in memory, and then writes it to a file or to stdout. While
// building, it groups the students by variant and keeps the inductions already computed, both in
// maps that use ordered() as the key. Notes on shared variants and the final tally go to stderr,
// so stdout carries nothing but CSV.
QString keyFormat()
{
  return QStringLiteral(
    "\n\nOutput: CSV for a spreadsheet, \";\" between fields, the decimal point of the "
    "system's language (\",\" in Russian, so that a spreadsheet there reads numbers), the "
    "header name;group;series;measurement;ra_mm;rc_mm;ua_V;bcrit_mT and one row per student, "
    "series and measurement; bcrit_mT is the model's, as bcrit prints it (\"none\" if the electron "
    "reaches the anode up to 10 mT). A name a spreadsheet would take for a formula starts with "
    "\"'\". On stderr: the students who share a variant, or that all differ.\n"
    "Exit codes: 0 done, 1 the output file could not be written, 2 bad arguments or roster.");
}

// Gives a Variant the ordering a std::map key needs. The tuple holds copies, so a key outlives the
// Variant it was made from, and two variants are one exactly when ra, rc and ua all agree.
auto ordered(const Variant& v)
{
  return std::tuple(v.ra, v.rc, v.ua);
}

} // namespace

void addKeyOptions(QCommandLineParser& p)
{
  p.setApplicationDescription(p.applicationDescription() + keyFormat());
  addCourseKeyOption(p);
  p.addOption(valueOption(
    "roster",
    "The class: one student a line, name;group (or name,group), UTF-8; a third field, the "
    "student's id in the gradebook, may follow and is left out here.",
    "FILE"));
  p.addOption(valueOption("output",
                          "Writes the CSV to this file instead, with the byte-order mark that "
                          "tells spreadsheets it is UTF-8.",
                          "FILE"));
}

int runKey(QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
  OptionReader reader(parser, "key", err);
  const auto key = readCourseKey(parser, reader);
  const auto rosterPath = readText(parser, reader, "roster", "the class list, name;group a line");
  // Both readings are checked together here; key and rosterPath are dereferenced below.
  if (reader.failed())
    return 2;
  QString error;
  const auto roster = readRoster(*rosterPath, &error);
  if (!roster) {
    reader.fail(error);
    return 2;
  }

  QString csv = teacherCsvRow(
    { "name", "group", "series", "measurement", "ra_mm", "rc_mm", "ua_V", "bcrit_mT" });
  std::map<decltype(ordered(Variant{})), std::vector<Student>> byVariant;
  std::map<decltype(ordered(Variant{})), VariantInductions> inductions;
  for (const RosterEntry& entry : *roster) {
    const Student& student = entry.student;
    const Variant v = variantFor(*key, student);
    byVariant[ordered(v)].push_back(student);
    // The inductions depend on the variant alone, so they are computed once for each: 30 students
    // with 29 different variants take 29 computations.
    auto found = inductions.find(ordered(v));
    if (found == inductions.end())
      found = inductions.emplace(ordered(v), variantCriticalInductions(v)).first;
    // n is the series and picks the cathode radius, k is the measurement and picks the voltage, so
    // a student gets 3 x 3 = 9 rows.
    for (int n = 1; n <= 3; ++n)
      for (int k = 1; k <= 3; ++k) {
        const auto& bcr = found->second[variantCell(n, k)];
        csv += teacherCsvRow(
          { student.name,
            student.group,
            QString::number(n),
            QString::number(k),
            teacherCsvNumber(raText(v)),
            teacherCsvNumber(millimetres(rcMillimetres(v, n))),
            teacherCsvNumber(volts(uaVolts(v, k))),
            bcr ? teacherCsvNumber(QString::number(*bcr * 1e3, 'f', 2)) : QStringLiteral("none") });
      }
  }

  if (parser.isSet("output")) {
    const QString path = parser.value("output");
    // A returned value means failure and carries its reason. The byte-order mark goes into the
    // file only; on stdout it would be stray bytes ahead of the header.
    if (const auto failure = writeFileSafely(path, "\xEF\xBB\xBF" + csv.toUtf8())) {
      err << toolName << " key: cannot write " << quotedForMessage(path) << ": "
          << escapedControls(*failure) << Qt::endl;
      return 1;
    }
  } else {
    out << csv;
    out.flush();
  }

  for (const auto& [variant, students] : byVariant) {
    if (students.size() < 2)
      continue;
    QStringList names;
    for (const Student& s : students)
      names << studentText(s);
    // The same student listed twice gets the same variant, and that is no collision.
    err << toolName << " key: one variant for " << escapedControls(names.join(QStringLiteral(", ")))
        << Qt::endl;
  }
  // Equal numbers mean that no two entries share a variant; 30 students with 29 variants mean that
  // two do.
  err << toolName << " key: " << roster->size() << " students, " << byVariant.size()
      << " different variants" << Qt::endl;
  return 0;
}
