// SPDX-License-Identifier: MIT
#include "scene/driverheap.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>

void keepFreedMemoryForTheDriver()
{
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
}

bool reserveHugePagesAhead(std::size_t bytes)
{
  // Taken and given back untouched: the heap grows by it, and the next requests are cut from
  // it in order.
  void* block = std::malloc(bytes);
  if (!block)
    return false;
  constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // The whole huge pages inside the block; what lies around it may be another mapping.
  const std::uintptr_t from = (start + hugePage - 1) & ~(hugePage - 1);
  const std::uintptr_t to = (start + bytes) & ~(hugePage - 1);
  const bool advised =
    to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
  std::free(block);
  return advised;
}
