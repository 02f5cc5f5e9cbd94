// SPDX-License-Identifier: MIT
#include "model/cutofffit.h"

#include "model/simplex.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace {

constexpr double fallLow = 0.1;
constexpr double fallHigh = 0.9;
constexpr double referenceTemperature = 1000;
constexpr std::array<double, 3> temperatureNodes{ 300, 1000, 3000 };
constexpr int radiusNodes = 3;

// The cold-start formula's cousin for an emitted electron: with the canonical angular momentum
// and the energy kept, it reaches Ra while its azimuthal speed there stays below its whole
// speed. The model's own flights differ from it by up to a few per cent for some electrons:
// the fit corrects it by their ratio, worked out at a few radii and temperatures.
double conservedCutoff(const DiodeParameters& d, double radial, double azimuthal, double em)
{
  const double speed = std::sqrt(radial * radial + azimuthal * azimuthal + 2 * em * d.Ua);
  return 2 / (em * (d.Ra * d.Ra - d.Rc * d.Rc)) * (d.Ra * speed - d.Rc * azimuthal);
}

// Lagrange weights of three or more nodes at x.
template<std::size_t N>
std::array<double, N> lagrange(const std::array<double, N>& nodes, double x)
{
  std::array<double, N> w{};
  for (std::size_t i = 0; i < N; ++i) {
    double v = 1;
    for (std::size_t j = 0; j < N; ++j)
      if (j != i)
        v *= (x - nodes[j]) / (nodes[i] - nodes[j]);
    w[i] = v;
  }
  return w;
}

struct FitElectron
{
  double z = 0;
  double phi = 0;
  double profile = 1;
  double radial = 0; // m/s at the reference temperature
  double azimuthal = 0;
  // Model over conserved cut-off, per curve, temperature node and radius node.
  std::vector<std::array<std::array<double, radiusNodes>, temperatureNodes.size()>> ratio;
};

struct Parameters
{
  double eccentricity;
  double tilt;
  double temperature;
  double scale;
};

class Problem
{
public:
  Problem(const std::vector<MeasuredCutoff>& curves, const CutoffFitSettings& settings)
    : m_curves(curves)
    , m_settings(settings)
    , m_em(modelChargeOverMass())
    , m_reach(0.5 * (settings.Ra - settings.Rc))
  {
    const auto population = emitPopulation(referenceTemperature, settings.electrons, settings.seed);
    for (int i = 0; i < settings.electrons; ++i) {
      const EmittedElectron& e = population[static_cast<std::size_t>(i)];
      FitElectron f;
      f.z = settings.tube.electronHeight(i);
      f.phi = e.azimuthDeg * std::numbers::pi / 180;
      f.profile = settings.tube.coil.profile(f.z);
      f.radial = e.radial;
      f.azimuthal = e.azimuthal;
      f.ratio.resize(curves.size());
      m_electrons.push_back(f);
    }
    for (int k = 0; k < radiusNodes; ++k)
      m_radii[static_cast<std::size_t>(k)] =
        settings.Ra + m_reach * (2.0 * k / (radiusNodes - 1) - 1);
    for (std::size_t t = 0; t < temperatureNodes.size(); ++t)
      m_logT[t] = std::log(temperatureNodes[t]);
  }

  int taskCount() const { return static_cast<int>(m_electrons.size()); }

  // The same flights with the anode's length changed: the electrons' heights and fields move,
  // their cut-offs at each node stay.
  Problem withAnodeLength(double length) const
  {
    Problem other = *this;
    other.m_settings.tube.anodeLength = length;
    for (std::size_t i = 0; i < other.m_electrons.size(); ++i) {
      FitElectron& f = other.m_electrons[i];
      f.z = other.m_settings.tube.electronHeight(static_cast<int>(i));
      f.profile = other.m_settings.tube.coil.profile(f.z);
    }
    return other;
  }

  int pointCount() const
  {
    int n = 0;
    for (const MeasuredCutoff& m : m_curves)
      n += static_cast<int>(m.fraction.size());
    return n;
  }

  // The model's flights for one electron at every node: the costly part.
  bool prepare(int index, const std::atomic<bool>* cancel)
  {
    FitElectron& f = m_electrons[static_cast<std::size_t>(index)];
    for (std::size_t c = 0; c < m_curves.size(); ++c)
      for (std::size_t t = 0; t < temperatureNodes.size(); ++t) {
        const double k = std::sqrt(temperatureNodes[t] / referenceTemperature);
        EmittedElectron e;
        e.azimuthDeg = 0;
        e.radial = f.radial * k;
        e.azimuthal = f.azimuthal * k;
        for (std::size_t r = 0; r < radiusNodes; ++r) {
          const DiodeParameters sector{ m_curves[c].Ua, m_radii[r], m_settings.Rc };
          const auto cutoff = electronCutoff(sector, e, cancel);
          if (!cutoff)
            return false;
          f.ratio[c][t][r] = *cutoff / conservedCutoff(sector, e.radial, e.azimuthal, m_em);
        }
      }
    return true;
  }

  // Every electron's cut-off in the measured B for curve c, sorted.
  std::vector<double> thresholds(std::size_t c, const Parameters& p) const
  {
    const auto wt = lagrange(m_logT, std::log(p.temperature));
    const double k = std::sqrt(p.temperature / referenceTemperature);
    std::vector<double> result;
    result.reserve(m_electrons.size());
    for (const FitElectron& f : m_electrons) {
      const double offset = p.eccentricity + p.tilt * f.z / m_settings.tube.anodeLength;
      const DiodeParameters sector{ m_curves[c].Ua,
                                    sectorAnodeRadius(m_settings.Ra, offset, f.phi),
                                    m_settings.Rc };
      const auto wr = lagrange(m_radii, sector.Ra);
      double ratio = 0;
      for (std::size_t t = 0; t < temperatureNodes.size(); ++t)
        for (std::size_t r = 0; r < radiusNodes; ++r)
          ratio += wt[t] * wr[r] * f.ratio[c][t][r];
      result.push_back(p.scale * ratio *
                       conservedCutoff(sector, f.radial * k, f.azimuthal * k, m_em) / f.profile);
    }
    std::sort(result.begin(), result.end());
    return result;
  }

  double B0(std::size_t c, double scale) const
  {
    return scale * formulaCriticalInduction({ m_curves[c].Ua, m_settings.Ra, m_settings.Rc }, m_em);
  }

  // The sum of squared distances: along B in the fall, across it (scaled by the fall's width)
  // on the plateau and the tail.
  double cost(const Parameters& p) const
  {
    double sum = 0;
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
      const std::vector<double> t = thresholds(c, p);
      const double b0 = B0(c, p.scale);
      const double width = (quantile(t, 0.75) - quantile(t, 0.25)) / b0;
      const MeasuredCutoff& m = m_curves[c];
      for (std::size_t i = 0; i < m.fraction.size(); ++i) {
        const double y = m.fraction[i];
        double r = 0;
        if (y >= fallLow && y <= fallHigh) {
          r = (m.induction[i] - quantile(t, 1 - y)) / b0;
        } else {
          const auto above = t.end() - std::upper_bound(t.begin(), t.end(), m.induction[i]);
          const double model = static_cast<double>(above) / static_cast<double>(t.size());
          r = (y - std::clamp(model, 0.0, 1.0)) * 2 * width;
        }
        sum += r * r;
      }
    }
    return sum;
  }

  static double quantile(const std::vector<double>& sorted, double q)
  {
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    if (below + 1 >= sorted.size())
      return sorted.back();
    return sorted[below] + (at - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
  }

  // Unit coordinates to a tube that is one: the offset at the ends within the reach.
  Parameters fromUnit(const std::array<double, 4>& u) const
  {
    const double a = std::clamp(u[0], 0.0, 1.0);
    const double b = std::clamp(u[1], 0.0, 1.0);
    double eccentricity = a * m_reach;
    double tilt = b * 2 * m_reach;
    const double end = eccentricity + tilt / 2;
    if (end > m_reach) {
      eccentricity *= m_reach / end;
      tilt *= m_reach / end;
    }
    const double temperature = 300 * std::pow(10.0, std::clamp(u[2], 0.0, 1.0));
    const double scale = std::exp(std::clamp(u[3], std::log(0.5), std::log(2.0)));
    return { eccentricity, tilt, temperature, scale };
  }

  double unitCost(const std::array<double, 4>& u) const
  {
    // Outside the box the cost of its nearest point, and a little more for each step out.
    double outside = 0;
    const double lo[4] = { 0, 0, 0, std::log(0.5) };
    const double hi[4] = { 1, 1, 1, std::log(2.0) };
    for (int k = 0; k < 4; ++k)
      outside += std::max(0.0, lo[k] - u[static_cast<std::size_t>(k)]) +
                 std::max(0.0, u[static_cast<std::size_t>(k)] - hi[k]);
    return cost(fromUnit(u)) * (1 + outside);
  }

  double scaleGuess(double eccentricity, double tilt, double temperature) const
  {
    // The measured half-current field over the model's.
    std::vector<double> ratios;
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
      const auto t = thresholds(c, { eccentricity, tilt, temperature, 1.0 });
      const MeasuredCutoff& m = m_curves[c];
      for (std::size_t i = 1; i < m.fraction.size(); ++i)
        if (m.fraction[i] <= 0.5 && m.fraction[i - 1] > 0.5) {
          const double half = m.induction[i - 1] + (m.fraction[i - 1] - 0.5) /
                                                     (m.fraction[i - 1] - m.fraction[i]) *
                                                     (m.induction[i] - m.induction[i - 1]);
          ratios.push_back(half / quantile(t, 0.5));
          break;
        }
    }
    if (ratios.empty())
      return 1;
    std::sort(ratios.begin(), ratios.end());
    return std::clamp(ratios[ratios.size() / 2], 0.5, 2.0);
  }

  double reach() const { return m_reach; }

  FitVerdict verdict(const std::array<double, 4>& u, const Parameters& p, double rms) const
  {
    FitVerdict v;
    // The readings' noise along B: over the fall's slope, about 0.54 over its interquartile
    // width; each curve weighted by its points in the fall, as the rms is.
    double sum = 0;
    int count = 0;
    for (std::size_t c = 0; c < m_curves.size(); ++c) {
      const MeasuredCutoff& m = m_curves[c];
      const std::vector<double> t = thresholds(c, p);
      const double width = (quantile(t, 0.75) - quantile(t, 0.25)) / B0(c, p.scale);
      const double along = measuredReadingError(m) * width / 0.54;
      for (std::size_t i = 0; i < m.fraction.size(); ++i) {
        if (m.fraction[i] >= fallLow && m.fraction[i] <= fallHigh) {
          sum += along * along;
          ++count;
        }
        v.beyondRange += m.induction[i] > cutoffInductionLimit;
      }
    }
    v.scatterOfB0 = count ? std::sqrt(sum / count) : 0.0;
    // Three times the scatter, and a few tenths of a per cent for the model's own electrons.
    v.misfit = rms > 3 * v.scatterOfB0 + 0.003;
    constexpr double near = 0.01;
    if (p.eccentricity + p.tilt / 2 >= (1 - near) * m_reach)
      v.atBounds.push_back(FitParameter::Offset);
    if (u[2] <= near || u[2] >= 1 - near)
      v.atBounds.push_back(FitParameter::Temperature);
    if (u[3] <= std::log(0.5) + near || u[3] >= std::log(2.0) - near)
      v.atBounds.push_back(FitParameter::Scale);
    return v;
  }

private:
  const std::vector<MeasuredCutoff>& m_curves;
  CutoffFitSettings m_settings;
  double m_em;
  double m_reach;
  std::vector<FitElectron> m_electrons;
  std::array<double, radiusNodes> m_radii{};
  std::array<double, temperatureNodes.size()> m_logT{};
};

} // namespace

namespace {

struct Minimum
{
  std::array<double, 4> at;
  double cost;
};

// Each fitted value's uncertainty from the curvature of the misfit at its minimum: the cost is
// a sum of squared distances, so its Hessian H gives the covariance 2σ²H⁻¹, σ² the cost per
// degree of freedom and the model's own electrons' scatter. The steps are wide enough to step
// over the single electrons' counts. The offset and the temperature both widen the fall, and
// the misfit may have other minima as deep as the one found: where another start's minimum lies
// within σ² of it, the value's uncertainty reaches at least that far.
void fittedErrors(const Problem& problem,
                  const Parameters& p,
                  const std::array<double, 4>& best,
                  double bestCost,
                  const std::vector<Minimum>& minima,
                  CutoffFitResult& result)
{
  constexpr double h = 0.03;
  auto at = [&](int i, double di, int j, double dj) {
    std::array<double, 4> u = best;
    u[static_cast<std::size_t>(i)] += di;
    u[static_cast<std::size_t>(j)] += dj;
    return problem.unitCost(u);
  };
  double H[4][8] = {};
  for (int i = 0; i < 4; ++i)
    for (int j = i; j < 4; ++j) {
      const double v =
        i == j
          ? (at(i, h, i, 0) - 2 * bestCost + at(i, -h, i, 0)) / (h * h)
          : (at(i, h, j, h) - at(i, h, j, -h) - at(i, -h, j, h) + at(i, -h, j, -h)) / (4 * h * h);
      H[i][j] = H[j][i] = v;
    }
  // Its inverse by Gauss–Jordan; a Hessian that is not positive leaves every value undetermined.
  for (int i = 0; i < 4; ++i)
    H[i][4 + i] = 1;
  for (int c = 0; c < 4; ++c) {
    if (!(H[c][c] > 0))
      return;
    for (int r = 0; r < 4; ++r) {
      if (r == c)
        continue;
      const double k = H[r][c] / H[c][c];
      for (int k2 = 0; k2 < 8; ++k2)
        H[r][k2] -= k * H[c][k2];
    }
  }
  // A count of N electrons scatters by 0.5/√N, along B that over the fall's slope.
  const std::vector<double> t = problem.thresholds(0, p);
  const double width =
    (Problem::quantile(t, 0.75) - Problem::quantile(t, 0.25)) / problem.B0(0, p.scale);
  const double counted = 0.5 / std::sqrt(static_cast<double>(t.size())) * width / 0.54;
  const double variance = bestCost / std::max(1, problem.pointCount() - 4) + counted * counted;
  double unit[4] = {};
  for (int i = 0; i < 4; ++i) {
    const double inverse = H[i][4 + i] / H[i][i];
    if (!(inverse > 0))
      return;
    unit[i] = std::sqrt(2 * variance * inverse);
    for (const Minimum& m : minima)
      if (m.cost <= bestCost + variance)
        unit[i] = std::max(
          unit[i], std::abs(m.at[static_cast<std::size_t>(i)] - best[static_cast<std::size_t>(i)]));
  }
  const double lo[4] = { 0, 0, 0, std::log(0.5) };
  const double hi[4] = { 1, 1, 1, std::log(2.0) };
  auto error = [&](int i, double perUnit) {
    const double u = std::clamp(best[static_cast<std::size_t>(i)], lo[i], hi[i]);
    return FittedError{ unit[i] * perUnit, u - unit[i] > lo[i] && u + unit[i] < hi[i] };
  };
  result.eccentricityError = error(0, problem.reach());
  result.tiltError = error(1, 2 * problem.reach());
  result.temperatureError = error(2, result.temperature * std::log(10.0));
  // e/m goes as the scale's inverse square.
  result.fitChargeOverMassError = error(3, 2 * result.chargeOverMass);
}

} // namespace

std::optional<CutoffFitResult> fitCutoff(const std::vector<MeasuredCutoff>& curves,
                                         const CutoffFitSettings& settings,
                                         const std::atomic<bool>* cancel,
                                         const std::function<void(int, int)>& progress)
{
  if (curves.empty())
    throw std::invalid_argument("no measured curve");
  for (const MeasuredCutoff& c : curves) {
    // The same checks as a sweep of this tube at the curve's voltage.
    CutoffSettings check;
    check.apparatus = { c.Ua, settings.Ra, settings.Rc };
    check.electrons = 1;
    check.tube = settings.tube;
    check.tube->eccentricity = 0;
    check.tube->tilt = 0;
    check.maxInduction = cutoffInductionLimit;
    (void)CutoffSweep(check);
    if (c.fraction.size() < 5 || c.induction.size() != c.fraction.size() ||
        !(*std::min_element(c.fraction.begin(), c.fraction.end()) < 0.5))
      throw std::invalid_argument("a measured curve needs at least 5 points and a fall below "
                                  "one half of its plateau");
    for (std::size_t i = 0; i < c.fraction.size(); ++i)
      if (!std::isfinite(c.fraction[i]) || !(c.induction[i] >= 0) ||
          !(c.induction[i] <= 10 * cutoffInductionLimit) ||
          (i > 0 && c.induction[i] < c.induction[i - 1]))
        throw std::invalid_argument("a measured curve needs finite readings at increasing B "
                                    "within ten times the program's range");
  }
  if (settings.electrons < 10)
    throw std::invalid_argument("at least 10 electrons are needed");

  Problem problem(curves, settings);
  // The flights, shared among the threads, each electron taken by whichever is free.
  const int total = problem.taskCount();
  std::atomic<int> next{ 0 };
  std::atomic<int> done{ 0 };
  std::atomic<bool> failed{ false };
  auto work = [&] {
    for (int i = next++; i < total && !failed; i = next++) {
      if (!problem.prepare(i, cancel))
        failed = true;
      ++done;
    }
  };
  {
    std::vector<std::jthread> workers;
    for (int w = 1; w < std::max(1, settings.threads); ++w)
      workers.emplace_back(work);
    if (progress) {
      // The calling thread reports; one of the workers' share is its own.
      std::jthread own(work);
      while (done < total && !failed) {
        progress(done, total);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    } else {
      work();
    }
  }
  if (failed || (cancel && cancel->load()))
    return std::nullopt;
  if (progress)
    progress(total, total);

  auto cost = [&](const std::array<double, 4>& u) { return problem.unitCost(u); };
  // Several starts: the offset and the temperature both widen the fall, and a single descent
  // may settle in the wrong one of them.
  double bestCost = std::numeric_limits<double>::infinity();
  std::array<double, 4> best{};
  std::vector<Minimum> minima;
  for (double a : { 0.05, 0.3 })
    for (double b : { 0.05, 0.4 })
      for (double T : { 600.0, 1500.0, 2700.0 }) {
        if (cancel && cancel->load())
          return std::nullopt;
        const double eccentricity = a * problem.reach();
        const double tilt = b * 2 * problem.reach();
        const double s = problem.scaleGuess(eccentricity, tilt, T);
        const std::array<double, 4> start{ a, b, std::log10(T / 300), std::log(s) };
        double c = 0;
        const auto found = simplexMinimum(cost, start, 0.1, 400, &c);
        minima.push_back({ found, c });
        if (c < bestCost) {
          bestCost = c;
          best = found;
        }
      }
  // Restarts from the best, with a smaller step, polish it.
  for (double step : { 0.05, 0.01 }) {
    double c = 0;
    const auto found = simplexMinimum(cost, best, step, 600, &c);
    if (c < bestCost) {
      bestCost = c;
      best = found;
    }
  }

  const Parameters p = problem.fromUnit(best);
  CutoffFitResult result;
  result.eccentricity = p.eccentricity;
  result.tilt = p.tilt;
  result.temperature = p.temperature;
  result.scale = p.scale;
  result.chargeOverMass = modelChargeOverMass() / (p.scale * p.scale);
  double sum = 0;
  int count = 0;
  std::vector<double> voltages[4];
  std::vector<double> readOffs[4];
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const MeasuredCutoff& m = curves[c];
    const double b0 = problem.B0(c, p.scale);
    CutoffFitCurve fitted;
    fitted.measured = readOffCritical(m.induction, m.fraction, b0, measuredReadingError(m));
    const std::vector<double> t = problem.thresholds(c, p);
    const double top = std::max(m.induction.back(), 1.6 * b0);
    constexpr int points = 401;
    for (int i = 0; i < points; ++i) {
      const double B = top * i / (points - 1);
      const auto above = t.end() - std::upper_bound(t.begin(), t.end(), B);
      fitted.induction.push_back(B);
      fitted.fraction.push_back(static_cast<double>(above) / static_cast<double>(t.size()));
    }
    fitted.rmsOfB0 = rmsDistanceAlongB(m, fitted.induction, fitted.fraction, b0);
    int inFall = 0;
    for (double y : m.fraction)
      inFall += y >= fallLow && y <= fallHigh;
    sum += fitted.rmsOfB0 * fitted.rmsOfB0 * inFall;
    count += inFall;
    const std::optional<double> criteria[] = { fitted.measured.steepest,
                                               fitted.measured.tangent,
                                               fitted.measured.half,
                                               fitted.measured.quarter };
    for (int k = 0; k < 4; ++k)
      if (criteria[k]) {
        voltages[k].push_back(m.Ua);
        readOffs[k].push_back(*criteria[k]);
      }
    result.curves.push_back(std::move(fitted));
  }
  result.rmsOfB0 = count ? std::sqrt(sum / count) : 0.0;
  result.verdict = problem.verdict(best, p, result.rmsOfB0);
  fittedErrors(problem, p, best, bestCost, minima, result);
  // The anode's length, assumed: the fit again, from the found tube, with it shorter and longer.
  double moved[2] = {};
  for (int k = 0; k < 2; ++k) {
    const double factor = 1 + (k == 0 ? -1 : 1) * assumedAnodeLengthSpread;
    const double length = std::min(settings.tube.anodeLength * factor, settings.tube.coil.length);
    const Problem other = problem.withAnodeLength(length);
    double c = 0;
    const auto found = simplexMinimum(
      [&](const std::array<double, 4>& u) { return other.unitCost(u); }, best, 0.05, 600, &c);
    moved[k] = modelChargeOverMass() / std::pow(other.fromUnit(found).scale, 2);
  }
  result.anodeLengthChargeOverMassError = std::abs(moved[1] - moved[0]) / 2;
  result.chargeOverMassError =
    std::hypot(result.fitChargeOverMassError.error, result.anodeLengthChargeOverMassError);
  for (int k = 0; k < 4; ++k)
    result.byCriterion[k] =
      seriesChargeOverMass(settings.Ra, settings.Rc, voltages[k], readOffs[k]);
  return result;
}
