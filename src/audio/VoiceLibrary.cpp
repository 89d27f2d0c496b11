/*
 * Finds voice clips by name for the current language and remembers the results, both clips and
 * misses, until the language changes. Get checks the name, then the remembered results, then the
 * files of the language and of the fallback, and loads through the resource cache. The first Get
 * also subscribes to language changes, so OnVoicesChanged is not raised by a change before it.
 */
#include "audio/VoiceLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/RunState.h"
#include "platform/device/localization/Localization.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>

namespace Coloring1::Common::Audio {

namespace {

struct State {
    // Of the language below. The screens that play a clip hold it (the resource cache keeps it for the scene
    // that loaded it); the library only finds it again, so leaving a page releases its voices.
    std::unordered_map<std::string, std::weak_ptr<Platform::AudioClip>> clips;
    std::unordered_set<std::string> missing; // warned about once
    std::string language;
    bool listening = false;
};

State& S() {
    return Platform::RunState<State>();
}

// The name becomes part of a path, so only letters, digits, `_` and `-` pass: `color_red` does,
// `a/b` and `a.ogg` do not.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool HasVoice(const std::string& language, const std::string& name) {
    auto folder = Platform::Paths::AssetsPath() / "sound" / "voice" / language;
    // With an error code, a failed file check counts as no voice instead of throwing.
    std::error_code error;
    return std::filesystem::exists(folder / (name + ".ogg"), error) ||
           std::filesystem::exists(folder / (name + ".wav"), error);
}

void OnLanguageChanged() {
    // Cleared before the event, since listeners may call Get from inside it and must not receive
    // clips of the old language.
    S().clips.clear();
    S().missing.clear();
    VoiceLibrary::OnVoicesChanged().Invoke();
}

} // namespace

std::string VoiceLibrary::CurrentVoiceLanguage() {
    if (!Platform::Localization::IsInitialized()) {
        return FALLBACK_LANGUAGE;
    }
    const Platform::LanguageInfo* info = Platform::Localization::CurrentLanguageInfo();
    return info && !info->code.empty() ? info->code : FALLBACK_LANGUAGE;
}

Platform::Event<>& VoiceLibrary::OnVoicesChanged() {
    static Platform::Event<> event;
    return event;
}

std::shared_ptr<Platform::AudioClip> VoiceLibrary::Get(const std::string& name) {
    State& state = S();
    if (!state.listening) {
        state.listening = true;
        Platform::Localization::OnLanguageChanged().AddListener(&OnLanguageChanged);
    }
    if (!IsSafeName(name)) {
        Platform::Log::Warning("No voice for the name \"" + name + "\"");
        return nullptr;
    }
    std::string language = CurrentVoiceLanguage();
    // Also catches a language that differs without the event, as when the fallback was used before
    // Localization was initialized.
    if (language != state.language) {
        state.clips.clear();
        state.missing.clear();
        state.language = language;
    }
    if (state.missing.count(name) != 0) {
        return nullptr;
    }
    if (auto found = state.clips.find(name); found != state.clips.end()) {
        // The lock fails once the last holder has let the clip go; the code below then loads it
        // again.
        if (auto clip = found->second.lock()) {
            return clip;
        }
    }
    // With language `de` and a clip found only in English, the path becomes `voice/en/<name>`. It
    // is stored under the bare name, so the next Get skips the file checks while the clip is held.
    std::string folder = language;
    if (!HasVoice(language, name)) {
        folder = FALLBACK_LANGUAGE;
        if (!HasVoice(folder, name)) {
            Platform::Log::Warning("No voice \"" + name + "\" in " + language + " or " + FALLBACK_LANGUAGE);
            state.missing.insert(name);
            return nullptr;
        }
    }
    auto clip = Platform::Resources::Load<Platform::AudioClip>("voice/" + folder + "/" + name);
    if (clip) {
        state.clips[name] = clip;
    } else {
        // A file that exists but does not load is remembered too, so it is not tried again until
        // the language changes.
        state.missing.insert(name);
    }
    return clip;
}

} // namespace Coloring1::Common::Audio
