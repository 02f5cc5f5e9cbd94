// SPDX-License-Identifier: MIT
// How long a sweep of the default settings takes on one thread and on the pool of all cores the
// way the window runs it, and a real tube's sweep of 20,000 electrons. Prints; asserts nothing.
#include "model/cutoff.h"

#include <QList>
#include <QThreadPool>
#include <QtConcurrent>

#include <chrono>
#include <cstdio>
#include <numeric>

namespace {

double seconds(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
  const DiodeParameters apparatus[] = { { 1.13, 0.006, 0.003 }, { 2.0, 0.006, 0.001 } };
  std::printf("cores: %d\n", QThreadPool::globalInstance()->maxThreadCount());
  for (const DiodeParameters& d : apparatus) {
    for (double T : { 300.0, 1000.0, 3000.0 }) {
      CutoffSettings s;
      s.apparatus = d;
      s.temperature = T;
      const CutoffSweep sweep(s);
      const double single = seconds([&] { sweep.run(); });
      QList<int> indices(sweep.pointCount());
      std::iota(indices.begin(), indices.end(), 0);
      const double pool = seconds(
        [&] { QtConcurrent::blockingMapped(indices, [&](int i) { return *sweep.fraction(i); }); });
      std::printf("Ua %.2f V, Ra %.1f mm, Rc %.1f mm, T %4.0f K, N %d, K %d: "
                  "one thread %.3f s, pool %.3f s\n",
                  d.Ua,
                  d.Ra * 1e3,
                  d.Rc * 1e3,
                  T,
                  s.electrons,
                  s.points,
                  single,
                  pool);
    }
  }

  // A real tube: every electron's cut-off found once, then 1,001 values counted.
  CutoffSettings real;
  real.apparatus = { 4.0, 0.006, 0.001 };
  real.electrons = 20'000;
  real.points = 1001;
  real.tube = RealTube();
  const CutoffSweep sweep(real);
  QList<int> electrons(sweep.taskCount());
  std::iota(electrons.begin(), electrons.end(), 0);
  CutoffCurve curve;
  const double pool = seconds([&] {
    const QList<double> thresholds =
      QtConcurrent::blockingMapped(electrons, [&](int i) { return *sweep.task(i); });
    curve = sweep.curveFromTasks(std::vector<double>(thresholds.begin(), thresholds.end()));
  });
  std::printf("real tube, Ua %.2f V, Ra %.1f mm, Rc %.1f mm, T %4.0f K, N %d, K %d: pool %.3f s; "
              "Bcr steepest %.3f, tangent %.3f, half %.3f, quarter %.3f, formula %.3f mT\n",
              real.apparatus.Ua,
              real.apparatus.Ra * 1e3,
              real.apparatus.Rc * 1e3,
              real.temperature,
              real.electrons,
              real.points,
              pool,
              curve.readOff.steepest.value_or(0) * 1e3,
              curve.readOff.tangent.value_or(0) * 1e3,
              curve.readOff.half.value_or(0) * 1e3,
              curve.readOff.quarter.value_or(0) * 1e3,
              curve.readOff.formula * 1e3);
  return 0;
}
