#pragma once
// MainThread: hands work from other threads (file writers, services that raise events on their own
// threads) to the frame loop. Posted functions run at the start of the next frame, in posting order.

#include <functional>

namespace Platform {

class MainThread {
public:
    // Safe from any thread.
    static void Post(std::function<void()> work);
    // Runs what was posted so far (the engine calls it once a frame; tests may call it directly).
    static void RunPosted();
    static std::size_t PendingCount();
};

} // namespace Platform
