// SPDX-License-Identifier: MIT
#pragma once

#include "model/cutofffit.h"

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
  std::vector<qsizetype> lines; // each point's line in the file, from 1
};

inline constexpr int cutoffCsvMinimumPoints = 5;

// Where and why a file is no curve, for the window to say in its own language.
struct CutoffCsvProblem
{
  enum Kind
  {
    Unreadable,   // `text`: the system's reason
    Ambiguous,    // a "," that could part the fields or be a decimal point
    FieldCount,   // `count` fields instead of 2
    NotANumber,   // `text`: the field as written
    Negative,     // the coil's current or B below 0; `text`: the value
    TooFewPoints, // `count` points
    NotUtf8,      // `text`: what it looks like instead
    // The points are read but make no cut-off curve:
    NoCurrent,   // 0 throughout
    Reversed,    // mostly below 0
    Rising,      // growing with B, no plateau before it falls
    NoFall,      // not below half of its plateau
    BeyondRange, // `line`'s first field, `text` as written, gives a B far beyond the program's
    // The fall lies a thousand times above (`count` 1000) or below (-1000) where the tube and
    // coil put it: at `value` in the file's unit against `expected`; `text` the likely unit.
    UnitOff
  };
  Kind kind = Unreadable;
  qsizetype line = 0;
  int field = 0;
  qsizetype count = 0;
  QString text;
  double value = 0;
  double expected = 0;
};

// One line in English, as the console tool prints it: "line 7, field 2: 'x' is not a number".
QString describe(const CutoffCsvProblem& problem);

// The points, or empty with `problem` saying where and why.
std::optional<CutoffCsv> parseCutoffCsv(const QByteArray& text, CutoffCsvProblem* problem);
// A measured curve is a few kilobytes; anything far larger is not one.
inline constexpr qint64 cutoffCsvSizeLimit = 1024 * 1024;
std::optional<CutoffCsv> readCutoffCsv(const QString& path, CutoffCsvProblem* problem);

// Whether a file holds a cut-off curve, before its Ua and the unit of its first column are
// known: readable, and falling from a plateau below half of it; `problem` says why not.
bool isCutoffCurveFile(const QString& path, CutoffCsvProblem* problem);

// The first column in tesla beyond which a value is no measurement: ten times the sweep's range.
inline constexpr double measuredInductionLimit = 10 * cutoffInductionLimit;

// A measured curve from a file, as the fit takes it: the points read, the first column the
// coil's current (A, `teslaPerAmpere` the coil's constant) or B (mT), and the current divided by
// its plateau. Empty with `problem` when the file is no curve, or its fall lies a thousand times
// off where the formula puts it for `apparatus` (Ua, Ra, Rc).
std::optional<MeasuredCutoff> readMeasuredCutoff(const QString& path,
                                                 const DiodeParameters& apparatus,
                                                 bool alongCurrent,
                                                 double teslaPerAmpere,
                                                 CutoffCsvProblem* problem);
