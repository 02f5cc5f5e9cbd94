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
  return fly(apparatus,
             B,
             emitted.azimuthDeg,
             emitted.velocity(),
             TurnBack::AtFarthestPoint,
             maxSteps,
             flightMaxTurn);
}

double defaultSweepMaximum(const DiodeParameters& apparatus)
{
  return std::min(1.6 * formulaCriticalInduction(apparatus, modelChargeOverMass()),
                  cutoffInductionLimit);
}

namespace {

// A cubic a0 + a1·t + a2·t² + a3·t³ in t = (x − centre)/scale, fitted by least squares.
struct LocalCubic
{
  double a[4] = {};
  double scale = 1;
  bool ok = false;

  double value(double t) const { return a[0] + t * (a[1] + t * (a[2] + t * a[3])); }
  // d/dx and d²/dx².
  double slope(double t) const { return (a[1] + t * (2 * a[2] + 3 * t * a[3])) / scale; }
  // The variance of the fitted slope at the centre per unit variance of a reading.
  double slopeVariance = 0;
};

LocalCubic fitCubic(const std::vector<double>& x,
                    const std::vector<double>& y,
                    std::size_t from,
                    std::size_t to,
                    double centre,
                    double scale)
{
  LocalCubic fit;
  fit.scale = scale;
  double m[4][5] = {};
  for (std::size_t j = from; j < to; ++j) {
    const double t = (x[j] - centre) / scale;
    const double p[4] = { 1, t, t * t, t * t * t };
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c)
        m[r][c] += p[r] * p[c];
      m[r][4] += p[r] * y[j];
    }
  }
  // Gauss–Jordan on the normal equations, with the inverse's column for the slope alongside.
  double inverse[4][4] = { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
        pivot = r;
    if (!(std::abs(m[pivot][c]) > 1e-12 * std::abs(m[0][0])))
      return fit;
    std::swap(m[pivot], m[c]);
    std::swap(inverse[pivot], inverse[c]);
    for (int r = 0; r < 4; ++r) {
      if (r == c)
        continue;
      const double k = m[r][c] / m[c][c];
      for (int k2 = 0; k2 < 5; ++k2)
        m[r][k2] -= k * m[c][k2];
      for (int k2 = 0; k2 < 4; ++k2)
        inverse[r][k2] -= k * inverse[c][k2];
    }
  }
  for (int r = 0; r < 4; ++r)
    fit.a[r] = m[r][4] / m[r][r];
  fit.slopeVariance = inverse[1][1] / m[1][1] / (scale * scale);
  fit.ok = true;
  return fit;
}

// The points from `first` to before `last` within `halfWidth` of point i, at least three on
// each side where there are.
std::pair<std::size_t, std::size_t> window(const std::vector<double>& x,
                                           std::size_t first,
                                           std::size_t last,
                                           std::size_t i,
                                           double halfWidth)
{
  std::size_t from = i;
  while (from > first && (x[i] - x[from - 1] <= halfWidth || i - from < 3))
    --from;
  std::size_t to = i + 1;
  while (to < last && (x[to] - x[i] <= halfWidth || to - i <= 3))
    ++to;
  return { from, to };
}

} // namespace

CutoffReadOff readOffCritical(const std::vector<double>& induction,
                              const std::vector<double>& fraction,
                              double formula,
                              double error)
{
  CutoffReadOff result;
  result.formula = formula;
  const std::size_t n = std::min(induction.size(), fraction.size());
  if (n < 5 || !(induction[n - 1] > induction[0]))
    return result;

  // The first falls to a level, on the curve as read.
  auto firstFall = [&](double level) -> std::optional<double> {
    for (std::size_t i = 1; i < n; ++i)
      if (fraction[i] <= level && fraction[i - 1] > level)
        return induction[i - 1] + (fraction[i - 1] - level) / (fraction[i - 1] - fraction[i]) *
                                    (induction[i] - induction[i - 1]);
    return std::nullopt;
  };
  result.half = firstFall(0.5);
  result.quarter = firstFall(0.25);
  // A curve that stays above one half has its steepest part still ahead, beyond the range.
  const double lowest = *std::min_element(fraction.begin(), fraction.begin() + n);
  if (lowest > 0.5 || !result.half)
    return result;

  // The fall's width from the curve as read sets the scale: the steepest slope of a bell-shaped
  // fall is about 0.54 over its interquartile width.
  // The spacing of the points across the fall, which may be finer than elsewhere.
  double spacing = (induction[n - 1] - induction[0]) / static_cast<double>(n - 1);
  std::vector<double> gaps;
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (fraction[i] < 0.98 && fraction[i + 1] > 0.02 && induction[i + 1] > induction[i])
      gaps.push_back(induction[i + 1] - induction[i]);
  if (gaps.size() >= 3) {
    std::nth_element(
      gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    spacing = std::min(spacing, gaps[gaps.size() / 2]);
  }
  const double upper = firstFall(0.75).value_or(induction[0]);
  const double lower = result.quarter.value_or(*result.half + (*result.half - upper));
  const double width = std::max(lower - upper, 2 * spacing);
  const double steepestGuess = 0.54 / width;
  const double sigma = std::max(error, 0.0);

  // The fall's own points, from its last reading on the plateau to its first at the bottom: a
  // bench reads the plateau and the tail sparsely, and a cubic reaching across the gap to a
  // distant reading there bends the fall's slope by where that reading happened to be taken.
  std::size_t fallFrom = 0;
  while (fallFrom + 1 < n && fraction[fallFrom + 1] >= 0.98)
    ++fallFrom;
  std::size_t fallTo = fallFrom + 1;
  while (fallTo < n && fraction[fallTo - 1] > 0.02)
    ++fallTo;
  if (fallTo - fallFrom < 8) {
    fallFrom = 0;
    fallTo = n;
  }

  // The narrowest window whose slope the readings' error moves by no more than a per cent, at
  // most as wide as the fall.
  std::size_t middle = 0;
  while (middle + 1 < n && induction[middle] < *result.half)
    ++middle;
  double halfWidth = 0;
  for (double trial = spacing; trial <= 0.25 * width; trial *= 1.25) {
    halfWidth = trial;
    const auto [from, to] = window(induction, fallFrom, fallTo, middle, trial);
    const LocalCubic fit =
      fitCubic(induction, fraction, from, to, induction[middle], std::max(trial, spacing));
    if (fit.ok && sigma * std::sqrt(fit.slopeVariance) <= 0.03 * steepestGuess)
      break;
  }

  std::vector<LocalCubic> fits(n);
  std::size_t peak = 0;
  double steepest = 0;
  for (std::size_t i = std::max<std::size_t>(fallFrom, 1); i + 1 < fallTo; ++i) {
    const auto [from, to] = window(induction, fallFrom, fallTo, i, halfWidth);
    fits[i] = fitCubic(induction, fraction, from, to, induction[i], std::max(halfWidth, spacing));
    if (fits[i].ok && -fits[i].slope(0) > steepest) {
      steepest = -fits[i].slope(0);
      peak = i;
    }
  }
  if (!(steepest > 0) || peak < 2 || peak + 3 > n)
    return result;

  // Between the points: where the peak's own cubic falls fastest, within half a step of it.
  const LocalCubic& fit = fits[peak];
  double t = 0;
  if (fit.a[3] > 0) {
    const double reach =
      0.5 * std::min(induction[peak + 1] - induction[peak], induction[peak] - induction[peak - 1]) /
      fit.scale;
    t = std::clamp(-fit.a[2] / (3 * fit.a[3]), -reach, reach);
  }
  const double slope = -fit.slope(t);
  const double level = fit.value(t);
  const double at = induction[peak] + t * fit.scale;
  result.steepest = at;
  result.steepestFraction = level;
  result.steepestSlope = slope;
  result.tangent = at - (1 - level) / slope;
  return result;
}

double chargeOverMassFrom(const DiodeParameters& d, double criticalInduction)
{
  const double span = d.Ra * d.Ra - d.Rc * d.Rc;
  return 8 * d.Ua * d.Ra * d.Ra / (criticalInduction * criticalInduction * span * span);
}

double readingError(const AmmeterSettings& meter, int electrons)
{
  // Rounding to a division spreads a reading evenly over it: a standard deviation of
  // division/√12. The electrons counted scatter the curve by up to 0.5/√N about the
  // population's own, as a count of a binomial share does.
  const double rounding = meter.division / std::sqrt(12.0);
  const double noise = meter.noise * meter.division;
  const double count = 0.5 / std::sqrt(std::max(electrons, 1));
  return std::sqrt(rounding * rounding + noise * noise + count * count);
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
  if (t.coil.turns < 1 || !(t.coil.length > 0) || !(t.coil.diameter > 0) ||
      !std::isfinite(t.coil.length) || !std::isfinite(t.coil.diameter))
    throw CutoffError(CutoffFault::Coil,
                      "the coil needs at least one turn, a length and a diameter above 0");
  if (!(t.anodeLength > 0) || !std::isfinite(t.anodeLength))
    throw CutoffError(CutoffFault::AnodeLength, "the anode's length must be above 0");
  if (t.anodeLength > t.coil.length)
    throw CutoffError(CutoffFault::AnodeLongerThanCoil, "the anode must lie inside the coil");
  // The cathode's surface must stay clear of the anode by more than the rounding of the
  // millimetres typed: an offset of exactly Ra − Rc touches it.
  if (!std::isfinite(t.eccentricity) || !std::isfinite(t.tilt) ||
      !(t.largestOffset() + d.Rc < d.Ra * (1 - 1e-9)))
    throw CutoffError(CutoffFault::CathodeTouchesAnode,
                      "the cathode must stay clear of the anode along its length");
  if (!(t.meter.division >= 0 && t.meter.division <= 0.5) || !(t.meter.noise >= 0) ||
      !std::isfinite(t.meter.noise))
    throw CutoffError(CutoffFault::Meter,
                      "the meter's division must lie from 0 to 0.5, its noise at 0 or above");
}

} // namespace

namespace {

// The q-quantile of values, sorted in place.
double quantileOf(std::vector<double>& values, double q)
{
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

} // namespace

CutoffSweep::CutoffSweep(const CutoffSettings& settings)
  : m_settings(settings)
{
  const DiodeParameters& d = settings.apparatus;
  if (!(d.Rc > 0) || !(d.Ra > d.Rc) || !std::isfinite(d.Ra))
    throw CutoffError(CutoffFault::Radii, "the radii must satisfy Ra > Rc > 0");
  if (!(d.Ua > 0) || !(d.Ua <= cutoffVoltageLimit))
    throw CutoffError(CutoffFault::Voltage, "the anode voltage must lie above 0, up to 100 V");
  if (!(settings.temperature >= thermal::minTemperature &&
        settings.temperature <= thermal::maxTemperature))
    throw CutoffError(CutoffFault::Temperature, "the temperature must lie from 300 to 3000 K");
  if (settings.electrons < 1)
    throw CutoffError(CutoffFault::Electrons, "at least one electron is needed");
  if (settings.points < 5)
    throw CutoffError(CutoffFault::Points, "at least 5 points are needed");
  m_formula = formulaCriticalInduction(d, modelChargeOverMass());
  if (settings.tube)
    checkTube(d, *settings.tube);
  m_maxInduction = settings.maxInduction.value_or(settings.tube ? realTubeMaximum(d, *settings.tube)
                                                                : defaultSweepMaximum(d));
  if (!(m_maxInduction > 0) || !std::isfinite(m_maxInduction))
    throw CutoffError(CutoffFault::BeyondRange, "the largest induction must be above 0");
  if (settings.tube && !settings.maxInduction && m_maxInduction > cutoffInductionLimit)
    throw CutoffError(CutoffFault::BeyondRange,
                      "the sweep would have to go beyond the program's range of B");
  m_population = emitPopulation(settings.temperature, settings.electrons, settings.seed);
  // Where the ideal tube's fall lies is known before any flight: each electron's cut-off from
  // its energy and angular momentum, which its flight keeps to within a few hundredths of a
  // per cent. A real tube's grid is made from its electrons' own cut-offs once they are known.
  std::vector<double> predicted;
  if (!settings.tube) {
    const double em = modelChargeOverMass();
    for (const EmittedElectron& e : m_population) {
      const double speed =
        std::sqrt(e.radial * e.radial + e.azimuthal * e.azimuthal + 2 * em * d.Ua);
      predicted.push_back(2 / (em * (d.Ra * d.Ra - d.Rc * d.Rc)) *
                          (d.Ra * speed - d.Rc * e.azimuthal));
    }
  }
  m_inductions = grid(predicted);
}

std::vector<double> CutoffSweep::grid(std::vector<double> cutoffs) const
{
  const double low = quantileOf(cutoffs, 0.002);
  const double high = quantileOf(cutoffs, 0.998);
  const double quartiles = quantileOf(cutoffs, 0.75) - quantileOf(cutoffs, 0.25);
  const int n = m_settings.points;
  std::vector<double> B;
  for (int i = 0; i < n; ++i)
    B.push_back(m_maxInduction * i / (n - 1));
  // The fall with a third of its width beyond either end.
  const double margin = (high - low) / 3 + 1e-3 * m_maxInduction;
  const double from = std::max(low - margin, 0.0);
  const double to = std::min(high + margin, m_maxInduction);
  // By default as many as the even grid, and no fewer than a twentieth of the interquartile
  // width apart: the read-offs' cubics span about half of it, and with fewer points in a wide
  // fall they follow the single electrons' steps.
  const int fall =
    m_settings.fallPoints >= 0 ? m_settings.fallPoints
    : quartiles > 0
      ? std::clamp(static_cast<int>(std::ceil((to - from) / (quartiles / 20))), n - 1, 4 * n)
      : n - 1;
  if (high > low && to > from)
    for (int i = 1; i <= fall; ++i)
      B.push_back(from + (to - from) * i / (fall + 1));
  std::sort(B.begin(), B.end());
  return B;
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
  result.induction = m_inductions;
  result.fraction = std::move(fractions);
  result.readOff = readOffCritical(
    result.induction, result.fraction, m_formula, readingError({}, m_settings.electrons));
  result.electrons = m_settings.electrons;
  return result;
}

int CutoffSweep::taskCount() const
{
  return m_settings.tube ? static_cast<int>(m_population.size()) : pointCount();
}

std::optional<double> CutoffSweep::task(int index, const std::atomic<bool>* cancel) const
{
  return m_settings.tube ? threshold(index, cancel) : fraction(index, cancel);
}

std::optional<double> electronCutoff(const DiodeParameters& sector,
                                     const EmittedElectron& e,
                                     const std::atomic<bool>* cancel)
{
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
  return (below + above) / 2;
}

std::optional<double> CutoffSweep::threshold(int index, const std::atomic<bool>* cancel) const
{
  const RealTube& tube = *m_settings.tube;
  const EmittedElectron& e = m_population[static_cast<std::size_t>(index)];
  // Each electron its own height, so that the curve has no steps of whole slices; its azimuth
  // is its sector.
  const double z = tube.electronHeight(index);
  const double phi = e.azimuthDeg * std::numbers::pi / 180;
  DiodeParameters sector = m_settings.apparatus;
  sector.Ra = sectorAnodeRadius(sector.Ra, tube.offsetAt(z), phi);
  const auto cutoff = electronCutoff(sector, e, cancel);
  if (!cutoff)
    return std::nullopt;
  return *cutoff / tube.coil.profile(z);
}

CutoffCurve CutoffSweep::curveFromTasks(const std::vector<double>& results) const
{
  if (!m_settings.tube) {
    CutoffCurve result;
    for (int i = 0; i < pointCount() && i < static_cast<int>(results.size()); ++i) {
      if (std::isnan(results[static_cast<std::size_t>(i)]))
        continue;
      result.induction.push_back(induction(i));
      result.fraction.push_back(results[static_cast<std::size_t>(i)]);
    }
    result.electrons = m_settings.electrons;
    if (static_cast<int>(result.induction.size()) == pointCount())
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
  std::vector<double> ends = thresholds;
  for (const double B : grid(ends)) {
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
  result.readOff = readOffCritical(result.induction,
                                   result.fraction,
                                   m_formula,
                                   readingError(tube.meter, static_cast<int>(thresholds.size())));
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
