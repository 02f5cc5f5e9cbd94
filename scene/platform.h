// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// What the program asks of the operating system beyond Qt. Each answer has a portable form; where
// the system offers more (Linux with the GNU C library), a file of its own gives it, built only
// there (MAGNETRON_PLATFORM_EXTRAS).
namespace platform {

// Which of the two answers this build gives: "linux" or "portable".
const char* name();

// Gives the heap's free memory back to the system, once something large has gone (a long track
// cleared): the allocator keeps freed memory for the next frames otherwise. Nothing where the
// allocator cannot be asked.
void releaseFreeMemory();

// The memory of this process in RAM, megabytes; negative where the system does not tell.
double residentMegabytes();

// Processor time this process has used, all its threads, seconds.
double cpuSeconds();

// Milliseconds since the system started this process; where it does not tell, since this
// program's own static data was set up, which comes a little later.
double msSinceProcessStart();

} // namespace platform
