#pragma once
// RunSeed: one seed for the whole run. With it set (`--seed`), every random source that is made without a
// seed of its own draws its seed from it, in the order they are made, so a run can be repeated exactly;
// without it they draw from the device's entropy.

#include <cstdint>

namespace Platform::RunSeed {

void Set(std::uint64_t seed);
void Clear();
bool IsSet();

// The next seed for a random source.
std::uint32_t Draw();
// The same, for sources that keep a 64-bit state; `fallback` when no run seed is set.
std::uint64_t Draw64(std::uint64_t fallback);

} // namespace Platform::RunSeed
