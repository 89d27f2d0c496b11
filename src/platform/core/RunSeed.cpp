/*
 * Keeps one optional 64-bit generator behind a mutex, so seeds can be drawn from several threads.
 * Draw and Draw64 each advance it by one step, so repeating a run needs the same seed and the same
 * order of calls.
 */
#include "platform/core/RunSeed.h"

#include <mutex>
#include <optional>
#include <random>

namespace Platform::RunSeed {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::mt19937_64> generator;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void Set(std::uint64_t seed) {
    std::lock_guard lock(S().mutex);
    S().generator.emplace(seed);
}

void Clear() {
    std::lock_guard lock(S().mutex);
    S().generator.reset();
}

bool IsSet() {
    std::lock_guard lock(S().mutex);
    return S().generator.has_value();
}

std::uint32_t Draw() {
    {
        // The inner scope releases the lock before device entropy is read.
        std::lock_guard lock(S().mutex);
        if (S().generator) {
            return static_cast<std::uint32_t>((*S().generator)() >> 32);
        }
    }
    return std::random_device{}();
}

std::uint64_t Draw64(std::uint64_t fallback) {
    std::lock_guard lock(S().mutex);
    return S().generator ? (*S().generator)() : fallback;
}

} // namespace Platform::RunSeed
