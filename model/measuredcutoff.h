// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

// A bench's measured cut-off curve as the fit takes it: its points in order, the current as a
// share of its plateau, and the measures taken of it.

// One measured curve: the centre field and the anode current as a share of its plateau.
struct MeasuredCutoff
{
  double Ua = 0;                 // V
  std::vector<double> induction; // T, increasing
  std::vector<double> fraction;  // Ia/I0
  // How many readings the plateau is the median of; 0 when the first reading already lay below
  // nine tenths of the largest and the curve is divided by that first reading instead.
  int plateauReadings = 0;
};

// What makes readings no cut-off curve.
enum class MeasuredFault
{
  None,
  TooFewPoints, // fewer than 5, or B and current of different lengths
  NotFinite,    // a reading or a B that is not a finite number, or B below 0
  NoCurrent,    // the current is 0 throughout
  Reversed,     // the current is mostly negative: the ammeter's leads the other way round
  Rising,       // the current grows with B and never falls to half its plateau
  NoFall        // it does not fall below half of its plateau
};

// Sorts the points by B and divides the current by its plateau: the median of the readings
// before the first that falls below nine tenths of the largest, or the first reading when that
// is already below. Empty, with `fault` saying why, when the readings make no falling curve.
std::optional<MeasuredCutoff> normalisedCutoff(double Ua,
                                               std::vector<double> induction,
                                               std::vector<double> current,
                                               MeasuredFault* fault = nullptr);

// The standard deviation of a measured curve's readings, from how far each lies off the line
// through its neighbours: what sizes the read-offs' window.
double measuredReadingError(const MeasuredCutoff& curve);

// e/m from read-off Bcr values of curves at several Ua: the slope of Ua against Bcr² through the
// origin, as the main lab takes it; for one curve the formula. 0 without values.
double seriesChargeOverMass(double Ra,
                            double Rc,
                            const std::vector<double>& voltages,
                            const std::vector<double>& criticalInductions);

// The rms distance along B of measured points from a curve given on a grid, over the points
// whose current lies between 10 % and 90 % of I0 (beyond, a reading's noise may pass for the
// fall), divided by B0.
double rmsDistanceAlongB(const MeasuredCutoff& measured,
                         const std::vector<double>& induction,
                         const std::vector<double>& fraction,
                         double B0);
