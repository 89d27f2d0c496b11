/*
 * Logs a fixed event when the component wakes, and the given button name as the event for each
 * reported click.
 */
#include "parental/ParentalZoneAmplitude.h"

#include "notify/LoggerFactory.h"

namespace Coloring1::Parental {

void ParentalZoneAmplitude::Awake() {
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(OPEN_EVENT);
}

void ParentalZoneAmplitude::ButtonClickEvent(const std::string& buttonName) {
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(buttonName);
}

} // namespace Coloring1::Parental
