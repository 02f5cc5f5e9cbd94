// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include "scene/platform.h"

// Frame rate and processor load over a stretch of the event loop, as both the program's
// figures and the reference's are taken.
namespace pace {

// Runs the event loop for this long.
inline void spin(int milliseconds)
{
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Pace
{
  double fps;
  double cpuPercent;
};

// `frames()` counts the frames shown so far.
template<typename FrameCount>
Pace measure(FrameCount frames, int milliseconds)
{
  const long first = frames();
  const double cpu = platform::cpuSeconds();
  QElapsedTimer clock;
  clock.start();
  spin(milliseconds);
  const double seconds = clock.nsecsElapsed() * 1e-9;
  return { (frames() - first) / seconds, (platform::cpuSeconds() - cpu) / seconds * 100 };
}

inline QString figure(double value, int decimals = 1)
{
  return QString::number(value, 'f', decimals);
}

} // namespace pace
