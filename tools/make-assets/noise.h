// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace makeassets {

// Tileable value noise from an integer hash: the same seed gives the same pixels on every
// machine, unlike the standard library's distributions.
class PeriodicNoise
{
public:
  // periodX and periodY are the lattice cells across one tile.
  PeriodicNoise(std::uint32_t seed, int periodX, int periodY);

  // Smoothly interpolated noise in [0, 1]; u and v in lattice cells, wrapping at the periods.
  double at(double u, double v) const;

  // Sum of octaves with halving amplitude and doubling frequency, in [0, 1].
  double fractal(double u, double v, int octaves) const;

  // One hashed value in [0, 1] for a lattice point; also handy as a per-pixel grain.
  static double hash01(std::uint32_t seed, int x, int y);

private:
  double lattice(int x, int y, int periodX, int periodY, std::uint32_t seed) const;
  double sampleOctave(double u, double v, int periodX, int periodY, std::uint32_t seed) const;

  std::uint32_t m_seed;
  int m_periodX;
  int m_periodY;
};

} // namespace makeassets
