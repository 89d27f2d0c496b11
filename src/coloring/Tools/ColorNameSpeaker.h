#pragma once
// ColorNameSpeaker: a named color taken from a strip says its name, while the interface sounds are on.

#include "platform/core/Component.h"

namespace Coloring1::Common::Audio {
class AudioPooling;
}
namespace Coloring1::Paintingzone {
class ColorContainer;
}

namespace Coloring1::Coloring::Tools {

namespace ScrollPanel {
class PropertyContainer;
}

class ColorNameSpeaker : public Platform::Component {
public:
    // Scene-set.
    Paintingzone::ColorContainer* _colors = nullptr;
    Common::Audio::AudioPooling* _audioPooling = nullptr;

    void Speak(ScrollPanel::PropertyContainer* property);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Coloring1::Coloring::Tools
