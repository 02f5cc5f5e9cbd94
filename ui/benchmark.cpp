// SPDX-License-Identifier: MIT
#include "ui/benchmark.h"

#include "model/experiment.h"
#include "scene/engine.h"
#include "scene/glpanelwindow.h"
#include "scene/sceneview.h"
#include "ui/sdimain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double
cpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Milliseconds since the kernel started this process.
double
msSinceProcessStart()
{
  QFile stat("/proc/self/stat");
  if (!stat.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray line = stat.readAll();
  // Field 22 (start time in clock ticks since boot) follows the command name in parentheses.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 20)
    return -1;
  const double startTicks = fields[19].toDouble();
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (now.tv_sec + now.tv_nsec * 1e-9) * 1e3 - startTicks * 1e3 / sysconf(_SC_CLK_TCK);
}

void
spin(int milliseconds)
{
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Pace
{
  double fps;
  double cpuPercent;
};

Pace
measurePace(const TSDIAppForm& form, int milliseconds)
{
  const long frames = form.framesDrawn();
  const double cpu = cpuSeconds();
  QElapsedTimer clock;
  clock.start();
  spin(milliseconds);
  const double seconds = clock.nsecsElapsed() * 1e-9;
  return { (form.framesDrawn() - frames) / seconds, (cpuSeconds() - cpu) / seconds * 100 };
}

// Median time of one 3D frame with a trajectory of n points, until the GL has finished it.
double
frameMilliseconds(TSDIAppForm& form, size_t n)
{
  Electron& electron = *experiment->electron;
  electron.trajectory.clear();
  electron.trajectory.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // A spiral between cathode and anode, like a long hopping run.
    const double phase = i * 0.01;
    const double radius = experiment->Rc + (experiment->Ra - experiment->Rc) * (0.5 + 0.5 * std::sin(phase * 0.1));
    electron.trajectory.emplace_back(radius * std::cos(phase), radius * std::sin(phase));
  }
  std::vector<double> samples;
  const int repeats = n >= 1'000'000 ? 5 : 15;
  SceneView& view = form.view3D();
  view.makeCurrent();
  for (int i = 0; i < repeats; ++i) {
    QElapsedTimer clock;
    clock.start();
    view.render();
    grabFramebuffer(1, 1); // reading a pixel waits for the frame, as glFinish would
    samples.push_back(clock.nsecsElapsed() * 1e-6);
  }
  std::sort(samples.begin(), samples.end());
  electron.trajectory.clear();
  electron.trajectory.shrink_to_fit();
  return samples[samples.size() / 2];
}

} // namespace

int
runBenchmark(QTextStream& out)
{
  TSDIAppForm form;
  form.show();
  while (!form.view3D().window()->isExposed() || form.framesDrawn() == 0)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  out << "startup_ms: " << qRound(msSinceProcessStart()) << Qt::endl;
  out << "renderer: " << rendererName() << Qt::endl;

  form.findChild<QSlider*>("C_BARE")->setValue(100);
  form.findChild<QSlider*>("C_BARB")->setValue(300); // turns back: moves for the whole run
  form.C_STARTClick();
  spin(300);
  const Pace running = measurePace(form, 5000);
  out << "fps_running: " << QString::number(running.fps, 'f', 1) << Qt::endl;
  out << "cpu_running_percent: " << QString::number(running.cpuPercent, 'f', 1) << Qt::endl;

  form.C_STOPClick();
  spin(300);
  const Pace idle = measurePace(form, 5000);
  out << "fps_idle: " << QString::number(idle.fps, 'f', 1) << Qt::endl;
  out << "cpu_idle_percent: " << QString::number(idle.cpuPercent, 'f', 1) << Qt::endl;

  // Timed frames by hand, so the frame timer must not draw in between. The trajectory belongs to
  // electron 0; its cost is timed with the program's default bunch of one electron.
  form.setFramesPaused(true);
  experiment->electron->reset(1);
  for (const size_t n : { size_t(0), size_t(10'000), size_t(100'000), size_t(1'000'000) })
    out << "frame_ms_trajectory_" << n << ": " << QString::number(frameMilliseconds(form, n), 'f', 2)
        << Qt::endl;
  form.setFramesPaused(false);
  form.close();
  return 0;
}
