// SPDX-License-Identifier: MIT
#pragma once

#include "model/flight.h"

#include <optional>

// The critical induction Bcr: the smallest B at which an electron from rest no longer gets
// beyond Ra, by the model and by the formula.

// How long the student watches a run in the main window, in the model's steps: a minute of its
// 10 ms frames, each a step.
inline constexpr long labRunWatchSteps = 6'000;

// How the main window's run at induction B ends within the watch: the electron from rest, back
// to the cathode and out again as often as it returns there, ReachesAnode once it gets beyond
// Ra, TurnsBack when it came back and never got beyond, Stays when it did neither.
Flight labRunOutcome(const DiodeParameters& apparatus, double B);

// Bкр, the one definition the key, bcrit, table and check share and the student finds in the
// main window: the lowest B on the controls' grid (0.01 mT steps from 0 up) at which the
// window's run reports the electrons returning to the cathode. Empty when it still reaches the
// anode at the grid's largest B.
std::optional<double> modelCriticalInduction(const DiodeParameters& apparatus);

// Bcr = 2 Ra / (Ra^2 - Rc^2) * sqrt(2 Ua m / e), in tesla.
double formulaCriticalInduction(const DiodeParameters& apparatus, double chargeOverMass);

// The e/m the model's electron carries.
double modelChargeOverMass();
