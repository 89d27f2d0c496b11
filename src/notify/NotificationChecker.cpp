/*
 * Compares the live notification permission with the one remembered in PlayerPrefs. CheckAsync
 * awaits the live answer, then reads the stored one, and on a difference logs before it stores.
 */
#include "notify/NotificationChecker.h"

#include "notify/AndroidNotificationStatus.h"
#include "notify/LoggerFactory.h"
#include "shell/Common/Constants.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/PlayerPrefs.h"

namespace Corvelle::Notifications {

using Corvelle::Utils::Constants;

void NotificationChecker::Start() {
    (void)CheckAsync();
}

Platform::Task<> NotificationChecker::CheckAsync() {
    // The component may be gone when the answer arrives, so everything after the await goes
    // through this reference.
    Platform::Ref<NotificationChecker> self(this);
    bool enabled = co_await GetTheRealStatus();
    auto* checker = self.Get();
    if (!checker) {
        co_return;
    }
    // An empty optional equals neither true nor false, so a first check that finds notifications
    // off is still logged and stored.
    if (checker->GetTheStatus() == enabled) {
        co_return;
    }
    checker->SendTheLog(enabled);
    checker->SetTheStatus(enabled);
}

Platform::Task<bool> NotificationChecker::GetTheRealStatus() {
    return AndroidNotificationStatus::Current().AreNotificationsEnabledInternal();
}

std::optional<bool> NotificationChecker::GetTheStatus() const {
    // Without this test a missing key could not be told from a stored 0, and both would read as
    // "off".
    if (!Platform::PlayerPrefs::HasKey(Constants::notifPrefs)) {
        return std::nullopt;
    }
    return Platform::PlayerPrefs::GetInt(Constants::notifPrefs) == 1;
}

void NotificationChecker::SetTheStatus(bool status) {
    try {
        Platform::PlayerPrefs::SetInt(Constants::notifPrefs, status ? 1 : 0);
    } catch (const Platform::PlayerPrefsError& error) {
        Platform::Log::Warning(std::string("The notification permission is not stored: ") + error.what());
    }
}

void NotificationChecker::SendTheLog(bool status) {
    Utils::LogUtils::LoggerFactory::GetInstance().Log(EVENT_ID, status ? "true" : "false");
}

} // namespace Corvelle::Notifications
