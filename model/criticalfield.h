// SPDX-License-Identifier: MIT
#pragma once

#include "model/flight.h"

#include <optional>

// The critical induction Bcr: the smallest B at which an electron from rest no longer gets
// beyond Ra, by the model and by the formula.

// The model's Bcr on the controls' grid of B (0.01 mT steps from 0 up): scans every grid step
// upward. Empty when the electron still reaches the anode at the grid's largest B.
std::optional<double> modelCriticalInduction(const DiodeParameters& apparatus);

// Bcr = 2 Ra / (Ra^2 - Rc^2) * sqrt(2 Ua m / e), in tesla.
double formulaCriticalInduction(const DiodeParameters& apparatus, double chargeOverMass);

// The e/m the model's electron carries.
double modelChargeOverMass();
