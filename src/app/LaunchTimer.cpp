#include "app/LaunchTimer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <chrono>
#include <cstdio>

namespace App {
namespace {

std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

long long ElapsedMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count();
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
    Platform::SceneManager::sceneLoaded.AddListener([](Platform::Scene* scene, Platform::LoadSceneMode) {
        char line[128];
        std::snprintf(line, sizeof line, "Scene %s shown after %lld ms", scene->Name().c_str(), ElapsedMs());
        Platform::Log::Info(line);
    });
}

} // namespace App
