// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <sys/resource.h>

// Frame rate and processor load over a stretch of the event loop, as both the program's
// figures and the reference's are taken.
namespace pace {

inline double cpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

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
  const double cpu = cpuSeconds();
  QElapsedTimer clock;
  clock.start();
  spin(milliseconds);
  const double seconds = clock.nsecsElapsed() * 1e-9;
  return { (frames() - first) / seconds, (cpuSeconds() - cpu) / seconds * 100 };
}

inline QString figure(double value, int decimals = 1)
{
  return QString::number(value, 'f', decimals);
}

} // namespace pace
