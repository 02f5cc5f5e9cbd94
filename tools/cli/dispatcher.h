// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTextStream>

// Runs the console command the first argument names, in-process so tests need no child process.
// Returns the exit code: 0 done, 2 bad arguments, 3 the command found nothing.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);
