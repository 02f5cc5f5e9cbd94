// SPDX-License-Identifier: MIT
// How long a sweep of the default settings takes on one thread and on the pool of all cores the
// way the window runs it, and a real tube's sweep of 20,000 electrons. Prints; asserts nothing.
#include "model/cutoff.h"
#include "model/cutofffit.h"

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

  // Fitting the tube to a bench's 40-odd points: the model's own curve of a sagging filament
  // at 10 V, read on a meter of 1 % divisions with a division of noise; the target is 10 s on
  // two cores.
  CutoffSettings bench;
  bench.apparatus = { 10.0, 0.004, 0.0001 };
  bench.temperature = 1500;
  bench.electrons = 3000;
  bench.points = 401;
  bench.seed = 7;
  bench.tube = RealTube();
  bench.tube->eccentricity = 0.15e-3;
  bench.tube->tilt = 0.8e-3;
  bench.tube->meter = { 0.01, 1.0, 7 };
  const double B0 = formulaCriticalInduction(bench.apparatus, modelChargeOverMass());
  bench.maxInduction = 1.3 * B0;
  const CutoffCurve measured = *CutoffSweep(bench).run();
  std::vector<double> B;
  std::vector<double> current;
  for (std::size_t i = 0; i < measured.induction.size(); ++i)
    if (i % (measured.induction[i] < 0.85 * B0 ? 33 : 4) == 0) {
      B.push_back(measured.induction[i]);
      current.push_back(measured.fraction[i]);
    }
  CutoffFitSettings fit;
  fit.Ra = bench.apparatus.Ra;
  fit.Rc = bench.apparatus.Rc;
  fit.threads = 2;
  std::optional<CutoffFitResult> r;
  const double fitting =
    seconds([&] { r = fitCutoff({ *normalisedCutoff(10.0, B, current) }, fit); });
  std::printf("fit of %zu points, 2 threads: %.3f s; in: offset %.3f mm, tilt %.3f mm, %.0f K, "
              "e/m %.4e; out: %.3f mm, %.3f mm, %.0f K, e/m %.4e, rms %.3f %% of B0\n",
              B.size(),
              fitting,
              bench.tube->eccentricity * 1e3,
              bench.tube->tilt * 1e3,
              bench.temperature,
              modelChargeOverMass(),
              r->eccentricity * 1e3,
              r->tilt * 1e3,
              r->temperature,
              r->chargeOverMass,
              r->rmsOfB0 * 100);
  return 0;
}
