// SPDX-License-Identifier: MIT
#pragma once

#include "model/emission.h"
#include "model/flight.h"

#include <span>
#include <vector>

// The cut-off made audible: a tone whose pitch follows the share of thermal electrons that reach
// the anode. Everything here works on plain numbers and buffers, without a window or a sound
// device; the part that plays it is CutoffSound.

// Ia/I0 at the given apparatus and induction for electrons leaving the hot cathode with thermal
// velocities: the cut-off sweep's population at its default settings, so the tone falls where
// the sweep's curve falls.
class AnodeShare
{
public:
  AnodeShare();
  double operator()(const DiodeParameters& apparatus, double B) const;

private:
  std::vector<EmittedElectron> m_population;
};

namespace tone {
inline constexpr double lowestFrequency = 220;   // Hz, no electron reaches the anode
inline constexpr double highestFrequency = 1000; // Hz, all of them do
inline constexpr double amplitude = 0.2;         // of full scale
} // namespace tone

// The pitch for a share (clamped to 0…1), Hz.
double toneFrequency(double share);

// A soft sine: it fades in and out instead of starting and stopping, and glides to a new pitch
// with its phase running on, so neither a switch nor a change of pitch clicks.
class ToneSynth
{
public:
  explicit ToneSynth(int sampleRate);

  int sampleRate() const { return m_sampleRate; }
  // The pitch the tone glides to, Hz.
  void setFrequency(double hz);
  double targetFrequency() const { return m_target; }
  // Fades the tone in or out.
  void setSounding(bool on) { m_sounding = on; }
  bool sounding() const { return m_sounding; }
  // Faded out completely: what follows is silence until the tone is switched on again.
  bool silent() const { return !m_sounding && m_envelope == 0; }

  // The next samples, mono, in −1…1.
  void render(std::span<float> out);

private:
  int m_sampleRate;
  double m_phase = 0;    // radians, kept in [0, 2π)
  double m_logFrequency; // the pitch now, glided in log space
  double m_target;
  double m_envelope = 0; // 0…1 along the fade
  bool m_sounding = false;
};
