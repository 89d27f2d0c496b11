#pragma once
// Event<Args...>: a multicast delegate for the main thread.
//
//  - A handler added as (object, member function) is identified by both, so the owner removes exactly
//    what it added: RemoveListener(this, &Foo::OnBar). Removal takes the most recently added equal handler;
//    removing an absent handler does nothing.
//  - A free callable is identified by the id AddListener returns (or held by a ScopedConnection).
//  - Dispatch iterates a snapshot: handlers added during a dispatch run from the next one on, handlers
//    removed during a dispatch still run in this one. An exception in a handler stops the dispatch and
//    reaches the caller.
// The handler list is copy-on-write, so a dispatch costs one reference count and the calls.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform {

using ListenerId = std::uint64_t;

namespace Detail {

// Identity of a handler: target object, member function bytes and the member pointer's type.
struct HandlerKey {
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 32> method{};

    bool operator==(const HandlerKey& o) const {
        return target == o.target && methodType && o.methodType && *methodType == *o.methodType && method == o.method;
    }

    template <typename T, typename M> static HandlerKey Of(const T* target, M method) {
        static_assert(sizeof(M) <= 32, "member pointer too large");
        HandlerKey key;
        key.target = target;
        key.methodType = &typeid(M);
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
};

struct ConnectionTarget {
    virtual ~ConnectionTarget() = default;
    virtual void Disconnect(ListenerId id) = 0;
};

} // namespace Detail

// Removes its handler when it goes out of scope (or on Disconnect); harmless when the event is gone.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<Detail::ConnectionTarget> target, ListenerId id)
        : _target(std::move(target)), _id(id) {}
    ScopedConnection(ScopedConnection&& o) noexcept : _target(std::move(o._target)), _id(std::exchange(o._id, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _target = std::move(o._target);
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (_id == 0) {
            return;
        }
        if (auto target = _target.lock()) {
            target->Disconnect(_id);
        }
        _id = 0;
    }
    bool IsConnected() const { return _id != 0 && !_target.expired(); }

private:
    std::weak_ptr<Detail::ConnectionTarget> _target;
    ListenerId _id = 0;
};

template <typename... Args> class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `method` may belong to a base class of T (a blocker adding its base's handler).
    template <typename T, typename U, typename R, typename... Params>
    requires std::is_base_of_v<U, T>
    void AddListener(T* target, R (U::*method)(Params...)) {
        U* self = target;
        _core->Add(Detail::HandlerKey::Of(static_cast<const void*>(self), method),
                   [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); });
    }
    template <typename T, typename U, typename R, typename... Params>
    requires std::is_base_of_v<U, T>
    void RemoveListener(T* target, R (U::*method)(Params...)) {
        U* self = target;
        _core->RemoveKey(Detail::HandlerKey::Of(static_cast<const void*>(self), method));
    }

    // A free callable; keep the id (or use Connect) to remove it.
    ListenerId AddListener(Function function) { return _core->Add({}, std::move(function)); }
    void RemoveListener(ListenerId id) { _core->Disconnect(id); }
    [[nodiscard]] ScopedConnection Connect(Function function) {
        ListenerId id = _core->Add({}, std::move(function));
        return ScopedConnection(_core, id);
    }

    void RemoveAllListeners() { _core->handlers = std::make_shared<const List>(); }
    std::size_t ListenerCount() const { return _core->handlers->size(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _core->handlers;
        for (const auto& handler : *snapshot) {
            handler.function(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Handler {
        ListenerId id;
        Detail::HandlerKey key;
        Function function;
    };
    using List = std::vector<Handler>;

    struct Core final : Detail::ConnectionTarget {
        std::shared_ptr<const List> handlers = std::make_shared<const List>();
        ListenerId nextId = 1;

        ListenerId Add(Detail::HandlerKey key, Function function) {
            auto copy = std::make_shared<List>(*handlers);
            ListenerId id = nextId++;
            copy->push_back(Handler{id, key, std::move(function)});
            handlers = std::move(copy);
            return id;
        }
        template <typename Match> void RemoveLast(Match match) {
            for (auto i = handlers->size(); i-- > 0;) {
                if (match((*handlers)[i])) {
                    auto copy = std::make_shared<List>(*handlers);
                    copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(i));
                    handlers = std::move(copy);
                    return;
                }
            }
        }
        void RemoveKey(const Detail::HandlerKey& key) {
            RemoveLast([&](const Handler& h) { return h.key.target && h.key == key; });
        }
        void Disconnect(ListenerId id) override {
            RemoveLast([&](const Handler& h) { return h.id == id; });
        }
    };

    std::shared_ptr<Core> _core;
};

} // namespace Platform
