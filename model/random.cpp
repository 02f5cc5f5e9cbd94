// SPDX-License-Identifier: MIT
#include "model/random.h"

#include <cstdlib>

// Wraps rand() without state of its own, so all copies share one sequence.
RandomSource defaultRandomSource()
{
  return [] { return std::rand(); };
}
