#pragma once
// RateUsInstantiater: opens the rate prompt ("Rate Us Canvas") in its scene. With `_shouldShowOnStart` it
// opens it when the scene starts, if a page was finished in this run and the parent has not agreed to rate
// yet; RateShowSignal opens it on request, RateUsNativeShowSignal goes straight to the store's review flow.
//
// One prompt at a time, and none while the rate dialog is open: the two asks never meet. A scene that does
// not open the prompt as it starts builds one hidden while it is built (behind the transition screen), so a
// later request only shows it.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Coloring1::RateUs {

class RateusController;

class RateUsInstantiater : public Platform::Component {
public:
    static constexpr const char* PREFAB = "Rate Us Canvas";
    static constexpr const char* REQUEST_WARNING = "Review info error: ";

    // Scene-set.
    bool _shouldShowOnStart = false;

    void ShowRateUs() { LoadRateUs(); }
    void LoadRateUs();
    void RateUsShow();

    // The prompt this opened while it is on screen and answering; nullptr otherwise.
    RateusController* Prompt() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A copy of the prefab with its texts drawn, or nullptr (its error logged).
    RateusController* Build();

    Platform::Ref<RateusController> _prompt;
    Platform::Ref<RateusController> _ready; // built ahead, hidden until a request
};

} // namespace Coloring1::RateUs
