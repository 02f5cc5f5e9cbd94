// SPDX-License-Identifier: MIT
#include "model/realtube.h"

#include <algorithm>
#include <cmath>

double RealTube::electronHeight(int index) const
{
  constexpr double golden = 0.6180339887498949;
  const double position = 0.5 + golden * index;
  return anodeLength * (position - std::floor(position) - 0.5);
}

double RealTube::offsetAt(double z) const
{
  return eccentricity + tilt * z / anodeLength;
}

double RealTube::largestOffset() const
{
  return std::max(std::abs(offsetAt(-anodeLength / 2)), std::abs(offsetAt(anodeLength / 2)));
}

double sectorAnodeRadius(double Ra, double offset, double phi)
{
  const double across = offset * std::sin(phi);
  return -offset * std::cos(phi) + std::sqrt(Ra * Ra - across * across);
}

double meterReading(const AmmeterSettings& meter, double fraction, double noise)
{
  if (!(meter.division > 0))
    return fraction;
  const double shown = fraction + noise * meter.noise * meter.division;
  // A division that does not go into I0 a whole number of times would read the plateau as more
  // or less than 1.
  const double plateau = std::max(1.0, std::round(1 / meter.division));
  return std::max(0.0, std::round(shown / meter.division) / plateau);
}
