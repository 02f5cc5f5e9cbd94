// SPDX-License-Identifier: MIT
#include "scene/driverheap.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr std::size_t megabyte = 1024 * 1024;

struct Mapping
{
  bool hugePagesAdvised = false; // "hg" among the flags
  long residentKb = 0;
  long hugePagesKb = 0;
};

// The process's own view of the mapping that holds `address`.
std::optional<Mapping> mappingOf(const void* address)
{
  QFile smaps(QStringLiteral("/proc/self/smaps"));
  if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
    return std::nullopt;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::optional<Mapping> found;
  bool inside = false;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    const qsizetype dash = line.indexOf('-');
    const qsizetype space = line.indexOf(' ');
    // A mapping's first line starts with its range; the lines about it with a name and a colon.
    if (dash > 0 && space > dash && line.at(space - 1) != ':') {
      if (found)
        break; // the next mapping
      const std::uintptr_t from = line.left(dash).toULongLong(nullptr, 16);
      const std::uintptr_t to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
      inside = from <= at && at < to;
      if (inside)
        found = Mapping{};
      continue;
    }
    if (!inside)
      continue;
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() >= 2 && words[0] == "Rss:")
      found->residentKb = words[1].toLong();
    else if (words.size() >= 2 && words[0] == "AnonHugePages:")
      found->hugePagesKb = words[1].toLong();
    else if (words.value(0) == "VmFlags:")
      found->hugePagesAdvised = words.contains("hg");
  }
  return found;
}

QByteArray hugePageMode()
{
  QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
  return mode.open(QIODevice::ReadOnly) ? mode.readAll() : QByteArray();
}

} // namespace

class TestDriverHeap : public QObject
{
  Q_OBJECT

private slots:
  void nextAllocationsTakeHugePages();
};

// What the program asks for after the reserve is cut from memory marked for huge pages, and the
// reserve itself commits nothing until it is written.
void TestDriverHeap::nextAllocationsTakeHugePages()
{
  const QByteArray mode = hugePageMode();
  if (mode.isEmpty())
    QSKIP("this system has no transparent huge pages");
  keepFreedMemoryForTheDriver();
  QVERIFY(reserveHugePagesAhead(32 * megabyte));

  const std::size_t size = 8 * megabyte;
  auto* next = static_cast<char*>(std::malloc(size));
  QVERIFY(next);
  const char* last = next + size - 1;
  const std::optional<Mapping> before = mappingOf(last);
  QVERIFY(before);
  QVERIFY(before->hugePagesAdvised);
  // Two huge pages at most, of the four the request spans: the heap writes the block's own record
  // just before it and its record of the rest just past it, which may lie in different huge
  // pages.
  QVERIFY2(before->residentKb <= 2 * 2048, qPrintable(QString::number(before->residentKb)));

  std::memset(next, 1, size);
  const std::optional<Mapping> after = mappingOf(last);
  QVERIFY(after);
  if (!mode.contains("[never]"))
    QVERIFY2(after->hugePagesKb >= 2048, qPrintable(QString::number(after->hugePagesKb)));
  std::free(next);
}

QTEST_GUILESS_MAIN(TestDriverHeap)
#include "tst_driverheap.moc"
