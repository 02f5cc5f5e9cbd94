// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace makeassets {

// Figure of the help: the electron's path seen along the axis below, at and above the critical
// induction, three panels side by side with their captions.
QImage orbitsFigure();

} // namespace makeassets
