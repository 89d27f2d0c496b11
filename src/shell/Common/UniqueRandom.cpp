/*
 * Keeps the values in _array and the indices still to be drawn in _list; Next takes one index out
 * per call, and an empty _list is refilled.
 */
#include "shell/Common/UniqueRandom.h"

#include "platform/core/Log.h"
#include "platform/core/RunSeed.h"

namespace Coloring1::Utils::RandomUtils {

UniqueRandom::UniqueRandom(int min, int max) : UniqueRandom(min, max, Platform::RunSeed::Draw()) {}

UniqueRandom::UniqueRandom(int min, int max, std::uint32_t seed) : _engine(seed) {
    // A reversed range shrinks to the single value max: (5, 2) yields only 2.
    if (max < min) {
        min = max;
    }
    int count = max - min + 1;
    _array.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        _array.push_back(min + i);
    }
    ResetList();
}

int UniqueRandom::Next() {
    _lastId = _nextId;
    int index = GetRandomFromList();
    _nextId = index;
    return _array[static_cast<std::size_t>(index)];
}

int UniqueRandom::GetRandomFromList() {
    if (_list.empty()) {
        Platform::Log::Info("Unique random: List is empty! Reset list!");
        ResetList();
    }
    int position = 0;
    // A single remaining entry skips the loop, because rejecting position 0 while _lastId is 0
    // would never end.
    if (_list.size() > 1) {
        std::uniform_int_distribution<int> pick(0, static_cast<int>(_list.size()) - 1);
        do {
            // In a freshly filled list position and index are equal, so this rejects the value
            // that closed the round before.
            position = pick(_engine);
        } while (position == _lastId);
    }
    int index = _list[static_cast<std::size_t>(position)];
    _list.erase(_list.begin() + position);
    return index;
}

// Appends without clearing, so it must run only on an empty list, as both callers ensure.
void UniqueRandom::ResetList() {
    for (int i = 0; i < static_cast<int>(_array.size()); ++i) {
        _list.push_back(i);
    }
}

} // namespace Coloring1::Utils::RandomUtils
