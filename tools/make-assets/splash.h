// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace makeassets {

// The title picture of the splash window, 650 × 350: blue gradient, fine grid, a light sketch of
// a magnetron's cross-section with electron paths, the product title at the top left and the
// name of the lab at the bottom right.
QImage splashPicture();

} // namespace makeassets
