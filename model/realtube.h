// SPDX-License-Identifier: MIT
#pragma once

#include "model/solenoid.h"

#include <cstdint>

// A real tube in its coil, as an option of the cut-off characteristic: the field falls off
// towards the anode's ends and the cathode need not sit on the axis. The anode current is the sum
// over thin slices along z, each a coaxial diode in the on-axis field of its height; the radial
// component of the coil's field is neglected. Within a slice an offset cathode is treated sector
// by sector, each sector a coaxial diode reaching as far as the anode wall in its direction.
// This is a heuristic (the field between eccentric cylinders is not radial about the cathode):
// the offset and its change are effective parameters.

// The ammeter: readings are rounded to its division, optionally with seeded Gaussian noise.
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
  double eccentricity = 3e-4; // m, the cathode's offset from the axis at the anode's centre
  double tilt = 3e-4;         // m, the offset's change from one anode end to the other
  int slices = 20;
  AmmeterSettings meter{ 0.01, 0, 1 };
  bool currentAxis = false; // the sweep's axis: the coil's current instead of the centre field

  // The slice's centre height z (m) from the anode's centre, −La/2 < z < La/2.
  double sliceHeight(int slice) const;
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
