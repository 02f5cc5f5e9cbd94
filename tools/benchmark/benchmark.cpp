// SPDX-License-Identifier: MIT
#include "benchmark.h"

#include "pace.h"

#include "scene/platform.h"

#include "model/experiment.h"
#include "scene/engine.h"
#include "scene/glcontext.h"
#include "scene/glpanelwindow.h"
#include "scene/sceneview.h"
#include "ui/sdimain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using pace::figure;
using pace::Pace;
using pace::spin;

Pace measurePace(const TSDIAppForm& form, int milliseconds)
{
  return pace::measure([&form] { return form.framesDrawn(); }, milliseconds);
}

double median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Median time of one 3D frame with a trajectory of n points, until the GL has finished it: a
// synthetic spiral, drawn in the kept picture where only a patch around the sphere changes.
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
  electron.clearTrajectory();
  return samples[samples.size() / 2];
}

// The model's own path of n points: the run as it goes, electron 0 turning back at the
// benchmark's induction and going round the cathode ever again.
void growRealTrack(size_t n)
{
  Electron& electron = *experiment->electron;
  // An electron that stops beyond the anode adds no more points: give up after plenty of steps.
  for (size_t step = 0; electron.trajectory.size() < n && step < 4 * n; ++step)
    electron.step();
}

// Median time of a whole 3D frame with the model's real path of n points, the camera turned a
// little before each, as while dragging: nothing of the frame before can be kept.
double wholeFrameMilliseconds(TSDIAppForm& form, size_t n)
{
  Electron& electron = *experiment->electron;
  electron.reset(1);
  electron.clearTrajectory();
  growRealTrack(n);
  SceneView& view = form.view3D();
  view.makeCurrent();
  std::vector<double> samples;
  const int repeats = n >= 1'000'000 ? 7 : 15;
  for (int i = 0; i < repeats; ++i) {
    viewState.rotY += 0.5f;
    QElapsedTimer clock;
    clock.start();
    view.render();
    grabFramebuffer(1, 1);
    samples.push_back(clock.nsecsElapsed() * 1e-6);
  }
  return median(samples);
}

// The 3D view dragged by the mouse: the camera turns by a little every 10 ms while the run is
// stopped with a path of n points, and the window draws what it can.
double dragFramesPerSecond(TSDIAppForm& form, size_t n)
{
  experiment->electron->reset(1);
  experiment->electron->clearTrajectory();
  growRealTrack(n);
  QTimer drag;
  drag.setInterval(10);
  QObject::connect(&drag, &QTimer::timeout, [] { viewState.rotY += 1; });
  drag.start();
  spin(300);
  const Pace dragging = measurePace(form, 3000);
  drag.stop();
  return dragging.fps;
}

// Median time from a click on the graphs page's button to that page's first frame on screen,
// the run stopped, coming from the 3D page each time.
double switchToGraphsMilliseconds(TSDIAppForm& form)
{
  experiment->electron->reset(1);
  std::vector<double> samples;
  bool shown = false;
  form.setFrameShownListener([&shown] { shown = true; });
  for (int i = 0; i < 7; ++i) {
    form.T_3DMODELClick();
    spin(300);
    shown = false;
    QElapsedTimer clock;
    clock.start();
    form.T_GRAPHClick();
    while (!shown && clock.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    samples.push_back(clock.nsecsElapsed() * 1e-6);
  }
  form.setFrameShownListener({});
  form.T_3DMODELClick();
  spin(300);
  return median(samples);
}

struct ChildRun
{
  double firstFrameMs = -1; // from the start of the process to its first frame shown
  QHash<QString, QString> figures;
};

// Runs `program` with `arguments`, times it to the "first_frame" line it prints, and reads the
// "name: value" lines it prints after.
std::optional<ChildRun> runChild(const QString& program,
                                 const QStringList& arguments,
                                 QTextStream& out)
{
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  child.start(program, arguments);
  ChildRun run;
  QByteArray output;
  while (run.firstFrameMs < 0 && child.waitForReadyRead(60'000)) {
    output += child.readAllStandardOutput();
    if (output.contains("first_frame\n"))
      run.firstFrameMs = clock.nsecsElapsed() * 1e-6;
  }
  if (run.firstFrameMs < 0 || !child.waitForFinished(60'000) ||
      child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    out << "error: the benchmark run " << program << ' ' << arguments.join(' ')
        << " failed: " << child.errorString() << Qt::endl;
    return std::nullopt;
  }
  output += child.readAllStandardOutput();
  for (const QString& line : QString::fromLocal8Bit(output).split('\n')) {
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon > 0)
      run.figures.insert(line.left(colon), line.mid(colon + 2).trimmed());
  }
  return run;
}

// The reference window beside this tool.
QString floorProgram()
{
  return QDir(QCoreApplication::applicationDirPath())
    .filePath(QStringLiteral("magnetron-benchmark-floor"));
}

// The program's 3D view alone in a window, beside this tool.
QString sceneFloorProgram()
{
  return QDir(QCoreApplication::applicationDirPath())
    .filePath(QStringLiteral("magnetron-benchmark-scene-floor"));
}

// One start differs from the next by a fifth and more on a shared machine; with nine of each,
// one run in ten still put the ratio of the medians 0.15 above the others. Fifteen steady them.
constexpr std::size_t startUpRuns = 15;
// The reference's own load reads 9.4 to 15 % from one round to the next; with three rounds its
// median fell to 9.4 % in one run of thirteen, and the ratio rose to 2.7 (1.6 to 2.5 in the
// others).
constexpr int paceRounds = 5;
constexpr int paceMilliseconds = 3000;

} // namespace

int runBenchmark(QTextStream& out, const QString& program)
{
  TSDIAppForm form;
  form.show();
  while (form.framesDrawn() == 0)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  out << "renderer: " << rendererName() << Qt::endl;
  const QSize viewSize = form.view3D().window()->size();
  const QString floorSize = QStringLiteral("%1x%2").arg(viewSize.width()).arg(viewSize.height());
  spin(300);
  const double rssBeforeRun = platform::residentMegabytes();

  // Load on a shared machine drifts within seconds: the run and the reference (alone, in a
  // process of its own, while the run's frames wait) take turns, and the medians are compared.
  form.findChild<QSlider*>("C_BARE")->setValue(100);
  form.findChild<QSlider*>("C_BARB")->setValue(300); // turns back: moves for the whole run
  form.C_STARTClick();
  QString presentedBy;
  std::vector<double> fps, cpu, floorFps, floorCpu;
  for (int round = 0; round < paceRounds; ++round) {
    form.setFramesPaused(false);
    spin(300);
    const Pace running = measurePace(form, paceMilliseconds);
    presentedBy = presentPath(form.view3D().context());
    fps.push_back(running.fps);
    cpu.push_back(running.cpuPercent);
    form.setFramesPaused(true);
    const auto floor = runChild(floorProgram(), { floorSize }, out);
    if (!floor)
      return 1;
    floorFps.push_back(floor->figures.value("fps_floor").toDouble());
    floorCpu.push_back(floor->figures.value("cpu_floor_percent").toDouble());
  }
  form.setFramesPaused(false);
  // How the running frames reached the window: their changed part by the window system's own
  // means, or whole ("swap").
  out << "present_path: " << presentedBy << Qt::endl;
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
  for (const size_t n : { size_t(0), size_t(10'000), size_t(100'000), size_t(1'000'000) })
    out << "frame_ms_whole_trajectory_" << n << ": " << figure(wholeFrameMilliseconds(form, n), 2)
        << Qt::endl;
  form.setFramesPaused(false);

  for (const size_t n : { size_t(0), size_t(1'000'000) })
    out << "fps_drag_trajectory_" << n << ": " << figure(dragFramesPerSecond(form, n)) << Qt::endl;

  // To the graphs page and back, stopped: from the click to the page's first frame on screen.
  out << "ms_switch_to_xoy: " << figure(switchToGraphsMilliseconds(form), 1) << Qt::endl;

  // The graphs page while running: the XoY view draws every frame.
  form.T_GRAPHClick();
  form.C_STARTClick();
  spin(300);
  const Pace xoy = measurePace(form, paceMilliseconds);
  out << "fps_xoy_running: " << figure(xoy.fps) << Qt::endl;
  out << "cpu_xoy_running_percent: " << figure(xoy.cpuPercent) << Qt::endl;
  // The same run once its path holds a million points.
  growRealTrack(1'000'000);
  spin(300);
  out << "fps_xoy_trajectory_1000000: " << figure(measurePace(form, paceMilliseconds).fps)
      << Qt::endl;

  // Back on the 3D page, stopped, the million points still shown: nothing should cost.
  form.C_STOPClick();
  form.T_3DMODELClick();
  spin(500);
  out << "cpu_idle_trajectory_1000000_percent: " << figure(measurePace(form, 5000).cpuPercent)
      << Qt::endl;

  // A new run clears the path: its memory goes back.
  form.C_STARTClick();
  form.C_STOPClick();
  spin(500);
  const double rssAfterClear = platform::residentMegabytes();
  out << "rss_mb_before_run: " << figure(rssBeforeRun) << Qt::endl;
  out << "rss_mb_after_clear: " << figure(rssAfterClear) << Qt::endl;
  form.close();

  out << "fps_floor: " << figure(median(floorFps)) << Qt::endl;
  out << "cpu_floor_percent: " << figure(median(floorCpu)) << Qt::endl;
  out << "pace_rounds: " << paceRounds << Qt::endl;

  // One start is mostly noise as well: both are taken several times, by turns, in fresh
  // processes, each timed from its start to its first frame on screen.
  // The view alone, drawn by the program's scene without its widgets, tells the renderer's share
  // of a start (the driver compiling what the first frame draws) from the window's.
  std::vector<double> starts, floorStarts, sceneStarts;
  while (starts.size() < startUpRuns) {
    const auto own = runChild(program, { QStringLiteral("--benchmark-startup") }, out);
    if (!own)
      return 1;
    starts.push_back(own->firstFrameMs);
    const auto reference =
      runChild(floorProgram(), { floorSize, QStringLiteral("--startup") }, out);
    if (!reference)
      return 1;
    floorStarts.push_back(reference->firstFrameMs);
    const auto scene = runChild(sceneFloorProgram(), { floorSize }, out);
    if (!scene)
      return 1;
    sceneStarts.push_back(scene->firstFrameMs);
  }
  out << "startup_ms: " << qRound(median(starts)) << Qt::endl;
  out << "startup_floor_ms: " << qRound(median(floorStarts)) << Qt::endl;
  out << "startup_scene_floor_ms: " << qRound(median(sceneStarts)) << Qt::endl;
  out << "startup_runs: " << startUpRuns << Qt::endl;
  out.flush();
  return 0;
}
