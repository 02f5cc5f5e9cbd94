// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <vector>

namespace makeassets {

// Path of an electron in a magnetron, seen along the axis, for the sketches: radii in units of
// the anode radius, so the anode is the unit circle around the origin.
struct OrbitSettings
{
  double cathodeRadius = 0.12; // Rc / Ra
  double fieldRatio = 1.1;     // B / Bкр
  double startAngle = 0.0;     // radians
  int hops = 1;                // trips out from the cathode before the path ends
};

// Starts at rest on the cathode. A trip that turns back restarts from rest where it meets the
// cathode; a trip that reaches the anode ends the path there.
std::vector<QPointF> electronOrbit(const OrbitSettings& settings);

} // namespace makeassets
