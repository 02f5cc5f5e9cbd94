// SPDX-License-Identifier: MIT
#pragma once

#include "model/cutoff.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

// The cut-off characteristic: the anode current of a thermally emitting cathode against B.
// Electrons leave the hot cathode with thermal velocities, so the current falls over a range of
// B instead of dropping like a step at the critical induction.

namespace thermal {
inline constexpr double boltzmann = 1.380649e-23;     // J/K
inline constexpr double electronMass = 9.1093837e-31; // kg, the physical mass
inline constexpr double minTemperature = 300;         // K
inline constexpr double maxTemperature = 3000;        // K
} // namespace thermal

using ThermalRandom = std::mt19937_64;

// Own samplers rather than the standard distributions, whose algorithms differ between standard
// libraries: the same seed must give the same curve everywhere.

// Uniform in [0, 1), from the top 53 bits of one draw.
double uniformSample(ThermalRandom& random);

// p(v) ∝ v·exp(−v²/(2σ²)), v ≥ 0: the speed component along the normal of the emitting surface.
double rayleighSample(ThermalRandom& random, double sigma);

// Normal with mean 0: a speed component along the surface.
double normalSample(ThermalRandom& random, double sigma);

// σ = √(kT/m) of the thermal speed components, m/s.
double thermalSpeedScale(double temperature);

// One electron as it leaves the cathode.
struct EmittedElectron
{
  int azimuthDeg = 0;   // where on the cathode, whole degrees
  double radial = 0;    // m/s, outward
  double azimuthal = 0; // m/s, counter-clockwise seen from +z
};

// `count` electrons emitted at `temperature` (K); the same seed gives the same electrons.
std::vector<EmittedElectron> emitPopulation(double temperature, int count, std::uint64_t seed);

// Long enough for any first flight within the controls' ranges; an electron still under way
// after it is counted as not reaching the anode.
inline constexpr long maxFlightSteps = 200'000;

// Follows an emitted electron with the model's step at induction B (tesla) until it gets beyond
// Ra or turns back. It has turned back once it moves towards the axis: the radial motion in the
// static crossed fields swings between two radii, so past its farthest point it cannot reach
// the anode any more. This stops long before the return to the cathode, which is also counted.
Flight flyEmitted(const DiodeParameters& apparatus,
                  double B,
                  const EmittedElectron& electron,
                  long maxSteps = maxFlightSteps);

// Default upper end of a sweep: 1.6 × the formula's Bcr, at most 10 mT.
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

  const CutoffSettings& settings() const { return m_settings; }
  int pointCount() const { return m_settings.points; }
  double induction(int index) const;
  double maxInduction() const { return m_maxInduction; }
  double formulaInduction() const { return m_formula; }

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
