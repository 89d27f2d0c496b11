#pragma once
// ObjectPool<T>: reusable items in a first-in-first-out queue. An item handed out is never in the queue;
// the pool never shrinks and does not check for an item released twice. The queue is a ring that grows
// only when more items are idle than ever before, so handing out and taking back allocate nothing (a
// stroke's stars and sound come from pools, many times a second).

#include <functional>
#include <utility>
#include <vector>

namespace Coloring1::Common::Pool {

template <typename T> class ObjectPool {
public:
    using Factory = std::function<T()>;

    ObjectPool(Factory factory, int size) : _factory(std::move(factory)) { Warm(size); }

    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i) {
            Push(_factory());
        }
    }

    T CreateContainer() {
        Push(_factory());
        return _ring[(_head + _count - 1) % _ring.size()];
    }

    T GetItem() {
        if (_count == 0) {
            return _factory();
        }
        T item = std::move(_ring[_head]);
        _head = (_head + 1) % _ring.size();
        --_count;
        return item;
    }

    void ReleaseItem(T item) { Push(std::move(item)); }

    std::size_t AvailableCount() const { return _count; }

private:
    void Push(T item) {
        if (_count == _ring.size()) {
            std::vector<T> grown;
            grown.reserve(_ring.empty() ? 4 : _ring.size() * 2);
            for (std::size_t i = 0; i < _count; ++i) {
                grown.push_back(std::move(_ring[(_head + i) % _ring.size()]));
            }
            grown.resize(grown.capacity());
            _ring = std::move(grown);
            _head = 0;
        }
        _ring[(_head + _count) % _ring.size()] = std::move(item);
        ++_count;
    }

    std::vector<T> _ring; // idle items from _head, _count of them, wrapping around
    std::size_t _head = 0;
    std::size_t _count = 0;
    Factory _factory;
};

} // namespace Coloring1::Common::Pool
