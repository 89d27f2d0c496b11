#pragma once
// ParentalZoneAmplitude: the zone's usage events. Logs "Parental Zone open" when created, and a panel
// button's name when it is tapped.

#include "platform/core/Component.h"

#include <string>

namespace Coloring1::Parental {

class ParentalZoneAmplitude : public Platform::Component {
public:
    static constexpr const char* OPEN_EVENT = "Parental Zone open";

    void ButtonClickEvent(const std::string& buttonName);

protected:
    void Awake() override;
};

} // namespace Coloring1::Parental
