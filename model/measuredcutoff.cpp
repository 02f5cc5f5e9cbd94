// SPDX-License-Identifier: MIT
#include "model/measuredcutoff.h"

#include <algorithm>
#include <cmath>

// Prepares bench readings for comparison with a computed cut-off curve. normalisedCutoff checks
// and sorts the raw points and divides them by their plateau; the resulting curve is what
// measuredReadingError and rmsDistanceAlongB work on, the first for the scatter of its readings,
// the second for its distance from a grid curve. seriesChargeOverMass stands apart and takes
// voltages with critical inductions already read off. The functions share no state.
std::optional<MeasuredCutoff> normalisedCutoff(double Ua,
                                               std::vector<double> induction,
                                               std::vector<double> current,
                                               MeasuredFault* fault)
{
  auto refuse = [fault](MeasuredFault why) -> std::optional<MeasuredCutoff> {
    if (fault)
      *fault = why;
    return std::nullopt;
  };
  if (fault)
    *fault = MeasuredFault::None;
  const std::size_t n = induction.size();
  if (n < 5 || current.size() != n)
    return refuse(MeasuredFault::TooFewPoints);
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(induction[i]) || !std::isfinite(current[i]) || induction[i] < 0)
      return refuse(MeasuredFault::NotFinite);
  // Sorting indices rather than values keeps each current with its induction; the stable sort
  // leaves readings at equal B in the order they were taken.
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return induction[a] < induction[b];
  });
  MeasuredCutoff curve;
  curve.Ua = Ua;
  for (std::size_t i : order) {
    curve.induction.push_back(induction[i]);
    curve.fraction.push_back(current[i]);
  }
  // Both iterators point into curve.fraction and are read until the checks end, so the division by
  // the plateau has to come last.
  const auto [lowest, largest] = std::minmax_element(curve.fraction.begin(), curve.fraction.end());
  if (*largest == 0 && *lowest == 0)
    return refuse(MeasuredFault::NoCurrent);
  // A tail read a little below zero is noise; a curve whose largest reading is negative is one
  // read with the leads the other way round.
  if (-*lowest > *largest)
    return refuse(MeasuredFault::Reversed);
  std::vector<double> plateau;
  // Stops at the first low reading, so a later one that climbs back above nine tenths does not
  // count. Currents 10, 9.8, 9.5, 6, 2 have the limit 9 and give the plateau 10, 9.8, 9.5, whose
  // median is 9.8.
  for (double f : curve.fraction) {
    if (f < 0.9 * *largest)
      break;
    plateau.push_back(f);
  }
  std::sort(plateau.begin(), plateau.end());
  const std::size_t m = plateau.size();
  curve.plateauReadings = static_cast<int>(m);
  // With m = 0 the first reading serves as the level: 8, 10, 7, 3, 1 stops at once, as 8 < 9, and
  // is divided by 8, so a share may exceed 1.
  const double level = m == 0       ? curve.fraction.front()
                       : m % 2 == 1 ? plateau[m / 2]
                                    : (plateau[m / 2 - 1] + plateau[m / 2]) / 2;
  // A first reading far below the largest is no plateau but the foot of a rise.
  if (m == 0 && !(level >= 0.5 * *largest))
    return refuse(MeasuredFault::Rising);
  // Without a fall below half the level, the order of the extremes names the fault: Rising if the
  // largest reading comes after the lowest, NoFall otherwise.
  if (!(*lowest < 0.5 * level)) {
    const auto at = [&](auto it) { return it - curve.fraction.begin(); };
    return refuse(at(largest) > at(lowest) ? MeasuredFault::Rising : MeasuredFault::NoFall);
  }
  // The level is above 0 here: the checks leave a positive largest reading, and the level is at
  // least half of it.
  for (double& f : curve.fraction)
    f /= level;
  return curve;
}

double measuredReadingError(const MeasuredCutoff& curve)
{
  const std::size_t n = curve.fraction.size();
  std::vector<double> off;
  // The end points have a neighbour on one side only and are left out.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double span = curve.induction[i + 1] - curve.induction[i - 1];
    // Three readings at the same B define no line.
    if (!(span > 0))
      continue;
    const double t = (curve.induction[i] - curve.induction[i - 1]) / span;
    const double line = curve.fraction[i - 1] + t * (curve.fraction[i + 1] - curve.fraction[i - 1]);
    off.push_back(std::abs(curve.fraction[i] - line));
  }
  // No usable triple of points, so a fixed error of 1 % of the plateau is assumed.
  if (off.empty())
    return 0.01;
  // Only the middle element is needed, so a partial sort does. A median deviation of 0.0165 gives
  // 0.0165 / 0.674 / 1.225, about 0.02.
  std::nth_element(
    off.begin(), off.begin() + static_cast<std::ptrdiff_t>(off.size() / 2), off.end());
  // The median absolute deviation of a normal variable is 0.674 σ; the line through two noisy
  // neighbours adds half again to the variance.
  const double sigma = off[off.size() / 2] / 0.674 / std::sqrt(1.5);
  // Readings printed to a few digits still carry their last digit's rounding.
  return std::max(sigma, 0.003);
}

double seriesChargeOverMass(double Ra,
                            double Rc,
                            const std::vector<double>& voltages,
                            const std::vector<double>& criticalInductions)
{
  // Least squares for Ua = k·Bcr² without a constant term: k = Σ(Ua·x) / Σx² with x = Bcr².
  double product = 0;
  double square = 0;
  // Values without a partner in the shorter list are ignored.
  for (std::size_t i = 0; i < std::min(voltages.size(), criticalInductions.size()); ++i) {
    const double x = criticalInductions[i] * criticalInductions[i];
    product += voltages[i] * x;
    square += x * x;
  }
  if (!(square > 0))
    return 0;
  const double span = Ra * Ra - Rc * Rc;
  // One curve reduces to Ua / Bcr² times the geometry factor: 1.13 V and 1.6 mT with radii of 6
  // and 3 mm give about 1.74e11 C/kg.
  return 8 * Ra * Ra / (span * span) * product / square;
}

double rmsDistanceAlongB(const MeasuredCutoff& measured,
                         const std::vector<double>& induction,
                         const std::vector<double>& fraction,
                         double B0)
{
  double sum = 0;
  int count = 0;
  for (std::size_t i = 0; i < measured.fraction.size(); ++i) {
    const double y = measured.fraction[i];
    if (y < 0.1 || y > 0.9)
      continue;
    // Where the curve first falls to the point's level.
    for (std::size_t j = 1; j < fraction.size(); ++j)
      if (fraction[j] <= y && fraction[j - 1] > y) {
        // Linear interpolation in the grid interval; the strict comparison above keeps the divisor
        // positive. From 0.8 at 1.0 mT to 0.4 at 1.2 mT, the level 0.5 is met at 1.15 mT.
        const double at = induction[j - 1] + (fraction[j - 1] - y) /
                                               (fraction[j - 1] - fraction[j]) *
                                               (induction[j] - induction[j - 1]);
        const double d = (measured.induction[i] - at) / B0;
        sum += d * d;
        ++count;
        break;
      }
  }
  // Points whose level the curve does not cross are not counted; with none counted the result is
  // 0.
  return count ? std::sqrt(sum / count) : 0.0;
}
