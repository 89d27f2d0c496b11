#pragma once
// RateUsOpener: the main menu's once-in-a-lifetime rate dialog. The platform preference "FirstGame" counts:
// 0 until the first page ends by itself (FirstGameMarker), 1 until the next main menu opens the dialog,
// then 2 for good.

#include "platform/core/Component.h"
#include "platform/device/RateDialog.h"

namespace Coloring1::RateUs {

class RateUsOpener : public Platform::Component {
public:
    static constexpr const char* FIRST_GAME = "FirstGame";
    static constexpr const char* NOT_AFTER_FIRST_GAME = "This is not loading after first game";

    // Opens the rate dialog (nothing when one is open already).
    void ClickPlay();
    // "FirstGame" + 1, stored at once.
    static void IncreaseTheGameQuantity();

    // The dialog's texts in the current language, with the app's store page.
    static Platform::RateDialogText DialogText();
    // The event and log line of a result; other results say nothing.
    static void OnDialogClosed(Platform::RateDialogResult result);

protected:
    void Start() override;
};

} // namespace Coloring1::RateUs
