// SPDX-License-Identifier: MIT
#pragma once

#include "model/criticalfield.h"
#include "model/emission.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The cut-off characteristic: the anode current of a thermally emitting cathode against B.
// Electrons leave the hot cathode with thermal velocities, so the current falls over a range of
// B instead of dropping like a step at the critical induction.

// Long enough for any first flight within the controls' ranges; an electron still under way
// after it is counted as not reaching the anode.
inline constexpr long maxFlightSteps = 200'000;

// Follows an emitted electron at induction B (tesla) until it gets beyond Ra or turns back at
// its farthest point.
Flight flyEmitted(const DiodeParameters& apparatus,
                  double B,
                  const EmittedElectron& electron,
                  long maxSteps = maxFlightSteps);

// Default upper end of a sweep: 1.6 × the formula's Bcr, at most the largest B of the controls.
double defaultSweepMaximum(const DiodeParameters& apparatus);

struct CutoffSettings
{
  DiodeParameters apparatus{ 1.13, 0.006, 0.003 };
  double temperature = 1000; // K
  int electrons = 400;
  int points = 81; // B values from 0 to the maximum, both included
  std::uint64_t seed = 1;
  std::optional<double> maxInduction; // T; the default maximum when empty
};

// Bcr read off a curve, and the formula's value to compare with; tesla.
struct CutoffReadOff
{
  std::optional<double> steepest; // where −dIa/dB is largest
  std::optional<double> tangent;  // where the tangent there meets Ia/I0 = 1
  double formula = 0;
  // The tangent's point and slope, for drawing it: Ia/I0 at `steepest` and −dIa/dB (1/T).
  double steepestFraction = 0;
  double steepestSlope = 0;
};

// Reads Bcr off Ia/I0 at evenly spaced inductions. The derivative comes from the curve smoothed
// by a 1-2-1 kernel, by central differences; its peak is placed between the grid points by a
// parabola through the largest value and its neighbours. No read-off when the curve does not
// fall below one half, or falls fastest at an end of the range: the steepest point may then lie
// beyond it.
CutoffReadOff readOffCritical(const std::vector<double>& induction,
                              const std::vector<double>& fraction,
                              double formula);

struct CutoffCurve
{
  std::vector<double> induction; // T
  std::vector<double> fraction;  // Ia/I0
  CutoffReadOff readOff;
};

// One sweep of Ia/I0 over B. Every B value sees the same emitted electrons, so the curve falls
// steadily and the result does not depend on the order in which the points are computed.
class CutoffSweep
{
public:
  // Throws std::invalid_argument unless Ra > Rc > 0, Ua > 0, the temperature lies in its range,
  // there is at least one electron, at least 5 points and a maximum above 0.
  explicit CutoffSweep(const CutoffSettings& settings);

  int pointCount() const { return m_settings.points; }
  double induction(int index) const;
  double maxInduction() const { return m_maxInduction; }

  // Ia/I0 at one point. Safe to call for different points from several threads at once.
  // Empty when `cancel` became true before the point was done.
  std::optional<double> fraction(int index, const std::atomic<bool>* cancel = nullptr) const;

  // The curve and its read-off from the fractions of all points in order.
  CutoffCurve curve(std::vector<double> fractions) const;

  // All points one after another on the calling thread; progress(done, total) after each.
  // Empty when cancelled.
  std::optional<CutoffCurve> run(const std::function<void(int, int)>& progress = {},
                                 const std::atomic<bool>* cancel = nullptr) const;

private:
  CutoffSettings m_settings;
  double m_maxInduction = 0;
  double m_formula = 0;
  std::vector<EmittedElectron> m_population;
};
