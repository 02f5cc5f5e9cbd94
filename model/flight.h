// SPDX-License-Identifier: MIT
#pragma once

#include "model/point2d.h"

// One electron's first flight from the cathode, followed with the model's own step.

// How the first flight ends.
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

// When a flight that has not reached the anode counts as turned back.
enum class TurnBack
{
  // Only on its return to the cathode.
  AtCathode,
  // As soon as it moves towards the axis: the radial motion in the static crossed fields swings
  // between two radii, so past its farthest point it cannot reach the anode any more. This
  // stops long before the return to the cathode, which is also counted.
  AtFarthestPoint,
  // Never: the electron is restarted at the cathode and followed on, as the main window's run
  // follows it, until it gets beyond Ra or the steps run out; then it has turned back if it came
  // back to the cathode at all.
  Never
};

// Follows an electron leaving the cathode at the given azimuth (whole degrees) with the given
// velocity (m/s) at induction B (tesla) until it gets beyond Ra or turns back.
// `maxTurn` (radians) bounds the field's turn of the velocity in a part of a step; 0 keeps the
// lab's own stepping.
Flight fly(const DiodeParameters& apparatus,
           double B,
           int startAzimuthDeg,
           point2d velocity,
           TurnBack turnBack,
           long maxSteps,
           double maxTurn = 0);

// Follows one electron from rest at the given azimuth at induction B (tesla).
Flight flyOnce(const DiodeParameters& apparatus,
               double B,
               int startAzimuthDeg = 0,
               long maxSteps = 2'000'000);
