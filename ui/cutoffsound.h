// SPDX-License-Identifier: MIT
#pragma once

#include "model/flight.h"
#include "ui/cutofftone.h"

#include <QAudioFormat>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QAbstractButton;
class QAudioSink;
class QIODevice;

// The apparatus and B (tesla) as the parameter controls left them.
struct ToneParameters
{
  DiodeParameters apparatus;
  double B;
  bool operator==(const ToneParameters& other) const
  {
    return apparatus.Ua == other.apparatus.Ua && apparatus.Ra == other.apparatus.Ra &&
           apparatus.Rc == other.apparatus.Rc && B == other.B;
  }
};

// Mono samples in −1…1 written in the device's format, copied to every channel; `out` holds
// mono.size() × format.bytesPerFrame() bytes.
void encodeSamples(std::span<const float> mono, const QAudioFormat& format, char* out);

// The sound switch ("Звук"): one setting, remembered between runs, that every control bound to it
// shows and changes. While it is on, the tone follows the parameters and plays on the default
// output; while it is off nothing runs, and no device is even looked for. Without an output
// device the switch still turns on and off; it only says in its hint that nothing will be heard.
class CutoffSound : public QObject
{
  Q_OBJECT

public:
  explicit CutoffSound(std::function<ToneParameters()> parameters, QObject* parent = nullptr);
  ~CutoffSound() override;

  bool isOn() const { return m_on; }
  void setOn(bool on);
  // Keeps a checkable button in step with the switch both ways, with the switch's hint.
  void bind(QAbstractButton* button);

  // Known from the moment the sound is switched on.
  bool outputMissing() const { return m_outputMissing; }
  // The pitch the tone is heading for while the sound is on, device or not; Hz.
  std::optional<double> pitch() const;
  QString hint() const;

signals:
  void onChanged(bool on);
  void hintChanged(const QString& hint);

private:
  void startOutput();
  void closeOutput();
  void follow();
  void setOutputMissing(bool missing);

  std::function<ToneParameters()> m_parameters;
  bool m_on = false;
  bool m_outputMissing = false;
  AnodeShare m_share;
  std::optional<ToneParameters> m_followed;
  // Runs only while the sound is on: the parameters have no signal of their own to follow.
  QTimer m_follow;
  // Lets the fade-out play before the device is closed.
  QTimer m_close;
  std::unique_ptr<ToneSynth> m_synth;
  QPointer<QAudioSink> m_sink;
  QPointer<QIODevice> m_stream;
};
