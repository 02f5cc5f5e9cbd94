// SPDX-License-Identifier: MIT
#pragma once

#include "measure/table.h"
#include "model/controlgrid.h"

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

// The reference is judged against e/m ± k·uc, the expanded uncertainty with this k.
inline constexpr double coverageFactor = 2.0;

// How finely each quantity is read: one step of its control, SI units.
struct ReadingSteps
{
  double b = grid::induction.step;      // T
  double ua = grid::anodeVoltage.step;  // V
  double ra = grid::anodeRadius.step;   // m
  double rc = grid::cathodeRadius.step; // m
};

// The standard uncertainty of a value read on a grid of `step`: step / √12.
double readingUncertainty(double step);

// "Bкр 0,01 мТл, Ua 0,01 В, Ra 0,1 мм, Rc 0,1 мм": the steps in the units the page shows.
QString stepsText(const ReadingSteps& steps, const QLocale& locale);

// The type-B standard uncertainty of one series' e/m, C/kg, by where it comes from.
struct ReadingError
{
  double points = 0.0; // the Bкр and Ua of every point, carried through the slope
  double rc = 0.0;
  // Signed, ∂(e/m)/∂Ra · u(Ra): one Ra serves the whole table, so a mean adds the series' shares
  // before squaring.
  double ra = 0.0;

  double total() const;
};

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
  // Type A, the scatter of the points about the line: σ(e/m) = σ(s) · 8 Ra² / (Ra² − Rc²)².
  std::optional<double> chargeOverMassError;
  // Type B, the resolution of the controls.
  ReadingError readingError;
  // (e/m − reference) / reference.
  double deviation = 0.0;

  // Bкр² · (Ra² − Rc²)² / (8 Ra²) of a point, T²·m²: against it Ua lies on a line of slope e/m
  // whatever Rc, so every series can share one plot.
  double reducedX(const Measurement& point) const;
  // √(uA² + uB²); uB alone when the fit has no error.
  double combinedError() const;
};

// Fits Ua against Bкр² for one Ra and Rc, each value read to one of `steps`. The text says why not
// when e/m cannot be had: Ra not above zero, Rc not in [0, Ra), every B zero, or values so large
// that a result overflows.
std::variant<SeriesFit, QString> fitSeries(int series,
                                           double ra,
                                           double rc,
                                           std::vector<Measurement> points,
                                           const ReadingSteps& steps = {});

// The mean of several series' e/m.
struct ChargeOverMassMean
{
  double value = 0.0;
  // Type A. Weighted: sqrt(Σ (wᵢ σᵢ)²) / Σ wᵢ with wᵢ = 1/ucᵢ². Plain: the sample standard
  // deviation over sqrt(n); for a single series its own error, nothing when it has none.
  std::optional<double> error;
  // Type B, the series' reading errors carried through the same weights.
  double readingError = 0.0;
  // False when some series has no scatter error or one of zero (exact data; below a billionth of
  // the value counts as zero): with nothing to judge its scatter by, the mean is a plain one.
  bool weighted = false;
  double deviation = 0.0; // relative to the reference
  int count = 0;

  // uc = √(uA² + uB²).
  double combinedError() const;
  // U = k·uc with k = coverageFactor.
  double expandedError() const { return coverageFactor * combinedError(); }
  // Whether the reference lies within value ± U.
  bool referenceWithin() const;
};

// The mean weighted by 1/uc², each series' combined uncertainty; nothing without fits.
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

// The reference with all its digits: "1,75882·10¹¹".
QString referenceText(const QLocale& locale);

// The slope of a series with its error in V/mT², the units of the chart: "2,1360 ± 0,0050".
QString slopeText(const SeriesFit& fit, const QLocale& locale);

// "0,0013·10¹¹": one part of `value`'s uncertainty to two significant digits, in the power of ten
// formatWithError gives `value`.
QString formatPart(double part, double value, const QLocale& locale);

// The parts of the mean's uncertainty in words, each with its value in C/kg: type A, type B, the
// combined and the expanded one.
QString uncertaintyText(const ChargeOverMassMean& mean, const QLocale& locale);

// Whether the reference lies within the mean ± U, in words, naming k and the coverage.
QString verdictText(const ChargeOverMassMean& mean, const QLocale& locale);
