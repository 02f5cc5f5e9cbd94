// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

struct ChartData;

// The chart of `data` as the window shows it, drawn for a report: at `size` (not the small
// widget's), with the axis titles "Bкр², мТл²" and "Ua, В" that the window leaves out for room.
QImage chartPicture(const ChartData& data, QSize size = QSize(1200, 900));
