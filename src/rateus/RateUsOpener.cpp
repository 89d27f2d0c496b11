/*
 * Shows the rate dialog from the main menu when the stored count is exactly 1, then raises the
 * count so that later starts pass it by. The dialog reports back through a static callback that
 * turns the result into an analytics event and a log line.
 */
#include "rateus/RateUsOpener.h"

#include "notify/LoggerFactory.h"
#include "parental/StoreLinks.h"

#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/localization/Localization.h"

namespace Coloring1::RateUs {

using Platform::RateDialogResult;

void RateUsOpener::Start() {
    // With 0 no page has ended yet, and with 2 the dialog has had its turn; both leave here.
    if (Platform::PlayerPrefs::GetInt(FIRST_GAME, 0) != 1) {
        Platform::Log::Info(NOT_AFTER_FIRST_GAME);
        return;
    }
    ClickPlay();
    IncreaseTheGameQuantity();
}

void RateUsOpener::ClickPlay() {
    // The callback is static, so it does not depend on this component still existing when the
    // dialog closes.
    Platform::RateDialog::Show(DialogText(), &RateUsOpener::OnDialogClosed);
}

void RateUsOpener::IncreaseTheGameQuantity() {
    // If the write throws, the warning is logged and Save is skipped; the caller carries on as
    // usual.
    try {
        Platform::PlayerPrefs::SetInt(FIRST_GAME, Platform::PlayerPrefs::GetInt(FIRST_GAME, 0) + 1);
    } catch (const Platform::PlayerPrefsError& error) {
        Platform::Log::Warning(std::string("\"FirstGame\" is not counted: ") + error.what());
        return;
    }
    // Written now rather than with the next batch: a count lost to a crash would show the dialog twice.
    Platform::PlayerPrefs::Save();
}

Platform::RateDialogText RateUsOpener::DialogText() {
    using Platform::Localization;
    Platform::RateDialogText text;
    text.title = Localization::Get("rate.native.title");
    text.message = Localization::Get("rate.native.message");
    text.rate = Localization::Get("rate.native.rate");
    text.later = Localization::Get("rate.native.later");
    text.decline = Localization::Get("rate.native.no");
    text.storeUrl = Parental::StoreLinks::ThisApp();
    return text;
}

void RateUsOpener::OnDialogClosed(RateDialogResult result) {
    const char* event = nullptr;
    const char* line = nullptr;
    switch (result) {
    case RateDialogResult::RATED:
        event = "Rate - button pressed";
        line = "Rate Button pressed";
        break;
    case RateDialogResult::REMIND:
        event = "Rate - remind later button pressed";
        line = "Remind Button pressed";
        break;
    case RateDialogResult::DECLINED:
        event = "Rate declined button pressed";
        line = "Declined Button pressed";
        break;
    // Leaving here keeps the null event and line from reaching the loggers.
    default:
        return;
    }
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(event);
    Platform::Log::Info(line);
}

} // namespace Coloring1::RateUs
