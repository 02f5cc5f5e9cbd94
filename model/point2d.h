// SPDX-License-Identifier: MIT
#pragma once

// A point or vector of the plane perpendicular to the tube axis.
struct point2d
{
  double x;
  double y;

  point2d() = default; // deliberately uninitialised, like a plain C struct
  constexpr point2d(double px, double py)
    : x(px)
    , y(py)
  {
  }
};

constexpr point2d operator+(point2d a, point2d b)
{
  return point2d(a.x + b.x, a.y + b.y);
}

constexpr point2d operator*(point2d v, double s)
{
  return point2d(s * v.x, s * v.y);
}
