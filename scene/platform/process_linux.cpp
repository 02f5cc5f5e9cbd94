// SPDX-License-Identifier: MIT
// The process interface on Linux with the GNU C library: its allocator, /proc and getrusage.
#include "scene/platform.h"

#include <cstdio>
#include <ctime>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

const char* name()
{
  return "linux";
}

void releaseFreeMemory()
{
  malloc_trim(0);
}

double residentMegabytes()
{
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm)
    return -1;
  long size = 0, resident = 0;
  const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
  std::fclose(statm);
  return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

double cpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double msSinceProcessStart()
{
  std::FILE* stat = std::fopen("/proc/self/stat", "r");
  if (!stat)
    return -1;
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, stat) != nullptr;
  std::fclose(stat);
  if (!read)
    return -1;
  // Field 22, the start in clock ticks since boot, counts from the command name's closing
  // parenthesis, as the name itself may hold blanks.
  const char* rest = nullptr;
  for (const char* c = line; *c; ++c)
    if (*c == ')')
      rest = c + 1;
  if (!rest)
    return -1;
  unsigned long long startTicks = 0;
  if (std::sscanf(
        rest,
        " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
        &startTicks) != 1)
    return -1;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (double(now.tv_sec) + now.tv_nsec * 1e-9) * 1e3 -
         double(startTicks) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

} // namespace platform
