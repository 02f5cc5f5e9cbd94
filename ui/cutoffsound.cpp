// SPDX-License-Identifier: MIT
#include "ui/cutoffsound.h"

#include "widgets/hints.h"

#include <QAbstractButton>
#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QSettings>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Plays a tone whose pitch follows the share of electrons reaching the anode, and remembers
// whether it is switched on. setOn() stores the setting and starts the output; a timer then calls
// follow(), which turns changed parameters into the synth's target frequency. The audio sink pulls
// bytes through ToneStream, which renders them from that same synth. The sink thus depends on the
// stream and the stream on the synth, so they are built from the synth up and taken down from the
// sink.
const QString settingKey = QStringLiteral("sound/on");

// The tone as a stream the sink pulls from: it never ends.
class ToneStream : public QIODevice
{
public:
  ToneStream(ToneSynth& synth, const QAudioFormat& format, QObject* parent)
    : QIODevice(parent)
    , m_synth(synth)
    , m_format(format)
  {
  }

  bool isSequential() const override { return true; }
  // Claims a further second of sound at any time, so that the sink does not take the stream for
  // exhausted.
  qint64 bytesAvailable() const override
  {
    return QIODevice::bytesAvailable() + m_format.bytesForDuration(1'000'000);
  }

protected:
  // Delivers whole frames only: with 2-byte frames, a request for 4097 bytes renders 2048 samples
  // and returns 4096. A format without a frame size yields 0, which also avoids dividing by zero.
  qint64 readData(char* data, qint64 maxSize) override
  {
    const int frameBytes = m_format.bytesPerFrame();
    if (frameBytes <= 0)
      return 0;
    const auto frames = static_cast<std::size_t>(maxSize / frameBytes);
    m_buffer.resize(frames);
    m_synth.render(m_buffer);
    encodeSamples(m_buffer, m_format, data);
    return static_cast<qint64>(frames) * frameBytes;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  ToneSynth& m_synth;
  QAudioFormat m_format;
  std::vector<float> m_buffer;
};

template<typename T>
void put(char*& out, T value)
{
  std::memcpy(out, &value, sizeof value);
  out += sizeof value;
}

} // namespace

void encodeSamples(std::span<const float> mono, const QAudioFormat& format, char* out)
{
  const int channels = std::max(1, format.channelCount());
  for (float sample : mono) {
    // Clamping keeps the integer conversions below in range; double is needed because float cannot
    // hold the largest 32-bit value exactly.
    const double s = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    for (int c = 0; c < channels; ++c) {
      switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
          // Silence lies at 128, so −1, 0 and 1 become 1, 128 and 255.
          put(out, static_cast<quint8>(std::lround(128 + s * 127)));
          break;
        case QAudioFormat::Int16:
          put(out, static_cast<qint16>(std::lround(s * std::numeric_limits<qint16>::max())));
          break;
        case QAudioFormat::Int32:
          put(out, static_cast<qint32>(std::lround(s * std::numeric_limits<qint32>::max())));
          break;
        case QAudioFormat::Float:
          put(out, static_cast<float>(s));
          break;
        default:
          // Writes nothing but still steps over the sample's bytes.
          out += format.bytesPerSample();
      }
    }
  }
}

// If the stored setting is on, the callback is already called from here, so what it reads must
// exist before this object.
CutoffSound::CutoffSound(std::function<ToneParameters()> parameters, QObject* parent)
  : QObject(parent)
  , m_parameters(std::move(parameters))
{
  // Turning B by a step of its bar should be heard at once; the check costs four comparisons.
  m_follow.setInterval(50);
  connect(&m_follow, &QTimer::timeout, this, &CutoffSound::follow);
  m_close.setSingleShot(true);
  connect(&m_close, &QTimer::timeout, this, &CutoffSound::closeOutput);
  if (QSettings().value(settingKey, false).toBool())
    setOn(true);
}

CutoffSound::~CutoffSound()
{
  closeOutput();
}

// The early return also ends the loop between the switch and its bound buttons, which call each
// other.
void CutoffSound::setOn(bool on)
{
  if (on == m_on)
    return;
  m_on = on;
  QSettings().setValue(settingKey, on);
  if (on) {
    startOutput();
  } else {
    m_follow.stop();
    if (m_synth) {
      m_synth->setSounding(false);
      // The fade-out and what the device still holds in its buffer.
      m_close.start(300);
    }
  }
  emit onChanged(on);
}

void CutoffSound::bind(QAbstractButton* button)
{
  auto showHint = [button](const QString& hint) {
    setHint(button, hint);
    button->setToolTip(longHint(hint));
  };
  button->setCheckable(true);
  // The state is set before connecting, so binding a button does not itself operate the switch.
  button->setChecked(m_on);
  showHint(hint());
  connect(button, &QAbstractButton::toggled, this, &CutoffSound::setOn);
  connect(this, &CutoffSound::onChanged, button, &QAbstractButton::setChecked);
  connect(this, &CutoffSound::hintChanged, button, showHint);
}

QString CutoffSound::hint() const
{
  return m_outputMissing
           ? tr("Звук|Нет устройства вывода звука: тон не будет слышен")
           : tr("Звук|Тон, высота которого следует за долей электронов, долетающих до анода: "
                "около 1 кГц, когда долетают все, около 220 Гц, когда ни один");
}

void CutoffSound::setOutputMissing(bool missing)
{
  if (missing == m_outputMissing)
    return;
  m_outputMissing = missing;
  emit hintChanged(hint());
}

// The default device is looked up only when there is no synth, that is, after closeOutput() or at
// first use.
void CutoffSound::startOutput()
{
  m_close.stop();
  if (!m_synth) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // Mono 16-bit plays everywhere; otherwise the device's own format, the tone copied to each
    // of its channels.
    QAudioFormat format = device.preferredFormat();
    QAudioFormat mono = format;
    mono.setChannelCount(1);
    mono.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(mono))
      format = mono;
    // Without a device the tone still follows the parameters, unheard.
    m_synth = std::make_unique<ToneSynth>(format.isValid() ? format.sampleRate() : 48000);
    if (!device.isNull()) {
      m_stream = new ToneStream(*m_synth, format, this);
      // The stream must be open before the sink starts reading from it.
      m_stream->open(QIODevice::ReadOnly);
      m_sink = new QAudioSink(device, format, this);
      // A short buffer: the pitch follows a turn of B within a tenth of a second.
      m_sink->setBufferSize(format.bytesForDuration(100'000));
      // The sink pulls from its own thread's event loop, the window's, like the parameters.
      m_sink->start(m_stream);
    }
    setOutputMissing(!m_sink || m_sink->error() == QAudio::OpenError);
  }
  // Forgetting the last parameters forces follow() to set a frequency even if nothing has changed,
  // as a new synth has none from them yet. It runs before the sound is let in.
  m_followed.reset();
  follow();
  m_synth->setSounding(true);
  m_follow.start();
}

// Harmless when repeated: the QPointers turn null once their objects are deleted.
void CutoffSound::closeOutput()
{
  m_close.stop();
  if (m_sink) {
    m_sink->stop();
    delete m_sink;
  }
  delete m_stream;
  m_synth.reset();
}

// Empty during the fade-out too: the synth still exists then, but m_on is already false.
std::optional<double> CutoffSound::pitch() const
{
  if (!m_on || !m_synth)
    return std::nullopt;
  return m_synth->targetFrequency();
}

// The share is computed only when the parameters differ from the last ones, which keeps the 50 ms
// polling cheap.
void CutoffSound::follow()
{
  const ToneParameters now = m_parameters();
  if (m_followed == now || !m_synth)
    return;
  m_followed = now;
  m_synth->setFrequency(toneFrequency(m_share(now.apparatus, now.B)));
}
