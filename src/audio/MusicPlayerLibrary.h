#pragma once
// MusicPlayerLibrary: the screens' songs, decoded on a worker thread. A song of a minute takes about a tenth
// of a second to decode, far too long for the frame that builds a menu. A decoded song is kept until another
// song is asked for while no player holds it (it is 15-20 MB of samples): the main menu and the sub-menu,
// which share theirs, start it at once, and a run holds one song a screen, not every song it played.
//
// Main thread only, apart from the decoding itself.

#include "platform/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <string>

namespace Coloring1::Common::Audio {

class MusicPlayerLibrary {
public:
    using Ready = std::function<void(const std::shared_ptr<Platform::AudioClip>&)>;

    // The song `name` (under assets/sound/, as Resources names clips) when it is decoded already. Otherwise
    // nullptr; its decoding is started (once) and `ready` runs on the main thread when it is done.
    static std::shared_ptr<Platform::AudioClip> Get(const std::string& name, Ready ready);
};

} // namespace Coloring1::Common::Audio
