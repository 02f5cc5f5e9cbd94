// SPDX-License-Identifier: MIT
#include "model/criticalfield.h"

#include "model/controlgrid.h"
#include "model/electron.h"

#include <cmath>

std::optional<double> modelCriticalInduction(const DiodeParameters& apparatus)
{
  for (int position = 0; position <= grid::induction.max; ++position) {
    const double B = grid::induction.toSI(position);
    if (flyOnce(apparatus, B) != Flight::ReachesAnode)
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
