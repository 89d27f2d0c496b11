#include "app/AppServices.h"

#include "shell/Settings/AppSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/device/localization/Localization.h"
#include "platform/io/AtomicFile.h"
#include "platform/net/TaskScheduler.h"

#include <chrono>
#include <memory>
#include <string>

namespace App {

void RemoveStaleTemporaries() {
    auto started = std::chrono::steady_clock::now();
    int removed = Platform::AtomicFile::RemoveStaleTemporaries(Platform::Paths::PersistentDataPath());
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    // Logged every start, so the cost of the look shows beside the launch lines.
    Platform::Log::Info("Looked for temporary files of saves cut short in " + std::to_string(us.count()) + " us; " +
                        std::to_string(removed) + " removed");
}

void StartServices(const Options& options, bool windowed) {
    RemoveStaleTemporaries();
    const std::filesystem::path* settings = options.settings ? &*options.settings : nullptr;
    if (auto loaded = Coloring1::Common::AppSettings::LoadDefaults(settings); loaded.IsError()) {
        Platform::Log::Error(loaded.GetError().Message()); // the app runs on the settings that could be read
    }
    Platform::Localization::Initialize();
    Platform::TaskScheduler::Install();
    // Headless runs are silent and deterministic; a window gets the sound device when there is one. Opening
    // the device can take a tenth of a second, so it waits until the first frame is on the screen.
    Platform::AudioMixer::Init(Platform::AudioMode::Silent);
    if (windowed) {
        auto hook = std::make_shared<int>(0);
        *hook = Platform::Engine::AddFrameHook(Platform::FramePhase::Tasks, [hook] {
            if (Platform::Time::frameCount() < 2) {
                return;
            }
            Platform::Engine::RemoveFrameHook(*hook);
            Platform::AudioMixer::Init(Platform::AudioMode::Device);
        });
    }
}

} // namespace App
