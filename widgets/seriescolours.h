// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <array>

// The colours of the three measurement series wherever they appear: the table's captions, the
// chart's lines and the results' points and rows. Red, green, blue: series 1, 2, 3.
using SeriesColours = std::array<QColor, 3>;

const SeriesColours& seriesColours();
