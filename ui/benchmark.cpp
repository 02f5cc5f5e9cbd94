// SPDX-License-Identifier: MIT
#include "ui/benchmark.h"

#include "model/experiment.h"
#include "scene/engine.h"
#include "scene/glpanelwindow.h"
#include "scene/sceneview.h"
#include "ui/sdimain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QOpenGLContext>
#include <QProcess>
#include <QSlider>
#include <QTimer>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double cpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Milliseconds since the kernel started this process.
double msSinceProcessStart()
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

void spin(int milliseconds)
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

template<typename FrameCount>
Pace measurePace(FrameCount frames, int milliseconds)
{
  const long first = frames();
  const double cpu = cpuSeconds();
  QElapsedTimer clock;
  clock.start();
  spin(milliseconds);
  const double seconds = clock.nsecsElapsed() * 1e-9;
  return { (frames() - first) / seconds, (cpuSeconds() - cpu) / seconds * 100 };
}

Pace measurePace(const TSDIAppForm& form, int milliseconds)
{
  return measurePace([&form] { return form.framesDrawn(); }, milliseconds);
}

QString figure(double value, int decimals = 1)
{
  return QString::number(value, 'f', decimals);
}

// Median time of one 3D frame with a trajectory of n points, until the GL has finished it.
double frameMilliseconds(TSDIAppForm& form, size_t n)
{
  Electron& electron = *experiment->electron;
  electron.trajectory.clear();
  electron.trajectory.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // A spiral between cathode and anode, like a long hopping run.
    const double phase = i * 0.01;
    const double radius =
      experiment->Rc + (experiment->Ra - experiment->Rc) * (0.5 + 0.5 * std::sin(phase * 0.1));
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

// Shows the window and returns when its first frame reached the screen: milliseconds since the
// process started, as the reference's is taken after its first swap.
double showAndWaitForFirstFrame(TSDIAppForm& form)
{
  double startup = -1;
  form.setFrameShownListener([&startup] {
    if (startup < 0)
      startup = msSinceProcessStart();
  });
  form.show();
  while (startup < 0)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  form.setFrameShownListener({});
  return startup;
}

// One start differs from the next by a fifth and more on a shared machine; with nine of each,
// one run in ten still put the ratio of the medians 0.15 above the others. Fifteen steady them.
constexpr std::size_t startUpRuns = 15;
// The reference's own load reads 9.4 to 15 % from one round to the next; with three rounds its
// median fell to 9.4 % in one run of thirteen, and the ratio rose to 2.7 (1.6 to 2.5 in the
// others).
constexpr int paceRounds = 5;
constexpr int paceMilliseconds = 3000;

double median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// This program's own arguments for a start-up run: the same language, nothing else measured.
QStringList startUpArguments()
{
  QStringList arguments = QCoreApplication::arguments().mid(1);
  arguments.removeAll(QStringLiteral("--benchmark"));
  arguments << QStringLiteral("--benchmark-startup");
  return arguments;
}

// Runs this program again with `arguments` and reads the "name: value" lines it printed.
std::optional<QHash<QString, QString>> runItself(const QStringList& arguments, QTextStream& out)
{
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForFinished(60'000) || child.exitStatus() != QProcess::NormalExit ||
      child.exitCode() != 0) {
    out << "error: the benchmark run " << arguments.join(' ') << " failed: " << child.errorString()
        << Qt::endl;
    return std::nullopt;
  }
  QHash<QString, QString> figures;
  for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n')) {
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon > 0)
      figures.insert(line.left(colon), line.mid(colon + 2).trimmed());
  }
  return figures;
}

} // namespace

int runFloorBenchmark(QTextStream& out, QSize size, BenchmarkPart part)
{
  if (size.isEmpty()) {
    out << "error: no size for the reference window" << Qt::endl;
    return 1;
  }
  GLPanelWindow window;
  window.resize(size);
  window.show();
  QOpenGLContext context;
  context.setFormat(window.format());
  if (!context.create()) {
    out << "error: no GL context for the reference window" << Qt::endl;
    return 1;
  }
  long frames = 0;
  const auto frame = [&] {
    if (!window.isExposed() || !context.makeCurrent(&window))
      return;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    context.swapBuffers(&window);
    ++frames;
  };
  while (frames == 0) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    frame();
  }
  out << "startup_floor_ms: " << qRound(msSinceProcessStart()) << Qt::endl;
  if (part == BenchmarkPart::StartUpOnly)
    return 0;
  QTimer timer;
  timer.setInterval(10);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, frame);
  timer.start();
  spin(300);
  const Pace pace = measurePace([&frames] { return frames; }, paceMilliseconds);
  out << "fps_floor: " << figure(pace.fps) << Qt::endl;
  out << "cpu_floor_percent: " << figure(pace.cpuPercent) << Qt::endl;
  return 0;
}

int runStartUpBenchmark(QTextStream& out)
{
  TSDIAppForm form;
  out << "startup_ms: " << qRound(showAndWaitForFirstFrame(form)) << Qt::endl;
  form.close();
  return 0;
}

int runBenchmark(QTextStream& out)
{
  TSDIAppForm form;
  std::vector<double> starts{ showAndWaitForFirstFrame(form) };
  out << "renderer: " << rendererName() << Qt::endl;
  const QSize viewSize = form.view3D().window()->size();
  const QString floorOption =
    QStringLiteral("--benchmark-floor=%1x%2").arg(viewSize.width()).arg(viewSize.height());

  // Load on a shared machine drifts within seconds: the run and the reference (alone, in a
  // process of its own, while the run's frames wait) take turns, and the medians are compared.
  form.findChild<QSlider*>("C_BARE")->setValue(100);
  form.findChild<QSlider*>("C_BARB")->setValue(300); // turns back: moves for the whole run
  form.C_STARTClick();
  std::vector<double> fps, cpu, floorFps, floorCpu, floorStarts;
  for (int round = 0; round < paceRounds; ++round) {
    form.setFramesPaused(false);
    spin(300);
    const Pace running = measurePace(form, paceMilliseconds);
    fps.push_back(running.fps);
    cpu.push_back(running.cpuPercent);
    form.setFramesPaused(true);
    const auto floor = runItself({ floorOption }, out);
    if (!floor)
      return 1;
    floorFps.push_back(floor->value("fps_floor").toDouble());
    floorCpu.push_back(floor->value("cpu_floor_percent").toDouble());
    floorStarts.push_back(floor->value("startup_floor_ms").toDouble());
  }
  form.setFramesPaused(false);
  out << "fps_running: " << figure(median(fps)) << Qt::endl;
  out << "cpu_running_percent: " << figure(median(cpu)) << Qt::endl;

  form.C_STOPClick();
  spin(300);
  const Pace idle = measurePace(form, 5000);
  out << "fps_idle: " << figure(idle.fps) << Qt::endl;
  out << "cpu_idle_percent: " << figure(idle.cpuPercent) << Qt::endl;

  // Timed frames by hand, so the frame timer must not draw in between. The trajectory belongs to
  // electron 0; its cost is timed with the program's default bunch of one electron.
  form.setFramesPaused(true);
  experiment->electron->reset(1);
  for (const size_t n : { size_t(0), size_t(10'000), size_t(100'000), size_t(1'000'000) })
    out << "frame_ms_trajectory_" << n << ": " << figure(frameMilliseconds(form, n), 2) << Qt::endl;
  form.setFramesPaused(false);
  form.close();

  out << "fps_floor: " << figure(median(floorFps)) << Qt::endl;
  out << "cpu_floor_percent: " << figure(median(floorCpu)) << Qt::endl;
  out << "pace_rounds: " << paceRounds << Qt::endl;

  // One start is mostly noise as well: both are taken several times, by turns, in fresh
  // processes.
  while (starts.size() < startUpRuns || floorStarts.size() < startUpRuns) {
    if (starts.size() < startUpRuns) {
      const auto own = runItself(startUpArguments(), out);
      if (!own)
        return 1;
      starts.push_back(own->value("startup_ms").toDouble());
    }
    if (floorStarts.size() < startUpRuns) {
      const auto reference = runItself({ floorOption, QStringLiteral("--benchmark-startup") }, out);
      if (!reference)
        return 1;
      floorStarts.push_back(reference->value("startup_floor_ms").toDouble());
    }
  }
  out << "startup_ms: " << qRound(median(starts)) << Qt::endl;
  out << "startup_floor_ms: " << qRound(median(floorStarts)) << Qt::endl;
  out << "startup_runs: " << startUpRuns << Qt::endl;
  out.flush();
  return 0;
}
