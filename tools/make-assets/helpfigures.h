// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace makeassets {

// Figure of the help: the electron's path seen along the axis below, at and above the critical
// induction, three panels side by side with their captions, which name the critical induction
// `critical` ("Bкр" in Russian).
QImage orbitsFigure(const QString& critical);

} // namespace makeassets
