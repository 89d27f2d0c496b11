#pragma once
// Memory: how the process gives memory back to the system, and what it holds.
//
// Pictures (decoded pages, textures, canvases) are large and short-lived, and many are decoded on worker
// threads and freed on the main thread. Left to the allocator's defaults they end up in per-thread heaps
// that never shrink, so the process keeps the peak of every screen it has shown.

#include <cstddef>

namespace Platform::Memory {

// Blocks at least this large are mapped on their own and go back to the system when freed.
constexpr std::size_t LARGE_BLOCK_BYTES = std::size_t{256} * 1024;

// Fixes the allocator's policy for large blocks (call once, before the first threads start). Trimming the
// heaps as well after each screen gained a few MB and cost transition frames up to half a second.
void ReturnLargeBlocksToSystem();

// Resident memory now and at its peak (VmRSS, VmHWM), in MB; -1 when the system does not tell.
long long ResidentMb();
long long PeakResidentMb();

} // namespace Platform::Memory
