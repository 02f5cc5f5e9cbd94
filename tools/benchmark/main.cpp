// SPDX-License-Identifier: MIT
// `magnetron-benchmark [PROGRAM]`: times what the user waits for in the program's main window,
// beside a minimal empty GL window (magnetron-benchmark-floor), and prints one "name: value"
// line per figure. PROGRAM (the magnetron beside this tool by default) is started afresh for
// the start-up times.
#include "benchmark.h"

#include "scene/engine.h"
#include "scene/glcontext.h"
#include "scene/objects.h"
#include "ui/about.h"
#include "ui/assets.h"
#include "ui/quit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
  // Started as the program starts, so that its window runs as the user's does.
  resetSharedRecords();
  createQuadric();
  requestViewSurfaceFormat();

  QApplication app(argc, argv);
  setApplicationNames();
  setGLErrorReporter(reportGLFailure);
  loadDesignFonts();

  const QString program = QApplication::arguments().value(
    1, QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("magnetron")));
  if (!QFileInfo(program).isExecutable()) {
    QTextStream(stderr) << "magnetron-benchmark: no program to start at " << program << '\n';
    return 2;
  }
  QTextStream out(stdout);
  return runBenchmark(out, program);
}
