#pragma once
// UniqueRandom: draws the values min..max each once per round, in random order; a new round never
// begins with the value that ended the previous one.

#include <cstdint>
#include <random>
#include <vector>

namespace Coloring1::Utils::RandomUtils {

class UniqueRandom {
public:
    // Seeded from the run's seed when there is one (Platform::RunSeed), else from the device.
    UniqueRandom(int min, int max);
    // A fixed seed, for repeatable draws.
    UniqueRandom(int min, int max, std::uint32_t seed);

    int Next();

private:
    int GetRandomFromList();
    void ResetList();

    std::vector<int> _array;
    std::vector<int> _list;
    int _lastId = -1;
    int _nextId = -1;
    std::mt19937 _engine;
};

} // namespace Coloring1::Utils::RandomUtils
