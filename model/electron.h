// SPDX-License-Identifier: MIT
#pragma once

#include "model/controlgrid.h"
#include "model/point2d.h"
#include "model/random.h"

#include <optional>
#include <vector>

class Experiment;

// The one computed electron, the bunch of shown copies and the recorded path.
// Drawing lives in scene/; this is the physics only.
class Electron
{
public:
  static constexpr int maxCount = grid::electronCount.max;

  point2d r[3];          // m: r[0] current position, r[1], r[2] trial positions
  // Ten times the electron's mass and charge, as the model has always kept them; deliberate and
  // harmless, since the motion depends only on charge / mass, the physical e/m of 1.76e11 C/kg.
  double mass = 9.1e-30;
  double charge = 1.6e-18;
  point2d v[3]; // m/s
  point2d a[3]; // m/s^2
  point2d E[3]; // V/m
  double dt[2]; // s
  double rSq;   // m^2
  double k;     // V, fixed at reset
  std::vector<point2d> trajectory;
  int count = 1;
  float angle[maxCount];
  double height[maxCount];
  Experiment* experiment = nullptr;

  // Returns to the cathode since the last reset; lets tools tell a turn-back from a flight.
  long cathodeReturns = 0;

  Electron();

  // Starts a new run with `count` electrons. A given start azimuth (whole degrees) is used in
  // place of the first random draw.
  void reset(int count, std::optional<int> startAzimuthDeg = std::nullopt);

  // Starts one electron from the cathode at the given azimuth (whole degrees) with a velocity of
  // its own (m/s), as a hot cathode emits it.
  void launch(int startAzimuthDeg, point2d velocity);

  void step();
  void clearTrajectory();

  void setRandomSource(RandomSource source);

  // Splits each step so that the magnetic field turns the velocity by at most this angle
  // (radians) a part: the cut-off's flights ask for it, whose fields reach tens of millitesla.
  // 0, the default, keeps the lab's own stepping.
  void setMaxTurnPerStep(double radians) { m_maxTurn = radians; }

  // True once the electron has got beyond the anode radius and no longer moves.
  bool beyondAnode() const;

  static constexpr double stepTime = 2e-10;

private:
  // The force law: the electric field and the magnetic induction along +z.
  point2d acceleration(point2d E, point2d u, double B) const;
  void restartAtCathode(point2d from, double r2Sq, double Rc);
  int random(int n);

  RandomSource m_random;
  double m_maxTurn = 0;
};
