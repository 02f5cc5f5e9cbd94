// SPDX-License-Identifier: MIT
#include "widgets/seriescolours.h"

// Builds the array once, on the first call; callers share it.
const SeriesColours& seriesColours()
{
  static const SeriesColours colours{ QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255) };
  return colours;
}
