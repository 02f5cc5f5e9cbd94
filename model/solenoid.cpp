// SPDX-License-Identifier: MIT
#include "model/solenoid.h"

#include <cmath>

// Gives the field per ampere of a finite coil, at its centre and along its axis; profile() divides
// the two axial values, so turns and current cancel.
double Solenoid::coilConstant() const
{
  return coil::mu0 * turns / std::sqrt(length * length + diameter * diameter);
}

double Solenoid::axialConstant(double z) const
{
  const double r = diameter / 2;
  const double front = length / 2 + z;
  // Negative beyond the coil's end, where the second term then subtracts. At the end itself it is
  // 0: the default coil has there about 0.59 of its centre field.
  const double back = length / 2 - z;
  return coil::mu0 * turns / (2 * length) *
         (front / std::sqrt(front * front + r * r) + back / std::sqrt(back * back + r * r));
}

double Solenoid::profile(double z) const
{
  return axialConstant(z) / axialConstant(0);
}
