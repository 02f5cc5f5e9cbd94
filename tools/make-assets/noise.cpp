// SPDX-License-Identifier: MIT
#include "noise.h"

#include <cmath>

namespace makeassets {

namespace {

// Generates repeatable value noise that tiles at the given periods. at() takes one octave and
// fractal() a weighted sum of several; both use sampleOctave, which blends the four surrounding
// lattice values. lattice() wraps the coordinates before hashing them, which is what makes the
// edges meet. Sampling changes no state.
std::uint32_t mix(std::uint32_t h)
{
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

int wrap(int i, int period)
{
  // In C++ the remainder takes the sign of `i`: -1 % 8 is -1, which becomes 7. The period must be
  // positive.
  const int m = i % period;
  return m < 0 ? m + period : m;
}

double smooth(double t)
{
  // Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease.
  return t * t * (3.0 - 2.0 * t);
}

} // namespace

PeriodicNoise::PeriodicNoise(std::uint32_t seed, int periodX, int periodY)
  : m_seed(seed)
  , m_periodX(periodX)
  , m_periodY(periodY)
{
}

double PeriodicNoise::hash01(std::uint32_t seed, int x, int y)
{
  const std::uint32_t h = mix(seed ^ mix(static_cast<std::uint32_t>(x) * 0x9e3779b9U ^
                                         mix(static_cast<std::uint32_t>(y) + 0x632be5abU)));
  // The divisor is the largest 32-bit value, so both 0 and 1 can occur.
  return static_cast<double>(h) / 4294967295.0;
}

double PeriodicNoise::lattice(int x, int y, int periodX, int periodY, std::uint32_t seed) const
{
  return hash01(seed, wrap(x, periodX), wrap(y, periodY));
}

double PeriodicNoise::at(double u, double v) const
{
  return sampleOctave(u, v, m_periodX, m_periodY, m_seed);
}

double PeriodicNoise::sampleOctave(double u,
                                   double v,
                                   int periodX,
                                   int periodY,
                                   std::uint32_t seed) const
{
  // floor, unlike a cast, also works below zero: -0.25 gives cell -1 and fraction 0.75.
  const double fu = std::floor(u);
  const double fv = std::floor(v);
  const int x0 = static_cast<int>(fu);
  const int y0 = static_cast<int>(fv);
  const double tx = smooth(u - fu);
  const double ty = smooth(v - fv);
  const double a = lattice(x0, y0, periodX, periodY, seed);
  const double b = lattice(x0 + 1, y0, periodX, periodY, seed);
  const double c = lattice(x0, y0 + 1, periodX, periodY, seed);
  const double d = lattice(x0 + 1, y0 + 1, periodX, periodY, seed);
  const double top = a + (b - a) * tx;
  const double bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double PeriodicNoise::fractal(double u, double v, int octaves) const
{
  double sum = 0.0;
  double weight = 0.0;
  double amplitude = 1.0;
  int scale = 1;
  for (int i = 0; i < octaves; ++i) {
    // Periods grow with the coordinates, so octaves tile together: with period 4, the second
    // octave has period 8 in u * 2, again 4 in u. The seed offset gives each octave its own
    // lattice.
    sum += amplitude * sampleOctave(u * scale,
                                    v * scale,
                                    m_periodX * scale,
                                    m_periodY * scale,
                                    m_seed + static_cast<std::uint32_t>(i) * 101U);
    weight += amplitude;
    amplitude *= 0.5;
    scale *= 2;
  }
  // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result within 0 to 1.
  // `octaves` must be at least 1, or this is 0 / 0.
  return sum / weight;
}

} // namespace makeassets
