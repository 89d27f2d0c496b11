#pragma once
// Runs a piece of a test in a forked child with a time-out, so a case that hangs (a read that waits on a
// named pipe) or crashes fails that case instead of stopping the whole test program.

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestSupport {

enum class ChildEnd { Finished, Failed, Crashed, TimedOut };

inline std::string Describe(ChildEnd end) {
    switch (end) {
    case ChildEnd::Finished:
        return "finished";
    case ChildEnd::Failed:
        return "failed its check";
    case ChildEnd::Crashed:
        return "crashed";
    case ChildEnd::TimedOut:
        return "hung";
    }
    return "?";
}

// `body` runs in the child; its true is Finished, false Failed. The child is killed after `limit`.
inline ChildEnd RunInChild(const std::function<bool()>& body,
                           std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body() ? 0 : 1);
    }
    if (child < 0) {
        return ChildEnd::Crashed;
    }
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ChildEnd::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == 0 ? ChildEnd::Finished : ChildEnd::Failed;
    }
    return ChildEnd::Crashed;
}

} // namespace TestSupport
