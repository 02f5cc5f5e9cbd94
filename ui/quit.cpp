// SPDX-License-Identifier: MIT
#include "ui/quit.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

namespace {
// Records a quit request and its exit code in shared variables, then posts the actual exit to the
// application's event loop.
bool g_requested = false;
int g_exitCode = 0;
}

void requestQuit(int exitCode)
{
  // A failure code is never overwritten by a later plain quit.
  if (!g_requested || g_exitCode == 0)
    g_exitCode = exitCode;
  g_requested = true;
  if (auto* app = QCoreApplication::instance()) {
    // Queued, since exit() does nothing before the loop runs; the code is read on delivery, so a
    // later failure still counts.
    QMetaObject::invokeMethod(
      app, [] { QCoreApplication::exit(g_exitCode); }, Qt::QueuedConnection);
  }
}

bool quitRequested()
{
  return g_requested;
}

int requestedExitCode()
{
  return g_exitCode;
}

void reportGLFailure(const QString& message)
{
  QMessageBox::critical(nullptr, QStringLiteral("Error"), message);
  requestQuit(1);
}
