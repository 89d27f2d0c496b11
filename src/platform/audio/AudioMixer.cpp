/*
 * Keeps the process's one sound back-end in a static state and creates it on first use. Backend()
 * installs the clip loader and the engine hooks, then falls back to silence if Init has not chosen
 * a back-end; Init swaps in the device when it opens. A frame hook advances the voices, and the
 * muted flag outlives each swap of back-end.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

#include <memory>

namespace Platform {
namespace {

struct MixerState {
    std::unique_ptr<AudioBackend> backend;
    SilentAudioBackend* silent = nullptr;
    std::unique_ptr<SdlAudioBackend> decoder; // dummy device for decoding while silent
    bool decoderOpen = false;
    bool device = false;
    bool muted = false;
    bool installed = false;
};

MixerState& M() {
    static MixerState state;
    return state;
}

// An empty name or one with ".." gives null before any file is looked up. A missing file gives a
// clip of length zero instead, so the caller still has something to play. When both formats exist,
// the .ogg wins.
std::shared_ptr<AudioClip> LoadByName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) {
        return nullptr;
    }
    auto folder = Paths::AssetsPath() / "sound";
    for (const char* extension : {".ogg", ".wav"}) {
        auto path = folder / (name + extension);
        if (std::filesystem::exists(path)) {
            return AudioClip::Load(path, name);
        }
    }
    Log::Warning("Sound '" + name + "' is silent: no file in " + folder.string());
    return AudioClip::Silent(name, 0);
}

void UseSilent() {
    auto& m = M();
    auto silent = std::make_unique<SilentAudioBackend>();
    // Taken before the move, which empties the local pointer; `backend` owns the object and
    // `silent` only views it.
    m.silent = silent.get();
    m.backend = std::move(silent);
    m.device = false;
    // A new back-end knows nothing of the mute, so it is applied again here.
    m.backend->SetMasterVolume(m.muted ? 0.0f : 1.0f);
}

void Install() {
    auto& m = M();
    if (m.installed) {
        return;
    }
    m.installed = true;
    Resources::RegisterLoader<AudioClip>(LoadByName);
    Engine::AddFrameHook(FramePhase::Tweens, [] { AudioMixer::Backend().Update(Time::unscaledDeltaTime()); });
    Engine::AddResetHook([] {
        // A fresh silent back-end per run (and test); a device keeps playing nothing of the old scenes.
        if (!M().device) {
            UseSilent();
        }
    });
}

} // namespace

void AudioMixer::Init(AudioMode mode) {
    Install();
    auto& m = M();
    if (mode == AudioMode::Device) {
        auto device = std::make_unique<SdlAudioBackend>();
        if (device->Open()) {
            m.backend = std::move(device);
            m.silent = nullptr;
            m.device = true;
            m.backend->SetMasterVolume(m.muted ? 0.0f : 1.0f);
            Log::Info("Sound on the audio device");
            return;
        }
        Log::Warning("Playing silently");
    }
    UseSilent();
}

AudioBackend& AudioMixer::Backend() {
    Install();
    if (!M().backend) {
        UseSilent();
    }
    return *M().backend;
}

SilentAudioBackend* AudioMixer::Silent() {
    Backend();
    return M().silent;
}

void AudioMixer::SetMuted(bool muted) {
    // Stored first: Backend() may create the back-end, which reads this flag.
    M().muted = muted;
    Backend().SetMasterVolume(muted ? 0.0f : 1.0f);
}

bool AudioMixer::Muted() {
    return M().muted;
}

bool AudioMixer::EnsureDecoder() {
    auto& m = M();
    if (m.device) {
        return true;
    }
    // Tried once: a failed open leaves `decoder` set, so later calls return the stored false
    // without opening again.
    if (!m.decoder) {
        m.decoder = std::make_unique<SdlAudioBackend>();
        m.decoderOpen = m.decoder->Open("dummy");
    }
    return m.decoderOpen;
}

} // namespace Platform
