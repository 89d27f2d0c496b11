#pragma once
// ParentalZoneOpener: the main menu's button for parents. It asks for the number gate, which opens the
// parental zone once passed; where the scene has a year gate, the number gate offers it instead.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Coloring1::Menu::ParentalGate {
class ParentalGateInstantiaters;
}
namespace Coloring1::Parental {
class ParentalGate;
}

namespace Coloring1::Menu::MainMenu {

class ParentalZoneOpener : public Platform::Component {
public:
    static constexpr const char* ZONE_SCENE = "ParentalZone version 2";

    void OpenParentalZoneWithParentalGate();

    // Scene-set, optional.
    Platform::Ref<ParentalGate::ParentalGateInstantiaters> _gateInstantiaters;
    Platform::Ref<Parental::ParentalGate> _yearGate;
};

} // namespace Coloring1::Menu::MainMenu
