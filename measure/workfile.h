// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// A student's work as a file (suffix .magnetron): JSON with a format name and version, every value
// cell's text exactly as typed, the positions of the track bars and the states of the check boxes
// by their object names, and whether the chart was built.
struct WorkState
{
  TableCells cells;
  QMap<QString, int> positions;
  QMap<QString, bool> switches;
  bool chartBuilt = false;
  friend bool operator==(const WorkState&, const WorkState&) = default;
};

inline constexpr int workFormatVersion = 1;
inline constexpr char workFileSuffix[] = "magnetron";

QByteArray workFileBytes(const WorkState& state);

// The state a file holds, or nothing with the reason in `error`: not JSON, not a work file, a newer
// format than this program reads, or a cell that is not a value cell.
std::optional<WorkState> readWorkFile(const QByteArray& bytes, QString* error);

// Whether the table holds any value: an empty table is nothing to save or to restore.
bool hasValues(const TableCells& cells);
