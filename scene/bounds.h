// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>

// A box along the axes of the drawing: x, y, z lowest, then highest. Empty while a lowest value
// lies above its highest.
struct Bounds
{
  std::array<double, 6> v{ 1, 1, 1, 0, 0, 0 };

  bool empty() const { return v[0] > v[3] || v[1] > v[4] || v[2] > v[5]; }

  // Grows the box to take in the point, widened by `margin` every way.
  void include(double x, double y, double z, double margin = 0)
  {
    if (empty())
      v = { x, y, z, x, y, z };
    const double at[3] = { x, y, z };
    for (int i = 0; i < 3; ++i) {
      v[i] = std::min(v[i], at[i] - margin);
      v[i + 3] = std::max(v[i + 3], at[i] + margin);
    }
  }
};
