#pragma once

#include <deque>
#include <iterator>
#include <ranges>

namespace Coloring1::Tools::Enumerable {

class EnumerableExtensions {
public:
    // A first-in-first-out queue of the elements, in their order.
    template <std::ranges::input_range R> static auto ToQueue(const R& elements) {
        using Value = std::ranges::range_value_t<R>;
        return std::deque<Value>(std::ranges::begin(elements), std::ranges::end(elements));
    }
};

} // namespace Coloring1::Tools::Enumerable
