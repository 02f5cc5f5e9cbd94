// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QTextStream>

// Opens the real main window and prints its frame rate, processor load and render times,
// one "name: value" line per figure, beside the reference's, which it runs in processes of
// their own. Start-up times are medians of several fresh starts of each.
int runBenchmark(QTextStream& out);

// One fresh start of the main window: prints startup_ms and exits.
int runStartUpBenchmark(QTextStream& out);

enum class BenchmarkPart
{
  All,
  StartUpOnly
};

// The reference the figures are read against: an empty native GL window of the 3D view's size,
// cleared and presented every 10 ms. Prints startup_floor_ms, then fps_floor and
// cpu_floor_percent.
int runFloorBenchmark(QTextStream& out, QSize size, BenchmarkPart part);
