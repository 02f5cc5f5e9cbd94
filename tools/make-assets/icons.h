// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace makeassets {

struct NamedImage
{
  QString fileName;
  QImage image;
};

// The five 16 × 16 tool images in the order the menu and the tool bar index them:
// 0 tube, 1 disc seen along the axis, 2 control panel, 3 status bar, 4 help.
std::vector<NamedImage> toolImages();

// The application icon: an anode ring with electron orbits around the glowing cathode, on a
// dark blue rounded square (the same motif as icons/magnetron.svg).
QImage applicationIcon(int size);

} // namespace makeassets
