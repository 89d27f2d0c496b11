#include "app/HeadlessSession.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <cstdio>

namespace App {
namespace {

constexpr double DEFAULT_SECONDS = 3.0;

// Logs a line once a second of game time, so a headless run shows that frames advance.
class FrameLogger : public Platform::Component {
public:
    void Update() override {
        if (Platform::Time::frameCount() % Platform::Engine::FRAMES_PER_SECOND == 0) {
            char line[96];
            std::snprintf(line, sizeof line, "Frame %lld, %.2f s", static_cast<long long>(Platform::Time::frameCount()),
                          Platform::Time::time());
            Platform::Log::Info(line);
        }
    }
};

void RegisterStartScene() {
    const std::string path = "Scenes/Start.scene";
    Platform::SceneManager::SetBuildList({path});
    Platform::SceneManager::RegisterScene(
        path, [](Platform::Scene&) { Platform::SceneObject::Create("Frame Logger")->AddComponent<FrameLogger>(); });
}

} // namespace

void RunHeadlessSession(const Options& options) {
    RegisterStartScene();
    Platform::SceneManager::LoadScene(0);
    double seconds = options.seconds > 0 ? options.seconds : DEFAULT_SECONDS;
    char line[96];
    std::snprintf(line, sizeof line, "Headless session of %.1f s at %dx%d", seconds, options.width, options.height);
    Platform::Log::Info(line);
    int frames = static_cast<int>(seconds * Platform::Engine::FRAMES_PER_SECOND);
    for (int i = 0; i < frames && !Platform::Engine::QuitRequested(); ++i) {
        Platform::Engine::RunFrame(Platform::Engine::FRAME_SECONDS);
    }
}

} // namespace App
