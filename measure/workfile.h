// SPDX-License-Identifier: MIT
#pragma once

#include "measure/student.h"
#include "measure/table.h"
#include "measure/variant.h"

#include <QByteArray>
#include <QLocale>
#include <QMap>
#include <QString>

#include <optional>

// A student's work as a file (suffix .magnetron): JSON with a format name and version, every value
// cell, the positions of the track bars and the states of the check boxes by their object names,
// whether the chart was built, the student's name and group and, when the teacher gave one, the
// student's variant with the course key's fingerprint. The same file opens in every
// locale: a cell holding a number is stored in one portable spelling ("1.49", the digits as typed)
// and shown in the reader's locale; a cell that is not a number keeps its text as typed.
struct WorkState
{
  TableCells cells; // in the locale the state was read or is written in
  QMap<QString, int> positions;
  QMap<QString, bool> switches;
  bool chartBuilt = false;
  Student student;
  std::optional<Assignment> assignment;
  friend bool operator==(const WorkState&, const WorkState&) = default;
};

// The newest format read. A file with an assignment is written in it; one without, in the one
// before, which programs that know nothing of assignments still open. Such a program refuses a
// file with an assignment rather than dropping it on the next save.
inline constexpr int workFormatVersion = 3;
inline constexpr int freeWorkFormatVersion = 2;
inline constexpr char workFileSuffix[] = "magnetron";
// Far above any real work file (a few kilobytes): what is larger is not one, and is not read.
inline constexpr qint64 workFileSizeLimit = 4 * 1024 * 1024;

QByteArray workFileBytes(const WorkState& state, const QLocale& locale = QLocale());

// The state a file holds, its numbers in `locale`, or nothing with the reason in `error` on one
// line: not JSON, not a work file, a newer format than this program reads, or a field of the wrong
// type (named in the reason). Files of the first format, whose cells hold numbers as they were
// typed in some locale, read with either decimal separator.
std::optional<WorkState> readWorkFile(const QByteArray& bytes,
                                      QString* error,
                                      const QLocale& locale = QLocale());

// The bytes of the file at `path`, or nothing with the reason: only a regular file under the size
// limit is read, so a device or a pipe never blocks or floods the program.
std::optional<QByteArray> readWorkFileBytes(const QString& path, QString* error);

// Whether the table holds any value.
bool hasValues(const TableCells& cells);

// Whether a state holds the student's own work: values in the table, or the variant the teacher
// gave, which the student would otherwise have to ask for again. Anything less is nothing to keep
// or to offer back.
bool holdsWork(const WorkState& state);
