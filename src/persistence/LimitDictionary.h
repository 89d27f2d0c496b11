#pragma once
// LimitDictionary: a map that holds at most `limit` keys and forgets the oldest first (first in, first
// out; a lookup does not make a key younger, adding a present key changes nothing).

#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace Persistence {

template <class TKey, class TValue> class LimitDictionary {
public:
    explicit LimitDictionary(int limit) : limit(limit) {
        if (limit <= 0) {
            throw std::invalid_argument("Limit should be a positive value");
        }
    }

    void Add(const TKey& key, const TValue& value) {
        if (_map.contains(key)) {
            return;
        }
        _map.emplace(key, value);
        _keys.push_back(key);
        if (_map.size() > static_cast<std::size_t>(limit)) {
            _map.erase(_keys.front());
            _keys.pop_front();
        }
    }

    bool TryGetValue(const TKey& key, TValue& value) const {
        auto found = _map.find(key);
        if (found == _map.end()) {
            return false;
        }
        value = found->second;
        return true;
    }

    std::size_t Count() const { return _map.size(); }

private:
    std::unordered_map<TKey, TValue> _map;
    std::deque<TKey> _keys; // insertion order
    int limit;
};

} // namespace Persistence
