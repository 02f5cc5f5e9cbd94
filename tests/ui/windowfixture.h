// SPDX-License-Identifier: MIT
#pragma once

#include "scene/engine.h"
#include "scene/glcontext.h"
#include "scene/objects.h"
#include "scene/sceneview.h"
#include "tests/common/tempuserfolders.h"
#include "ui/filecommands.h"
#include "ui/sdimain.h"

#include <QApplication>
#include <QTest>

#include <memory>

// What the window tests share: finding controls by object name, and a fresh main window on
// screen with the camera and light records back at their defaults.

template<typename T = QWidget>
T* child(QObject& window, const char* name)
{
  T* found = window.findChild<T*>(name);
  if (!found)
    qFatal("no control named %s", name);
  return found;
}

// Active as well as shown: key events reach the focused control only in the active window.
inline std::unique_ptr<TSDIAppForm> openWindow()
{
  resetSharedRecords();
  auto window = std::make_unique<TSDIAppForm>();
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window.get()))
    qFatal("main window not active");
  return window;
}

// The window autosaves on every change and remembers folders: into a folder of the run's own.
inline TemporaryUserFolders temporaryUserFolders;

// The program's start: the surface format and the quadric before the application exists.
template<typename Test>
int runWindowTest(int argc, char* argv[])
{
  requestViewSurfaceFormat();
  createQuadric();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Test test;
  return QTest::qExec(&test, argc, argv);
}
