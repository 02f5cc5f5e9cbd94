// SPDX-License-Identifier: MIT
// The process interface with the standard library alone.
#include "scene/platform.h"

#include <chrono>
#include <ctime>

namespace {

const auto programStart = std::chrono::steady_clock::now();

} // namespace

namespace platform {

const char* name()
{
  return "portable";
}

void releaseFreeMemory() {}

double residentMegabytes()
{
  return -1;
}

double cpuSeconds()
{
  return double(std::clock()) / CLOCKS_PER_SEC;
}

double msSinceProcessStart()
{
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - programStart)
    .count();
}

} // namespace platform
