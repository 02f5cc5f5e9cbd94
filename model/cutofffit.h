// SPDX-License-Identifier: MIT
#pragma once

#include "model/cutoff.h"
#include "model/measuredcutoff.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Fitting the real tube to a bench's measured cut-off curves: the cathode's offset, its change
// along the anode and the temperature, for the tube's given radii, anode and coil, with e/m as
// the scale of B that the curves share.

struct CutoffFitSettings
{
  double Ra = 0.004; // m
  double Rc = 1e-4;  // m
  RealTube tube;     // the coil and the anode; the offsets are what is fitted
  int electrons = 800;
  std::uint64_t seed = 1;
  int threads = 2;
};

struct CutoffFitCurve
{
  CutoffReadOff measured;        // Bcr read off the measured points
  std::vector<double> induction; // T, the fitted curve on an even grid
  std::vector<double> fraction;
  double rmsOfB0 = 0; // the points' rms distance along B from the fitted curve, / B0
};

// A fitted parameter that can end at a bound the tube puts on it.
enum class FitParameter
{
  Offset,      // the cathode's offset at an anode end, at half of Ra − Rc
  Temperature, // at 300 or 3000 K
  Scale        // the scale of B, and so e/m, at 0.5 or 2
};

// Whether the fit found a tube that makes the measured curves: none of these may be so.
struct FitVerdict
{
  double scatterOfB0 = 0; // the points' own scatter along B, / B0, from their readings' noise
  bool misfit = false;    // the points lie far farther from the curve than their scatter
  std::vector<FitParameter> atBounds;
  int beyondRange = 0; // points at a B beyond the sweep's range, which the model does not reach
  bool good() const { return !misfit && atBounds.empty() && beyondRange == 0; }
};

// A fitted value's standard uncertainty, from the curvature of the misfit about its minimum;
// not determined when the value ± it reaches a bound of the tube or the curvature gives none.
struct FittedError
{
  double error = 0;
  bool determined = false;
};

struct CutoffFitResult
{
  double eccentricity = 0; // m
  double tilt = 0;         // m
  double temperature = 0;  // K
  double scale = 1;        // the measured B over the model's
  double chargeOverMass = 0;
  double rmsOfB0 = 0; // over all curves
  std::vector<CutoffFitCurve> curves;
  // e/m by each read-off of the measured points: steepest, tangent, half, quarter (0: none).
  double byCriterion[4] = {};
  FitVerdict verdict;
  FittedError eccentricityError;      // m
  FittedError tiltError;              // m
  FittedError temperatureError;       // K
  FittedError fitChargeOverMassError; // C/kg, the fit's own
  // The anode's length is assumed, not fitted: half the change of em_fit for it 25 % shorter
  // and longer (C/kg), and the two together, which is em_fit's uncertainty.
  double anodeLengthChargeOverMassError = 0;
  double chargeOverMassError = 0;
};

// How far the anode's assumed length is taken to be off, as a share of it.
inline constexpr double assumedAnodeLengthSpread = 0.25;

// Least squares over the points' distances along B from the model's curves (ones on the plateau
// or the tail, across it), the parameters bounded to a tube that is one: an offset of at most
// half of Ra − Rc at the anode's ends, 300 to 3000 K, and a scale of B from 0.5 to 2. Empty
// when cancelled. Throws CutoffError for a tube the model refuses, std::invalid_argument for
// curves that are none (see normalisedCutoff) or lie beyond the program's range of B.
std::optional<CutoffFitResult> fitCutoff(const std::vector<MeasuredCutoff>& curves,
                                         const CutoffFitSettings& settings,
                                         const std::atomic<bool>* cancel = nullptr,
                                         const std::function<void(int, int)>& progress = {});
