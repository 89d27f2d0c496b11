#include "platform/core/Memory.h"

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Platform::Memory {
namespace {

long long StatusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = key;
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::atoll(line.c_str() + prefix.size()) / 1024;
        }
    }
    return -1;
}

} // namespace

void ReturnLargeBlocksToSystem() {
#ifdef __GLIBC__
    // A fixed threshold also stops glibc from raising it after the first large free, which would put every
    // later picture into the heap.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LARGE_BLOCK_BYTES));
#endif
}

long long ResidentMb() {
    return StatusMb("VmRSS:");
}

long long PeakResidentMb() {
    return StatusMb("VmHWM:");
}

} // namespace Platform::Memory
