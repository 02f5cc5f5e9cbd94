// SPDX-License-Identifier: MIT
#include "model/controlgrid.h"
#include "model/criticalfield.h"
#include "model/cutoff.h"
#include "scene/glpanelwindow.h"
#include "tests/ui/windowfixture.h"
#include "ui/cutoffsound.h"
#include "ui/cutofftone.h"
#include "ui/settingspage.h"

#include <QAudioDevice>
#include <QCheckBox>
#include <QMediaDevices>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The frequency of a steady tone from its rising zero crossings, placed between samples.
double measuredFrequency(const std::vector<float>& samples, int rate)
{
  // Positions are counted in samples and interpolated along the straight line between neighbours:
  // -0.1 at n - 1 and 0.3 at n give n - 1 + 0.25. Without that a crossing could only be placed to
  // a whole sample, too coarse at the higher pitches.
  std::vector<double> crossings;
  for (std::size_t n = 1; n < samples.size(); ++n)
    if (samples[n - 1] < 0 && samples[n] >= 0)
      crossings.push_back(static_cast<double>(n - 1) +
                          samples[n - 1] / (samples[n - 1] - samples[n]));
  // One crossing bounds no whole period. The 0 returned then fails the callers' comparison, so
  // silence is not taken for a tone.
  if (crossings.size() < 2)
    return 0;
  // The first and last crossing enclose one period fewer than there are crossings: 1001 of them
  // spread over 48000 samples at 48000 Hz make 1000 Hz.
  return static_cast<double>(crossings.size() - 1) * rate / (crossings.back() - crossings.front());
}

// Advances the synth itself, so its state carries over from one call to the next. Tests drop the
// result when they only want a glide or a fade to run its course.
std::vector<float> render(ToneSynth& synth, double seconds)
{
  std::vector<float> samples(static_cast<std::size_t>(seconds * synth.sampleRate()));
  synth.render(samples);
  return samples;
}

// A click shows up as one jump too large between neighbouring samples. The step into the first
// sample is not seen, so a change under test has to fall inside the vector.
float largestStep(const std::vector<float>& samples)
{
  float largest = 0;
  for (std::size_t n = 1; n < samples.size(); ++n)
    largest = std::max(largest, std::abs(samples[n] - samples[n - 1]));
  return largest;
}

float peak(const std::vector<float>& samples)
{
  float largest = 0;
  for (float s : samples)
    largest = std::max(largest, std::abs(s));
  return largest;
}

// The most a sine of the tone's amplitude moves from one sample to the next at that frequency.
double sineStep(double hz, int rate)
{
  // The slope of a sine is greatest at its zero crossing, amplitude · 2π · hz per second, and one
  // sample lasts 1/rate. At 1000 Hz and 48000 samples a second that is about 0.131 of the
  // amplitude.
  return tone::amplitude * 2 * std::numbers::pi * hz / rate;
}

// pitchFollowsInduction also places the window's slider by the critical field of these values, so
// they have to agree with the lamp the window opens with.
const DiodeParameters standard{ 1.13, 0.006, 0.003 };

} // namespace

class CutoffToneTest : public QObject
{
  Q_OBJECT

private slots:
  void init();

  void pitchFollowsShare_data();
  void pitchFollowsShare();
  void noClickWhenShareChanges_data();
  void noClickWhenShareChanges();
  void fadesInAndOutSoftly();
  void shareFallsSmoothlyThroughCutoff();
  void shareIsTheCutoffCurves();
  void samplesInTheDeviceFormat_data();
  void samplesInTheDeviceFormat();

  void soundIsOffByDefault();
  void boxAndToolButtonAreOneRememberedSwitch();
  void pitchFollowsInduction();
};

// Runs before each test function and each data row, so a sound switch remembered by one test
// cannot leak into the next.
void CutoffToneTest::init()
{
  QSettings().clear();
}

void CutoffToneTest::pitchFollowsShare_data()
{
  QTest::addColumn<double>("share");
  // Several sample rates are used because the pitch heard must not depend on the device's rate.
  QTest::addColumn<int>("rate");
  QTest::addColumn<double>("hertz");
  // 220 · (1000/220)^share, worked out by hand; outside 0…1 the ends hold.
  QTest::addRow("none reach") << 0.0 << 48000 << 220.0;
  QTest::addRow("a quarter") << 0.25 << 48000 << 321.23;
  // Equal steps of share are equal ratios of pitch, here about 1.46 for each quarter, so half lies
  // at the geometric mean of the ends and not at 610 Hz.
  QTest::addRow("half") << 0.5 << 44100 << 469.04;
  QTest::addRow("three quarters") << 0.75 << 44100 << 684.86;
  QTest::addRow("all reach") << 1.0 << 48000 << 1000.0;
  QTest::addRow("below 0") << -0.5 << 48000 << 220.0;
  QTest::addRow("above 1") << 1.5 << 22050 << 1000.0;
}

void CutoffToneTest::pitchFollowsShare()
{
  QFETCH(double, share);
  QFETCH(int, rate);
  QFETCH(double, hertz);
  ToneSynth synth(rate);
  synth.setSounding(true);
  // Starts at about 546 Hz, a pitch none of the rows asks for, so every row has to glide to its
  // target instead of being there from the beginning.
  synth.setFrequency(toneFrequency(0.6));
  render(synth, 0.3);
  synth.setFrequency(toneFrequency(share));
  render(synth, 0.5); // the glide settles
  const std::vector<float> heard = render(synth, 1.0);
  const double measured = measuredFrequency(heard, rate);
  // The tolerance is 0.2 % of the target: 0.44 Hz at the low end, 2 Hz at the high end.
  QVERIFY2(std::abs(measured - hertz) < 0.002 * hertz,
           qPrintable(QString("heard %1 Hz, expected %2 Hz").arg(measured).arg(hertz)));
  // A moderate, steady loudness.
  QVERIFY2(peak(heard) > 0.1 && peak(heard) < 0.35, qPrintable(QString::number(peak(heard))));
}

void CutoffToneTest::noClickWhenShareChanges_data()
{
  QTest::addColumn<double>("from");
  QTest::addColumn<double>("to");
  QTest::addColumn<int>("rate");
  QTest::addRow("the drop at Bcr") << 1.0 << 0.0 << 48000;
  QTest::addRow("back below Bcr") << 0.0 << 1.0 << 44100;
  // About 571 Hz to 529 Hz, a change of the size a small move of the control could make, beside
  // the two full jumps.
  QTest::addRow("a small step") << 0.63 << 0.58 << 48000;
}

void CutoffToneTest::noClickWhenShareChanges()
{
  QFETCH(double, from);
  QFETCH(double, to);
  QFETCH(int, rate);
  ToneSynth synth(rate);
  synth.setSounding(true);
  synth.setFrequency(toneFrequency(from));
  render(synth, 0.3);
  // The change arrives in the middle of one buffer, at an odd sample.
  std::vector<float> buffer(static_cast<std::size_t>(rate / 2));
  const std::size_t middle = buffer.size() / 2 + 7;
  // Both parts are rendered into one buffer so that largestStep also compares the two samples on
  // either side of the change, where a click would be.
  synth.render(std::span(buffer).first(middle));
  synth.setFrequency(toneFrequency(to));
  synth.render(std::span(buffer).subspan(middle));

  // A glide between two pitches moves no faster than the higher one, so that one sets the limit.
  // The extra 1 % leaves room for rounding.
  const double allowed = sineStep(std::max(toneFrequency(from), toneFrequency(to)), rate) * 1.01;
  QVERIFY2(
    largestStep(buffer) <= allowed,
    qPrintable(QString("step %1, a sine moves at most %2").arg(largestStep(buffer)).arg(allowed)));
  // The tone stays as loud through the change: no gap, no burst.
  const std::vector<float> after(buffer.begin() + static_cast<std::ptrdiff_t>(middle),
                                 buffer.end());
  QVERIFY(std::abs(peak(after) - tone::amplitude) < 0.01);
  // Only about a quarter of a second of the buffer followed the change, so the glide has to be
  // finished by then for this measurement to come out right.
  const double measured = measuredFrequency(render(synth, 0.5), rate);
  QVERIFY2(std::abs(measured - toneFrequency(to)) < 0.002 * toneFrequency(to),
           qPrintable(QString::number(measured)));
}

void CutoffToneTest::fadesInAndOutSoftly()
{
  const int rate = 48000;
  ToneSynth synth(rate);
  // A frequency alone must not start the sound; setSounding decides that.
  synth.setFrequency(toneFrequency(1));
  // Off until switched on.
  QCOMPARE(peak(render(synth, 0.1)), 0.0f);

  synth.setSounding(true);
  const std::vector<float> start = render(synth, 0.3);
  // The fade starts from nothing, so the very first sample has to be next to zero. A start at full
  // loudness in mid-wave would be heard as a click.
  QVERIFY2(std::abs(start.front()) < 1e-4f, qPrintable(QString::number(start.front())));
  QVERIFY(largestStep(start) <= sineStep(1000, rate) * 1.01);
  // Not a switch: the first 5 ms are still far below full loudness.
  const std::vector<float> first(start.begin(), start.begin() + rate / 200);
  QVERIFY2(peak(first) < 0.25f * tone::amplitude, qPrintable(QString::number(peak(first))));
  QVERIFY(std::abs(peak(start) - tone::amplitude) < 0.01);

  synth.setSounding(false);
  const std::vector<float> end = render(synth, 0.3);
  QVERIFY(largestStep(end) <= sineStep(1000, rate) * 1.01);
  // The same 5 ms after switching off: the tone must still be above three quarters of full
  // loudness, so it is faded and not cut.
  const std::vector<float> fading(end.begin(), end.begin() + rate / 200);
  QVERIFY2(peak(fading) > 0.75f * tone::amplitude, qPrintable(QString::number(peak(fading))));
  QVERIFY(synth.silent());
  // The last tenth of a second has to be exactly zero. A fade that only approaches zero without
  // reaching it would fail here.
  QCOMPARE(peak(std::vector<float>(end.end() - rate / 10, end.end())), 0.0f);
}

void CutoffToneTest::shareFallsSmoothlyThroughCutoff()
{
  const AnodeShare share;
  const double critical = formulaCriticalInduction(standard, modelChargeOverMass());
  // Far from the critical field the ends are reached in full, and the direction of the field makes
  // no difference: plus and minus twice the critical value both give 0.
  QCOMPARE(share(standard, 0), 1.0);
  QCOMPARE(share(standard, 2 * critical), 0.0);
  QCOMPARE(share(standard, -2 * critical), 0.0);
  // The limits are wide because only a partial share is required at the critical field, not a
  // particular value.
  const double atCritical = share(standard, critical);
  QVERIFY2(atCritical > 0.3 && atCritical < 0.9, qPrintable(QString::number(atCritical)));

  // Thermal velocities spread the drop over several steps of the B control, where the bunch's
  // one path would jump from 1 to 0 between two of them; and it only falls.
  int between = 0;
  double last = 1;
  // Walks the positions the B control can really take, since those are the steps a listener hears,
  // until twice the critical field.
  for (int position = 0; grid::induction.toSI(position) < 2 * critical; ++position) {
    const double s = share(standard, grid::induction.toSI(position));
    // Equal neighbours are allowed, as on the plateau and after the drop. Starting `last` at 1
    // also keeps the first share from exceeding 1.
    QVERIFY2(s <= last, qPrintable(QString("rises at position %1").arg(position)));
    last = s;
    if (s > 0.05 && s < 0.95)
      ++between;
  }
  QVERIFY2(between >= 3, qPrintable(QString::number(between)));
}

void CutoffToneTest::shareIsTheCutoffCurves()
{
  // The tone falls where the cut-off characteristic at its default settings falls.
  const CutoffSweep sweep{ CutoffSettings{} };
  const AnodeShare share;
  // The share is given the sweep's own apparatus and induction, not `standard`, so both sides
  // answer for the same lamp in the same field.
  for (int index : { 20, 45, 50, 55, 60 })
    QCOMPARE(share(sweep.settings().apparatus, sweep.induction(index)), *sweep.fraction(index));
}

void CutoffToneTest::samplesInTheDeviceFormat_data()
{
  QTest::addColumn<QAudioFormat::SampleFormat>("sampleFormat");
  QTest::addColumn<int>("channels");
  QTest::addColumn<QByteArray>("expected");
  // Lays the values end to end in the machine's own byte order. The type of each argument sets its
  // width, so the casts in the rows matter.
  auto bytes = [](auto... values) {
    QByteArray out;
    ((out += QByteArray(reinterpret_cast<const char*>(&values), sizeof values)), ...);
    return out;
  };
  // The scale is the same both ways: 0.5 · 32767 = 16383.5 rounds to 16384, and -1 gives -32767,
  // not -32768.
  QTest::addRow("int16 mono") << QAudioFormat::Int16 << 1
                              << bytes(qint16(0), qint16(16384), qint16(-32767));
  QTest::addRow("int16 stereo")
    << QAudioFormat::Int16 << 2
    << bytes(qint16(0), qint16(0), qint16(16384), qint16(16384), qint16(-32767), qint16(-32767));
  QTest::addRow("float stereo") << QAudioFormat::Float << 2
                                << bytes(0.0f, 0.0f, 0.5f, 0.5f, -1.0f, -1.0f);
  // Unsigned samples rest at 128: 0.5 gives 128 + 63.5, rounded to 192, and -1 gives 128 - 127 =
  // 1.
  QTest::addRow("uint8 mono") << QAudioFormat::UInt8 << 1
                              << bytes(quint8(128), quint8(192), quint8(1));
}

void CutoffToneTest::samplesInTheDeviceFormat()
{
  QFETCH(QAudioFormat::SampleFormat, sampleFormat);
  QFETCH(int, channels);
  QFETCH(QByteArray, expected);
  QAudioFormat format;
  format.setSampleRate(48000);
  format.setChannelCount(channels);
  format.setSampleFormat(sampleFormat);
  const float mono[] = { 0.0f, 0.5f, -1.0f };
  // Room for exactly three frames, filled with a pattern so that a byte the encoder leaves
  // unwritten shows in the comparison.
  QByteArray out(3 * format.bytesPerFrame(), '\x55');
  encodeSamples(mono, format, out.data());
  QCOMPARE(out.toHex(' '), expected.toHex(' '));
}

void CutoffToneTest::soundIsOffByDefault()
{
  auto window = openWindow();
  QVERIFY(!child<QCheckBox>(*window, "C_SOUND")->isChecked());
  QVERIFY(!child<QToolButton>(*window, "T_SOUND")->isChecked());
  // An empty pitch means no tone is wanted.
  QVERIFY(!window->findChild<CutoffSound*>()->pitch());
}

void CutoffToneTest::boxAndToolButtonAreOneRememberedSwitch()
{
  auto window = openWindow();
  auto* box = child<QCheckBox>(*window, "C_SOUND");
  auto* button = child<QToolButton>(*window, "T_SOUND");
  box->click();
  QVERIFY(box->isChecked());
  QVERIFY(button->isChecked());
  // The wanted pitch is there whether or not a device can play it, so the test also holds on a
  // machine without sound.
  QVERIFY(window->findChild<CutoffSound*>()->pitch());
  // With no output device (as on a build machine) the switch says why nothing is heard.
  const bool noDevice = QMediaDevices::audioOutputs().isEmpty();
  // Compared both ways: the notice must be there without a device and must be absent with one.
  QCOMPARE(box->accessibleDescription().contains("Нет устройства"), noDevice);
  QCOMPARE(button->toolTip(), box->accessibleDescription());
  // Each window is destroyed before the next opens, so the switch can only come back from the
  // settings. The old pointers die with it and are fetched again.
  window.reset();

  window = openWindow();
  box = child<QCheckBox>(*window, "C_SOUND");
  button = child<QToolButton>(*window, "T_SOUND");
  QVERIFY(box->isChecked());
  QVERIFY(button->isChecked());
  // Switched on by the box before and off by the button now, so both directions and both controls
  // are tried; the third window has to remember the off.
  button->click();
  QVERIFY(!box->isChecked());
  QVERIFY(!window->findChild<CutoffSound*>()->pitch());
  window.reset();

  window = openWindow();
  QVERIFY(!child<QCheckBox>(*window, "C_SOUND")->isChecked());
  QVERIFY(!child<QToolButton>(*window, "T_SOUND")->isChecked());
}

void CutoffToneTest::pitchFollowsInduction()
{
  auto window = openWindow();
  auto* sound = window->findChild<CutoffSound*>();
  auto* bar = child<QSlider>(*window, "C_BARB");
  child<QCheckBox>(*window, "C_SOUND")->click();
  const double critical = formulaCriticalInduction(standard, modelChargeOverMass());
  // No pitch counts as 0 Hz, far from both ends of the range, so a silent sound never passes for
  // one that arrived.
  auto heading = [sound](double hz) { return std::abs(sound->pitch().value_or(0) - hz) < 0.01; };
  // Well below Bcr all electrons reach the anode; well above it none do; near it some.
  bar->setValue(grid::induction.fromSI(0.5 * critical));
  QTRY_VERIFY(heading(tone::highestFrequency));
  bar->setValue(grid::induction.fromSI(1.6 * critical));
  QTRY_VERIFY(heading(tone::lowestFrequency));
  bar->setValue(grid::induction.fromSI(critical));
  // 300 to 900 Hz stand for shares of about 0.2 to 0.93. The range is wide because the slider can
  // only stop at the control's own positions near the critical field.
  QTRY_VERIFY(sound->pitch().value_or(0) > 300 && sound->pitch().value_or(0) < 900);
}

int main(int argc, char* argv[])
{
  return runWindowTest<CutoffToneTest>(argc, argv);
}

#include "tst_cutofftone.moc"
