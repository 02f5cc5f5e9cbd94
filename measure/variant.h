// SPDX-License-Identifier: MIT
#pragma once

#include "measure/student.h"
#include "measure/table.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// A student's own apparatus for a class: the teacher picks a course key, and the key with the
// student's name and group gives the same variant wherever it is worked out (the program's
// "Задание...", the console tool's variant, key and check), so numbers copied from another
// student show.

// Positions on the controls' grid (model/controlgrid.h), so that the controls can be set to them.
struct Variant
{
  int ra = 0;                 // grid::anodeRadius
  std::array<int, 3> rc = {}; // grid::cathodeRadius, series 1..3, rising
  std::array<int, 3> ua = {}; // grid::anodeVoltage, measurements 1..3, rising
  friend bool operator==(const Variant&, const Variant&) = default;
};

// A variant handed to one student: who, which key (by its fingerprint only: the key stays with
// the teacher) and the variant itself.
struct Assignment
{
  Student student;
  QString keyFingerprint;
  Variant variant;
  friend bool operator==(const Assignment&, const Assignment&) = default;
};

// A name or group as it counts for the variant: case, runs of blanks and "ё" against "е" make no
// difference, nor do composed against decomposed letters.
QString normalisedIdentity(const QString& text);

// A key typed with a blank at either end is the same key.
QString normalisedCourseKey(const QString& courseKey);

// Eight hexadecimal digits that tell keys apart without giving the key away.
QString keyFingerprint(const QString& courseKey);
bool isKeyFingerprint(const QString& text);

// The student's variant under the key: an HMAC-SHA256 of the normalised name and group seeds a
// generator that draws Ra, then three Rc and three Ua, until every Bкр lies well inside the range
// of B and the three Rc give slopes Ua/Bкр² at least 15 % apart.
Variant variantFor(const QString& courseKey, const Student& student);
Assignment assignmentFor(const QString& courseKey, const Student& student);

// Whether a variant (one read from a file) is one the controls can be set to: every position on
// its grid, Rc below Ra, and neither Rc nor Ua twice.
bool isPossibleVariant(const Variant& variant);

// The shown values: mm and V.
double raMillimetres(const Variant& variant);
double rcMillimetres(const Variant& variant, int series); // series 1..3
double uaVolts(const Variant& variant, int measurement);  // measurement 1..3

// The model's Bкр, tesla, for series n, measurement k, found as the console tool's bcrit finds
// it; nothing when the electron still reaches the anode at the largest B.
std::optional<double> variantCriticalInduction(const Variant& variant, int series, int measurement);

// Bкр of the nine cells, series first; found once per variant.
using VariantInductions = std::array<std::optional<double>, 9>;
VariantInductions variantCriticalInductions(const Variant& variant);
inline int variantCell(int series, int measurement)
{
  return 3 * (series - 1) + (measurement - 1);
}

// What the variant asks for in the table, as the parameter edits show the values in `locale`: Ra
// in its cell, each series' Rc in its cell, each measurement's Ua in the Ua cells of every series.
TableCells assignedCells(const Variant& variant, const QLocale& locale = QLocale());
