// SPDX-License-Identifier: MIT
#include "measure/roster.h"

#include "measure/safewrite.h"
#include "measure/variant.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace {

// Reads a class list from a text file and finds students in it. readRoster() first rules out
// unsuitable files, then turns each filled line into an entry with the help of unquoted(),
// skipping a header in the first one. One malformed line refuses the entire file, so the caller
// gets a full list or an error text. Entries keep the file's spelling; only comparisons use the
// normalised form.
struct RosterText
{
  Q_DECLARE_TR_FUNCTIONS(Roster)
};

// Far above any class list; what is larger is not one.
constexpr qint64 rosterSizeLimit = 1024 * 1024;

// A field as a spreadsheet writes it: quotes around it, doubled inside.
QString unquoted(const QString& field)
{
  const QString trimmed = field.trimmed();
  // The length test keeps a lone quote from counting as both the opening and the closing one. "a
  // ""b""" gives a "b".
  if (trimmed.size() >= 2 && trimmed.front() == u'"' && trimmed.back() == u'"')
    return trimmed.mid(1, trimmed.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return trimmed;
}

bool isHeader(const QStringList& fields)
{
  static const QStringList names = { QStringLiteral("name"),
                                     QStringLiteral("group"),
                                     QStringLiteral("id") };
  // Only the fields present are compared, so name;group is a header as well as name;group;id.
  for (qsizetype i = 0; i < fields.size(); ++i)
    if (unquoted(fields[i]).compare(names.value(i), Qt::CaseInsensitive) != 0)
      return false;
  return true;
}

} // namespace

std::optional<Roster> readRoster(const QString& path, QString* error)
{
  // Writes to `error` without testing it, so the caller must pass a valid pointer.
  const auto refuse = [&](const QString& reason) {
    *error = RosterText::tr("не удаётся прочитать список группы %1: %2")
               .arg(quotedForMessage(path), reason);
    return std::nullopt;
  };
  const QFileInfo info(path);
  if (!info.exists())
    return refuse(RosterText::tr("файла нет"));
  if (!info.isFile())
    return refuse(RosterText::tr("это не обычный файл"));
  if (info.size() > rosterSizeLimit)
    return refuse(
      RosterText::tr("файл слишком велик для списка группы (%1 байт)").arg(info.size()));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return refuse(file.errorString());
  // The read is bounded as well, in case the file has grown since its size was taken.
  QByteArray bytes = file.read(rosterSizeLimit + 1);
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  const QString text = QString::fromUtf8(bytes);
  // Decoding replaces invalid bytes with U+FFFD, so encoding the text again no longer gives the
  // same bytes.
  if (text.toUtf8() != bytes)
    return refuse(RosterText::tr("это не текст в кодировке UTF-8"));

  Roster students;
  bool first = true;
  const QStringList lines = text.split(QLatin1Char('\n'));
  // Blank lines are counted too, so the number in the message is the line's number in the file.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = QString(lines[i]).remove(QLatin1Char('\r'));
    if (line.trimmed().isEmpty())
      continue;
    // Chosen for each line, with ";" preferred: a comma in a line that has a ";" stays part of its
    // field.
    const QChar separator = line.contains(QLatin1Char(';')) ? u';' : u',';
    const QStringList fields = line.split(separator);
    // The first filled line uses up the flag whether or not it is a header; a header further down
    // is read as a student.
    const bool wasFirst = std::exchange(first, false);
    if (wasFirst && fields.size() >= 2 && fields.size() <= 3 && isHeader(fields))
      continue;
    const QString name = unquoted(fields.value(0));
    if (fields.size() < 2 || fields.size() > 3 || name.isEmpty())
      return refuse(RosterText::tr("строка %1 не вида «фамилия имя;группа» или "
                                   "«фамилия имя;группа;код»")
                      .arg(i + 1));
    // With two fields value(2) is an empty string, so the entry simply has an empty id.
    students.push_back({ { name, unquoted(fields.value(1)) }, unquoted(fields.value(2)) });
  }
  if (students.empty())
    return refuse(RosterText::tr("в нём нет ни одного студента"));
  return students;
}

QString studentText(const Student& student)
{
  return student.group.isEmpty() ? student.name
                                 : QStringLiteral("%1 (%2)").arg(student.name, student.group);
}

bool sameStudent(const Student& a, const Student& b)
{
  return normalisedIdentity(a.name) == normalisedIdentity(b.name) &&
         normalisedIdentity(a.group) == normalisedIdentity(b.group);
}

// The first match wins when a student is listed twice. The pointer leads into `roster` and is
// valid only while that list lives unchanged.
const RosterEntry* findInRoster(const Roster& roster, const Student& student)
{
  for (const RosterEntry& entry : roster)
    if (sameStudent(entry.student, student))
      return &entry;
  return nullptr;
}
