// SPDX-License-Identifier: MIT
#include "model/emission.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Turns draws of one seeded generator into the starting azimuths and velocities of electrons.
// emitPopulation derives a single speed scale from the temperature, then fills the electrons one
// by one through the samplers, which advance the generator they get by reference. The number and
// order of draws are therefore part of the result: one draw added or moved changes the electrons
// after it for the same seed.
double uniformSample(ThermalRandom& random)
{
  // At most 1 − 2^−53, so 1 − u stays above 0 and the logarithms below stay finite.
  return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

double rayleighSample(ThermalRandom& random, double sigma)
{
  // Inverse of the distribution function 1 − exp(−v²/(2σ²)); 1 − u lies in (0, 1].
  return sigma * std::sqrt(-2 * std::log(1 - uniformSample(random)));
}

double normalSample(ThermalRandom& random, double sigma)
{
  // Box–Muller: a Rayleigh-distributed length times the cosine of a uniform angle.
  const double length = std::sqrt(-2 * std::log(1 - uniformSample(random)));
  const double angle = 2 * std::numbers::pi * uniformSample(random);
  return sigma * length * std::cos(angle);
}

double thermalSpeedScale(double temperature)
{
  return std::sqrt(thermal::boltzmann * temperature / thermal::electronMass);
}

point2d EmittedElectron::velocity() const
{
  const double rad = azimuthDeg * std::numbers::pi / 180;
  const point2d outward(std::cos(rad), std::sin(rad));
  // The outward direction turned by +90°: at azimuth 90 outward is (0, 1) and along is (−1, 0).
  const point2d along(-outward.y, outward.x);
  return outward * radial + along * azimuthal;
}

std::vector<EmittedElectron> emitPopulation(double temperature, int count, std::uint64_t seed)
{
  ThermalRandom random(seed);
  const double sigma = thermalSpeedScale(temperature);
  // A count of 0 or less gives an empty population.
  std::vector<EmittedElectron> population(static_cast<std::size_t>(std::max(count, 0)));
  for (EmittedElectron& e : population) {
    // Four draws per electron: one for the azimuth, one for the radial speed, two for the
    // azimuthal.
    e.azimuthDeg = static_cast<int>(random() % 360);
    e.radial = rayleighSample(random, sigma);
    e.azimuthal = normalSample(random, sigma);
  }
  return population;
}
