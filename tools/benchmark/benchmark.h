// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>
#include <QTextStream>

// Opens the real main window and prints its frame rates, processor load, render times and
// memory, one "name: value" line per figure, beside the reference's: a minimal empty GL window
// run in processes of its own, by turns with the program. `program` is the program's own file,
// started afresh for the start-up times (medians of several fresh starts of each).
int runBenchmark(QTextStream& out, const QString& program);
