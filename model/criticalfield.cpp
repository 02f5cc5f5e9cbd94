// SPDX-License-Identifier: MIT
#include "model/criticalfield.h"

#include "model/controlgrid.h"
#include "model/electron.h"

#include <cmath>

Flight labRunOutcome(const DiodeParameters& apparatus, double B)
{
  return fly(apparatus, B, 0, point2d(0, 0), TurnBack::Never, labRunWatchSteps);
}

std::optional<double> modelCriticalInduction(const DiodeParameters& apparatus)
{
  for (int position = 0; position <= grid::induction.max; ++position) {
    const double B = grid::induction.toSI(position);
    // Past its first return the electron may still get out on a later flight, and the window
    // then shows the anode reached: the run decides, not the first flight.
    if (labRunOutcome(apparatus, B) == Flight::TurnsBack)
      return B;
  }
  return std::nullopt;
}

double formulaCriticalInduction(const DiodeParameters& apparatus, double chargeOverMass)
{
  const double Ra = apparatus.Ra;
  const double Rc = apparatus.Rc;
  return 2 * Ra / (Ra * Ra - Rc * Rc) * std::sqrt(2 * apparatus.Ua / chargeOverMass);
}

double modelChargeOverMass()
{
  const Electron e;
  return e.charge / e.mass;
}
