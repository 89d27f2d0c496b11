#pragma once
// BackKey: the back key (Escape on the desktop, the phone's back key) has one owner at a time.
//
// Whoever shows something that the back key should close or leave pushes a handler; only the handler
// pushed last hears the key. Popping a handler (the handle going out of scope) hands the key back to the
// one below, wherever in the stack it was. A screen pushes its "leave" handler, a dialog over it pushes
// "close", and Escape on the dialog closes the dialog only.
//
//     _back = BackKey::Push("Rate Dialog", [this] { Close(); });   // a BackKey::Handle member
//     _back = {};                                                  // popped (also by the destructor)
//
// Components use BackKeyHandler, which pushes on OnEnable and pops on OnDisable, so a screen cannot
// forget the pop. With nothing pushed the key does nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class BackKey {
public:
    // Pops its handler when destroyed or assigned over; move-only, empty by default.
    class [[nodiscard]] Handle {
    public:
        Handle() = default;
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle() { Pop(); }

        void Pop();
        bool IsPushed() const { return _id != 0; }

    private:
        friend class BackKey;
        explicit Handle(std::uint64_t id) : _id(id) {}
        std::uint64_t _id = 0;
    };

    // `owner` names the handler in the log ("Back key: Rate Dialog").
    [[nodiscard]] static Handle Push(std::string owner, std::function<void()> onBack);

    // Hands one press to the handler on top; false when nobody holds the key. The input layer calls it
    // once per press of the key (never for key repeats).
    static bool Press();

    // The owner on top, empty when nobody holds the key.
    static std::string_view Top();
    static std::size_t Depth();
};

} // namespace Platform
