#pragma once
// WaitingObject: shows and hides a loading indicator, at once or after a delay, and keeps an optional
// control non-interactive while the indicator shows.
//
// A switch to the state the indicator is already in does nothing, also when it comes late (a delayed
// switch whose state was reached meanwhile). A new request replaces a delayed switch still waiting, and
// BreakWaiting drops it: otherwise a load that ends before its delayed "show" would leave the indicator
// showing for good.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"

#include <optional>

namespace Nordwick::Utils::State {

class WaitingObject : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> _loadingWindow;
    Platform::Ref<Platform::UI::Selectable> _selectable;

    void OnLoadingStarted(std::optional<float> delay = std::nullopt) { TrySwitch(delay, true); }
    void OnLoadingCompleted(std::optional<float> delay = std::nullopt) { TrySwitch(delay, false); }
    void TrySwitch(std::optional<float> delay, bool show);
    void Switch(bool isOn);
    void BreakWaiting();
    bool IsWaiting() const { return _waitingCoroutine.IsRunning(); }

private:
    Platform::RoutineHandle _waitingCoroutine;
};

} // namespace Nordwick::Utils::State
