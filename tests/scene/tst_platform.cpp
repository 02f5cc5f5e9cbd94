// SPDX-License-Identifier: MIT
// What the program reads of its own process, and the memory it gives back.
#include "scene/platform.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

// Built with the address sanitizer, whose allocator stands in for the C library's.
#if defined(__SANITIZE_ADDRESS__)
#define SANITIZER_ALLOCATOR
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZER_ALLOCATOR
#endif
#endif

class TestPlatform : public QObject
{
  Q_OBJECT

private slots:
  void freedMemoryGoesBack();
  void timesAdvance();
};

// Memory freed in the middle of the heap, where the allocator keeps it for the next requests,
// leaves the process once asked for.
void TestPlatform::freedMemoryGoesBack()
{
#ifdef SANITIZER_ALLOCATOR
  QSKIP("the address sanitizer's allocator keeps freed memory in quarantine");
#endif
  const double before = platform::residentMegabytes();
  if (before < 0)
    QSKIP("this build cannot read the process's memory");
  constexpr std::size_t block = 64 * 1024; // below the size the allocator maps on its own
  std::vector<void*> blocks(2048);
  for (void*& b : blocks) {
    b = std::malloc(block);
    QVERIFY(b);
    std::memset(b, 1, block);
  }
  // Something still in use after them keeps the heap from shrinking by itself.
  void* pin = std::malloc(block);
  QVERIFY(pin);
  std::memset(pin, 1, block);
  const double full = platform::residentMegabytes();
  QVERIFY2(full > before + 100, qPrintable(QStringLiteral("%1 → %2 MB").arg(before).arg(full)));
  for (void* b : blocks)
    std::free(b);
  platform::releaseFreeMemory();
  const double after = platform::residentMegabytes();
  std::free(pin);
  QVERIFY2(after < before + 20,
           qPrintable(QStringLiteral("%1 → %2 → %3 MB").arg(before).arg(full).arg(after)));
}

void TestPlatform::timesAdvance()
{
  const double started = platform::msSinceProcessStart();
  QVERIFY(started > 0);
  const double cpu = platform::cpuSeconds();
  QElapsedTimer clock;
  clock.start();
  volatile double sink = 0;
  while (clock.elapsed() < 200)
    sink = sink + 1;
  // Busy for 200 ms of wall time: most of it on the processor, even on a shared machine.
  QVERIFY2(platform::cpuSeconds() - cpu > 0.05,
           qPrintable(QString::number(platform::cpuSeconds() - cpu)));
  QVERIFY(platform::msSinceProcessStart() - started >= 190);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
