#pragma once
// ASignal<> (no payload) and ASignal<T> (one payload): the two signal bases.
//
// A component subscribes its handler when enabled and removes exactly the same handler when disabled:
//     Signals::Get<GameEndSignal>().AddListener(this, &DotAnimator::OnGameEnd);
//     Signals::Get<GameEndSignal>().RemoveListener(this, &DotAnimator::OnGameEnd);
// Dispatch calls the handlers in subscription order, synchronously, on a snapshot of the list; a handler
// that throws stops the dispatch and the error reaches the dispatcher.

#include "shell/Messaging/ABaseSignal.h"

#include "platform/core/Event.h"

namespace Messaging {

template <typename... Payload> class ASignal : public ABaseSignal {
    static_assert(sizeof...(Payload) <= 1, "a signal carries at most one payload");

public:
    template <typename T, typename U, typename R, typename... P> void AddListener(T* target, R (U::*method)(P...)) {
        callback.AddListener(target, method);
    }
    template <typename T, typename U, typename R, typename... P> void RemoveListener(T* target, R (U::*method)(P...)) {
        callback.RemoveListener(target, method);
    }
    // A free handler; remove it with the id.
    Platform::ListenerId AddListener(std::function<void(Payload...)> handler) {
        return callback.AddListener(std::move(handler));
    }
    void RemoveListener(Platform::ListenerId id) { callback.RemoveListener(id); }
    // A free handler removed when the connection goes out of scope.
    [[nodiscard]] Platform::ScopedConnection Connect(std::function<void(Payload...)> handler) {
        return callback.Connect(std::move(handler));
    }

    void Dispatch(Payload... payload) const {
        if (callback.ListenerCount() == 0) {
            return;
        }
        callback.Invoke(payload...);
    }

    std::size_t ListenerCount() const { return callback.ListenerCount(); }

protected:
    Platform::Event<Payload...> callback;
};

} // namespace Messaging
