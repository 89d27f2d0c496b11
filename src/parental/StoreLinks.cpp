/*
 * Picks between the Android and iOS link settings by asking for the running platform at each call.
 * The results refer to the settings themselves, with no copy made.
 */
#include "parental/StoreLinks.h"

#include "server/DeviceInfo.h"
#include "shell/Common/Constants.h"

namespace Coloring1::Parental::StoreLinks {

using Common::Constants;
using Nordwick::Utils::DeviceInfo;
using Nordwick::Utils::RuntimePlatformType;

namespace {
bool OnAndroid() {
    return DeviceInfo::RuntimePlatform() == RuntimePlatformType::Android;
}
} // namespace

const std::string& ThisApp() {
    return OnAndroid() ? Constants::appLinkAndroid : Constants::appLinkiOS;
}

const std::string& OtherApp() {
    return OnAndroid() ? Constants::appLinkAndroidCorvelle : Constants::appLinkiOSCorvelle;
}

} // namespace Coloring1::Parental::StoreLinks
