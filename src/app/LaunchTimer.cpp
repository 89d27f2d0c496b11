#include "app/LaunchTimer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Display.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace App {
namespace {

std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

long long ElapsedMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count();
}

// Processor time of every thread so far, and the peak resident memory, as the process itself counts them.
long long CpuMs() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return -1;
    }
    auto ms = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// "Scene X <event> after N ms (processor N ms, peak memory N MB, resident N MB)".
void LogScene(const std::string& sceneName, const char* event) {
    char line[224];
    std::snprintf(line, sizeof line,
                  "Scene %s %s after %lld ms (processor %lld ms, peak memory %lld MB, resident %lld MB)",
                  sceneName.c_str(), event, ElapsedMs(), CpuMs(), Platform::Memory::PeakResidentMb(),
                  Platform::Memory::ResidentMb());
    Platform::Log::Info(line);
}

// The screen is idle at the first frame that draws nothing after it has drawn: its entrance is over and the
// app waits for the child. One watch at a time: a newer screen replaces the watch of the one before.
void WatchForIdle(const std::string& sceneName) {
    static int hook = -1;
    if (hook >= 0) {
        Platform::Engine::RemoveFrameHook(hook);
    }
    auto drew = std::make_shared<bool>(false);
    hook = Platform::Engine::AddFrameHook(Platform::FramePhase::Render, [sceneName, drew] {
        if (!Platform::Display::lastRegions.empty()) {
            *drew = true;
            return;
        }
        if (!*drew) {
            return;
        }
        LogScene(sceneName, "idle");
        Platform::Engine::RemoveFrameHook(hook);
        hook = -1;
    });
}

} // namespace

void MarkProcessStart() {
    g_start = std::chrono::steady_clock::now();
}

void WatchLaunch() {
    auto hook = std::make_shared<int>(0);
    *hook = Platform::Engine::AddFrameHook(Platform::FramePhase::Render, [hook] {
        char line[64];
        std::snprintf(line, sizeof line, "First frame after %lld ms", ElapsedMs());
        Platform::Log::Info(line);
        Platform::Engine::RemoveFrameHook(*hook);
    });
    // The scene events outlive Engine::Reset: an app started again in the same process (the monkey) must not
    // add a second listener, or every screen is logged once per start.
    static std::optional<Platform::ListenerId> listener;
    if (listener) {
        Platform::SceneManager::sceneLoaded.RemoveListener(*listener);
    }
    listener = Platform::SceneManager::sceneLoaded.AddListener([](Platform::Scene* scene, Platform::LoadSceneMode) {
        LogScene(scene->Name(), "shown");
        WatchForIdle(scene->Name());
    });
}

} // namespace App
