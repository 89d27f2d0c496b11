#pragma once
// VoiceLibrary: spoken clips by name (`color_red`, `letter_a`) in the interface language, from
// assets/sound/voice/<language code>/<name>.ogg, falling back to English when the language has none.
// Clips are looked up again after the language changes; the library raises OnVoicesChanged then, so holders
// of clips fetch theirs anew.

#include "platform/core/Event.h"

#include <memory>
#include <string>

namespace Platform {
class AudioClip;
}

namespace Coloring1::Common::Audio {

class VoiceLibrary {
public:
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    // nullptr (and a warning) when neither the language nor English has the clip.
    static std::shared_ptr<Platform::AudioClip> Get(const std::string& name);
    // The language code whose folder Get reads first.
    static std::string CurrentVoiceLanguage();
    static Platform::Event<>& OnVoicesChanged();
};

} // namespace Coloring1::Common::Audio
