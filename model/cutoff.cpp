// SPDX-License-Identifier: MIT
#include "model/cutoff.h"

#include "model/controlgrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

Flight flyEmitted(const DiodeParameters& apparatus,
                  double B,
                  const EmittedElectron& emitted,
                  long maxSteps)
{
  return fly(
    apparatus, B, emitted.azimuthDeg, emitted.velocity(), TurnBack::AtFarthestPoint, maxSteps);
}

double defaultSweepMaximum(const DiodeParameters& apparatus)
{
  return std::min(1.6 * formulaCriticalInduction(apparatus, modelChargeOverMass()),
                  grid::induction.toSI(grid::induction.max));
}

CutoffReadOff readOffCritical(const std::vector<double>& induction,
                              const std::vector<double>& fraction,
                              double formula,
                              int smoothing)
{
  CutoffReadOff result;
  result.formula = formula;
  const std::size_t n = std::min(induction.size(), fraction.size());
  if (n < 5)
    return result;
  const double h = (induction[n - 1] - induction[0]) / static_cast<double>(n - 1);
  if (!(h > 0))
    return result;

  // 1-2-1 smoothing, the ends mirrored about the end points.
  std::vector<double> smooth(fraction.begin(), fraction.begin() + static_cast<std::ptrdiff_t>(n));
  for (int pass = 0; pass < std::max(1, smoothing); ++pass) {
    const std::vector<double> last = smooth;
    for (std::size_t i = 0; i < n; ++i) {
      const double before = last[i == 0 ? 1 : i - 1];
      const double after = last[i + 1 == n ? n - 2 : i + 1];
      smooth[i] = (before + 2 * last[i] + after) / 4;
    }
  }
  // The first falls to a level, on the curve as read.
  auto firstFall = [&](double level) -> std::optional<double> {
    for (std::size_t i = 1; i < n; ++i)
      if (fraction[i] <= level && fraction[i - 1] > level)
        return induction[i - 1] + (fraction[i - 1] - level) / (fraction[i - 1] - fraction[i]) * h;
    return std::nullopt;
  };
  result.half = firstFall(0.5);
  result.quarter = firstFall(0.25);
  // Descent rate −dIa/dB at the inner points.
  std::vector<double> descent(n, 0.0);
  std::size_t peak = 1;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    descent[i] = (smooth[i - 1] - smooth[i + 1]) / (2 * h);
    if (descent[i] > descent[peak])
      peak = i;
  }
  // A curve that stays above one half has its steepest part still ahead, beyond the range.
  const double lowest = *std::min_element(fraction.begin(), fraction.begin() + n);
  if (!(descent[peak] > 0) || peak < 2 || peak + 3 > n || lowest > 0.5)
    return result;

  const double left = descent[peak - 1];
  const double mid = descent[peak];
  const double right = descent[peak + 1];
  const double b = (right - left) / 2;
  const double c = (right - 2 * mid + left) / 2;
  double offset = c < 0 ? std::clamp(-b / (2 * c), -0.5, 0.5) : 0.0;
  const double slope = mid + b * offset + c * offset * offset;

  const double position = static_cast<double>(peak) + offset;
  const std::size_t below = static_cast<std::size_t>(std::floor(position));
  const double part = position - static_cast<double>(below);
  const double level = smooth[below] + part * (smooth[below + 1] - smooth[below]);

  const double steepest = induction[0] + position * h;
  result.steepest = steepest;
  result.steepestFraction = level;
  result.steepestSlope = slope;
  result.tangent = steepest - (1 - level) / slope;
  return result;
}

double chargeOverMassFrom(const DiodeParameters& d, double criticalInduction)
{
  const double span = d.Ra * d.Ra - d.Rc * d.Rc;
  return 8 * d.Ua * d.Ra * d.Ra / (criticalInduction * criticalInduction * span * span);
}

int meteredSmoothing(int points)
{
  // p passes of 1-2-1 spread a step over a standard deviation of √(p/2) points.
  const double width = 0.01 * (points - 1);
  return std::max(1, static_cast<int>(std::lround(2 * width * width)));
}

namespace {

// The largest centre field a real tube's sweep needs: every slice's and sector's cut-off, with
// room beyond as for the ideal tube.
double realTubeMaximum(const DiodeParameters& d, const RealTube& tube)
{
  const DiodeParameters nearest{ d.Ua, d.Ra - tube.largestOffset(), d.Rc };
  return 1.6 * formulaCriticalInduction(nearest, modelChargeOverMass()) /
         tube.coil.profile(tube.anodeLength / 2);
}

void checkTube(const DiodeParameters& d, const RealTube& t)
{
  if (t.coil.turns < 1)
    throw std::invalid_argument("the coil needs at least one turn");
  if (!(t.coil.length > 0) || !(t.coil.diameter > 0) || !std::isfinite(t.coil.length) ||
      !std::isfinite(t.coil.diameter))
    throw std::invalid_argument("the coil's length and diameter must be above 0");
  if (!(t.anodeLength > 0) || !std::isfinite(t.anodeLength))
    throw std::invalid_argument("the anode's length must be above 0");
  if (t.slices < 1)
    throw std::invalid_argument("at least one slice is needed");
  if (!std::isfinite(t.eccentricity) || !std::isfinite(t.tilt) ||
      !(t.largestOffset() < d.Ra - d.Rc))
    throw std::invalid_argument("the cathode must stay clear of the anode along its length");
  if (!(t.meter.division >= 0 && t.meter.division <= 0.5) || !(t.meter.noise >= 0) ||
      !std::isfinite(t.meter.noise))
    throw std::invalid_argument(
      "the meter's division must lie from 0 to 0.5, its noise at 0 or above");
}

} // namespace

CutoffSweep::CutoffSweep(const CutoffSettings& settings)
  : m_settings(settings)
{
  const DiodeParameters& d = settings.apparatus;
  if (!(d.Rc > 0) || !(d.Ra > d.Rc) || !std::isfinite(d.Ra))
    throw std::invalid_argument("the radii must satisfy Ra > Rc > 0");
  if (!(d.Ua > 0) || !std::isfinite(d.Ua))
    throw std::invalid_argument("the anode voltage must be above 0");
  if (!(settings.temperature >= thermal::minTemperature &&
        settings.temperature <= thermal::maxTemperature))
    throw std::invalid_argument("the temperature must lie from 300 to 3000 K");
  if (settings.electrons < 1)
    throw std::invalid_argument("at least one electron is needed");
  if (settings.points < 5)
    throw std::invalid_argument("at least 5 points are needed");
  m_formula = formulaCriticalInduction(d, modelChargeOverMass());
  if (settings.tube)
    checkTube(d, *settings.tube);
  m_maxInduction = settings.maxInduction.value_or(settings.tube ? realTubeMaximum(d, *settings.tube)
                                                                : defaultSweepMaximum(d));
  if (!(m_maxInduction > 0) || !std::isfinite(m_maxInduction))
    throw std::invalid_argument("the largest induction must be above 0");
  m_population = emitPopulation(settings.temperature, settings.electrons, settings.seed);
}

double CutoffSweep::induction(int index) const
{
  return m_maxInduction * index / (m_settings.points - 1);
}

std::optional<double> CutoffSweep::fraction(int index, const std::atomic<bool>* cancel) const
{
  const double B = induction(index);
  long reaching = 0;
  for (const EmittedElectron& e : m_population) {
    if (cancel && cancel->load(std::memory_order_relaxed))
      return std::nullopt;
    if (flyEmitted(m_settings.apparatus, B, e) == Flight::ReachesAnode)
      ++reaching;
  }
  return static_cast<double>(reaching) / static_cast<double>(m_population.size());
}

CutoffCurve CutoffSweep::curve(std::vector<double> fractions) const
{
  CutoffCurve result;
  result.induction.reserve(static_cast<std::size_t>(m_settings.points));
  for (int i = 0; i < m_settings.points; ++i)
    result.induction.push_back(induction(i));
  result.fraction = std::move(fractions);
  result.readOff = readOffCritical(result.induction, result.fraction, m_formula);
  result.electrons = m_settings.electrons;
  return result;
}

int CutoffSweep::taskCount() const
{
  return m_settings.tube ? static_cast<int>(m_population.size()) : m_settings.points;
}

std::optional<double> CutoffSweep::task(int index, const std::atomic<bool>* cancel) const
{
  return m_settings.tube ? threshold(index, cancel) : fraction(index, cancel);
}

std::optional<double> CutoffSweep::threshold(int index, const std::atomic<bool>* cancel) const
{
  const RealTube& tube = *m_settings.tube;
  const EmittedElectron& e = m_population[static_cast<std::size_t>(index)];
  // The population spreads evenly over the slices; the electron's azimuth is its sector.
  const double z = tube.sliceHeight(index % tube.slices);
  const double phi = e.azimuthDeg * std::numbers::pi / 180;
  DiodeParameters sector = m_settings.apparatus;
  sector.Ra = sectorAnodeRadius(sector.Ra, tube.offsetAt(z), phi);

  // Whether the electron reaches the anode depends on B only through whether B lies below its
  // own cut-off: find that once, by halving an interval around the cold electron's value.
  bool cancelled = false;
  auto reaches = [&](double B) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      cancelled = true;
      return false;
    }
    return flyEmitted(sector, B, e) == Flight::ReachesAnode;
  };
  const double cold = formulaCriticalInduction(sector, modelChargeOverMass());
  double below = 0.9 * cold;
  double above = 1.1 * cold;
  while (!reaches(below) && !cancelled && below > 1e-4 * cold) {
    above = below;
    below *= 0.7;
  }
  while (reaches(above) && !cancelled && above < 1e3 * cold) {
    below = above;
    above *= 1.5;
  }
  while (above - below > 1e-6 * cold && !cancelled) {
    const double middle = (below + above) / 2;
    (reaches(middle) ? below : above) = middle;
  }
  if (cancelled)
    return std::nullopt;
  return (below + above) / 2 / tube.coil.profile(z);
}

CutoffCurve CutoffSweep::curveFromTasks(const std::vector<double>& results) const
{
  if (!m_settings.tube) {
    CutoffCurve result;
    for (int i = 0; i < m_settings.points && i < static_cast<int>(results.size()); ++i) {
      if (std::isnan(results[static_cast<std::size_t>(i)]))
        continue;
      result.induction.push_back(induction(i));
      result.fraction.push_back(results[static_cast<std::size_t>(i)]);
    }
    result.electrons = m_settings.electrons;
    if (static_cast<int>(result.induction.size()) == m_settings.points)
      return curve(std::move(result.fraction));
    result.readOff.formula = m_formula;
    return result;
  }

  std::vector<double> thresholds;
  thresholds.reserve(results.size());
  for (double t : results)
    if (!std::isnan(t))
      thresholds.push_back(t);
  std::sort(thresholds.begin(), thresholds.end());

  const RealTube& tube = *m_settings.tube;
  CutoffCurve result;
  result.electrons = static_cast<int>(thresholds.size());
  ThermalRandom noise(tube.meter.seed);
  for (int i = 0; i < m_settings.points; ++i) {
    const double B = induction(i);
    result.induction.push_back(B);
    // An electron reaches the anode while B lies below its cut-off.
    const auto reaching =
      thresholds.end() - std::upper_bound(thresholds.begin(), thresholds.end(), B);
    const double exact = thresholds.empty()
                           ? 0.0
                           : static_cast<double>(reaching) / static_cast<double>(thresholds.size());
    // One draw per point whether or not it is used: the noise of a point does not depend on
    // the settings of the others.
    result.fraction.push_back(meterReading(tube.meter, exact, normalSample(noise, 1.0)));
  }
  const int smoothing = tube.meter.division > 0 ? meteredSmoothing(m_settings.points) : 1;
  result.readOff = readOffCritical(result.induction, result.fraction, m_formula, smoothing);
  return result;
}

std::optional<CutoffCurve> CutoffSweep::run(const std::function<void(int, int)>& progress,
                                            const std::atomic<bool>* cancel) const
{
  const int total = taskCount();
  std::vector<double> results;
  results.reserve(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) {
    const auto r = task(i, cancel);
    if (!r)
      return std::nullopt;
    results.push_back(*r);
    if (progress)
      progress(i + 1, total);
  }
  return m_settings.tube ? curveFromTasks(results) : curve(std::move(results));
}
