// SPDX-License-Identifier: MIT
#include "model/cutoff.h"

#include "model/controlgrid.h"

#include <algorithm>
#include <cmath>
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
                              double formula)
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
  std::vector<double> smooth(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double before = fraction[i == 0 ? 1 : i - 1];
    const double after = fraction[i + 1 == n ? n - 2 : i + 1];
    smooth[i] = (before + 2 * fraction[i] + after) / 4;
  }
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
  m_maxInduction = settings.maxInduction.value_or(defaultSweepMaximum(d));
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
  return result;
}

std::optional<CutoffCurve> CutoffSweep::run(const std::function<void(int, int)>& progress,
                                            const std::atomic<bool>* cancel) const
{
  std::vector<double> fractions;
  fractions.reserve(static_cast<std::size_t>(m_settings.points));
  for (int i = 0; i < m_settings.points; ++i) {
    const auto f = fraction(i, cancel);
    if (!f)
      return std::nullopt;
    fractions.push_back(*f);
    if (progress)
      progress(i + 1, m_settings.points);
  }
  return curve(std::move(fractions));
}
