/*
 * Keeps a process-wide stack of handlers, each tied by id to the Handle that Push returned. Press
 * runs the last entry, and Pop removes its own entry wherever it sits.
 */
#include "platform/input/BackKey.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {
namespace {

struct Entry {
    std::uint64_t id;
    std::string owner;
    // Shared so that a handler popping itself while it runs stays alive until it returns.
    std::shared_ptr<const std::function<void()>> onBack;
};

struct Stack {
    std::vector<Entry> entries;
    // Starts at 1 because a Handle with id 0 holds nothing.
    std::uint64_t nextId = 1;
};

Stack& S() {
    static Stack stack;
    return stack;
}

} // namespace

// The source is left with 0, so its destructor pops nothing.
BackKey::Handle::Handle(Handle&& other) noexcept : _id(std::exchange(other._id, 0)) {}

BackKey::Handle& BackKey::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        // Releases the entry held so far; overwriting its id would leave it on the stack for good.
        Pop();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void BackKey::Handle::Pop() {
    if (_id == 0) {
        return;
    }
    auto& entries = S().entries;
    std::erase_if(entries, [id = _id](const Entry& e) { return e.id == id; });
    _id = 0;
}

BackKey::Handle BackKey::Push(std::string owner, std::function<void()> onBack) {
    auto& s = S();
    std::uint64_t id = s.nextId++;
    s.entries.push_back(Entry{id, std::move(owner), std::make_shared<const std::function<void()>>(std::move(onBack))});
    return Handle(id);
}

bool BackKey::Press() {
    auto& entries = S().entries;
    if (entries.empty()) {
        return false;
    }
    const Entry& top = entries.back();
    Log::Info("Back key: " + top.owner);
    auto onBack = top.onBack; // the handler may pop itself, or push another
    // An empty handler does nothing, yet the press still counts as taken.
    if (*onBack) {
        (*onBack)();
    }
    return true;
}

// The view points into the entry, so it must not be kept across a push or pop.
std::string_view BackKey::Top() {
    const auto& entries = S().entries;
    return entries.empty() ? std::string_view{} : std::string_view(entries.back().owner);
}

std::size_t BackKey::Depth() {
    return S().entries.size();
}

} // namespace Platform
