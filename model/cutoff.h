// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// How an electron started at rest on the cathode ends its first flight.
enum class Flight
{
  ReachesAnode, // got beyond Ra
  TurnsBack,    // came back to the cathode first
  Stays         // neither within the step limit (no field, for instance)
};

struct DiodeParameters
{
  double Ua; // V
  double Ra; // m
  double Rc; // m
};

class Experiment;

// Gives an experiment these parameters and an induction B (tesla), with a generator that draws
// only zeros: the bunch's azimuths and heights play no part in one electron's flight, and the C
// run time's generator must stay out of code that may run on several threads.
void
setUpForFlight(Experiment& experiment, const DiodeParameters& apparatus, double B);

// Follows one electron from rest at the given azimuth at induction B (tesla).
Flight
flyOnce(const DiodeParameters& apparatus, double B, int startAzimuthDeg = 0, long maxSteps = 2'000'000);

// The model's critical induction on the controls' grid (0.01 mT steps from 0 to 10 mT): the
// smallest B at which the electron does not get beyond Ra. Scans every grid step upward.
std::optional<double>
modelCriticalInduction(const DiodeParameters& apparatus);

// Bcr = 2 Ra / (Ra^2 - Rc^2) * sqrt(2 Ua m / e), in tesla.
double
formulaCriticalInduction(const DiodeParameters& apparatus, double chargeOverMass);

// The e/m the model's electron carries.
double
modelChargeOverMass();
