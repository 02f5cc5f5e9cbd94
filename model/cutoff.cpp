// SPDX-License-Identifier: MIT
#include "model/cutoff.h"

#include "model/experiment.h"

#include <cmath>

void
setUpForFlight(Experiment& experiment, const DiodeParameters& apparatus, double B)
{
  experiment.Ua = apparatus.Ua;
  experiment.Ra = apparatus.Ra;
  experiment.Rc = apparatus.Rc;
  experiment.B = B;
  experiment.electron->setRandomSource([] { return 0; });
}

Flight
flyOnce(const DiodeParameters& apparatus, double B, int startAzimuthDeg, long maxSteps)
{
  Experiment experiment;
  setUpForFlight(experiment, apparatus, B);
  Electron& e = *experiment.electron;
  e.reset(1, startAzimuthDeg);
  for (long i = 0; i < maxSteps; ++i) {
    e.step();
    e.trajectory.clear(); // only the outcome matters; keep memory flat
    if (e.cathodeReturns > 0)
      return Flight::TurnsBack;
    if (e.beyondAnode())
      return Flight::ReachesAnode;
  }
  return Flight::Stays;
}

std::optional<double>
modelCriticalInduction(const DiodeParameters& apparatus)
{
  for (int position = 0; position <= 1000; ++position) {
    const double B = position * 1e-5;
    if (flyOnce(apparatus, B) != Flight::ReachesAnode)
      return B;
  }
  return std::nullopt;
}

double
formulaCriticalInduction(const DiodeParameters& apparatus, double chargeOverMass)
{
  const double Ra = apparatus.Ra;
  const double Rc = apparatus.Rc;
  return 2 * Ra / (Ra * Ra - Rc * Rc) * std::sqrt(2 * apparatus.Ua / chargeOverMass);
}

double
modelChargeOverMass()
{
  const Electron e;
  return e.charge / e.mass;
}
