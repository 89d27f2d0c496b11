#include "platform/io/FileFaults.h"

#include <atomic>
#include <mutex>

namespace Platform {
namespace {

std::mutex g_faultMutex;
FileFaults::Hook g_faultHook;
// Lets every file step skip the lock while no test has set a hook.
std::atomic<bool> g_faultsOn{false};
std::atomic<int> g_faultError{EIO};

} // namespace

void FileFaults::Set(Hook hook, int error) {
    std::lock_guard lock(g_faultMutex);
    g_faultHook = std::move(hook);
    g_faultError = error;
    g_faultsOn = static_cast<bool>(g_faultHook);
}

int FileFaults::Error() {
    return g_faultError;
}

void FileFaults::Clear() {
    Set(nullptr);
}

bool FileFaults::ShouldFail(FileOp op, const std::filesystem::path& path) {
    if (!g_faultsOn) {
        return false;
    }
    std::lock_guard lock(g_faultMutex);
    return g_faultHook && g_faultHook(op, path);
}

} // namespace Platform
