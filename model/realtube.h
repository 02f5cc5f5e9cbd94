// SPDX-License-Identifier: MIT
#pragma once

#include "model/solenoid.h"

#include <cstdint>

// A real tube in its coil, as an option of the cut-off characteristic: the field falls off
// towards the anode's ends and the cathode need not sit on the axis. The anode current is the sum
// over the electrons, each leaving the cathode at its own height z and moving as in a coaxial diode
// in the on-axis field of that height; the radial component of the coil's field is neglected.
// Within a slice an offset cathode is treated sector by sector, each sector a coaxial diode
// reaching as far as the anode wall in its direction. This is a heuristic (the field between
// eccentric cylinders is not radial about the cathode): the offset and its change are effective
// parameters.

// The ammeter: readings are rounded to its division, optionally with seeded Gaussian noise, and
// given as a share of what it shows for I0, as the student divides by the plateau read.
struct AmmeterSettings
{
  double division = 0; // as a fraction of the saturation current I0; 0: exact readings
  double noise = 0;    // standard deviation, as a fraction of a division
  std::uint64_t seed = 1;
};

struct RealTube
{
  Solenoid coil;
  double anodeLength = 0.02;  // m, centred in the coil
  double eccentricity = defaultEccentricity; // m, the cathode's offset at the anode's centre
  double tilt = defaultTilt; // m, the offset's change from one anode end to the other
  AmmeterSettings meter{ 0.01, 0, 1 };
  bool currentAxis = false; // the sweep's axis: the coil's current instead of the centre field

  // A slightly sagging filament that is nearly centred: one slope maximum, and a fall about as
  // wide as temperature-limited teaching diodes show.
  static constexpr double defaultEccentricity = 0.1e-3;
  static constexpr double defaultTilt = 1.0e-3;

  // The height z (m) from the anode's centre at which the electron of this index leaves the
  // cathode, −La/2 < z < La/2: heights spread evenly along the anode by the golden-ratio
  // sequence, so that any first part of the population covers the whole anode.
  double electronHeight(int index) const;
  // δ(z) = δ + Δδ·z/La.
  double offsetAt(double z) const;
  // The largest |δ(z)| along the anode.
  double largestOffset() const;
};

// Distance from a cathode offset by `offset` from the anode's axis to the anode wall of radius
// Ra in the direction φ (radians from the direction of the offset): −δ·cos φ + √(Ra² − δ²·sin² φ).
double sectorAnodeRadius(double Ra, double offset, double phi);

// The reading of an ammeter for a true current `fraction` of I0; `noise` is one draw of the
// standard normal. Never below zero.
double meterReading(const AmmeterSettings& meter, double fraction, double noise);
