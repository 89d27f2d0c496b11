#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Coloring1::Common {

// Opens a scene at once, synchronously, without the transition scene and without the loader (so the
// loader's last scene is not updated). Bound to a control or an animation event of a scene.
class OpeningScene : public Platform::Component {
public:
    void OpenScene(const std::string& scene);
};

} // namespace Coloring1::Common
