// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// A measured cut-off curve as a bench's records give it: one point a line, the coil's current
// (A) or the field (mT) first, the anode current in any unit second. Fields are separated by
// ";", a tab, spaces or a single ","; the decimal point is "." or "," (then not the separator).
// One header line may come first; empty lines and lines starting with "#" are skipped.
struct CutoffCsv
{
  std::vector<double> first;   // the coil's current or the field, as written
  std::vector<double> current; // the anode current, as written
};

inline constexpr int cutoffCsvMinimumPoints = 5;

// The points, or empty with `error` saying where and why in one line: "line 7, field 2: 'x' is
// not a number".
std::optional<CutoffCsv> parseCutoffCsv(const QByteArray& text, QString* error);
// The file read and parsed; `error` names the file's own failure to open as well.
std::optional<CutoffCsv> readCutoffCsv(const QString& path, QString* error);
