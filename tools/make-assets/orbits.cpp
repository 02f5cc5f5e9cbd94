// SPDX-License-Identifier: MIT
#include "orbits.h"

#include <cmath>

namespace makeassets {

namespace {

// Units: anode radius 1, e/m 1, anode voltage 1/2; then Bкр = 2 / (1 - Rc²) follows from
// energy and angular momentum, and the speed at the anode is 1.
struct State
{
  double x, y, vx, vy;
};

State derivative(const State& s, double k, double b)
{
  const double r2 = s.x * s.x + s.y * s.y;
  const double ex = k * s.x / r2;
  const double ey = k * s.y / r2;
  // The radial field pushes the electron outward with k/r; the axial induction bends it (which
  // way it turns only mirrors the picture).
  return { s.vx, s.vy, ex + s.vy * b, ey - s.vx * b };
}

State advance(const State& s, double h, double k, double b)
{
  auto add = [](const State& a, const State& d, double f) {
    return State{ a.x + f * d.x, a.y + f * d.y, a.vx + f * d.vx, a.vy + f * d.vy };
  };
  const State k1 = derivative(s, k, b);
  const State k2 = derivative(add(s, k1, h / 2), k, b);
  const State k3 = derivative(add(s, k2, h / 2), k, b);
  const State k4 = derivative(add(s, k3, h), k, b);
  return { s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x),
           s.y + h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y),
           s.vx + h / 6 * (k1.vx + 2 * k2.vx + 2 * k3.vx + k4.vx),
           s.vy + h / 6 * (k1.vy + 2 * k2.vy + 2 * k3.vy + k4.vy) };
}

} // namespace

std::vector<QPointF> electronOrbit(const OrbitSettings& settings)
{
  const double rc = settings.cathodeRadius;
  const double voltage = 0.5;
  const double k = voltage / std::log(1.0 / rc);
  const double b = settings.fieldRatio * 2.0 / (1.0 - rc * rc);
  const double h = 2e-4;
  const int maxStepsPerHop = 100000;

  std::vector<QPointF> path;
  double angle = settings.startAngle;
  for (int hop = 0; hop < settings.hops; ++hop) {
    State s{ rc * std::cos(angle), rc * std::sin(angle), 0.0, 0.0 };
    path.emplace_back(s.x, s.y);
    bool returned = false;
    double previousRadialSpeed = 0.0;
    for (int i = 0; i < maxStepsPerHop; ++i) {
      s = advance(s, h, k, b);
      const double r = std::hypot(s.x, s.y);
      if (r >= 1.0) {
        path.emplace_back(s.x / r, s.y / r);
        return path;
      }
      // The electron comes back to the cathode with no speed left, so the return shows as the
      // turn from falling to rising radius, or as the radius dipping under the cathode's.
      const double radialSpeed = (s.x * s.vx + s.y * s.vy) / r;
      if ((r <= rc && radialSpeed < 0.0) || (previousRadialSpeed < 0.0 && radialSpeed >= 0.0)) {
        path.emplace_back(s.x * rc / r, s.y * rc / r);
        angle = std::atan2(s.y, s.x);
        returned = true;
        break;
      }
      previousRadialSpeed = radialSpeed;
      if (i % 8 == 0)
        path.emplace_back(s.x, s.y);
    }
    if (!returned)
      break;
  }
  return path;
}

} // namespace makeassets
