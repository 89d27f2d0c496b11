/*
 * Owns the tween nodes, moves the top-level ones forward once a frame and ends them. A started
 * tween takes a slot and an entry in the active list; each update checks the entry's generation,
 * moves the node through Goto and, if it is complete and has auto-kill, kills it. A kill marks the
 * node dead and queues its slot, which returns to the free list once the last Busy guard on the
 * stack is gone. After a call that can run callbacks, alive and generation have to be checked
 * again before the node is used as the same tween.
 */
#include "platform/tween/TweenPool.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenTimeline.h"

#include <exception>
#include <string>

namespace Platform::TweenCore {

TweenPool& TweenPool::Instance() {
    static TweenPool pool;
    return pool;
}

void TweenPool::Install() {
    if (_installed) {
        return;
    }
    _installed = true;
    _frameHook =
        Engine::AddFrameHook(FramePhase::Tweens, [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // A reset removes the hooks as well; the next Acquire registers them again through Install.
    _resetHook = Engine::AddResetHook([this] {
        Clear();
        Uninstall();
    });
}

void TweenPool::Uninstall() {
    Engine::RemoveFrameHook(_frameHook);
    Engine::RemoveResetHook(_resetHook);
    _installed = false;
}

Node& TweenPool::Acquire(NodeKind kind) {
    Install();
    std::uint32_t slot = 0;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_nodes.size());
        _nodes.push_back(std::make_unique<Node>());
        _nodes.back()->slot = slot;
    }
    Node& node = *_nodes[slot];
    node.alive = true;
    node.kind = kind;
    // Dropping stale entries before the vector would grow keeps repeated starts and kills between
    // updates from enlarging it. During an update this must wait, because erasing would shift the
    // entries the loop is indexing.
    if (_active.size() == _active.capacity() && !_updating) {
        Compact();
    }
    _active.push_back({slot, node.generation});
    return node;
}

// Generation 0 matches no node, since nodes start at 1 and Kill skips 0 on wrapping, so a default
// handle resolves to null.
Node* TweenPool::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= _nodes.size()) {
        return nullptr;
    }
    Node& node = *_nodes[slot];
    return node.alive && node.generation == generation ? &node : nullptr;
}

void TweenPool::Kill(Node& node, bool runCallbacks) {
    if (!node.alive) {
        return;
    }
    Busy busy(*this);
    // The node is dead and its generation changed before any OnKill runs, so handles are already
    // inert inside the callback and a second Kill of the node returns at once.
    node.alive = false;
    node.playing = false;
    ++node.version;
    // Skips 0 when the counter wraps: 4294967295 is followed by 1.
    node.generation = node.generation + 1 == 0 ? 1 : node.generation + 1;
    for (std::size_t i = 0; i < node.items.size(); ++i) {
        const SequenceItem& item = node.items[i];
        if (Node* child = item.IsCallback() ? nullptr : Find(item.slot, item.generation)) {
            Kill(*child, runCallbacks);
        }
    }
    if (runCallbacks) {
        Invoke(node.onKill);
    }
    _pending.push_back(node.slot);
}

void TweenPool::Invoke(TweenCallback& callback) {
    if (!callback) {
        return;
    }
    Busy busy(*this);
    // Moved out while it runs, so that setting a new callback from inside does not destroy the running one.
    TweenCallback running = std::move(callback);
    // The slot stays empty during the call, so a nested Invoke of the same callback does nothing.
    callback = nullptr;
    try {
        running();
    } catch (const std::exception& error) {
        Log::Error(std::string("A tween callback failed: ") + error.what());
    } catch (...) {
        Log::Error("A tween callback failed");
    }
    // Puts the callback back for the next loop or restart, unless it installed a successor while
    // running.
    if (!callback) {
        callback = std::move(running);
    }
}

void TweenPool::Update(float scaledSeconds, float unscaledSeconds) {
    if (_updating) {
        Log::Error("Tweens::Update was called from inside a tween update");
        return;
    }
    Busy busy(*this);
    Updating updating(_updating);
    std::size_t count = _active.size(); // tweens started during the update wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback that starts a tween may reallocate the list. The node
        // itself stays put, as it is held by pointer.
        Entry entry = _active[i];
        Node& node = *_nodes[entry.slot];
        if (!node.alive || node.generation != entry.generation || node.IsNested() || !node.playing || node.complete) {
            continue;
        }
        if (node.TargetGone()) {
            Kill(node, false);
            continue;
        }
        double delta = node.unscaled ? unscaledSeconds : scaledSeconds;
        try {
            // Goto gives false when a callback killed the node or jumped it in time; its state
            // then belongs to that other call and is left alone.
            if (Goto(*this, node, node.time + delta) && node.complete && node.autoKill) {
                Kill(node, true);
            }
        } catch (const std::exception& error) {
            // A getter, setter or ease threw (callbacks are guarded on their own): drop the tween, keep the frame.
            Log::Error(std::string("A tween failed and was killed: ") + error.what());
            Kill(node, false);
        }
    }
    Compact();
}

template <typename Fn> int TweenPool::KillWhere(Fn match, bool complete) {
    Busy busy(*this);
    int killed = 0;
    // Tweens started by callbacks during the walk lie beyond this count and are spared.
    std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry entry = _active[i];
        Node& node = *_nodes[entry.slot];
        if (!node.alive || node.generation != entry.generation || node.IsNested() || !match(node)) {
            continue;
        }
        ++killed;
        if (complete) {
            Complete(*this, node);
        }
        // Complete may already have killed the node through auto-kill, which changed its
        // generation.
        if (node.alive && node.generation == entry.generation) {
            Kill(node, true);
        }
    }
    return killed;
}

// Compares addresses only; a null id therefore matches tweens without a target.
int TweenPool::KillTarget(const void* targetId, bool complete) {
    return KillWhere([targetId](const Node& node) { return node.targetId == targetId; }, complete);
}

int TweenPool::KillAll(bool complete) {
    return KillWhere([](const Node&) { return true; }, complete);
}

void TweenPool::Clear() {
    {
        // Held over the whole loop so that no callback is destroyed, and no destructor runs, while
        // the nodes are being walked.
        Busy busy(*this);
        for (auto& node : _nodes) {
            Kill(*node, false);
        }
    }
    _active.clear();
}

int TweenPool::ActiveCount() const {
    int count = 0;
    for (const Entry& entry : _active) {
        const Node& node = *_nodes[entry.slot];
        count += node.alive && node.generation == entry.generation && !node.IsNested() ? 1 : 0;
    }
    return count;
}

void TweenPool::Reserve(std::size_t count) {
    _active.reserve(count);
    _pending.reserve(count);
    _batch.reserve(count);
    _free.reserve(count);
    while (_nodes.size() < count) {
        auto slot = static_cast<std::uint32_t>(_nodes.size());
        _nodes.push_back(std::make_unique<Node>());
        _nodes.back()->slot = slot;
        _free.push_back(slot);
    }
}

void TweenPool::ReleasePending() {
    // Destroying a callback may destroy an object that kills tweens: those land in the next batch.
    if (_releasing) {
        return;
    }
    // Without this flag a kill made by a destructor would start a second release and swap the
    // batch being walked.
    _releasing = true;
    while (!_pending.empty()) {
        std::swap(_pending, _batch);
        for (std::uint32_t slot : _batch) {
            Node& node = *_nodes[slot];
            // Carried over the reset below: Node{} starts at generation 1 again, which would make
            // the slot's very first handle match once more.
            std::uint32_t generation = node.generation;
            std::vector<SequenceItem> items = std::move(node.items);
            items.clear(); // keeps its capacity for the next sequence in this slot
            node = Node{};
            node.slot = slot;
            node.generation = generation;
            node.items = std::move(items);
            // Last, so that Acquire cannot hand out the slot while it is still being reset.
            _free.push_back(slot);
        }
        _batch.clear();
    }
    _releasing = false;
}

// Nested nodes lose their entry too, since their sequence moves them from then on.
void TweenPool::Compact() {
    std::erase_if(_active, [this](const Entry& entry) {
        const Node& node = *_nodes[entry.slot];
        return !node.alive || node.generation != entry.generation || node.IsNested();
    });
}

} // namespace Platform::TweenCore
