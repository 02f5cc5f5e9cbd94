// SPDX-License-Identifier: MIT
#include "model/flight.h"

#include "model/experiment.h"

Flight fly(const DiodeParameters& apparatus,
           double B,
           int startAzimuthDeg,
           point2d velocity,
           TurnBack turnBack,
           long maxSteps,
           double maxTurn)
{
  Experiment experiment;
  experiment.Ua = apparatus.Ua;
  experiment.Ra = apparatus.Ra;
  experiment.Rc = apparatus.Rc;
  experiment.B = B;
  // The bunch's azimuths and heights play no part in one electron's flight, and the C run
  // time's generator must stay out of code that may run on several threads.
  experiment.electron->setRandomSource([] { return 0; });
  experiment.electron->setMaxTurnPerStep(maxTurn);

  Electron& e = *experiment.electron;
  e.launch(startAzimuthDeg, velocity);
  for (long i = 0; i < maxSteps; ++i) {
    e.step();
    e.trajectory.clear(); // only the outcome matters; keep memory flat
    if (e.beyondAnode())
      return Flight::ReachesAnode;
    if (e.cathodeReturns > 0 && turnBack != TurnBack::Never)
      return Flight::TurnsBack;
    if (turnBack == TurnBack::AtFarthestPoint && e.r[0].x * e.v[0].x + e.r[0].y * e.v[0].y < 0)
      return Flight::TurnsBack;
  }
  return e.cathodeReturns > 0 ? Flight::TurnsBack : Flight::Stays;
}

Flight flyOnce(const DiodeParameters& apparatus, double B, int startAzimuthDeg, long maxSteps)
{
  return fly(apparatus, B, startAzimuthDeg, point2d(0, 0), TurnBack::AtCathode, maxSteps);
}
