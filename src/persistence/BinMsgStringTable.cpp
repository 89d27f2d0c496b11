#include "persistence/BinMsgStringTable.h"

#include <algorithm>
#include <bit>

namespace Persistence::BinMsgDetail {

StringTable::StringTable(Scratch& scratch, std::size_t estimateSize) : _scratch(scratch) {
    // Slots for one new string per eight bytes of the estimate: keys and words with their headers take about
    // ten or more, so the table rarely grows, and a smaller table stays in cache (it grows at half full).
    std::size_t wanted = std::bit_ceil(std::max<std::size_t>(estimateSize / 8, 1));
    std::size_t size = std::clamp(wanted, MIN_SLOTS, MAX_INITIAL_SLOTS);
    if (_scratch.slotCapacity < size) {
        Allocate(size);
    }
    _slots = _scratch.slots.get();
    _entries = _scratch.entries.get();
    _keys = _scratch.keys.get();
    _mask = size - 1;
}

StringTable::~StringTable() {
    // Left empty for the next message: clearing here keeps the stores off the start of the next call, whose
    // first probes would otherwise wait for them.
    std::fill_n(_slots, _mask + 1, 0u);
}

void StringTable::Allocate(std::size_t slots) {
    _scratch.slots = std::make_unique<std::uint32_t[]>(slots); // empty
    _scratch.entries = std::make_unique_for_overwrite<const std::string*[]>(slots / 2);
    _scratch.keys = std::make_unique_for_overwrite<ShortKey[]>(slots / 2);
    _scratch.slotCapacity = slots;
}

// Out of line, so that the loops that call Find keep their state in registers.
[[gnu::noinline]] bool StringTable::Same(const std::string& entry, std::string_view s) {
    return entry == s;
}

void StringTable::Grow() {
    // Twice the slots (in place when an earlier message left the room: past the mask every slot is empty),
    // and every slot is placed again from its entry's hash.
    std::size_t size = (_mask + 1) * 2;
    if (_scratch.slotCapacity >= size) {
        std::fill_n(_slots, _mask + 1, 0u);
    } else {
        auto keepEntries = std::move(_scratch.entries);
        auto keepKeys = std::move(_scratch.keys);
        Allocate(size);
        _slots = _scratch.slots.get();
        _entries = _scratch.entries.get();
        _keys = _scratch.keys.get();
        std::copy_n(keepEntries.get(), _count, _entries);
        std::copy_n(keepKeys.get(), _count, _keys);
    }
    _mask = size - 1;
    for (std::uint32_t number = 0; number < _count; ++number) {
        std::uint32_t h = Hash(*_entries[number]);
        std::size_t i = FindWith(_slots, _mask, h, [](std::uint32_t) { return false; }).slot; // all are distinct
        _slots[i] = (h & ~NUMBER_BITS) | (number + 1);
    }
}

} // namespace Persistence::BinMsgDetail
