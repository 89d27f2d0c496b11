#pragma once
// Counts a benchmark program's allocations by replacing the global operator new. Include it in one source
// file of a program only: the replacements below are definitions, and a program has one of each.

#include <atomic>
#include <cstdlib>
#include <new>

namespace CountingAllocations {
inline std::atomic<long> all{0};           // on every thread
inline thread_local long onThisThread = 0; // on the calling thread (the writer and band threads apart)
} // namespace CountingAllocations

// GCC pairs the inlined free with the new it cannot see through and warns of a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++CountingAllocations::onThisThread;
    CountingAllocations::all.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
