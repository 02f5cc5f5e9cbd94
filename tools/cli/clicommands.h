// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTextStream>

// The console tool's commands, callable in-process so tests need no child process.
// Returns the exit code: 0 done, 2 bad arguments, 3 no critical induction found.
int
runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);
