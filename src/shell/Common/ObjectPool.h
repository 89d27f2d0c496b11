#pragma once
// ObjectPool<T>: reusable items in a first-in-first-out queue. An item handed out is never in the queue;
// the pool never shrinks and does not check for an item released twice.

#include <deque>
#include <functional>

namespace Coloring1::Common::Pool {

template <typename T> class ObjectPool {
public:
    using Factory = std::function<T()>;

    ObjectPool(Factory factory, int size) : _factory(std::move(factory)) { Warm(size); }

    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i) {
            _availableItems.push_back(_factory());
        }
    }

    T CreateContainer() {
        _availableItems.push_back(_factory());
        return _availableItems.back();
    }

    T GetItem() {
        if (_availableItems.empty()) {
            return _factory();
        }
        T item = std::move(_availableItems.front());
        _availableItems.pop_front();
        return item;
    }

    void ReleaseItem(T item) { _availableItems.push_back(std::move(item)); }

    std::size_t AvailableCount() const { return _availableItems.size(); }

private:
    std::deque<T> _availableItems;
    Factory _factory;
};

} // namespace Coloring1::Common::Pool
