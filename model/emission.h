// SPDX-License-Identifier: MIT
#pragma once

#include "model/point2d.h"

#include <cstdint>
#include <random>
#include <vector>

// Thermal emission: electrons leave a hot cathode with thermal velocities.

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

  // The velocity in the plane's own axes, m/s.
  point2d velocity() const;
};

// `count` electrons emitted at `temperature` (K); the same seed gives the same electrons.
std::vector<EmittedElectron> emitPopulation(double temperature, int count, std::uint64_t seed);
