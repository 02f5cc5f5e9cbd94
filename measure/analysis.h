// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>
#include <vector>

// e/m from the measurements: Ua = e/m · Bкр² · (Ra² − Rc²)² / (8 Ra²), so the slope s of Ua
// against Bкр², fitted through the origin, gives e/m = 8 Ra² s / (Ra² − Rc²)². All values here
// are in SI units: tesla, volts, metres, C/kg.

// The textbook value the results are compared with, C/kg.
inline constexpr double referenceChargeOverMass = 1.75882e11;

// Least-squares slope of y = s·x, the line forced through the origin.
struct OriginFit
{
  double slope = 0.0;
  // Standard error of the slope, sqrt(Σ(y − s x)² / (n − 1) / Σx²); it needs two points.
  std::optional<double> slopeError;
};

// Nothing when x and y differ in length, are empty or all x are zero.
std::optional<OriginFit> fitThroughOrigin(std::span<const double> x, std::span<const double> y);

// One critical induction with its anode voltage.
struct Measurement
{
  double b = 0.0;  // T
  double ua = 0.0; // V
};

// (Ra² − Rc²)² / (8 Ra²), m²: Ua = e/m · Bкр² · this.
double diodeFactor(double ra, double rc);

// The fit of one series and the e/m it gives.
struct SeriesFit
{
  int series = 0;  // 1..3 in the table; the console tool counts its Rc values from 1
  double ra = 0.0; // m
  double rc = 0.0; // m
  std::vector<Measurement> points;
  OriginFit fit; // Ua against Bкр², V/T²
  double chargeOverMass = 0.0;
  // Carried over from the slope alone: e/m is the slope times a factor of Ra and Rc, which the
  // controls set exactly, so σ(e/m) = σ(s) · 8 Ra² / (Ra² − Rc²)².
  std::optional<double> chargeOverMassError;
  // (e/m − reference) / reference.
  double deviation = 0.0;

  // Bкр² · (Ra² − Rc²)² / (8 Ra²) of a point, T²·m²: against it Ua lies on a line of slope e/m
  // whatever Rc, so every series can share one plot.
  double reducedX(const Measurement& point) const;
};

// Fits Ua against Bкр² for one Ra and Rc. The text says why not when e/m cannot be had: Ra not
// above zero, Rc not in [0, Ra), every B zero, or values so large that a result overflows.
std::variant<SeriesFit, QString> fitSeries(int series,
                                           double ra,
                                           double rc,
                                           std::vector<Measurement> points);

// The mean of several series' e/m.
struct ChargeOverMassMean
{
  double value = 0.0;
  // Weighted: 1/sqrt(Σ 1/σᵢ²). Plain: the sample standard deviation over sqrt(n); for a single
  // series its own error, nothing when it has none.
  std::optional<double> error;
  // False when some series has no error or an error of zero (exact data; below a billionth of
  // the value counts as zero): its weight would be infinite, so the mean is a plain one instead.
  bool weighted = false;
  double deviation = 0.0; // relative to the reference
  int count = 0;
};

// The mean weighted by 1/σ²; nothing without fits.
std::optional<ChargeOverMassMean> meanChargeOverMass(std::span<const SeriesFit> fits);

// A series left out for empty cells.
struct SkippedSeries
{
  int series = 0;
  QString reason; // names the series and its empty cells
};

struct TableAnalysis
{
  std::vector<SeriesFit> fits; // complete, readable series in table order
  std::vector<SkippedSeries> skipped;
  // Texts that are not numbers, each naming its cell, and series whose values give no e/m.
  QStringList problems;
  std::optional<ChargeOverMassMean> mean;
};

// Reads the table with the locale's decimal separator, as the chart does (B in mT, Ua in V, Rc
// and Ra in mm), and fits every series whose six value cells, Rc and Ra all hold numbers. Every
// non-empty cell is checked, so a bad text is reported even in a series that is not complete.
TableAnalysis analyseTable(const MeasurementTable& table, const QLocale& locale);

// "(1,7588 ± 0,0012)·10¹¹": the value and its error in the locale, the error to two significant
// digits, a power of ten when the value needs one. Without an error: "1,7588·10¹¹".
QString formatWithError(double value, std::optional<double> error, const QLocale& locale);
