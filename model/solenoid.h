// SPDX-License-Identifier: MIT
#pragma once

// The coil that makes the field of the cut-off experiment: the student sets its current, not B.

namespace coil {
inline constexpr double mu0 = 1.25663706212e-6; // H/m
}

struct Solenoid
{
  int turns = 1500;
  double length = 0.10;   // m
  double diameter = 0.08; // m

  // B at the centre per ampere, T/A: μ0·N/√(l² + d²), the form lab manuals use.
  double coilConstant() const;
  // B on the axis at distance z (m) from the centre, per ampere, T/A; the finite solenoid's
  // profile, which at z = 0 gives coilConstant().
  double axialConstant(double z) const;
  // B(z)/B(0).
  double profile(double z) const;
};
