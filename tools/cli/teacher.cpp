// SPDX-License-Identifier: MIT
#include "tools/cli/teacher.h"

#include "tools/cli/options.h"

#include "measure/safewrite.h"
#include "model/controlgrid.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Far above any class list; what is larger is not one.
constexpr qint64 rosterSizeLimit = 1024 * 1024;

// A field as a spreadsheet writes it: quotes around it, doubled inside.
QString unquoted(const QString& field)
{
  const QString trimmed = field.trimmed();
  if (trimmed.size() >= 2 && trimmed.front() == u'"' && trimmed.back() == u'"')
    return trimmed.mid(1, trimmed.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return trimmed;
}

} // namespace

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
  return QString::number(v, 'g', 6);
}

QString raText(const Variant& variant)
{
  return millimetres(raMillimetres(variant));
}

QString rcText(const Variant& variant)
{
  QStringList radii;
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

QString studentText(const Student& student)
{
  return student.group.isEmpty() ? student.name
                                 : QStringLiteral("%1 (%2)").arg(student.name, student.group);
}

std::optional<std::vector<Student>> readRoster(const QString& path, QString* error)
{
  const auto refuse = [&](const QString& reason) {
    *error = QStringLiteral("cannot read the roster %1: %2").arg(quotedForMessage(path), reason);
    return std::nullopt;
  };
  const QFileInfo info(path);
  if (!info.exists())
    return refuse(QStringLiteral("no such file"));
  if (!info.isFile())
    return refuse(QStringLiteral("not a regular file"));
  if (info.size() > rosterSizeLimit)
    return refuse(QStringLiteral("too large for a class list (%1 bytes)").arg(info.size()));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return refuse(file.errorString());
  QByteArray bytes = file.read(rosterSizeLimit + 1);
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  const QString text = QString::fromUtf8(bytes);
  if (text.toUtf8() != bytes)
    return refuse(QStringLiteral("not UTF-8 text"));

  std::vector<Student> students;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = QString(lines[i]).remove(QLatin1Char('\r'));
    if (line.trimmed().isEmpty())
      continue;
    const QChar separator = line.contains(QLatin1Char(';')) ? u';' : u',';
    const QStringList fields = line.split(separator);
    const QString name = unquoted(fields.value(0));
    const QString group = unquoted(fields.value(1));
    if (students.empty() && name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0 &&
        group.compare(QLatin1String("group"), Qt::CaseInsensitive) == 0)
      continue;
    if (fields.size() != 2 || name.isEmpty())
      return refuse(QStringLiteral("line %1 is not \"name;group\"").arg(i + 1));
    students.push_back({ name, group });
  }
  if (students.empty())
    return refuse(QStringLiteral("no students in it"));
  return students;
}
