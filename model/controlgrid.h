// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>

// The parameter controls' grid. Each control holds a whole-number position; the model works in
// SI units and the page shows millimetres, volts and millitesla. Everything that turns a
// position into a value or back goes through here, so the page, the console tool and the
// critical-induction scan land on the same values bit for bit.
namespace grid {

struct Axis
{
  int min;
  int max;
  double step;     // SI units per position
  double perSI;    // positions per SI unit, for reading the model back
  double perShown; // positions per unit shown on the page

  constexpr double toSI(int position) const { return position * step; }

  // Truncated toward zero, as the page reads the model's values back onto its track bars; a
  // value that is a position's own (off by the rounding of the product) gives that position:
  // 0.29 V times 100 comes out just below 29.
  int fromSI(double value) const
  {
    const double scaled = value * perSI;
    const double nearest = std::round(scaled);
    if (std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, std::abs(nearest)))
      return static_cast<int>(nearest);
    return static_cast<int>(scaled);
  }

  constexpr double shown(int position) const { return position / perShown; }
  constexpr double shownMin() const { return shown(min); }
  constexpr double shownMax() const { return shown(max); }

  // The position nearest to a value typed in the shown unit, as the console tool snaps it.
  int nearest(double shownValue) const
  {
    return static_cast<int>(std::lround(shownValue * perShown));
  }
};

// Ra in steps of 0.1 mm.
inline constexpr Axis anodeRadius{ 2, 99, 1e-4, 1e4, 10 };

// Rc stays at least one step below Ra.
constexpr int largestCathodeBelow(int anodePosition)
{
  return anodePosition - 1;
}

// Rc in steps of 0.1 mm; its maximum follows Ra's position.
inline constexpr Axis cathodeRadius{ 1, largestCathodeBelow(anodeRadius.max), 1e-4, 1e4, 10 };

// Ua in steps of 0.01 V.
inline constexpr Axis anodeVoltage{ 0, 1000, 0.01, 100, 100 };

// B in steps of 0.01 mT, either direction along the axis.
inline constexpr Axis induction{ -1000, 1000, 1e-5, 1e5, 100 };

// How many electrons are shown.
inline constexpr Axis electronCount{ 1, 100, 1, 1, 1 };

} // namespace grid
