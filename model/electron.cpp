// SPDX-License-Identifier: MIT
#include "model/electron.h"

#include "model/experiment.h"

#include <cmath>
#include <numbers>

Electron::Electron()
  : m_random(defaultRandomSource())
{
  r[0] = point2d(0, 0);
  angle[0] = 0;
  height[0] = 0;
}

void Electron::setRandomSource(RandomSource source)
{
  m_random = std::move(source);
}

int Electron::random(int n)
{
  return m_random() % n;
}

void Electron::reset(int newCount, std::optional<int> startAzimuthDeg)
{
  count = newCount;
  const int theta = startAzimuthDeg ? *startAzimuthDeg : random(360);
  height[0] = 0.95 + 0.01 * random(245);
  for (int i = 1; i < count; ++i) {
    angle[i] = static_cast<float>(random(360));
    height[i] = 0.95 + 0.01 * random(245);
  }
  angle[0] = 0;

  const double Rc = experiment->Rc;
  const double rad = theta * std::numbers::pi / 180;
  r[0] = point2d(Rc * std::cos(rad), Rc * std::sin(rad));
  v[0] = point2d(0, 0);
  rSq = r[0].x * r[0].x + r[0].y * r[0].y;
  k = experiment->Ua / std::log(experiment->Ra / Rc);
  E[0] = r[0] * (k / rSq);
  a[0] = acceleration(E[0], v[0], experiment->B);
  cathodeReturns = 0;
}

void Electron::launch(int startAzimuthDeg, point2d velocity)
{
  reset(1, startAzimuthDeg);
  v[0] = velocity;
  a[0] = acceleration(E[0], v[0], experiment->B);
}

point2d Electron::acceleration(point2d field, point2d u, double B) const
{
  return point2d((field.x + u.y * B) * (charge / mass), (field.y - u.x * B) * (charge / mass));
}

void Electron::restartAtCathode(point2d from, double r2Sq, double Rc)
{
  // The square root of the ratio lands the electron near, not on, the cathode surface.
  v[0] = point2d(0, 0);
  const double f = std::sqrt(Rc / std::sqrt(r2Sq));
  r[0] = from * f;
  rSq = Rc * Rc;
  E[0] = r[0] * (k / rSq);
  a[0] = acceleration(E[0], v[0], experiment->B);
  ++cathodeReturns;
}

bool Electron::beyondAnode() const
{
  return std::sqrt(rSq) > experiment->Ra;
}

void Electron::step()
{
  const double rho = std::sqrt(rSq);
  if (!(rho >= 0) || rho > experiment->Ra)
    return;

  const double Rc = experiment->Rc;
  const double B = experiment->B;

  // One midpoint step of 2e-10 s moves a slow-starting electron near a thin cathode by a large
  // part of its distance from the axis, where the 1/r field changes fast; the step then misses
  // returns to the cathode and gains energy inside it. Split the call into M sub-steps when the
  // predicted path is large against the radius. At q <= 0.1 it stays one step.
  const double T = stepTime;
  const double speed = std::sqrt(v[0].x * v[0].x + v[0].y * v[0].y);
  const double accel = std::sqrt(a[0].x * a[0].x + a[0].y * a[0].y);
  const double q = (speed * T + 0.5 * accel * T * T) / rho;
  int M = 1;
  if (q > 0.1) {
    M = 2;
    while (M < 64 && q > 0.02 * M)
      M *= 2;
  }
  // The midpoint rule's error grows with the cube of the turn a step makes: at 20 mT a whole
  // step turns the velocity by most of a radian, and a slow electron from a thick cathode
  // gains that error for the whole of its flight.
  if (m_maxTurn > 0) {
    const double turn = std::abs(B) * (charge / mass) * T;
    while (M < 4096 && turn > m_maxTurn * M)
      M *= 2;
  }
  dt[0] = 1e-10 / M;
  dt[1] = 2 * dt[0];

  for (int sub = 0; sub < M; ++sub) {
    for (int i = 0; i < 2; ++i) {
      r[i + 1] = r[0] + v[i] * dt[i];
      v[i + 1] = v[0] + a[i] * dt[i];
      rSq = r[i + 1].x * r[i + 1].x + r[i + 1].y * r[i + 1].y;
      E[i + 1] = r[i + 1] * (k / rSq);
      a[i + 1] = acceleration(E[i + 1], v[i + 1], B);
    }
    const bool keepsDirection = v[0].x * v[2].x + v[0].y * v[2].y >= 0;
    const bool insideCathode = M >= 2 && rSq < Rc * Rc;
    if (keepsDirection && !insideCathode) {
      r[0] = r[2];
      v[0] = v[2];
      a[0] = a[2];
      if (std::sqrt(rSq) > experiment->Ra)
        break;
    } else {
      // Back at the cathode: the rest of this call's time is dropped.
      restartAtCathode(r[0], rSq, Rc);
      break;
    }
  }
  trajectory.push_back(r[0]);
}

void Electron::clearTrajectory()
{
  // A long run's path holds tens of megabytes: its storage goes back, not just its points.
  std::vector<point2d>().swap(trajectory);
}
