// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace makeassets {

// The About box picture, 100 × 190: a glass bulb with the red anode cylinder and the glowing
// cathode inside, on a dark socket with pins.
QImage tubePicture();

} // namespace makeassets
