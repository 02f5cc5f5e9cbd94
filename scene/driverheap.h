// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// The software GL driver allocates and frees large vertex buffers every frame; returning that
// memory to the system each time costs more in page faults than the frame itself (measured:
// 22 against 93 frames/s with 100 electrons). Freed memory is kept for the next frame instead,
// and requests up to 64 MB come from the heap that keeps it. Before any thread allocates.
void keepFreedMemoryForTheDriver();

// Marks the next `bytes` of the heap for the system's transparent huge pages, committing
// nothing yet. The driver's first context, textures and frame fill some 15 MB of fresh heap:
// in 4 KB pages that is about 4,000 page faults, some 40 ms in a virtual machine; in 2 MB pages,
// a few dozen. Where the system has no huge pages the advice is ignored. Returns whether it was
// taken. Needs keepFreedMemoryForTheDriver() first, so that the memory stays in the heap.
bool reserveHugePagesAhead(std::size_t bytes);
