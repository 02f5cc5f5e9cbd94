// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QTextStream>

// Opens the real main window and prints its frame rate, processor load and render times,
// one "name: value" line per figure.
int runBenchmark(QTextStream& out);

// The reference the figures are read against, run by the benchmark in a process of its own: an
// empty native GL window of the 3D view's size, cleared and presented every 10 ms. Prints
// startup_floor_ms, fps_floor and cpu_floor_percent.
int runFloorBenchmark(QTextStream& out, QSize size);
