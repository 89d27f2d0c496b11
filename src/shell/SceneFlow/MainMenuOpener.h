#pragma once

#include "platform/core/Component.h"

namespace Coloring1::Common {

// The splash scene's hand-over: loads "MainMenu" through the loader `_duration` seconds after it starts.
class MainMenuOpener : public Platform::Component {
public:
    float _duration = 2;

protected:
    void Start() override;
};

} // namespace Coloring1::Common
