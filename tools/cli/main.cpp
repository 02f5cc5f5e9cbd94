// SPDX-License-Identifier: MIT
#include "tools/cli/dispatcher.h"

#include <QCoreApplication>

#include <cstdio>

// Starts a Qt core application, sets its name and version, and returns runCli's exit code as the
// process's own.
int main(int argc, char* argv[])
{
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("magnetron-cli");
  QCoreApplication::setApplicationVersion(MAGNETRON_VERSION);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return runCli(QCoreApplication::arguments(), out, err);
}
