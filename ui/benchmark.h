// SPDX-License-Identifier: MIT
#pragma once

#include <QTextStream>

// Opens the real main window and prints its frame rate, processor load and render times,
// one "name: value" line per figure.
int
runBenchmark(QTextStream& out);
