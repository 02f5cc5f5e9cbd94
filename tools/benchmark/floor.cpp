// SPDX-License-Identifier: MIT
// The benchmark's reference: a minimal empty GL window, cleared and shown every 10 ms, with
// nothing of the program loaded. `magnetron-benchmark-floor WIDTHxHEIGHT [--startup]` prints
// "first_frame" once its first frame is shown, then (without --startup) fps_floor and
// cpu_floor_percent.
#include "pace.h"

#include "scene/surfaceformat.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QTextStream>
#include <QWindow>

#include <cstdio>

int main(int argc, char* argv[])
{
  // The format the program's views ask for, so that both draw into alike buffers.
  QSurfaceFormat::setDefaultFormat(viewSurfaceFormat());

  QGuiApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList arguments = QGuiApplication::arguments();
  const QStringList size = arguments.value(1).split('x');
  const int width = size.value(0).toInt();
  const int height = size.value(1).toInt();
  if (width <= 0 || height <= 0) {
    QTextStream(stderr) << "magnetron-benchmark-floor: no window size in \"" << arguments.value(1)
                        << "\" (WIDTHxHEIGHT)\n";
    return 2;
  }
  const bool startUpOnly = arguments.contains(QStringLiteral("--startup"));

  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.resize(width, height);
  window.show();
  QOpenGLContext context;
  if (!context.create()) {
    QTextStream(stderr) << "magnetron-benchmark-floor: no GL context\n";
    return 1;
  }
  long frames = 0;
  const auto frame = [&] {
    if (!window.isExposed() || !context.makeCurrent(&window))
      return;
    QOpenGLFunctions* gl = context.functions();
    gl->glClearColor(1, 1, 1, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    context.swapBuffers(&window);
    ++frames;
  };
  while (frames == 0) {
    QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
    frame();
  }
  out << "first_frame" << Qt::endl;
  if (startUpOnly)
    return 0;
  QTimer timer;
  timer.setInterval(10);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, frame);
  timer.start();
  pace::spin(300);
  const pace::Pace measured = pace::measure([&frames] { return frames; }, 3000);
  out << "fps_floor: " << pace::figure(measured.fps) << Qt::endl;
  out << "cpu_floor_percent: " << pace::figure(measured.cpuPercent) << Qt::endl;
  return 0;
}
