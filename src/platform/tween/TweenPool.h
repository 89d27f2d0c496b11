#pragma once
// Internal: owner of every tween node. Nodes live in stable storage and are recycled through a free list,
// so starting and killing tweens allocates nothing once the pool has grown to the peak count.
//
// A killed node is only released (its callbacks destroyed, its slot reused) when no tween code is on the
// stack any more (`Busy` counts the depth): a callback that kills its own tween keeps running on intact
// storage, and an update loop never sees a slot change under it.

#include "platform/tween/TweenNode.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform::TweenCore {

class TweenPool {
public:
    static TweenPool& Instance();

    // A fresh live node, already scheduled as a top-level tween.
    Node& Acquire(NodeKind kind);
    Node* Find(std::uint32_t slot, std::uint32_t generation);
    Node& At(std::uint32_t slot) { return *_nodes[slot]; }

    // Kills a node and everything nested in it. Without `runCallbacks` no OnKill runs (used when the
    // target is gone or the engine resets, when callbacks could reach freed objects).
    void Kill(Node& node, bool runCallbacks);
    // Runs `callback` guarded: the stored function may be replaced or its node killed from inside.
    void Invoke(TweenCallback& callback);

    void Update(float scaledSeconds, float unscaledSeconds);
    int KillTarget(const void* targetId, bool complete);
    int KillAll(bool complete);
    // Drops every node without callbacks.
    void Clear();

    int ActiveCount() const;
    std::size_t Size() const { return _nodes.size(); }
    void Reserve(std::size_t count);

    void Install();

    class Busy {
    public:
        explicit Busy(TweenPool& pool) : _pool(pool) { ++_pool._busy; }
        ~Busy() {
            if (--_pool._busy == 0) {
                _pool.ReleasePending();
            }
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenPool& _pool;
    };

private:
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    class Updating {
    public:
        explicit Updating(bool& flag) : _flag(flag) { _flag = true; }
        ~Updating() { _flag = false; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

    private:
        bool& _flag;
    };

    template <typename Fn> int KillWhere(Fn match, bool complete);
    void ReleasePending();
    void Compact();
    void Uninstall();

    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _pending;
    std::vector<std::uint32_t> _batch;
    std::vector<Entry> _active; // top-level nodes in start order; stale entries are skipped, then compacted
    int _busy = 0;
    bool _updating = false;
    bool _releasing = false;
    bool _installed = false;
    int _frameHook = 0;
    int _resetHook = 0;
};

} // namespace Platform::TweenCore
