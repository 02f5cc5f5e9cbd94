// SPDX-License-Identifier: MIT
#include "ui/cutofftone.h"

#include "model/cutoff.h"

#include <algorithm>
#include <cmath>
#include <numbers>

AnodeShare::AnodeShare()
{
  const CutoffSettings defaults;
  m_population = emitPopulation(defaults.temperature, defaults.electrons, defaults.seed);
}

double AnodeShare::operator()(const DiodeParameters& apparatus, double B) const
{
  // A few hundred short flights: a few milliseconds, cheap enough to redo on every change of a
  // parameter. The flight handles B = 0, a negative B and Ua = 0 as they come.
  long reaching = 0;
  for (const EmittedElectron& e : m_population)
    if (flyEmitted(apparatus, B, e) == Flight::ReachesAnode)
      ++reaching;
  return static_cast<double>(reaching) / static_cast<double>(m_population.size());
}

double toneFrequency(double share)
{
  // Logarithmic: the ear hears equal ratios of frequency as equal steps of pitch, so each tenth
  // of the share moves the tone by the same interval (about a fifth of an octave over the 2.2
  // octaves), and the drop sounds as steep as the curve looks.
  const double s = std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
  return tone::lowestFrequency * std::pow(tone::highestFrequency / tone::lowestFrequency, s);
}

namespace {

constexpr double glideSeconds = 0.03;   // time constant of the pitch's glide
constexpr double attackSeconds = 0.04;  // fade in
constexpr double releaseSeconds = 0.08; // fade out

} // namespace

ToneSynth::ToneSynth(int sampleRate)
  : m_sampleRate(std::max(1, sampleRate))
  , m_logFrequency(std::log(tone::lowestFrequency))
  , m_target(tone::lowestFrequency)
{
}

void ToneSynth::setFrequency(double hz)
{
  if (!(hz > 0) || !std::isfinite(hz))
    return;
  // A tone that is not heard starts at its new pitch rather than gliding into it.
  if (silent())
    m_logFrequency = std::log(hz);
  m_target = hz;
}

void ToneSynth::render(std::span<float> out)
{
  const double rate = m_sampleRate;
  const double glide = 1 - std::exp(-1 / (glideSeconds * rate));
  const double attack = 1 / (attackSeconds * rate);
  const double release = 1 / (releaseSeconds * rate);
  const double logTarget = std::log(m_target);
  constexpr double turn = 2 * std::numbers::pi;
  for (float& sample : out) {
    m_envelope =
      m_sounding ? std::min(1.0, m_envelope + attack) : std::max(0.0, m_envelope - release);
    // A smoothstep of the linear fade: no corner where the fade starts or ends.
    const double gain = tone::amplitude * m_envelope * m_envelope * (3 - 2 * m_envelope);
    sample = static_cast<float>(gain * std::sin(m_phase));
    // The phase runs on whatever the pitch does: only its rate changes, never its value.
    m_logFrequency += (logTarget - m_logFrequency) * glide;
    m_phase += turn * std::exp(m_logFrequency) / rate;
    if (m_phase >= turn)
      m_phase -= turn;
  }
}
