/*
 * Both the immediate and the delayed path end in Switch, which tests the window again because its
 * state may have changed during the wait.
 */
#include "shell/State/WaitingObject.h"

#include "shell/Common/Utility.h"

namespace Nordwick::Utils::State {

void WaitingObject::TrySwitch(std::optional<float> delay, bool show) {
    // Must precede the state check: a hide during a delayed show finds the window still hidden and
    // returns, yet has to cancel that show.
    BreakWaiting();
    auto* window = _loadingWindow.Get();
    if (!window || window->ActiveSelf() == show) {
        return;
    }
    if (!delay) {
        Switch(show);
        return;
    }
    _waitingCoroutine = StartRoutine(Corvelle::Utils::Utility::TimeCoroutine(*delay, [this, show] { Switch(show); }));
}

void WaitingObject::Switch(bool isOn) {
    auto* window = _loadingWindow.Get();
    if (!window || window->ActiveSelf() == isOn) {
        return;
    }
    window->SetActive(isOn);
    if (auto* selectable = _selectable.Get()) {
        selectable->SetInteractable(!isOn);
    }
}

void WaitingObject::BreakWaiting() {
    _waitingCoroutine.Stop();
    _waitingCoroutine.Reset();
}

} // namespace Nordwick::Utils::State
