// SPDX-License-Identifier: MIT
#include "tools/cli/teacher.h"

#include "tools/cli/options.h"

#include "measure/safewrite.h"
#include "model/controlgrid.h"

#include <QStringList>

// Declares and reads the text options of the teacher's commands and formats a variant's values for
// printing. readCourseKey goes through readText, which reports a missing option to the
// OptionReader and does nothing once that reader has failed, so later reads add no further
// messages. raText, rcText and uaText format through millimetres and volts, which fix the
// notation.
void addCourseKeyOption(QCommandLineParser& parser)
{
  parser.addOption(valueOption(
    "course-key",
    "The course key: a text of the teacher's own that, with each student's name and group, gives "
    "the student's variant. Keep it secret; work files hold only its fingerprint.",
    "KEY"));
}

std::optional<QString> readText(QCommandLineParser& parser,
                                OptionReader& reader,
                                const QString& name,
                                const QString& what)
{
  if (reader.failed())
    return std::nullopt;
  if (!parser.isSet(name) || parser.value(name).trimmed().isEmpty()) {
    reader.fail(QStringLiteral("missing --%1 (%2)").arg(name, what));
    return std::nullopt;
  }
  // Blanks at the ends are kept; runVariant trims the name and group itself.
  return parser.value(name);
}

std::optional<QString> readCourseKey(QCommandLineParser& parser, OptionReader& reader)
{
  return readText(parser, reader, QStringLiteral("course-key"), QStringLiteral("the course key"));
}

QString millimetres(double mm)
{
  return QString::number(mm, 'f', 1);
}

QString volts(double v)
{
  // The 'g' format drops trailing zeros: 4.0 gives "4" and 9.5 gives "9.5".
  return QString::number(v, 'g', 6);
}

QString raText(const Variant& variant)
{
  return millimetres(raMillimetres(variant));
}

QString rcText(const Variant& variant)
{
  QStringList radii;
  // Series are numbered from 1 here, not from 0.
  for (int n = 1; n <= 3; ++n)
    radii << millimetres(rcMillimetres(variant, n));
  return radii.join(',');
}

QString uaText(const Variant& variant)
{
  QStringList voltages;
  for (int k = 1; k <= 3; ++k)
    voltages << volts(uaVolts(variant, k));
  return voltages.join(',');
}
