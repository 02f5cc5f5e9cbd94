// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

class UaChart;

// The chart as it stands, drawn for a report: at `size` (not the small widget's), with the axis
// titles "Bкр², мТл²" and "Ua, В" that the window leaves out for room.
QImage chartPicture(const UaChart& shown, QSize size = QSize(1200, 900));
