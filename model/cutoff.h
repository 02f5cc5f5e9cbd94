// SPDX-License-Identifier: MIT
#pragma once

#include "model/criticalfield.h"
#include "model/emission.h"
#include "model/realtube.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// The cut-off characteristic: the anode current of a thermally emitting cathode against B.
// Electrons leave the hot cathode with thermal velocities, so the current falls over a range of
// B instead of dropping like a step at the critical induction.

// Long enough for any first flight within the controls' ranges; an electron still under way
// after it is counted as not reaching the anode.
inline constexpr long maxFlightSteps = 200'000;

// The largest turn of the velocity by the field in a part of a step of these flights, radians:
// what keeps the ideal tube within a few tenths of a per cent of B0 of the analytic cut-off up
// to the cut-off's largest B. The main lab's electron keeps its own stepping.
inline constexpr double flightMaxTurn = 0.05;

// Follows an emitted electron at induction B (tesla) until it gets beyond Ra or turns back at
// its farthest point.
Flight flyEmitted(const DiodeParameters& apparatus,
                  double B,
                  const EmittedElectron& electron,
                  long maxSteps = maxFlightSteps);

// The largest induction a cut-off sweep may reach, T: what a bench's coil gives at a few
// amperes. The cut-off runs at the voltages of real benches, beyond the main window's controls.
inline constexpr double cutoffInductionLimit = 0.1;
inline constexpr double cutoffVoltageLimit = 100; // V

// The uniform field from which on an emitted electron no longer reaches the anode of a coaxial
// diode, T. Empty when `cancel` became true first.
std::optional<double> electronCutoff(const DiodeParameters& apparatus,
                                     const EmittedElectron& electron,
                                     const std::atomic<bool>* cancel = nullptr);

// Default upper end of a sweep: 1.6 × the formula's Bcr, at most the cut-off's limit.
double defaultSweepMaximum(const DiodeParameters& apparatus);

// What makes settings no tube, or a tube whose curve the program cannot show.
enum class CutoffFault
{
  Radii,               // not Ra > Rc > 0
  Voltage,             // Ua not above 0 or beyond the cut-off's limit
  Temperature,         // outside 300 to 3000 K
  Electrons,           // none
  Points,              // fewer than 5
  Coil,                // no turns, or no length or diameter
  AnodeLength,         // not above 0
  AnodeLongerThanCoil, // the anode must lie inside its coil
  CathodeTouchesAnode, // somewhere along the anode, the tilt included
  Meter,               // the division outside 0 to 0.5, or negative noise
  BeyondRange          // the sweep would have to go past cutoffInductionLimit
};

class CutoffError : public std::invalid_argument
{
public:
  CutoffError(CutoffFault fault, const char* what)
    : std::invalid_argument(what)
    , m_fault(fault)
  {
  }
  CutoffFault fault() const { return m_fault; }

private:
  CutoffFault m_fault;
};

struct CutoffSettings
{
  DiodeParameters apparatus{ 1.13, 0.006, 0.003 };
  double temperature = 1000; // K
  int electrons = 400;
  int points = 81; // evenly spaced B values from 0 to the maximum, both included
  // Points across the fall, where the read-offs are made, besides the even grid, which alone
  // puts one or two there and moves the read-offs by several per cent of B0; -1: as many as
  // `points` or, in a wide fall, up to four times as many; 0: none.
  int fallPoints = -1;
  std::uint64_t seed = 1;
  std::optional<double> maxInduction; // T; the default maximum when empty
  // A real tube in its coil; the ideal tube (uniform field, cathode on the axis) when empty.
  std::optional<RealTube> tube;
};

// Bcr read off a curve, and the formula's value to compare with; tesla.
struct CutoffReadOff
{
  std::optional<double> steepest; // where −dIa/dB is largest
  std::optional<double> tangent;  // where the tangent there meets Ia/I0 = 1
  std::optional<double> half;     // where the current first falls to one half
  std::optional<double> quarter;  // where the current first falls to one quarter
  double formula = 0;
  // The tangent's point and slope, for drawing it: Ia/I0 at `steepest` and −dIa/dB (1/T).
  double steepestFraction = 0;
  double steepestSlope = 0;
};

// Reads Bcr off Ia/I0 at increasing inductions (not necessarily evenly spaced). The slope comes
// from a cubic fitted round each point over a window wide enough that the readings' error
// (`readingError`, the standard deviation of a reading as a fraction of I0) moves the steepest
// slope by about a per cent, and no wider than the fall: a smoothing that is too wide flattens
// the slope and moves the tangent. No read-off when the curve does not fall below one half, or
// falls fastest at an end of the range: the steepest point may then lie beyond it. The half and
// quarter points are the first falls to those levels, between the points by a straight line.
CutoffReadOff readOffCritical(const std::vector<double>& induction,
                              const std::vector<double>& fraction,
                              double formula,
                              double readingError = 0);

// The e/m a read-off Bcr gives by the formula: 8·Ua·Ra² / (Bcr²·(Ra² − Rc²)²), C/kg.
double chargeOverMassFrom(const DiodeParameters& apparatus, double criticalInduction);

// The standard deviation of a reading, as a fraction of I0: the meter's rounding and noise and
// the scatter of a count of `electrons`.
double readingError(const AmmeterSettings& meter, int electrons);

struct CutoffCurve
{
  std::vector<double> induction; // T
  std::vector<double> fraction;  // Ia/I0; the ammeter's readings for a real tube
  CutoffReadOff readOff;
  // Electrons the curve counts: fewer than the population for a cancelled real-tube sweep.
  int electrons = 0;
};

// One sweep of Ia/I0 over B. Every B value sees the same emitted electrons, so the curve falls
// steadily and the result does not depend on the order in which the points are computed.
class CutoffSweep
{
public:
  // Throws CutoffError unless Ra > Rc > 0, 0 < Ua <= the cut-off's limit, the temperature lies
  // in its range, there is at least one electron, at least 5 points, a maximum above 0, and a
  // real tube is one (see CutoffFault).
  explicit CutoffSweep(const CutoffSettings& settings);

  // The ideal tube's B values: the even grid and, when refined, the fall's points among them.
  int pointCount() const { return static_cast<int>(m_inductions.size()); }
  // B at the coil's centre, T.
  double induction(int index) const { return m_inductions[static_cast<std::size_t>(index)]; }
  double maxInduction() const { return m_maxInduction; }
  const CutoffSettings& settings() const { return m_settings; }
  double formula() const { return m_formula; }

  // The sweep's units of work, each safe to run on any thread: a point each for the ideal tube
  // (the result is its Ia/I0), an electron each for a real tube (the result is the centre field
  // from which on it no longer reaches the anode). Empty when cancelled.
  int taskCount() const;
  std::optional<double> task(int index, const std::atomic<bool>* cancel = nullptr) const;
  // The curve from the tasks' results in order; NaN for a task not done. The ideal tube's curve
  // then holds only the points done, a real tube's counts only the electrons done.
  CutoffCurve curveFromTasks(const std::vector<double>& results) const;

  // For a real tube: the centre field at which the electron no longer reaches the anode, T.
  std::optional<double> threshold(int electron, const std::atomic<bool>* cancel = nullptr) const;

  // Ia/I0 at one point of the ideal tube. Safe to call for different points from several
  // threads at once. Empty when `cancel` became true before the point was done.
  std::optional<double> fraction(int index, const std::atomic<bool>* cancel = nullptr) const;

  // The curve and its read-off from the fractions of all points in order (ideal tube).
  CutoffCurve curve(std::vector<double> fractions) const;

  // All tasks one after another on the calling thread; progress(done, total) after each.
  // Empty when cancelled.
  std::optional<CutoffCurve> run(const std::function<void(int, int)>& progress = {},
                                 const std::atomic<bool>* cancel = nullptr) const;

private:
  // The even grid and the fall's points, placed from the electrons' cut-offs; sorted.
  std::vector<double> grid(std::vector<double> cutoffs) const;

  CutoffSettings m_settings;
  std::vector<double> m_inductions;
  double m_maxInduction = 0;
  double m_formula = 0;
  std::vector<EmittedElectron> m_population;
};
