// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Source of non-negative pseudo-random integers for Electron::reset.
// The default is the C run time's rand(), so that seeding with srand() works as usual;
// tests and tools put a generator of their own in its place.
using RandomSource = std::function<int()>;

RandomSource defaultRandomSource();
