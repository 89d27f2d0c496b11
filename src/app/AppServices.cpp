#include "app/AppServices.h"

#include "shell/Settings/AppSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/device/localization/Localization.h"
#include "platform/net/TaskScheduler.h"

namespace App {

void StartServices(const Options& options, bool windowed) {
    const std::filesystem::path* settings = options.settings ? &*options.settings : nullptr;
    Coloring1::Common::AppSettings::LoadDefaults(settings);
    Platform::Localization::Initialize();
    Platform::TaskScheduler::Install();
    // Headless runs are silent and deterministic; a window gets the sound device when there is one.
    Platform::AudioMixer::Init(windowed ? Platform::AudioMode::Device : Platform::AudioMode::Silent);
}

} // namespace App
